#pragma once
// The documents a LicitaCon run exports beside its files (commission designations, bid and
// contract documents). Their names come from the database, so they are made safe first.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// A plain file name that Windows saves as it is: each of \ / : * ? " < > | and every control
// character becomes "_"; a name made of dots alone has them as "_", so it never leaves the
// output folder or names it; trailing dots and spaces go; a device name (CON, NUL, COM1, ...)
// gets a leading "_"; a name too long is cut before its extension. Empty when the name is
// null or blank.
QString NomeArquivoSeguro(const QString &nome);

// A document made only of blank bytes (spaces, control characters) is no document.
bool DocumentoEmBranco(const QByteArray &conteudo);

// The names the documents of one run were saved under. Two documents that would get the
// same name (the court's Windows folder ignores case) must not overwrite each other.
class NomesDocumentosLic
{
public:
    // The safe name a document is saved under: the first time as it is, then with "_2",
    // "_3", ... before the extension. Empty (nothing reserved) for a blank name.
    QString reserva(const QString &nome);
    void limpa()
    {
        m_usados.clear();
        m_ordem.clear();
    }
    // The names reserved, in order.
    const QStringList &nomes() const { return m_ordem; }

private:
    QSet<QString> m_usados; // lower case
    QStringList m_ordem;
};


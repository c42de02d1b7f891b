#pragma once
#include <QList>
#include <QSet>
#include <QString>

// One data problem found while writing the files.
struct LinhaErro
{
    QString SEQ;     // error code, e.g. "DEC_04"
    QString STATUS;  // "E"
    QString TIPO;    // the file the error belongs to
    QString ID;      // key of the offending record
    QString ERRO;    // what is wrong
    QString SOLUCAO; // how to correct it in the suite
    // The first 250 characters of the solution.
    QString CORRIGIR() const { return SOLUCAO.left(250); }
};

// Stored sizes of the key and message fields: the LicitaCon list keeps longer keys
// (a commission member's key runs past 60 characters).
struct LargurasErros
{
    int id;
    int erro;
};
inline constexpr LargurasErros kLargurasErrosPAD{60, 256};
inline constexpr LargurasErros kLargurasErrosLicitacon{500, 1024};

// The error list of a run (cdsXML_Erros): emptied at the start of each run, one row per
// file and record key, saved as an XML data packet.
class ListaErros
{
public:
    explicit ListaErros(LargurasErros larguras = kLargurasErrosPAD) : m_larguras(larguras) {}
    void reinicia();
    // Adds a row unless one with the same file and key (case-insensitive) exists.
    void IncluiErro(const QString &codigo, const QString &solucao, const QString &erro, const QString &chave,
                    const QString &arquivo);
    const QList<LinhaErro> &linhas() const { return m_linhas; }
    bool HouveErroPAD() const { return m_houveErro; }
    void limpaIndicador() { m_houveErro = false; }

    // The rows as a client-dataset XML data packet.
    QByteArray paraXml() const;
    // Saves the packet; returns the path written, or an empty text when it could not be saved.
    QString salva(const QString &caminho) const;

private:
    LargurasErros m_larguras;
    QList<LinhaErro> m_linhas;
    // File and key of each row, case-folded: a run can report tens of thousands of rows.
    QSet<QString> m_chaves;
    bool m_houveErro = false;
};

// Where the error list is saved: the program folder, or, when that folder cannot be
// written (an installed program), the user's data folder.
QString CaminhoLogErros();

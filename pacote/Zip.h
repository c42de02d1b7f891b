#pragma once
// Zip archives through libzip: a whole archive made in memory, and one entry read back.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct EntradaZip
{
    QString nome; // stored with the UTF-8 flag
    QByteArray conteudo;
    QDateTime modificado; // invalid: now
};

// The bytes of a deflated archive of the entries, in their order. Throws Erro.
QByteArray MontaZip(const QVector<EntradaZip> &entradas);

// An archive on disk opened for reading. Throws Erro when it cannot be opened as a zip.
class LeitorZip
{
public:
    explicit LeitorZip(const QString &arquivo);
    ~LeitorZip();
    LeitorZip(const LeitorZip &) = delete;
    LeitorZip &operator=(const LeitorZip &) = delete;

    QStringList nomes() const;
    // The entry's bytes; empty optional when the archive has no entry of that name.
    // Throws Erro when the entry cannot be read.
    std::optional<QByteArray> le(const QString &nome) const;

private:
    QString m_arquivo;
    struct zip *m_zip = nullptr;
};

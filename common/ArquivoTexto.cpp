/*
 * Writes files so that a final name only ever holds a complete file. ArquivoTexto collects cp1252
 * bytes in a buffer and writes it into a QSaveFile each time it passes 256 KiB; conclui flushes
 * the tail and commits. LoteArquivos writes each whole content into a QTemporaryFile beside its
 * target and remembers the pair. Its conclui then forces all of them to disk in one Plataforma
 * call and renames them one by one. Both refuse a symbolic link before opening, and every failure
 * becomes an Erro through FalhaGravacao, with MotivoFalhaGravacao turning errno into the user's
 * words.
 */
#include "common/ArquivoTexto.h"

#include "common/Cp1252.h"
#include "common/Excecoes.h"
#include "common/Plataforma.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace {
// 1 << 18 = 262144 bytes; descarrega runs once the buffer reaches this size.
constexpr qsizetype kTamanhoBuffer = 1 << 18;

// The temporary file would follow the link and write over whatever it points to.
void RecusaLink(const QString &caminhoFinal)
{
    if (QFileInfo(caminhoFinal).isSymLink())
        throw Erro(QStringLiteral("O arquivo %1 é um link simbólico e não será gravado. Remova-o e gere novamente.")
                       .arg(caminhoFinal));
}

// `erroSistema` 0: the file's own error text.
[[noreturn]] void FalhaGravacao(const QString &caminho, int erroSistema, const QString &texto)
{
    // A nonzero errno wins over Qt's errorString, so a full disk is reported as such rather than
    // as a generic device error.
    throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                   .arg(caminho, erroSistema ? MotivoFalhaGravacao(erroSistema) : texto));
}
} // namespace

ArquivoTexto::ArquivoTexto(QString caminhoFinal) : m_final(std::move(caminhoFinal)), m_arquivo(m_final)
{
    RecusaLink(m_final);
    // errno is cleared before each call so a stale value from earlier code is not reported; a
    // failure that sets none passes 0, and errorString is used.
    errno = 0;
    if (!m_arquivo.open(QIODevice::WriteOnly))
        falha(errno);
    // The buffer can exceed the threshold by one append before it is flushed; the extra 4096 lets
    // such an append fit without reallocating.
    m_buffer.reserve(kTamanhoBuffer + 4096);
}

// Not concluded: QSaveFile removes its temporary file, the earlier file of that name stays.
ArquivoTexto::~ArquivoTexto() = default;

QString MotivoFalhaGravacao(int erroSistema)
{
    // Running out of space, exceeding the file size limit and exceeding the quota all read to the
    // user as a full disk.
    if (erroSistema == ENOSPC || erroSistema == EFBIG || erroSistema == EDQUOT)
        return QStringLiteral("o disco está cheio.");
    return QString::fromLocal8Bit(std::strerror(erroSistema));
}

void ArquivoTexto::falha(int erroSistema)
{
    FalhaGravacao(m_final, erroSistema, m_arquivo.errorString());
}

void ArquivoTexto::descarrega()
{
    if (m_buffer.isEmpty())
        return;
    errno = 0;
    // A short write and a failed flush both throw; the buffer is left as it was.
    if (m_arquivo.write(m_buffer) != m_buffer.size() || !m_arquivo.flush())
        falha(errno);
    m_buffer.resize(0); // keeps its capacity: a buffer allocated anew each time costs page faults
}

void ArquivoTexto::escreve(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    // Small writes accumulate: with 1000-byte lines the file is written after the 263rd line, at
    // 263000 bytes.
    if (m_buffer.size() >= kTamanhoBuffer)
        descarrega();
}

void ArquivoTexto::escreve(const QString &texto)
{
    // A character cp1252 lacks becomes '?'; control characters pass through unchanged here.
    escreve(ParaCp1252(texto));
}

void ArquivoTexto::conclui()
{
    // The tail still in the buffer must reach the file before commit, or it would be missing from
    // the final file.
    descarrega();
    errno = 0;
    if (!m_arquivo.commit())
        falha(errno);
}

void GravaArquivoInteiro(const QString &caminho, const QByteArray &conteudo)
{
    // If escreve or conclui throws, the destructor drops the QSaveFile and the earlier file stays.
    ArquivoTexto arquivo(caminho);
    arquivo.escreve(conteudo);
    arquivo.conclui();
}

LoteArquivos::~LoteArquivos()
{
    // Only entries still pending are deleted; conclui removes each entry after its rename, so
    // named files survive.
    for (const Pendente &p : std::as_const(m_pendentes))
        QFile::remove(p.temporario);
}

void LoteArquivos::grava(const QString &caminhoFinal, const QByteArray &conteudo)
{
    RecusaLink(caminhoFinal);
    // QTemporaryFile fills XXXXXX with a unique suffix; staying in the same folder keeps the later
    // rename within one file system.
    QTemporaryFile arquivo(caminhoFinal + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!arquivo.open())
        FalhaGravacao(caminhoFinal, errno, arquivo.errorString());
    // Recorded before the write, so a throw below still leaves the temporary file for the
    // destructor to remove.
    m_pendentes.append({arquivo.fileName(), caminhoFinal});
    arquivo.setAutoRemove(false); // the batch removes it, or names it
    // As any file the program leaves for the user, not private like a temporary one.
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther);
    errno = 0;
    if (arquivo.write(conteudo) != conteudo.size() || !arquivo.flush())
        FalhaGravacao(caminhoFinal, errno, arquivo.errorString());
    // Closed so the batch sync can reopen it by name.
    arquivo.close();
}

void LoteArquivos::conclui()
{
    if (m_pendentes.isEmpty())
        return;
    QStringList temporarios;
    for (const Pendente &p : std::as_const(m_pendentes))
        temporarios.append(p.temporario);
    errno = 0;
    // One sync covers every file, so a failure is attributed to the first final name.
    if (!Plataforma::GravaNoDiscoJuntos(temporarios))
        FalhaGravacao(m_pendentes.first().final, errno, {});
    // Renames follow the order of grava. On a failure the remaining entries stay pending, while
    // files already renamed keep their new contents.
    while (!m_pendentes.isEmpty()) {
        const Pendente &p = m_pendentes.first();
        int erro = 0;
        if (!Plataforma::RenomeiaSubstituindo(p.temporario, p.final, erro))
            FalhaGravacao(p.final, erro, {});
        // The entry is dropped only after its rename succeeded.
        m_pendentes.removeFirst();
    }
}

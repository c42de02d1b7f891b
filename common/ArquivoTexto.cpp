#include "common/ArquivoTexto.h"

#include "common/Cp1252.h"
#include "common/Excecoes.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {
constexpr qsizetype kTamanhoBuffer = 1 << 18;
} // namespace

ArquivoTexto::ArquivoTexto(QString caminhoFinal) : m_final(std::move(caminhoFinal)), m_arquivo(m_final)
{
    // The temporary file would follow the link and write over whatever it points to.
    if (QFileInfo(m_final).isSymLink())
        throw Erro(QStringLiteral("O arquivo %1 é um link simbólico e não será gravado. Remova-o e gere novamente.")
                       .arg(m_final));
    errno = 0;
    if (!m_arquivo.open(QIODevice::WriteOnly))
        falha(errno);
    m_buffer.reserve(kTamanhoBuffer + 4096);
}

// Not concluded: QSaveFile removes its temporary file, the earlier file of that name stays.
ArquivoTexto::~ArquivoTexto() = default;

QString MotivoFalhaGravacao(int erroSistema)
{
    if (erroSistema == ENOSPC || erroSistema == EFBIG || erroSistema == EDQUOT)
        return QStringLiteral("o disco está cheio.");
    return QString::fromLocal8Bit(std::strerror(erroSistema));
}

void ArquivoTexto::falha(int erroSistema)
{
    const QString razao = erroSistema ? MotivoFalhaGravacao(erroSistema) : m_arquivo.errorString();
    throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_final, razao));
}

void ArquivoTexto::descarrega()
{
    if (m_buffer.isEmpty())
        return;
    errno = 0;
    if (m_arquivo.write(m_buffer) != m_buffer.size() || !m_arquivo.flush())
        falha(errno);
    m_buffer.resize(0); // keeps its capacity: a buffer allocated anew each time costs page faults
}

void ArquivoTexto::escreve(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= kTamanhoBuffer)
        descarrega();
}

void ArquivoTexto::escreve(const QString &texto)
{
    escreve(ParaCp1252(texto));
}

void ArquivoTexto::conclui()
{
    descarrega();
    errno = 0;
    if (!m_arquivo.commit())
        falha(errno);
}

void GravaArquivoInteiro(const QString &caminho, const QByteArray &conteudo)
{
    ArquivoTexto arquivo(caminho);
    arquivo.escreve(conteudo);
    arquivo.conclui();
}

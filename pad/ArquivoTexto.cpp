/*
 * Writes a court text file under a temporary .parcial name, to be used in this order: construct
 * it, call escreve or escreveLinha any number of times, then call conclui. Any failure, or
 * destruction before conclui, removes the partial file.
 */
#include "pad/ArquivoTexto.h"

#include "common/Cp1252.h"
#include "common/Excecoes.h"

#include <QFileInfo>

ArquivoTexto::ArquivoTexto(QString caminhoFinal)
    : m_final(std::move(caminhoFinal)), m_arquivo(m_final + QStringLiteral(".parcial"))
{
    if (QFile::exists(m_final) && !QFile::remove(m_final))
        throw Erro(QStringLiteral("Não foi possível excluir o arquivo %1.").arg(m_final));
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        falha(QStringLiteral("criar"));
}

ArquivoTexto::~ArquivoTexto()
{
    if (!m_concluido) {
        m_arquivo.close();
        m_arquivo.remove();
    }
}

void ArquivoTexto::falha(const QString &acao)
{
    const QString motivo = m_arquivo.errorString();
    m_arquivo.close();
    m_arquivo.remove();
    m_concluido = true; // nothing left to clean
    throw Erro(QStringLiteral("Não foi possível %1 o arquivo %2: %3").arg(acao, m_final, motivo));
}

void ArquivoTexto::escreve(const QString &texto)
{
    const QByteArray bytes = ParaCp1252(texto);
    // A short write counts as a failure.
    if (m_arquivo.write(bytes) != bytes.size())
        falha(QStringLiteral("gravar"));
}

void ArquivoTexto::conclui()
{
    if (!m_arquivo.flush())
        falha(QStringLiteral("gravar"));
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError)
        falha(QStringLiteral("gravar"));
    // QFile::rename will not overwrite, so anything that appeared under the final name since
    // construction is removed first.
    QFile::remove(m_final);
    if (!m_arquivo.rename(m_final))
        falha(QStringLiteral("gravar"));
    m_concluido = true;
}

/*
 * Records each file a run finishes with its on-disk size and time, one row per name whatever its
 * case, found through a hash from folded name to row.
 */
#include "pacote/ExecucaoGerada.h"

#include "common/funcoes.h"
#include "data/Configuracao.h"

#include <QDir>
#include <QFileInfo>

void ExecucaoGerada::inicia(SistemaPacote sistemaRun, const QString &pastaSaida)
{
    *this = ExecucaoGerada();
    sistema = sistemaRun;
    pasta = QDir::cleanPath(CaminhoNativo(pastaSaida));
}

void ExecucaoGerada::registra(const QString &nome, int linhas)
{
    const QFileInfo info(QDir(pasta).filePath(nome));
    ArquivoExecucao arquivo{nome, linhas, info.exists() ? info.size() : -1,
                            info.exists() ? info.lastModified() : QDateTime()};
    // A size mismatch means rows were added to `arquivos` directly, so the index is rebuilt before
    // it is searched.
    if (m_indice.size() != arquivos.size()) {
        m_indice.clear();
        for (qsizetype i = 0; i < arquivos.size(); ++i)
            m_indice.insert(arquivos[i].nome.toCaseFolded(), i);
    }
    const QString chave = nome.toCaseFolded();
    if (const auto it = m_indice.constFind(chave); it != m_indice.constEnd()) {
        arquivos[*it] = arquivo;
        return;
    }
    m_indice.insert(chave, arquivos.size());
    arquivos.append(arquivo);
}

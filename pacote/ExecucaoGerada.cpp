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
    for (ArquivoExecucao &a : arquivos)
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            a = arquivo;
            return;
        }
    arquivos.append(arquivo);
}

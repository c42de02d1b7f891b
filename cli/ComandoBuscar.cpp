#include "cli/Comandos.h"

#include "cli/Console.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace cli {

// The bare fetch of a query: every column of every row read from the driver, nothing else.
int Buscar(Tdm &tdm, const QString &arquivoSql)
{
    QFile f(arquivoSql);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Não foi possível ler %s\n", Local(arquivoSql).constData());
        return 2;
    }
    const QString sql = QString::fromUtf8(f.readAll());
    QElapsedTimer relogio;
    relogio.start();
    Consulta q(tdm.conexao());
    q.abre(sql);
    const int colunas = q.registro().count();
    int linhas = 0;
    while (q.proxima()) {
        for (int i = 0; i < colunas; ++i)
            (void)q.query().value(i);
        ++linhas;
    }
    q.fecha();
    std::printf("BUSCA %d %.1f\n", linhas, double(relogio.nsecsElapsed()) / 1e6);
    return 0;
}

} // namespace cli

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
    qint64 primeira = -1; // what the engine does before it hands over a row (sorts, hash tables)
    while (q.proxima()) {
        if (primeira < 0)
            primeira = relogio.nsecsElapsed();
        for (int i = 0; i < colunas; ++i)
            (void)q.query().value(i);
        ++linhas;
    }
    q.fecha();
    const qint64 total = relogio.nsecsElapsed();
    std::printf("BUSCA %d %.1f %.1f\n", linhas, double(total) / 1e6, double(primeira < 0 ? total : primeira) / 1e6);
    return 0;
}

} // namespace cli

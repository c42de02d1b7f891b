/*
 * Compares two file sets from the command line. It takes exactly two positional sets and an
 * optional --csv path, prints the comparison text and optionally writes the CSV. It exits with 2
 * on bad arguments, unreadable input or a write failure, 1 when the sets differ and 0 when they
 * match.
 */
#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "common/Excecoes.h"
#include "conferencia/RelatorioComparacao.h"

#include <cstdio>

namespace cli {

// Two sets of files (folders or packages) compared, without the database.
int Comparar(const QStringList &args)
{
    QStringList conjuntos;
    QString csv;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // A --csv with no value after it falls through and is reported as an unknown option.
        if (a == QLatin1String("--csv") && i + 1 < args.size()) {
            csv = args.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || conjuntos.size() == 2) {
            std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Opção desconhecida: %1").arg(a)).constData(), kAjuda);
            return 2;
        } else {
            conjuntos << a;
        }
    }
    if (conjuntos.size() != 2) {
        std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Informe os dois conjuntos: pasta ou pacote.")).constData(),
                     kAjuda);
        return 2;
    }
    const ComparacaoConjuntos comparacao = ComparaConjuntos(conjuntos.at(0), conjuntos.at(1));
    if (!comparacao.lida) {
        std::fprintf(stderr, "%s\n", Local(comparacao.erro).constData());
        return 2;
    }
    for (const QString &linha : TextoComparacao(comparacao))
        std::printf("%s\n", Local(linha).constData());
    if (!csv.isEmpty()) {
        try {
            GravaCsvComparacao(comparacao, csv);
        } catch (const Erro &erro) {
            std::fprintf(stderr, "%s\n", Local(erro.mensagem()).constData());
            return 2;
        }
    }
    // When algumIlegivel holds, the code is 2 even if differences were also found.
    if (comparacao.algumIlegivel())
        return 2;
    return comparacao.diferentes() ? 1 : 0;
}

} // namespace cli

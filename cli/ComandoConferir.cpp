/*
 * Runs the checking rules over one folder. It opens the folder as a file set and requires at least
 * one PAD or LicitaCon file. It prints one row per rule with its state and finding count, and only
 * when some rule found something does it list every finding. The exit code is 2 for bad input, 1
 * when there are findings and 0 otherwise.
 */
#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "conferencia/RegraConferencia.h"
#include "geracao/ConferenciaExecucao.h"

#include <cstdio>

namespace cli {

// The checks of a folder of generated files: a table of the rules, then their findings.
int Conferir(const QStringList &args)
{
    // Exactly one argument is accepted, and it must not be an option.
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Informe a pasta dos arquivos.")).constData(), kAjuda);
        return 2;
    }
    const QString pasta = args.at(0);
    ConjuntoArquivos conjunto;
    if (!conjunto.abre(pasta)) {
        std::fprintf(stderr, "%s\n", Local(QStringLiteral("Pasta ilegível: %1").arg(pasta)).constData());
        return 2;
    }
    // A folder that opens but holds neither family's files is refused with 2 before any rule runs.
    if (conjunto.presentes(FamiliaArquivo::PAD).isEmpty() && conjunto.presentes(FamiliaArquivo::Licitacon).isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     Local(QStringLiteral("Nenhum arquivo do PAD ou do LicitaCon em %1").arg(pasta)).constData());
        return 2;
    }
    const QList<ResultadoRegra> resultados = ConfereConjunto(conjunto);
    std::printf("%s\n", Local(QStringLiteral("Regra    Situação       Achados  O que confere")).constData());
    bool algum = false;
    for (const ResultadoRegra &r : std::as_const(resultados)) {
        // Indexed directly by r.estado, whose values must therefore stay within 0–2 and in this
        // order.
        static const char *const situacoes[] = {"conferida", "não conferida", "com achados"};
        const QString situacao = QString::fromUtf8(situacoes[r.estado]);
        // A rule that was not checked shows "-" instead of a count and lists its missing files
        // after the message.
        const QString quantos = r.estado == ResultadoRegra::NaoConferida ? QStringLiteral("-")
                                                                         : QString::number(r.achados.size());
        QString texto = r.mensagem;
        if (r.estado == ResultadoRegra::NaoConferida)
            texto += QStringLiteral(" Faltam: ") + r.ausentes.join(QStringLiteral(", "));
        // Fixed-width row: the code is padded to 9 characters, the state to 14, and the count is
        // right-aligned in 8. For example, a rule "R1" with 3 findings starts with "R1" and seven
        // spaces.
        std::printf("%s\n", Local(r.codigo.leftJustified(9) + situacao.leftJustified(14) + quantos.rightJustified(8)
                                   + QStringLiteral("  ") + texto)
                               .constData());
        // Becomes true on the first rule with findings and stays true, which selects exit code 1.
        algum = algum || !r.achados.isEmpty();
    }
    if (!algum)
        return 0;
    std::printf("\nAchados:\n");
    for (const ResultadoRegra &r : std::as_const(resultados))
        for (const Achado &a : r.achados)
            std::printf("%s\n", Local(r.codigo + QStringLiteral("  ") + a.arquivo + QStringLiteral("  linha ")
                                       + QString::number(a.linha) + QStringLiteral("  ") + a.codigo
                                       + QStringLiteral("  ") + a.mensagem)
                                   .constData());
    return 1;
}

} // namespace cli

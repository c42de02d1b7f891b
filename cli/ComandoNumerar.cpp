#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "cli/Interrupcao.h"
#include "common/Plataforma.h"
#include "data/BaseDados.h"
#include "relacionamentos/NumeracaoSequencia.h"

#include <cstdio>

namespace cli {

// The sequence numbering: the groups on stderr as they go, the summary on stdout. A signal
// is the window's "Cancelar": the month is rolled back whole.
int Numerar(const Opcoes &opcoes, Tdm &tdm, const std::atomic<bool> &parar, ObservadorExecucao *observador)
{
    NumeracaoSequencia numeracao(tdm.conexao());
    numeracao.defineObservador(observador);
    const bool terminal = Plataforma::SaidaErrosNoTerminal();
    const int entidade = opcoes.entidade.toInt();
    const ResultadoNumeracao r = numeracao.numera(opcoes.mes, entidade, [&](int feitos, int total) {
        if (g_interrupcao.sinal)
            return false;
        if (terminal)
            std::fprintf(stderr, "\r  %d de %d grupos", feitos, total);
        return !parar;
    });
    if (terminal)
        std::fputs("\n", stderr);
    if (r != ResultadoNumeracao::Sucesso)
        return 2;
    std::printf("Entidade %d, mês %02d: %s\n", entidade, opcoes.mes, numeracao.resumo().toLocal8Bit().constData());
    return 0;
}

} // namespace cli

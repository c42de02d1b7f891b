#include "cli/Interrupcao.h"

#include "common/Plataforma.h"
#include "data/BaseDados.h"
#include "data/Conexao.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace cli {

Interrupcao g_interrupcao;

namespace {
void AoPedidoTermino(int sinal)
{
    g_interrupcao.sinal = sinal;
    const auto inicio = std::chrono::steady_clock::now();
    // Repeated: a cancel that arrives between two statements affects neither.
    for (;;) {
        {
            std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
            if (!g_interrupcao.tdm)
                return; // the run is over
            if (g_interrupcao.parar)
                *g_interrupcao.parar = true;
            g_interrupcao.tdm->conexao().cancelaOperacao();
        }
        if (!g_interrupcao.emGeracao && std::chrono::steady_clock::now() - inicio > std::chrono::milliseconds(800)) {
            // Still opening the database: no file or lock of the run exists yet.
            std::fputs("[erro] Gerando Arquivo: Operação Cancelada pelo Usuário!\n", stderr);
            std::fflush(stderr);
            Plataforma::EncerraJa(2);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}
} // namespace

void VigiaInterrupcao()
{
    Plataforma::VigiaPedidosTermino(AoPedidoTermino);
}

} // namespace cli

// tcers-gerar for the tests that meet a run from another process: the same program, with an
// observer that announces the watched moments on stderr and waits there as long as the
// test's environment asks (milliseconds):
//   TCERS_PAUSA_REPARO     after each step of the code repair ("reparo: STEP")
//   TCERS_PAUSA_NUMERACAO  after each numbered group ("numeracao: grupo N")
//   TCERS_PAUSA_ARQUIVO    as each file starts (its name is already on stderr)
#include "cli/Comandos.h"
#include "common/Observador.h"

#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
class PausasTeste : public ObservadorExecucao
{
public:
    void ponto(PontoExecucao ponto, const QString &detalhe) override
    {
        int pausa = 0;
        switch (ponto) {
        case PontoExecucao::EtapaReparo:
            pausa = m_reparo;
            if (pausa > 0)
                std::fprintf(stderr, "reparo: %s\n", detalhe.toLocal8Bit().constData());
            break;
        case PontoExecucao::GrupoNumerado:
            pausa = m_numeracao;
            if (pausa > 0)
                std::fprintf(stderr, "numeracao: grupo %s\n", detalhe.toLocal8Bit().constData());
            break;
        case PontoExecucao::InicioArquivo:
            pausa = m_arquivo;
            break;
        }
        if (pausa <= 0)
            return;
        std::fflush(stderr);
        std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
    }

private:
    const int m_reparo = qEnvironmentVariableIntValue("TCERS_PAUSA_REPARO");
    const int m_numeracao = qEnvironmentVariableIntValue("TCERS_PAUSA_NUMERACAO");
    const int m_arquivo = qEnvironmentVariableIntValue("TCERS_PAUSA_ARQUIVO");
};
} // namespace

int main(int argc, char **argv)
{
    PausasTeste pausas;
    return cli::ExecutaTcersGerar(argc, argv, &pausas);
}

#include "app/Inicializacao.h"

#include "app/Principal.h"
#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "janelas/AplicacaoTCERS.h"
#include "janelas/MensagensJanela.h"
#include "data/uAppException.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "pad/udmPAD.h"

#include <cstdio>

namespace {
std::unique_ptr<Tdm> g_dm;
std::unique_ptr<TdmPAD> g_dmPAD;

void InstalaTratador()
{
    frmAppException();
}
} // namespace

std::unique_ptr<TFrmPrincipalRS> IniciaPrograma()
{
    DefineInstaladorTratador(&InstalaTratador);
    g_dm = std::make_unique<Tdm>();
    dm = g_dm.get();
    g_dmPAD = std::make_unique<TdmPAD>(*dm);
    dmPAD = g_dmPAD.get();

    bool aprovado = false;
    try {
        aprovado = dm->VerificaVersaoBanco(true);
    } catch (const AbortoSilencioso &) {
    } catch (...) {
        frmAppException().AppException(std::current_exception());
    }
    if (!aprovado || TerminoPedido()) {
        dm->conexao().desconecta();
        return nullptr;
    }
    return std::make_unique<TFrmPrincipalRS>();
}

void FinalizaPrograma()
{
    dmPAD = nullptr;
    g_dmPAD.reset();
    dm = nullptr;
    g_dm.reset();
}

int ExecutaPrograma(int argc, char **argv)
{
    if (!ConfiguraPastaPrograma(argc, argv))
        return 2;
    AplicacaoTCERS app(argc, argv);
    MensagensJanela mensagens;
    DefineServicoMensagens(&mensagens);

    int resultado = 1;
    {
        std::unique_ptr<TFrmPrincipalRS> principal = IniciaPrograma();
        if (principal) {
            principal->showMaximized();
            resultado = app.exec();
        }
    }
    FinalizaPrograma();
    DefineServicoMensagens(nullptr);
    return resultado;
}

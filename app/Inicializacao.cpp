#include "app/Inicializacao.h"
#include "conferencia/janelas/RelatorioResumo.h"

#include "app/Principal.h"
#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/Plataforma.h"
#include "janelas/AplicacaoTCERS.h"
#include "janelas/MensagensJanela.h"
#include "data/TratadorExcecoes.h"
#include "data/Configuracao.h"
#include "app/ModulosDados.h"

#include <QScreen>

#include <cstdio>

namespace {
void InstalaTratador()
{
    Tratador();
}
} // namespace

std::unique_ptr<TFrmPrincipalRS> IniciaPrograma()
{
    DefineInstaladorTratador(&InstalaTratador);
    auto modulos = std::make_unique<ModulosDados>();
    Tratador().defineConexao(&modulos->tdm.conexao());

    bool aprovado = false;
    try {
        aprovado = modulos->tdm.VerificaVersaoBanco(true);
    } catch (const AbortoSilencioso &) {
    } catch (...) {
        Tratador().trata(std::current_exception());
    }
    if (!aprovado || TerminoPedido()) {
        modulos->tdm.conexao().desconecta();
        Tratador().defineConexao(nullptr);
        return nullptr;
    }
    return std::make_unique<TFrmPrincipalRS>(std::move(modulos));
}

int ExecutaPrograma(int argc, char **argv)
{
    // The command line's packages get their summary page drawn here, with no window shown.
    if (argc > 1 && qstrcmp(argv[1], kOpcaoDesenhaResumo) == 0)
        return DesenhaResumoPdf(argc, argv);
    if (!ConfiguraPastaPrograma(argc, argv))
        return 2;
    // A termination request (SIGTERM at logout, Ctrl+C) ends the program as "Sair" does, a run
    // being cancelled first. Taken by a watcher thread: left to the database engine's own
    // handler, it stopped the engine and left the program running.
    Plataforma::BloqueiaPedidosTermino();
    AplicacaoTCERS app(argc, argv);
    Plataforma::VigiaPedidosTermino([](int) {
        QMetaObject::invokeMethod(qApp, [] { PedeTerminoAplicacao(); }, Qt::QueuedConnection);
    });
    MensagensJanela mensagens;
    DefineServicoMensagens(&mensagens);

    int resultado = 1;
    {
        std::unique_ptr<TFrmPrincipalRS> principal = IniciaPrograma();
        if (principal) {
            // Restored from maximized, or where no window manager maximizes it (a large
            // scale on a small screen), the window still fits the screen.
            if (const QScreen *tela = principal->screen())
                principal->resize(principal->size().boundedTo(tela->availableGeometry().size()));
            principal->showMaximized();
            resultado = app.exec();
        }
    }
    Tratador().defineConexao(nullptr);
    DefineServicoMensagens(nullptr);
    return resultado;
}

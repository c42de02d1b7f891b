/*
 * Runs tcers-gerar from start to exit code. It blocks the termination signals first, sets up Qt
 * and answers --help, then sends the file-only commands off before any database work. For the
 * database commands it parses the options, picks the year, builds the database module and both
 * data modules on it, points the interruption watcher at the connection and the command's stop
 * flag, and starts the watcher. A scope guard clears those pointers on every exit. The version
 * check comes next, then the command itself, with any escaping exception turned into exit code 2.
 */
#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Interrupcao.h"
#include "cli/Opcoes.h"
#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/Plataforma.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/TratadorExcecoes.h"
#include "licitacon/udmLicitacon.h"
#include "pad/udmPAD.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace cli {

int ExecutaTcersGerar(int argc, char **argv, ObservadorExecucao *observador)
{
    // Before any thread exists, so that every thread inherits the blocked signals.
    Plataforma::BloqueiaPedidosTermino();
    // Uses the raw argv before QCoreApplication exists; a failure exits with 2.
    if (!ConfiguraPastaPrograma(argc, argv))
        return 2;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Help anywhere in the arguments wins, even after a command: "ver --help" prints the general
    // help and exits 0.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kAjuda, stdout);
        return 0;
    }
    // The files alone: no database.
    if (!args.isEmpty() && args.at(0) == QLatin1String("conferir"))
        return Conferir(args.mid(1));
    if (!args.isEmpty() && args.at(0) == QLatin1String("ver"))
        return Ver(args.mid(1));
    if (!args.isEmpty() && args.at(0) == QLatin1String("comparar"))
        return Comparar(args.mid(1));
    Opcoes opcoes;
    QString erro;
    if (!LeOpcoes(args, opcoes, erro)) {
        std::fprintf(stderr, "%s\n\n%s", Local(erro).constData(), kAjuda);
        return 2;
    }

    // Before the first connection: the year picks the database file.
    DefineExercicioEscolhido(opcoes.exercicio);
    MensagensTexto mensagens;
    DefineServicoMensagens(&mensagens);
    Tdm tdm;
    // The handler holds this connection until the guard below clears it.
    Tratador().defineConexao(&tdm.conexao());
    TdmPAD pad(tdm);
    TdmLicitacon licitacon(tdm);
    std::atomic<bool> pararNumeracao = false;
    InterfaceTexto ui(observador);
    pad.defineInterface(&ui);
    pad.defineObservador(observador);
    licitacon.defineInterface(&ui);
    {
        std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
        g_interrupcao.tdm = &tdm;
        // The flag the watcher raises follows the command; buscar falls to the PAD flag.
        g_interrupcao.parar = opcoes.comando == QLatin1String("licitacon") ? &licitacon.Parar
                              : opcoes.comando == QLatin1String("numerar") ? &pararNumeracao
                                                                            : &pad.Parar;
    }
    VigiaInterrupcao();
    // Declared after tdm, pad and licitacon, so it is destroyed before them: the watcher loses the
    // pointers before the connection dies.
    struct Desliga
    {
        ~Desliga()
        {
            std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
            g_interrupcao.tdm = nullptr;
            g_interrupcao.parar = nullptr;
            // Every way out, the early returns too: the handler never keeps a dead connection.
            Tratador().defineConexao(nullptr);
        }
    } desliga;

    // Any path that does not set the code leaves 2.
    int codigo = 2;
    try {
        if (!tdm.VerificaVersaoBanco(true))
            return 2;
        if (opcoes.comando == QLatin1String("buscar"))
            return Buscar(tdm, opcoes.sql);
        // Set only past the version check and never for buscar, so until then a signal lasting
        // more than 800 ms ends the process from the watcher.
        g_interrupcao.emGeracao = true;
        if (opcoes.comando == QLatin1String("numerar"))
            codigo = Numerar(opcoes, tdm, pararNumeracao, observador);
        else
            codigo = opcoes.comando == QLatin1String("licitacon") ? GeraLicitacon(opcoes, licitacon, ui)
                                                                   : GeraPAD(opcoes, pad, ui);
    } catch (const AbortoSilencioso &) {
        codigo = 2;
    } catch (...) {
        Tratador().trata(std::current_exception());
        codigo = 2;
    }
    // On this path the message service is unregistered before mensagens leaves scope.
    DefineServicoMensagens(nullptr);
    return codigo;
}

} // namespace cli

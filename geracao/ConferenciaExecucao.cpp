#include "geracao/ConferenciaExecucao.h"

#include "common/Plataforma.h"
#include "common/TrabalhoParalelo.h"
#include "pacote/ExecucaoGerada.h"
#include "geracao/ListaErros.h"
#include "geracao/InterfaceGeracao.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

QList<ResultadoRegra> ConfereConjunto(const ConjuntoArquivos &conjunto)
{
    // The rules only read the files and each keeps its own findings: they run on as many
    // threads as the machine has cores (up to four, for memory), below the window's priority,
    // the results in rule order.
    const auto &regras = RegrasConferencia();
    const int total = int(regras.size());
    QList<ResultadoRegra> resultados(total);
    std::vector<std::exception_ptr> erros(total);
    std::atomic<int> proxima = 0;
    const auto trabalha = [&] {
        Plataforma::BaixaPrioridadeDestaThread();
        for (int i = proxima++; i < total; i = proxima++) {
            try {
                resultados[i] = ExecutaRegra(*regras[i], conjunto);
            } catch (...) {
                erros[i] = std::current_exception();
            }
        }
    };
    const int linhas = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> threads;
    for (int t = 0; t < linhas; ++t)
        threads.emplace_back(trabalha);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &erro : erros)
        if (erro)
            std::rethrow_exception(erro);
    return resultados;
}

QList<ResultadoRegra> ConfereConjuntoAguardando(const ConjuntoArquivos &conjunto, const std::function<void()> &aguarda)
{
    // The rules only read files: nothing they touch is shared with the calling thread.
    return ExecutaAguardando([&conjunto] { return ConfereConjunto(conjunto); }, aguarda);
}

ConjuntoArquivos ConjuntoDaExecucao(const ExecucaoGerada &execucao, const ContextoPAD &pad)
{
    QStringList nomes;
    for (const ArquivoExecucao &a : execucao.arquivos)
        if (a.linhas >= 0)
            nomes.append(a.nome);
    ConjuntoArquivos conjunto;
    conjunto.abre(execucao.pasta, pad, nomes);
    return conjunto;
}

QString ChaveAchado(const Achado &achado, QSet<QString> &usadas)
{
    const QString base = achado.arquivo + QLatin1Char(':') + QString::number(achado.linha);
    QString chave = base;
    for (int n = 2; usadas.contains(chave.toUpper()); ++n)
        chave = base + QLatin1Char('#') + QString::number(n);
    usadas.insert(chave.toUpper());
    return chave;
}

int IncluiAchados(const QList<ResultadoRegra> &resultados, ListaErros &lista)
{
    QSet<QString> usadas;
    for (const LinhaErro &l : lista.linhas())
        if (l.TIPO.compare(kArquivoConferencia, Qt::CaseInsensitive) == 0)
            usadas.insert(l.ID.toUpper());
    int incluidos = 0;
    for (const ResultadoRegra &r : resultados)
        for (const Achado &a : r.achados) {
            lista.IncluiErro(r.codigo, r.solucao, a.mensagem, ChaveAchado(a, usadas), kArquivoConferencia);
            ++incluidos;
        }
    return incluidos;
}

int ConfereFimDaExecucao(InterfaceGeracao &ui, const ExecucaoGerada &execucao, const ContextoPAD &pad,
                         ListaErros &lista)
{
    ui.defineRotulo(QStringLiteral("Conferindo os arquivos gerados..."));
    ui.processaEventos();
    const int incluidos =
        IncluiAchados(ConfereConjuntoAguardando(ConjuntoDaExecucao(execucao, pad), [&ui] { ui.processaEventos(); }), lista);
    if (incluidos > 0)
        ui.errosAtualizados(int(lista.linhas().size()));
    return incluidos;
}

/*
 * Runs the file checks over the files a generation run wrote and files their findings in the run's
 * error list. ConfereFimDaExecucao chains the steps. ConjuntoDaExecucao opens the set, and
 * ConfereConjuntoAguardando runs the rules while pumping the window's events. IncluiAchados then
 * turns each finding into an error row keyed by ChaveAchado.
 */
#include "geracao/ConferenciaExecucao.h"

#include "common/TrabalhoParalelo.h"
#include "pacote/ExecucaoGerada.h"
#include "geracao/ListaErros.h"
#include "geracao/InterfaceGeracao.h"

#include <QSet>

#include <algorithm>

QList<ResultadoRegra> ConfereConjuntoAguardando(const ConjuntoArquivos &conjunto, const std::function<void()> &aguarda)
{
    // The rules only read files: nothing they touch is shared with the calling thread.
    return ExecutaAguardando([&conjunto] { return ConfereConjunto(conjunto); }, aguarda);
}

ConjuntoArquivos ConjuntoDaExecucao(const ExecucaoGerada &execucao, const ContextoPAD &pad)
{
    QStringList nomes;
    // Files with a negative line count are left out of the set; a file with 0 lines still joins
    // it.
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
    // Keys already filed under the checks' file are taken first. A second pass then gets suffixed
    // keys instead of repeating a key IncluiErro would drop.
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

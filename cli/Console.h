#pragma once
// The console as the generation's window: progress on stderr, the status table kept for the
// end, and what a run prints once it is over.
#include "common/Observador.h"
#include "geracao/InterfaceGeracao.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVector>

class ListaErros;
struct ExecucaoGerada;

namespace cli {

struct Opcoes;

QByteArray Local(const QString &texto);

// Progress on stderr and the status table kept for the end.
class InterfaceTexto : public InterfaceGeracao
{
public:
    // The observer is told as each file starts.
    explicit InterfaceTexto(ObservadorExecucao *observador = nullptr);

    QList<LinhaStatus> linhas;

    void adicionaStatus(const QString &arquivo) override;
    void completaStatus(const LinhaStatus &linha) override;
    void defineRotulo(const QString &rotulo) override;
    void progressoParte(int linhasEscritas) override;
    void adicionaErroMemo(const QString &linha) override;
    // A signal is the console's "Cancelar": seen here like a pending click. These are also
    // the moments a window would repaint: the longest gap between two of them is measured.
    void processaEventos() override;
    void emExecucao(bool executando) override;
    qint64 pausaMaxima = 0;

private:
    ObservadorExecucao *m_observador;
    bool m_terminal;
    QElapsedTimer m_desdeUltimo;
};

// The status table and the error list of a finished run.
void ImprimeResultado(const InterfaceTexto &ui, const ListaErros &lista, const QString &caminhoLog);
int CodigoSaida(ResultadoGeracao resultado);
// What each writer of the run cost, the process's peak memory and the longest the sink went
// unheard (for scripts/bench.sh); with `pastaConsultas`, each writer's main query saved there
// as ITEM.sql.
void ImprimeMedicoes(const QVector<MedicaoEscritor> &medicoes, const InterfaceTexto &ui, const QString &pastaConsultas);
// The package of the run, when asked for: only a run that went to the end with files to
// send has one. A package that could not be written fails the command.
int EmpacotaSePedido(const Opcoes &opcoes, ResultadoGeracao resultado, const ExecucaoGerada &execucao, int codigo);

} // namespace cli

#pragma once
// The checks run on a set of files: from the command line, the windows' "Conferência" tab,
// and at the end of a generation run, whose findings then join the run's error list.
#include "conferencia/RegraConferencia.h"

#include <QSet>
#include <functional>

class InterfaceGeracao;
class ListaErros;
struct ExecucaoGerada;

// Every rule on the set (ConfereConjunto), off the calling thread: `aguarda` is called every few milliseconds until the
// checks end, so that a window keeps answering while a large set is read.
QList<ResultadoRegra> ConfereConjuntoAguardando(const ConjuntoArquivos &conjunto, const std::function<void()> &aguarda);

// The files a run wrote (its documents aside), checked as one set.
ConjuntoArquivos ConjuntoDaExecucao(const ExecucaoGerada &execucao, const ContextoPAD &pad);

// The file of the error list the findings are filed under.
inline const QString kArquivoConferencia = QStringLiteral("CONFERENCIA");

// The key of a finding in the error list: "EMPENHO.txt:12" (line 0: the file as a whole),
// with "#2", "#3"... when the same place has more than one finding. LocalDoErro reads it back.
QString ChaveAchado(const Achado &achado, QSet<QString> &usadas);

// Adds each finding to the error list (file "CONFERENCIA", the rule's code and solution);
// returns how many were added.
int IncluiAchados(const QList<ResultadoRegra> &resultados, ListaErros &lista);

// The checks at the end of a run, on the files it wrote: the step label shown, the window kept
// answering, the findings added to the run's error list. Returns how many were added.
int ConfereFimDaExecucao(InterfaceGeracao &ui, const ExecucaoGerada &execucao, const ContextoPAD &pad,
                         ListaErros &lista);

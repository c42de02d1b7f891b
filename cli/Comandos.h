#pragma once
// The commands of tcers-gerar, one source file each, and the program that chooses among
// them. A test program runs the same program with an observer of its own.
#include <QString>
#include <QStringList>

#include <atomic>

class ObservadorExecucao;
class Tdm;
class TdmLicitacon;
class TdmPAD;

namespace cli {

struct Opcoes;
class InterfaceTexto;

// The database commands; the exit code.
int GeraPAD(const Opcoes &opcoes, TdmPAD &pad, InterfaceTexto &ui);
int GeraLicitacon(const Opcoes &opcoes, TdmLicitacon &licitacon, InterfaceTexto &ui);
int Numerar(const Opcoes &opcoes, Tdm &tdm, const std::atomic<bool> &parar, ObservadorExecucao *observador);
int Buscar(Tdm &tdm, const QString &arquivoSql);

// The commands on files alone, given the arguments after their name.
int Conferir(const QStringList &args);
int Ver(const QStringList &args);
int Comparar(const QStringList &args);

// The whole of tcers-gerar: the arguments, the command they name, its exit code. The
// observer (none in the program itself) is told of the run's watched moments.
int ExecutaTcersGerar(int argc, char **argv, ObservadorExecucao *observador);

} // namespace cli

#pragma once
// What differs between POSIX and Windows, kept here so that no other file needs a system
// header.
#include <QString>
#include <QStringList>
#include <functional>

class QFile;

namespace Plataforma {

enum class AberturaRegular {
    Aberta,     // a regular file, open for reading
    NaoRegular, // missing, unreadable, or not a regular file (a FIFO, a device)
    Falha,      // a regular file that QFile did not take
};
// Opens the file for reading only when it is a regular file. The check is made on the open
// file, without blocking: a FIFO would stall the run, a device never ends.
AberturaRegular AbreArquivoRegular(QFile &arquivo, const QString &caminho);

// Puts the data of an open file on the disk. False on failure, with errno set.
bool GravaNoDisco(QFile &arquivo);
// Puts the data of the closed files, all in one folder, on the disk: one sync of their file
// system where the system has it, else each file. False on failure, with errno set.
bool GravaNoDiscoJuntos(const QStringList &caminhos);

// Gives the file the new name, replacing a file of that name in one step. False on failure,
// with `erroSistema` set.
bool RenomeiaSubstituindo(const QString &de, const QString &para, int &erroSistema);

enum class Renomeacao { Feita, NomeOcupado, Falha };
// Gives the file the new name without ever replacing a file (or a link) already there. On
// Falha `erroSistema` holds the errno.
Renomeacao RenomeiaSemSubstituir(const QString &de, const QString &para, int &erroSistema);

// Gives the calling thread a lower priority than the program's others: background work that
// must not take the processor from the thread that paints the window.
void BaixaPrioridadeDestaThread();

// The standard error is a terminal (a person watching, not a log).
bool SaidaErrosNoTerminal();
// The peak memory of the process, in kilobytes.
long MemoriaMaximaKb();
// Ends the process at once: no destructor, no handler.
[[noreturn]] void EncerraJa(int codigo);

// Termination requests (Ctrl+C, SIGTERM) are never handled inside a signal handler: they are
// blocked in every thread and taken by one watcher thread, which calls `aoPedir` once with
// the request's signal number. BloqueiaPedidosTermino comes before any thread exists, so
// that every thread inherits it.
void BloqueiaPedidosTermino();
void VigiaPedidosTermino(std::function<void(int sinal)> aoPedir);

} // namespace Plataforma

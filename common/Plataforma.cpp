/*
 * Puts system calls that differ between Windows and POSIX behind one interface. It covers opening
 * only regular files for reading, forcing data to disk, renaming with or without replacing,
 * lowering a thread's priority, testing stderr for a terminal and reading peak memory. It also
 * turns Ctrl+C, SIGINT and SIGTERM into one callback on a watcher thread. Failures come back as
 * errno codes, either in errno or in an erroSistema out-parameter, with Windows errors mapped to
 * EACCES, ENOSPC or EIO, so callers read one vocabulary. On POSIX, BloqueiaPedidosTermino has to
 * run before other threads are created, so that the watcher's sigwait receives the signals.
 */
#include "common/Plataforma.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef Q_OS_WIN
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <psapi.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Plataforma {

#ifdef Q_OS_WIN

AberturaRegular AbreArquivoRegular(QFile &arquivo, const QString &caminho)
{
    // _O_NOINHERIT keeps the descriptor from being inherited by child processes.
    const int fd = ::_wopen(reinterpret_cast<const wchar_t *>(caminho.utf16()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        return AberturaRegular::NaoRegular;
    // A pipe or a console answers with another type than a disk file.
    if (::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        ::_close(fd);
        // Both a missing file and one that cannot be opened report NaoRegular.
        return AberturaRegular::NaoRegular;
    }
    // AutoCloseHandle hands the descriptor to QFile; only when that open fails is it closed here.
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::_close(fd);
        return AberturaRegular::Falha;
    }
    return AberturaRegular::Aberta;
}

bool GravaNoDisco(QFile &arquivo)
{
    // FlushFileBuffers does not set errno, so EIO stands for any failure.
    if (::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(arquivo.handle()))))
        return true;
    errno = EIO;
    return false;
}

bool GravaNoDiscoJuntos(const QStringList &caminhos)
{
    // Windows has no file-system-wide flush an ordinary user may call: each file.
    for (const QString &caminho : caminhos) {
        QFile arquivo(caminho);
        // Opened for writing because FlushFileBuffers needs a handle with write access; the first
        // failure stops the loop.
        if (!arquivo.open(QIODevice::ReadWrite) || !GravaNoDisco(arquivo)) {
            errno = EIO;
            return false;
        }
    }
    return true;
}

bool RenomeiaSubstituindo(const QString &de, const QString &para, int &erroSistema)
{
    if (::MoveFileExW(reinterpret_cast<LPCWSTR>(de.utf16()), reinterpret_cast<LPCWSTR>(para.utf16()),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD erro = ::GetLastError();
    // ERROR_ACCESS_DENIED becomes EACCES, ERROR_DISK_FULL becomes ENOSPC, and anything else
    // becomes EIO.
    erroSistema = erro == ERROR_ACCESS_DENIED ? EACCES : erro == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
}

Renomeacao RenomeiaSemSubstituir(const QString &de, const QString &para, int &erroSistema)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing name is never replaced.
    if (::MoveFileExW(reinterpret_cast<LPCWSTR>(de.utf16()), reinterpret_cast<LPCWSTR>(para.utf16()),
                      MOVEFILE_WRITE_THROUGH))
        return Renomeacao::Feita;
    const DWORD erro = ::GetLastError();
    // Both codes mean the target exists; erroSistema is left untouched in that case.
    if (erro == ERROR_ALREADY_EXISTS || erro == ERROR_FILE_EXISTS)
        return Renomeacao::NomeOcupado;
    erroSistema = erro == ERROR_ACCESS_DENIED ? EACCES : erro == ERROR_DISK_FULL ? ENOSPC : EIO;
    return Renomeacao::Falha;
}

void BaixaPrioridadeDestaThread()
{
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

bool SaidaErrosNoTerminal()
{
    return ::_isatty(::_fileno(stderr)) != 0;
}

long MemoriaMaximaKb()
{
    PROCESS_MEMORY_COUNTERS uso{};
    if (!::K32GetProcessMemoryInfo(::GetCurrentProcess(), &uso, sizeof uso))
        return 0;
    // The peak working set in bytes divided by 1024; 0 when the query fails.
    return long(uso.PeakWorkingSetSize / 1024);
}

namespace {
std::mutex g_mutex;
std::condition_variable g_aviso;
// 0 means no request yet; the first signal recorded stays.
int g_pedido = 0;

// Runs on a thread of the system's own: only records the request for the watcher.
BOOL WINAPI AoEventoConsole(DWORD evento)
{
    int sinal = 0;
    switch (evento) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: sinal = SIGINT; break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: sinal = SIGTERM; break;
    // Returning FALSE leaves other events to the next handler.
    default: return FALSE;
    }
    {
        std::lock_guard<std::mutex> trava(g_mutex);
        // A second Ctrl+C or a close after it does not overwrite the first signal.
        if (!g_pedido)
            g_pedido = sinal;
    }
    g_aviso.notify_all();
    return TRUE;
}
} // namespace

void BloqueiaPedidosTermino()
{
    ::SetConsoleCtrlHandler(AoEventoConsole, TRUE);
}

void VigiaPedidosTermino(std::function<void(int sinal)> aoPedir)
{
    std::thread([aoPedir = std::move(aoPedir)] {
        std::unique_lock<std::mutex> trava(g_mutex);
        // The predicate covers spurious wakeups and a request made before the thread started
        // waiting.
        g_aviso.wait(trava, [] { return g_pedido != 0; });
        const int sinal = g_pedido;
        trava.unlock();
        // Called once, after unlocking, on the detached thread, so the console handler is never
        // held up by the callback.
        aoPedir(sinal);
    }).detach();
}

#else

AberturaRegular AbreArquivoRegular(QFile &arquivo, const QString &caminho)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer before fstat rejects it.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info{};
    // A directory, FIFO or device is refused just like a missing file.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return AberturaRegular::NaoRegular;
    }
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return AberturaRegular::Falha;
    }
    return AberturaRegular::Aberta;
}

bool GravaNoDisco(QFile &arquivo)
{
    // handle() is the file descriptor.
    return ::fsync(arquivo.handle()) == 0;
}

namespace {
// Opens the file read-only for `sincroniza` (fsync, syncfs) and closes it, errno kept.
bool SincronizaArquivo(const QString &caminho, int (*sincroniza)(int))
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool feito = sincroniza(fd) == 0;
    // errno is saved because close may change it.
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return feito;
}
} // namespace

bool GravaNoDiscoJuntos(const QStringList &caminhos)
{
#ifdef Q_OS_LINUX
    // One file's file system holds them all.
    return caminhos.isEmpty() || SincronizaArquivo(caminhos.first(), ::syncfs);
#else
    // Elsewhere, one fsync per file, stopping at the first failure.
    for (const QString &caminho : caminhos)
        if (!SincronizaArquivo(caminho, ::fsync))
            return false;
    return true;
#endif
}

bool RenomeiaSubstituindo(const QString &de, const QString &para, int &erroSistema)
{
    // POSIX rename replaces an existing target atomically.
    if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0)
        return true;
    erroSistema = errno;
    return false;
}

Renomeacao RenomeiaSemSubstituir(const QString &de, const QString &para, int &erroSistema)
{
    const QByteArray origem = QFile::encodeName(de);
    const QByteArray destino = QFile::encodeName(para);
    // With RENAME_NOREPLACE an existing target fails with EEXIST instead of being replaced.
    if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0)
        return Renomeacao::Feita;
    if (errno == EEXIST)
        return Renomeacao::NomeOcupado;
    // A file system without the flag: a hard link is just as exclusive.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        erroSistema = errno;
        return Renomeacao::Falha;
    }
    // link fails with EEXIST when the target exists. After it succeeds the old name is removed,
    // and that unlink's result is not checked.
    if (::link(origem.constData(), destino.constData()) != 0) {
        if (errno == EEXIST)
            return Renomeacao::NomeOcupado;
        erroSistema = errno;
        return Renomeacao::Falha;
    }
    ::unlink(origem.constData());
    return Renomeacao::Feita;
}

void BaixaPrioridadeDestaThread()
{
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread.
    ::setpriority(PRIO_PROCESS, ::gettid(), 10);
#endif
}

bool SaidaErrosNoTerminal()
{
    // Descriptor 2 is stderr.
    return ::isatty(2) != 0;
}

long MemoriaMaximaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss; // kilobytes
}

namespace {
sigset_t PedidosTermino()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    return sinais;
}
} // namespace

void BloqueiaPedidosTermino()
{
    const sigset_t sinais = PedidosTermino();
    // The mask holds for the calling thread and for threads it creates afterwards.
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

void VigiaPedidosTermino(std::function<void(int sinal)> aoPedir)
{
    std::thread([aoPedir = std::move(aoPedir)] {
        const sigset_t sinais = PedidosTermino();
        int sinal = 0;
        // sigwait takes the pending SIGINT or SIGTERM; on an error the thread ends without calling
        // the callback.
        if (sigwait(&sinais, &sinal) != 0)
            return;
        aoPedir(sinal);
    }).detach();
}

#endif

void EncerraJa(int codigo)
{
    // _Exit ends the process at once, without atexit handlers, static destructors or a flush of
    // stdio buffers.
    std::_Exit(codigo);
}

} // namespace Plataforma

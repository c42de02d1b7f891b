#pragma once
// SIGINT and SIGTERM stop the run as "Cancelar" does. They are blocked in every thread
// (the engine's too) and taken by one watcher thread, so nothing runs inside a signal
// handler: the watcher raises the stop flag and cancels the statement the engine is
// running, and the run unwinds normally, restoring locks and removing partial files.
#include <atomic>
#include <mutex>

class Tdm;

namespace cli {

struct Interrupcao
{
    std::atomic<int> sinal = 0;
    std::atomic<bool> emGeracao = false; // false while connecting: nothing to unwind yet
    std::mutex mutex;                    // guards the two pointers below
    Tdm *tdm = nullptr;
    std::atomic<bool> *parar = nullptr; // the stop flag of the run's data module
};
// One per process, as the signals are.
extern Interrupcao g_interrupcao;

// Starts the watcher thread; the signals are already blocked.
void VigiaInterrupcao();

} // namespace cli

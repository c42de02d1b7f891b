/*
 * Runs a job on a worker thread while the calling thread calls a waiting function at intervals. It
 * then joins the worker and rethrows the worker's exception before any exception from the waiting
 * function.
 */
#include "common/TrabalhoParalelo.h"

#include <condition_variable>
#include <mutex>
#include <thread>

void ExecutaAguardando(const std::function<void()> &trabalho, const std::function<void()> &aguarda)
{
    std::mutex mutex;
    std::condition_variable terminou;
    bool fim = false;
    std::exception_ptr erro;
    std::thread worker([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
        std::lock_guard trava(mutex);
        fim = true;
        terminou.notify_all();
    });
    std::exception_ptr erroAguarda;
    {
        std::unique_lock trava(mutex);
        // The predicate form returns false only on a timeout with fim still false, so aguarda runs
        // once per interval. The lock is dropped around aguarda so the worker can set fim in the
        // meantime.
        while (!terminou.wait_for(trava, kIntervaloAguarda, [&] { return fim; })) {
            if (erroAguarda)
                continue; // only waiting now: the worker shares this frame
            trava.unlock();
            try {
                if (aguarda)
                    aguarda();
            } catch (...) {
                erroAguarda = std::current_exception();
            }
            trava.lock();
        }
    }
    worker.join();
    if (erro)
        std::rethrow_exception(erro);
    if (erroAguarda)
        std::rethrow_exception(erroAguarda);
}

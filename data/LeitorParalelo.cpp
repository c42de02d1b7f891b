/*
 * Reads a query's rows on a thread of its own over a separate connection and hands them to the
 * caller in batches. abre queues a Tarefa, and the worker in executa runs it through le, pushing
 * batches and waiting while kLotesNaFila of them sit unread. proximo hands the batches out one at
 * a time and takes back spent buffers for reuse. Both sides share the queues and flags under
 * m_mutex and wake each other through m_mudou. A new abre, cancela or the destructor stops the
 * current task.
 */
#include "data/LeitorParalelo.h"

#include "common/Excecoes.h"
#include "data/Conexao.h"

#include <QAtomicInt>
#include <QSqlError>

#include <chrono>

namespace {
// Rows per batch, and batches waiting at most: enough to keep both threads busy, little
// memory however large the result.
constexpr int kLinhasPorLote = 256;
constexpr size_t kLotesNaFila = 8;
} // namespace

// The state of one query, shared by both threads and touched only under m_mutex. The worker fills
// colunas, lotes, erro and fim, and the caller's side sets cancelada. A shared_ptr keeps it alive
// while the worker finishes it after abre has moved on.
struct LeitorParalelo::Tarefa
{
    QString sql;
    std::deque<LoteLinhas> lotes;
    ColunasConsulta colunas;
    bool colunasProntas = false;
    bool fim = false;
    bool cancelada = false;
    std::exception_ptr erro;
};

LeitorParalelo::LeitorParalelo(const QSqlDatabase &origem)
    : m_driver(origem.driverName()), m_banco(origem.databaseName()), m_usuario(origem.userName()),
      m_senha(origem.password()), m_servidor(origem.hostName()), m_opcoes(origem.connectOptions()),
      m_porta(origem.port())
{
    // Each reader gets its own connection name (LEITURA_0, LEITURA_1, and so on), because Qt keeps
    // connections by name. The thread starts last, once every setting it copies is in place.
    static QAtomicInt contador;
    m_nomeConexao = QStringLiteral("LEITURA_%1").arg(contador.fetchAndAddRelaxed(1));
    m_thread = std::thread([this] { executa(); });
}

// Must be called with m_mutex held. m_interrompida makes sure the engine is asked only once per
// statement, and it tells executa to close the connection afterwards.
void LeitorParalelo::interrompe()
{
    if (m_tarefa)
        m_tarefa->cancelada = true;
    m_pendentes.clear();
    // A long sort or join gives no row for a while: only the engine can stop it at once.
    if (m_naConsulta && m_bancoLeitura && !m_interrompida) {
        CancelaOperacao(*m_bancoLeitura);
        m_interrompida = true;
    }
}

LeitorParalelo::~LeitorParalelo()
{
    {
        std::lock_guard trava(m_mutex);
        m_encerrar = true;
        interrompe();
    }
    m_mudou.notify_all();
    m_thread.join();
}

void LeitorParalelo::abre(const QString &sql)
{
    auto tarefa = std::make_shared<Tarefa>();
    tarefa->sql = sql;
    {
        std::lock_guard trava(m_mutex);
        interrompe();
        m_pendentes.push_back(tarefa);
        m_tarefa = tarefa;
        m_colunas.limpa();
    }
    m_mudou.notify_all();
}

LeitorParalelo::Espera LeitorParalelo::proximo(LoteLinhas &lote, int ms)
{
    std::unique_lock trava(m_mutex);
    const std::shared_ptr<Tarefa> tarefa = m_tarefa;
    if (!tarefa)
        return Espera::Fim;
    m_mudou.wait_for(trava, std::chrono::milliseconds(ms),
                     [&] { return !tarefa->lotes.empty() || tarefa->fim || tarefa->erro; });
    // The columns are copied once per task, on the first call after the worker has published them;
    // abre cleared them for this check.
    if (tarefa->colunasProntas && m_colunas.quantidade() == 0)
        m_colunas = tarefa->colunas;
    if (!tarefa->lotes.empty()) {
        // The caller's spent batch is kept for the worker to refill, up to kLotesNaFila buffers,
        // so steady reading allocates no new vectors.
        if (lote.valores.capacity() > 0 && m_livres.size() < kLotesNaFila)
            m_livres.push_back(std::move(lote));
        lote = std::move(tarefa->lotes.front());
        tarefa->lotes.pop_front();
        trava.unlock();
        m_mudou.notify_all(); // room in the queue
        return Espera::Lote;
    }
    // An error or the end is reported only after every batch before it has been handed out.
    if (tarefa->erro)
        std::rethrow_exception(tarefa->erro);
    return tarefa->fim ? Espera::Fim : Espera::Tempo;
}

void LeitorParalelo::cancela()
{
    {
        std::lock_guard trava(m_mutex);
        interrompe();
    }
    m_mudou.notify_all();
}

// entreLotes runs after every wait, with false when the wait timed out, so the caller can refresh
// or stop even while the engine produces nothing. A false return cancels the query and makes
// percorre return false.
bool LeitorParalelo::percorre(const QString &sql, const std::function<void(const RegistroConsulta &)> &porLinha,
                              const std::function<bool(bool lote)> &entreLotes)
{
    abre(sql);
    LoteLinhas lote;
    for (;;) {
        const Espera espera = proximo(lote, kEsperaLote);
        if (espera == Espera::Fim)
            return true;
        const bool chegou = espera == Espera::Lote;
        if (chegou)
            for (int i = 0; i < lote.linhas(); ++i)
                porLinha(LinhaLote(m_colunas, lote, i));
        if (!entreLotes(chegou)) {
            cancela();
            return false;
        }
    }
}

void LeitorParalelo::executa()
{
    {
        // The connection is made in this thread because Qt uses a connection only from the thread
        // that created it. The inner scope drops the last handle before removeDatabase runs.
        QSqlDatabase banco = QSqlDatabase::addDatabase(m_driver, m_nomeConexao);
        banco.setDatabaseName(m_banco);
        banco.setUserName(m_usuario);
        banco.setPassword(m_senha);
        banco.setHostName(m_servidor);
        banco.setPort(m_porta);
        banco.setConnectOptions(m_opcoes);
        {
            std::lock_guard trava(m_mutex);
            // interrompe reaches the connection through this pointer from the caller's thread,
            // which is why it is cleared before the connection closes.
            m_bancoLeitura = &banco;
        }
        for (;;) {
            std::shared_ptr<Tarefa> tarefa;
            {
                std::unique_lock trava(m_mutex);
                m_mudou.wait(trava, [this] { return m_encerrar || !m_pendentes.empty(); });
                if (m_encerrar)
                    break;
                tarefa = m_pendentes.front();
                m_pendentes.pop_front();
            }
            try {
                le(*tarefa, banco);
            } catch (...) {
                std::lock_guard trava(m_mutex);
                // The failure is kept in the task, and proximo rethrows it in the caller's thread.
                tarefa->erro = std::current_exception();
            }
            bool reabre = false;
            {
                std::lock_guard trava(m_mutex);
                m_naConsulta = false;
                tarefa->fim = true;
                reabre = m_interrompida;
                m_interrompida = false;
            }
            // A stop request that found no statement would fail the next one: a new
            // attachment carries none.
            if (reabre)
                banco.close();
            m_mudou.notify_all();
        }
        {
            std::lock_guard trava(m_mutex);
            m_bancoLeitura = nullptr;
        }
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

void LeitorParalelo::le(Tarefa &tarefa, QSqlDatabase &banco)
{
    auto cancelada = [&] {
        std::lock_guard trava(m_mutex);
        return tarefa.cancelada || m_encerrar;
    };
    if (!banco.isOpen() && !banco.open())
        throw ErroBanco(TextoErroBanco(banco.lastError()));
    {
        std::lock_guard trava(m_mutex);
        // m_naConsulta is set only for a task that is still wanted, so interrompe asks the engine
        // to stop a statement only then.
        if (tarefa.cancelada || m_encerrar)
            return;
        m_naConsulta = true;
    }
    Consulta consulta(banco);
    consulta.abre(tarefa.sql);
    const int n = consulta.colunas().quantidade();
    {
        std::lock_guard trava(m_mutex);
        tarefa.colunas = consulta.colunas();
        tarefa.colunasProntas = true;
    }
    // The values go over as the driver gave them; the caller's row adjusts them when read.
    QSqlQuery &query = consulta.query();
    LoteLinhas lote;
    lote.colunas = n;
    auto entrega = [&] {
        std::unique_lock trava(m_mutex);
        // Blocks while kLotesNaFila batches wait unread. Cancellation or shutdown wakes it and
        // ends the reading.
        m_mudou.wait(trava, [&] { return tarefa.lotes.size() < kLotesNaFila || tarefa.cancelada || m_encerrar; });
        if (tarefa.cancelada || m_encerrar)
            return false;
        tarefa.lotes.push_back(std::move(lote));
        lote = LoteLinhas();
        if (!m_livres.empty()) {
            lote = std::move(m_livres.back());
            m_livres.pop_back();
        }
        trava.unlock();
        m_mudou.notify_all();
        lote.valores.clear(); // frees the old values here, keeps the buffer
        lote.valores.reserve(qsizetype(kLinhasPorLote) * n);
        lote.colunas = n;
        return true;
    };
    lote.valores.reserve(qsizetype(kLinhasPorLote) * n);
    while (consulta.proxima()) {
        for (int i = 0; i < n; ++i)
            lote.valores.append(query.value(i));
        if (lote.linhas() >= kLinhasPorLote && !entrega())
            return;
    }
    // proxima also returns false when the engine has stopped the statement, and in that case the
    // partial batch is not delivered.
    if (cancelada())
        return;
    if (lote.linhas() > 0)
        entrega();
}

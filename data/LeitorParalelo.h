#pragma once
#include "data/Consulta.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A batch of fetched rows: the values of each row one after the other.
struct LoteLinhas
{
    QVector<QVariant> valores;
    int colunas = 0;
    int linhas() const { return colunas ? int(valores.size() / colunas) : 0; }
};

// One row of a batch, read like the current row of a query.
class LinhaLote : public RegistroConsulta
{
public:
    LinhaLote(const ColunasConsulta &colunas, const LoteLinhas &lote, int linha)
        : m_colunas(colunas), m_valores(lote.valores.constData() + qsizetype(linha) * lote.colunas)
    {
    }
    const ColunasConsulta &colunas() const override { return m_colunas; }
    QVariant valorIndice(int i) const override { return m_colunas.ajusta(i, m_valores[i]); }

private:
    const ColunasConsulta &m_colunas;
    const QVariant *m_valores;
};

// Runs a query on a second thread, over a connection of its own to the same database, and
// hands its rows over in batches through a short queue: the engine fetches while the
// caller formats and writes, and the caller's thread never blocks on the engine for longer
// than it chooses to wait (the window keeps painting during a long sort).
class LeitorParalelo
{
public:
    // The connection is opened on the reading thread with the parameters of `origem`.
    explicit LeitorParalelo(const QSqlDatabase &origem);
    ~LeitorParalelo();
    LeitorParalelo(const LeitorParalelo &) = delete;
    LeitorParalelo &operator=(const LeitorParalelo &) = delete;

    // Starts a query; the one before it, if still running, is abandoned.
    void abre(const QString &sql);
    enum class Espera { Lote, Fim, Tempo };
    // Waits up to `ms` for the next batch, which replaces `lote` (the batch given back is
    // reused). The query's error is rethrown here.
    Espera proximo(LoteLinhas &lote, int ms);
    // The columns of the running query (valid once the first batch or the end arrived).
    const ColunasConsulta &colunas() const { return m_colunas; }
    // Stops the running query, interrupting the engine when it is inside a statement.
    void cancela();

    // Each row of a query, batch by batch. `entreLotes` runs after each batch (true) and
    // after each wait of kEsperaLote ms that brought none (false), so that the caller keeps
    // its window painting and looks for a cancel request: when it answers false the query
    // is stopped and false returned. The query's error is rethrown.
    static constexpr int kEsperaLote = 50;
    bool percorre(const QString &sql, const std::function<void(const RegistroConsulta &)> &porLinha,
                  const std::function<bool(bool lote)> &entreLotes);

private:
    struct Tarefa;
    void executa();
    void le(Tarefa &tarefa, QSqlDatabase &banco);
    // With the lock held: marks the running query cancelled and stops the engine's statement.
    void interrompe();

    QString m_driver, m_banco, m_usuario, m_senha, m_servidor, m_opcoes;
    int m_porta = -1;
    QString m_nomeConexao;

    std::mutex m_mutex;
    std::condition_variable m_mudou;
    std::shared_ptr<Tarefa> m_tarefa; // the query being read
    std::deque<std::shared_ptr<Tarefa>> m_pendentes;
    // Batches the caller is done with: emptied and refilled by the reading thread, so the
    // values are freed where they were made and the buffers are reused.
    std::vector<LoteLinhas> m_livres;
    bool m_encerrar = false;
    QSqlDatabase *m_bancoLeitura = nullptr; // the reading thread's connection, while open
    bool m_naConsulta = false;              // a statement of it runs in the engine
    bool m_interrompida = false;            // the engine was told to stop it
    ColunasConsulta m_colunas;
    std::thread m_thread;
};

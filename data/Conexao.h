#pragma once
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The one connection to the suite's Firebird database. A local path opens the file with
// the embedded engine; "server:path" goes through a Firebird server.
class Conexao
{
public:
    explicit Conexao(QString nomeConexao = QStringLiteral("FBCONNECTION"));
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    // The DataBase parameter: set before each connect (by the before-connect handler).
    void defineBanco(const QString &banco) { m_banco = banco; }
    const QString &banco() const { return m_banco; }
    // Runs before every (re)connection; it may set the database or throw.
    void defineAntesConectar(std::function<void()> handler) { m_antesConectar = std::move(handler); }

    // Opens the connection when closed; throws ErroBanco with the server's text on failure.
    void conecta();
    void desconecta();
    bool conectado() const;
    // The open database, connecting first when needed.
    QSqlDatabase &sql();

    // Explicit transactions; the default is one implicit transaction per statement.
    void iniciaTransacao();
    void confirma();
    void desfaz();
    bool emTransacao() const { return m_emTransacao; }

    // Stops the statement running on this connection from another thread (see CancelaOperacao).
    void cancelaOperacao();

    int tag = 0;

private:
    QString m_nome;
    QString m_banco;
    QSqlDatabase m_db;
    std::function<void()> m_antesConectar;
    bool m_emTransacao = false;
};

// Makes the statement running on the connection (in any thread) fail at once with the
// engine's "operation was cancelled"; nothing happens when none runs. Safe to call from
// another thread or a signal watcher: it only hands the attachment to the engine.
void CancelaOperacao(QSqlDatabase &db);
// The engine's attachment handle of a connection; 0 when it is not open.
unsigned HandleFirebird(const QSqlDatabase &db);

// Why a database did not open: the cause in the user's words and the engine's own text.
struct FalhaAbertura
{
    QString motivo;
    QString mensagemMotor;
};
// How long a test open waits for a server that does not answer (seconds).
constexpr int kEsperaServidor = 10;
// Opens and closes the database with the configured login, waiting at most
// kEsperaServidor seconds for the server; false, with the cause, when it does not open.
bool TestaAbertura(const QString &banco, FalhaAbertura *falha = nullptr);

// Opens a transient connection to a database path with the configured login, runs the
// function on it and closes it. Throws ErroBanco on failure to open.
void ComConexaoTransitoria(const QString &banco, const std::function<void(QSqlDatabase &)> &funcao);

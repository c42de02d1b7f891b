/*
 * Runs short read-committed write transactions directly through the Firebird client API, on the
 * attachment that an open Qt connection already holds, and sorts engine errors into the kinds the
 * retry loop needs. Falha turns each failing status vector into an ErroTransacao, and uses the
 * time the statement took to tell a lock wait that ran out from a conflict with a committed
 * change. Saida, Entrada and Comando own the descriptors and statement handles that executa and
 * consulta build for one statement. ComTransacaoCurta wraps a unit of work in a fresh transaction
 * for each attempt and retries only on conflicts.
 */
#include "data/TransacaoCurta.h"

#include "data/Conexao.h"
#include "data/StatusFirebird.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QVariant>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

// The handles are kept in plain unsigned members, so the client library's handle types must be
// exactly that type.
static_assert(std::is_same_v<isc_db_handle, unsigned> && std::is_same_v<isc_tr_handle, unsigned>,
              "64-bit client library handles");

namespace {
// The engine reports a wait that ran out as the same update conflict as a holder that
// committed meanwhile; only the time spent waiting tells them apart. Its lock timer counts
// whole seconds, so a wait of n seconds may end a little after n - 1.
[[noreturn]] void Falha(const ISC_STATUS *status, qint64 esperouMs = 0, int segundosEspera = 0)
{
    // The kinds are checked in order, so a status that carries the cancel code is reported as
    // cancelled before any other kind. With segundosEspera 5 the threshold is qMax(500, 4000) =
    // 4000 ms: a conflict after 4200 ms is EsperaEsgotada and one after 100 ms is Conflito. With 1
    // second the floor of 500 ms applies. A call that passes no wait (0) always gets Conflito.
    ErroTransacao::Tipo tipo = ErroTransacao::Outro;
    if (StatusContem(status, isc_cancelled))
        tipo = ErroTransacao::Cancelado;
    else if (StatusContem(status, isc_lock_timeout))
        tipo = ErroTransacao::EsperaEsgotada;
    else if (StatusContem(status, isc_update_conflict) || StatusContem(status, isc_deadlock) || StatusContem(status, isc_lock_conflict))
        tipo = segundosEspera > 0 && esperouMs >= qMax(500, (segundosEspera - 1) * 1000) ? ErroTransacao::EsperaEsgotada
                                                                           : ErroTransacao::Conflito;
    throw ErroTransacao(TextoStatus(status), tipo);
}

// A closed connection and a zero handle both throw, so a TransacaoCurta is never built without an
// attachment.
unsigned HandleBanco(QSqlDatabase &db)
{
    const unsigned handle = db.isOpen() ? HandleFirebird(db) : 0;
    if (!handle)
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return handle;
}

// An output descriptor whose every column comes back as text.
struct Saida
{
    // calloc zeroes the descriptor, so the unused sqlvar entries start empty; sqln is the
    // capacity, and prepare or describe later writes the real column count into sqld.
    explicit Saida(short colunas)
    {
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(colunas)));
        da->version = SQLDA_VERSION1;
        da->sqln = colunas;
    }
    ~Saida() { std::free(da); }
    // Must run after prepare or describe has filled the descriptor and before the first fetch.
    // Each column is rewritten as nullable varying text, so the engine converts every value to a
    // string. Text columns keep their declared byte length and any other type gets 64 bytes; each
    // buffer has two extra bytes for the varying value's length prefix.
    void preparaTexto()
    {
        indicadores.resize(da->sqld);
        buffers.resize(da->sqld);
        for (short i = 0; i < da->sqld; ++i) {
            XSQLVAR &v = da->sqlvar[i];
            const short tamanho = (v.sqltype & ~1) == SQL_TEXT || (v.sqltype & ~1) == SQL_VARYING ? v.sqllen : 64;
            v.sqltype = SQL_VARYING + 1;
            v.sqllen = tamanho;
            buffers[i] = QByteArray(tamanho + 2, '\0');
            v.sqldata = buffers[i].data();
            v.sqlind = &indicadores[i];
        }
    }
    // A negative indicator marks a null, which becomes a null QString; otherwise the first two
    // bytes hold the length and the bytes after them are decoded as UTF-8.
    QStringList linha() const
    {
        QStringList r;
        for (short i = 0; i < da->sqld; ++i) {
            const XSQLVAR &v = da->sqlvar[i];
            if (*v.sqlind < 0) {
                r.append(QString());
                continue;
            }
            short n = 0;
            std::memcpy(&n, v.sqldata, sizeof n);
            r.append(QString::fromUtf8(v.sqldata + 2, n));
        }
        return r;
    }
    XSQLDA *da;
    QVector<short> indicadores;
    QVector<QByteArray> buffers; // sized once: the descriptor points into them
};

// A prepared statement, dropped when it goes.
struct Comando
{
    // Zero means no statement was allocated, and then the destructor frees nothing. Otherwise the
    // statement is dropped on every exit from executa, throws included.
    isc_stmt_handle handle = 0;
    ~Comando()
    {
        ISC_STATUS_ARRAY s;
        if (handle)
            isc_dsql_free_statement(s, &handle, DSQL_drop);
    }
};

// The input descriptor of a statement with every mark given as UTF-8 text.
struct Entrada
{
    // Each value is kept as UTF-8 in textos and the descriptor points at those bytes, so the
    // Entrada must outlive the execute call. A null QString sets the indicator to -1, which the
    // engine reads as null. With no values the descriptor still gets room for one entry, so the
    // allocation never has size zero, and sqld is then 0.
    Entrada(const QStringList &valores) : textos(valores.size()), indicadores(valores.size())
    {
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(qMax<qsizetype>(1, valores.size()))));
        da->version = SQLDA_VERSION1;
        da->sqln = da->sqld = static_cast<short>(valores.size());
        for (qsizetype i = 0; i < valores.size(); ++i) {
            textos[i] = valores.at(i).toUtf8();
            indicadores[i] = valores.at(i).isNull() ? -1 : 0;
            XSQLVAR &v = da->sqlvar[i];
            v.sqltype = SQL_TEXT + 1;
            v.sqlsubtype = 4; // UTF8, the connection's character set
            // The length is that of the UTF-8 bytes, so an accented character counts with its
            // encoded size.
            v.sqllen = static_cast<short>(textos[i].size());
            v.sqldata = textos[i].data();
            v.sqlind = &indicadores[i];
        }
    }
    ~Entrada() { std::free(da); }
    XSQLDA *da;
    QVector<QByteArray> textos;
    QVector<short> indicadores;
};

// Rows inserted, updated and deleted by the statement's last execution.
int LinhasAlteradas(isc_stmt_handle &comando)
{
    // The reply starts with the item byte and a two-byte length. After that come clusters of an
    // item byte, a two-byte little-endian length and the value, ended by isc_info_end. Only
    // insert, update and delete counts are summed; other counts, such as rows selected, are
    // skipped. A reply with update count 3 and delete count 0 gives 3.
    const char itens[] = {isc_info_sql_records};
    char resposta[64] = {};
    ISC_STATUS_ARRAY status;
    if (isc_dsql_sql_info(status, &comando, sizeof itens, itens, sizeof resposta, resposta))
        Falha(status);
    if (resposta[0] != isc_info_sql_records)
        return 0;
    int total = 0;
    const char *p = resposta + 3;
    const char *fim = resposta + sizeof resposta;
    while (p + 3 <= fim && *p != isc_info_end) {
        const char item = *p;
        const short tamanho = static_cast<short>(isc_vax_integer(p + 1, 2));
        // A length that would run past the 64-byte reply stops the walk with the total summed so
        // far.
        if (tamanho < 0 || p + 3 + tamanho > fim)
            break;
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count || item == isc_info_req_delete_count)
            total += int(isc_vax_integer(p + 3, tamanho));
        p += 3 + tamanho;
    }
    return total;
}
} // namespace

// The wait is clamped to 1..127 seconds because it goes into the parameter block as one char.
TransacaoCurta::TransacaoCurta(QSqlDatabase &db, int segundosEspera)
    : m_banco(HandleBanco(db)), m_espera(qBound(1, segundosEspera, 127))
{
    // Asks for a read-committed write transaction with record versions that waits on locked rows.
    // isc_tpb_lock_timeout is followed by the length of its value, one byte, and then the seconds.
    const char tpb[] = {isc_tpb_version3,       isc_tpb_write,        isc_tpb_read_committed, isc_tpb_rec_version,
                        isc_tpb_wait,           isc_tpb_lock_timeout, 1,
                        static_cast<char>(m_espera)};
    ISC_STATUS_ARRAY status;
    if (isc_start_transaction(status, &m_transacao, 1, &m_banco, static_cast<unsigned short>(sizeof tpb), tpb))
        Falha(status);
}

// Rolls back whatever was not confirmed; after a successful commit the handle is already cleared,
// so desfaz returns at once.
TransacaoCurta::~TransacaoCurta()
{
    desfaz();
}

void TransacaoCurta::executa(const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    // The timer covers only the execution, where a lock wait is spent, so Falha can compare it
    // with m_espera.
    QElapsedTimer relogio;
    relogio.start();
    if (isc_dsql_execute_immediate(status, &m_banco, &m_transacao, 0, texto.constData(), SQL_DIALECT_V6, nullptr))
        Falha(status, relogio.elapsed(), m_espera);
}

int TransacaoCurta::executa(const QString &sql, const QStringList &parametros)
{
    const QByteArray texto = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    Comando comando;
    // Failures before execute pass no elapsed time, so their conflicts are never classed as a
    // timed-out wait.
    if (isc_dsql_allocate_statement(status, &m_banco, &comando.handle))
        Falha(status);
    if (isc_dsql_prepare(status, &m_transacao, &comando.handle, 0, texto.constData(), SQL_DIALECT_V6, nullptr))
        Falha(status);
    Entrada entrada(parametros);
    // A zero-capacity descriptor is enough for describe_bind to report the number of '?' marks in
    // sqld without filling any entry.
    XSQLDA marcas{};
    marcas.version = SQLDA_VERSION1;
    if (isc_dsql_describe_bind(status, &comando.handle, SQL_DIALECT_V6, &marcas))
        Falha(status);
    // A mismatch throws ErroBanco, not ErroTransacao, so ComTransacaoCurta does not retry it.
    if (marcas.sqld != parametros.size())
        throw ErroBanco(QStringLiteral("O comando tem %1 parâmetros e recebeu %2.").arg(marcas.sqld).arg(parametros.size()));
    QElapsedTimer relogio;
    relogio.start();
    if (isc_dsql_execute(status, &m_transacao, &comando.handle, SQL_DIALECT_V6, entrada.da))
        Falha(status, relogio.elapsed(), m_espera);
    return LinhasAlteradas(comando.handle);
}

QVector<QStringList> TransacaoCurta::consulta(const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_stmt_handle comando = 0;
    if (isc_dsql_allocate_statement(status, &m_banco, &comando))
        Falha(status);
    // Frees the statement on every way out of consulta, a throw from Falha included; it is set up
    // only after allocation succeeded.
    struct Libera
    {
        isc_stmt_handle &comando;
        ~Libera()
        {
            ISC_STATUS_ARRAY s;
            isc_dsql_free_statement(s, &comando, DSQL_drop);
        }
    } libera{comando};
    // Eight columns are tried first. When prepare reports more in sqld, a descriptor of the exact
    // size is made and described again, and the unique_ptr frees the first one.
    auto saida = std::make_unique<Saida>(8);
    if (isc_dsql_prepare(status, &m_transacao, &comando, 0, texto.constData(), SQL_DIALECT_V6, saida->da))
        Falha(status);
    if (saida->da->sqld > saida->da->sqln) {
        saida = std::make_unique<Saida>(saida->da->sqld);
        if (isc_dsql_describe(status, &comando, SQL_DIALECT_V6, saida->da))
            Falha(status);
    }
    // Runs only once the final descriptor exists, because its buffers are tied to that descriptor.
    saida->preparaTexto();
    QElapsedTimer relogio;
    relogio.start();
    if (isc_dsql_execute(status, &m_transacao, &comando, SQL_DIALECT_V6, nullptr))
        Falha(status, relogio.elapsed(), m_espera);
    QVector<QStringList> linhas;
    ISC_STATUS r;
    // A fetch returns 0 for each row and 100 at the end of the cursor; any other value is an error
    // and is classified with the full elapsed time.
    while ((r = isc_dsql_fetch(status, &comando, SQL_DIALECT_V6, saida->da)) == 0)
        linhas.append(saida->linha());
    // A "with lock" waits at the fetch: its wait counts as much as an update's.
    if (r != 100)
        Falha(status, relogio.elapsed(), m_espera);
    return linhas;
}

// A zero handle means the transaction is already finished, so a second call does nothing. A failed
// commit throws and keeps the handle, and the destructor then rolls back.
void TransacaoCurta::confirma()
{
    ISC_STATUS_ARRAY status;
    if (m_transacao && isc_commit_transaction(status, &m_transacao))
        Falha(status);
}

void TransacaoCurta::desfaz()
{
    if (!m_transacao)
        return;
    // A failed rollback is not thrown, since this also runs from the destructor.
    ISC_STATUS_ARRAY status;
    if (isc_rollback_transaction(status, &m_transacao))
        m_transacao = 0; // a lost connection takes the transaction with it
}

namespace {
// Atomic, so it can be read and set from any thread without a lock.
std::atomic<int> g_esperaRegistros = 5;
}

int EsperaRegistros()
{
    return g_esperaRegistros;
}

void DefineEsperaRegistros(int segundos)
{
    // Zero or a negative value restores the default of 5 seconds.
    g_esperaRegistros = segundos > 0 ? segundos : 5;
}

void ComTransacaoCurta(QSqlDatabase &db, const std::function<void(TransacaoCurta &)> &trabalho)
{
    // Each attempt builds a new TransacaoCurta, so a throw from trabalho or confirma leaves its
    // destructor to roll that attempt back before the next one starts. A timed-out wait becomes
    // ErroRegistroOcupado at once. Cancelado, Outro, exceptions of other types and a conflict on
    // the eighth attempt propagate unchanged. The pause grows with each attempt: 50 ms after the
    // first conflict, up to 350 ms before the eighth attempt.
    constexpr int kTentativas = 8;
    for (int tentativa = 1;; ++tentativa) {
        try {
            TransacaoCurta t(db, EsperaRegistros());
            trabalho(t);
            t.confirma();
            return;
        } catch (const ErroTransacao &e) {
            if (e.tipo() == ErroTransacao::EsperaEsgotada)
                throw ErroRegistroOcupado(e.mensagem());
            if (e.tipo() != ErroTransacao::Conflito || tentativa == kTentativas)
                throw;
        }
        // The other session committed: its rows are free now; a short pause spreads out
        // two runs that keep meeting on the same rows.
        QThread::msleep(50 * tentativa);
    }
}

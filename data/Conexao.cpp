/*
 * Wraps a named Qt QIBASE connection to Firebird and adds direct calls into the Firebird client
 * API for what the Qt driver cannot do. Conexao::conecta runs the before-connect handler, then
 * applies the login and UTF8 character set from AcessoBanco before opening; sql() connects on
 * demand, so callers need nothing else. m_emTransacao lets desconecta roll back an explicit
 * transaction before closing. TestaAbertura bypasses Qt to set a connect timeout and read the raw
 * status vector, which MotivoFalha turns into a cause for the user. ComConexaoTransitoria gives a
 * short-lived, uniquely named connection that is closed and unregistered even when the function
 * throws.
 */
#include "data/Conexao.h"

#include "common/Excecoes.h"
#include "data/Configuracao.h"
#include "data/StatusFirebird.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <cerrno>

namespace {
// Applied on every open, so a database path or login changed since the last connection takes
// effect on reconnection.
void Configura(QSqlDatabase &db, const QString &banco)
{
    const ConfiguracaoAcesso acesso = AcessoBanco();
    db.setDatabaseName(banco);
    db.setUserName(acesso.usuario);
    db.setPassword(acesso.senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

// Prefers the engine's own message (databaseText) and falls back to Qt's text only when the engine
// gave none.
QString TextoErro(const QSqlError &erro)
{
    const QString servidor = erro.databaseText().trimmed();
    return servidor.isEmpty() ? erro.text().trimmed() : servidor;
}
} // namespace

Conexao::Conexao(QString nomeConexao) : m_nome(std::move(nomeConexao))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nome);
}

Conexao::~Conexao()
{
    // The member QSqlDatabase is emptied before removeDatabase because Qt keeps the connection
    // registered while a copy of it still exists.
    desconecta();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
}

void Conexao::conecta()
{
    // Nothing happens on an open connection, so the before-connect handler runs only on real
    // (re)connections.
    if (m_db.isOpen())
        return;
    // The handler runs first because it may call defineBanco to set m_banco, or throw to stop the
    // connection.
    if (m_antesConectar)
        m_antesConectar();
    // Invalid when addDatabase found no QIBASE driver.
    if (!m_db.isValid())
        throw ErroBanco(QStringLiteral("O driver QIBASE do Qt não está instalado."));
    Configura(m_db, m_banco);
    if (!m_db.open())
        throw ErroBanco(TextoErro(m_db.lastError()));
}

void Conexao::desconecta()
{
    if (m_db.isOpen()) {
        // An explicit transaction is rolled back before closing so that no pending work is left
        // behind.
        if (m_emTransacao)
            m_db.rollback();
        m_db.close();
    }
    // Cleared even when the connection was already closed.
    m_emTransacao = false;
}

bool Conexao::conectado() const
{
    return m_db.isOpen();
}

QSqlDatabase &Conexao::sql()
{
    conecta();
    return m_db;
}

void Conexao::iniciaTransacao()
{
    // sql() connects first when needed, so starting a transaction can also open the connection.
    if (!sql().transaction())
        throw ErroBanco(TextoErro(m_db.lastError()));
    m_emTransacao = true;
}

void Conexao::confirma()
{
    // Cleared before the commit, so emTransacao is false even when the commit throws.
    m_emTransacao = false;
    if (!m_db.commit())
        throw ErroBanco(TextoErro(m_db.lastError()));
}

void Conexao::desfaz()
{
    m_emTransacao = false;
    m_db.rollback();
}

void Conexao::cancelaOperacao()
{
    CancelaOperacao(m_db);
}

unsigned HandleFirebird(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!driver)
        return 0;
    // The driver hands the attachment out by value (a uint, the handle's type) or, in other
    // builds, by pointer.
    const QVariant v = driver->handle();
    if (!v.isValid())
        return 0;
    const QByteArray tipo = v.typeName();
    // Pointer form: the variant holds a pointer to the handle; a null pointer gives 0.
    if (tipo == "isc_db_handle*" || tipo == "uint*") {
        const auto *p = *static_cast<isc_db_handle *const *>(v.constData());
        return p ? *p : 0;
    }
    // By-value form: the handle itself, or a plain uint.
    if (tipo == "isc_db_handle" || v.metaType().id() == QMetaType::UInt)
        return *static_cast<const isc_db_handle *>(v.constData());
    return 0;
}

void CancelaOperacao(QSqlDatabase &db)
{
    // 0 means no open attachment, so there is nothing to cancel.
    isc_db_handle banco = HandleFirebird(db);
    if (!banco)
        return;
    ISC_STATUS_ARRAY status;
    // fb_cancel_raise makes the running statement fail with the cancel error; the status vector is
    // not inspected.
    fb_cancel_operation(status, &banco, fb_cancel_raise);
}

namespace {
QString MotivoFalha(const ISC_STATUS *status, qint64 esperouMs)
{
    // Checked first: with kEsperaServidor 10, any failure after 9000 ms is reported as an
    // unresponsive server, whatever the status says.
    if (esperouMs >= (kEsperaServidor - 1) * 1000)
        return QStringLiteral("O servidor de banco de dados aceitou a conexão mas não respondeu em %1 segundos.")
            .arg(kEsperaServidor);
    if (StatusContem(status, isc_login))
        return QStringLiteral("O servidor recusou o usuário ou a senha do banco de dados.");
    if (StatusContem(status, isc_already_opened))
        return QStringLiteral("O banco de dados está em uso por outro programa que o abriu sem servidor.");
    if (StatusContem(status, isc_lock_dir_access) || StatusContem(status, isc_sys_request))
        return QStringLiteral("Sem acesso à pasta de bloqueios do Firebird (ou a outra pasta do sistema que ele usa).");
    // "no permission for read-write access to database"
    if (StatusContem(status, isc_read_only_database) || StatusContem(status, isc_no_priv))
        return QStringLiteral("O arquivo do banco de dados (ou a sua pasta) é somente leitura: o sistema precisa "
                              "gravar nele.");
    if (StatusContem(status, isc_bad_db_format))
        return QStringLiteral("O arquivo não é um banco de dados do Firebird desta versão.");
    if (StatusContem(status, isc_shutdown))
        return QStringLiteral("O banco de dados está fechado para manutenção.");
    if (StatusContem(status, isc_io_error)) {
        // An I/O error is narrowed by the operating-system errno carried in the status vector.
        switch (ErroSistema(status)) {
        case ENOENT: return QStringLiteral("O arquivo do banco de dados não existe.");
        case EACCES:
        case EPERM: return QStringLiteral("Sem permissão para abrir o arquivo do banco de dados ou a sua pasta.");
        case EROFS: return QStringLiteral("O arquivo do banco de dados está em um disco ou pasta somente leitura.");
        default: return QStringLiteral("O arquivo do banco de dados não pôde ser aberto.");
        }
    }
    if (StatusContem(status, isc_network_error) || StatusContem(status, isc_net_connect_err)
        || StatusContem(status, isc_net_lookup_err))
        return QStringLiteral("O servidor de banco de dados não respondeu: está desligado, o endereço ou a porta "
                              "estão errados, ou a rede está fora do ar.");
    return QStringLiteral("O Firebird recusou a abertura do banco de dados.");
}
} // namespace

bool TestaAbertura(const QString &banco, FalhaAbertura *falha)
{
    const ConfiguracaoAcesso acesso = AcessoBanco();
    // The parameter block is a version byte followed by tag, one-byte length and value items, so
    // each value is cut at 255 bytes.
    QByteArray dpb(1, char(isc_dpb_version1));
    auto texto = [&dpb](char tag, const QByteArray &valor) {
        dpb += tag;
        dpb += char(qMin<qsizetype>(valor.size(), 255));
        dpb += valor.left(255);
    };
    texto(isc_dpb_user_name, acesso.usuario.toUtf8());
    texto(isc_dpb_password, acesso.senha.toUtf8());
    texto(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    // The Qt driver has no way to pass this: a server that takes the connection and never
    // answers would hold the open for the engine's default of three minutes.
    dpb += char(isc_dpb_connect_timeout);
    // The timeout is a four-byte little-endian integer: 10 becomes the bytes 0A 00 00 00.
    dpb += char(4);
    for (int i = 0; i < 4; ++i)
        dpb += char((kEsperaServidor >> (8 * i)) & 0xFF);

    // The client library takes the file name in the local 8-bit encoding.
    const QByteArray nome = banco.toLocal8Bit();
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    QElapsedTimer relogio;
    relogio.start();
    // A zero return means the attach succeeded; the test handle is detached at once.
    if (!isc_attach_database(status, 0, nome.constData(), &handle, short(dpb.size()), dpb.constData())) {
        isc_detach_database(status, &handle);
        return true;
    }
    if (falha) {
        QString motor = TextoStatus(status);
        // The password is masked in the engine's text only when it has at least four characters;
        // shorter ones are left as they are.
        if (acesso.senha.size() >= 4)
            motor.replace(acesso.senha, QStringLiteral("****"));
        falha->motivo = MotivoFalha(status, relogio.elapsed());
        falha->mensagemMotor = motor;
    }
    return false;
}

void ComConexaoTransitoria(const QString &banco, const std::function<void(QSqlDatabase &)> &funcao)
{
    // The atomic counter gives each call a distinct connection name, so calls from several threads
    // do not collide in Qt's registry.
    static QAtomicInt contador;
    const QString nome = QStringLiteral("TRANSITORIA_%1").arg(contador.fetchAndAddRelaxed(1));
    // Declared outside the inner block so that removeDatabase runs after db and fecha are gone,
    // when no copy of the connection remains.
    struct Remove
    {
        QString nome;
        ~Remove() { QSqlDatabase::removeDatabase(nome); }
    } remove{nome};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        Configura(db, banco);
        // Closes the connection also when open succeeded and funcao throws.
        struct Fecha
        {
            QSqlDatabase &db;
            ~Fecha() { db.close(); }
        } fecha{db};
        if (!db.open())
            throw ErroBanco(TextoErro(db.lastError()));
        funcao(db);
    }
}

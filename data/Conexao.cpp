#include "data/Conexao.h"

#include "common/Excecoes.h"
#include "data/Configuracao.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <ibase.h>

namespace {
void Configura(QSqlDatabase &db, const QString &banco)
{
    const ConfiguracaoAcesso acesso = AcessoBanco();
    db.setDatabaseName(banco);
    db.setUserName(acesso.usuario);
    db.setPassword(acesso.senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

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
    desconecta();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
}

void Conexao::conecta()
{
    if (m_db.isOpen())
        return;
    if (m_antesConectar)
        m_antesConectar();
    if (!m_db.isValid())
        throw ErroBanco(QStringLiteral("O driver QIBASE do Qt não está instalado."));
    Configura(m_db, m_banco);
    if (!m_db.open())
        throw ErroBanco(TextoErro(m_db.lastError()));
}

void Conexao::desconecta()
{
    if (m_db.isOpen()) {
        if (m_emTransacao)
            m_db.rollback();
        m_db.close();
    }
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
    if (!sql().transaction())
        throw ErroBanco(TextoErro(m_db.lastError()));
    m_emTransacao = true;
}

void Conexao::confirma()
{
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
    if (tipo == "isc_db_handle*" || tipo == "uint*") {
        const auto *p = *static_cast<isc_db_handle *const *>(v.constData());
        return p ? *p : 0;
    }
    if (tipo == "isc_db_handle" || v.metaType().id() == QMetaType::UInt)
        return *static_cast<const isc_db_handle *>(v.constData());
    return 0;
}

void CancelaOperacao(QSqlDatabase &db)
{
    isc_db_handle banco = HandleFirebird(db);
    if (!banco)
        return;
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &banco, fb_cancel_raise);
}

void ComConexaoTransitoria(const QString &banco, const std::function<void(QSqlDatabase &)> &funcao)
{
    static QAtomicInt contador;
    const QString nome = QStringLiteral("TRANSITORIA_%1").arg(contador.fetchAndAddRelaxed(1));
    struct Remove
    {
        QString nome;
        ~Remove() { QSqlDatabase::removeDatabase(nome); }
    } remove{nome};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        Configura(db, banco);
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

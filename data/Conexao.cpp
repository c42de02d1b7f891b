#include "data/Conexao.h"

#include "common/Excecoes.h"
#include "data/Configuracao.h"

#include <QAtomicInt>
#include <QSqlError>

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

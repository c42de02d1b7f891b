// The fetch thread: rows in order across batches, CHAR columns cut to their length, the
// query's error given to the caller, and a query abandoned half way for the next one.
#include "Fixtures.h"

#include "common/Excecoes.h"
#include "data/LeitorParalelo.h"

#include <QSqlDatabase>
#include <QTest>

namespace {
// Every row of a query through the reader, as "value|value|...".
QStringList Linhas(LeitorParalelo &leitor, const QString &sql, int limite = -1)
{
    leitor.abre(sql);
    QStringList linhas;
    LoteLinhas lote;
    for (;;) {
        // Only a Lote result carries rows; any result other than Fim or Lote just loops to ask
        // again.
        const auto espera = leitor.proximo(lote, 50);
        if (espera == LeitorParalelo::Espera::Fim)
            break;
        if (espera != LeitorParalelo::Espera::Lote)
            continue;
        for (int i = 0; i < lote.linhas(); ++i) {
            // Row i of the batch is read through the reader's own column list.
            const LinhaLote linha(leitor.colunas(), lote, i);
            QStringList campos;
            for (int c = 0; c < leitor.colunas().quantidade(); ++c)
                campos.append(linha.textoIndice(c));
            linhas.append(campos.join(QLatin1Char('|')));
        }
        // The limit is checked once per whole batch, so more rows than limite can come back, and
        // the query is left unfinished.
        if (limite >= 0 && linhas.size() >= limite)
            break;
    }
    return linhas;
}
} // namespace

class TesteLeitor : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase, so one installation and one table
    // serve every test function.
    InstalacaoTeste *m_inst = nullptr;
    QSqlDatabase m_banco;

private Q_SLOTS:
    void initTestCase()
    {
        m_inst = new InstalacaoTeste;
        m_inst->executa(QStringLiteral("CREATE TABLE T (N INTEGER, C CHAR(3), V NUMERIC(14,2))"));
        // 1000 rows: N from 1 to 1000, C 'É', and V = N * 100.
        m_inst->executa(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                                       "INSERT INTO T VALUES (:I, 'É', :I * 100); I = I + 1; END END"));
        // A named connection, "ORIGEM", so the default connection is left alone.
        m_banco = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("ORIGEM"));
        m_banco.setDatabaseName(m_inst->banco());
        m_banco.setUserName(qEnvironmentVariable("TCERS_USUARIO_BANCO", QStringLiteral("KOVAUSR8")));
        m_banco.setPassword(qEnvironmentVariable("TCERS_SENHA_BANCO", QStringLiteral("tuqa")));
        // UTF8 character set, so É arrives as one character.
        m_banco.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    }

    void cleanupTestCase()
    {
        // The handle is released before removeDatabase, which Qt warns about while a QSqlDatabase
        // copy is still alive.
        m_banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ORIGEM"));
        delete m_inst;
    }

    void linhasEmOrdem()
    {
        LeitorParalelo leitor(m_banco);
        const QStringList linhas = Linhas(leitor, QStringLiteral("SELECT N, C, V FROM T ORDER BY N"));
        QCOMPARE(linhas.size(), 1000);
        // C comes padded to its 3 characters, and V = 1 * 100 shows no decimals.
        QCOMPARE(linhas.first(), QStringLiteral("1|É  |100"));
        // Index 256 is row 257; every row must keep its order across batch boundaries.
        QCOMPARE(linhas.at(256), QStringLiteral("257|É  |25700"));
        QCOMPARE(linhas.last(), QStringLiteral("1000|É  |100000"));
        // A query with no rows gives an empty list instead of waiting for ever.
        QCOMPARE(Linhas(leitor, QStringLiteral("SELECT N FROM T WHERE N < 0")), QStringList());
    }

    void erroDaConsulta()
    {
        LeitorParalelo leitor(m_banco);
        QString mensagem;
        try {
            Linhas(leitor, QStringLiteral("SELECT NADA FROM T"));
        } catch (const ErroBanco &e) {
            mensagem = e.mensagem();
        }
        QVERIFY2(mensagem.contains(QStringLiteral("NADA")), qPrintable(mensagem));
        // The reader goes on with the next query.
        QCOMPARE(Linhas(leitor, QStringLiteral("SELECT COUNT(*) FROM T")), QStringList{QStringLiteral("1000")});
    }

    void consultaAbandonada()
    {
        LeitorParalelo leitor(m_banco);
        // Stops after the first batch, abandoning the rest, and the next query on the same reader
        // must get only its own rows.
        QVERIFY(Linhas(leitor, QStringLiteral("SELECT N FROM T ORDER BY N"), 1).size() < 1000);
        QCOMPARE(Linhas(leitor, QStringLiteral("SELECT N FROM T WHERE N > 998 ORDER BY N")),
                 (QStringList{QStringLiteral("999"), QStringLiteral("1000")}));
        leitor.abre(QStringLiteral("SELECT N FROM T"));
        // Cancelled right after opening, before any batch is read, and then the reader is
        // destroyed.
        leitor.cancela();
    }
};

QTEST_GUILESS_MAIN(TesteLeitor)
#include "test_leitor.moc"

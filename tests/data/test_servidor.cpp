// Server mode: Kova.ini names a server and the database is reached through it.
#include "Fixtures.h"

#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"

#include <QTest>

class TesteServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Kova.ini names the server given in TCERS_SERVIDOR_TESTE. The test then checks that the
    // configured folder and the Tdm's connection both carry that server as a "server:" prefix. It
    // also checks that opening the database shows no message box.
    void conectaPeloServidor()
    {
        const QString servidor = qEnvironmentVariable("TCERS_SERVIDOR_TESTE");
        // An empty variable fails the test instead of skipping it, so a run without the server
        // cannot pass silently.
        QVERIFY2(!servidor.isEmpty(), "the test server is started by ctest");
        InstalacaoTeste inst;
        // The CADCLI row for company 1 goes in before Tdm opens, so the database reached through
        // the server already holds a 2018 row when LeExercicioAtual reads it.
        inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2018', 'SERVIDOR')"));
        inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                          {QStringLiteral("Servidor"), servidor},
                          {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                          {QStringLiteral("Caminho_Base_Dados"), inst.pasta()},
                          {QStringLiteral("Diretorio_Servidor"), inst.pasta()}});
        // Folder B is built from the server name, a colon, Caminho_Base_Dados and "ARQ" plus the
        // year from the "ano" key.
        QCOMPARE(PastaConfigurada(QStringLiteral("B")), servidor + QLatin1Char(':') + inst.pasta() + QStringLiteral("ARQ2018/"));

        // GravadorMensagens records each message box, so the final check proves a good connection
        // raises none.
        GravadorMensagens msgs;
        Tdm tdm;
        QVERIFY(tdm.VerificaVersaoBanco(true));
        // The connection target is the server name, a colon and the database path.
        QCOMPARE(tdm.conexao().banco(), servidor + QLatin1Char(':') + inst.banco());
        QCOMPARE(tdm.LeExercicioAtual(), QStringLiteral("2018"));
        QVERIFY(msgs.caixas.isEmpty());
    }

    void senhaErradaNaoAbre()
    {
        const QString servidor = qEnvironmentVariable("TCERS_SERVIDOR_TESTE");
        InstalacaoTeste inst;
        inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                          {QStringLiteral("Servidor"), servidor},
                          {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                          {QStringLiteral("Caminho_Base_Dados"), inst.pasta()}});
        // The environment password is set before Tdm exists and removed right after the call, so
        // only this opening uses it.
        qputenv("TCERS_SENHA_BANCO", "errada");
        GravadorMensagens msgs;
        Tdm tdm;
        // A refused login shows one box and then ends in AbortoSilencioso rather than a second
        // message.
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, tdm.VerificaVersaoBanco(true));
        qunsetenv("TCERS_SENHA_BANCO");
        QCOMPARE(msgs.caixas.size(), 1);
        QCOMPARE(msgs.caixas[0].texto, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        // The details name the database and the cause, and never show the password.
        const QStringList detalhes = msgs.caixas[0].detalhes.split(QLatin1Char('\n'));
        QCOMPARE(detalhes.value(0), QStringLiteral("Banco de dados: ") + servidor + QLatin1Char(':') + inst.banco());
        QCOMPARE(detalhes.value(1), QStringLiteral("Motivo: O servidor recusou o usuário ou a senha do banco de dados."));
        QVERIFY2(detalhes.value(2).startsWith(QStringLiteral("Mensagem do Firebird: Your user name and password are not defined.")),
                 qPrintable(detalhes.value(2)));
        // The details must not contain the wrong password's text.
        QVERIFY(!msgs.caixas[0].detalhes.contains(QStringLiteral("errada")));
    }
};

QTEST_GUILESS_MAIN(TesteServidor)
#include "test_servidor.moc"

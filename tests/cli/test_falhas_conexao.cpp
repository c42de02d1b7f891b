// tcers-gerar when the database cannot be opened: the fixed message, then the database
// and the real cause; a server that takes the connection and never answers is given up
// within fifteen seconds, and SIGTERM ends that wait at once.
#include "ferramentas/CriacaoBanco.h"
#include "data/IniWindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A loopback port that listens and never answers: the kernel completes the connection and
// nobody reads or writes.
class ServidorMudo
{
public:
    // Binds to loopback with a zeroed port, so the kernel picks a free port, then reads that port
    // back with getsockname. If socket, bind, listen or getsockname fails, m_porta stays 0. The
    // test checks for that before writing the port into Kova.ini.
    ServidorMudo()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        // The same endereco is reused as the output of getsockname, and tamanho carries its size
        // in and out. listen with a backlog of 8 lets the kernel finish handshakes into the queue
        // even though accept is never called.
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&endereco), tamanho) == 0 && ::listen(m_socket, 8) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&endereco), &tamanho) == 0)
            m_porta = ntohs(endereco.sin_port);
    }
    // The listening socket lives as long as the object, so connections to the port only complete
    // while the test function that owns it is running.
    ~ServidorMudo() { ::close(m_socket); }
    int porta() const { return m_porta; }

private:
    // -1 until socket() returns a descriptor.
    int m_socket = -1;
    // 0 means the port could not be set up; any value above 0 is the kernel-chosen port in host
    // order.
    int m_porta = 0;
};

// The first line every non-SIGTERM row expects on stderr; that row's detalhes lines must follow it
// directly.
const QString kMensagem = QStringLiteral(
    "[erro] Erro na Base de Dados: Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\n");
}

// Runs tcers-gerar against a demo installation whose Kova.ini is rewritten per row, so each row
// picks either the silent server or the local database.
class TesteFalhasConexao : public QObject
{
    Q_OBJECT

private:
    // Demo installation created once in initTestCase and reused by every row; each row overwrites
    // its Kova.ini.
    QTemporaryDir m_demo;
    QString m_banco;

    // Writes a Kova.ini for year 2018 with the given server, a LINUX server and the demo folder
    // with a trailing slash as the database path. An empty servidor is used by the local-database
    // row.
    void kova(const QString &servidor)
    {
        IniWindows ini;
        ini.grava(QStringLiteral("KOVA"), QStringLiteral("ano"), QStringLiteral("2018"));
        ini.grava(QStringLiteral("KOVA"), QStringLiteral("Servidor"), servidor);
        ini.grava(QStringLiteral("KOVA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        ini.grava(QStringLiteral("KOVA"), QStringLiteral("Caminho_Base_Dados"), m_demo.path() + QLatin1Char('/'));
        QVERIFY(ini.salva(m_demo.path() + QStringLiteral("/Kova.ini")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.isValid());
        // Keeps the database path CriaInstalacaoDemo returns; it fills the %1 of detalhes.
        m_banco = CriaInstalacaoDemo(m_demo.path());
    }

    void falhas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("sigterm");
        QTest::addColumn<QString>("detalhes"); // %1: the database path; empty: not checked
        QTest::addColumn<int>("maximoMs");
        QTest::newRow("servidor mudo")
            << "mudo" << false
            << "  Banco de dados: 127.0.0.1/%2:%1\n"
               "  Motivo: O servidor de banco de dados aceitou a conexão mas não respondeu em 10 segundos.\n"
            << 15000;
        // The SIGTERM row checks stderr exactly instead of detalhes. Its 1000 ms budget is counted
        // from terminate, not from start.
        QTest::newRow("servidor mudo e SIGTERM") << "mudo" << true << QString() << 1000;
        // Here detalhes has only %1, so the later arg with the port has no placeholder to fill in
        // this row.
        QTest::newRow("pasta de bloqueios inacessivel")
            << "bloqueios" << false
            << "  Banco de dados: %1\n"
               "  Motivo: Sem acesso à pasta de bloqueios do Firebird (ou a outra pasta do sistema que ele usa).\n"
            << 15000;
    }

    void falhas()
    {
        QFETCH(QString, caso);
        QFETCH(bool, sigterm);
        QFETCH(QString, detalhes);
        QFETCH(int, maximoMs);
        ServidorMudo mudo;
        // A copy of the system environment, so FIREBIRD_LOCK is set only for the child process.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (caso == QLatin1String("mudo")) {
            QVERIFY(mudo.porta() > 0);
            kova(QStringLiteral("127.0.0.1/%1").arg(mudo.porta()));
        } else {
            kova(QString());
            // A file where the engine wants its lock folder.
            const QString arquivo = m_demo.path() + QStringLiteral("/nao-e-pasta");
            // Creates an empty regular file at the path, so the lock location exists but is not a
            // folder.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), arquivo);
        }
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(qEnvironmentVariable("TCERS_BIN") + QStringLiteral("/tcers-gerar"),
                {QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(), QStringLiteral("--bimestre"),
                 QStringLiteral("6"), QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--saida"),
                 m_demo.path()});
        QVERIFY(p.waitForStarted());
        // The clock starts once the child is running, so maximoMs bounds the whole run in the
        // silent-server and lock-folder rows.
        QElapsedTimer relogio;
        relogio.start();
        if (sigterm) {
            // After 1.5 s the child must still be running, which shows it is waiting on the silent
            // server. The clock is then restarted, so only the time after SIGTERM counts.
            QTest::qWait(1500);
            QCOMPARE(p.state(), QProcess::Running);
            relogio.restart();
            p.terminate();
        }
        // The 30 s cap is above every maximoMs, so a slow exit still finishes and fails on the
        // timing check, which shows the elapsed milliseconds.
        QVERIFY(p.waitForFinished(30000));
        const qint64 ms = relogio.elapsed();
        const QString erros = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(ms <= maximoMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        // Exit code 2 is expected in every row, the cancelled run included.
        QCOMPARE(p.exitCode(), 2);
        if (sigterm) {
            QCOMPARE(erros, QStringLiteral("[erro] Gerando Arquivo: Operação Cancelada pelo Usuário!\n"));
            return;
        }
        const QString esperado = kMensagem + detalhes.arg(m_banco).arg(mudo.porta());
        // startsWith, because the Firebird text that follows varies; the next check requires its
        // label right after the expected prefix.
        QVERIFY2(erros.startsWith(esperado), qPrintable(erros));
        QVERIFY2(erros.mid(esperado.size()).startsWith(QStringLiteral("  Mensagem do Firebird: ")), qPrintable(erros));
    }
};

QTEST_GUILESS_MAIN(TesteFalhasConexao)
#include "test_falhas_conexao.moc"

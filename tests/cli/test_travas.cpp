// The entity locks survive whatever happens to a run during the code repair: SIGKILL at any
// step, SIGTERM or SIGINT at any moment. A signal stops the run within a second, as
// "Cancelar" does, and leaves no partial file.
#include "Fixtures.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "ferramentas/CriacaoBanco.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "TravasDemo.h"

class TesteTravas : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_demo;
    QTemporaryDir m_saida;
    QString m_banco;

    QProcess *inicia(int pausaReparo, const QStringList &arquivos = {}, int pausaArquivo = 0)
    {
        auto *p = new QProcess(this);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (pausaReparo > 0)
            ambiente.insert(QStringLiteral("TCERS_PAUSA_REPARO"), QString::number(pausaReparo));
        if (pausaArquivo > 0)
            ambiente.insert(QStringLiteral("TCERS_PAUSA_ARQUIVO"), QString::number(pausaArquivo));
        p->setProcessEnvironment(ambiente);
        QStringList args = {QStringLiteral("pad"),      QStringLiteral("--pasta"),    m_demo.path(),
                            QStringLiteral("--bimestre"), QStringLiteral("6"),        QStringLiteral("--entidade"),
                            QStringLiteral("1"),        QStringLiteral("--saida"),    m_saida.path(),
                            QStringLiteral("--anterior"), m_demo.path() + QStringLiteral("/ARQ2017/PAD")};
        if (!arquivos.isEmpty())
            args << QStringLiteral("--arquivos") << arquivos.join(QLatin1Char(','));
        // A paused run is the test build of the program, whose observer waits as asked.
        const bool pausado = pausaReparo > 0 || pausaArquivo > 0;
        p->start(qEnvironmentVariable("TCERS_BIN") + (pausado ? QStringLiteral("/tcers-gerar-teste") : QStringLiteral("/tcers-gerar")),
                 args);
        return p;
    }

    // Only whole court files in the output folder: no partial or temporary file.
    void verificaSemTemporarios()
    {
        for (const QString &nome : QDir(m_saida.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY2(nome.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive), qPrintable(nome));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.isValid() && m_saida.isValid());
        m_banco = CriaInstalacaoDemo(m_demo.path());
        QString relatorio;
        QVERIFY2(GeraExercicioAnteriorDemo(m_demo.path(), &relatorio), qPrintable(relatorio));
    }

    // Two entities with both locks and no audit code: the run repairs them.
    void init()
    {
        PreparaTravas(m_banco);
        QCOMPARE(Travas(m_banco), kTravasAntes);
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
    }

    void killDuranteOReparo_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<int>("vez");
        QTest::newRow("primeira entidade destravada") << "reparo: entidade destravada" << 1;
        QTest::newRow("todas destravadas") << "reparo: entidade destravada" << 4;
        QTest::newRow("codigos corrigidos") << "reparo: codigos corrigidos" << 1;
        QTest::newRow("travas restauradas, antes de confirmar") << "reparo: travas restauradas" << 1;
    }

    // SIGKILL at each step of the repair: the database is exactly as before the run.
    void killDuranteOReparo()
    {
        QFETCH(QString, marca);
        QFETCH(int, vez);
        QProcess *p = inicia(400);
        QString erros;
        QVERIFY2(EsperaMarca(*p, erros, marca, vez), qPrintable(erros));
        p->kill();
        QVERIFY(p->waitForFinished(5000));
        QCOMPARE(Travas(m_banco), kTravasAntes);
    }

    // Without the pause, killed after a range of delays from the start: the locks are the
    // same whatever the moment (the repair itself either happened whole or not at all).
    void killEmVariosMomentos()
    {
        for (int atraso = 40; atraso <= 400; atraso += 30) {
            init();
            QProcess *p = inicia(0, {QStringLiteral("CREDOR")});
            QVERIFY(p->waitForStarted());
            QTest::qWait(atraso);
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                QVERIFY(p->waitForFinished(5000));
            }
            const QString travas = Travas(m_banco);
            QVERIFY2(travas == kTravasAntes || travas == kCodigosCorrigidos,
                     qPrintable(QStringLiteral("atraso %1 ms:\n%2").arg(atraso).arg(travas)));
            delete p;
        }
    }

    void sinalParaComoCancelar_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("travasDepois");
        QTest::newRow("SIGTERM no reparo") << int(SIGTERM) << "reparo: entidade destravada" << kTravasAntes;
        QTest::newRow("SIGINT no reparo") << int(SIGINT) << "reparo: entidade destravada" << kTravasAntes;
        QTest::newRow("SIGTERM ao gravar") << int(SIGTERM) << "PAGAMENT.txt ..." << kCodigosCorrigidos;
        QTest::newRow("SIGINT ao gravar") << int(SIGINT) << "ORGAO.TXT ..." << kCodigosCorrigidos;
        QTest::newRow("SIGTERM entre arquivos") << int(SIGTERM) << "FUNCAO.TXT ..." << kCodigosCorrigidos;
    }

    void sinalParaComoCancelar()
    {
        QFETCH(int, sinal);
        QFETCH(QString, marca);
        QFETCH(QString, travasDepois);
        // Pauses where the signal must land: inside the repair, or as a file starts.
        const bool noReparo = marca.startsWith(QLatin1String("reparo"));
        QProcess *p = inicia(noReparo ? 400 : 0, {}, noReparo ? 0 : 300);
        QString erros;
        QVERIFY2(EsperaMarca(*p, erros, marca, noReparo ? 2 : 1), qPrintable(erros));
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(::kill(pid_t(p->processId()), sinal), 0);
        QVERIFY(p->waitForFinished(5000));
        const qint64 ms = relogio.elapsed();
        erros += QString::fromLocal8Bit(p->readAllStandardError());
        QVERIFY2(ms <= 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 2);
        QVERIFY2(erros.contains(QStringLiteral("[erro] Gerando Arquivo: Operação Cancelada pelo Usuário!\n")),
                 qPrintable(erros));
        QCOMPARE(Travas(m_banco), travasDepois);
        verificaSemTemporarios();
    }
};

QTEST_GUILESS_MAIN(TesteTravas)
#include "test_travas.moc"

// tcers-gerar numerar run as a separate program: exit codes, the summary on stdout, the
// messages on stderr and the entries' numbers in the database afterwards.
#include "AmbienteNumeracao.h"

#include <QProcess>
#include <QTest>

#include <memory>

namespace {
// The result of one run of the program. codigo stays -1 when the run does not finish within
// Termina's wait, and becomes -2 when it does not exit normally.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

// Starts the program without waiting. The caller owns the QProcess and must hand it to Termina,
// which deletes it.
QProcess *Inicia(const QStringList &argumentos, const QMap<QString, QString> &ambiente = {})
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Entries from ambiente override or extend the system environment.
    for (auto it = ambiente.cbegin(); it != ambiente.cend(); ++it)
        env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    // A run given pauses is the test build of the program, whose observer waits as asked.
    p->start(qEnvironmentVariable("TCERS_BIN")
                 + (ambiente.isEmpty() ? QStringLiteral("/tcers-gerar") : QStringLiteral("/tcers-gerar-teste")),
             argumentos);
    // The start is asynchronous; Termina's waitForFinished also covers a program that never got
    // going.
    return p;
}

// Waits up to 60 s, then collects the exit code and both outputs. On a timeout the fields keep
// their defaults, and deleting the still-running QProcess kills it.
Execucao Termina(QProcess *p)
{
    Execucao e;
    if (p->waitForFinished(60000)) {
        // A signal the program does not handle would give -2 here. sinalNoMeio expects 2, which
        // shows the program catches SIGTERM and exits on its own.
        e.codigo = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
        // Only what has not yet been read is returned; sinalNoMeio has already drained part of
        // stderr by this point.
        e.saida = QString::fromLocal8Bit(p->readAllStandardOutput());
        e.erros = QString::fromLocal8Bit(p->readAllStandardError());
    }
    delete p;
    return e;
}

// Entity 1's numbers as populated, used to show that a refused or cancelled run wrote nothing.
const QStringList kAntes = {"1=", "2=", "3=", "4=", "5=", "6=99", "7="};
} // namespace

class TesteNumerar : public QObject
{
    Q_OBJECT

private:
    // A new installation is made for each test, so each program run sees the same populated data.
    std::unique_ptr<InstalacaoTeste> m_inst;

    // Month and entity are passed as text, so a row can give "04" or an entity code that is not a
    // number.
    QStringList argumentos(const QString &mes, const QString &entidade) const
    {
        return {QStringLiteral("numerar"), QStringLiteral("--pasta"), m_inst->pasta(), QStringLiteral("--mes"), mes,
                QStringLiteral("--entidade"), entidade};
    }

    // The numbers as another session sees them after the program ended.
    QStringList numeros(int ug)
    {
        // Numbers are read through a new Tdm, a session opened after the program ended. It is
        // unregistered before it goes out of scope, so nothing is left holding a dangling pointer.
        Tdm tdm;
        RegistraTdmTeste(&tdm);
        const QStringList r = Numeros(ug);
        RegistraTdmTeste(nullptr);
        return r;
    }

private Q_SLOTS:
    void init()
    {
        m_inst = std::make_unique<InstalacaoTeste>();
        Popula(*m_inst);
    }

    void cleanup() { m_inst.reset(); }

    void ajuda()
    {
        // --help exits with code 0 and prints the usage on stdout.
        const Execucao e = Termina(Inicia({QStringLiteral("--help")}));
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.saida.contains(QStringLiteral("  tcers-gerar numerar --pasta PASTA --mes N --entidade CODIGO")));
        QVERIFY(e.saida.contains(QStringLiteral("  --mes N            mês de referência, de 1 a 12\n")));
    }

    void opcoesInvalidas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem mês") << QStringList{"numerar", "--entidade", "1"} << "Informe --mes.";
        QTest::newRow("mês 13") << QStringList{"numerar", "--mes", "13", "--entidade", "1"}
                                << "O mês deve ser um número de 1 a 12.";
        QTest::newRow("sem entidade") << QStringList{"numerar", "--mes", "1"} << "Informe --entidade.";
        // A non-numeric entity is refused on the option check; the kAntes comparison then shows
        // the database was not touched.
        QTest::newRow("entidade com SQL") << QStringList{"numerar", "--mes", "1", "--entidade", "1) or (1=1"}
                                          << "O código da entidade deve ser um número.";
    }

    void opcoesInvalidas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const Execucao e = Termina(Inicia(argumentos));
        // Every bad or missing option ends with code 2.
        QCOMPARE(e.codigo, 2);
        // The message must be the whole first line of stderr; whatever follows it is not checked.
        QVERIFY2(e.erros.startsWith(mensagem + QLatin1Char('\n')), qPrintable(e.erros));
        QCOMPARE(numeros(1), kAntes);
    }

    void execucoes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erros");
        QTest::addColumn<int>("ug");
        QTest::addColumn<QStringList>("depois");
        // A box is echoed on stderr as "[kind] title: text" with "\r" turned into a new line; kind
        // "nenhum" shows as empty brackets, while sinalNoMeio shows "[informacao]".
        QTest::newRow("janeiro") << "1" << "1" << 0 << "Entidade 1, mês 01: 3 grupos numerados, de 1 a 3.\n"
                                 << "[] TCE-RS: Acerto de Sequencial do Lançamento efetuado com sucesso!!!\n3 grupos "
                                    "numerados, de 1 a 3.\n"
                                 << 1
                                 << QStringList{"1=1", "2=1", "3=1", "4=3", "5=2", "6=99", "7="};
        // A month with nothing to number still exits with 0 and the success title, and changes no
        // entry.
        QTest::newRow("mês sem lançamentos") << "2" << "1" << 0
                                             << "Entidade 1, mês 02: Nenhum grupo de lançamentos a numerar no mês.\n"
                                             << "[] TCE-RS: Acerto de Sequencial do Lançamento efetuado com sucesso!!!\n"
                                                "Nenhum grupo de lançamentos a numerar no mês.\n"
                                             << 1 << kAntes;
        // A refused month gives code 2, nothing on stdout, and entity 2's fixture numbers
        // untouched.
        QTest::newRow("mês travado") << "4" << "2" << 2 << "" << "[] TCE-RS: Diário Razão não Lançado para o Mês\n" << 2
                                     << QStringList{"8=", "9=7"};
        // "04" with a leading zero is taken as April, which the diary lock refuses; entry 16 stays
        // empty.
        QTest::newRow("diário travado") << "04" << "6" << 2 << ""
                                        << "[] TCE-RS: Não é possivel acertar a numeração do lançamentos do diario, "
                                           "pois o mesmo esta travado até 31/05/2018\n"
                                        << 6 << QStringList{"15=8", "16="};
    }

    void execucoes()
    {
        QFETCH(QString, mes);
        QFETCH(QString, entidade);
        QFETCH(int, codigo);
        QFETCH(QString, saida);
        QFETCH(QString, erros);
        QFETCH(int, ug);
        QFETCH(QStringList, depois);
        const Execucao e = Termina(Inicia(argumentos(mes, entidade)));
        QCOMPARE(e.codigo, codigo);
        QCOMPARE(e.saida, saida);
        QCOMPARE(e.erros, erros);
        QCOMPARE(numeros(ug), depois);
    }

    // SIGTERM half-way through the month: the run stops as "Cancelar" does and no entry of
    // the month keeps a new number.
    void sinalNoMeio()
    {
        // A non-empty environment map selects the test build, which pauses between groups as
        // TCERS_PAUSA_NUMERACAO asks.
        QProcess *p = Inicia(argumentos(QStringLiteral("1"), QStringLiteral("1")),
                             {{QStringLiteral("TCERS_PAUSA_NUMERACAO"), QStringLiteral("1500")}});
        QString lido;
        QElapsedTimer relogio;
        relogio.start();
        // Polls stderr in 200 ms steps, for at most 30 s, until the program reports group 1. The
        // text is accumulated because each read drains the buffer.
        while (!lido.contains(QStringLiteral("numeracao: grupo 1\n")) && relogio.elapsed() < 30000) {
            p->waitForReadyRead(200);
            lido += QString::fromLocal8Bit(p->readAllStandardError());
        }
        // If the marker never came, the failure shows everything read so far.
        QVERIFY2(lido.contains(QStringLiteral("numeracao: grupo 1\n")), qPrintable(lido));
        // QProcess::terminate sends SIGTERM on Unix.
        p->terminate();
        const Execucao e = Termina(p);
        // The exit is normal with code 2 and nothing on stdout, the same as a refused run.
        QCOMPARE(e.codigo, 2);
        QCOMPARE(e.saida, QString());
        // endsWith allows the progress lines printed earlier. The failure text joins both parts,
        // since lido holds what Termina can no longer read.
        QVERIFY2(e.erros.endsWith(QStringLiteral("[informacao] Atenção: Operação Cancelada!!\n"
                                                 "Nenhum lançamento do mês foi alterado.\n")),
                 qPrintable(lido + e.erros));
        // Group 1 was finished before the signal, yet entity 1 is back to its populated numbers.
        QCOMPARE(numeros(1), kAntes);
    }
};

QTEST_GUILESS_MAIN(TesteNumerar)
#include "test_numerar.moc"

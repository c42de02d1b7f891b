// Runs against one database on a Firebird server: another session holding an entity's row,
// and two generations at once.
#include "TravasDemo.h"

#include "ferramentas/CriacaoBanco.h"
#include "data/IniWindows.h"
#include "data/TransacaoCurta.h"
#include "relacionamentos/EdicaoGrade.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {
// Compared with endsWith, so the run's stderr must end with exactly this text, including the final
// newline, when it gives up waiting for the held entity row.
const QString kOcupado = QStringLiteral(
    "[aviso] Atenção: Outro usuário ou sessão está alterando o cadastro das entidades contábeis (TABEMPRESA) neste "
    "momento. A geração foi interrompida e nada foi alterado no banco de dados.\n"
    "Aguarde o término dessa alteração e tente novamente.\n");

// Opens a named connection through the QIBASE driver to a "server:file" name and returns it even
// when open fails, so callers check isOpen themselves; the password comes from TCERS_SENHA_BANCO,
// with a fallback when that is unset.
QSqlDatabase Abre(const QString &nome, const QString &banco)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    db.setDatabaseName(banco);
    db.setUserName(QStringLiteral("KOVAUSR8"));
    db.setPassword(qEnvironmentVariable("TCERS_SENHA_BANCO", QStringLiteral("tuqa")));
    db.open();
    return db;
}
} // namespace

// Each test uses the one demo database that initTestCase creates. init resets the locks before
// every test function. cleanup kills whatever runs are still alive.
class TesteConcorrencia : public QObject
{
    Q_OBJECT

private:
    // Holds the demo installation and its Kova.ini; the generation outputs go in folders under it.
    QTemporaryDir m_demo;
    // The server name and the file path from CriaInstalacaoDemo, joined by a colon.
    QString m_banco; // as the server is asked for it

    // Starts a pad run for bimestre 6 limited to CREDOR and RECURSO, with escolha appended as
    // extra arguments; the process is parented to the test object so cleanup can find it, and a
    // positive pausaReparo switches to the test binary with TCERS_PAUSA_REPARO set.
    QProcess *gera(const QStringList &escolha, const QString &saida, int pausaReparo = 0)
    {
        auto *p = new QProcess(this);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (pausaReparo > 0)
            ambiente.insert(QStringLiteral("TCERS_PAUSA_REPARO"), QString::number(pausaReparo));
        p->setProcessEnvironment(ambiente);
        // Emptying and recreating the folder keeps a previous run's files from being taken for
        // this run's output.
        QDir(saida).removeRecursively();
        QDir().mkpath(saida);
        // A paused run is the test build of the program, whose observer waits as asked.
        p->start(qEnvironmentVariable("TCERS_BIN")
                     + (pausaReparo > 0 ? QStringLiteral("/tcers-gerar-teste") : QStringLiteral("/tcers-gerar")),
                 QStringList({QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(),
                              QStringLiteral("--bimestre"), QStringLiteral("6"), QStringLiteral("--saida"), saida,
                              QStringLiteral("--arquivos"), QStringLiteral("CREDOR,RECURSO")})
                     + escolha);
        return p;
    }

private Q_SLOTS:
    // Fails at once without TCERS_SERVIDOR_TESTE. It writes the Kova.ini the programs read, for
    // year 2018, a Linux server, and both paths set to the demo folder with a trailing slash.
    void initTestCase()
    {
        const QString servidor = qEnvironmentVariable("TCERS_SERVIDOR_TESTE");
        QVERIFY2(!servidor.isEmpty(), "the test server is started by ctest");
        QVERIFY(m_demo.isValid());
        const QString arquivo = CriaInstalacaoDemo(m_demo.path());
        const QString base = QDir(m_demo.path()).absolutePath() + QLatin1Char('/');
        IniWindows kova;
        kova.grava(QStringLiteral("KOVA"), QStringLiteral("ano"), QStringLiteral("2018"));
        kova.grava(QStringLiteral("KOVA"), QStringLiteral("Servidor"), servidor);
        kova.grava(QStringLiteral("KOVA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        kova.grava(QStringLiteral("KOVA"), QStringLiteral("Caminho_Base_Dados"), base);
        kova.grava(QStringLiteral("KOVA"), QStringLiteral("Diretorio_Servidor"), base);
        QVERIFY(kova.salva(base + QStringLiteral("Kova.ini")));
        m_banco = servidor + QLatin1Char(':') + arquivo;
    }

    // Runs before each test function: entities 1 and 3 lose their audit code and get a diary lock
    // again, then the whole table must read exactly as kTravasAntes.
    void init()
    {
        PreparaTravas(m_banco);
        QCOMPARE(Travas(m_banco), kTravasAntes);
    }

    // A run left behind by a failed check must not hold rows for the next one.
    void cleanup()
    {
        // Every QProcess made by gera or numera is a child of this object. It is killed and given
        // up to five seconds before deletion, so a run left over by a failed QVERIFY cannot keep
        // rows locked into the next test.
        for (QProcess *p : findChildren<QProcess *>()) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
    }

    // Another session holds entity 3's row (an accountant editing it in the suite).
    // Without a signal the run gives up after its wait with a message naming the cause;
    // SIGTERM stops the wait at once. Meanwhile and afterwards every session sees the
    // locks as they were.
    void outraSessaoSegurandoUmaEntidade_data()
    {
        // One row lets the run wait out its limit; the other sends SIGTERM while it waits.
        QTest::addColumn<bool>("sigterm");
        QTest::newRow("espera esgotada") << false;
        QTest::newRow("SIGTERM durante a espera") << true;
    }

    void outraSessaoSegurandoUmaEntidade()
    {
        QFETCH(bool, sigterm);
        // The connection name carries the row's flag, "OUTRA0" or "OUTRA1", so each data row adds
        // its own connection.
        QSqlDatabase outra = Abre(QStringLiteral("OUTRA%1").arg(int(sigterm)), m_banco);
        // The destructor rolls back and closes even when a QVERIFY returns early, releasing entity
        // 3's row so later tests are not blocked.
        struct Fecha
        {
            QSqlDatabase &db;
            ~Fecha()
            {
                db.rollback();
                db.close();
            }
        } fecha{outra};
        QVERIFY2(outra.isOpen(), qPrintable(outra.lastError().text()));
        QVERIFY(outra.transaction());
        QSqlQuery q(outra);
        // NOME = NOME changes no data, but inside the open transaction it takes entity 3's row
        // until the rollback.
        QVERIFY2(q.exec(QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 3")),
                 qPrintable(q.lastError().text()));

        // Only entity 1 is asked for, yet the checks below show the run blocked by entity 3's row.
        QProcess *p = gera({QStringLiteral("--entidade"), QStringLiteral("1")}, m_demo.path() + QStringLiteral("/saida-a"));
        QElapsedTimer relogio;
        relogio.start();
        QTest::qWait(2000);
        // After two seconds the run is still alive and the locks are untouched: it is waiting and
        // has written nothing.
        QCOMPARE(p->state(), QProcess::Running);
        QCOMPARE(Travas(m_banco), kTravasAntes);
        if (sigterm) {
            // From here the clock counts only the time after SIGTERM, which must be at most one
            // second.
            relogio.restart();
            p->terminate();
        }
        QVERIFY(p->waitForFinished(15000));
        // Without a signal the clock includes the two-second sleep above, so the 3000 to 8000 ms
        // window brackets the wait plus start-up.
        const qint64 ms = relogio.elapsed();
        const QString erros = QString::fromLocal8Bit(p->readAllStandardError());
        // Both the timeout and the cancellation end with exit code 2.
        QCOMPARE(p->exitCode(), 2);
        if (sigterm) {
            QVERIFY2(ms <= 1000, qPrintable(QString::number(ms)));
            QVERIFY2(erros.endsWith(QStringLiteral("[erro] Gerando Arquivo: Operação Cancelada pelo Usuário!\n")),
                     qPrintable(erros));
        } else {
            // The wait is five seconds.
            QVERIFY2(ms >= 3000 && ms < 8000, qPrintable(QString::number(ms)));
            QVERIFY2(erros.endsWith(kOcupado), qPrintable(erros));
        }
        // Released here and checked; the rollback in Fecha's destructor then finds no open
        // transaction.
        QVERIFY(outra.rollback());
        QCOMPARE(Travas(m_banco), kTravasAntes);
    }

    // Two accountants, two entities, one database: every pair completes.
    void duasGeracoesAoMesmoTempo()
    {
        // Twelve pairs. In odd pairs the run for entity 1 pauses 150 ms after each repair step,
        // and in even pairs the run for entity 3 does, so each side takes the slow role in turn.
        for (int par = 1; par <= 12; ++par) {
            // The previous pair filled in the audit codes, so the locks go back to kTravasAntes
            // before each pair.
            init();
            // The first run pauses inside its repair, so the second always meets its rows.
            QProcess *a = gera({QStringLiteral("--entidade"), QStringLiteral("1")},
                               m_demo.path() + QStringLiteral("/saida-a"), par % 2 ? 150 : 0);
            QProcess *b = gera({QStringLiteral("--entidade"), QStringLiteral("3")},
                               m_demo.path() + QStringLiteral("/saida-b"), par % 2 ? 0 : 150);
            QVERIFY(a->waitForFinished(60000));
            QVERIFY(b->waitForFinished(60000));
            for (QProcess *p : {a, b}) {
                const QString erros = QString::fromLocal8Bit(p->readAllStandardError());
                QVERIFY2(p->exitCode() == 0, qPrintable(QStringLiteral("par %1: %2").arg(par).arg(erros)));
                QVERIFY2(erros.contains(QStringLiteral("[informacao] Resultado...: Arquivos Gerados Com Sucesso!")),
                         qPrintable(erros));
            }
            // After both runs, entities 1 and 3 carry audit codes 1 and 3, and no lock has moved.
            QCOMPARE(Travas(m_banco), kCodigosCorrigidos);
            // Deletes this pair's finished processes so the next pair starts with none.
            cleanup();
        }
    }

    // The submission number's shape: increment first, then read, in a short transaction.
    // Two sessions taking numbers at once never get the same one and never fail.
    void numerosDeRemessaDistintos()
    {
        // A single parameter row with counter 0, so forty increments should yield exactly 1 to 40.
        ComConexaoTransitoria(m_banco, [](QSqlDatabase &db) {
            Consulta q(db);
            q.executa(QStringLiteral("DELETE FROM TCERS_PARAM"));
            q.executa(QStringLiteral("INSERT INTO TCERS_PARAM (GEN_TCERS_ARQCOMPL) VALUES (0)"));
        });
        // Each thread writes only its own slot, and the slots are read only after both joins.
        QList<qint64> numeros[2];
        QString falhas[2];
        auto trabalha = [&](int i) {
            // Each thread opens its own named connection, since a Qt SQL connection is used only
            // in the thread that created it.
            const QString nome = QStringLiteral("REMESSA%1").arg(i);
            {
                QSqlDatabase db = Abre(nome, m_banco);
                // The first Erro ends that thread's loop and keeps its message; the test expects
                // both messages empty.
                try {
                    for (int n = 0; n < 20; ++n)
                        ComTransacaoCurta(db, [&](TransacaoCurta &t) {
                            // The update comes first, so the select in the same short transaction
                            // reads the value this transaction wrote.
                            t.executa(QStringLiteral(
                                "update TCERS_PARAM set GEN_TCERS_ARQCOMPL = coalesce(GEN_TCERS_ARQCOMPL, 0) + 1"));
                            numeros[i].append(t.consulta(QStringLiteral("select GEN_TCERS_ARQCOMPL from TCERS_PARAM"))[0][0].toLongLong());
                        });
                } catch (const Erro &e) {
                    falhas[i] = e.mensagem();
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        };
        std::thread um(trabalha, 0);
        std::thread dois(trabalha, 1);
        um.join();
        dois.join();
        QCOMPARE(falhas[0], QString());
        QCOMPARE(falhas[1], QString());
        // Twenty numbers from each thread; after sorting, they must equal 1 to 40, with no repeat
        // and no gap.
        QList<qint64> todos = numeros[0] + numeros[1];
        std::sort(todos.begin(), todos.end());
        QList<qint64> esperado;
        for (int n = 1; n <= 40; ++n)
            esperado.append(n);
        QCOMPARE(todos, esperado);
    }

    // Two users editing the same relation on the server, each on a session of their own:
    // the second save is refused and changes nothing, the first user's value stays, and after
    // reading again the second user's other edit saves without undoing the first.
    void doisUsuariosNaMesmaRelacao()
    {
        // Entities 2 and 3 start without a code; entities 1 and 4 keep 0201 and 1201, as the
        // expected lists show.
        ComConexaoTransitoria(m_banco, [](QSqlDatabase &db) {
            Consulta(db).executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = NULL WHERE EMPRESA IN (2, 3)"));
        });
        const QString sql = QStringLiteral("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a order by a.empresa");
        // Each call reads through a fresh connection, so only committed values appear.
        const auto codigos = [this] {
            QStringList r;
            ComConexaoTransitoria(m_banco, [&](QSqlDatabase &db) {
                Consulta q(db);
                q.abre(QStringLiteral("SELECT EMPRESA, TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA <= 4 ORDER BY EMPRESA"));
                while (q.proxima())
                    r.append(q.texto(QStringLiteral("EMPRESA")) + QLatin1Char('=') + q.texto(QStringLiteral("TIPO_TCE4")));
            });
            return r;
        };
        DefinicaoEdicao d;
        d.tabela = QStringLiteral("TABEMPRESA");
        d.chaves = {QStringLiteral("EMPRESA")};
        d.editaveis = {QStringLiteral("TIPO_TCE4")};
        d.localizacao = {QStringLiteral("EMPRESA"), QStringLiteral("TIPO_TCE4")};
        // Two separate sessions on the same database, one for each user.
        Conexao primeira(QStringLiteral("RELACAO1")), segunda(QStringLiteral("RELACAO2"));
        primeira.defineBanco(m_banco);
        segunda.defineBanco(m_banco);
        EdicaoGrade e1(d), e2(d);
        e1.carrega(primeira, sql);
        e2.carrega(segunda, sql);
        // The query orders by EMPRESA starting at entity 1, so entity 2 is row 1 and entity 3 is
        // row 2, as the next check confirms.
        const int camara = 1, fundo = 2; // rows of entities 2 and 3
        QCOMPARE(e1.valor(camara, QStringLiteral("EMPRESA")).toInt(), 2);

        QVERIFY(e1.defineValor(camara, QStringLiteral("TIPO_TCE4"), QStringLiteral("0101")));
        QCOMPARE(e1.grava(primeira.sql()).situacao, ResultadoGravacao::Gravado);
        // e2 still holds the values it loaded before e1's save, and it edits both rows.
        QVERIFY(e2.defineValor(fundo, QStringLiteral("TIPO_TCE4"), QStringLiteral("0802")));
        QVERIFY(e2.defineValor(camara, QStringLiteral("TIPO_TCE4"), QStringLiteral("0201")));
        const ResultadoGravacao r = e2.grava(segunda.sql());
        // The conflict is reported for key "2", the row e1 changed in the meantime.
        QCOMPARE(r.situacao, ResultadoGravacao::Conflito);
        QCOMPARE(r.chave, QStringLiteral("2"));
        // Entity 3 is still empty although its own edit met no conflict: nothing of e2's save
        // reached the database.
        QCOMPARE(codigos(), (QStringList{"1=0201", "2=0101", "3=", "4=1201"}));

        // After reloading, the camara row shows e1's saved 0101. The save that follows writes 0802
        // for entity 3 and leaves 0101 in place.
        e2.recarregaMantendo(segunda, sql, {}, [](int) { return true; });
        QCOMPARE(e2.valor(camara, QStringLiteral("TIPO_TCE4")).toString(), QStringLiteral("0101"));
        QCOMPARE(e2.grava(segunda.sql()).situacao, ResultadoGravacao::Gravado);
        QCOMPARE(codigos(), (QStringList{"1=0201", "2=0101", "3=0802", "4=1201"}));
        primeira.desconecta();
        segunda.desconecta();
    }

    // Two accountants numbering the same month of the same entity: while the first holds the
    // entity the second is told it is busy and changes nothing; the month ends with the
    // numbers one run alone gives, none given twice.
    void duasNumeracoesDoMesmoMes()
    {
        // Removes entity 1's diary lock and March's numbers for UG 1, so each numbering starts
        // from unnumbered entries.
        const auto limpa = [this] {
            ComConexaoTransitoria(m_banco, [](QSqlDatabase &db) {
                Consulta q(db);
                q.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = 1"));
                q.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE UG = 1 "
                                         "AND EXTRACT(MONTH FROM DATAE) = 3"));
            });
        };
        // SEQUENCIA=SEQ_SAGRES of the month's entries.
        const auto numeros = [this] {
            QStringList r;
            ComConexaoTransitoria(m_banco, [&](QSqlDatabase &db) {
                Consulta q(db);
                q.abre(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE WHERE UG = 1 AND "
                                      "EXTRACT(MONTH FROM DATAE) = 3 ORDER BY SEQUENCIA, BALCO"));
                while (q.proxima())
                    r.append(q.texto(QStringLiteral("SEQUENCIA")) + QLatin1Char('=') + q.texto(QStringLiteral("SEQ_SAGRES")));
            });
            return r;
        };
        // Like gera: a positive pause starts the test binary, which stops after each numbered
        // group.
        const auto numera = [this](int pausa) {
            auto *p = new QProcess(this);
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            if (pausa > 0)
                ambiente.insert(QStringLiteral("TCERS_PAUSA_NUMERACAO"), QString::number(pausa));
            p->setProcessEnvironment(ambiente);
            p->start(qEnvironmentVariable("TCERS_BIN")
                         + (pausa > 0 ? QStringLiteral("/tcers-gerar-teste") : QStringLiteral("/tcers-gerar")),
                     {QStringLiteral("numerar"), QStringLiteral("--pasta"), m_demo.path(), QStringLiteral("--mes"),
                      QStringLiteral("3"), QStringLiteral("--entidade"), QStringLiteral("1")});
            return p;
        };

        limpa();
        // A run alone gives the reference numbers and the month's group count.
        QProcess *sozinho = numera(0);
        QVERIFY(sozinho->waitForFinished(60000));
        QCOMPARE(sozinho->exitCode(), 0);
        const QString resumo = QString::fromLocal8Bit(sozinho->readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("mês 03: (\\d+) grupos numerados")).match(resumo);
        QVERIFY2(m.hasMatch(), qPrintable(resumo));
        const int grupos = m.captured(1).toInt();
        // At least two groups, so the paused run stops more than once.
        QVERIFY(grupos >= 2);
        const QStringList referencia = numeros();
        QVERIFY(!referencia.isEmpty());
        // Every entry got a number; "N=" with nothing after it would mean an entry was left
        // unnumbered.
        QVERIFY(std::none_of(referencia.cbegin(), referencia.cend(),
                             [](const QString &n) { return n.endsWith(QLatin1Char('=')); }));

        limpa();
        // The first run holds the entity well past the second one's five-second wait.
        QProcess *primeiro = numera(qBound(300, 9000 / grupos, 3000));
        QString lido;
        QElapsedTimer relogio;
        relogio.start();
        // Waits up to 30 s until the first run announces group 1, which shows it is numbering the
        // entity.
        while (!lido.contains(QStringLiteral("numeracao: grupo 1\n")) && relogio.elapsed() < 30000) {
            primeiro->waitForReadyRead(200);
            lido += QString::fromLocal8Bit(primeiro->readAllStandardError());
        }
        QVERIFY2(lido.contains(QStringLiteral("numeracao: grupo 1\n")), qPrintable(lido));
        QProcess *segundo = numera(0);
        QVERIFY(segundo->waitForFinished(30000));
        // The second run has already failed with code 2 while the first is still running.
        QCOMPARE(primeiro->state(), QProcess::Running);
        QCOMPARE(segundo->exitCode(), 2);
        const QString erros = QString::fromLocal8Bit(segundo->readAllStandardError());
        QVERIFY2(erros.contains(QStringLiteral("Outro usuário ou sessão está numerando os lançamentos desta entidade")),
                 qPrintable(erros));
        QVERIFY(primeiro->waitForFinished(60000));
        QCOMPARE(primeiro->exitCode(), 0);
        // With the second run refused, the month holds exactly the numbers of the lone run.
        QCOMPARE(numeros(), referencia);

        // Once the first is done, the second user's run gives the same numbers.
        QProcess *depois = numera(0);
        QVERIFY(depois->waitForFinished(60000));
        QCOMPARE(depois->exitCode(), 0);
        QCOMPARE(numeros(), referencia);
    }
};

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TesteConcorrencia)
#include "test_concorrencia.moc"

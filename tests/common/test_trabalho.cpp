// A function run on a worker thread while the caller keeps pumping: its result or its
// exception comes back, and the caller's waiting function runs all along.
#include "common/TrabalhoParalelo.h"

#include <QElapsedTimer>
#include <QString>
#include <QTest>

#include <atomic>
#include <stdexcept>
#include <thread>

class TesteTrabalho : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A worker of 300 ms: the waiting function called about every 20 ms meanwhile, never
    // more often; the result returned.
    void resultadoEAguarda()
    {
        int chamadas = 0;
        std::atomic<bool> noTrabalhador = false;
        QElapsedTimer relogio;
        relogio.start();
        const QString resultado = ExecutaAguardando(
            [&] {
                noTrabalhador = std::this_thread::get_id() != mainThread;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return QStringLiteral("pronto");
            },
            [&] { ++chamadas; });
        QCOMPARE(resultado, QStringLiteral("pronto"));
        QVERIFY(noTrabalhador);
        const qint64 decorrido = relogio.elapsed();
        QVERIFY(decorrido >= 300);
        QVERIFY2(chamadas >= 3, qPrintable(QString::number(chamadas)));
        QVERIFY2(chamadas <= decorrido / 20, qPrintable(QString::number(chamadas)));
    }

    // The worker's exception is thrown to the caller; one of the waiting function only once
    // the worker ended (it still shares the caller's frame).
    void excecoes_data()
    {
        QTest::addColumn<bool>("doTrabalhador");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("trabalhador") << true << QStringLiteral("falhou no trabalho");
        QTest::newRow("aguarda") << false << QStringLiteral("falhou ao aguardar");
    }

    void excecoes()
    {
        QFETCH(bool, doTrabalhador);
        QFETCH(QString, mensagem);
        std::atomic<bool> terminou = false;
        QString capturada;
        try {
            ExecutaAguardando(
                std::function<void()>([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    terminou = true;
                    if (doTrabalhador)
                        throw std::runtime_error("falhou no trabalho");
                }),
                [&] {
                    if (!doTrabalhador)
                        throw std::runtime_error("falhou ao aguardar");
                });
        } catch (const std::runtime_error &e) {
            capturada = QString::fromUtf8(e.what());
            QVERIFY(terminou);
        }
        QCOMPARE(capturada, mensagem);
    }

private:
    std::thread::id mainThread = std::this_thread::get_id();
};

QTEST_MAIN(TesteTrabalho)
#include "test_trabalho.moc"

// tcers-gerar run as a separate program on a demo installation: exit codes, the status
// table, the error list and the messages on stderr.
#include "data/CriacaoBanco.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

Execucao Gerar(const QStringList &argumentos)
{
    QProcess processo;
    processo.start(qEnvironmentVariable("TCERS_BIN") + QStringLiteral("/tcers-gerar"), argumentos);
    Execucao e;
    if (!processo.waitForFinished(120000))
        return e;
    e.codigo = processo.exitCode();
    e.saida = QString::fromLocal8Bit(processo.readAllStandardOutput());
    e.erros = QString::fromLocal8Bit(processo.readAllStandardError());
    return e;
}
} // namespace

class TesteGerar : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_demo;
    QTemporaryDir m_saida;

    QStringList base(const QStringList &extras) const
    {
        return QStringList({QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(), QStringLiteral("--bimestre"),
                            QStringLiteral("6"), QStringLiteral("--saida"), m_saida.path()})
               + extras;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.isValid() && m_saida.isValid());
        CriaInstalacaoDemo(m_demo.path());
    }

    void init()
    {
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
    }

    void ajuda()
    {
        const Execucao e = Gerar({QStringLiteral("--help")});
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.saida.startsWith(QStringLiteral("Uso:\n  tcers-gerar pad --pasta PASTA --bimestre N")));
    }

    void opcoesInvalidas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem bimestre") << QStringList({"pad", "--entidade", "1", "--saida", "/tmp"})
                                      << "Informe --bimestre.";
        QTest::newRow("bimestre 7") << QStringList({"pad", "--bimestre", "7", "--entidade", "1", "--saida", "/tmp"})
                                    << "O bimestre deve ser um número de 1 a 6.";
        QTest::newRow("entidade e grupo")
            << QStringList({"pad", "--bimestre", "6", "--entidade", "1", "--grupo", "1", "--saida", "/tmp"})
            << "Informe --entidade ou --grupo (um dos dois).";
        QTest::newRow("arquivo desconhecido")
            << QStringList({"pad", "--bimestre", "6", "--entidade", "1", "--saida", "/tmp", "--arquivos", "XPTO"})
            << "Arquivo desconhecido ou ainda não disponível: XPTO";
    }

    void opcoesInvalidas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const Execucao e = Gerar(argumentos);
        QCOMPARE(e.codigo, 2);
        QVERIFY2(e.erros.startsWith(mensagem), qPrintable(e.erros));
    }

    // The demo's decree without a law date: files written, exit 1, the error listed.
    void demonstracaoComErros()
    {
        const Execucao e = Gerar(base({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--anterior"),
                                       m_demo.path() + QStringLiteral("/ARQ2017/PAD")}));
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erros.contains(QStringLiteral(
                     "[aviso] Resultado...: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")),
                 qPrintable(e.erros));
        QVERIFY(e.saida.startsWith(QStringLiteral("Arquivo            Linhas  Status\n")));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nDECRETO.txt +\\d+  Dados incorretos no arquivo\n"))));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nEMPENHO.txt +\\d+  Gerado com Sucesso\n"))));
        QVERIFY(e.saida.contains(QStringLiteral("\nDEC_06  DECRETO  ")));
        for (const char *arquivo : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_REC.txt", "RECEITA.txt",
                                    "BAL_DESP.txt", "BAL_VER.txt", "BVER_ENC.txt", "RD_EXTRA.txt", "DECRETO.txt",
                                    "ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                    "PROJATIV.TXT", "RUBRICA.txt", "RECURSO.txt", "CREDOR.TXT", "CTA_DISP.txt",
                                    "CTA_OPER.txt", "BREC_ANT.TXT", "REC_ANT.txt", "BRUB_ANT.txt", "BVER_ANT.txt"})
            QVERIFY2(QFile::exists(m_saida.path() + QLatin1Char('/') + QLatin1String(arquivo)), arquivo);
        QCOMPARE(QDir(m_saida.path()).entryList(QDir::Files).size(), 25);
    }

    void semErros()
    {
        const Execucao e = Gerar(base({QStringLiteral("--grupo"), QStringLiteral("1"), QStringLiteral("--arquivos"),
                                       QStringLiteral("credor,RECURSO")}));
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.erros.contains(QStringLiteral("[informacao] Resultado...: Arquivos Gerados Com Sucesso!")));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nRECURSO.txt +\\d+  Gerado com Sucesso\n"))));
    }

    // --medir adds one line per writer (rows, milliseconds), the peak memory and the longest
    // pause of the run; --consultas keeps each writer's main query, and "buscar" fetches it
    // bare: the same rows the writer wrote.
    void medicao()
    {
        QTemporaryDir consultas;
        const Execucao e = Gerar(base({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--arquivos"),
                                       QStringLiteral("CREDOR,CTA_OPER"), QStringLiteral("--medir"),
                                       QStringLiteral("--consultas"), consultas.path()}));
        QCOMPARE(e.codigo, 0);
        QVERIFY2(e.saida.contains(QRegularExpression(QStringLiteral("\nMEDICAO CREDOR 55 \\d+\\.\\d\n"))),
                 qPrintable(e.saida));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nMEDICAO CTA_OPER 0 \\d+\\.\\d\n"))));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nMEMORIA [1-9]\\d*\n"))));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nPAUSA_MAXIMA \\d+\\.\\d\n"))));
        QCOMPARE(QDir(consultas.path()).entryList(QDir::Files), QStringList{QStringLiteral("CREDOR.sql")});

        const Execucao b = Gerar({QStringLiteral("buscar"), QStringLiteral("--pasta"), m_demo.path(),
                                  QStringLiteral("--sql"), consultas.filePath(QStringLiteral("CREDOR.sql"))});
        QCOMPARE(b.codigo, 0);
        QVERIFY2(b.saida.contains(QRegularExpression(QStringLiteral("^BUSCA 55 \\d+\\.\\d\n"))), qPrintable(b.saida));
    }

    void verificacoesRecusadas_data()
    {
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("entidade que nao e numero")
            << QStringList({"--entidade", "1 OR 1=1"})
            << "[informacao] Atenção: O código da Entidade Contábil não é válido: 1 OR 1=1";
        QTest::newRow("sem arquivos do ano anterior")
            << QStringList({"--entidade", "1", "--arquivos", "ORGAO"})
            << "[erro] Erro: Arquivo ORGAO.TXT não encontrado no diretório dos Arquivos Auxiliares!";
    }

    void verificacoesRecusadas()
    {
        QFETCH(QStringList, extras);
        QFETCH(QString, mensagem);
        const Execucao e = Gerar(base(extras));
        QCOMPARE(e.codigo, 2);
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
        // Refused before any file: nothing was cancelled.
        QVERIFY2(!e.erros.contains(QStringLiteral("Cancelada")), qPrintable(e.erros));
        QVERIFY(!QFile::exists(m_saida.path() + QStringLiteral("/ORGAO.TXT")));
    }
};

QTEST_GUILESS_MAIN(TesteGerar)
#include "test_gerar.moc"

// Every file a demo generation writes reads back with zero findings through the same record
// descriptions the writers used, and "tcers-gerar conferir" finds the set consistent.
#include "Fixtures.h"
#include "conferencia/RegraConferencia.h"
#include "data/CriacaoBanco.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "LinhaComando.h"

namespace {
QStringList Achados(const QString &pasta, int *arquivos, int *registros)
{
    QStringList achados;
    *arquivos = 0;
    *registros = 0;
    for (const QFileInfo &info : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
        if (ReconheceArquivo(info.fileName()) == FamiliaArquivo::Nenhuma)
            continue; // exported documents beside the LicitaCon files
        ++*arquivos;
        LeitorArquivo leitor(info.filePath());
        if (leitor.abre()) {
            RegistroLido r;
            while (leitor.proximo(r))
                ++*registros;
        }
        for (const Achado &a : leitor.achados())
            achados << QStringLiteral("%1 %2 %3 %4").arg(a.arquivo).arg(a.linha).arg(a.codigo, a.mensagem);
    }
    return achados;
}
} // namespace

class TesteConferenciaDemo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_demo;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.isValid());
        CriaInstalacaoDemo(m_demo.path());
        QString relatorio;
        QVERIFY2(GeraExercicioAnteriorDemo(m_demo.path(), &relatorio), qPrintable(relatorio));
    }

    void pad_data()
    {
        QTest::addColumn<QStringList>("escolha");
        QTest::newRow("entidade") << QStringList{QStringLiteral("--entidade"), QStringLiteral("1")};
        QTest::newRow("grupo") << QStringList{QStringLiteral("--grupo"), QStringLiteral("1")};
    }

    // The 28 PAD files of the sixth bimonth, last year's merged and rebuilt ones included.
    void pad()
    {
        QFETCH(QStringList, escolha);
        QTemporaryDir saida;
        const Execucao e = Gerar(QStringList{QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(),
                                             QStringLiteral("--bimestre"), QStringLiteral("6"),
                                             QStringLiteral("--saida"), saida.path(), QStringLiteral("--anterior"),
                                             m_demo.path() + QStringLiteral("/ARQ2017/PAD"),
                                             QStringLiteral("--arquivos"), QStringLiteral("todos")}
                                 + escolha);
        // The demo's data problems end the run with 1; the files are all written.
        QVERIFY2(e.codigo == 0 || e.codigo == 1, qPrintable(e.erros));
        int arquivos = 0, registros = 0;
        QCOMPARE(Achados(saida.path(), &arquivos, &registros), QStringList());
        QCOMPARE(arquivos, 28);
        QVERIFY(registros > 100);

        const Execucao conferida = Gerar({QStringLiteral("conferir"), saida.path()});
        QCOMPARE(conferida.codigo, 0);
        QVERIFY2(conferida.saida.contains(QStringLiteral("\nCONF_02  conferida ")), qPrintable(conferida.saida));
    }

    void licitacon_data()
    {
        QTest::addColumn<QStringList>("periodo");
        QTest::newRow("layout 1.4") << QStringList{QStringLiteral("--fim"), QStringLiteral("31/12/2018")};
        QTest::newRow("layout 1.3") << QStringList{QStringLiteral("--fim"), QStringLiteral("30/11/2017"),
                                                   QStringLiteral("--exercicio"), QStringLiteral("2017")};
    }

    // The 22 LicitaCon files, with the documents exported beside them, in both layouts.
    void licitacon()
    {
        QFETCH(QStringList, periodo);
        QTemporaryDir saida;
        const Execucao e = Gerar(QStringList{QStringLiteral("licitacon"), QStringLiteral("--pasta"), m_demo.path(),
                                             QStringLiteral("--entidade"), QStringLiteral("1"),
                                             QStringLiteral("--saida"), saida.path(), QStringLiteral("--sem-marcar")}
                                 + periodo);
        QVERIFY2(e.codigo == 0 || e.codigo == 1, qPrintable(e.erros));
        int arquivos = 0, registros = 0;
        QCOMPARE(Achados(saida.path(), &arquivos, &registros), QStringList());
        QCOMPARE(arquivos, 22);
        QVERIFY(registros > 20);

        const Execucao conferida = Gerar({QStringLiteral("conferir"), saida.path()});
        QCOMPARE(conferida.codigo, 0);
    }
};

QTEST_GUILESS_MAIN(TesteConferenciaDemo)
#include "test_conferencia_demo.moc"

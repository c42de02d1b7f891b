// The comparison window: the run's folder against the package kept beside it, the grid's rows
// written out here, each filter narrowing them to its kind, and the CSV of the whole
// comparison whatever the filter.
#include "ComparacaoTeste.h"
#include "conferencia/janelas/DialogoComparacao.h"
#include "pacote/Zip.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace comparacao_teste;

namespace {
// The grid's rows as shown, cells joined by "|".
QStringList Linhas(const QTableView *grade)
{
    // Reads the grid's model rather than the view, so it returns every row that model exposes
    // after the filter, not only those scrolled into view.
    QStringList linhas;
    const QAbstractItemModel *m = grade->model();
    for (int l = 0; l < m->rowCount(); ++l) {
        QStringList celulas;
        for (int c = 0; c < m->columnCount(); ++c)
            celulas << m->index(l, c).data().toString();
        linhas << celulas.join(QLatin1Char('|'));
    }
    return linhas;
}
} // namespace

// m_dir holds both the output folder "saida" and the sibling "pacotes/2018", where the dialog
// looks for kept packages.
class TestDialogoComparacao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_saida;

private Q_SLOTS:
    // Bimonth 5 on screen; the bimonth 4 package kept in pacotes/2018 beside its folder.
    void initTestCase()
    {
        m_saida = m_dir.filePath(QStringLiteral("saida"));
        // On screen: empenhos 1 (12000), 3 (300) and 4 (50). The package below has 1 (10000), 2
        // (2000) and 3 (300). So 1 changes from 100,00 to 120,00, 2 is deleted, 4 is added and 3
        // stays. The totals trace as 12300 to 12350, shown as 123,00 to 123,50.
        QVERIFY(Grava(m_saida, {{QStringLiteral("EMPENHO.txt"),
                                 ArquivoPAD(CabecalhoPAD("31102018"), {Empenho("0002018000001", "12000"),
                                                                       Empenho("0002018000003", "300"),
                                                                       Empenho("0002018000004", "50")})},
                                {QStringLiteral("ORGAO.TXT"), ArquivoPAD(CabecalhoPAD("31102018"), {Orgao("01", "GABINETE")})}}));
        const QString pacotes = m_dir.filePath(QStringLiteral("pacotes/2018"));
        QVERIFY(QDir().mkpath(pacotes));
        const QByteArray b4 = ArquivoPAD(CabecalhoPAD("31082018"), {Empenho("0002018000001", "10000"),
                                                                    Empenho("0002018000002", "2000"),
                                                                    Empenho("0002018000003", "300")});
        // This global Grava returns a QString; a non-empty result is taken as the package having
        // been written.
        QVERIFY(!::Grava(pacotes, QStringLiteral("PAD_87913452000142_2018_B4.zip"),
                         MontaZip({{QStringLiteral("EMPENHO.txt"), b4, {}},
                                   {QStringLiteral("ORGAO.TXT"), ArquivoPAD(CabecalhoPAD("31082018"), {Orgao("01", "GABINETE")}), {}}}))
                     .isEmpty());
    }

    void gradeEFiltros()
    {
        DialogoComparacao dialogo(m_saida, SistemaPacote::PAD);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        // Exactly one package is offered: the B4 zip written in initTestCase.
        QCOMPARE(dialogo.cbPacote->count(), 1);
        QVERIFY(dialogo.cbPacote->currentText().endsWith(QStringLiteral("PAD_87913452000142_2018_B4.zip")));
        QVERIFY(dialogo.btnExportarCsv->isEnabled());
        // Two files are compared. ORGAO differs only in its header date, and EMPENHO has record
        // changes.
        QCOMPARE(dialogo.lblResumo->text(),
                 QStringLiteral("Arquivos comparados: 2 (só cabeçalho: 1, alterado: 1). O pacote (A) e a geração (B) são do "
                                "mesmo ano: os registros do mais antigo que faltam no outro ou cujos valores mudaram estão "
                                "marcados como já no tribunal."));
        const QAbstractItemModel *m = dialogo.gradeComparacao->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Arquivo", "Mudança", "Chave", "Campo", "Antes", "Depois", "Linha A", "Linha B",
                                       "Já no tribunal"}));
        // The deleted record has only line A (3) and no line B; "S" marks it as already at the
        // court.
        const QString excluido = QStringLiteral("EMPENHO.txt|registro excluído|NUMERO_EMPENHO 0002018000002||||3||S");
        const QString alterado = QStringLiteral("EMPENHO.txt|registro alterado|NUMERO_EMPENHO 0002018000001|VADEM|100,00|120,00|2|2|S");
        // Within each file, the rows come in this order: the file row, the header, the records,
        // then the total.
        QCOMPARE(Linhas(dialogo.gradeComparacao),
                 (QStringList{QStringLiteral("EMPENHO.txt|arquivo alterado||REGISTROS|3|3|||"),
                              QStringLiteral("EMPENHO.txt|cabeçalho||Data final|31/08/2018|31/10/2018|1|1|"), excluido,
                              QStringLiteral("EMPENHO.txt|registro incluído|NUMERO_EMPENHO 0002018000004|||||4|"), alterado,
                              QStringLiteral("EMPENHO.txt|total||VADEM|123,00|123,50|||"),
                              QStringLiteral("ORGAO.TXT|arquivo só cabeçalho||REGISTROS|1|1|||"),
                              QStringLiteral("ORGAO.TXT|cabeçalho||Data final|31/08/2018|31/10/2018|1|1|")}));

        // Each filter by its name, with the rows it leaves.
        const QList<QPair<QString, QStringList>> filtros = {
            {QStringLiteral("Registros excluídos"), {excluido}},
            {QStringLiteral("Registros alterados"), {alterado}},
            {QStringLiteral("Já no tribunal"), {excluido, alterado}},
            {QStringLiteral("Totais"), {QStringLiteral("EMPENHO.txt|total||VADEM|123,00|123,50|||")}},
        };
        for (const auto &[nome, linhas] : filtros) {
            // findText returns -1 for an unknown name; requiring i > 0 also rules out the first
            // entry.
            const int i = dialogo.cbFiltro->findText(nome);
            QVERIFY2(i > 0, qPrintable(nome));
            dialogo.cbFiltro->setCurrentIndex(i);
            QCOMPARE(Linhas(dialogo.gradeComparacao), linhas);
        }

        // The CSV holds every row, whatever the grid shows.
        const QString csv = m_dir.filePath(QStringLiteral("comparacao.csv"));
        // Exported while the last filter ("Totais") is still selected, yet all eight rows must be
        // written.
        QVERIFY(dialogo.exportaCsv(csv));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Splitting on '\n' leaves the '\r' of each CR LF at the end of every line.
        const QList<QByteArray> linhas = f.readAll().split('\n');
        QCOMPARE(linhas.size(), 10); // names, 8 rows, and the empty part after the last CR LF
        // A UTF-8 byte-order mark, then the column names, separated by semicolons.
        QCOMPARE(linhas[0], QByteArray("\xEF\xBB\xBF" "ARQUIVO;MUDANCA;CHAVE;CAMPO;ANTES;DEPOIS;LINHA_A;LINHA_B;JA_NO_TRIBUNAL\r"));
        // Index 3 is the third data row, the deleted record, in the same order as the grid.
        QCOMPARE(linhas[3], QByteArray("EMPENHO.txt;registro excluído;NUMERO_EMPENHO 0002018000002;;;;3;;S\r"));
    }

    // No package kept: nothing compared, and the way to choose one said.
    void semPacote()
    {
        // A separate directory, so no pacotes folder exists beside this output.
        QTemporaryDir outro;
        const QString saida = outro.filePath(QStringLiteral("saida"));
        QVERIFY(Grava(saida, {{QStringLiteral("ORGAO.TXT"), ArquivoPAD(CabecalhoPAD("31102018"), {Orgao("01", "GABINETE")})}}));
        DialogoComparacao dialogo(saida, SistemaPacote::PAD);
        // With no package found, the package combo is empty and both Comparar and Exportar CSV are
        // disabled.
        QCOMPARE(dialogo.cbPacote->count(), 0);
        QVERIFY(!dialogo.btnComparar->isEnabled());
        QVERIFY(!dialogo.btnExportarCsv->isEnabled());
        QCOMPARE(dialogo.gradeComparacao->model()->rowCount(), 0);
        // The message names the pacotes folder beside the output folder, with native separators.
        QCOMPARE(dialogo.lblResumo->text(), QStringLiteral("Nenhum pacote guardado em %1: escolha outro pacote.")
                                                .arg(QDir::toNativeSeparators(outro.filePath(QStringLiteral("pacotes")))));
    }
};

// QTEST_MAIN rather than the GUI-less variant, because gradeEFiltros shows the dialog and waits
// for it to be exposed.
QTEST_MAIN(TestDialogoComparacao)
#include "test_dialogo_comparacao.moc"

// The viewer's table over a court file: the export's columns, cells as shown (money,
// dates, trimmed texts), values that do not read marked with why, totals and a filter from a
// pass on a worker thread, records parsed only when asked for; and where an error row of a
// run points to.
#include "ArquivosTeste.h"
#include "ArquivosVisualizador.h"
#include "conferencia/LocalErro.h"
#include "conferencia/ModeloArquivo.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using namespace visualizador;

namespace {
// Gives the cell texts of one row under the given role, display by default, so a whole row
// compares in one QCOMPARE.
QStringList Linha(const QAbstractItemModel &m, int linha, int papel = Qt::DisplayRole)
{
    QStringList t;
    for (int c = 0; c < m.columnCount(); ++c)
        t << m.index(linha, c).data(papel).toString();
    return t;
}

// The horizontal header texts, which must equal the export's field names in order.
QStringList Titulos(const QAbstractItemModel &m)
{
    QStringList t;
    for (int c = 0; c < m.columnCount(); ++c)
        t << m.headerData(c, Qt::Horizontal).toString();
    return t;
}

// "line code message", without the file name, since a model holds a single file.
QStringList Descreve(const QList<Achado> &achados)
{
    QStringList t;
    for (const Achado &a : achados)
        t << QStringLiteral("%1 %2 %3").arg(a.linha).arg(a.codigo, a.mensagem);
    return t;
}

// The 18 EMPENHO columns in export order. DATAE is at 9, VADEM at 10 and HISTORICO at 16, the
// indices the tests read.
const QStringList kTitulosEmpenho = {"ORGAO",    "UNIDADE",     "FUNCAO",   "SUBFUNCAO",
                                     "PROGRAMA", "PROJATIV",    "RUBRICA_DESPESA", "RECURSO",
                                     "NUMERO_EMPENHO", "DATAE", "VADEM",    "CODIF",
                                     "CARACTERISTICA_PECULIAR", "REGISTRO_PRECO", "PROCLIC", "ANO_PROCLIC",
                                     "HISTORICO", "NSA"};
// The 11 proposal columns; VL_TOTAL_PROPOSTA, at index 7, is the money column.
const QStringList kTitulosProposta = {"NR_LICITACAO",  "ANO_LICITACAO", "CD_TIPO_MODALIDADE",
                                      "TP_DOCUMENTO_LICITANTE", "NR_DOCUMENTO_LICITANTE", "DT_PROPOSTA",
                                      "TP_RESULTADO_PROPOSTA", "VL_TOTAL_PROPOSTA", "PC_DESCONTO", "DS_OBSERVACAO",
                                      "PC_TX_ESTIMADA"};
// The process number that EmpenhoTeste's records carry in PROCLIC, column 14.
const QString kProcesso = QStringLiteral("00000000000000012317");
} // namespace

class TesteModeloArquivo : public QObject
{
    Q_OBJECT

private:
    // One temporary folder lives as long as the test object, and each test writes its file into
    // it.
    QTemporaryDir m_pasta;

private Q_SLOTS:
    void moeda_data()
    {
        // Cents in, text out: dots between thousands, a comma before two decimal places, and a
        // leading minus.
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0,00");
        QTest::newRow("centavos") << qint64(7) << QStringLiteral("0,07");
        QTest::newRow("negativo") << qint64(-123456) << QStringLiteral("-1.234,56");
        QTest::newRow("mil exato") << qint64(100000) << QStringLiteral("1.000,00");
        QTest::newRow("centenas") << qint64(99950) << QStringLiteral("999,50");
        QTest::newRow("milhões") << qint64(123456789012) << QStringLiteral("1.234.567.890,12");
        // -9223372036854775808 cents, whose absolute value does not fit in qint64, must still
        // print every digit.
        QTest::newRow("mínimo") << std::numeric_limits<qint64>::min()
                                << QStringLiteral("-92.233.720.368.547.758,08");
    }

    void moeda()
    {
        QFETCH(qint64, centavos);
        QFETCH(QString, texto);
        QCOMPARE(Moeda(centavos), texto);
    }

    // Cells, alignment, the reasons of what does not read, totals and findings of each family.
    void pad()
    {
        const QString caminho = Grava(m_pasta.path(), QStringLiteral("EMPENHO.txt"), EmpenhoTeste());
        ModeloArquivo modelo;
        // Checks the model's index, row and signal rules throughout the test and reports breaches
        // as QtTest failures.
        QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(modelo.abre(caminho));
        QCOMPARE(Titulos(modelo), kTitulosEmpenho);
        // Five records lie between the header and the finalizer, whose count of 5 is checked at
        // the end.
        QCOMPARE(modelo.rowCount(), 5);
        const QStringList antes = {"01", "02", "04", "122", "0001", "12001", "319011000000000", "0001", "0002018000123"};
        const QStringList depois = {"0000004321", "000", "N", kProcesso, "2017"};
        // Row 0: codes as written, the date as dd/MM/yyyy, the amount with its sign and
        // separators, and the history trimmed.
        QCOMPARE(Linha(modelo, 0), (antes + QStringList{"15/03/2018", "-1.234,56"} + depois
                                    + QStringList{"PAGAMENTO DE PESSOAL", "NSA"}));
        // Row 1 shows an empty date, and 7 cents shown as 0,07.
        QCOMPARE(Linha(modelo, 1), (antes + QStringList{"", "0,07"} + depois + QStringList{"AQUISIÇÃO DE MATERIAL", "NSA"}));
        // Row 3 shows the nonexistent date 31022018 and the amount containing an X exactly as they
        // stand in the file.
        QCOMPARE(Linha(modelo, 3).mid(9, 2), QStringList({"31022018", "00000001234X6"}));
        // The amount in column 10 aligns right; the history in column 16 aligns left.
        QCOMPARE(modelo.index(0, 10).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(modelo.index(0, 16).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(modelo.headerData(0, Qt::Vertical).toInt(), 2);

        // Only the fields that do not read, or every field of a line of the wrong length.
        QCOMPARE(Linha(modelo, 0, ModeloArquivo::kPapelProblema), QStringList(QVector<QString>(18)));
        QStringList problemas(QVector<QString>(18));
        problemas[9] = QStringLiteral("Data ilegível no campo DATAE: \"31022018\".");
        problemas[10] = QStringLiteral("Valor ilegível no campo VADEM: \"00000001234X6\".");
        // Row 3's reasons sit only in DATAE and VADEM.
        QCOMPARE(Linha(modelo, 3, ModeloArquivo::kPapelProblema), problemas);
        QCOMPARE(modelo.index(3, 10).data(Qt::ToolTipRole).toString(), problemas[10]);
        // Row 4, a line of the wrong length, carries the same reason in all 18 columns.
        QCOMPARE(Linha(modelo, 4, ModeloArquivo::kPapelProblema),
                 QStringList(QVector<QString>(18, QStringLiteral("Registro com 300 caracteres; o layout tem 707."))));

        // Totals come from a pass on a worker thread; totais() stays null until it ends, so
        // QTRY_VERIFY polls.
        QTRY_VERIFY(modelo.totais());
        const TotaisArquivo *t = modelo.totais();
        // -1.234,56 + 0,07 + 123.456,78 - 1,00 from rows 0, 1, 2 and 4 gives 122.221,29. Row 3's
        // unreadable amount goes into ilegiveis instead of the sum.
        QCOMPARE(Moeda(t->centavos[10]), QStringLiteral("122.221,29"));
        QCOMPARE(t->ilegiveis[10], 1);
        QCOMPARE(t->registros, qint64(5));
        QCOMPARE(Descreve(modelo.achados()),
                 QStringList({"6 TAMANHO Registro com 300 caracteres; o layout tem 707.",
                              "5 VALOR Valor ilegível no campo VADEM: \"00000001234X6\".",
                              "5 DATA Data ilegível no campo DATAE: \"31022018\"."}));
        // The finalizer line exactly as written, counting the 5 records.
        QCOMPARE(modelo.indice().finalizador(), QByteArray("FINALIZADOR0000000005"));
    }

    void licitacon()
    {
        const QString caminho = Grava(m_pasta.path(), QStringLiteral("PROPOSTA.txt"), PropostaTeste());
        ModeloArquivo modelo;
        QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(modelo.abre(caminho));
        QCOMPARE(Titulos(modelo), kTitulosProposta);
        // Five records; indice().linhas() below counts 6 lines, header included.
        QCOMPARE(modelo.rowCount(), 5);
        // "1000,00" shows as 1.000,00, and the three empty trailing fields show as empty cells.
        QCOMPARE(Linha(modelo, 0), QStringList({"123", "2018", "PRE", "J", "12345678000190", "15/03/2018", "C",
                                                "1.000,00", "", "", ""}));
        // Row 1's amount shows as -0,50.
        QCOMPARE(Linha(modelo, 1).at(7), QStringLiteral("-0,50"));
        // Row 2 has an empty date and amount; the next check shows these empty fields carry no
        // reason.
        QCOMPARE(Linha(modelo, 2).mid(5, 3), QStringList({"", "C", ""}));
        // the line reads; its document is no CNPJ
        QStringList problemas(11);
        // Row 2's only reason is the document check: type J needs a 14-digit CNPJ with valid check
        // digits, and "1" is not one.
        problemas[4] = QStringLiteral("Campo NR_DOCUMENTO_LICITANTE com \"1\": CNPJ inválido para o tipo de documento J: "
                                      "esperados 14 algarismos com os dígitos verificadores corretos.");
        QCOMPARE(Linha(modelo, 2, ModeloArquivo::kPapelProblema), problemas);
        // Month 13 makes the date unreadable, and row 3's amount "10,5" is reported unreadable
        // too.
        QCOMPARE(modelo.index(3, 5).data(ModeloArquivo::kPapelProblema).toString(),
                 QStringLiteral("Data ilegível no campo DT_PROPOSTA: \"15/13/2018\"."));
        QCOMPARE(modelo.index(3, 7).data(ModeloArquivo::kPapelProblema).toString(),
                 QStringLiteral("Valor ilegível no campo VL_TOTAL_PROPOSTA: \"10,5\"."));
        // Row 4 has only 2 fields: those two show, and the other 9 cells are empty.
        QCOMPARE(Linha(modelo, 4), QStringList({"127", "2018", "", "", "", "", "", "", "", "", ""}));
        // The field-count reason also appears on a column the line lacks.
        QCOMPARE(modelo.index(4, 9).data(ModeloArquivo::kPapelProblema).toString(),
                 QStringLiteral("Registro com 2 campos; o layout tem 11."));
        QCOMPARE(modelo.indice().linhas(), qint64(6));

        QTRY_VERIFY(modelo.totais());
        // 1.000,00 - 0,50 = 999,50. Rows 2 and 4 have no amount, and row 3's unreadable one is
        // counted in ilegiveis instead.
        QCOMPARE(Moeda(modelo.totais()->centavos[7]), QStringLiteral("999,50"));
        QCOMPARE(modelo.totais()->ilegiveis[7], 1);
    }

    // The filter keeps the records with a shown value containing the text (any case), numbers
    // the rows by their file line, and its totals are those of the records it keeps.
    void filtro_data()
    {
        // Each row gives the file, its content, the filter text, the money column to total, the
        // file lines expected to stay and the expected total.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<QString>("total");
        QTest::newRow("texto, outra caixa") << QStringLiteral("EMPENHO.txt") << EmpenhoTeste()
                                            << QStringLiteral("Pagamento") << 10 << QList<int>{2, 4}
                                            << QStringLiteral("122.222,22");
        QTest::newRow("data como mostrada") << QStringLiteral("EMPENHO.txt") << EmpenhoTeste()
                                            << QStringLiteral("15/03/2018") << 10 << QList<int>{2, 6}
                                            << QStringLiteral("-1.235,56");
        QTest::newRow("valor como mostrado") << QStringLiteral("EMPENHO.txt") << EmpenhoTeste()
                                             << QStringLiteral("456,78") << 10 << QList<int>{4}
                                             << QStringLiteral("123.456,78");
        // With no match there are no rows and the total is zero.
        QTest::newRow("nada") << QStringLiteral("EMPENHO.txt") << EmpenhoTeste() << QStringLiteral("xyz") << 10
                              << QList<int>{} << QStringLiteral("0,00");
        QTest::newRow("LicitaCon") << QStringLiteral("PROPOSTA.txt") << PropostaTeste() << QStringLiteral("j") << 7
                                   << QList<int>{2, 4, 5} << QStringLiteral("1.000,00");
    }

    void filtro()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, filtro);
        QFETCH(int, coluna);
        QFETCH(QList<int>, linhas);
        QFETCH(QString, total);
        ModeloArquivo modelo;
        QAbstractItemModelTester tester(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(modelo.abre(Grava(m_pasta.path(), arquivo, conteudo)));
        QSignalSpy aplicado(&modelo, &ModeloArquivo::filtroAplicado);
        // Setting a filter starts a pass at once: filtrando is true and totais() is null until
        // filtroAplicado arrives.
        modelo.defineFiltro(filtro);
        QVERIFY(modelo.filtrando());
        QVERIFY(!modelo.totais());
        QTRY_COMPARE(aplicado.size(), 1);
        QList<int> vistas;
        for (int l = 0; l < modelo.rowCount(); ++l)
            vistas << modelo.headerData(l, Qt::Vertical).toInt();
        // Vertical headers give the file lines of the rows kept.
        QCOMPARE(vistas, linhas);
        for (int i = 0; i < linhas.size(); ++i) {
            // linhaTabela and linhaArquivo map both ways between file lines and shown rows.
            QCOMPARE(modelo.linhaTabela(linhas[i]), i);
            QCOMPARE(modelo.linhaArquivo(i), linhas[i]);
        }
        QVERIFY(modelo.totais());
        QCOMPARE(Moeda(modelo.totais()->centavos[size_t(coluna)]), total);

        // Clearing it shows every record again at once.
        modelo.defineFiltro(QString());
        // Clearing emits filtroAplicado before defineFiltro returns, so the count is 2 without
        // waiting.
        QCOMPARE(aplicado.size(), 2);
        QCOMPARE(modelo.rowCount(), 5);
        QCOMPARE(modelo.linhaTabela(3), 1);
    }

    // Amounts too large for 64-bit cents do not read, and a column whose sum would not fit
    // shows no total rather than a wrapped one.
    void valoresGrandes()
    {
        // Declares 4 lines: the header and three proposals.
        const QByteArray cabecalho =
            "87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL DE TESTE|4\r\n";
        // 90000000000000000,00 is 9 × 10^18 cents, below the qint64 maximum of about 9.22 × 10^18.
        // 100000000000000000,00 is 10^19 cents, above it.
        const QString caminho =
            Grava(m_pasta.path(), QStringLiteral("PROPOSTA.txt"),
                  cabecalho + "1|2018|PRE|J|1|15/03/2018|C|90000000000000000,00||||\r\n"
                      + "2|2018|PRE|J|1|15/03/2018|C|90000000000000000,00||||\r\n"
                      + "3|2018|PRE|J|1|15/03/2018|C|100000000000000000,00||||\r\n");
        ModeloArquivo modelo;
        QVERIFY(modelo.abre(caminho));
        QCOMPARE(modelo.index(0, 7).data().toString(), QStringLiteral("90.000.000.000.000.000,00"));
        // The amount that does not fit shows its file text unformatted, next to its reason.
        QCOMPARE(modelo.index(2, 7).data().toString(), QStringLiteral("100000000000000000,00"));
        QCOMPARE(modelo.index(2, 7).data(ModeloArquivo::kPapelProblema).toString(),
                 QStringLiteral("Valor ilegível no campo VL_TOTAL_PROPOSTA: \"100000000000000000,00\"."));
        QTRY_VERIFY(modelo.totais());
        // The two readable amounts add up to 1.8 × 10^19 cents, past the maximum, so the column is
        // marked estouro; the third amount counts as one unreadable.
        QCOMPARE(modelo.totais()->estouro[7], true);
        QCOMPARE(modelo.totais()->ilegiveis[7], 1);
    }

    // A new filter typed while a pass runs replaces it: only the last one shows.
    void filtroSubstituido()
    {
        ModeloArquivo modelo;
        QVERIFY(modelo.abre(Grava(m_pasta.path(), QStringLiteral("EMPENHO.txt"), EmpenhoTeste())));
        QSignalSpy aplicado(&modelo, &ModeloArquivo::filtroAplicado);
        // The second filter is set before the first pass reports, so only its result arrives.
        modelo.defineFiltro(QStringLiteral("PAGAMENTO"));
        modelo.defineFiltro(QStringLiteral("SERVICOS"));
        QTRY_COMPARE(aplicado.size(), 1);
        // Waits 50 ms more to see that no late signal from the first filter comes.
        QTest::qWait(50);
        QCOMPARE(aplicado.size(), 1);
        QCOMPARE(modelo.rowCount(), 1);
        QCOMPARE(modelo.linhaArquivo(0), 5);
    }

    // Opening indexes the lines and parses nothing; a view asking for a row parses its block.
    void registrosSobDemanda()
    {
        QList<QByteArray> registros;
        for (int i = 0; i < 5000; ++i)
            registros << Empenho("15032018", QByteArray::number(i + 1).rightJustified(13, '0'), '+',
                                 "REGISTRO " + QByteArray::number(i));
        const QString caminho = Grava(m_pasta.path(), QStringLiteral("EMPENHO.txt"), EmpenhoArquivo(registros));
        ModeloArquivo modelo;
        QVERIFY(modelo.abre(caminho));
        QCOMPARE(modelo.rowCount(), 5000);
        // Opening has parsed no record yet.
        QCOMPARE(modelo.registrosLidos(), 0);
        QCOMPARE(modelo.index(0, 16).data().toString(), QStringLiteral("REGISTRO 0"));
        // Reading row 0 parses one block of kBloco records.
        QCOMPARE(modelo.registrosLidos(), ModeloArquivo::kBloco);
        QCOMPARE(modelo.index(4000, 16).data().toString(), QStringLiteral("REGISTRO 4000"));
        // Row 4001 holds 4002 cents, shown as 40,02. The next count expects rows 4000 and 4001 to
        // share one block.
        QCOMPARE(modelo.index(4001, 10).data().toString(), QStringLiteral("40,02"));
        QCOMPARE(modelo.registrosLidos(), 2 * ModeloArquivo::kBloco);
        QCOMPARE(modelo.index(4999, 16).data().toString(), QStringLiteral("REGISTRO 4999"));
        // 1 + 2 + ... + 5000 cents.
        QTRY_VERIFY(modelo.totais());
        // 5000 × 5001 / 2 = 12.502.500 cents, shown as 125.025,00.
        QCOMPARE(Moeda(modelo.totais()->centavos[10]), QStringLiteral("125.025,00"));
    }

    void localDoErro_data()
    {
        // Each row gives a run's error type and identifier, whether a place is found, and the file
        // and line expected.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("achado");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("linha");
        QTest::newRow("PAD") << "UNIORCAM" << "ORGAO: 01, UNIDADE: 02" << true << "UNIORCAM.TXT" << 0;
        QTest::newRow("LicitaCon") << "DOTACAO_LIC" << "LICITAÇÃO: 12" << true << "DOTACAO_LIC.TXT" << 0;
        // CONFERENCIA identifiers read as "file:line"; spaces around the type, the name and the
        // line are ignored.
        QTest::newRow("conferência com linha") << "CONFERENCIA" << "EMPENHO.TXT:12" << true << "EMPENHO.TXT" << 12;
        QTest::newRow("brancos") << " CONFERENCIA " << " ITEM.txt : 3 " << true << "ITEM.txt" << 3;
        QTest::newRow("sem linha") << "CONFERENCIA" << "BAL_DESP.TXT" << true << "BAL_DESP.TXT" << 0;
        QTest::newRow("arquivo inteiro") << "CONFERENCIA" << "BAL_VER.txt:0" << true << "BAL_VER.txt" << 0;
        // A "#n" suffix does not change the line, but n must be a number.
        QTest::newRow("mesmo lugar") << "CONFERENCIA" << "EMPENHO.txt:9#2" << true << "EMPENHO.txt" << 9;
        QTest::newRow("número sem lugar") << "CONFERENCIA" << "EMPENHO.txt#2" << true << "EMPENHO.txt" << 0;
        QTest::newRow("número errado") << "CONFERENCIA" << "EMPENHO.txt:9#x" << false << "" << 0;
        // A non-numeric line, a path leaving the folder or an absolute one, and a type with a
        // slash or an empty type all give no place.
        QTest::newRow("linha não numérica") << "CONFERENCIA" << "EMPENHO.TXT:x" << false << "" << 0;
        QTest::newRow("pasta acima") << "CONFERENCIA" << "../EMPENHO.TXT:2" << false << "" << 0;
        QTest::newRow("caminho") << "CONFERENCIA" << "/etc/passwd:1" << false << "" << 0;
        QTest::newRow("tipo com barra") << "../X" << "" << false << "" << 0;
        QTest::newRow("tipo vazio") << "" << "A" << false << "" << 0;
    }

    void localDoErro()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, id);
        QFETCH(bool, achado);
        QFETCH(QString, arquivo);
        QFETCH(int, linha);
        // An empty result means there is no file to open; file and line are read only when a place
        // is found.
        const auto local = LocalDoErro(tipo, id);
        QCOMPARE(bool(local), achado);
        if (local) {
            QCOMPARE(local->arquivo, arquivo);
            QCOMPARE(local->linha, linha);
        }
    }

    // The key as the error grid and the print-out show it to a person.
    void chaveLegivel_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("legivel");
        QTest::newRow("linha") << "CONFERENCIA" << "BAL_DESP.txt:2" << "BAL_DESP.txt, linha 2";
        QTest::newRow("mesmo lugar") << "CONFERENCIA" << "BAL_DESP.txt:2#2" << "BAL_DESP.txt, linha 2";
        QTest::newRow("arquivo todo") << "CONFERENCIA" << "TCE_4111.txt:0" << "TCE_4111.txt, o arquivo todo";
        // Identifiers that give no place, and those of other types, are shown as they came.
        QTest::newRow("ilegivel fica como esta") << "CONFERENCIA" << "../X:1" << "../X:1";
        QTest::newRow("outro arquivo fica como esta") << "UNIORCAM" << "ORGAO: 01, UNIDADE: 02"
                                                      << "ORGAO: 01, UNIDADE: 02";
    }

    void chaveLegivel()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, id);
        QFETCH(QString, legivel);
        QCOMPARE(ChaveLegivel(tipo, id), legivel);
    }
};

// Runs the test slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TesteModeloArquivo)
#include "test_modelo_arquivo.moc"

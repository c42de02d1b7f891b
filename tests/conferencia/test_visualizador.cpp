// The file viewer window with real widgets: header, grid, marked values, totals footer,
// trailer and findings, the filter typed in its box, going to a line, and the CSV export.
#include "ArquivosTeste.h"
#include "ArquivosVisualizador.h"
#include "Fixtures.h"
#include "JanelasTeste.h"
#include "conferencia/janelas/VisualizadorArquivo.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace visualizador;

namespace {
// Reads a cell through the grid's current model, so it sees only the filtered rows; the role
// defaults to the displayed text.
QString Celula(VisualizadorArquivo &janela, int linha, int coluna, int papel = Qt::DisplayRole)
{
    return janela.gradeArquivo->model()->index(linha, coluna).data(papel).toString();
}

// Gives the cell's background; a cell with no background gives an invalid QColor(), which is what
// unmarked cells are compared against.
QColor Fundo(VisualizadorArquivo &janela, int linha, int coluna)
{
    return janela.gradeArquivo->model()->index(linha, coluna).data(Qt::BackgroundRole).value<QColor>();
}
} // namespace

class TesteVisualizador : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves the whole test object, so the slots that write PROPOSTA.txt
    // overwrite the same file there.
    QTemporaryDir m_pasta;

private Q_SLOTS:
    void pad()
    {
        const QString caminho = Grava(m_pasta.path(), QStringLiteral("EMPENHO.txt"), EmpenhoTeste());
        VisualizadorArquivo janela;
        janela.resize(1100, 600);
        QVERIFY(janela.abre(caminho));
        Mostra(&janela);
        QCOMPARE(janela.lblCabecalho->text(),
                 QStringLiteral("CNPJ: 87913452000142    Período: 01/01/2018 a 31/12/2018    Exercício: 2018    "
                                "Nome: PREFEITURA MUNICIPAL DE TESTE"));
        QCOMPARE(janela.lblRodape->text(), QStringLiteral("FINALIZADOR: 5 registros, como o arquivo tem."));
        QCOMPARE(janela.lblRegistros->text(), QStringLiteral("5 registros"));
        QCOMPARE(janela.gradeArquivo->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("VADEM"));
        QCOMPARE(Celula(janela, 0, 9), QStringLiteral("15/03/2018"));
        QCOMPARE(Celula(janela, 0, 10), QStringLiteral("-1.234,56"));
        QCOMPARE(Celula(janela, 1, 16), QStringLiteral("AQUISIÇÃO DE MATERIAL"));
        QCOMPARE(Fundo(janela, 0, 10), QColor());
        // Only the unreadable cell of row 3 is marked, and its tooltip quotes the raw field; the
        // row's other cells keep the default background.
        QCOMPARE(Fundo(janela, 3, 10), VisualizadorArquivo::kCorProblema);
        QCOMPARE(Fundo(janela, 3, 16), QColor());
        QCOMPARE(Celula(janela, 3, 10, Qt::ToolTipRole), QStringLiteral("Valor ilegível no campo VADEM: \"00000001234X6\"."));
        QCOMPARE(Fundo(janela, 4, 0), VisualizadorArquivo::kCorProblema);

        QTRY_COMPARE(janela.lblTotais->text(),
                     QStringLiteral("Totais:  VADEM: 122.221,29 (1 ilegíveis fora da soma)"));
        QCOMPARE(janela.lblAchados->text(),
                 QStringLiteral("3 problemas de leitura:\n"
                                "  linha 6: Registro com 300 caracteres; o layout tem 707.\n"
                                "  linha 5: Valor ilegível no campo VADEM: \"00000001234X6\".\n"
                                "  linha 5: Data ilegível no campo DATAE: \"31022018\"."));
        QCoreApplication::processEvents(); // the labels' new heights, before the picture
        SalvaCaptura(&janela, QStringLiteral("visualizador_pad.png"));

        // Typed in the box: the rows and the totals follow.
        QTest::keyClicks(janela.edFiltro, QStringLiteral("pagamento"));
        // QTRY is used again because the filter may apply after the typing; two of the five
        // records match.
        QTRY_COMPARE(janela.gradeArquivo->model()->rowCount(), 2);
        QCOMPARE(janela.lblRegistros->text(), QStringLiteral("2 de 5 registros"));
        // The totals now cover only the filtered rows, and the unreadable row is not among them.
        QCOMPARE(janela.lblTotais->text(), QStringLiteral("Totais do filtro:  VADEM: 122.222,22"));
        QCOMPARE(Celula(janela, 1, 16), QStringLiteral("pagamento de diárias"));

        // A line the filter hides: the filter goes and the line is selected.
        QVERIFY(janela.mostraLinha(5));
        QCOMPARE(janela.edFiltro->text(), QString());
        QCOMPARE(janela.gradeArquivo->model()->rowCount(), 5);
        QCOMPARE(janela.gradeArquivo->currentIndex().row(), 3);
        QCOMPARE(janela.gradeArquivo->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(janela.lblTotais->text(), QStringLiteral("Totais:  VADEM: 122.221,29 (1 ilegíveis fora da soma)"));
        // The header and the trailer are no records.
        QVERIFY(!janela.mostraLinha(1));
        QVERIFY(!janela.mostraLinha(7));
    }

    void licitacon()
    {
        const QString caminho = Grava(m_pasta.path(), QStringLiteral("PROPOSTA.txt"), PropostaTeste());
        VisualizadorArquivo janela;
        janela.resize(1100, 600);
        QVERIFY(janela.abre(caminho));
        Mostra(&janela);
        QCOMPARE(janela.lblCabecalho->text(),
                 QStringLiteral("CNPJ: 87913452000142    Período: 01/01/2018 a 31/12/2018    Exercício: 2018    "
                                "Gerado em: 15/01/2019    Nome: PREFEITURA MUNICIPAL DE TESTE"));
        // For this family, the footer compares the file's line count with the count declared in
        // its header, not with a trailer.
        QCOMPARE(janela.lblRodape->text(), QStringLiteral("Linhas no arquivo: 6, como o cabeçalho declara."));
        QCOMPARE(janela.gradeArquivo->model()->headerData(7, Qt::Horizontal).toString(),
                 QStringLiteral("VL_TOTAL_PROPOSTA"));
        // Money shows with a dot for thousands and a comma for cents, and dates show as
        // dd/MM/yyyy.
        QCOMPARE(Celula(janela, 0, 7), QStringLiteral("1.000,00"));
        QCOMPARE(Celula(janela, 0, 5), QStringLiteral("15/03/2018"));
        QCOMPARE(Fundo(janela, 3, 5), VisualizadorArquivo::kCorProblema);
        // A record with too few fields is marked in its third column, and its tooltip gives both
        // field counts.
        QCOMPARE(Fundo(janela, 4, 2), VisualizadorArquivo::kCorProblema);
        QCOMPARE(Celula(janela, 4, 2, Qt::ToolTipRole), QStringLiteral("Registro com 2 campos; o layout tem 11."));
        QTRY_COMPARE(janela.lblTotais->text(),
                     QStringLiteral("Totais:  VL_TOTAL_PROPOSTA: 999,50 (1 ilegíveis fora da soma)"));
        QVERIFY(janela.lblAchados->text().startsWith(QStringLiteral("3 problemas de leitura:\n  linha 6: Registro com 2 campos")));
        QCoreApplication::processEvents();
        SalvaCaptura(&janela, QStringLiteral("visualizador_licitacon.png"));

        // "Ir para a linha" with the spin box and its button, or Enter in the box.
        janela.spLinha->setValue(4);
        Clica(janela.btnIrLinha);
        QCOMPARE(janela.gradeArquivo->currentIndex().row(), 2);
        QCOMPARE(janela.gradeArquivo->model()->headerData(2, Qt::Vertical).toInt(), 4);
        // The same move through the keyboard: select the box's text, type 6 and press Return,
        // which lands on row 4.
        janela.spLinha->setFocus();
        janela.spLinha->selectAll();
        QTest::keyClicks(janela.spLinha, QStringLiteral("6"));
        QTest::keyClick(janela.spLinha, Qt::Key_Return);
        QCOMPARE(janela.gradeArquivo->currentIndex().row(), 4);

        // Enter in the filter applies it at once and presses no button: no file dialog.
        QTest::keyClicks(janela.edFiltro, QStringLiteral("PRE"));
        QTest::keyClick(janela.edFiltro, Qt::Key_Return);
        // The model already reports filtering before the new row count is awaited below.
        QVERIFY(janela.modelo()->filtrando());
        QTRY_COMPARE(janela.gradeArquivo->model()->rowCount(), 4);
        QCOMPARE(janela.lblTotais->text(),
                 QStringLiteral("Totais do filtro:  VL_TOTAL_PROPOSTA: 999,50 (1 ilegíveis fora da soma)"));
        // No modal dialog is open and the window is still shown, so Return did not trigger a
        // default button.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(janela.isVisible());
    }

    // A file gone after it was opened: no totals, and no crash.
    void arquivoRemovido()
    {
        const QString caminho = Grava(m_pasta.path(), QStringLiteral("PROPOSTA.txt"), PropostaTeste());
        VisualizadorArquivo janela;
        QVERIFY(janela.abre(caminho));
        // Waits for the first totals, so the file has been read once before it is removed.
        QTRY_VERIFY(janela.modelo()->totais());
        QVERIFY(QFile::remove(caminho));
        // The new filter makes the model read the file again; with the file gone, filtering ends
        // with no rows, and the totals label says the file could not be read.
        janela.modelo()->defineFiltro(QStringLiteral("PRE"));
        QTRY_VERIFY(!janela.modelo()->filtrando());
        QCOMPARE(janela.gradeArquivo->model()->rowCount(), 0);
        QCOMPARE(janela.lblTotais->text(), QStringLiteral("Totais: o arquivo não pôde ser lido de novo."));
    }

    // With no editor named and no program of the desktop to open the file (none on the path),
    // "Abrir no editor" says so and how to name one.
    void semEditor()
    {
        // GravadorMensagens records message boxes while it lives; Caixas lists each box as its
        // title, text and kind.
        GravadorMensagens mensagens;
        const QString caminho = GravaProposta();
        VisualizadorArquivo janela;
        QVERIFY(janela.abre(caminho));
        const QByteArray caminhoAntes = qgetenv("PATH");
        // PATH points at the test folder, which holds only data files, so no program is found;
        // PATH is restored right after the click, before any check can fail and leave it changed.
        qputenv("PATH", m_pasta.path().toLocal8Bit());
        Clica(janela.btnAbrirEditor);
        qputenv("PATH", caminhoAntes);
        // The message names the path with the platform's native separators.
        QCOMPARE(Caixas(mensagens),
                 QList<QStringList>({{"Abrir no editor",
                                      "Nenhum editor de texto abriu o arquivo " + QDir::toNativeSeparators(caminho)
                                          + ". Informe o programa em BLOCO_NOTAS, na seção [TCERS] do Kova.ini.",
                                      "aviso"}}));
    }

    // The export writes what "tcers-gerar ver --csv" writes and says where.
    void exportaCsv()
    {
        GravadorMensagens mensagens;
        const QString caminho = GravaProposta();
        VisualizadorArquivo janela;
        QVERIFY(janela.abre(caminho));
        const QString destino = m_pasta.filePath(QStringLiteral("proposta.csv"));
        janela.exportaCsv(destino);
        QFile csv(destino);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Expected bytes: the UTF-8 byte order mark, a semicolon-separated header of the layout's
        // field names, then the record with its date and value as written in the file, each line
        // ending in CR LF.
        QCOMPARE(csv.readAll(),
                 QByteArray("\xEF\xBB\xBF"
                            "NR_LICITACAO;ANO_LICITACAO;CD_TIPO_MODALIDADE;TP_DOCUMENTO_LICITANTE;"
                            "NR_DOCUMENTO_LICITANTE;DT_PROPOSTA;TP_RESULTADO_PROPOSTA;VL_TOTAL_PROPOSTA;PC_DESCONTO;"
                            "DS_OBSERVACAO;PC_TX_ESTIMADA\r\n"
                            "123;2018;PRE;J;12345678000190;15/03/2018;C;1000,00;;;\r\n"));
        QCOMPARE(Caixas(mensagens),
                 QList<QStringList>({{"Exportar CSV",
                                      "CSV gravado com 1 registros:\n" + QDir::toNativeSeparators(destino),
                                      "informacao"}}));
        // Under a filter it says the export is of the whole file.
        janela.edFiltro->setText(QStringLiteral("PRE"));
        janela.exportaCsv(destino);
        QCOMPARE(Caixas(mensagens).at(1).at(1), "CSV gravado com 1 registros:\n" + QDir::toNativeSeparators(destino)
                                                    + "\n\nO CSV tem todos os registros do arquivo, não só os que o "
                                                      "filtro mostra.");
        // Never over the court file itself.
        janela.exportaCsv(caminho);
        QCOMPARE(Caixas(mensagens).size(), 3);
        QCOMPARE(Caixas(mensagens).at(2).at(0), QStringLiteral("Erro"));
        QCOMPARE(Le(caminho).left(14), QByteArray("87913452000142"));
    }

private:
    // A LicitaCon PROPOSTA file of one record, in the test's folder.
    QString GravaProposta()
    {
        // A header line followed by one record, each line ending in CR LF.
        return Grava(m_pasta.path(), QStringLiteral("PROPOSTA.txt"),
                     "87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL DE TESTE|2\r\n"
                     "123|2018|PRE|J|12345678000190|15/03/2018|C|1000,00||||\r\n");
    }

    static QByteArray Le(const QString &caminho)
    {
        QFile f(caminho);
        // An unreadable file gives an empty array, which fails any compare with real content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// QTEST_MAIN creates a full application, which the window's widgets need.
QTEST_MAIN(TesteVisualizador)
#include "test_visualizador.moc"

// RESUMO.pdf of the small PAD set read back with pdftotext, and a picture of its page (with
// the chart) for a person to look at.
#include "conferencia/janelas/RelatorioResumo.h"

#include "ConjuntoResumo.h"
#include "PopplerTeste.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The text's lines with their runs of blanks made one blank.
QStringList Linhas(const QString &texto)
{
    QStringList linhas;
    // Splits on newlines only; simplified() trims the ends and turns each run of blanks, which
    // pdftotext -layout uses to pad its columns, into one space, so expected lines can be written
    // with single spaces; lines left empty are dropped.
    for (QString l : texto.split(QLatin1Char('\n'))) {
        l = l.simplified();
        if (!l.isEmpty())
            linhas << l;
    }
    return linhas;
}
} // namespace

class TesteResumoPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each set's page: one page, the figures written out below as pdftotext reads them, and a
    // picture of it (the PAD one with its chart) in build/capturas.
    void pdfDoConjunto_data()
    {
        // Each row gives which set to write, the origin name passed to the PDF, the simplified
        // lines the text must contain, and the base name of the picture.
        QTest::addColumn<bool>("licitacon");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("captura");
        // Money is shown in reais with a dot for thousands and a comma for cents, from the
        // summary's cent values: VADEM 3400000 becomes 34.000,00, and class balances print their
        // absolute value with D or C by sign.
        QTest::newRow("pad") << false << "PAD_87913452000142_2018_B2.zip"
                             << QStringList{
                                    "Exercício: 2018 Página 1 de 1",
                                    "Resumo dos Arquivos - SIAPC/PAD",
                                    "Entidade: 87913452000142 PREFEITURA MUNICIPAL DE TESTE",
                                    "Período: 01/01/2018 a 30/04/2018 Remessa: 000000000003 Gerado em: 05/05/2018",
                                    "Origem: PAD_87913452000142_2018_B2.zip",
                                    "EMPENHO.txt 4 VADEM 34.000,00",
                                    "LIQUIDAC.txt 3 VAPAG 22.000,00",
                                    "PAGAMENT.txt 5 VALOR 17.000,00",
                                    "BAL_REC.txt 5 ORCADA 190.000,00; REALIZADA 44.000,00; ATUALIZADA 195.000,00",
                                    "Sem valores CADASTRO.txt 1",
                                    "Prevista Atualizada Arrecadada",
                                    "Receita 150.000,00 155.000,00 30.000,00",
                                    "Deduções da receita -10.000,00 -10.000,00 -3.000,00",
                                    "Receita líquida 140.000,00 145.000,00 27.000,00",
                                    "Dotação inicial Dotação atualizada Empenhada Liquidada Paga",
                                    "BAL_DESP.txt 80.000,00 80.500,00 29.000,00 20.000,00 16.000,00",
                                    "Movimento do ano 29.000,00 20.000,00 16.000,00",
                                    "Classe 1: 7.000,00 D Classe 2: 7.000,00 C Classe 5: 80.000,00 D Classe 6: 79.990,00 C",
                                    "Receita arrecadada e despesa paga por mês",
                                    "Regras conferidas sem achados: 7; com achados: 1 (1 achado); não conferidas por falta "
                                    "de arquivos: 5.",
                                    "CONF_10 1 achado Balancete: débitos = créditos; saldos das classes 5 e 6, 7 e 8, 1+3 "
                                    "e 2+4 iguais; cada sintética igual à",
                                    "MARIA DA SILVA - CRC RS-012345/O",
                                    "Contador(a) responsável",
                                }
                             << "resumo_pad";
        // Only a subset of the page's lines is checked; any other lines may also be present.
        QTest::newRow("licitacon") << true << "LICITACON_87913452000142_2018_20181231.zip"
                                   << QStringList{
                                          "Resumo dos Arquivos - LicitaCon",
                                          "Período: 01/01/2018 a 31/12/2018 Gerado em: 15/01/2019",
                                          "LOTE.txt 3 VL_HOMOLOGADO 3.500,50",
                                          "CONTRATO.txt 1 VL_CONTRATO 3.400,00",
                                          "Licitações Lotes Itens Contratos Documentos",
                                          "2 3 4 1 3",
                                          "Valor homologado (LOTE.txt) 3.500,50",
                                          "Valor contratado (CONTRATO.txt) 3.400,00",
                                          "Contador(a) responsável",
                                      }
                                   << "resumo_licitacon";
    }

    void pdfDoConjunto()
    {
        QFETCH(bool, licitacon);
        QFETCH(QString, origem);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, captura);
        QTemporaryDir pasta;
        // Writes the chosen set into a fresh temporary folder, which is removed when the row ends.
        if (licitacon)
            resumo_teste::GravaConjuntoLicitacon(pasta.path());
        else
            resumo_teste::GravaConjuntoPAD(pasta.path());
        ConjuntoArquivos conjunto;
        QVERIFY(conjunto.abre(pasta.path()));
        // The PDF is built in memory from the summary and the origin name, and that name appears
        // again in the page's Origem line.
        const QByteArray pdf = PdfResumo(ResumeConjunto(conjunto), origem);
        // A PDF file begins with the %PDF- header, so this catches an empty or foreign result
        // before the Poppler tools are run on it.
        QVERIFY(pdf.startsWith("%PDF-"));
        // The file is written into the set's own folder, under the summary's name kNomeResumo.
        const QString caminho = pasta.filePath(kNomeResumo);
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(pdf);
        arquivo.close();

        // Both sets must fit on one page, which the PAD rows' "Página 1 de 1" line also states.
        QCOMPARE(PaginasPdf(caminho), 1);
        // With -layout, a table row stays on one text line; the output name "-" sends the text to
        // standard output, and SaidaPoppler returns it.
        const QStringList linhas = Linhas(SaidaPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho,
                                                                                 QStringLiteral("-")}));
        for (const QString &l : esperadas) {
            // When an expected line is missing, the whole extracted text is logged first, so the
            // failure shows what the page actually held.
            if (!linhas.contains(l))
                qWarning().noquote() << linhas.join(QLatin1Char('\n'));
            QVERIFY2(linhas.contains(l), qPrintable(QStringLiteral("sem a linha \"%1\"").arg(l)));
        }
        // The signature line.
        QCOMPARE(linhas.filter(QStringLiteral("Local e data: ____")).size(), 1);

        // TCERS_CAPTURAS may name the folder for pictures; otherwise a capturas folder relative to
        // the working directory is used.
        const QString capturas = qEnvironmentVariable("TCERS_CAPTURAS", QStringLiteral("capturas"));
        QVERIFY(QDir().mkpath(capturas));
        const QString png = QDir(capturas).filePath(captura);
        // PaginaPng gets a base name, and the check below expects the picture under that name plus
        // .png.
        PaginaPng(caminho, png);
        QVERIFY(QFile::exists(png + QStringLiteral(".png")));
    }

    // The chart's bars: revenue (green) and expense (red) drawn for the months of the set.
    void graficoTemAsBarras()
    {
        QTemporaryDir pasta;
        resumo_teste::GravaConjuntoPAD(pasta.path());
        ConjuntoArquivos conjunto;
        QVERIFY(conjunto.abre(pasta.path()));
        // Draws only the chart for the PAD set, whose revenue and payments are nonzero from
        // January to April.
        const QImage grafico = GraficoResumo(ResumeConjunto(conjunto), QSizeF(186, 62));
        QVERIFY(!grafico.isNull());
        int verdes = 0, vermelhos = 0;
        // Samples every second pixel in each direction, a quarter of them, and counts exact
        // matches of the two bar colours; blended edge pixels count for neither.
        for (int y = 0; y < grafico.height(); y += 2)
            for (int x = 0; x < grafico.width(); x += 2) {
                const QRgb c = grafico.pixel(x, y);
                verdes += c == qRgb(0x2e, 0x7d, 0x32);
                vermelhos += c == qRgb(0xc6, 0x28, 0x28);
            }
        // Both counts are printed on failure.
        QVERIFY2(verdes > 1000 && vermelhos > 1000, qPrintable(QStringLiteral("%1 %2").arg(verdes).arg(vermelhos)));
    }
};

// QTEST_MAIN sets up a full application, under which the PDF and the chart are drawn.
QTEST_MAIN(TesteResumoPdf)
#include "test_resumo_pdf.moc"

// tcers-gerar --pacote on the demo installation: the zip read back with libzip and compared
// byte for byte with the run's files, the manifest's hashes and line counts against the
// files and the status table, and the archive that keeps every package.
#include "Fixtures.h"
#include "ZipTeste.h"
#include "PopplerTeste.h"

#include "common/ArquivoTexto.h"

#include "ferramentas/CriacaoBanco.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "LinhaComando.h"

namespace {
// The status table's lines column, by file.
QMap<QString, int> LinhasDoStatus(const QString &saida)
{
    // Maps each row of the status table to the number after its file name. A line counts only if
    // it starts with a name ending in .txt or .TXT, then spaces, digits and two spaces. Other
    // lines are skipped, and a repeated name keeps its last value. For example, "CREDOR.TXT   12
    // ..." gives CREDOR.TXT → 12.
    QMap<QString, int> r;
    // MultilineOption lets ^ match at the start of every line of the run's output, not only at its
    // very start.
    static const QRegularExpression linha(QStringLiteral("^(\\S+\\.(?:txt|TXT)) +(\\d+)  "),
                                          QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        r.insert(m.captured(1), m.captured(2).toInt());
    }
    return r;
}
} // namespace

class TestePacoteGerar : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and shared by the tests, which run in order: the demo
    // installation that every run reads.
    QTemporaryDir m_demo;
    // Root of the output folders. Its saida/pad folder and the archive under saida/pacotes keep
    // what earlier tests wrote there.
    QTemporaryDir m_raiz;

    QString saida(const QString &nome) const { return m_raiz.path() + QStringLiteral("/saida/") + nome; }
    // Folder where the tool keeps its copy of each 2018 package, PAD and LicitaCon alike. The
    // tests check the "Cópia guardada em" line and the copies against it.
    QString enviados() const { return m_raiz.path() + QStringLiteral("/saida/pacotes/2018"); }

    QStringList pad(const QStringList &extras) const
    {
        // Fixed arguments of a PAD run for the sixth bimonth of entity 1 into saida/pad. The
        // extras, such as --arquivos and --pacote, go at the end.
        return QStringList({QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(), QStringLiteral("--bimestre"),
                            QStringLiteral("6"), QStringLiteral("--entidade"), QStringLiteral("1"),
                            QStringLiteral("--saida"), saida(QStringLiteral("pad"))})
               + extras;
    }

    // Every file of the output folder but the packages, each in the zip byte for byte (and
    // nothing else but the manifest and, last, the summary's page drawn by the window
    // program, read back with pdftotext); each row of the manifest true to its file.
    void confereComPasta(const QString &pasta, const QString &zip, const QString &statusTabela, int documentos)
    {
        QString erro;
        // Entries come back in the zip's own order as pairs of name and bytes. A non-empty error
        // fails the test and shows that error.
        const EntradasZipTeste entradas = LeZipTeste(zip, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // There must be at least the manifest and the summary, with the manifest first and the
        // summary last, because the slices below rely on that layout.
        QVERIFY(entradas.size() >= 2);
        QCOMPARE(entradas.first().first, QStringLiteral("MANIFESTO.txt"));
        QCOMPARE(entradas.last().first, QStringLiteral("RESUMO.pdf"));
        const QByteArray resumo = entradas.last().second;
        // The summary is written to a temporary folder so the Poppler tools can read it. It must
        // be one page and must name both the zip it came from and the demo entity.
        QTemporaryDir copia;
        const QString pdf = copia.filePath(QStringLiteral("RESUMO.pdf"));
        GravaArquivoInteiro(pdf, resumo);
        QCOMPARE(PaginasPdf(pdf), 1);
        const QString texto = SaidaPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(texto.contains(QStringLiteral("Origem: ") + QFileInfo(zip).fileName()), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE ARROIO DAS ARAUCÁRIAS")), qPrintable(texto));
        // The folder's files minus every zip, so the package itself and any earlier package in the
        // folder are left out.
        QStringList naPasta = QDir(pasta).entryList({QStringLiteral("*")}, QDir::Files, QDir::Name);
        naPasta.removeIf([](const QString &n) { return n.endsWith(QLatin1String(".zip")); });
        QStringList noZip;
        // Only the entries between the manifest and the summary are taken here. Each must equal
        // the file of the same name in the folder.
        for (const auto &[nome, bytes] : entradas.mid(1, entradas.size() - 2)) {
            noZip << nome;
            QVERIFY2(bytes == ConteudoTeste(pasta + QLatin1Char('/') + nome), qPrintable(nome));
        }
        // A sorted copy compares the two sets, while noZip keeps the zip's order for the manifest
        // rows below.
        QStringList ordenados = noZip;
        ordenados.sort();
        naPasta.sort();
        QCOMPARE(ordenados, naPasta);

        // With the summary appended, noZip lists every entry but the manifest, in zip order, which
        // is what the manifest's rows describe. For the PAD run, 28 files plus RESUMO.pdf give 29
        // rows and "Arquivos: 29".
        noZip.append(QStringLiteral("RESUMO.pdf"));
        const ManifestoTeste manifesto = LeManifestoTeste(entradas.first().second);
        QCOMPARE(manifesto.arquivos.size(), noZip.size());
        QVERIFY(manifesto.cabecalho.contains(QStringLiteral("Arquivos: %1").arg(noZip.size())));
        // The summary's row has "-" for lines, then its size and the SHA-256 of the exact bytes
        // stored in the zip.
        QCOMPARE(manifesto.arquivos.last(), QStringList({"RESUMO.pdf", "-", QString::number(resumo.size()),
                                                         Sha256Teste(resumo)}));
        const QMap<QString, int> status = LinhasDoStatus(statusTabela);
        int semLinhas = 0;
        // Every row but the last, which was checked above. Row i must name the i-th zip entry and
        // carry four fields: name, lines, size and hash.
        for (int i = 0; i < manifesto.arquivos.size() - 1; ++i) {
            const QStringList &l = manifesto.arquivos.at(i);
            QCOMPARE(l.size(), 4);
            QCOMPARE(l.at(0), noZip.at(i));
            const QByteArray bytes = ConteudoTeste(pasta + QLatin1Char('/') + l.at(0));
            QCOMPARE(l.at(2), QString::number(bytes.size()));
            QCOMPARE(l.at(3), Sha256Teste(bytes));
            // "-" marks a file without a line count. Such files are counted against documentos
            // instead of having their lines checked.
            if (l.at(1) == QLatin1String("-")) {
                ++semLinhas;
                continue;
            }
            // The lines column must match LinhasTeste's count of the file. status.value gives 0
            // for a file missing from the table, so only files the table shows with lines are
            // compared to it.
            QCOMPARE(l.at(1), QString::number(LinhasTeste(bytes)));
            // The status table shows the lines of the files that had information.
            if (status.value(l.at(0)) > 0)
                QCOMPARE(l.at(1), QString::number(status.value(l.at(0))));
        }
        // A PAD manifest has no such rows, so its caller passes 0; LicitaCon passes the number of
        // exported documents.
        QCOMPARE(semLinhas, documentos);
    }

private Q_SLOTS:
    // Builds the demo installation and the saida/pad folder, then generates the previous year. The
    // report is shown if GeraExercicioAnteriorDemo returns false.
    void initTestCase()
    {
        QVERIFY(m_demo.isValid() && m_raiz.isValid());
        CriaInstalacaoDemo(m_demo.path());
        QVERIFY(QDir().mkpath(saida(QStringLiteral("pad"))));
        QString relatorio;
        QVERIFY2(GeraExercicioAnteriorDemo(m_demo.path(), &relatorio), qPrintable(relatorio));
    }

    void ajuda()
    {
        // --help ends with code 0. The usage line is matched with its exact spacing, so any change
        // to the help's layout breaks this test.
        const Execucao e = Gerar({QStringLiteral("--help")});
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.saida.contains(QStringLiteral("                  [--exercicio AAAA] [--pacote]\n")));
        QVERIFY(e.saida.contains(QStringLiteral("  --pacote           depois de uma geração concluída com arquivos a "
                                                "enviar, grava o\n")));
        QVERIFY(e.saida.contains(QStringLiteral("LICITACON_<CNPJ>_<ANO>_<AAAAMMDD>.zip")));
    }

    // The demo's whole SIAPC with its decree error: the package still made, every one of the
    // 28 files in it as written, the manifest's header as the run was.
    void padDaDemonstracao()
    {
        const Execucao e = Gerar(pad({QStringLiteral("--anterior"), m_demo.path() + QStringLiteral("/ARQ2017/PAD"),
                                      QStringLiteral("--arquivos"), QStringLiteral("todos"), QStringLiteral("--pacote")}));
        // The run ends with code 1 because of the demo's decree error, yet the package is still
        // made.
        QCOMPARE(e.codigo, 1);
        const QString nome = QStringLiteral("PAD_87913452000142_2018_B6.zip");
        const QString zip = saida(QStringLiteral("pad/")) + nome;
        // Both lines must appear together and in this order, with the full paths of the package
        // and of its archived copy.
        QVERIFY2(e.saida.contains(QStringLiteral("\nPacote gerado: ") + zip + QStringLiteral("\nCópia guardada em: ")
                                  + enviados() + QLatin1Char('/') + nome + QLatin1Char('\n')),
                 qPrintable(e.saida + e.erros));
        // 0 documents, because every row but the summary's in a PAD manifest has a line count.
        confereComPasta(saida(QStringLiteral("pad")), zip, e.saida, 0);
        QCOMPARE(ConteudoTeste(enviados() + QLatin1Char('/') + nome), ConteudoTeste(zip));

        const ManifestoTeste manifesto = LeManifestoTeste(LeZipTeste(zip).first().second);
        // The error count from the run's output, to compare with the manifest's "Erros na geração"
        // line.
        const QRegularExpressionMatch erros = QRegularExpression(QStringLiteral("\nErros \\((\\d+)\\):\n")).match(e.saida);
        QVERIFY(erros.hasMatch());
        // Ten header lines: six fixed ones, then the generation time, the errors, the file count
        // and an empty line.
        QCOMPARE(manifesto.cabecalho.size(), 10);
        QCOMPARE(manifesto.cabecalho.mid(0, 6),
                 QStringList({"MANIFESTO DO PACOTE PAD_87913452000142_2018_B6.zip", "Sistema: SIAPC/PAD",
                              "Entidade: 87913452000142 PREFEITURA MUNICIPAL DE ARROIO DAS ARAUCÁRIAS",
                              "Exercício: 2018", "Bimestre: 6", "Período: 01/11/2018 a 31/12/2018"}));
        // The time changes on each run, so only its shape is checked.
        QVERIFY2(QRegularExpression(QStringLiteral("^Gerado em: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                     .match(manifesto.cabecalho.at(6))
                     .hasMatch(),
                 qPrintable(manifesto.cabecalho.at(6)));
        QCOMPARE(manifesto.cabecalho.mid(7),
                 QStringList({QStringLiteral("Erros na geração: ") + erros.captured(1), "Arquivos: 29", ""}));
        // The 28 written files fill rows 0 to 27, from EMPENHO.txt to LEIAME.txt, and the summary
        // is row 28.
        QCOMPARE(manifesto.arquivos.first().first(), QStringLiteral("EMPENHO.txt"));
        QCOMPARE(manifesto.arquivos.at(27).first(), QStringLiteral("LEIAME.txt"));
        QCOMPARE(manifesto.arquivos.last().first(), QStringLiteral("RESUMO.pdf"));
    }

    // Two packages of the same bimonth: the archive keeps both, the first as it was; the
    // output folder has the latest.
    void segundoPacoteDoMesmoPeriodo()
    {
        const QString nome = QStringLiteral("PAD_87913452000142_2018_B6.zip");
        // Empties the archive so the copy left by padDaDemonstracao is not counted among the two.
        QDir(enviados()).removeRecursively();
        // Two runs of the same bimonth, each with a single file, so both packages get the same
        // plain name.
        const Execucao a = Gerar(pad({QStringLiteral("--arquivos"), QStringLiteral("CREDOR"), QStringLiteral("--pacote")}));
        QCOMPARE(a.codigo, 0);
        const QByteArray primeiro = ConteudoTeste(enviados() + QLatin1Char('/') + nome);
        const Execucao b = Gerar(pad({QStringLiteral("--arquivos"), QStringLiteral("RECURSO"), QStringLiteral("--pacote")}));
        QCOMPARE(b.codigo, 0);

        // The first copy keeps the plain name, and the second gets a suffix of eight digits, a
        // hyphen and six digits. Sorting by name puts the plain one first, because '.' sorts
        // before '_'.
        const QStringList arquivados = QDir(enviados()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(arquivados.size(), 2);
        QCOMPARE(arquivados.first(), nome);
        QVERIFY2(QRegularExpression(QStringLiteral("^PAD_87913452000142_2018_B6_\\d{8}-\\d{6}\\.zip$"))
                     .match(arquivados.last())
                     .hasMatch(),
                 qPrintable(arquivados.last()));
        QVERIFY2(b.saida.contains(QStringLiteral("Cópia guardada em: ") + enviados() + QLatin1Char('/') + arquivados.last()),
                 qPrintable(b.saida));
        // The first copy is left untouched by the second run.
        QCOMPARE(ConteudoTeste(enviados() + QLatin1Char('/') + nome), primeiro);
        QCOMPARE(LeZipTeste(enviados() + QLatin1Char('/') + nome).at(1).first, QStringLiteral("CREDOR.TXT"));
        const EntradasZipTeste segundo = LeZipTeste(enviados() + QLatin1Char('/') + arquivados.last());
        // The second package holds only its own run's file between the manifest and the summary,
        // not the CREDOR file of the first run.
        QCOMPARE(segundo.size(), 3);
        QCOMPARE(segundo.at(1).first, QStringLiteral("RECURSO.txt"));
        QCOMPARE(segundo.at(2).first, QStringLiteral("RESUMO.pdf"));
        QCOMPARE(segundo.at(1).second, ConteudoTeste(saida(QStringLiteral("pad/RECURSO.txt"))));
        // The package left in the output folder is the latest one, equal byte for byte to the
        // second copy.
        QCOMPARE(ConteudoTeste(saida(QStringLiteral("pad/")) + nome),
                 ConteudoTeste(enviados() + QLatin1Char('/') + arquivados.last()));
    }

    // A run with nothing to send makes no package and says so; the run's code stays.
    void nadaAEnviar()
    {
        // A fresh empty folder, so the listing at the end sees only this run's files.
        QDir(saida(QStringLiteral("vazio"))).removeRecursively();
        QVERIFY(QDir().mkpath(saida(QStringLiteral("vazio"))));
        const Execucao e = Gerar({QStringLiteral("pad"), QStringLiteral("--pasta"), m_demo.path(),
                                  QStringLiteral("--bimestre"), QStringLiteral("6"), QStringLiteral("--entidade"),
                                  QStringLiteral("1"), QStringLiteral("--saida"), saida(QStringLiteral("vazio")),
                                  QStringLiteral("--arquivos"), QStringLiteral("CTA_OPER"), QStringLiteral("--pacote")});
        // The run's code stays 0, and the refusal is reported only on the error stream.
        QCOMPARE(e.codigo, 0);
        QVERIFY2(e.erros.contains(QStringLiteral("Nenhum arquivo a enviar: o pacote não foi gerado.\n")),
                 qPrintable(e.erros));
        QVERIFY(!e.saida.contains(QStringLiteral("Pacote gerado")));
        // The folder holds the written file and no zip.
        QCOMPARE(QDir(saida(QStringLiteral("vazio"))).entryList(QDir::Files), QStringList{QStringLiteral("CTA_OPER.txt")});
    }

    // LicitaCon's package holds the 22 files and the exported documents, as written.
    void licitaconDaDemonstracao()
    {
        const QString pasta = saida(QStringLiteral("licitacon"));
        QVERIFY(QDir().mkpath(pasta));
        // LicitaCon has no bimonth. The period ends with --fim, whose date also appears at the end
        // of the package's name.
        const Execucao e = Gerar({QStringLiteral("licitacon"), QStringLiteral("--pasta"), m_demo.path(),
                                  QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--fim"),
                                  QStringLiteral("31/12/2018"), QStringLiteral("--saida"), pasta,
                                  QStringLiteral("--sem-marcar"), QStringLiteral("--pacote")});
        QCOMPARE(e.codigo, 1);
        const QString nome = QStringLiteral("LICITACON_87913452000142_2018_20181231.zip");
        QVERIFY2(e.saida.contains(QStringLiteral("\nPacote gerado: ") + pasta + QLatin1Char('/') + nome),
                 qPrintable(e.saida + e.erros));
        // Documents are whatever the folder holds beyond the 22 layout files and the zip, so 30
        // files mean 7 documents. They are the manifest rows with "-" for lines.
        const int documentos = int(QDir(pasta).entryList(QDir::Files).size()) - 22 - 1;
        QVERIFY2(documentos > 0, "the demo exports documents");
        confereComPasta(pasta, pasta + QLatin1Char('/') + nome, e.saida, documentos);
        // The archived copy goes to the same 2018 folder as PAD's packages.
        QCOMPARE(ConteudoTeste(enviados() + QLatin1Char('/') + nome), ConteudoTeste(pasta + QLatin1Char('/') + nome));
        const ManifestoTeste manifesto = LeManifestoTeste(LeZipTeste(pasta + QLatin1Char('/') + nome).first().second);
        // LicitaCon's header has no bimonth line, so the period follows the year directly.
        QCOMPARE(manifesto.cabecalho.mid(0, 5),
                 QStringList({"MANIFESTO DO PACOTE LICITACON_87913452000142_2018_20181231.zip", "Sistema: LicitaCon",
                              "Entidade: 87913452000142 PREFEITURA MUNICIPAL DE ARROIO DAS ARAUCÁRIAS",
                              "Exercício: 2018", "Período: 01/01/2018 a 31/12/2018"}));
    }
};

QTEST_GUILESS_MAIN(TestePacoteGerar)
#include "test_pacote_gerar.moc"

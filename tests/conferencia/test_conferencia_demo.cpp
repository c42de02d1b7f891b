// Every file a demo generation writes reads back with zero findings through the same record
// descriptions the writers used, and "tcers-gerar conferir" reports exactly the demo's known data problems.
#include "Fixtures.h"
#include "conferencia/RegraConferencia.h"
#include "ferramentas/CriacaoBanco.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "LinhaComando.h"

namespace {
// Reads back every file in the folder that ReconheceArquivo recognises, in name order, counting
// the files and the records LeitorArquivo yields. It returns each reader finding as "file line
// code message". Both counters are reset to zero first, so the pointers must be valid. An empty
// result means every written file parsed cleanly through the same record descriptions.
QStringList Achados(const QString &pasta, int *arquivos, int *registros)
{
    QStringList achados;
    *arquivos = 0;
    *registros = 0;
    // Sorting by name keeps the order of the returned findings stable, so a failing QCOMPARE shows
    // the same list from run to run.
    for (const QFileInfo &info : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
        if (ReconheceArquivo(info.fileName()) == FamiliaArquivo::Nenhuma)
            continue; // exported documents beside the LicitaCon files
        ++*arquivos;
        // The reader's findings are collected even when abre() fails, so whatever it recorded
        // about a failed open still reaches the result; only the record count is skipped.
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
// The findings "tcers-gerar conferir" prints, one per line.
QStringList Achados(const Execucao &conferida)
{
    // section(marker, 1) keeps everything after the first "\nAchados:\n". If the marker is absent
    // it yields an empty string, and the list comes back empty. Empty lines are dropped, so a
    // trailing newline adds no entry.
    QStringList achados;
    for (const QString &linha : conferida.saida.section(QStringLiteral("\nAchados:\n"), 1).split(QLatin1Char('\n')))
        if (!linha.isEmpty())
            achados.append(linha);
    return achados;
}

// The rows a generation printed for its error list under the file of the checks.
qsizetype LinhasConferencia(const Execucao &geracao)
{
    // Stdout and stderr are joined before counting, so the count does not depend on which stream
    // carried the check rows.
    return (geracao.saida + geracao.erros).count(QStringLiteral("  CONFERENCIA  "));
}
} // namespace

// One demo installation, built once, is shared by every row of both data-driven tests; each row
// writes to its own temporary output folder.
class TesteConferenciaDemo : public QObject
{
    Q_OBJECT

private:
    // Holds the demo installation; the directory and everything generated in it are removed when
    // the test object is destroyed.
    QTemporaryDir m_demo;

private Q_SLOTS:
    // Runs once before pad() and licitacon(). pad() passes m_demo/ARQ2017/PAD as --anterior, so
    // last year's generation must exist first; its report becomes the failure message.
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
        // Only the first four double-space fields of each finding are compared in pad(), so
        // messages are left out here.
        QTest::addColumn<QStringList>("esperados"); // rule, file, line, code of each finding
        // By entity the set is consistent. The group reports as the prefeitura: the câmara's
        // organ, unit and payments are left out of ORGAO, UNIORCAM and PAGAMENT but not of
        // EMPENHO and BAL_DESP.
        QTest::newRow("entidade") << QStringList{QStringLiteral("--entidade"), QStringLiteral("1")} << QStringList();
        // Duplicate entries are deliberate: QCOMPARE on the lists checks order and multiplicity,
        // so two findings on the same line must appear twice.
        QTest::newRow("grupo") << QStringList{QStringLiteral("--grupo"), QStringLiteral("1")}
                               << QStringList{"CONF_03  EMPENHO.txt  linha 9  REFERENCIA",
                                              "CONF_03  EMPENHO.txt  linha 9  REFERENCIA",
                                              "CONF_04  BAL_DESP.txt  linha 2  REFERENCIA",
                                              "CONF_04  BAL_DESP.txt  linha 2  REFERENCIA",
                                              "CONF_12  BAL_DESP.txt  linha 2  DOTACAO",
                                              "CONF_12  BAL_DESP.txt  linha 3  DOTACAO",
                                              "CONF_12  BAL_DESP.txt  linha 4  DOTACAO",
                                              "CONF_12  BAL_DESP.txt  linha 5  DOTACAO",
                                              "CONF_12  BAL_DESP.txt  linha 6  DOTACAO",
                                              "CONF_12  BAL_DESP.txt  linha 0  DOTACAO",
                                              "CONF_12  BAL_DESP.txt  linha 18  DOTACAO"};
    }

    // The 28 PAD files of the sixth bimonth, last year's merged and rebuilt ones included.
    void pad()
    {
        // The row's option, --entidade 1 or --grupo 1, is appended after the common arguments.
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
        // The generated files must read back with no findings at all, whatever problems conferir
        // later reports about the data.
        int arquivos = 0, registros = 0;
        QCOMPARE(Achados(saida.path(), &arquivos, &registros), QStringList());
        QCOMPARE(arquivos, 28);
        // More than 100 records overall shows the 28 files carry data and are not only headers.
        QVERIFY(registros > 100);

        QFETCH(QStringList, esperados);
        const Execucao conferida = Gerar({QStringLiteral("conferir"), saida.path()});
        // Expected exit code: 0 when the row expects no findings, 1 otherwise.
        QCOMPARE(conferida.codigo, esperados.isEmpty() ? 0 : 1);
        // Each of these rules must be reported as checked in every row, whether or not it finds
        // anything.
        for (const char *regra : {"01", "02", "05", "06", "07", "08", "09", "10", "11"})
            QVERIFY2(conferida.saida.contains(QStringLiteral("\nCONF_%1  conferida ").arg(QLatin1String(regra))),
                     qPrintable(conferida.saida));
        QStringList achados;
        // section("  ", 0, 3) keeps rule, file, "linha N" and code. For example, "CONF_12
        // BAL_DESP.txt  linha 2  DOTACAO  msg" becomes "CONF_12  BAL_DESP.txt  linha 2  DOTACAO".
        for (const QString &linha : Achados(conferida))
            achados.append(linha.section(QStringLiteral("  "), 0, 3));
        QCOMPARE(achados, esperados);
        // The generation ran the same checks at its end, so it printed one CONFERENCIA row per
        // expected finding.
        QCOMPARE(LinhasConferencia(e), esperados.size());
    }

    void licitacon_data()
    {
        // The period options, appended to the common licitacon arguments; they also choose the
        // year the contract findings name.
        QTest::addColumn<QStringList>("periodo");
        QTest::addColumn<QStringList>("esperados");
        // Contract 0003/18's process is not its bid's, and a member of commission 3 is not in
        // the register: the demo's own data problems.
        // The fields the court refuses, each on its line: the empty lots and items of bid 388/18
        // among them.
        const auto Dominios = [](const char *linhaSequencia) {
            // Builds a complete CONF_16 line, message included. The description goes through
            // fromUtf8 because it carries accented text.
            const auto campo = [](const char *arquivo, const char *linha, const char *nome, const char *descricao) {
                return QStringLiteral("CONF_16  %1  linha %2  %3  Campo %3 em branco: campo obrigatório (%4), não pode "
                                      "ficar em branco.")
                    .arg(QLatin1String(arquivo), QLatin1String(linha), QLatin1String(nome), QString::fromUtf8(descricao));
            };
            const char *documento = "CPF, CNPJ ou documento da pessoa";
            return QStringList{campo("PESSOAS.txt", "15", "NR_DOCUMENTO", documento),
                               campo("PESSOAS.txt", "18", "TP_PESSOA", "tipo de pessoa"),
                               campo("MEMCOMISSAO.txt", "6", "TP_ATRIBUICAO", "tipo de atribuição do membro"),
                               campo("LICITACAO.txt", "3", "ANO_LICITACAO", "ano da licitação"),
                               campo("LICITANTE.txt", "3", "NR_DOCUMENTO_LICITANTE", documento),
                               campo("LOTE.txt", "6", "NR_LOTE", "número do lote"),
                               campo("ITEM.txt", "6", "NR_LOTE", "número do lote"),
                               campo("ITEM.txt", "6", "NR_ITEM", "número do item"),
                               campo("ITEM.txt", "6", "NR_ITEM_ORIGINAL", "número do item"),
                               campo("LOTE_PROP.txt", "10", "NR_LOTE", "número do lote"),
                               campo("LOTE_PROP.txt", "11", "NR_LOTE", "número do lote"),
                               campo("ITEM_PROP.txt", "10", "NR_LOTE", "número do lote"),
                               campo("ITEM_PROP.txt", "10", "NR_ITEM", "número do item"),
                               campo("ITEM_PROP.txt", "11", "NR_LOTE", "número do lote"),
                               campo("ITEM_PROP.txt", "11", "NR_ITEM", "número do item"),
                               campo("DOTACAO_CON.txt", "6", "CD_PROJETO_ATIVIDADE", "projeto/atividade"),
                               campo("DOTACAO_CON.txt", "6", "CD_RECURSO_ORCAMENTARIO", "recurso orçamentário"),
                               campo("DOTACAO_CON.txt", "6", "CD_NATUREZA_DESPESA", "natureza da despesa"),
                               campo("RESPONSAVEL_CON.txt", "2", "NR_DOCUMENTO_RESPONSAVEL", documento),
                               campo("ITEM_CON.txt", "4", "NR_ITEM", "número do item"),
                               campo("EVENTO_CON.txt", linhaSequencia, "SQ_EVENTO", "sequência do evento")};
        };
        const auto achados = [Dominios](const char *ano, const char *linhaEvento, const char *linhaSequencia) {
            const QString contrato =
                QStringLiteral("Contrato 0003/%1 da licitação 123/2018 PRD de ").arg(QLatin1String(ano));
            return QStringList{
                "CONF_14  DOTACAO_CON.txt  linha 2  REFERENCIA  " + contrato
                    + "DOTACAO_CON.txt (1 registro) não consta de CONTRATO.txt.",
                "CONF_14  RESPONSAVEL_CON.txt  linha 2  REFERENCIA  " + contrato
                    + "RESPONSAVEL_CON.txt (1 registro) não consta de CONTRATO.txt.",
                "CONF_14  EVENTO_CON.txt  linha " + QLatin1String(linhaEvento) + "  REFERENCIA  " + contrato
                    + "EVENTO_CON.txt (2 registros) não consta de CONTRATO.txt.",
                "CONF_14  DOCUMENTO_CON.txt  linha 2  REFERENCIA  " + contrato
                    + "DOCUMENTO_CON.txt (3 registros) não consta de CONTRATO.txt.",
                "CONF_15  MEMCOMISSAO.txt  linha 11  REFERENCIA  Pessoa documento 41832091709 (tipo P) de MEMCOMISSAO.txt "
                "(1 registro) não consta de PESSOAS.txt."}
                   + Dominios(linhaSequencia);
        };
        QTest::newRow("layout 1.4") << QStringList{QStringLiteral("--fim"), QStringLiteral("31/12/2018")}
                                    << achados("2018", "2", "3");
        QTest::newRow("layout 1.3") << QStringList{QStringLiteral("--fim"), QStringLiteral("30/11/2017"),
                                                   QStringLiteral("--exercicio"), QStringLiteral("2017")}
                                    << achados("2017", "6", "7");
    }

    // The 22 LicitaCon files, with the documents exported beside them, in both layouts.
    void licitacon()
    {
        QFETCH(QStringList, periodo);
        // A fresh folder per row, so the file count of 22 is not mixed with the other layout's
        // output.
        QTemporaryDir saida;
        const Execucao e = Gerar(QStringList{QStringLiteral("licitacon"), QStringLiteral("--pasta"), m_demo.path(),
                                             QStringLiteral("--entidade"), QStringLiteral("1"),
                                             QStringLiteral("--saida"), saida.path(), QStringLiteral("--sem-marcar")}
                                 + periodo);
        QVERIFY2(e.codigo == 0 || e.codigo == 1, qPrintable(e.erros));
        int arquivos = 0, registros = 0;
        // As in pad(), the written files must read back without findings.
        QCOMPARE(Achados(saida.path(), &arquivos, &registros), QStringList());
        QCOMPARE(arquivos, 22);
        QVERIFY(registros > 20);

        QFETCH(QStringList, esperados);
        const Execucao conferida = Gerar({QStringLiteral("conferir"), saida.path()});
        // Both rows carry the demo's known problems, so conferir must exit with 1.
        QCOMPARE(conferida.codigo, 1);
        // Unlike pad(), the whole lines are compared, messages included.
        QCOMPARE(Achados(conferida), esperados);
        // The run checked its own files at its end: the same findings are in its error list.
        QCOMPARE(LinhasConferencia(e), esperados.size());
    }
};

// Runs without a GUI application, since no window is opened.
QTEST_GUILESS_MAIN(TesteConferenciaDemo)
#include "test_conferencia_demo.moc"

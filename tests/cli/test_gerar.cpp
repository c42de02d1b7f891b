// tcers-gerar run as a separate program on a demo installation: exit codes, the status
// table, the error list and the messages on stderr.
#include "Fixtures.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "ferramentas/CriacaoBanco.h"

#include <QSqlQuery>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "LinhaComando.h"

namespace {
// The records of a LicitaCon file: its lines after the header (which holds today's date).
QStringList Registros(const QString &arquivo)
{
    // Returns a single marker line naming the path when the file cannot be opened, so a comparison
    // fails and shows which file was missing instead of matching an empty list.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("(sem o arquivo %1)").arg(arquivo)};
    // Lines end in CRLF and each byte is read as one Latin-1 character.
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // A final CRLF leaves an empty last piece. For example, "H\r\nA\r\nB\r\n" splits into H, A, B
    // and an empty piece; dropping that piece and then the header leaves A and B.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    if (!linhas.isEmpty())
        linhas.removeFirst();
    return linhas;
}

// Returns an empty array when the file cannot be opened, so a missing document compares unequal to
// stored bytes.
QByteArray Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// QTest runs the slots in declaration order, after initTestCase and with init before each one. A
// _data slot is paired with its test by name, not by position. All tests share m_demo's
// installation, so a test that writes to its database restores it before it returns.
class TesteGerar : public QObject
{
    Q_OBJECT

private:
    // Demo installation with the 2018 database, plus the earlier years GeraExercicioAnteriorDemo
    // adds; shared by every test.
    QTemporaryDir m_demo;
    // Output folder for the runs built with base; init empties it before each test function.
    QTemporaryDir m_saida;

    // Common arguments of a "pad" run for bimestre 6 on the demo, writing into m_saida. Callers
    // append the entity or group and any other options.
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
        QString relatorio;
        // The preparation of earlier years must succeed, and its report must mention 21 files; the
        // report is printed on failure.
        QVERIFY2(GeraExercicioAnteriorDemo(m_demo.path(), &relatorio), qPrintable(relatorio));
        QVERIFY2(relatorio.contains(QStringLiteral("(21 arquivos;")), qPrintable(relatorio));
    }

    void init()
    {
        // removeRecursively deletes the folder itself, so mkpath recreates the same path that
        // QTemporaryDir still owns and removes at the end.
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
    }

    void ajuda()
    {
        // codigo is compared as the exit status; the help text is expected in saida, with 0 as the
        // status.
        const Execucao e = Gerar({QStringLiteral("--help")});
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.saida.startsWith(QStringLiteral("Uso:\n  tcers-gerar pad --pasta PASTA --bimestre N")));
        QVERIFY(e.saida.contains(QStringLiteral("  --exercicio AAAA   o banco de dados de outro exercício")));
        QVERIFY(e.saida.contains(QStringLiteral("\"todos\": todos, com o TCE_4111,")));
    }

    // None of the rows passes --pasta. Each one is expected to be refused on its options alone,
    // with exit 2 and the message at the start of erros.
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
        QTest::newRow("exercicio de dois digitos")
            << QStringList({"pad", "--bimestre", "6", "--entidade", "1", "--saida", "/tmp", "--exercicio", "17"})
            << "O exercício deve ter quatro dígitos (por exemplo 2017).";
        QTest::newRow("licitacon sem data final")
            << QStringList({"licitacon", "--entidade", "1", "--saida", "/tmp"}) << "Informe --fim.";
        QTest::newRow("licitacon sem entidade")
            << QStringList({"licitacon", "--fim", "31/12/2018", "--saida", "/tmp"})
            << "Informe --entidade ou --grupo (um dos dois).";
        // XPTO is not one of the known file names, so the run must refuse it by name.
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
        // startsWith, so the refusal message must be the very first text on stderr.
        QVERIFY2(e.erros.startsWith(mensagem), qPrintable(e.erros));
    }

    // LicitaCon from the command line: a refused date is refused as in the window; a dry
    // run reports and exits as "pad" does.
    void licitacon()
    {
        QTemporaryDir saida;
        const QStringList comum = {QStringLiteral("licitacon"), QStringLiteral("--pasta"), m_demo.path(),
                                   QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--saida"),
                                   saida.path(), QStringLiteral("--sem-marcar")};
        // 31/02/2018 is not a real date; the run must be refused with exit 2 and the date echoed
        // back.
        const Execucao recusada = Gerar(comum + QStringList{QStringLiteral("--fim"), QStringLiteral("31/02/2018")});
        QCOMPARE(recusada.codigo, 2);
        QVERIFY2(recusada.erros.contains(QStringLiteral("Data final inválida: 31/02/2018")), qPrintable(recusada.erros));
        const Execucao e = Gerar(comum + QStringList{QStringLiteral("--fim"), QStringLiteral("31/12/2018")});
        // Either 0 or 1 is accepted, since the demo data may or may not raise errors. Either way
        // the status table header must open stdout.
        QVERIFY2(e.codigo == 0 || e.codigo == 1, qPrintable(e.erros));
        QVERIFY2(e.saida.startsWith(QStringLiteral("Arquivo            Linhas  Status\n")), qPrintable(e.saida));
    }

    // The demo's decree without a law date: every file written ("todos" adds the journal and
    // its two files), last year's from the December files of the 2017 database, exit 1, the
    // error listed.
    void demonstracaoComErros()
    {
        const Execucao e = Gerar(base({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--anterior"),
                                       m_demo.path() + QStringLiteral("/ARQ2017/PAD"), QStringLiteral("--arquivos"),
                                       QStringLiteral("todos")}));
        // 1 is the status for files generated with errors, which the warning line also reports.
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erros.contains(QStringLiteral(
                     "[aviso] Resultado...: Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!")),
                 qPrintable(e.erros));
        QVERIFY(e.saida.startsWith(QStringLiteral("Arquivo            Linhas  Status\n")));
        // A status line is the file name, spaces for padding, the row count, two spaces and the
        // status text.
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nDECRETO.txt +\\d+  Dados incorretos no arquivo\n"))));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nEMPENHO.txt +\\d+  Gerado com Sucesso\n"))));
        // The error list line: error code, file name and then the detail.
        QVERIFY(e.saida.contains(QStringLiteral("\nDEC_06  DECRETO  ")));
        // Every listed name must exist in the output folder; the failing name is printed.
        for (const char *arquivo : {"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "BAL_REC.txt", "RECEITA.txt",
                                    "BAL_DESP.txt", "BAL_VER.txt", "BVER_ENC.txt", "RD_EXTRA.txt", "DECRETO.txt",
                                    "ORGAO.TXT", "UNIORCAM.TXT", "FUNCAO.TXT", "SUBFUNC.TXT", "PROGRAMA.TXT",
                                    "PROJATIV.TXT", "RUBRICA.txt", "RECURSO.txt", "CREDOR.TXT", "CTA_DISP.txt",
                                    "CTA_OPER.txt", "BREC_ANT.TXT", "REC_ANT.txt", "BRUB_ANT.txt", "BVER_ANT.txt",
                                    "TCE_4111.txt", "CADASTRO.txt", "LEIAME.txt"})
            QVERIFY2(QFile::exists(m_saida.path() + QLatin1Char('/') + QLatin1String(arquivo)), arquivo);
        // Exactly 28 files, so no extra file was written beyond the list above.
        QCOMPARE(QDir(m_saida.path()).entryList(QDir::Files).size(), 28);
        // Last year's lines come first: the 2017 run's organs (merged from its empty 2016
        // file), then 2018's, all of one record length.
        QFile orgao(m_saida.path() + QStringLiteral("/ORGAO.TXT"));
        QVERIFY(orgao.open(QIODevice::ReadOnly));
        // Split on '\n' only, so each line keeps any '\r'. Both files are split the same way, so
        // byte comparisons between them still hold.
        const QList<QByteArray> linhas = orgao.readAll().split('\n');
        QFile orgao2017(m_demo.path() + QStringLiteral("/ARQ2017/PAD/ORGAO.TXT"));
        QVERIFY(orgao2017.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas2017 = orgao2017.readAll().split('\n');
        // 12 pieces: the header, 10 organs and the trailer. The trailer has no line end after it,
        // and its count of 10 is zero-padded to ten digits.
        QCOMPARE(linhas2017.size(), 12); // header, 10 organs, trailer
        QCOMPARE(linhas2017.last(), QByteArray("FINALIZADOR0000000010"));
        QVERIFY(linhas2017.at(1).startsWith("201702GABINETE DO PREFEITO "));
        // 22 pieces: the header, 10 lines from 2017, 10 from 2018 and a trailer counting 20. Index
        // 11 is therefore the first 2018 organ.
        QCOMPARE(linhas.size(), 22);
        QCOMPARE(linhas.last(), QByteArray("FINALIZADOR0000000020"));
        QVERIFY(linhas.at(11).startsWith("201802GABINETE DO PREFEITO "));
        // Pieces 1 to 10 must equal the 2017 file byte for byte.
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(linhas.at(i), linhas2017.at(i));
    }

    // The December before the first year: the seven budget tables with the run's header for
    // 2016 (the prefeitura, the year's end twice) and a trailer of no records.
    void tabelasDoAnoAntesDoPrimeiro()
    {
        const QString pasta = m_demo.path() + QStringLiteral("/ARQ2016/PAD/");
        // Header fields in order: 14-digit registry number, "0101", the year, the start and end
        // dates (both the year's end), and the name. The name literal is 45 bytes, padded with
        // spaces to 80.
        QByteArray cabecalho = "87913452000142" "0101" "2016" "31122016" "31122016"
                               "PREFEITURA MUNICIPAL DE ARROIO DAS ARAUC\xc1RIAS";
        cabecalho.append(QByteArray(80 - 45, ' '));
        // 14 + 4 + 4 + 8 + 8 + 80 = 118 bytes.
        QCOMPARE(cabecalho.size(), 14 + 4 + 4 + 8 + 8 + 80);
        const QStringList nomes = {"FUNCAO.TXT", "ORGAO.TXT", "PROGRAMA.TXT", "PROJATIV.TXT",
                                   "RUBRICA.TXT", "SUBFUNC.TXT", "UNIORCAM.TXT"};
        // Sorted by name, the folder must hold exactly these seven files, with the .TXT suffix in
        // upper case.
        QCOMPARE(QDir(pasta).entryList(QDir::Files, QDir::Name), nomes);
        for (const QString &nome : nomes) {
            QFile f(pasta + nome);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The whole content is the header, CRLF and a trailer counting zero records, with no
            // line end after it.
            QCOMPARE(f.readAll(), cabecalho + "\r\nFINALIZADOR0000000000");
        }
    }

    // The 2017 database: the same municipality a year earlier. Dates and year texts moved
    // back, codes that look like years kept.
    void bancoDoAnoAnterior()
    {
        QStringList valores;
        // Each le call reads the first column of the first row of its query and appends it to
        // valores, so valores follows the order of the calls.
        ComConexaoTransitoria(m_demo.path() + QStringLiteral("/ARQ2017/KOVA2017.FDB"), [&](QSqlDatabase &db) {
            Consulta q(db);
            const auto le = [&](const QString &sql) {
                q.abre(sql);
                QVERIFY(q.proxima());
                valores.append(q.query().value(0).toString());
                q.fecha();
            };
            le(QStringLiteral("select MEXER from CADCLI"));
            le(QStringLiteral("select cast(DATAE as varchar(10)) || ' ' || ANO_RESTO || ' ' || PRODU from DESPES "
                              "where PKEMP = 2"));
            // Counts DESPES rows still dated 2018; 0 means every date was moved back.
            le(QStringLiteral("select count(*) from DESPES where extract(year from DATAE) = 2018"));
            le(QStringLiteral("select min(DATAE) || ' ' || max(DATAE) from CONDIA_TCE"));
            le(QStringLiteral("select count(distinct ANO_DOC) || ' ' || min(ANO_DOC) || ' ' || max(ANO_DOC) "
                              "from CONDIA_TCE where ANO_DOC is not null"));
            le(QStringLiteral("select DECRETO || ' ' || LEI || ' ' || DTLEI from CADDECRETO where DECRETO starting "
                              "with '3.501/'"));
            // The code '2016' looks like a year but must still exist under that same code.
            le(QStringLiteral("select NOME from TABPROJATIV where PROJATIV = '2016'"));
            le(QStringLiteral("select CGC || ' ' || TRAVA from TABEMPRESA where EMPRESA = 1"));
        });
        // In order: the year in CADCLI; row 2 of DESPES dated 2016 with its year field and text
        // moved back; no 2018 rows; CONDIA_TCE dates inside 2017; two document years, 2016 and
        // 2017; the decree and law with their years moved back; the project name found by its kept
        // code; and the company row with its lock date at the end of 2017.
        QCOMPARE(valores,
                 QStringList({"2017",
                              "2016-11-20 2016 RECAPEAMENTO ASFÁLTICO DA AVENIDA BRASIL - CONTRATO 044/2016 - SALDO",
                              "0", "2017-01-01 2017-12-28", "2 2016 2017", "3.501/2017 4.120/2016 2016-12-20",
                              "PROMOÇÃO DE EVENTOS CULTURAIS", "87.913.452/0001-42 2017-12-31"}));
    }

    // --exercicio opens that year's database of the installation: the files say 2017.
    void outroExercicio()
    {
        // FUNCAO from the 2017 database, with last year's tables taken from the ARQ2016 folder
        // that tabelasDoAnoAntesDoPrimeiro checks.
        const Execucao e = Gerar(base({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--exercicio"),
                                       QStringLiteral("2017"), QStringLiteral("--arquivos"), QStringLiteral("FUNCAO"),
                                       QStringLiteral("--anterior"), m_demo.path() + QStringLiteral("/ARQ2016/PAD")}));
        QVERIFY2(e.codigo == 0, qPrintable(e.erros));
        QFile f(m_saida.path() + QStringLiteral("/FUNCAO.TXT"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The header fields now carry 2017 in the year and in both dates.
        QVERIFY(f.readLine().startsWith("87913452000142" "0101" "2017" "31122017" "31122017" "PREFEITURA "));
    }

    void exercicioSemBanco()
    {
        // The installation has no 2015 database. The run must stop with exit 2, the fixed message
        // and the ARQ2015 folder name.
        const Execucao e = Gerar(base({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--exercicio"),
                                       QStringLiteral("2015"), QStringLiteral("--arquivos"), QStringLiteral("FUNCAO")}));
        QCOMPARE(e.codigo, 2);
        QVERIFY2(e.erros.contains(QStringLiteral("Base de Dados do sistema não encontrada !!!")), qPrintable(e.erros));
        QVERIFY2(e.erros.contains(QStringLiteral("ARQ2015")), qPrintable(e.erros));
    }

    void semErros()
    {
        // --grupo instead of --entidade. File names are comma-separated and matched in any case,
        // so "credor" is accepted.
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
        // Only CREDOR and CTA_OPER are written. Their queries go to the temporary consultas
        // folder.
        const Execucao e = Gerar(base({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--arquivos"),
                                       QStringLiteral("CREDOR,CTA_OPER"), QStringLiteral("--medir"),
                                       QStringLiteral("--consultas"), consultas.path()}));
        QCOMPARE(e.codigo, 0);
        // 55 creditors, the foreign supplier of the procurement and a contract fiscal.
        QVERIFY2(e.saida.contains(QRegularExpression(QStringLiteral("\nMEDICAO CREDOR 57 \\d+\\.\\d\n"))),
                 qPrintable(e.saida));
        // CTA_OPER writes 0 rows but still gets a MEDICAO line.
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nMEDICAO CTA_OPER 0 \\d+\\.\\d\n"))));
        // MEMORIA must be a positive integer without a leading zero.
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nMEMORIA [1-9]\\d*\n"))));
        QVERIFY(e.saida.contains(QRegularExpression(QStringLiteral("\nPAUSA_MAXIMA \\d+\\.\\d\n"))));
        // The consultas folder holds only CREDOR.sql after this run.
        QCOMPARE(QDir(consultas.path()).entryList(QDir::Files), QStringList{QStringLiteral("CREDOR.sql")});

        // "buscar" runs the saved SQL file against the demo installation.
        const Execucao b = Gerar({QStringLiteral("buscar"), QStringLiteral("--pasta"), m_demo.path(),
                                  QStringLiteral("--sql"), consultas.filePath(QStringLiteral("CREDOR.sql"))});
        QCOMPARE(b.codigo, 0);
        // Rows, whole time, time to the first row (never more than the whole).
        const QRegularExpressionMatch busca =
            QRegularExpression(QStringLiteral("^BUSCA 57 (\\d+\\.\\d) (\\d+\\.\\d)\n")).match(b.saida);
        QVERIFY2(busca.hasMatch(), qPrintable(b.saida));
        QVERIFY(busca.captured(2).toDouble() <= busca.captured(1).toDouble());
    }

    void verificacoesRecusadas_data()
    {
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QString>("mensagem");
        // An entity that is not a number is refused before any query runs, with the text echoed
        // back and exit 2.
        QTest::newRow("entidade que nao e numero")
            << QStringList({"--entidade", "1 OR 1=1"})
            << "[informacao] Atenção: O código da Entidade Contábil não é válido: 1 OR 1=1";
        // ORGAO needs last year's files, and base passes no --anterior here, so the run is
        // refused.
        QTest::newRow("sem arquivos do ano anterior")
            << QStringList({"--entidade", "1", "--arquivos", "ORGAO"})
            << "[erro] Erro: Arquivo ORGAO.TXT não encontrado no diretório dos Arquivos Auxiliares!";
    }

    // The large municipality multiplies the bids, with their lots, items, proposals and events,
    // and the contracts: each copy is another bid or contract in the files, not a repeat.
    void grandeMultiplicaLicitacoes()
    {
        QTemporaryDir grande;
        QVERIFY(grande.isValid());
        // Builds a separate large installation with a factor of 3, so it leaves the shared demo
        // untouched.
        CriaInstalacaoGrande(grande.path(), 3);
        QTemporaryDir saida;
        const Execucao e = Gerar({QStringLiteral("licitacon"), QStringLiteral("--pasta"), grande.path(),
                                  QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--fim"),
                                  QStringLiteral("31/12/2018"), QStringLiteral("--saida"), saida.path(),
                                  QStringLiteral("--sem-marcar")});
        // The run ends with 1, since the copied data carries the demo's errors.
        QCOMPARE(e.codigo, 1);
        // Lines of each file (header included): the demo's records three times; the persons
        // and commissions are not copied.
        const QList<QPair<QString, int>> linhas = {
            {"LICITACAO.txt", 16}, {"LICITANTE.txt", 19}, {"EVENTO_LIC.txt", 31}, {"LOTE.txt", 16},
            {"ITEM.txt", 16},      {"PROPOSTA.txt", 19},  {"ITEM_PROP.txt", 31},  {"CONTRATO.txt", 13},
            {"ITEM_CON.txt", 16},  {"ALTERACAO.txt", 10}, {"PESSOAS.txt", 21},    {"COMISSAO.txt", 4},
        };
        // Registros drops the header, so one is added back to compare with the totals above. The
        // failure message shows the file and the count found.
        for (const auto &[arquivo, total] : linhas) {
            const QStringList registros = Registros(QDir(saida.path()).filePath(arquivo));
            QVERIFY2(registros.size() + 1 == total, qPrintable(arquivo + QStringLiteral(": ")
                                                                + QString::number(registros.size() + 1)));
        }
    }

    void verificacoesRecusadas()
    {
        QFETCH(QStringList, extras);
        QFETCH(QString, mensagem);
        // The output folder was emptied by init, so any ORGAO.TXT found afterwards was written by
        // this refused run.
        const Execucao e = Gerar(base(extras));
        QCOMPARE(e.codigo, 2);
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
        // Refused before any file: nothing was cancelled.
        QVERIFY2(!e.erros.contains(QStringLiteral("Cancelada")), qPrintable(e.erros));
        QVERIFY(!QFile::exists(m_saida.path() + QStringLiteral("/ORGAO.TXT")));
    }
    // The demo's procurement: the person and commission files of the prefeitura, the
    // designation acts as they are stored, and the sent marks only when the run may mark.
    void licitaconDemonstracao()
    {
        // The 2018 database of the demo; the marks read and reset below live there.
        const QString banco = m_demo.path() + QStringLiteral("/ARQ2018/KOVA2018.FDB");
        // Lists each bid as number, trimmed sent flag and send date in ISO form. A null flag and
        // date leave two trailing spaces, as in "1101  ".
        const auto marcas = [&banco]() {
            QStringList valores;
            ComConexaoTransitoria(banco, [&](QSqlDatabase &db) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("select NLICITACAO, ENVIOU_TCE, DTENVIO_TCE from CADLICITACAO order by 1"));
                while (q.next())
                    valores.append(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString().trimmed()
                                   + QLatin1Char(' ') + q.value(2).toDate().toString(Qt::ISODate));
            });
            return valores;
        };
        // Before any run, only 1104 is marked as sent, dated the end of June.
        const QStringList antes = {"1101  ", "1102  ", "1103  ", "1104 S 2018-06-30", "1105  ", "1106  ",
                                   "1107  ", "1108  ", "1201  ", "1202  ", "1209  "};
        QCOMPARE(marcas(), antes);

        QTemporaryDir saida, consultas;
        const QStringList argumentos = {QStringLiteral("licitacon"), QStringLiteral("--pasta"), m_demo.path(),
                                        QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--fim"),
                                        QStringLiteral("31/12/2018"), QStringLiteral("--saida"), saida.path()};
        // The first run uses --sem-marcar, so the marks must be unchanged afterwards; that is
        // checked after the error lines.
        const Execucao e = Gerar(argumentos
                                 + QStringList{QStringLiteral("--sem-marcar"), QStringLiteral("--medir"),
                                               QStringLiteral("--consultas"), consultas.path()});
        // Exit 1, because the demo's procurement data carries the errors listed below.
        QCOMPARE(e.codigo, 1);
        // --medir as in the SIAPC run: records and milliseconds of each writer, the end-of-run
        // checks, memory and the longest pause; --consultas keeps the main queries.
        for (const char *linha : {"\nMEDICAO PESSOAS 20 ", "\nMEDICAO COMISSAO 3 ", "\nMEDICAO LOTE_PROP 10 ",
                                  "\nMEDICAO CONFERENCIA 0 ", "\nPAUSA_MAXIMA "})
            QVERIFY2(e.saida.contains(QLatin1String(linha)), linha);
        QVERIFY(QFile::exists(consultas.filePath(QStringLiteral("PESSOAS.sql"))));
        QVERIFY(QFile::exists(consultas.filePath(QStringLiteral("DOCUMENTO_CON.sql"))));
        QVERIFY2(e.saida.contains(QStringLiteral("\nPES03  PESSOAS  FORNECEDOR: 80, NOME: MEDIZINTECHNIK NORD GMBH: ")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nCOM00  COMISSAO  COMISSÃO: 3: Comissão sem Documento informado.\n")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nMCS08  MEMCOMISSAO  COMISSÃO: 2, FUNÇÃO: Vice-Presidente, "
                                                 "CARGO:ARQUITETO, NOME:PEDRO HENRIQUE BECKER: ")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nLIC02  LICITACAO  LICITAÇÃO: 000512/18: Ano da Licitação não "
                                                 "informado.\n")),
                 qPrintable(e.saida));
        QCOMPARE(marcas(), antes);

        // QStringList::sort is case-sensitive, so upper-case names come first. For example,
        // "COMISSAO.txt" sorts before "Comissao_1_012-2018.pdf" because 'O' is below 'o'. The
        // expected list follows that order: 22 text files and 13 documents.
        QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
        arquivos.sort();
        // The paving item typed with a blank lot.
        QVERIFY2(e.saida.contains(QStringLiteral("\nLLO04  LOTE  LICITAÇÃO: 000388/18: Número do Lote da Licitação não "
                                                 "informado.\n")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nLIT04  ITEM  LICITAÇÃO: 000388/18: Número do Lote da Licitação não "
                                                 "informado.\n")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nDTC07  DOTACAO_CON  CONTRATO: 0022/2018: ")), qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nECO07  EVENTO_CON  CONTRATO: 0003/2018, TIPO DE DOCUMENTO: EXTRATO: ")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nRCO08  RESPONSAVEL_CON  FORNECEDOR: 81, NOME: MARCOS VINÍCIUS KLEIN: ")),
                 qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nICON08  ITEM_CON  CONTRATO: 0021/2018: ")), qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("\nPES02  PESSOAS  FORNECEDOR: 81, NOME: MARCOS VINÍCIUS KLEIN: ")),
                 qPrintable(e.saida));
        // All 22 files, the commission, bid and contract documents.
        QCOMPARE(arquivos, QStringList({"ALTERACAO.txt", "COMISSAO.txt", "CONTRATO.txt", "Comissao_1_012-2018.pdf",
                                        "Comissao_2_1234-2018.pdf", "Contrato_0003_18_1.pdf",
                                        "Contrato_0021_18_1.pdf", "Contrato_0021_18_2.pdf", "Contrato_0021_18_3.pdf",
                                        "Contrato_0021_18_4.pdf", "Contrato_0022_18_1.pdf", "Contrato_0022_18_2.pdf",
                                        "DOCUMENTO_CON.txt", "DOCUMENTO_LIC.txt", "DOTACAO_CON.txt",
                                        "DOTACAO_LIC.txt", "EVENTO_CON.txt", "EVENTO_LIC.txt", "ITEM.txt",
                                        "ITEM_CON.txt", "ITEM_PROP.txt", "LICITACAO.txt", "LICITANTE.txt",
                                        "LOTE.txt", "LOTE_CON.txt", "LOTE_PROP.txt", "Licitacao_1101_1.pdf",
                                        "Licitacao_1102_1.pdf", "Licitacao_1102_2.pdf", "Licitacao_1107_1.pdf",
                                        "MEMBROCONS.txt", "MEMCOMISSAO.txt", "PESSOAS.txt", "PROPOSTA.txt",
                                        "RESPONSAVEL_CON.txt"}));

        const QDir pasta(saida.path());
        // MEMBROCONS has only its header line, with no records.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("MEMBROCONS.txt"))), QStringList());
        // Commission 3 has no document file name, matching the COM00 error line checked above.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("COMISSAO.txt"))),
                 QStringList({"1|2018|G|08/01/2018|08/01/2018|31/12/2018|Comissao_1_012-2018.pdf",
                              "2|2018|P|15/02/2018|15/02/2018|14/02/2019|Comissao_2_1234-2018.pdf",
                              "3|2018|E|25/06/2018|25/06/2018|31/12/2018|"}));
        // Each member is one record carrying the commission's number, year, kind and act. The
        // record marked P in the fourth field is the member not in the register.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("MEMCOMISSAO.txt"))), QStringList({
            "1|2018|G|F|26980407341|Pregoeiro|E|G|08/01/2018|012|2018||||",
            "1|2018|G|F|36007352331|Equipe de Apoio|C|A|08/01/2018|012|2018||||",
            "1|2018|G|F|56064865806|Equipe de Apoio|E|A|08/01/2018|012|2018||||",
            "2|2018|P|F|35717418205|Presidente|E|P|15/02/2018|1.234|2018||||",
            "2|2018|P|F|54787254715|Vice-Presidente|E||15/02/2018|1.234|2018||||",
            "2|2018|P|F|57160777220|Membro|E|M|15/02/2018|1.234|2018||||",
            "2|2018|P|F|75155094224|Suplente|T|M|15/02/2018|1.234|2018||||",
            "3|2018|E|F|49773658600|Presidente|A|P|25/06/2018|087|2018||||",
            "3|2018|E|F|85259492722|Secretario|C|S|25/06/2018|087|2018||||",
            // not in the register
            "3|2018|E|P|41832091709|Membro|O|M|25/06/2018|087|2018||||",
        }));
        // Lots and items of the three pending bids of the prefeitura: the ultrasound and the
        // fuels by item with their winners, the paving works globally (still in qualification,
        // no winner written) with its blank-lot item apart.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("LOTE.txt"))), QStringList({
            "2|2018|CNC|1|APARELHO DE ULTRASSONOGRAFIA PORTÁTIL UN|185000,00|171200,00|A|J|50051633000105|||||",
            "12|2018|PRP|1|ÓLEO DIESEL S10 L|205000,00|198450,00|A|J|81559246000108|||||",
            "12|2018|PRP|2|GASOLINA COMUM L|115000,00|100000,00|A|J|50004224000140|||||",
            "4|2018|TMP|1|Proposta para todos os itens|1000000,00||A|||||||",
            "4|2018|TMP||Proposta para todos os itens|250000,00||A|||||||",
        }));
        // The last record is bid 4's item typed with a blank lot, written with an empty lot and
        // item number.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("ITEM.txt"))), QStringList({
            "2|2018|CNC|1|1|1|APARELHO DE ULTRASSONOGRAFIA PORTÁTIL|1,00|UN|185000,00|185000,00||||||A|171200,00|"
            "171200,00|||M|||J|50051633000105|||N||",
            "12|2018|PRP|1|1|1|ÓLEO DIESEL S10|50000,00|L|4,10|205000,00||||||A|3,97|198450,00|||M|||J|"
            "81559246000108|||N||",
            "12|2018|PRP|2|2|2|GASOLINA COMUM|25000,00|L|4,60|115000,00||||||A|4,00|100000,00|||M|||J|"
            "50004224000140|||N||",
            "4|2018|TMP|1|1|1|LOTE|1,00|UN|1000000,00|1000000,00|18/09/2018|0,00||1|COTACAO||||0,00|0,00|E||||||||"
            "|",
            "4|2018|TMP||||LOTE|1,00|UN|250000,00|250000,00|18/09/2018|0,00||1|COTACAO||||0,00|0,00|E|||||||||",
        }));
        // The paving bidders' offers of the second stage only; the company that left (28) none.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("PROPOSTA.txt"))), QStringList({
            "2|2018|CNC|J|50051633000105|06/08/2018|C|171200,00||||",
            "2|2018|CNC|E||06/08/2018|C|176900,00||||",
            "12|2018|PRP|J|81559246000108|20/02/2018|C|309700,00||||",
            "12|2018|PRP|J|50004224000140|20/02/2018|C|301000,00||||",
            "4|2018|TMP|J|88933701000124|10/10/2018|C|1198000,00||||",
            "4|2018|TMP|J|49365921000147|10/10/2018|C|1215500,00||||",
        }));
        // The foreign bidder's identifier appears in LOTE_PROP, while PROPOSTA and LICITANTE leave
        // it blank.
        const QStringList lotesProp = Registros(pasta.filePath(QStringLiteral("LOTE_PROP.txt")));
        QCOMPARE(lotesProp.size(), 10);
        QCOMPARE(lotesProp.mid(0, 3), QStringList({"2|2018|CNC|J|50051633000105|1||171200,00|||||",
                                                   "2|2018|CNC|E|DE287654321|1||176900,00|||||",
                                                   "12|2018|PRP|J|81559246000108|1||198450,00|||||"}));
        // Records 2 and 3 are the two fuel bidders on lot 1, item 1.
        const QStringList itensProp = Registros(pasta.filePath(QStringLiteral("ITEM_PROP.txt")));
        QCOMPARE(itensProp.size(), 10);
        QCOMPARE(itensProp.mid(2, 2), QStringList({"12|2018|PRP|J|81559246000108|1|1||||3,97|198450,00|||C||H",
                                                   "12|2018|PRP|J|50004224000140|1|1||||4,02|201000,00|||D||H"}));

        // Members, bidders of the latest stage, the quotation's suppliers, the contractor and
        // the contract's fiscal; not the bidder that left after the first stage (28), nor those
        // of the bid already sent (29), of the bid without documents (31) or of the health fund.
        const QStringList pessoas = Registros(pasta.filePath(QStringLiteral("PESSOAS.txt")));
        // The name is the fourth '|' field (section index 3). The expected list is the file's own
        // order of names.
        QStringList nomes;
        for (const QString &l : pessoas)
            nomes.append(l.section(QLatin1Char('|'), 3, 3));
        QCOMPARE(nomes, QStringList({"ANA PAULA SCHNEIDER", "ANTÔNIO MARCOS PEREIRA",
                                     "ASSESSORIA JURÍDICA MUNICIPALISTA S/S", "AUTO POSTO SERRANO LTDA",
                                     "CARLOS ALBERTO WEBER", "COMERCIAL DE COMBUSTÍVEIS ARAUCÁRIA LTDA",
                                     "CONSTRUTORA PINHEIRAL LTDA", "DISTRIBUIDORA DE ALIMENTOS VALE DO TAQUARI LTDA",
                                     "EQUIPAMENTOS MÉDICO-HOSPITALARES SUL LTDA",
                                     "FERNANDA RODRIGUES LIMA", "JOSÉ LUIZ ZANETTI", "JOÃO CARLOS DA SILVA",
                                     "LUCIANA FERREIRA GOMES", "MARCOS VINÍCIUS KLEIN", "MARIA APARECIDA DOS SANTOS",
                                     "MEDICAMENTOS SUL DISTRIBUIDORA LTDA", "MEDIZINTECHNIK NORD GMBH",
                                     "PAVIMENTADORA GAÚCHA S.A.", "PEDRO HENRIQUE BECKER", "SANDRA REGINA MÜLLER"}));
        // One domestic person's complete record: kind F, its document and name, followed by state,
        // city code, address, number, district, postal code and phone.
        QVERIFY(pessoas.contains(QStringLiteral("F|26980407341|F|JOÃO CARLOS DA SILVA||000000000000000000000000000000"
                                                "|||||||RS|4301875|AVENIDA INDEPENDÊNCIA, 779|00779||VILA NOVA|99875000|"
                                                "(54) 3387-6164")));
        // The foreign person: kind E, a document without a registry number, state EX and a postal
        // code of zeros.
        QVERIFY(pessoas.contains(QStringLiteral(
            "E|DE287654321||MEDIZINTECHNIK NORD GMBH||000000000000000000000000000000||||"
            "|vertrieb@medizintechnik-nord.de||EX||HAFENSTRASSE, 12|00012||ALTONA|00000000|+49 40 3344550")));

        // The bids by modality: the direct purchase without its year (LIC02), the pregão with
        // the closing event as its current one, the open tomada de preços.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("LICITACAO.txt"))), QStringList({
            "2|2018|CNC|3|2018|E|000305|18|CSE|ADH|MPR|I||LT|N||N||||||||||||N||||AQUISIÇÃO DE APARELHO DE "
            "ULTRASSONOGRAFIA PARA A UNIDADE BÁSICA DE SAÚDE|||||||||185000,00|||N|06/08/2018|20/08/2018|14/08/2018|"
            "S|||J|50051633000105||N|||",
            "25||PRD||||000512|18|OUS|ADH|NSA|I||LT|N||||||||||||||N||||CONTRATAÇÃO DIRETA DA MANUTENÇÃO DO GERADOR "
            "DO HOSPITAL MUNICIPAL|A24II||||||||7800,00|||N|12/11/2018|20/11/2018|19/11/2018|S||||||N|||",
            "12|2018|PRP|1|2018|G|000201|18|CSE|ADH|MPR|I||LT|N||N||||||||||||N||||AQUISIÇÃO DE COMBUSTÍVEIS PARA A "
            "FROTA MUNICIPAL|||||||||320000,00|N||N|20/02/2018|05/03/2018|28/02/2018|S|||J|81559246000108||N|||",
            "4|2018|TMP|2|2018|P|000388|18|OSE|HAB|MPR|G||LU|N||N|N|||||||||||N||||PAVIMENTAÇÃO ASFÁLTICA DA RUA DOS "
            "IMIGRANTES|||||||||1250000,00|||N|10/10/2018|||S||||||N|||",
            // revoked before any proposal: no commission, still in its initial phase
            "6|2018|TMP||||000640|18|OSE|INT|MPR|L||LT|N||N||||||||||||N||||ILUMINAÇÃO DA PRAÇA CENTRAL|||||||||"
            "96000,00|||N|05/11/2018|||S||||||N|||",
        }));
        // The bidders of each bid's latest stage; the foreign bidder has no document number.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("LICITANTE.txt"))), QStringList({
            "2|2018|CNC|J|50051633000105|||CEP||N",
            "2|2018|CNC|E||||CEP||N",
            "12|2018|PRP|J|81559246000108|||CEP||S",
            "12|2018|PRP|J|50004224000140|||CEP||N",
            "4|2018|TMP|J|88933701000124|||CEP|H|N",
            "4|2018|TMP|J|49365921000147|||CEP|H|N",
        }));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("EVENTO_LIC.txt"))), QStringList({
            "2|2018|CNC|1|INT|PUB|02/07/2018|U||P|||D||",
            "2|2018|CNC|2|ADH|ENC|20/08/2018|||P|||D||",
            "25||PRD|1|INT|PUB|12/11/2018|M||P|||D||",
            "25||PRD|2|ADH|ENC|20/11/2018|||P|||D||",
            "12|2018|PRP|1|INT|PUB|06/02/2018|O||P|||D||",
            "12|2018|PRP|2|ADH|ENC|05/03/2018|O||P|||D||",
            "4|2018|TMP|1|INT|PUB|19/09/2018|J||P|||D||",
            "4|2018|TMP|2|HAB|ABE|10/12/2018|I||P|||D||",
            "6|2018|TMP|1|INT|PUB|01/10/2018|||P|||D||",
            "6|2018|TMP|2|INT|REO|12/11/2018|||P|||D||",
        }));
        // Not the closing events' documents; the edital of 103 is named but has no file.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("DOCUMENTO_LIC.txt"))), QStringList({
            "2|2018|CNC|EDT|Licitacao_1103_1.pdf|INT|1||",
            "25||PRD|JUS|Licitacao_1107_1.pdf|INT|1||",
            "12|2018|PRP|EDT|Licitacao_1101_1.pdf|INT|1||",
            "4|2018|TMP|EDT|Licitacao_1102_1.pdf|INT|1||",
            "4|2018|TMP|ATA|Licitacao_1102_2.pdf|HAB|2||",
        }));
        // The four documents written for bids, in this order, are paired by position with the
        // stored ARQDIGITAL rows ordered by CODEVENTO, so both orders must stay aligned.
        QList<QByteArray> documentosLic;
        for (const char *nome : {"Licitacao_1101_1.pdf", "Licitacao_1102_1.pdf", "Licitacao_1102_2.pdf",
                                 "Licitacao_1107_1.pdf"})
            documentosLic.append(Conteudo(pasta.filePath(QString::fromLatin1(nome))));
        QList<QByteArray> documentosGuardados;
        ComConexaoTransitoria(banco, [&](QSqlDatabase &db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select ARQDIGITAL from TCERS_DOCUMENTO where CODEVENTO in (1, 3, 4, 21) "
                                  "order by CODEVENTO"));
            while (q.next())
                documentosGuardados.append(q.value(0).toByteArray());
        });
        QCOMPARE(documentosLic, documentosGuardados);
        // Index 3 is the direct purchase's justification document.
        QVERIFY(documentosLic[3].startsWith("%PDF-1.4\n") && documentosLic[3].endsWith("\n%%EOF\n"));
        QVERIFY(documentosLic[3].contains("(DISPENSA N. 25) '"));
        // Contracts of registered bids (by modality) and of the bid never registered, with their
        // allocations, events, documents, fiscal, lots, items and amendments.
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("CONTRATO.txt"))), QStringList({
            "77|2017|PRD|0003|2018|C|000077|2017|J|61594139000103|15/01/2018|31/12/2018||15/01/2018|N|350|"
            "ASSESSORIA JURÍDICA EM LICITAÇÕES E CONTRATOS||N||||S|",
            "31|2018|PRE|0021|2018|C|000610|2018|J|15513577000174|02/05/2018|01/05/2019|84500,00|02/05/2018|N|364|"
            "FORNECIMENTO PARCELADO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLARDA REDE MUNICIPAL DE ENSINO||N||||S|",
            "12|2018|PRP|0015|2018|C|000201|2018|J|81559246000108|06/03/2018|05/03/2019|198450,00|06/03/2018|N|364|||N||||S|",
            "5|2018|TMP|0022|2018|C|000120|2018|J|88933701000124|12/03/2018|30/11/2018|148900,00|12/03/2018|S|180|"
            "REFORMA DA ESCOLA MUNICIPAL DE ENSINO FUNDAMENTAL PIONEIROS||N||||S|",
        }));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("DOTACAO_CON.txt"))),
                 QStringList({"123|2018|PRD|0003|2018|C|2003|0001|339039", "31|2018|PRE|0021|2018|C|2002|0001|339030",
                              "31|2018|PRE|0021|2018|C|2003|0001|339039", "12|2018|PRP|0015|2018|C|2002|0001|339030",
                              "5|2018|TMP|0022|2018|C|||"}));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("EVENTO_CON.txt"))), QStringList({
            "123|2018|PRD|0003|2018|C|3|ORD|22/01/2018|M||||", "123|2018|PRD|0003|2018|C||PUB|19/01/2018|M||||",
            "31|2018|PRE|0021|2018|C|4|APO|10/12/2018|M||012018||", "31|2018|PRE|0021|2018|C|2|PUB|04/05/2018|M||||",
            "31|2018|PRE|0021|2018|C|3|TAD|05/11/2018|M||012018||", "5|2018|TMP|0022|2018|C|3|CON|30/11/2018|M||||",
            "5|2018|TMP|0022|2018|C|2|TAD|30/08/2018|M||012018||",
        }));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("DOCUMENTO_CON.txt"))), QStringList({
            "123|2018|PRD|0003|2018|C||EXT|", "123|2018|PRD|0003|2018|C|1|CTR|Contrato_0003_18_1.pdf",
            // never scanned: named, not exported
            "123|2018|PRD|0003|2018|C|3|ORD|Contrato_0003_18_3.pdf",
            "31|2018|PRE|0021|2018|C|1|CTR|Contrato_0021_18_1.pdf", "31|2018|PRE|0021|2018|C|2|EXT|Contrato_0021_18_2.pdf",
            "31|2018|PRE|0021|2018|C|3|TAD|Contrato_0021_18_3.pdf", "31|2018|PRE|0021|2018|C|4|APO|Contrato_0021_18_4.pdf",
            "12|2018|PRP|0015|2018|C|1|CTR|", "5|2018|TMP|0022|2018|C|1|CTR|Contrato_0022_18_1.pdf",
            "5|2018|TMP|0022|2018|C|2|TAD|Contrato_0022_18_2.pdf",
        }));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("RESPONSAVEL_CON.txt"))), QStringList({
            "123|2018|PRD|0003|2018|C|F||F|15/01/2018|31/12/2018|||",
            "31|2018|PRE|0021|2018|C|F|19790527861|F|02/05/2018|01/05/2019|||",
            "12|2018|PRP|0015|2018|C|F|19790527861|F|06/03/2018|05/03/2019|||",
            "5|2018|TMP|0022|2018|C|F|19790527861|F|12/03/2018|30/11/2018|||",
        }));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("LOTE_CON.txt"))),
                 QStringList({"31|2018|PRE|0021|2018|C|1|48500,00", "31|2018|PRE|0021|2018|C|2|36000,00",
                              "5|2018|TMP|0022|2018|C|1|148900,00"}));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("ITEM_CON.txt"))), QStringList({
            "31|2018|PRE|0021|2018|C|1|1|1000,00|12,50|12500,00||", "31|2018|PRE|0021|2018|C|1|2|2000,00|18,00|36000,00||",
            "31|2018|PRE|0021|2018|C|2||50,00|24,00|1200,00||", "31|2018|PRE|0021|2018|C|2|3|1450,00|24,00|34800,00||",
            "5|2018|TMP|0022|2018|C|1|1|1,00|148900,00|148900,00|0,00|0,00",
        }));
        QCOMPARE(Registros(pasta.filePath(QStringLiteral("ALTERACAO.txt"))), QStringList({
            "5|2018|TMP|0022|2018|C|2|PPC||82|||||||||||", "31|2018|PRE|0021|2018|C|4|ACA|||3380,00||||||||||",
            "31|2018|PRE|0021|2018|C|3|ACA|||21125,00||||||||||",
        }));
        // The contract's amendment document must be a complete PDF that carries its title text.
        const QByteArray termo = Conteudo(pasta.filePath(QStringLiteral("Contrato_0021_18_3.pdf")));
        QVERIFY(termo.startsWith("%PDF-1.4\n1 0 obj\n") && termo.endsWith("\n%%EOF\n"));
        QVERIFY(termo.contains("(PRIMEIRO TERMO ADITIVO AO CONTRATO N. 0021/2018) Tj"));

        // The designation acts as the database holds them.
        const QByteArray ato1 = Conteudo(pasta.filePath(QStringLiteral("Comissao_1_012-2018.pdf")));
        const QByteArray ato2 = Conteudo(pasta.filePath(QStringLiteral("Comissao_2_1234-2018.pdf")));
        // Exact byte sizes: the designation acts must be written as stored, with nothing added or
        // trimmed.
        QCOMPARE(ato1.size(), 742);
        QCOMPARE(ato2.size(), 754);
        QVERIFY(ato1.startsWith("%PDF-1.4\n1 0 obj\n") && ato1.endsWith("\n%%EOF\n"));
        QVERIFY(ato2.startsWith("%PDF-1.4\n1 0 obj\n") && ato2.endsWith("\n%%EOF\n"));
        QVERIFY(ato1.contains("(PORTARIA N. 012/2018) '"));
        QVERIFY(ato2.contains("(PORTARIA N. 1.234/2018) '"));
        QList<QByteArray> guardados;
        // Reads the stored acts of commissions 1 and 2, in code order, to compare with the written
        // files.
        ComConexaoTransitoria(banco, [&](QSqlDatabase &db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select ARQDIGITAL from COMISSAO where CODCOMISS in (1, 2) order by CODCOMISS"));
            while (q.next())
                guardados.append(q.value(0).toByteArray());
        });
        QCOMPARE(guardados, QList<QByteArray>({ato1, ato2}));

        // A run that marks: the closed bids of the prefeitura (the revoked one too); the open
        // one, the one sent in June and the other entity's stay as they were.
        const Execucao marcada = Gerar(argumentos);
        QCOMPARE(marcada.codigo, 1);
        // Bids 1101, 1103, 1107 and 1108 are marked S with the --fim date. 1102 stays open, 1104
        // keeps its June date, and the 12xx bids are untouched.
        QCOMPARE(marcas(), QStringList({"1101 S 2018-12-31", "1102  ", "1103 S 2018-12-31", "1104 S 2018-06-30",
                                        "1105  ", "1106  ", "1107 S 2018-12-31", "1108 S 2018-12-31", "1201  ",
                                        "1202  ", "1209  "}));
        // and the contract closed in the period
        QStringList contratos;
        ComConexaoTransitoria(banco, [&](QSqlDatabase &db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select CODIGO from CONTRATOS where ENVIOU_TCE = 'S' order by 1"));
            while (q.next())
                contratos.append(q.value(0).toString());
        });
        // Exactly one contract is marked as sent after the marking run.
        QCOMPARE(contratos, QStringList({"0022/18"}));
        // Clears the contract mark, so later runs see it unsent again.
        ExecutaScript(banco, QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL "
                                            "WHERE CODIGO = '0022/18';"));
        // The installation is shared by the other tests: as it was.
        ExecutaScript(banco, QStringLiteral("UPDATE CADLICITACAO SET CADLIC = NULL, ENVIOU_TCE = NULL, "
                                            "DTENVIO_TCE = NULL WHERE NLICITACAO IN (1101, 1103, 1107, 1108);\n"
                                            "UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL "
                                            "WHERE NUMLIC IN (101, 103, 107, 108);"));
        QCOMPARE(marcas(), antes);
    }
};

QTEST_GUILESS_MAIN(TesteGerar)
#include "test_gerar.moc"

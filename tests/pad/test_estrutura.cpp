// The eight budget structure files, byte for byte, written through the generation driver
// on the smallest database that shows each rule.
#include "AmbientePAD.h"

#include "common/Mensagens.h"

#include <QTest>

using namespace pad_teste;

namespace {
// Line terminator for the header and data lines. Neither Anterior nor Arquivo puts one after the
// trailer, so every expected file ends on the trailer's last digit. nivelConta15 splits the output
// on it.
const QString kFim = QStringLiteral("\r\n");

// Last year's file as the court received it: header of 2017, the lines, trailer.
QByteArray Anterior(const QStringList &linhas)
{
    // Header of the previous-year file: kCnpj1, then the 2017 start date and the year's last day
    // twice, each as eight digits in day, month, year order, then the entity name.
    QString t = kCnpj1 + QStringLiteral("01012017") + QStringLiteral("31122017") + QStringLiteral("31122017")
                + T(kNome1, 80) + kFim;
    // Lines are appended as given, with no width check, so the PROGRAMA row can hand the driver
    // one line longer and one shorter than the usual record.
    for (const QString &l : linhas)
        t += l + kFim;
    // The trailer counts only the data lines, not the header or trailer itself. The count is
    // zero-filled to ten digits and not followed by kFim, so three lines give
    // "FINALIZADOR0000000003".
    t += QStringLiteral("FINALIZADOR") + QString::number(linhas.size()).rightJustified(10, QLatin1Char('0'));
    return Bytes(t);
}

// A whole file of this run: header, data lines, trailer with the count written out.
QByteArray Arquivo(const QStringList &linhas, const QString &finalizador,
                   const QString &cabecalho = Cab())
{
    // The header is used as it stands, with no kFim added. consultaVazia expects Cab() directly
    // followed by the trailer, so the default header carries its own line break.
    QString t = cabecalho;
    for (const QString &l : linhas)
        t += l + kFim;
    // The trailer is passed in whole, so each call spells out the count it expects. Each call here
    // passes a count equal to the lines given, copied ones included: the ORGAO row passes eight
    // lines and "FINALIZADOR0000000008".
    return Bytes(t + finalizador);
}

// Item names for escolhas, kept in the same order as kArquivosOito so consultaVazia can compare
// the UI's file list against kArquivosOito directly.
const QStringList kOito = {QStringLiteral("ORGAO"),    QStringLiteral("UNIORCAM"), QStringLiteral("FUNCAO"),
                           QStringLiteral("SUBFUNC"),  QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"),
                           QStringLiteral("RUBRICA"),  QStringLiteral("RECURSO")};
// Output names as the driver writes them: RUBRICA and RECURSO end in lower-case ".txt", the other
// six in ".TXT". Every byte comparison reads through these exact names.
const QStringList kArquivosOito = {QStringLiteral("ORGAO.TXT"),    QStringLiteral("UNIORCAM.TXT"),
                                   QStringLiteral("FUNCAO.TXT"),   QStringLiteral("SUBFUNC.TXT"),
                                   QStringLiteral("PROGRAMA.TXT"), QStringLiteral("PROJATIV.TXT"),
                                   QStringLiteral("RUBRICA.txt"),  QStringLiteral("RECURSO.txt")};
// Previous-year names for seven of the eight items. RECURSO gets none here, and its data rows also
// pass an empty name, so no previous file is ever written for it.
const QStringList kAnterioresSete = {QStringLiteral("ORGAO.TXT"),    QStringLiteral("UNIORCAM.TXT"),
                                     QStringLiteral("FUNCAO.TXT"),   QStringLiteral("SUBFUNC.TXT"),
                                     QStringLiteral("PROGRAMA.TXT"), QStringLiteral("PROJATIV.TXT"),
                                     QStringLiteral("RUBRICA.TXT")};
} // namespace

// Each test builds its own AmbientePAD, seeds the database with SQL, writes any previous-year
// files and runs gera once. It then checks the written bytes, the error list, the UI rows and the
// message boxes. A slot ending in _data feeds rows to the slot of the same name.
class TesteEstrutura : public QObject
{
    Q_OBJECT

private Q_SLOTS:

    // Each file with its own rules: codes zero-filled and cut to their rightmost digits,
    // names trimmed or not, the previous year's lines first, the count in the trailer.
    void arquivos_data()
    {
        // item is what escolhas selects, arquivo the output name read back afterwards, and rotulo
        // the second label the UI records during the run.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("rotulo");
        // SQL run in order after base(). The statements extend or update what base() set up, such
        // as the TCERS_PARAM row that RECURSO F changes.
        QTest::addColumn<QStringList>("preparo");
        // An empty nomeAnterior writes no previous-year file at all, while SUBFUNC passes a name
        // with empty bytes; in both cases nothing is added ahead of this year's lines.
        QTest::addColumn<QString>("nomeAnterior");
        QTest::addColumn<QByteArray>("anterior");
        QTest::addColumn<QByteArray>("esperado");
        // Lines the UI reports for the file, header and trailer included: the ORGAO row's eight
        // data lines give 10.
        QTest::addColumn<int>("linhas");

        // Organs: below power 90 only, with a unit of another kind than the câmara's for a
        // prefeitura; the name trimmed; "123" keeps "23", "0-5" loses its dash. Five lines of
        // last year + three of this year = 8.
        const QStringList anterioresOrgao = {
            QStringLiteral("201701") + T(QStringLiteral("CÂMARA MUNICIPAL"), 80),
            QStringLiteral("201702") + T(QStringLiteral("GABINETE DO PREFEITO"), 80),
            QStringLiteral("201703") + T(QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"), 80),
            QStringLiteral("201704") + T(QStringLiteral("SECRETARIA DA FAZENDA"), 80),
            QStringLiteral("201705") + T(QStringLiteral("SECRETARIA DA SAÚDE"), 80),
        };
        // Power '90' is dropped. Organ '01' is dropped too, because its only unit carries TCE code
        // '02', the câmara's kind, while organ '02' has units of other kinds. Codes keep their two
        // rightmost digits once non-digits are removed: "123" becomes "23" and "0-5" becomes "05".
        // Names are trimmed. This year's lines follow the raw codes sorted as text: '0-5' comes
        // before '02' because a dash sorts before a digit, then '123'.
        QTest::newRow("ORGAO") << "ORGAO" << "ORGAO.TXT" << "2.1. ORGÃO "
                               << QStringList{
                                      "INSERT INTO TABORGAO VALUES ('02', '02', '  GABINETE DO PREFEITO  ')",
                                      "INSERT INTO TABORGAO VALUES ('02', '123', 'SECRETARIA DE OBRAS')",
                                      "INSERT INTO TABORGAO VALUES ('02', '0-5', 'SECRETARIA DA SAÚDE')",
                                      "INSERT INTO TABORGAO VALUES ('01', '01', 'CÂMARA DE VEREADORES')",
                                      "INSERT INTO TABORGAO VALUES ('90', '90', 'USO INTERNO')",
                                      "INSERT INTO TABUNIDADE VALUES ('02', '02', '01', NULL, 'GABINETE', '01')",
                                      "INSERT INTO TABUNIDADE VALUES ('02', '123', '01', NULL, 'OBRAS', '01')",
                                      "INSERT INTO TABUNIDADE VALUES ('02', '0-5', '01', NULL, 'SAÚDE', '04')",
                                      "INSERT INTO TABUNIDADE VALUES ('01', '01', '01', NULL, 'CÂMARA', '02')",
                                      "INSERT INTO TABUNIDADE VALUES ('90', '90', '01', NULL, 'INTERNO', '01')",
                                  }
                               << "ORGAO.TXT" << Anterior(anterioresOrgao)
                               << Arquivo(anterioresOrgao
                                              + QStringList{
                                                  QStringLiteral("201805") + T(QStringLiteral("SECRETARIA DA SAÚDE"), 80),
                                                  QStringLiteral("201802") + T(QStringLiteral("GABINETE DO PREFEITO"), 80),
                                                  QStringLiteral("201823") + T(QStringLiteral("SECRETARIA DE OBRAS"), 80),
                                              },
                                          QStringLiteral("FINALIZADOR0000000008"))
                               << 10;

        // Units of a prefeitura: not the câmara's ('02'); the name keeps its leading blanks;
        // the prefeitura's CGC digits. Last year's file holds only header and trailer.
        QTest::newRow("UNIORCAM")
            << "UNIORCAM" << "UNIORCAM.TXT" << "2.2. UNIDADE ORÇAMENTÁRIA"
            << QStringList{
                   "INSERT INTO TABUNIDADE VALUES ('02', '02', '02', NULL, 'GABINETE', '01')",
                   "INSERT INTO TABUNIDADE VALUES ('02', '02', '01', NULL, '  FUNDO DE SAÚDE', '04')",
                   "INSERT INTO TABUNIDADE VALUES ('01', '01', '01', NULL, 'CÂMARA', '02')",
                   "INSERT INTO TABUNIDADE VALUES ('95', '95', '01', NULL, 'INTERNO', '01')",
               }
            << "UNIORCAM.TXT" << Anterior({})
            << Arquivo({QStringLiteral("20180201") + T(QStringLiteral("  FUNDO DE SAÚDE"), 80) + QStringLiteral("04")
                            + kCnpj1,
                        QStringLiteral("20180202") + T(QStringLiteral("GABINETE"), 80) + QStringLiteral("01") + kCnpj1},
                       QStringLiteral("FINALIZADOR0000000002"))
            << 4;

        // Copied unchanged ahead of this year's lines. This year's lines are generated for the
        // same codes again, with nothing merged or removed.
        const QStringList anterioresFuncao = {QStringLiteral("201701") + T(QStringLiteral("LEGISLATIVA"), 80),
                                              QStringLiteral("201704") + T(QStringLiteral("ADMINISTRAÇÃO"), 80)};
        // Code '1' is zero-filled to "01", and the name keeps its leading blanks, unlike an organ
        // name. As raw text '04' sorts before '1', so ADMINISTRAÇÃO is written first. Six UI
        // lines: four data lines plus header and trailer.
        QTest::newRow("FUNCAO") << "FUNCAO" << "FUNCAO.TXT" << "2.3. FUNÇÃO"
                                << QStringList{"INSERT INTO TABFUNCAO VALUES ('1', '  LEGISLATIVA')",
                                               "INSERT INTO TABFUNCAO VALUES ('04', 'ADMINISTRAÇÃO')"}
                                << "FUNCAO.TXT" << Anterior(anterioresFuncao)
                                << Arquivo(anterioresFuncao
                                               + QStringList{QStringLiteral("201804") + T(QStringLiteral("ADMINISTRAÇÃO"), 80),
                                                             QStringLiteral("201801") + T(QStringLiteral("  LEGISLATIVA"), 80)},
                                           QStringLiteral("FINALIZADOR0000000004"))
                                << 6;

        // An empty previous-year file adds nothing.
        QTest::newRow("SUBFUNC") << "SUBFUNC" << "SUBFUNC.TXT" << "2.4. SUB FUNÇÃO"
                                 << QStringList{"INSERT INTO TABSUBFUNCAO VALUES ('122', 'ADMINISTRAÇÃO GERAL')",
                                                "INSERT INTO TABSUBFUNCAO VALUES ('1.1', 'SUBFUNÇÃO COM PONTO')"}
                                 << "SUBFUNC.TXT" << QByteArray()
                                 << Arquivo({QStringLiteral("2018011") + T(QStringLiteral("SUBFUNÇÃO COM PONTO"), 80),
                                             QStringLiteral("2018122") + T(QStringLiteral("ADMINISTRAÇÃO GERAL"), 80)},
                                            QStringLiteral("FINALIZADOR0000000002"))
                                 << 4;

        // A line of exactly 88 characters is copied whole, a longer one cut at 88, a shorter
        // one left as it is.
        const QString inteira = QStringLiteral("20170001") + T(QStringLiteral("PROCESSO LEGISLATIVO"), 80);
        // longa is inteira's shape with a 13-character suffix. The expected file holds
        // longa.left(88), so the excess is cut off rather than the line being skipped.
        const QString longa = QStringLiteral("20170002") + T(QStringLiteral("GESTÃO"), 80) + QStringLiteral("EXCESSO-DE-12");
        const QString curta = QStringLiteral("20170003CURTA");
        // '0002' stays "0002", while 'A12' loses its letter and is zero-filled to "0012". The
        // trailer's 5 counts the three copied lines with the two new ones, and 7 adds the header
        // and trailer.
        QTest::newRow("PROGRAMA") << "PROGRAMA" << "PROGRAMA.TXT" << "2.5. PROGRAMA"
                                  << QStringList{"INSERT INTO TABPROGRAMA VALUES ('0002', 'GESTÃO')",
                                                 "INSERT INTO TABPROGRAMA VALUES ('A12', 'CÓDIGO COM LETRA')"}
                                  << "PROGRAMA.TXT" << Anterior({inteira, longa, curta})
                                  << Arquivo({inteira, longa.left(88), curta,
                                              QStringLiteral("20180002") + T(QStringLiteral("GESTÃO"), 80),
                                              QStringLiteral("20180012") + T(QStringLiteral("CÓDIGO COM LETRA"), 80)},
                                             QStringLiteral("FINALIZADOR0000000005"))
                                  << 7;

        // Last year's line ends in "01" after the name, while both of this year's lines end in
        // "02": copied lines are not rewritten to match the new ones.
        const QString projetoAnterior = QStringLiteral("201701001") + T(QStringLiteral("CONSTRUÇÃO DE ESCOLA"), 80)
                                        + QStringLiteral("01");
        // The four-digit code '1001' appears after the year as "01001". The lines follow raw code
        // order, so '1001' comes before '2001'.
        QTest::newRow("PROJATIV") << "PROJATIV" << "PROJATIV.TXT" << "2.7. PROJETO ATIVIDADE"
                                  << QStringList{"INSERT INTO TABPROJATIV VALUES ('2001', 'MANUTENÇÃO DA CÂMARA')",
                                                 "INSERT INTO TABPROJATIV VALUES ('1001', 'CONSTRUÇÃO DE ESCOLA')"}
                                  << "PROJATIV.TXT" << Anterior({projetoAnterior})
                                  << Arquivo({projetoAnterior,
                                              QStringLiteral("201801001") + T(QStringLiteral("CONSTRUÇÃO DE ESCOLA"), 80)
                                                  + QStringLiteral("02"),
                                              QStringLiteral("201802001") + T(QStringLiteral("MANUTENÇÃO DA CÂMARA"), 80)
                                                  + QStringLiteral("02")},
                                             QStringLiteral("FINALIZADOR0000000003"))
                                  << 5;

        // Rubrics: one never committed (the exercise year), one committed in two years and
        // with a breakdown of its own; an invalid one left out. Last year's file is found
        // under a lower-case name.
        const QString rubricaAnterior = QStringLiteral("2017031901100000000")
                                        + T(QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS"), 110) + QStringLiteral("A05");
        // Shared by the three lines of rubric 3.3.90.30.00. Rubric names go to T with 110 where
        // the other files use 80.
        const QString consumo = T(QStringLiteral("MATERIAL DE CONSUMO"), 110);
        // The valid rubric with no commitment gives "2018", then the prefix "0", then 3, 1, 90,
        // 11, 00 and six zeros, ending in TIPO_CAT 'A' with level "05". Rubric 3.3.90.30.00 gives
        // three lines: a 2017 line from ANO_RESTO, a plain 2018 line, and a 2018 line carrying
        // DESPES's desdobro "07" and subdesdobro "010203" without dots, at level "00". The 'N'
        // rubric is left out even though it has a commitment. New lines follow code order, the
        // 2017 line ahead of the 2018 ones for the same rubric. The previous file is written as
        // "rubrica.txt" and is still copied.
        QTest::newRow("RUBRICA")
            << "RUBRICA" << "RUBRICA.txt" << "2.8. RÚBRICA "
            << QStringList{
                   "INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, TIPO_CAT, VALIDO) "
                   "VALUES ('3.1.90.11.00', '3', '1', '90', '11', '00', 'VENCIMENTOS E VANTAGENS FIXAS', 'A', 'S')",
                   "INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, TIPO_CAT, VALIDO) "
                   "VALUES ('3.3.90.30.00', '3', '3', '90', '30', '00', 'MATERIAL DE CONSUMO', 'A', 'S')",
                   "INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, TIPO_CAT, VALIDO) "
                   "VALUES ('3.1.90.09.00', '3', '1', '90', '09', '00', 'SALÁRIO-FAMÍLIA', 'A', 'N')",
                   "INSERT INTO DESPES (PKEMP, CATEC, DATAE, DESDOBRO, SUBDESDOBRO) "
                   "VALUES (1, '3.3.90.30.00', '2018-03-10', '07', '01.02.03')",
                   "INSERT INTO DESPES (PKEMP, CATEC, DATAE, ANO_RESTO) VALUES (2, '3.3.90.30.00', '2018-01-05', '2017')",
                   "INSERT INTO DESPES (PKEMP, CATEC, DATAE) VALUES (3, '3.1.90.09.00', '2018-02-01')",
               }
            << "rubrica.txt" << Anterior({rubricaAnterior})
            << Arquivo({rubricaAnterior,
                        QStringLiteral("2018031901100000000") + T(QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS"), 110)
                            + QStringLiteral("A05"),
                        QStringLiteral("2017033903000000000") + consumo + QStringLiteral("A05"),
                        QStringLiteral("2018033903000000000") + consumo + QStringLiteral("A05"),
                        QStringLiteral("2018033903007010203") + consumo + QStringLiteral("A00")},
                       QStringLiteral("FINALIZADOR0000000005"))
            << 7;

        // Resources as linked codes: the third character of the group and the code; the
        // detail falls back on the name; groups from 10 up are left out. No previous file.
        QTest::newRow("RECURSO V")
            << "RECURSO" << "RECURSO.txt" << "2.9. RECURSO "
            << QStringList{"INSERT INTO VINCODIGO VALUES ('001', '012', 'TRANSPORTE ESCOLAR', NULL)",
                           "INSERT INTO VINCODIGO VALUES ('000', '001', 'LIVRE', 'RECURSOS NÃO VINCULADOS')",
                           "INSERT INTO VINCODIGO VALUES ('010', '001', 'CONSIGNAÇÕES', NULL)"}
            << QString() << QByteArray()
            << Arquivo({QStringLiteral("0001") + T(QStringLiteral("LIVRE"), 80) + T(QStringLiteral("RECURSOS NÃO VINCULADOS"), 160),
                        QStringLiteral("1012") + T(QStringLiteral("TRANSPORTE ESCOLAR"), 80)
                            + T(QStringLiteral("TRANSPORTE ESCOLAR"), 160)},
                       QStringLiteral("FINALIZADOR0000000002"))
            << 4;

        // Resources as funding sources: the description twice; "1.0012" keeps "0012".
        QTest::newRow("RECURSO F")
            << "RECURSO" << "RECURSO.txt" << "2.9. RECURSO "
            << QStringList{"UPDATE TCERS_PARAM SET SIAPC = 'F'",
                           "INSERT INTO FONCODIGO VALUES ('1.0012', 'TRANSPORTE ESCOLAR')",
                           "INSERT INTO FONCODIGO VALUES ('0040', 'AÇÕES E SERVIÇOS DE SAÚDE')",
                           "INSERT INTO VINCODIGO VALUES ('001', '012', 'NÃO USADO', NULL)"}
            << QString() << QByteArray()
            << Arquivo({QStringLiteral("0040") + T(QStringLiteral("AÇÕES E SERVIÇOS DE SAÚDE"), 80)
                            + T(QStringLiteral("AÇÕES E SERVIÇOS DE SAÚDE"), 160),
                        QStringLiteral("0012") + T(QStringLiteral("TRANSPORTE ESCOLAR"), 80)
                            + T(QStringLiteral("TRANSPORTE ESCOLAR"), 160)},
                       QStringLiteral("FINALIZADOR0000000002"))
            << 4;
    }

    // Runs one row: seeds the database, writes the previous file when one is named, generates only
    // that item, then checks the file, errors and UI state together.
    void arquivos()
    {
        QFETCH(QString, item);
        QFETCH(QString, arquivo);
        QFETCH(QString, rotulo);
        QFETCH(QStringList, preparo);
        QFETCH(QString, nomeAnterior);
        QFETCH(QByteArray, anterior);
        QFETCH(QByteArray, esperado);
        QFETCH(int, linhas);

        // A new environment for every row, so each row starts again from base() with its own
        // seeding.
        AmbientePAD amb;
        // base() must come before the preparo statements, which update and extend what it creates.
        amb.base();
        for (const QString &sql : preparo)
            amb.inst.executa(sql);
        // Written before gera, because the generated file starts with these lines.
        if (!nomeAnterior.isEmpty())
            amb.gravaAnterior(nomeAnterior, anterior);

        // The PROGRAMA row merges a long and a short line of last year: both are reported.
        const QStringList erradas = item == QLatin1String("PROGRAMA")
                                        ? QStringList{"PROGRAMA.TXT, LINHA: 3", "PROGRAMA.TXT, LINHA: 4"}
                                        : QStringList{};
        // Any reported line turns the result into ComErros, which also changes the status and the
        // closing message checked below.
        QCOMPARE(amb.gera(amb.escolhas({item})), erradas.isEmpty() ? ResultadoGeracao::Sucesso : ResultadoGeracao::ComErros);
        QStringList reportadas;
        // Only the ID of each error is kept, in report order, so both the content and the order of
        // the list are compared.
        for (const LinhaErro &l : amb.pad.cdsXML_Erros.linhas())
            reportadas.append(l.ID);
        QCOMPARE(reportadas, erradas);
        // The whole file is compared byte for byte, header, line breaks and trailer included.
        QCOMPARE(amb.le(arquivo), esperado);
        // Exactly one file in the output directory: choosing one item writes nothing for the
        // others.
        QCOMPARE(amb.arquivosSaida(), QStringList{arquivo});
        // Only the second recorded label is compared; the first is not checked here.
        QCOMPARE(amb.ui.rotulos.mid(1, 1), QStringList{rotulo});
        QCOMPARE(amb.ui.status.size(), 1);
        QCOMPARE(amb.ui.status[0].arquivo, arquivo);
        QCOMPARE(amb.ui.status[0].status, erradas.isEmpty() ? StatusArquivo::Gerado : StatusArquivo::ComErros);
        // Header and trailer are included in this count: 10 for ORGAO, 4 for UNIORCAM.
        QCOMPARE(amb.ui.status[0].linhas, linhas);
        // Full path built from the output directory with a forward slash and the file name.
        QCOMPARE(amb.ui.status[0].caminho, amb.saidaDir.path() + QStringLiteral("/") + arquivo);
        // Only the unit suffix is checked, because the figure depends on how many bytes were
        // written.
        QVERIFY(amb.ui.status[0].tamanho.endsWith(QStringLiteral(" Kb")));
        // One message box per run, whatever the result.
        QCOMPARE(amb.msgs.caixas.size(), 1);
        QCOMPARE(amb.msgs.caixas[0].texto,
                 erradas.isEmpty() ? QStringLiteral("Arquivos Gerados Com Sucesso!")
                                   : QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    }

    // With nothing to report every file still holds its header and a trailer of ten zeros,
    // and its row says "no information".
    void consultaVazia()
    {
        AmbientePAD amb;
        amb.base();
        // Seven empty previous files. RECURSO has no previous file, yet it is still written below.
        for (const QString &nome : kAnterioresSete)
            amb.gravaAnterior(nome, QByteArray());

        // With no data lines anywhere, the run reports NenhumArquivo rather than success.
        QCOMPARE(amb.gera(amb.escolhas(kOito)), ResultadoGeracao::NenhumArquivo);
        // arquivosSaida is expected in sorted name order, while the UI keeps kArquivosOito's
        // order, so the UI rows follow the items and not the names.
        QStringList ordenados = kArquivosOito;
        ordenados.sort();
        QCOMPARE(amb.arquivosSaida(), ordenados);
        QCOMPARE(amb.ui.arquivos(), kArquivosOito);
        for (const QString &arquivo : kArquivosOito) {
            // Each of the eight files, RECURSO included, is written with its header and a zero
            // count even though none has content.
            QCOMPARE(amb.le(arquivo), Bytes(Cab() + QStringLiteral("FINALIZADOR0000000000")));
            QCOMPARE(amb.ui.linha(arquivo).status, StatusArquivo::SemInformacao);
        }
        QCOMPARE(amb.msgs.caixas.size(), 1);
        QCOMPARE(amb.msgs.caixas[0].titulo, QStringLiteral("Resultado"));
        QCOMPARE(amb.msgs.caixas[0].texto, QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
        // A warning icon under the "Resultado" title, not an error.
        QCOMPARE(amb.msgs.caixas[0].icone, Icone::Aviso);
    }

    // Last year's lines but no row this year: "no information" for the file, yet there is
    // something to send.
    void soLinhasAnteriores()
    {
        AmbientePAD amb;
        amb.base();
        // One data line in last year's function file, and no FUNCAO row seeded this year.
        const QString linha = QStringLiteral("201710") + T(QStringLiteral("SAÚDE"), 80);
        amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), Anterior({linha}));

        // Sucesso, not NenhumArquivo: copied lines alone are enough for a file to be sent.
        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO")})), ResultadoGeracao::Sucesso);
        // The trailer's count of 1 covers the copied line.
        QCOMPARE(amb.le(QStringLiteral("FUNCAO.TXT")), Arquivo({linha}, QStringLiteral("FINALIZADOR0000000001")));
        // The status is still SemInformacao, since the database holds no function this year.
        QCOMPARE(amb.ui.linha(QStringLiteral("FUNCAO.TXT")).status, StatusArquivo::SemInformacao);
    }

    // The entity type picks the organs and units: a prefeitura leaves out the câmara's
    // units (and organs with nothing else), a câmara lists only its own units, any other
    // type everything. In group mode the type-1 member decides; a group without one takes
    // no type for the organs and the first member's type for the units.
    void tiposEntidade_data()
    {
        // porGrupo decides whether codigo is a group code or an entity code. membros are the
        // entity codes attached to group 7.
        QTest::addColumn<bool>("porGrupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QList<int>>("membros");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("nome");
        // orgaos and unidades are the expected data lines in file order. Their counts also make up
        // each trailer.
        QTest::addColumn<QStringList>("orgaos");
        QTest::addColumn<QStringList>("unidades");

        // Header CNPJs expected for entities 2 and 3. cruzamentoFichas expects entity 3's CNPJ as
        // well.
        const QString cnpj2 = QStringLiteral("91247386000196");
        const QString cnpj3 = QStringLiteral("11582649000184");
        // The two seeded organs as they appear whenever they are listed.
        const QString camara = QStringLiteral("201801") + T(QStringLiteral("CÂMARA DE VEREADORES"), 80);
        const QString gabinete = QStringLiteral("201802") + T(QStringLiteral("GABINETE DO PREFEITO"), 80);
        // A unit line: year, organ and unit codes, name, TCE code, then the CNPJ of the entity
        // generating the file. The cnpj3 row puts cnpj3 on the câmara's unit too.
        auto unidade = [](const QString &codigo, const QString &nome, const QString &tce, const QString &cgc) {
            return QStringLiteral("2018") + codigo + T(nome, 80) + tce + cgc;
        };

        // Entity 1 drops organ 01, whose only unit has TCE '02', and drops that unit as well.
        // Units sort by code, so 0201 GABINETE comes before 0202 FUNDO DE SAÚDE although it was
        // inserted after it.
        QTest::newRow("prefeitura") << false << "1" << QList<int>{} << kCnpj1 << kNome1 << QStringList{gabinete}
                                    << QStringList{unidade("0201", "GABINETE", "01", kCnpj1),
                                                   unidade("0202", "FUNDO DE SAÚDE", "04", kCnpj1)};
        // Entity 2 lists both organs but only unit 0101, the one whose TCE code is '02'.
        QTest::newRow("câmara") << false << "2" << QList<int>{} << cnpj2 << "CAMARA MUNICIPAL DE TESTE"
                                << QStringList{camara, gabinete}
                                << QStringList{unidade("0101", "CÂMARA", "02", cnpj2)};
        // The code " 3 " with surrounding blanks still selects entity 3, whose header is expected.
        // Every organ and every unit is listed.
        QTest::newRow("fundo (tipo 4)") << false << " 3 " << QList<int>{} << cnpj3 << "FUNDO MUNICIPAL DE SAUDE"
                                        << QStringList{camara, gabinete}
                                        << QStringList{unidade("0101", "CÂMARA", "02", cnpj3),
                                                       unidade("0201", "GABINETE", "01", cnpj3),
                                                       unidade("0202", "FUNDO DE SAÚDE", "04", cnpj3)};
        // Group 7 with entities 2 and 1 gives the same output as the prefeitura row, header
        // included, even though entity 2 is inserted first.
        QTest::newRow("grupo com prefeitura") << true << "7" << QList<int>{2, 1} << kCnpj1 << kNome1
                                              << QStringList{gabinete}
                                              << QStringList{unidade("0201", "GABINETE", "01", kCnpj1),
                                                             unidade("0202", "FUNDO DE SAÚDE", "04", kCnpj1)};
        // With only entity 2, organs are not filtered, units are filtered as for a câmara, and the
        // header is entity 2's.
        QTest::newRow("grupo só da câmara") << true << "7" << QList<int>{2} << cnpj2 << "CAMARA MUNICIPAL DE TESTE"
                                            << QStringList{camara, gabinete}
                                            << QStringList{unidade("0101", "CÂMARA", "02", cnpj2)};
    }

    void tiposEntidade()
    {
        QFETCH(bool, porGrupo);
        QFETCH(QString, codigo);
        QFETCH(QList<int>, membros);
        QFETCH(QString, cnpj);
        QFETCH(QString, nome);
        QFETCH(QStringList, orgaos);
        QFETCH(QStringList, unidades);

        AmbientePAD amb;
        amb.base();
        // Organ 01 has only the câmara-kind unit, while organ 02 has units of two other kinds;
        // group 7 starts without members.
        for (const char *sql : {"INSERT INTO TABORGAO VALUES ('01', '01', 'CÂMARA DE VEREADORES')",
                                "INSERT INTO TABORGAO VALUES ('02', '02', 'GABINETE DO PREFEITO')",
                                "INSERT INTO TABUNIDADE VALUES ('01', '01', '01', NULL, 'CÂMARA', '02')",
                                "INSERT INTO TABUNIDADE VALUES ('02', '02', '02', NULL, 'FUNDO DE SAÚDE', '04')",
                                "INSERT INTO TABUNIDADE VALUES ('02', '02', '01', NULL, 'GABINETE', '01')",
                                "INSERT INTO TABEMPGRUPO VALUES (7, 'CONSOLIDADO')"})
            amb.inst.executa(QString::fromUtf8(sql));
        // Each member is bound as a parameter; an empty membros leaves group 7 with no members.
        for (int m : membros)
            amb.inst.executa(QStringLiteral("INSERT INTO TABEMPREL VALUES (7, ?)"), {m});
        // Empty previous files, so only this year's lines reach the output.
        amb.gravaAnterior(QStringLiteral("ORGAO.TXT"), QByteArray());
        amb.gravaAnterior(QStringLiteral("UNIORCAM.TXT"), QByteArray());

        EscolhasPAD e = amb.escolhas({QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM")});
        // Only the field matching porGrupo receives the code; the other keeps whatever escolhas
        // set.
        e.porGrupo = porGrupo;
        if (porGrupo)
            e.grupo = codigo;
        else
            e.empresa = codigo;
        QCOMPARE(amb.gera(e), ResultadoGeracao::Sucesso);

        const QString cabecalho = Cab(cnpj, nome);
        // Count zero-filled to ten digits, as in Anterior.
        auto finalizador = [](int n) { return QStringLiteral("FINALIZADOR") + QString::number(n).rightJustified(10, u'0'); };
        QCOMPARE(amb.le(QStringLiteral("ORGAO.TXT")), Arquivo(orgaos, finalizador(orgaos.size()), cabecalho));
        QCOMPARE(amb.le(QStringLiteral("UNIORCAM.TXT")), Arquivo(unidades, finalizador(unidades.size()), cabecalho));
    }

    // A line break inside a name would split the record and shift every later line: it
    // becomes a space, in the records and in the header's entity name.
    void quebrasDeLinha()
    {
        AmbientePAD amb;
        amb.base();
        // CR and LF are built with ASCII_CHAR inside entity 1's name and two function names.
        for (const char *sql : {"UPDATE TABEMPRESA SET NOME = 'PREFEITURA' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                                "'DE TESTE' WHERE EMPRESA = 1",
                                "INSERT INTO TABFUNCAO VALUES ('04', 'ADMINIS' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                                "'TRAÇÃO')",
                                "INSERT INTO TABFUNCAO VALUES ('10', 'SA' || ASCII_CHAR(10) || 'ÚDE' || ASCII_CHAR(13))"})
            amb.inst.executa(QString::fromUtf8(sql));
        amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), QByteArray());

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO")})), ResultadoGeracao::Sucesso);
        // Each CR or LF becomes one space, so a CR LF pair leaves two: "ADMINIS  TRAÇÃO". The
        // final CR of the second name stays as a trailing space, since function names are not
        // trimmed.
        QCOMPARE(amb.le(QStringLiteral("FUNCAO.TXT")),
                 Arquivo({QStringLiteral("201804") + T(QStringLiteral("ADMINIS  TRAÇÃO"), 80),
                          QStringLiteral("201810") + T(QStringLiteral("SA ÚDE "), 80)},
                         QStringLiteral("FINALIZADOR0000000002"), Cab(kCnpj1, QStringLiteral("PREFEITURA  DE TESTE"))));
        // Two data lines plus header and trailer: the breaks added no lines.
        QCOMPARE(amb.ui.status[0].linhas, 4);
    }

    // A unit without the court's code is left out of a prefeitura's file: the error list
    // names it.
    void unidadeSemCodigoTCE()
    {
        AmbientePAD amb;
        amb.base();
        // Units of organ 02 and 03 under power 02 with TCE codes '01', NULL and the empty string.
        for (const char *sql : {"INSERT INTO TABUNIDADE VALUES ('02', '02', '01', NULL, 'GABINETE', '01')",
                                "INSERT INTO TABUNIDADE VALUES ('02', '03', '01', NULL, 'OBRAS', NULL)",
                                "INSERT INTO TABUNIDADE VALUES ('02', '03', '02', NULL, 'ESTRADAS', '')"})
            amb.inst.executa(QString::fromUtf8(sql));
        amb.gravaAnterior(QStringLiteral("UNIORCAM.TXT"), QByteArray());

        // ComErros although the file is still written.
        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("UNIORCAM")})), ResultadoGeracao::ComErros);
        // The NULL code drops OBRAS and raises an error, while the empty code is written as "00"
        // for ESTRADAS.
        QCOMPARE(amb.le(QStringLiteral("UNIORCAM.TXT")),
                 Arquivo({QStringLiteral("20180201") + T(QStringLiteral("GABINETE"), 80) + QStringLiteral("01") + kCnpj1,
                          QStringLiteral("20180302") + T(QStringLiteral("ESTRADAS"), 80) + QStringLiteral("00") + kCnpj1},
                         QStringLiteral("FINALIZADOR0000000002")));
        QCOMPARE(amb.pad.cdsXML_Erros.linhas().size(), 1);
        const LinhaErro &erro = amb.pad.cdsXML_Erros.linhas()[0];
        // Sequence and type tie the error to this file; the ID names organ and unit.
        QCOMPARE(erro.SEQ, QStringLiteral("PAD_03"));
        QCOMPARE(erro.TIPO, QStringLiteral("UNIORCAM"));
        QCOMPARE(erro.ID, QStringLiteral("ORGAO: 03, UNIDADE: 01"));
        QCOMPARE(amb.ui.status[0].status, StatusArquivo::ComErros);
    }

    // With the allocations cross-check only organs and units that an allocation of the
    // same power uses are listed.
    void cruzamentoFichas()
    {
        AmbientePAD amb;
        amb.base();
        // CAD_RELAC_FICHA = 'S' turns the cross-check on, and the DESDIS rows are entity 3's
        // allocations.
        for (const char *sql : {"UPDATE TCERS_PARAM SET CAD_RELAC_FICHA = 'S'",
                                "INSERT INTO TABORGAO VALUES ('01', '01', 'CÂMARA')",
                                "INSERT INTO TABORGAO VALUES ('02', '02', 'GABINETE')",
                                "INSERT INTO TABORGAO VALUES ('02', '03', 'OBRAS')",
                                "INSERT INTO TABUNIDADE VALUES ('01', '01', '01', NULL, 'CÂMARA', '02')",
                                "INSERT INTO TABUNIDADE VALUES ('02', '02', '01', NULL, 'GABINETE', '01')",
                                "INSERT INTO TABUNIDADE VALUES ('02', '02', '02', NULL, 'PROCURADORIA', '01')",
                                "INSERT INTO TABUNIDADE VALUES ('02', '03', '01', NULL, 'OBRAS', '01')",
                                "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 3, '02', '02', '02')",
                                "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, 3, '01', '03', '01')"})
            amb.inst.executa(QString::fromUtf8(sql));
        amb.gravaAnterior(QStringLiteral("ORGAO.TXT"), QByteArray());
        amb.gravaAnterior(QStringLiteral("UNIORCAM.TXT"), QByteArray());
        EscolhasPAD e = amb.escolhas({QStringLiteral("ORGAO"), QStringLiteral("UNIORCAM")});
        // Entity 3 lists every organ and unit in tiposEntidade, so anything missing here comes
        // from the cross-check.
        e.empresa = QStringLiteral("3");

        QCOMPARE(amb.gera(e), ResultadoGeracao::Sucesso);
        const QString cab = Cab(QStringLiteral("11582649000184"), QStringLiteral("FUNDO MUNICIPAL DE SAUDE"));
        QCOMPARE(amb.le(QStringLiteral("ORGAO.TXT")),
                 Arquivo({QStringLiteral("201802") + T(QStringLiteral("GABINETE"), 80)}, QStringLiteral("FINALIZADOR0000000001"),
                         cab));
        QCOMPARE(amb.le(QStringLiteral("UNIORCAM.TXT")),
                 Arquivo({QStringLiteral("20180202") + T(QStringLiteral("PROCURADORIA"), 80) + QStringLiteral("01")
                          + QStringLiteral("11582649000184")},
                         QStringLiteral("FINALIZADOR0000000001"), cab));
    }

    // The header keeps the first 14 characters of a longer CNPJ and the first 80 of a longer
    // name; the file ends right after the trailer's last digit.
    void cabecalhoLongo()
    {
        AmbientePAD amb;
        amb.base();
        const QString nome = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DAS MISSÕES DO ALTO URUGUAI - ADMINISTRAÇÃO "
                                            "DIRETA E INDIRETA");
        QVERIFY(nome.size() > 80);
        // A CGC with punctuation and 16 digits: "8791345200014299" cut to its first 14 gives
        // "87913452000142". The name is bound as a parameter.
        amb.inst.executa(QStringLiteral("UPDATE TABEMPRESA SET CGC = '87.913.452/0001-4299', NOME = ? WHERE EMPRESA = 1"),
                         {nome});
        amb.gravaAnterior(QStringLiteral("FUNCAO.TXT"), QByteArray());

        // No function rows, so NenhumArquivo, yet the file is still written.
        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("FUNCAO")})), ResultadoGeracao::NenhumArquivo);
        const QByteArray arquivo = amb.le(QStringLiteral("FUNCAO.TXT"));
        // The header carries the 2018 start date and the year's last day twice, then the first 80
        // characters of the name.
        QCOMPARE(arquivo, Bytes(QStringLiteral("87913452000142") + QStringLiteral("010120183112201831122018")
                                + nome.left(80) + QStringLiteral("\r\nFINALIZADOR0000000000")));
        // Nothing follows the trailer, not even a line break.
        QVERIFY(arquivo.endsWith("0000000000"));
    }

    // The rubric code is the prefix and the 14 digits cut at 15: a longer prefix loses the
    // last digits; the level is always taken from the code without it.
    void rubricaPrefixo_data()
    {
        QTest::addColumn<QString>("rubZeros");
        QTest::addColumn<QString>("codigo");
        // rubZeros is spliced into the SQL unquoted so that NULL can be passed. The 14 digits
        // "31901100000000" follow the prefix and the result is cut to 15: '0' keeps all 14, '00'
        // loses the last zero, '000' the last two, and NULL gives the same as '0'.
        QTest::newRow("0") << "'0'" << "031901100000000";
        QTest::newRow("00") << "'00'" << "003190110000000";
        QTest::newRow("000") << "'000'" << "000319011000000";
        QTest::newRow("nulo") << "NULL" << "031901100000000";
    }

    void rubricaPrefixo()
    {
        QFETCH(QString, rubZeros);
        QFETCH(QString, codigo);
        AmbientePAD amb;
        amb.base();
        amb.inst.executa(QStringLiteral("UPDATE TCERS_PARAM SET RUBZEROS = ") + rubZeros);
        // TIPO_CAT 'S' at element level, so each case ends in "S05" whatever the prefix.
        amb.inst.executa(QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, TIPO_CAT, VALIDO) "
            "VALUES ('3.1.90.11.00', '3', '1', '90', '11', '00', 'VENCIMENTOS', 'S', 'S')"));
        amb.gravaAnterior(QStringLiteral("RUBRICA.TXT"), QByteArray());

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("RUBRICA")})), ResultadoGeracao::Sucesso);
        QCOMPARE(amb.le(QStringLiteral("RUBRICA.txt")),
                 Arquivo({QStringLiteral("2018") + codigo + T(QStringLiteral("VENCIMENTOS"), 110) + QStringLiteral("S05")},
                         QStringLiteral("FINALIZADOR0000000001")));
    }

    // The level of a rubric: the first run of trailing zeros that holds, in the order of the
    // rule (a modality "90" already zeroes position 4); a code shorter than 14 is level 0.
    void nivelConta15_data()
    {
        // The five parts are spliced right after CATEC 'X', in the column order shown.
        QTest::addColumn<QString>("partes"); // CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO
        QTest::addColumn<QString>("subdesdobro");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nivel");
        // The 14 digits are category, group, modality, element, desdobro and six subdesdobro
        // digits. The last filled part sets the level: category only gives 01, up to group gives
        // 02.
        QTest::newRow("categoria") << "'3','0','00','00','00'" << "" << "030000000000000" << "01";
        QTest::newRow("grupo") << "'3','1','00','00','00'" << "" << "031000000000000" << "02";
        // Modality "90" already has 0 at position 4 of the 14 digits, so its level is 03, while
        // "91" is level 04.
        QTest::newRow("modalidade 90") << "'3','1','90','00','00'" << "" << "031900000000000" << "03";
        QTest::newRow("modalidade 91") << "'3','1','91','00','00'" << "" << "031910000000000" << "04";
        QTest::newRow("elemento") << "'3','1','90','11','00'" << "" << "031901100000000" << "05";
        // Desdobro 01 gives level 06. Each pair of subdesdobro digits raises the level: 07, then
        // 08, and all six digits filled gives 00.
        QTest::newRow("desdobro") << "'3','3','90','30','01'" << "" << "033903001000000" << "06";
        QTest::newRow("subdesdobro 2") << "'3','3','90','30','01'" << "01.00.00" << "033903001010000" << "07";
        QTest::newRow("subdesdobro 4") << "'3','3','90','30','01'" << "01.01.00" << "033903001010100" << "08";
        QTest::newRow("subdesdobro 6") << "'3','3','90','30','01'" << "01.01.01" << "033903001010101" << "00";
        // A one-character modality '0' makes a 13-digit code. It is written as "003000000000000"
        // at level 00.
        QTest::newRow("código de 13") << "'3','0','0','00','00'" << "" << "003000000000000" << "00";
    }

    void nivelConta15()
    {
        QFETCH(QString, partes);
        QFETCH(QString, subdesdobro);
        QFETCH(QString, codigo);
        QFETCH(QString, nivel);
        AmbientePAD amb;
        amb.base();
        amb.inst.executa(QStringLiteral("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                                        "NOME, TIPO_CAT, VALIDO) VALUES ('X', ")
                         + partes + QStringLiteral(", 'RUBRICA', 'A', 'S')"));
        // Only subdesdobro rows add a commitment, dated 2018 so that its line carries the same
        // year as the others.
        if (!subdesdobro.isEmpty())
            amb.inst.executa(QStringLiteral("INSERT INTO DESPES (PKEMP, CATEC, DATAE, SUBDESDOBRO) VALUES (1, 'X', "
                                            "'2018-04-02', ?)"),
                             {subdesdobro});
        amb.gravaAnterior(QStringLiteral("RUBRICA.TXT"), QByteArray());

        QCOMPARE(amb.gera(amb.escolhas({QStringLiteral("RUBRICA")})), ResultadoGeracao::Sucesso);
        // Year, code, name, TIPO_CAT 'A' and the two-digit level.
        const QString esperada = QStringLiteral("2018") + codigo + T(QStringLiteral("RUBRICA"), 110) + QStringLiteral("A") + nivel;
        // The file is split on kFim and searched rather than compared whole, since the header, the
        // trailer and any other line for the same rubric share it.
        const QStringList linhas = QString::fromLatin1(amb.le(QStringLiteral("RUBRICA.txt"))).split(kFim);
        // On failure, every line of the file is printed.
        QVERIFY2(linhas.contains(esperada), qPrintable(linhas.join(QLatin1Char('\n'))));
    }
};

// QTEST_GUILESS_MAIN runs every slot without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TesteEstrutura)
#include "test_estrutura.moc"

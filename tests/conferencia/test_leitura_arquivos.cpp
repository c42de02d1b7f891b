// Reading the court's files back with the writers' record descriptions: malformed files give
// their findings, the accessors read signed amounts and dates, the index reads record N alone,
// the header rule names the file that differs, and "tcers-gerar conferir" exits 0, 1 or 2.
#include "ArquivosTeste.h"
#include "conferencia/IndiceArquivo.h"
#include "conferencia/RegrasCabecalho.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Fourteen-digit CNPJ shared by the PAD and LicitaCon headers here; the header-rule tests swap it
// in one file so that file alone differs.
const QByteArray kCnpj = "87913452000142";
// Padded to 80 characters, so the PAD header is 14 + 8 + 8 + 8 + 80 = 118 characters long; the
// "cabeçalho curto" row cuts it to 117.
const QByteArray kNome = QByteArray("PREFEITURA MUNICIPAL DE TESTE").leftJustified(80, ' ');
// The PAD header of 2018's sixth bimonth: CNPJ, 01012018, the end date twice, the name.
const QByteArray kCabecalhoPAD = kCnpj + "01012018" "31122018" "31122018" + kNome;

// Builds one ORGAO.TXT record from a 4-character year, a 2-character code and the name padded to
// 80, which is 86 characters and the record length the reader expects. leftJustified does not cut
// a longer name.
QByteArray Orgao(const QByteArray &codigo, const QByteArray &nome)
{
    return "2018" + codigo + nome.leftJustified(80, ' ');
}

// ORGAO.TXT with two organs, as the writer makes it.
QByteArray OrgaoValido(const QByteArray &cabecalho = kCabecalhoPAD)
{
    return cabecalho + "\r\n" + Orgao("01", "CAMARA") + "\r\n" + Orgao("02", "GABINETE") + "\r\n"
           + "FINALIZADOR0000000002";
}

// Pipe-separated LicitaCon header holding the CNPJ, the start, end and generation dates, and the
// name. PropostaValida appends the declared line count after the last "|".
const QByteArray kCabecalhoLic = "87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA MUNICIPAL DE TESTE|";
// A proposal under layout "1.4": eight fields, three empty ones, each followed by "|".
const QByteArray kProposta = "123|2018|PRE|J|50051633000105|15/03/2018|C|1000,00||||";

// Declares 3 lines, header included, followed by two identical proposals. Unlike the PAD file,
// every line ends in CR LF, including the last.
QByteArray PropostaValida()
{
    return kCabecalhoLic + "3\r\n" + kProposta + "\r\n" + kProposta + "\r\n";
}

// Gives one "file line code message" string per finding, so a whole list compares in one QCOMPARE
// and a failure prints every difference. The two-argument arg fills %3 and %4 at once.
QStringList Descreve(const QList<Achado> &achados)
{
    QStringList t;
    for (const Achado &a : achados)
        t << QStringLiteral("%1 %2 %3 %4").arg(a.arquivo).arg(a.linha).arg(a.codigo, a.mensagem);
    return t;
}

struct Execucao
{
    // Stays -1 when the program does not finish in time, so every exit-code comparison then fails.
    int codigo = -1;
    QString saida, erros;
};

// Runs "tcers-gerar conferir" with the given arguments from the folder in the TCERS_BIN
// environment variable and waits up to 60 seconds. It returns the exit code, with standard output
// and error read as UTF-8.
Execucao Conferir(const QStringList &argumentos)
{
    QProcess p;
    p.start(qEnvironmentVariable("TCERS_BIN") + QStringLiteral("/tcers-gerar"),
            QStringList{QStringLiteral("conferir")} + argumentos);
    Execucao e;
    // waitForFinished also returns false when the program could not start; the untouched Execucao
    // is returned then.
    if (!p.waitForFinished(60000))
        return e;
    e.codigo = p.exitCode();
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}
} // namespace

class TesteLeitura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a file name, its bytes and the findings expected in Descreve's form. The two
    // valid rows expect none, and each other row alters a valid file so that the listed findings
    // appear.
    void malformados_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("esperados");
        const QString orgao = QStringLiteral("ORGAO.TXT");
        QTest::newRow("PAD válido") << orgao << OrgaoValido() << QStringList();
        QTest::newRow("registro curto")
            << orgao << QByteArray(OrgaoValido()).replace(Orgao("02", "GABINETE"), Orgao("02", "GABINETE").left(85))
            << QStringList{"ORGAO.TXT 3 TAMANHO Registro com 85 caracteres; o layout tem 86."};
        QTest::newRow("contagem do finalizador")
            << orgao << QByteArray(OrgaoValido()).replace("FINALIZADOR0000000002", "FINALIZADOR0000000003")
            << QStringList{"ORGAO.TXT 4 CONTAGEM FINALIZADOR conta 3 registros; o arquivo tem 2."};
        QTest::newRow("sem finalizador")
            << orgao << QByteArray(OrgaoValido()).replace("FINALIZADOR0000000002", "")
            << QStringList{"ORGAO.TXT 3 SEM_FINALIZADOR Arquivo sem a linha FINALIZADOR."};
        QTest::newRow("quebra depois do finalizador")
            << orgao << OrgaoValido() + "\r\n"
            << QStringList{"ORGAO.TXT 4 FIM_ARQUIVO Quebra de linha depois do FINALIZADOR: o arquivo deve terminar na "
                           "contagem."};
        QTest::newRow("linha terminada em LF")
            << orgao << QByteArray(OrgaoValido()).replace(Orgao("01", "CAMARA") + "\r\n", Orgao("01", "CAMARA") + "\n")
            << QStringList{"ORGAO.TXT 2 FIM_LINHA Linha terminada só com LF: o arquivo pede CR LF."};
        // The start date is 02012018 and the header keeps its 118 characters, so only the date
        // finding is expected.
        QTest::newRow("cabeçalho sem o primeiro dia do ano")
            << orgao << OrgaoValido(kCnpj + "02012018" "31122018" "31122018" + kNome)
            << QStringList{"ORGAO.TXT 1 CABECALHO Data inicial do cabeçalho não é o primeiro dia do ano."};
        QTest::newRow("cabeçalho curto")
            << orgao << OrgaoValido(kCabecalhoPAD.left(117))
            << QStringList{"ORGAO.TXT 1 CABECALHO Cabeçalho com 117 caracteres; o arquivo pede 118."};
        QTest::newRow("PAD vazio") << orgao << QByteArray()
                                   << QStringList{"ORGAO.TXT 0 VAZIO Arquivo vazio: falta o cabeçalho."};
        QTest::newRow("caractere de controle")
            << orgao << QByteArray(OrgaoValido()).replace("GABINETE", "GABI\tETE")
            << QStringList{"ORGAO.TXT 3 CARACTERE Caractere inválido (código 9) na posição 11."};

        const QString proposta = QStringLiteral("PROPOSTA.txt");
        QTest::newRow("LicitaCon válido") << proposta << PropostaValida() << QStringList();
        QTest::newRow("campo a menos")
            << proposta << QByteArray(PropostaValida()).replace(kProposta + "\r\n" + kProposta, kProposta + "\r\n" + kProposta.chopped(1))
            << QStringList{"PROPOSTA.txt 3 CAMPOS Registro com 10 campos; o layout tem 11."};
        // replace changes every occurrence, so both proposal lines gain a field and each gets its
        // own finding.
        QTest::newRow("campo a mais")
            << proposta << QByteArray(PropostaValida()).replace("1000,00|", "1000,00|X|")
            << QStringList{"PROPOSTA.txt 2 CAMPOS Registro com 12 campos; o layout tem 11.",
                           "PROPOSTA.txt 3 CAMPOS Registro com 12 campos; o layout tem 11."};
        // The count includes the header, so header plus two proposals is 3; declaring 4 gives one
        // finding on the header line.
        QTest::newRow("contagem do cabeçalho")
            << proposta << QByteArray(PropostaValida()).replace("TESTE|3\r\n", "TESTE|4\r\n")
            << QStringList{"PROPOSTA.txt 1 CONTAGEM Cabeçalho declara 4 linhas; o arquivo tem 3."};
        QTest::newRow("última linha sem CR LF")
            << proposta << PropostaValida().chopped(2)
            << QStringList{"PROPOSTA.txt 3 FIM_LINHA Última linha sem CR LF."};
        // Every CR LF becomes LF, giving one finding per line, header included.
        QTest::newRow("LicitaCon em LF")
            << proposta << QByteArray(PropostaValida()).replace("\r\n", "\n")
            << QStringList{"PROPOSTA.txt 1 FIM_LINHA Linha terminada só com LF: o arquivo pede CR LF.",
                           "PROPOSTA.txt 2 FIM_LINHA Linha terminada só com LF: o arquivo pede CR LF.",
                           "PROPOSTA.txt 3 FIM_LINHA Linha terminada só com LF: o arquivo pede CR LF."};
        QTest::newRow("cabeçalho LicitaCon sem o CNPJ")
            << proposta << QByteArray(PropostaValida()).replace(kCnpj + "|", "|")
            << QStringList{"PROPOSTA.txt 1 CABECALHO CNPJ do cabeçalho não tem 14 algarismos."};
    }

    // percorre runs only when abre succeeds, yet achados() is compared in both cases, so a file
    // refused at opening must still leave its findings.
    void malformados()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, esperados);
        QTemporaryDir pasta;
        const QString caminho = Grava(pasta.path(), arquivo, conteudo);
        QVERIFY(!caminho.isEmpty());
        LeitorArquivo leitor(caminho);
        if (leitor.abre())
            leitor.percorre();
        QCOMPARE(Descreve(leitor.achados()), esperados);
    }

    // The accessors by field name: signed PAD amounts (own "-" or a sign field after the
    // amount), dates, texts, LicitaCon decimals.
    void acessores()
    {
        QTemporaryDir pasta;
        // BAL_REC: code 20, unit 4, initial forecast 13 with its own sign, realized 13, resource
        // 4, name 170, type 1, level 2, deduction type 3, updated forecast 13.
        const QByteArray receita = QByteArray("11120000000000000000") + "0201" + "-000000012345" + "0000000067890"
                                   + "0001" + QByteArray("IMPOSTOS").leftJustified(170, ' ') + "S" + "01" + "000"
                                   + "0000000000100";
        // 20 + 4 + 13 + 13 + 4 + 170 + 1 + 2 + 3 + 13 = 243. The check runs first so that a
        // miscounted literal fails here rather than as a wrong value further on.
        QCOMPARE(receita.size(), 243);
        LeitorArquivo balanco(Grava(pasta.path(), QStringLiteral("bal_rec.txt"),
                                    kCabecalhoPAD + "\r\n" + receita + "\r\nFINALIZADOR0000000001"));
        QVERIFY(balanco.abre());
        QCOMPARE(balanco.cabecalho().cnpj, QStringLiteral("87913452000142"));
        QCOMPARE(balanco.cabecalho().ano, 2018);
        QCOMPARE(balanco.cabecalho().fim, QDate(2018, 12, 31));
        RegistroLido r;
        QVERIFY(balanco.proximo(r));
        // "-000000012345" carries its own sign and reads as -12345 cents; the realized amount has
        // no sign and reads as positive.
        QCOMPARE(r.centavos(u"ORCADA"), std::optional<qint64>(-12345));
        QCOMPARE(r.centavos(u"REALIZADA"), std::optional<qint64>(67890));
        // The text comes back with its 170-character padding, hence the trim.
        QCOMPARE(r.texto(u"NOMRE").trimmed(), QStringLiteral("IMPOSTOS"));
        // "01" reads as 1 through inteiro.
        QCOMPARE(r.inteiro(u"NIVEL"), std::optional<qint64>(1));
        // An unknown field name gives an empty optional, not zero.
        QVERIFY(!r.centavos(u"NAO_EXISTE"));
        // The finalizer declares 1 record, so the second proximo returns false and the reading
        // leaves no finding.
        QVERIFY(!balanco.proximo(r));
        QCOMPARE(Descreve(balanco.achados()), QStringList());

        // EMPENHO: the amount's sign in the field after it.
        const QByteArray empenho = QByteArray(44, '0') + "0002018000123" + "15032018" + "0000000000150" + "-"
                                   + QByteArray(628, ' ');
        // 44 + 13 + 8 + 13 + 1 + 628 = 707 characters for the hand-built EMPENHO record.
        QCOMPARE(empenho.size(), 707);
        LeitorArquivo empenhos(Grava(pasta.path(), QStringLiteral("EMPENHO.txt"),
                                     kCabecalhoPAD + "\r\n" + empenho + "\r\nFINALIZADOR0000000001"));
        QVERIFY(empenhos.abre());
        QVERIFY(empenhos.proximo(r));
        // The "-" in the field after VADEM makes "0000000000150" read as -150 cents.
        QCOMPARE(r.centavos(u"VADEM"), std::optional<qint64>(-150));
        // DATAE "15032018" is day, month and four-digit year with no separators.
        QCOMPARE(r.data(u"DATAE"), QDate(2018, 3, 15));
        QCOMPARE(r.texto(u"NUMERO_EMPENHO"), QStringLiteral("0002018000123"));

        LeitorArquivo propostas(Grava(pasta.path(), QStringLiteral("PROPOSTA.txt"), PropostaValida()));
        QVERIFY(propostas.abre());
        // The generation date comes from the fourth header field; the declared count 3 comes from
        // after the last "|".
        QCOMPARE(propostas.cabecalho().geracao, QDate(2019, 1, 15));
        QCOMPARE(propostas.cabecalho().linhasDeclaradas, qint64(3));
        QVERIFY(propostas.proximo(r));
        // "1000,00" with a decimal comma reads as 100000 cents.
        QCOMPARE(r.centavos(u"VL_TOTAL_PROPOSTA"), std::optional<qint64>(100000));
        QCOMPARE(r.data(u"DT_PROPOSTA"), QDate(2018, 3, 15));
        QCOMPARE(r.texto(u"NR_DOCUMENTO_LICITANTE"), QStringLiteral("50051633000105"));
        QCOMPARE(r.inteiro(u"NR_LICITACAO"), std::optional<qint64>(123));
    }

    // Record N of a file read alone, through the index of every 16th line.
    void indice()
    {
        QTemporaryDir pasta;
        QByteArray conteudo = kCabecalhoPAD + "\r\n";
        for (int i = 1; i <= 40; ++i)
            conteudo += Orgao(QByteArray::number(i).rightJustified(2, '0'), "ORGAO " + QByteArray::number(i)) + "\r\n";
        conteudo += "FINALIZADOR0000000040";
        IndiceArquivo indice;
        QVERIFY(indice.abre(Grava(pasta.path(), QStringLiteral("ORGAO.TXT"), conteudo)));
        // registros counts the 40 records, without the header or the finalizer.
        QCOMPARE(indice.registros(), 40);
        QCOMPARE(indice.formato()->nome(1), QStringLiteral("ORGAO"));
        const struct
        {
            int n;
            const char *orgao, *nome;
        } casos[] = {{0, "01", "ORGAO 1"}, {15, "16", "ORGAO 16"}, {16, "17", "ORGAO 17"}, {39, "40", "ORGAO 40"}};
        for (const auto &c : casos) {
            const auto r = indice.registro(c.n);
            QVERIFY(r);
            QCOMPARE(r->texto(u"ORGAO"), QString::fromLatin1(c.orgao));
            QCOMPARE(r->texto(u"NOME").trimmed(), QString::fromLatin1(c.nome));
            QCOMPARE(r->linha(), c.n + 2);
        }
        // An index past either end gives an empty result.
        QVERIFY(!indice.registro(40));
        QVERIFY(!indice.registro(-1));
    }

    // CONF_02: one file's CNPJ changed is named; the first file of the family is the reference.
    void cabecalhosDiferentes()
    {
        QTemporaryDir pasta;
        // Two PAD files whose CNPJs differ and one LicitaCon file with the reference CNPJ.
        Grava(pasta.path(), QStringLiteral("ORGAO.TXT"), OrgaoValido());
        Grava(pasta.path(), QStringLiteral("FUNCAO.TXT"),
              QByteArray(OrgaoValido()).replace(kCnpj, "11222333000181"));
        Grava(pasta.path(), QStringLiteral("PROPOSTA.txt"), PropostaValida());
        ConjuntoArquivos conjunto;
        QVERIFY(conjunto.abre(pasta.path()));
        // Every file reads without findings, so CONF_01 passes and the CNPJ difference is left to
        // CONF_02.
        const ResultadoRegra leitura = ExecutaRegra(RegraLeitura(), conjunto);
        QCOMPARE(leitura.estado, ResultadoRegra::Conferida);
        const ResultadoRegra cabecalhos = ExecutaRegra(RegraCabecalhos(), conjunto);
        QCOMPARE(cabecalhos.estado, ResultadoRegra::ComAchados);
        // One finding only: FUNCAO.TXT against ORGAO.TXT. PROPOSTA.txt keeps the reference CNPJ
        // and is not named.
        QCOMPARE(Descreve(cabecalhos.achados),
                 QStringList{"FUNCAO.TXT 1 CABECALHO CNPJ do cabeçalho (11222333000181) diferente do de ORGAO.TXT "
                             "(87913452000142)."});
    }

    // A rule with no file to read is "not checked", never passed.
    void semArquivos()
    {
        QTemporaryDir pasta;
        // The name is neither a PAD nor a LicitaCon file, yet opening the folder still succeeds.
        Grava(pasta.path(), QStringLiteral("outro.txt"), "qualquer coisa\r\n");
        ConjuntoArquivos conjunto;
        QVERIFY(conjunto.abre(pasta.path()));
        const ResultadoRegra r = ExecutaRegra(RegraCabecalhos(), conjunto);
        QCOMPARE(r.estado, ResultadoRegra::NaoConferida);
        QVERIFY(r.achados.isEmpty());
    }

    // Exit code 0 when every rule passes, 1 when a rule has findings, and 2 when the folder cannot
    // be read or holds no court file. The first two cases also check the table and the findings
    // listing on standard output.
    void linhaDeComando()
    {
        QTemporaryDir consistente, divergente;
        Grava(consistente.path(), QStringLiteral("ORGAO.TXT"), OrgaoValido());
        Grava(consistente.path(), QStringLiteral("PROPOSTA.txt"), PropostaValida());
        Grava(divergente.path(), QStringLiteral("ORGAO.TXT"), OrgaoValido());
        Grava(divergente.path(), QStringLiteral("FUNCAO.TXT"), QByteArray(OrgaoValido()).replace(kCnpj, "11222333000181"));

        const Execucao ok = Conferir({consistente.path()});
        QCOMPARE(ok.codigo, 0);
        // Only the first three lines are compared: the table heading and the CONF_01 and CONF_02
        // rows.
        QCOMPARE(ok.saida.split(QLatin1Char('\n')).mid(0, 3),
                 QStringList({QStringLiteral("Regra    Situação       Achados  O que confere"),
                              QStringLiteral("CONF_01  conferida            0  Arquivo lido conforme o layout: "
                                             "cabeçalho, tamanho ou campos de cada registro, quebras de linha e "
                                             "finalizador."),
                              QStringLiteral("CONF_02  conferida            0  Cabeçalhos de uma mesma remessa com o "
                                             "mesmo CNPJ, período, exercício e data de geração.")}));

        const Execucao achados = Conferir({divergente.path()});
        QCOMPARE(achados.codigo, 1);
        // The leading "\n" anchors the match at the start of a line.
        QVERIFY2(achados.saida.contains(QStringLiteral("\nCONF_02  com achados          1  ")), qPrintable(achados.saida));
        QVERIFY2(achados.saida.contains(QStringLiteral(
                     "\nAchados:\nCONF_02  FUNCAO.TXT  linha 1  CABECALHO  CNPJ do cabeçalho (11222333000181) "
                     "diferente do de ORGAO.TXT (87913452000142).\n")),
                 qPrintable(achados.saida));

        // A subfolder that does not exist.
        const Execucao ilegivel = Conferir({consistente.path() + QStringLiteral("/nao-existe")});
        QCOMPARE(ilegivel.codigo, 2);
        QVERIFY2(ilegivel.erros.startsWith(QStringLiteral("Pasta ilegível: ")), qPrintable(ilegivel.erros));
        QTemporaryDir vazia;
        // An empty folder also exits with 2 and its own message.
        const Execucao semArquivos = Conferir({vazia.path()});
        QCOMPARE(semArquivos.codigo, 2);
        QVERIFY2(semArquivos.erros.startsWith(QStringLiteral("Nenhum arquivo do PAD ou do LicitaCon em ")),
                 qPrintable(semArquivos.erros));
    }
};

// Runs the test slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TesteLeitura)
#include "test_leitura_arquivos.moc"

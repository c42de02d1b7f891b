// The commitment, settlement and payment files, byte for byte, on small databases that show
// their rules.
#include "Fixtures.h"
#include "GravadorGeracao.h"

#include "data/BaseDados.h"
#include "pad/udmPAD.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns n spaces, used for the blank-filled fields of a record, so B(165) stands for a
// 165-character run of spaces.
QString B(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Returns n zeros, used for zero-filled numeric fields; Z(13) is a zero amount and Z(20) a zero
// 20-digit number.
QString Z(int n)
{
    return QString(n, QLatin1Char('0'));
}

// A history field: 400 characters.
QString H(const QString &texto)
{
    // leftJustified pads with spaces but does not truncate, so a history longer than 400 would
    // make the expected record longer and fail the length check in ComparaArquivo.
    return texto.leftJustified(400, QLatin1Char(' '));
}

// The history 'PAGAMENTO DE PESSOAL - JANEIRO' as the files must carry it, with spaces and the
// hyphen removed; the same treatment turns 'Merenda\r\nescolar | Água' into 'MERENDAESCOLAR|AGUA'
// further down.
const QString kPessoal = QStringLiteral("PAGAMENTODEPESSOALJANEIRO");
// Expected history when PRODU is NULL, only blanks ('   ') or only punctuation (' - / . '), as the
// rows below show.
const QString kNada = QStringLiteral("NADA INFORMADO");

// Header the files must carry for entity 1: its CGC '87.913.452/0001-42' with the punctuation
// stripped, fixed fields, and the entity name padded to 80 characters.
const QString kPrefeitura = QStringLiteral("87913452000142") + QStringLiteral("0101") + QStringLiteral("2018")
                            + QStringLiteral("31122018") + QStringLiteral("31122018")
                            + QStringLiteral("PREFEITURA MUNICIPAL DE TESTE").leftJustified(80);
// Same header shape for entity 12, used when the run is for the fund alone.
const QString kFundo = QStringLiteral("11582649000184") + QStringLiteral("0101") + QStringLiteral("2018")
                       + QStringLiteral("31122018") + QStringLiteral("31122018")
                       + QStringLiteral("FUNDO MUNICIPAL DE TESTE").leftJustified(80);

// Builds an expected file: the header, each record ended by CRLF, then a trailer with no line
// break holding the record count padded to 10 digits, so three records end with
// FINALIZADOR0000000003 and none with FINALIZADOR0000000000. Encoded as Latin-1, as the generated
// files are compared byte for byte.
QByteArray Arquivo(const QString &cabecalho, const QStringList &registros)
{
    QString texto = cabecalho + QStringLiteral("\r\n");
    for (const QString &r : registros)
        texto += r + QStringLiteral("\r\n");
    texto += QStringLiteral("FINALIZADOR") + QString::number(registros.size()).rightJustified(10, QLatin1Char('0'));
    return texto.toLatin1();
}

// Reads a generated file; when it cannot be opened it returns a marker naming the path, so the
// comparison fails with a readable value instead of an empty array.
QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing: ") + caminho.toUtf8();
    return f.readAll();
}

// Every record of a file has its layout's length.
void ComparaArquivo(const QString &caminho, const QByteArray &esperado, int tamanho)
{
    const QByteArray gravado = Le(caminho);
    // Splitting on LF keeps each CR at the end of its line; index 0 is the header and the last
    // part is the trailer, so the loop checks only the records. With three records there are five
    // parts and indexes 1 to 3 are checked.
    const QList<QByteArray> linhas = esperado.split('\n');
    for (int i = 1; i + 1 < linhas.size(); ++i)
        QCOMPARE(linhas[i].size(), qsizetype(tamanho + 1)); // with its CR
    // Compares line by line first so a mismatch reports the first differing record instead of two
    // whole files.
    if (gravado != esperado) {
        const QList<QByteArray> obtidas = gravado.split('\n');
        for (int i = 0; i < std::min(obtidas.size(), linhas.size()); ++i)
            QCOMPARE(obtidas[i], linhas[i]);
    }
    // The final whole-file comparison catches what the line loop cannot reach: extra or missing
    // lines and trailing bytes.
    QCOMPARE(gravado, esperado);
}

// DESPES rows, in the column order below.
const QString kDespes = QStringLiteral(
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO, DESDOBRO, SUBDESDOBRO, VINGRUPO, "
    "VINCODIGO, FRC, CPECULIAR, BALCO_CREDITO, NUMLIC, PROCLIC, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, PRODU) "
    "VALUES ");
// Settlement rows: NUMSUB identifies the settlement row inside a commitment, NUMLIQ is the
// settlement number the files group by and print.
const QString kDessub = QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU) VALUES ");
// Payment split rows; ORDPGSEQ is printed as the payment number and CONTA is looked up in DESCON
// for the paying account.
const QString kRateio =
    QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPGSEQ, DTLAN, CONTA, VALOR) VALUES ");

// Sends all statements as one EXECUTE BLOCK, joined by '; ' with a closing '; ', so a whole setup
// is a single call on the installation.
void Executa(InstalacaoTeste &inst, const QStringList &comandos)
{
    inst.executa(QStringLiteral("EXECUTE BLOCK AS BEGIN ") + comandos.join(QStringLiteral("; "))
                 + QStringLiteral("; END"));
}

// Entities 1 (prefeitura), 2 (câmara) and 12 (a fund); group 1 holds 1 and 2.
// Fichas: 1 ordinary; 2 extra-budgetary on 3211 (reported); 3 extra-budgetary on another
// account (left out); 4 of the câmara; 5 of the fund; 6 on a unit that does not exist;
// 7 of the prefeitura on the câmara's unit (court code 02).
void Estrutura(InstalacaoTeste &inst)
{
    // Column list shared by every ficha below; the values follow its order, ending with EXTRA and
    // BALCO, which separate the extra-budgetary fichas 2 and 3.
    const QString ficha = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, FONCODIGO, EXTRA, BALCO) VALUES ");
    // The unit 020201 carries court code '01' and 010101 code '02'; ficha 6 points at 029999,
    // which has no TABUNIDADE row. Account '1' has a court account and account '2' has none, which
    // the payment test relies on.
    Executa(inst, {
        QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2018')"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES "
                       "(1, 'PREFEITURA MUNICIPAL DE TESTE', '87.913.452/0001-42', 1, 1)"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES "
                       "(2, 'CAMARA MUNICIPAL DE TESTE', '91.247.386/0001-96', 2, 2)"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES "
                       "(12, 'FUNDO MUNICIPAL DE TESTE', '11.582.649/0001-84', 4, 12)"),
        QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO')"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)"),
        QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODTCE) VALUES "
                       "('02', '02', '01', '020201', 'GABINETE', '01')"),
        QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODTCE) VALUES "
                       "('01', '01', '01', '010101', 'CAMARA', '02')"),
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '012', 'TRANSPORTE')"),
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('000', '001', 'LIVRE')"),
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR LTDA')"),
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (20, 'SERVIDOR')"),
        QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BALCO_TCE) VALUES ('1', 'BANCO', '111111901')"),
        QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BALCO_TCE) VALUES ('2', 'CAIXA', NULL)"),
        ficha + QStringLiteral("(1, 1, '02', '02', '01', '020201', '04', '122', '0002', '2002', '3', '1', '90', '11', "
                               "'001', '012', '1012', 'N', NULL)"),
        ficha + QStringLiteral("(2, 1, '02', '02', '01', '020201', '04', '122', '0002', '2002', '3', '3', '90', '39', "
                               "'000', '001', '0001', 'S', '321110000')"),
        ficha + QStringLiteral("(3, 1, '02', '02', '01', '020201', '04', '122', '0002', '2002', '3', '3', '90', '39', "
                               "'000', '001', '0001', 'S', '111110000')"),
        ficha + QStringLiteral("(4, 2, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '1', '90', '11', "
                               "'000', '001', '0001', 'N', NULL)"),
        ficha + QStringLiteral("(5, 12, '02', '08', '02', '020802', '10', '301', '0005', '2009', '3', '3', '90', '30', "
                               "'000', '001', '0001', 'N', NULL)"),
        ficha + QStringLiteral("(6, 1, '02', '99', '99', '029999', '99', '999', '9999', '9999', '9', '9', '99', '99', "
                               "'000', '001', '0001', 'N', NULL)"),
        ficha + QStringLiteral("(7, 1, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '3', '90', '39', "
                               "'000', '001', '0001', 'N', NULL)"),
    });
}

// A run of the 6th bimonth of 2018 for an entity or a group.
struct Geracao
{
    // Records message boxes: prepara requires none, and the group run expects exactly the success
    // message.
    GravadorMensagens msgs;
    // Records the step labels and per-file status rows that the tests check after each generation.
    GravadorGeracao ui;
    Tdm tdm;
    // Members are initialized in declaration order, so tdm exists before pad is built on it;
    // moving pad above tdm would hand it an unconstructed object.
    TdmPAD pad{tdm};
    // Output directory for the generated files, removed when the Geracao is destroyed.
    QTemporaryDir saida;

    // Must run before EMPENHO, LIQUIDAC, PAGAMENT or GERA_PAD: it attaches the UI recorder,
    // chooses the three items for bimonth 6 of 2018 and requires TEM_ERRO to accept the choices
    // without showing any message box. Passing a group sets porGrupo; the group test leaves
    // empresa empty.
    void prepara(const QString &empresa, const QString &grupo = QString())
    {
        pad.defineInterface(&ui);
        EscolhasPAD e;
        e.itens = {QStringLiteral("EMPENHO"), QStringLiteral("LIQUIDAC"), QStringLiteral("PAGAMENT")};
        e.bimestre = 6;
        // The expected files keep rows dated from early 2018 through 31.12.2018 and drop those of
        // 2019, whatever the bimonth.
        const auto periodo = PeriodoBimestre(6, 2018);
        e.inicio = periodo.first;
        e.fim = periodo.second;
        e.porGrupo = !grupo.isEmpty();
        e.empresa = empresa;
        e.grupo = grupo;
        e.caminho = saida.path();
        QVERIFY(!pad.TEM_ERRO(e));
        QVERIFY(msgs.caixas.isEmpty());
    }
    // Full path of a file written to the temporary output directory.
    QString arquivo(const QString &nome) const { return saida.path() + QLatin1Char('/') + nome; }
};
} // namespace

// Each test builds a fresh database, inserts rows chosen to exercise one rule, runs a generator
// and compares the file byte for byte.
class TesteExecucao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Amounts and their signs (round ones too: the driver would give 2e+05), the composed
    // commitment number, the carried-over classification, histories, the procurement process
    // and its year, the allocation rule, reinforcements, zero amounts, other entities and later
    // dates left out; resources by linked code ("V") or by funding source ("F").
    void empenho_data()
    {
        QTest::addColumn<QString>("siapc");
        QTest::addColumn<QStringList>("recursos");
        // With 'V', the row with VINGRUPO 001 and VINCODIGO 012 writes 1012, and the row whose
        // codes are NULL writes 0000.
        QTest::newRow("vinculos") << "V" << QStringList{"1012", "0000", "0001", "0001"};
        // With 'F', the first row writes its FRC 4500 instead.
        QTest::newRow("fontes") << "F" << QStringList{"4500", "1012", "1012", "0001"};
    }

    void empenho()
    {
        QFETCH(QString, siapc);
        QFETCH(QStringList, recursos);
        InstalacaoTeste inst;
        Estrutura(inst);
        // Rows 3 (reinforcement), 4 (zero), 6 (extra ficha on another account), 8 (2019) and 9
        // (câmara ficha) are expected to be left out, leaving commitments 1, 2, 5 and 7 in the
        // file.
        Executa(inst, {
            QStringLiteral("INSERT INTO CADLIC (NUMLIC, REGISTROPRECO) VALUES (5, 'S')"),
            kDespes + "(1, 1, 1, 10, '15.03.2018', 150.25, 'N', '00', '00.01.02', '001', '012', '4500', '001', NULL, "
                      "5, '000123/17', NULL, NULL, NULL, NULL, 'PAGAMENTO DE PESSOAL - JANEIRO')",
            kDespes + "(2, 2, 1, 20, '20.03.2018', -150.25, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                      "NULL, '  ', NULL, NULL, NULL, NULL, NULL)",
            kDespes + "(3, 3, 1, 10, '20.03.2018', 50.00, 'S', '00', NULL, '001', '012', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'REFORCO')",
            kDespes + "(4, 4, 1, 10, '20.03.2018', 0.00, 'N', '00', NULL, '001', '012', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'ZERADO')",
            kDespes + "(5, 5, 1, 10, '02.01.2018', 200000.00, 'N', NULL, NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, '2016', '020501', '12.361.0004.2006', '3.3.90.30.07', NULL)",
            kDespes + "(6, 6, 3, 10, '20.03.2018', 10.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'EXTRA')",
            kDespes + "(7, 7, 2, 20, '31.12.2018', 10.00, 'N', '00', '000000', '000', '001', NULL, '000', NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, ' - / . ')",
            kDespes + "(8, 8, 1, 10, '05.01.2019', 10.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'DEPOIS')",
            kDespes + "(9, 9, 4, 10, '20.03.2018', 10.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'CAMARA')",
        });
        // Bound as a parameter because the history holds CR LF, a pipe and an accented letter; the
        // file must show MERENDAESCOLAR|AGUA.
        inst.executa(QStringLiteral("UPDATE DESPES SET PRODU = ? WHERE PKEMP = 5"),
                     {QStringLiteral("Merenda\r\nescolar | Água")});

        Geracao g;
        g.prepara(QStringLiteral("1"));
        // Set after prepara and before EMPENHO, since it chooses how the resource field is filled.
        g.pad.ParamSIAPC = siapc;
        g.pad.EMPENHO();

        // Prefix of rows on the ficha 1 and 2 unit: ORGAO 02, UNIDADE 01, FUNCAO 04, SUBFUNCAO
        // 122, PROGRAMA 0002, then PROJATIV 2002 written as 02002.
        const QString inicio = QStringLiteral("02") + "01" + "04" + "122" + "0002" + "000" + "02002";
        // The amount is 13 digits in cents with the sign apart: 150.25 gives 0000000015025 and
        // '+', -150.25 the same digits and '-', 200000.00 gives 0000020000000. The number joins
        // the year and NEMPG, so commitment 5 takes ANO_RESTO 2016 and reads 0002016000005, and
        // its classification comes from CODLO_ANT 020501 and CFPRO_ANT 12.361.0004.2006. PROCLIC
        // '000123/17' becomes 12317 padded to 20 plus year 2017, and 'S' appears where NUMLIC 5
        // has REGISTROPRECO 'S'.
        const QStringList registros = {
            inicio + "031901100000102" + recursos[0] + "0000" + "0002018000001" + "15032018" + "0000000015025" + "+"
                + "0000000010" + B(165) + "001" + B(2) + "S" + B(20) + "00000000000000012317" + "2017" + H(kPessoal)
                + "NSA",
            inicio + Z(15) + recursos[1] + "0000" + "0002018000002" + "20032018" + "0000000015025" + "-"
                + "0000000020" + B(165) + "000" + B(2) + "N" + B(20) + Z(20) + "0000" + H(kNada) + "NSA",
            QStringLiteral("05") + "01" + "12" + "361" + "0004" + "000" + "02006" + "033903007000000" + recursos[2]
                + "0000" + "0002016000005" + "02012018" + "0000020000000" + "+" + "0000000010" + B(165) + "000" + B(2)
                + "N" + B(20) + Z(20) + "0000" + H(QStringLiteral("MERENDAESCOLAR|AGUA")) + "NSA",
            inicio + "033903900000000" + recursos[3] + "0000" + "0002018000007" + "31122018" + "0000000001000" + "+"
                + "0000000020" + B(165) + "000" + B(2) + "N" + B(20) + Z(20) + "0000" + H(kNada) + "NSA",
        };
        // 707 is each record's length without its CRLF.
        ComparaArquivo(g.arquivo(QStringLiteral("EMPENHO.txt")), Arquivo(kPrefeitura, registros), 707);
        // The label of the last step shown ends with a space.
        QCOMPARE(g.ui.rotulos.last(), QStringLiteral("1.1. EMPENHO "));
        QCOMPARE(g.ui.linha(QStringLiteral("EMPENHO.txt")).status, StatusArquivo::Gerado);
    }

    // Settlements grouped per commitment number and settlement: a group that sums to zero,
    // a negative round one, invoices present, "0" and absent, blank histories, and the rows the
    // filters leave out.
    void liquidacao()
    {
        InstalacaoTeste inst;
        Estrutura(inst);
        // Commitment number 1 spans rows 1 and 2, so the DESSUB rows of both PKEMPs with NUMLIQ 2
        // (100.00 and -100.00) form one settlement.
        Executa(inst, {
            kDespes + "(1, 1, 1, 10, '15.03.2018', 150.25, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'FOLHA')",
            // the cancellation of part of commitment 1, a row of its own
            kDespes + "(2, 1, 1, 10, '15.03.2018', -150.25, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'FOLHA')",
            kDespes + "(3, 3, 1, 20, '10.04.2018', 300.00, NULL, '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, '2017', NULL, NULL, NULL, 'RESTO')",
            kDespes + "(4, 4, 1, 10, '10.04.2018', 50.00, 'S', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'REFORCO')",
            kDespes + "(5, 5, 3, 10, '10.04.2018', 50.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'EXTRA')",
            kDespes + "(6, 6, 4, 10, '10.04.2018', 50.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'CAMARA')",
            kDessub + "(1, 1, 1, '16.03.2018', 150.25, 'PAGAMENTO DE PESSOAL - JANEIRO')",
            kDessub + "(1, 2, 2, '20.03.2018', 100.00, 'ESTORNO')",
            kDessub + "(2, 2, 2, '20.03.2018', -100.00, 'ESTORNO')",
            kDessub + "(3, 1, 1, '12.04.2018', -300000.00, '   ')",
            kDessub + "(3, 2, 2, '31.12.2018', 0.00, 'ZERO')",
            kDessub + "(3, 3, 3, '02.01.2019', 10.00, 'DEPOIS')",
            kDessub + "(4, 1, 1, '12.04.2018', 10.00, 'REFORCO')",
            kDessub + "(5, 1, 1, '12.04.2018', 10.00, 'EXTRA')",
            kDessub + "(6, 1, 1, '12.04.2018', 10.00, 'CAMARA')",
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE) VALUES (1, 1, '4711', 'A1')"),
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE) VALUES (3, 1, '0', NULL)"),
        });

        Geracao g;
        g.prepara(QStringLiteral("1"));
        // Expected records: settlement 1 of commitment 1, the netted settlement 2 written as a
        // zero amount with '+', and commitment 3's settlement with ANO_RESTO 2017 and -300000.00.
        // The single 0.00 row, the 2019 row, and the reinforcement, extra and câmara rows are
        // absent.
        g.pad.LIQUIDAC();

        const QString meio = B(165) + Z(30);
        // Fixed tail before the invoice fields; an invoice gives 'S', its number padded to 9
        // digits and its series padded to 3, while invoice '0' writes 'N', zeros and blanks
        // exactly as no invoice does.
        const QString fim = QStringLiteral("X") + Z(20) + B(20) + "0000";
        const QStringList registros = {
            QStringLiteral("0002018000001") + "00000000000000000001" + "16032018" + "0000000015025" + "+" + meio
                + H(kPessoal) + fim + "S" + "000004711" + "A1 ",
            QStringLiteral("0002018000001") + "00000000000000000002" + "20032018" + Z(13) + "+" + meio
                + H(QStringLiteral("ESTORNO")) + fim + "N" + Z(9) + B(3),
            QStringLiteral("0002017000003") + "00000000000000000001" + "12042018" + "0000030000000" + "-" + meio
                + H(kNada) + fim + "N" + Z(9) + B(3),
        };
        // The settlement layout is 708 characters per record.
        ComparaArquivo(g.arquivo(QStringLiteral("LIQUIDAC.txt")), Arquivo(kPrefeitura, registros), 708);
        QCOMPARE(g.ui.rotulos.last(), QStringLiteral("1.2. LIQUIDAÇÃO "));
    }

    // Payments: the settlement number or 1, the debit account or its default, the paying
    // account's court account, and the câmara's units (or no unit) left out for the
    // prefeitura only.
    void pagamento_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("nempgs");
        // For a type 1 entity the payments of ficha 6 (unit not in TABUNIDADE) and ficha 7 (unit
        // with court code 02) are left out.
        QTest::newRow("prefeitura") << 1 << QStringList{"1", "2", "3"};
        // Any other type keeps them, so commitments 6 and 7 appear too.
        QTest::newRow("outro tipo") << 4 << QStringList{"1", "2", "3", "6", "7"};
    }

    void pagamento()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, nempgs);
        InstalacaoTeste inst;
        Estrutura(inst);
        // Commitment 2 sits on ficha 7 but carries CODLO_ANT 020201, so it survives the type 1
        // filter while its written unit is still 0101. The account 99 row, the 2019 row and the
        // payments of commitments 8 to 11 are all expected to be left out.
        Executa(inst, {
            kDespes + "(1, 1, 1, 10, '15.03.2018', 150.25, 'N', '00', NULL, '000', '001', NULL, NULL, '213110200', "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'PAGAMENTO DE PESSOAL - JANEIRO')",
            // carried over from a unit that is not the câmara's
            kDespes + "(2, 2, 7, 20, '10.02.2016', 80.00, 'N', '00', NULL, '000', '001', NULL, NULL, '113110100', "
                      "NULL, NULL, '2016', '020201', NULL, NULL, NULL)",
            kDespes + "(3, 3, 1, 10, NULL, 40.00, 'N', '00', NULL, '000', '001', NULL, NULL, '', "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'SEM DATA')",
            kDespes + "(6, 6, 6, 10, '15.03.2018', 5.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'SEM UNIDADE')",
            kDespes + "(7, 7, 7, 10, '15.03.2018', 7.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'UNIDADE DA CAMARA')",
            kDespes + "(8, 8, 1, 10, '15.03.2018', 8.00, 'S', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'REFORCO')",
            kDespes + "(9, 9, 3, 10, '15.03.2018', 9.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'EXTRA')",
            kDespes + "(10, 10, 4, 10, '15.03.2018', 10.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'CAMARA')",
            kDespes + "(11, 11, 1, 10, '15.03.2018', 0.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'ZERADO')",
            kDessub + "(1, 1, 7, '18.03.2018', 150.25, 'FOLHA')",
            kRateio + "(1, 1, 1, 11, '20.03.2018', '1', 150.25)",
            kRateio + "(2, 2, 9, 12, '21.03.2018', '2', -20.50)",
            kRateio + "(3, 3, NULL, 13, '24.03.2018', '1', NULL)",
            kRateio + "(6, 6, 1, 14, '22.03.2018', '1', 5.00)",
            kRateio + "(7, 7, 1, 15, '23.03.2018', '1', 3000000.00)",
            kRateio + "(1, 1, 1, 16, '02.01.2019', '1', 1.00)",
            kRateio + "(1, 1, 1, 21, '20.03.2018', '99', 1.00)",
            kRateio + "(8, 8, 1, 17, '20.03.2018', '1', 8.00)",
            kRateio + "(9, 9, 1, 18, '20.03.2018', '1', 9.00)",
            kRateio + "(10, 10, 1, 19, '20.03.2018', '1', 10.00)",
            kRateio + "(11, 11, 1, 20, '20.03.2018', '1', 11.00)",
            QStringLiteral("UPDATE TABEMPRESA SET TIPO = %1 WHERE EMPRESA = 1").arg(tipo),
        });

        Geracao g;
        g.prepara(QStringLiteral("1"));
        g.pad.PAGAMENT();

        // Debit account written when BALCO_CREDITO is NULL, empty, or, as with commitment 2's
        // 113110100, not kept; commitment 1's 213110200 is kept as is.
        const QString padrao = QStringLiteral("00000000000213110100");
        // Court account of DESCON account '1'; account '2' has none, so commitment 2 writes Z(20).
        const QString banco = QStringLiteral("00000000000111111901");
        // The last field is the settlement number of the DESSUB row matching the payment's NUMSUB:
        // 7 for commitment 1, and 1 when NUMSUB is NULL or has no row, as with NUMSUB 9.
        // Commitment 3 has no date and no ANO_RESTO, so its number is zeros plus 3 yet keeps 13
        // characters, and its NULL value gives a zero amount.
        const QMap<QString, QString> todos = {
            {"1", QStringLiteral("0002018000001") + "00000000000000000011" + "20032018" + "0000000015025" + "+" + B(150)
                      + "00000000000213110200" + "0201" + banco + "0201" + H(kPessoal) + "00000000000000000007"},
            {"2", QStringLiteral("0002016000002") + "00000000000000000012" + "21032018" + "0000000002050" + "-" + B(150)
                      + padrao + "0101" + Z(20) + "0101" + H(kNada) + "00000000000000000001"},
            // no date and no year: the number keeps its width
            {"3", QStringLiteral("0000000000003") + "00000000000000000013" + "24032018" + Z(13) + "+" + B(150) + padrao
                      + "0201" + banco + "0201" + H(QStringLiteral("SEMDATA")) + "00000000000000000001"},
            {"6", QStringLiteral("0002018000006") + "00000000000000000014" + "22032018" + "0000000000500" + "+" + B(150)
                      + padrao + "9999" + banco + "9999" + H(QStringLiteral("SEMUNIDADE")) + "00000000000000000001"},
            {"7", QStringLiteral("0002018000007") + "00000000000000000015" + "23032018" + "0000300000000" + "+" + B(150)
                      + padrao + "0101" + banco + "0101" + H(QStringLiteral("UNIDADEDACAMARA"))
                      + "00000000000000000001"},
        };
        QStringList registros;
        for (const QString &n : nempgs)
            registros.append(todos.value(n));
        // The payment layout is 673 characters per record.
        ComparaArquivo(g.arquivo(QStringLiteral("PAGAMENT.txt")), Arquivo(kPrefeitura, registros), 673);
        QCOMPARE(g.ui.rotulos.last(), QStringLiteral("1.3. PAGAMENTO "));
    }

    // A unit without the court's code loses its payments to the prefeitura's filter: the
    // error list names the unit, so the user knows why they are missing.
    void pagamentoSemCodigoTCE()
    {
        InstalacaoTeste inst;
        Estrutura(inst);
        // Unit 020301 has no CODTCE, and ficha 8 of entity 1 uses it.
        Executa(inst, {
            QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODTCE) VALUES "
                           "('02', '03', '01', '020301', 'OBRAS', NULL)"),
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, "
                           "PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, FONCODIGO, "
                           "EXTRA) VALUES (8, 1, '02', '03', '01', '020301', '15', '451', '0003', '1003', '4', '4', "
                           "'90', '51', '000', '001', '0001', 'N')"),
            kDespes + "(1, 1, 8, 10, '15.03.2018', 90.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'OBRA')",
            kRateio + "(1, 1, 1, 11, '20.03.2018', '1', 90.00)",
        });

        Geracao g;
        g.prepara(QStringLiteral("1"));
        g.pad.PAGAMENT();

        // An empty record list still yields a header and FINALIZADOR0000000000, so the file is
        // written even though its only payment is dropped.
        ComparaArquivo(g.arquivo(QStringLiteral("PAGAMENT.txt")), Arquivo(kPrefeitura, {}), 673);
        // Exactly one error row, naming the unit by ORGAO and UNIDADE, and the file row is marked
        // ComErros instead of Gerado.
        QCOMPARE(g.pad.cdsXML_Erros.linhas().size(), 1);
        const LinhaErro &erro = g.pad.cdsXML_Erros.linhas()[0];
        QCOMPARE(erro.SEQ, QStringLiteral("PAD_03"));
        QCOMPARE(erro.TIPO, QStringLiteral("UNIORCAM"));
        QCOMPARE(erro.ID, QStringLiteral("ORGAO: 03, UNIDADE: 01"));
        QCOMPARE(g.ui.linha(QStringLiteral("PAGAMENT.txt")).status, StatusArquivo::ComErros);
    }

    // One installation numbers commitments with the entity code: 14 characters for entity
    // 12, every later field one place further.
    void numeroComEntidade()
    {
        InstalacaoTeste inst;
        Estrutura(inst);
        Executa(inst, {
            kDespes + "(1, 42, 5, 10, '10.05.2018', 99.99, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'MATERIAL')",
            kDessub + "(1, 1, 3, '11.05.2018', 99.99, 'MATERIAL')",
            kRateio + "(1, 42, 1, 5, '12.05.2018', '1', 99.99)",
        });

        Geracao g;
        g.prepara(QStringLiteral("12"));
        // Set before the generators run, since it changes the commitment number for every file in
        // this run.
        g.pad.ParamMunicipio = QStringLiteral("VELMONTE");
        g.pad.EMPENHO();
        g.pad.LIQUIDAC();
        g.pad.PAGAMENT();

        // Year 2018, entity 12 and NEMPG 42 give 14 characters instead of the usual 13, so each
        // record here is one longer: 708, 709 and 674.
        const QString numero = QStringLiteral("00020181200042");
        ComparaArquivo(g.arquivo(QStringLiteral("EMPENHO.txt")),
                       Arquivo(kFundo, {QStringLiteral("08") + "02" + "10" + "301" + "0005" + "000" + "02009"
                                        + "033903000000000" + "0001" + "0000" + numero + "10052018" + "0000000009999"
                                        + "+" + "0000000010" + B(165) + "000" + B(2) + "N" + B(20) + Z(20) + "0000"
                                        + H(QStringLiteral("MATERIAL")) + "NSA"}),
                       708);
        ComparaArquivo(g.arquivo(QStringLiteral("LIQUIDAC.txt")),
                       Arquivo(kFundo, {numero + "00000000000000000001" + "11052018" + "0000000009999" + "+" + B(165)
                                        + Z(30) + H(QStringLiteral("MATERIAL")) + "X" + Z(20) + B(20) + "0000" + "N"
                                        + Z(9) + B(3)}),
                       709);
        // The payment ends with settlement number 3 from the DESSUB row whose NUMSUB matches, and
        // its unit 0802 comes from ficha 5.
        ComparaArquivo(g.arquivo(QStringLiteral("PAGAMENT.txt")),
                       Arquivo(kFundo, {numero + "00000000000000000005" + "12052018" + "0000000009999" + "+" + B(150)
                                        + "00000000000213110100" + "0802" + "00000000000111111901" + "0802"
                                        + H(QStringLiteral("MATERIAL")) + "00000000000000000003"}),
                       674);
    }

    // A group run through the driver: the group's entities only, and the payments of the
    // câmara's unit left out because the group holds the prefeitura.
    void grupo()
    {
        InstalacaoTeste inst;
        Estrutura(inst);
        Executa(inst, {
            kDespes + "(1, 1, 1, 10, '15.03.2018', 150.25, 'N', '00', NULL, '000', '001', NULL, NULL, '213110200', "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'PAGAMENTO DE PESSOAL - JANEIRO')",
            kDespes + "(2, 2, 4, 20, '16.03.2018', 70.00, 'N', '00', NULL, '000', '001', NULL, NULL, '213110200', "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'DIARIAS')",
            kDespes + "(3, 3, 5, 10, '17.03.2018', 30.00, 'N', '00', NULL, '000', '001', NULL, NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL, 'FUNDO')",
            kDessub + "(1, 1, 1, '18.03.2018', 150.25, 'FOLHA')",
            kDessub + "(2, 1, 1, '18.03.2018', 70.00, 'DIARIAS')",
            kDessub + "(3, 1, 1, '18.03.2018', 30.00, 'FUNDO')",
            kRateio + "(1, 1, 1, 1, '20.03.2018', '1', 150.25)",
            kRateio + "(2, 2, 1, 2, '20.03.2018', '1', 70.00)",
            kRateio + "(3, 3, 1, 3, '20.03.2018', '1', 30.00)",
        });

        Geracao g;
        // A group run: no entity, group '1', and GERA_PAD drives all three items and must report
        // Sucesso.
        g.prepara(QString(), QStringLiteral("1"));
        QCOMPARE(g.pad.GERA_PAD(), ResultadoGeracao::Sucesso);

        // Fichas 1 and 4 share category 3, group 1, modality 90 and element 11, so both
        // commitments use the same classification and resource.
        const QString rubrica = QStringLiteral("031901100000000") + "0001" + "0000";
        const QString fimEmpenho = QStringLiteral("000") + B(2) + "N" + B(20) + Z(20) + "0000";
        // The fund's commitment is absent because group 1 holds only entities 1 and 2, and the
        // header is entity 1's for the whole group.
        ComparaArquivo(g.arquivo(QStringLiteral("EMPENHO.txt")),
                       Arquivo(kPrefeitura,
                               {QStringLiteral("02") + "01" + "04" + "122" + "0002" + "000" + "02002" + rubrica
                                    + "0002018000001" + "15032018" + "0000000015025" + "+" + "0000000010" + B(165)
                                    + fimEmpenho + H(kPessoal) + "NSA",
                                QStringLiteral("01") + "01" + "01" + "031" + "0001" + "000" + "02001" + rubrica
                                    + "0002018000002" + "16032018" + "0000000007000" + "+" + "0000000020" + B(165)
                                    + fimEmpenho + H(QStringLiteral("DIARIAS")) + "NSA"}),
                       707);
        const QString fimLiquidacao = QStringLiteral("X") + Z(20) + B(20) + "0000" + "N" + Z(9) + B(3);
        ComparaArquivo(g.arquivo(QStringLiteral("LIQUIDAC.txt")),
                       Arquivo(kPrefeitura,
                               {QStringLiteral("0002018000001") + "00000000000000000001" + "18032018" + "0000000015025"
                                    + "+" + B(165) + Z(30) + H(QStringLiteral("FOLHA")) + fimLiquidacao,
                                QStringLiteral("0002018000002") + "00000000000000000001" + "18032018" + "0000000007000"
                                    + "+" + B(165) + Z(30) + H(QStringLiteral("DIARIAS")) + fimLiquidacao}),
                       708);
        // Only commitment 1 is paid in the file: the câmara's payment is left out although its
        // commitment and settlement appear above.
        ComparaArquivo(g.arquivo(QStringLiteral("PAGAMENT.txt")),
                       Arquivo(kPrefeitura,
                               {QStringLiteral("0002018000001") + "00000000000000000001" + "20032018" + "0000000015025"
                                + "+" + B(150) + "00000000000213110200" + "0201" + "00000000000111111901" + "0201"
                                + H(kPessoal) + "00000000000000000001"}),
                       673);

        // Blank labels are dropped so the comparison sees only the steps shown.
        QStringList rotulos = g.ui.rotulos;
        rotulos.removeAll(QString());
        // The three files are checked against each other at the end, and agree.
        QCOMPARE(rotulos, (QStringList{QStringLiteral("1.1. EMPENHO "), QStringLiteral("1.2. LIQUIDAÇÃO "),
                                       QStringLiteral("1.3. PAGAMENTO "), QStringLiteral("Conferindo os arquivos gerados...")}));
        QCOMPARE(g.ui.arquivos(), (QStringList{QStringLiteral("EMPENHO.txt"), QStringLiteral("LIQUIDAC.txt"),
                                               QStringLiteral("PAGAMENT.txt")}));
        // PAGAMENT.txt holds three lines here: the header, its single record and the trailer.
        QCOMPARE(g.ui.linha(QStringLiteral("PAGAMENT.txt")).linhas, 3);
        QCOMPARE(g.ui.linha(QStringLiteral("PAGAMENT.txt")).status, StatusArquivo::Gerado);
        // The run must end with exactly one message box, the success message.
        QCOMPARE(g.msgs.caixas.size(), 1);
        QCOMPARE(g.msgs.caixas[0].texto, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    }
};

// Runs the tests with a core application and no GUI; the moc include is needed because a Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(TesteExecucao)
#include "test_execucao.moc"

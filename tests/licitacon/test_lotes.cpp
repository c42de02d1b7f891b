// The lot, item and proposal files: LOTE, ITEM, PROPOSTA, LOTE_PROP and ITEM_PROP, on one
// small procurement fixture with a bid of each judgement kind.
#include "AmbienteLicitacon.h"

#include "data/BaseDados.h"
#include "licitacon/udmLicitacon.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Entity 1, end date 31/12/2018, first year 2018.
//  10  PRP by item, adjudicated (situation '4'), one stage: items 1 (diesel, litres), 2
//      (a service whose unit is not registered), 3 (no quantity, no estimate, failed);
//      bidders 1 and 2 active, 4 disqualified
//  11  TMP works, global by lot, two stages: lot 1 (three items, adjudicated 600,10) and lot
//      "B" (deserted, no description); bidder 2 offered in both stages, without a final row
//  12  PRD by item, no bidders: each item has two winning quotations (suppliers 2 and 3)
//  13  already sent
//  14  CNV global without lots, revoked, no bidders: item 1 without a lot, item 2 with a blank one
void Popula(InstalacaoTeste &inst)
{
    // Statements run in list order through inst.executa, so rows that others read must come first:
    // the INSERT ... SELECT into CADPROLIC_DETALHE copies the CADPROLIC rows already inserted
    // above it. Amounts here use a dot and free precision, while the expected files print a comma
    // with two decimals; VAMED1 2.5 of bid 10 item 1, for example, comes out as "2,50" in ITEM.
    const QStringList sql = {
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, AUDESP_NUMERO) VALUES (1, 'ALFA LTDA', '01', "
        "'11.111.111/0001-11', '111')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, AUDESP_NUMERO) VALUES (2, 'BETA SA', '01', "
        "'22.222.222/0001-22', '222')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, AUDESP_NUMERO) VALUES (3, 'GAMA ME', '01', '33', '333')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, AUDESP_NUMERO) VALUES (4, 'DELTA', '02', '44', '444')",
        "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, SIGLA_TCE) VALUES ('L', 'Litro', 'LT')",
        "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, SIGLA_TCE) VALUES ('UN', 'Unidade', 'UN')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES ('P1', 'OLEO DIESEL', 'L', 'M')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES ('P2', 'SERVICO DE GUINCHO', 'HR', 'S')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES ('P3', 'PNEU' || ASCII_CHAR(13) || ASCII_CHAR(10) "
        "|| 'ARO 15', 'UN', NULL)",
        // bids
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, COMP, DATAE, DTREAL, "
        "DTENV) VALUES (10, 1, 5, '2018', '000005/18', 9, 'MENOR PRECO POR ITEM', 'N', '4', '2018-03-01', "
        "'2018-03-20', '2018-03-10')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, COMP, DATAE, DTREAL, "
        "DTENV) VALUES (11, 1, 7, '2018', '000007/18', 15, 'MENOR PRECO GLOBAL', 'S', '3', '2018-04-01', "
        "'2018-04-20', '2018-05-02')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, COMP, DATAE, DTREAL, "
        "DTENV) VALUES (12, 1, 8, '2018', '000008/18', 10, 'MENOR PRECO POR ITEM', 'N', '3', '2018-05-01', "
        "'2018-05-02', '2018-05-03')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, COMP, DATAE, DTREAL, "
        "DTENV) VALUES (13, 1, 6, '2018', '000006/18', 9, 'MENOR PRECO POR ITEM', 'N', '3', '2018-03-01', "
        "'2018-03-20', '2018-03-10')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, COMP, DATAE, DTREAL, "
        "DTENV) VALUES (14, 1, 9, '2018', '000009/18', 4, 'MENOR PRECO GLOBAL', 'N', '7', '2018-06-01', "
        "'2018-06-20', NULL)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1010, 10)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1011, 11)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1012, 12)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, ENVIOU_TCE) VALUES (1013, 13, 'S')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1014, 14)",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (1, 'L', 1010, 1, '2018-03-25', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (2, 'L', 1011, 1, '2018-05-02', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (3, 'L', 1012, 1, '2018-05-03', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (4, 'L', 1013, 1, '2018-03-25', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (5, 'L', 1014, 1, '2018-06-20', 'HAB', 'ABE', 'ATA')",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (10, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (11, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (11, 2)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (12, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (13, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (14, 1)",
        // items
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (10, 1, NULL, 'P1', "
        "10, 2.5, 25)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (10, 2, NULL, 'P2', "
        "3, 10, 30)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (10, 3, NULL, 'P3', "
        "0, 5, NULL)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (11, 1, '1', 'P1', "
        "10, 10, 100)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (11, 2, '1', 'P2', "
        "10, 20, 200)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (11, 4, '1', 'P3', "
        "10, 30, 300)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (11, 3, 'B', 'P1', "
        "5, 10, 50)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (12, 1, NULL, 'P1', "
        "5, 2, 10)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (12, 2, NULL, 'P2', "
        "2, 10, 20)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (13, 1, NULL, 'P1', "
        "1, 1, 1)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (14, 1, NULL, 'P1', "
        "4, 10, 40)",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, VATOMED1) VALUES (14, 2, '', 'P3', "
        "6, 10, 60)",
        "INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (11, '1', 'TRECHO A')",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) SELECT NUMLIC, ITEM FROM CADPROLIC WHERE NUMLIC <> 12",
        // bid 12: two quotations behind item 1, each won by another supplier; item 2 the same
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (12, 1, 71, 1)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (12, 1, 72, 1)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (12, 2, 71, 2)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (12, 2, 72, 2)",
        "INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI, GANHOU) VALUES (71, 1, 3, 2, 3)",
        "INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI, GANHOU) VALUES (71, 1, 1, 1.9, 3)",
        "INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI, GANHOU) VALUES (72, 1, 2, 2.1, 2)",
        "INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI, GANHOU) VALUES (71, 2, 3, 10, 3)",
        "INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI, GANHOU) VALUES (72, 2, 2, 9, 2)",
        // results of the latest stage
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (10, 1, 1, NULL, "
        "1, 'S', 'S')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (10, 1, 2, NULL, "
        "2, 'S', 'S')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (10, 1, 3, NULL, "
        "3, 'F', 'N')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (11, 1, NULL, "
        "'1', 1, 'S', 'N')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (11, 2, NULL, "
        "'1', 1, 'S', 'S')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (11, 2, NULL, "
        "'B', 2, 'D', 'N')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (12, 1, 1, NULL, "
        "1, 'S', 'S')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (12, 1, 2, NULL, "
        "2, 'S', 'S')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (13, 1, 1, NULL, "
        "1, 'S', 'S')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, ACEITO, ADJUDICADO) VALUES (14, 1, NULL, "
        "NULL, 1, NULL, NULL)",
        // bidders
        "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (10, 1)",
        "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (10, 2)",
        "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (10, 4)",
        "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (11, 1)",
        "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (11, 2)",
        "INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (13, 1)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (10, 1, 1, 'A')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (10, 1, 2, NULL)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (10, 1, 4, 'I')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (11, 1, 1, 'A')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (11, 1, 2, 'A')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (11, 2, 1, 'A')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (11, 2, 2, 'A')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (13, 1, 1, 'A')",
        // offers
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (10, 1, 1, 1, 2.4, "
        "24, 1)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (10, 1, 1, 2, 2.45, "
        "24.5, 2)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (10, 1, 1, 4, 2, 20, "
        "NULL)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (10, 1, 2, 1, 9.9, "
        "29.7, 2)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (10, 1, 2, 2, 9.5, "
        "28.5, 1)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (10, 1, 3, 2, 1, 1, "
        "NULL)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (11, 1, 1, 1, 30, "
        "300, NULL)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (11, 1, 1, 2, 33, "
        "330, NULL)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (11, 2, 1, 1, 29, "
        "290, 1)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (11, 2, 1, 2, 29.5, "
        "295, 2)",
        "INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, ITEMP, CODIF, VAUN1, VATO1, SUBEM) VALUES (13, 1, 1, 1, 1, 1, 1)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, CODIF, VAUNF, VATOF, SUBEM) VALUES (10, 1, 1, 1, 2.4, "
        "24, 1)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, CODIF, VAUNF, VATOF, SUBEM) VALUES (10, 1, 1, 2, 2.45, "
        "24.5, 2)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, CODIF, VAUNF, VATOF, SUBEM) VALUES (10, 1, 2, 2, 9.5, "
        "28.5, 1)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, CODIF, VAUNF, VATOF, SUBEM) VALUES (10, 1, 2, 1, 9.9, "
        "29.7, 2)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, CODIF, VAUNF, VATOF, SUBEM) VALUES (11, 2, 1, 1, 60.01, "
        "600.1, 1)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, CODIF, VAUNF, VATOF, SUBEM) VALUES (13, 1, 1, 1, 1, 1, 1)",
    };
    for (const QString &s : sql)
        inst.executa(s);
}

} // namespace

// One database is built in initTestCase and closed in cleanupTestCase. Both data rows of arquivos
// read that same fixture, each with its own TdmLicitacon and its own output folder.
class TesteLotesLicitacon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void arquivos_data();
    void arquivos();

private:
    // Shared by every test function of the class; its tdm member is handed to each TdmLicitacon
    // built in arquivos.
    BancoTeste m_banco;
};

void TesteLotesLicitacon::initTestCase()
{
    // m_banco.abre receives Popula as the fixture builder. initTestCase runs once, before both
    // data rows of arquivos.
    m_banco.abre(Popula);
}

void TesteLotesLicitacon::cleanupTestCase()
{
    m_banco.fecha();
}

void TesteLotesLicitacon::arquivos_data()
{
    // Each row runs arquivos once with the layout named in the column "versao". The expected lines
    // of the two rows differ only in the trailing fields that l appends.
    QTest::addColumn<QString>("versao");
    QTest::newRow("1.3") << QStringLiteral("1.3");
    QTest::newRow("1.4") << QStringLiteral("1.4");
}

void TesteLotesLicitacon::arquivos()
{
    QFETCH(QString, versao);
    // Only the exact text "1.4" turns the extra fields on; any other version string gets the 1.3
    // lines.
    const bool v14 = versao == QLatin1String("1.4");
    // The fields layout "1.4" adds at the end of a line.
    const auto l = [v14](const char *linha, const char *extra) {
        // Builds one expected line from the base fields, then the 1.4 suffix when v14 holds, then
        // CRLF. For example, l("a|b", "|||") gives "a|b|||\r\n" under 1.4 and "a|b\r\n" under 1.3.
        return QByteArray(linha) + (v14 ? QByteArray(extra) : QByteArray()) + "\r\n";
    };
    // A fresh folder for each data row, so the 1.3 files never sit beside the 1.4 ones;
    // QTemporaryDir removes it when the row ends.
    QTemporaryDir pasta;
    GravadorGeracao ui;
    // A new generator object for each data row over the shared database handle, so the errors it
    // collects for ConfereErros never carry into the other row.
    TdmLicitacon lic(*m_banco.tdm);
    // Runs before any generator; the generators then write into pasta and report their statuses to
    // ui, which is where the checks below read them.
    PreparaExecucao(lic, pasta, ui, versao);
    // The five generators run in this order, and the label list checked at the end follows it.
    // Each writes its own .txt file into pasta.
    lic.LOTE();
    lic.ITEM();
    lic.PROPOSTA();
    lic.LOTE_PROP();
    lic.ITEM_PROP();

    // By modality code. Bid 14's blank lot sorts after its lot 1; bid 12's items are
    // written once each, with supplier 2 (the first of the two); bid 11's lot 1 keeps its
    // value to the cent although shared among three items, lot "B" sorts last.
    const QByteArray lote = "CAB|10\r\n"
                            + l("9|2018|CNV|1|Proposta para todos os itens|40,00||R||||", "|||")
                            + l("9|2018|CNV||Proposta para todos os itens|60,00||R||||", "|||")
                            + l("8|2018|PRD|1|OLEO DIESEL L|10,00||A|||J|222", "|||")
                            + l("8|2018|PRD|2|SERVICO DE GUINCHO HR|20,00||A|||J|222", "|||")
                            + l("5|2018|PRP|1|OLEO DIESEL L|25,00|24,00|A|J|111||", "|||")
                            + l("5|2018|PRP|2|SERVICO DE GUINCHO HR|30,00|28,50|A|J|222||", "|||")
                            + l("5|2018|PRP|3|PNEUARO 15 UN|0,00|0,00|F|J|111||", "|||")
                            + l("7|2018|TMP|1|TRECHO A|600,00|600,10|A|J|111||", "|N||")
                            + l("7|2018|TMP|B||50,00|0,00|D|J|111||", "|N||");
    // Compares the whole file byte for byte, header and CRLF endings included. The header counts
    // its own line, so nine data lines give "CAB|10". Bid 13 is absent because its CADLICITACAO
    // row is marked sent. Bid 14's item with a NULL lot comes out in lot "1", while its item whose
    // lot is an empty string keeps a blank lot and raises LLO04. Lot 1 of bid 11 shows 600,00, the
    // sum 100 + 200 + 300 of its items' VATOMED1, and 600,10 from its final row.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("LOTE.txt"))), lote);

    // ITEM maps a registered unit through SIGLA_TCE, so P1's 'L' prints "LT", while P2's
    // unregistered 'HR' leaves the unit blank; LOTE keeps the raw unit in its description instead.
    // The line break inside P3's name is dropped, not turned into a space: "PNEU", CR, LF, "ARO
    // 15" becomes "PNEUARO 15". Bid 10's item 3, with a NULL TIPOPRO, prints "M". Global bids get
    // one "LOTE" line per lot with quantity 1,00, so lot 1 of bid 11 carries 600,00 and 600,10 in
    // both the unit and the total columns.
    const QByteArray item =
        "CAB|10\r\n"
        + l("9|2018|CNV|1|1|1|LOTE|1,00|UN|40,00|40,00|||||||||||E||||||", "|||")
        + l("9|2018|CNV||||LOTE|1,00|UN|60,00|60,00|||||||||||E||||||", "|||")
        + l("8|2018|PRD|1|1|1|OLEO DIESEL|5,00|LT|2,00|10,00|||||||||||M|||||J|222", "|||")
        + l("8|2018|PRD|2|2|2|SERVICO DE GUINCHO|2,00||10,00|20,00|||||||||||S|||||J|222", "|||")
        + l("5|2018|PRP|1|1|1|OLEO DIESEL|10,00|LT|2,50|25,00||||||A|2,40|24,00|||M|||J|111||", "|N||")
        + l("5|2018|PRP|2|2|2|SERVICO DE GUINCHO|3,00||10,00|30,00||||||A|9,50|28,50|||S|||J|222||", "|N||")
        + l("5|2018|PRP|3|3|3|PNEUARO 15|0,00|UN|5,00|0,00||||||F||0,00|||M|||J|111||", "|N||")
        + l("7|2018|TMP|1|1|1|LOTE|1,00|UN|600,00|600,00|01/04/2018|0,00||1|COTACAO||600,10|600,10|0,00|0,00|E|||J|"
            "111||",
            "|||")
        + l("7|2018|TMP|B|B|B|LOTE|1,00|UN|50,00|50,00|01/04/2018|0,00||1|COTACAO||0,00|0,00|0,00|0,00|E|||J|111||",
            "|||");
    // Item 3 of bid 10 has QUAN1 0 and a NULL VATOMED1, so its total prints 0,00 beside the unit
    // estimate 5,00.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("ITEM.txt"))), item);

    // Active bidders only; bidder 2 of bid 11 counted once, with its latest stage.
    const QByteArray proposta = "CAB|5\r\n" + l("5|2018|PRP|J|11111111000111|10/03/2018|C|53,70|||", "|")
                                + l("5|2018|PRP|J|22222222000122|10/03/2018|C|53,00|||", "|")
                                + l("7|2018|TMP|J|11111111000111|02/05/2018|C|600,10|||", "|")
                                + l("7|2018|TMP|J|22222222000122|02/05/2018|C|295,00|||", "|");
    // Totals come from the final rows where they exist. Bidder 1 of bid 10 has 24 + 29,7 = 53,70,
    // and bidder 2 has 24,5 + 28,5 = 53,00; its stage offer of 1 on item 3, which has no final
    // row, is not added. Bidder 2 of bid 11 has no final row, so its stage-2 offer of 295 is used.
    // Bidder 4, with STATUS 'I', is left out, while a NULL STATUS stays. The CNPJ keeps only its
    // digits, and the date is the bid's DTENV.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("PROPOSTA.txt"))), proposta);

    const QByteArray loteProp = "CAB|8\r\n" + l("5|2018|PRP|J|111|1||24,00|||", "||")
                                + l("5|2018|PRP|J|222|1||24,50|||", "||") + l("5|2018|PRP|J|111|2||29,70|||", "||")
                                + l("5|2018|PRP|J|222|2||28,50|||", "||") + l("5|2018|PRP|J|222|3||1,00|||", "||")
                                + l("7|2018|TMP|J|111|1|0,00|600,10|||C", "||H")
                                + l("7|2018|TMP|J|222|1|0,00|295,00|||D", "||H");
    // Bid 10 lists each bidder's offer per item, taking the final total where there is one and
    // otherwise the stage offer, as with 1,00 for bidder 2 on item 3. For lot 1 of bid 11, bidder
    // 1, whose final total matches the adjudicated 600,10, is marked "C", and bidder 2 is marked
    // "D".
    QCOMPARE(Le(pasta.filePath(QStringLiteral("LOTE_PROP.txt"))), loteProp);

    // The service's unit is not registered: its offers stay in the file.
    const QByteArray itemProp = "CAB|8\r\n" + l("5|2018|PRP|J|111|1|1||||2,40|24,00|||C", "||H")
                                + l("5|2018|PRP|J|222|1|1||||2,45|24,50|||D", "||")
                                + l("5|2018|PRP|J|111|2|2||||9,90|29,70|||D", "||H")
                                + l("5|2018|PRP|J|222|2|2||||9,50|28,50|||C", "||")
                                + l("5|2018|PRP|J|222|3|3||||1,00|1,00|||D", "||")
                                + l("7|2018|TMP|J|111|1|1|0,00|0,00|0,00|600,10|600,10|||", "||")
                                + l("7|2018|TMP|J|222|1|1|0,00|0,00|0,00|295,00|295,00|||", "||");
    // Under bid 10, the lower final total of each item is marked "C" and the other "D": 24,00
    // against 24,50 on item 1, and 28,50 against 29,70 on item 2. The lone offer on item 3, which
    // failed, gets "D". Bid 11 repeats each bidder's lot total in both its unit and total columns.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("ITEM_PROP.txt"))), itemProp);

    const QString semLote = QStringLiteral("Número do Lote da Licitação não informado.");
    const QString semDocumento = QStringLiteral("Número de Documento do Licitante Vencedor não Informado.");
    // Bid 14 has no bidders and no winner, so this key names an empty bidder and an empty name.
    const QString k2 = QStringLiteral("LICITAÇÃO: 000009/18, LICITANTE: , NOME: ");
    const QString solucaoLote = QStringLiteral(
        "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DO LOTE DA LICITAÇÃO NÃO PODE ESTAR VAZIO.");
    const QString solucaoDocumento = QStringLiteral(
        "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");
    // All four expected errors come from bid 14. LLO10 and LIT26 report the winner's missing
    // document, and LLO04 and LIT04 report item 2's empty-string lot; item 1, whose lot is NULL,
    // raises none.
    ConfereErros(lic, {
                          {"LOTE", "LLO10", k2, semDocumento, solucaoDocumento},
                          {"LOTE", "LLO04", "LICITAÇÃO: 000009/18", semLote, solucaoLote},
                          {"ITEM", "LIT26", k2, semDocumento, solucaoDocumento},
                          {"ITEM", "LIT04", "LICITAÇÃO: 000009/18", semLote, solucaoLote},
                      });
    // LOTE and ITEM end with errors, yet they are still written in full as compared above.
    // PROPOSTA, with no errors, ends as Gerado.
    QCOMPARE(ui.linha(QStringLiteral("LOTE.txt")).status, StatusArquivo::ComErros);
    QCOMPARE(ui.linha(QStringLiteral("ITEM.txt")).status, StatusArquivo::ComErros);
    QCOMPARE(ui.linha(QStringLiteral("PROPOSTA.txt")).status, StatusArquivo::Gerado);
    // The labels follow the call order at the top, each numbered by section and ending with a
    // space.
    QCOMPARE(ui.rotulos, (QStringList{"3.1. LOTE ", "3.2. ITEM ", "4.1. PROPOSTA ", "4.2. LOTE_PROP ",
                                      "4.3. ITEM_PROP "}));
}

// Supplies main with a QCoreApplication and no GUI. The .moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TesteLotesLicitacon)
#include "test_lotes.moc"

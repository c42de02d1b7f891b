// The contract files: CONTRATO, DOTACAO_CON, EVENTO_CON, DOCUMENTO_CON (and its documents),
// RESPONSAVEL_CON, LOTE_CON, ITEM_CON and ALTERACAO, on one small fixture.
#include "AmbienteLicitacon.h"

#include "data/BaseDados.h"
#include "licitacon/ConsultasLicitacon.h"
#include "licitacon/udmLicitacon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The length is passed explicitly because the data holds a NUL byte, which would otherwise end it.
// It also holds "|" and CR LF, so the exported copy must match byte for byte.
const QByteArray kPdf("%PDF-1.4\n\x00\xff|\r\n%%EOF\n", 21);

// Entity 1 is reported up to 31/12/2018.
//  bid 10/100: registered, number 7, PRP, global, works; bid 11/110: registered, number 12, CNC,
//  by item; 120: never registered (process 000077/17, PRD); bid 12/130 belongs to entity 2.
//  0001/18 (bid 10): two allocations (one without resource), items of two lots, a prorogation
//    entered in the period and an increase entered after it, events of every kind.
//  0002/18 (bid 11): type 'R', no value, no end date, responsible person without a document,
//    two apostilles (+1500, -200).
//  0003/17 (bid 120): no allocation, its responsible shares the document with another person,
//    an economic rebalance and an amendment of another kind.
//  0008/15 (bid 11): validity from 2015, so no contract items.
//  Left out: 0004/18 already sent, 0005/18 without an event that carries a document, 0006/19
//    starting after the period, 0007/18 of entity 2.
void Popula(InstalacaoTeste &inst)
{
    // Suppliers 6 and 7 share document '999', and supplier 5 has a blank document like contract
    // 0002/18's RESPON_DOC. Allocation 1 combines VINGRUPO '001' and VINCODIGO '040' into "1040",
    // and its category, group, modality and element into "339039". Allocation 2 has no VINCODIGO,
    // which leaves that field empty and raises DTC08 for 0001/18.
    const QStringList sql = {
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (1, 'CONTRATADA UM', '01', '11222333000181')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (2, 'PESSOA FISICA', '02', '12345678909')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, ESTRANGEIRO, AUDESP_NUMERO) VALUES (3, 'ESTRANGEIRA', '03', 'S', "
        "'X1')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (4, 'RESP QUATRO', '02', '444.555.666-77')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (5, 'SEM DOC', NULL, ' ')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (7, 'SETE', '02', '999')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (6, 'SEIS', '02', '999')",
        "INSERT INTO DESDIS (FICHA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES "
        "(1, '1001', '001', '040', '3', '3', '90', '39')",
        "INSERT INTO DESDIS (FICHA, PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES "
        "(2, '2002', '500', NULL, '4', '4', '90', '51')",
        // bids
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, DATAE) VALUES "
        "(10, 1, 7, '2018', '000050/18', 9, 'MENOR PREÇO GLOBAL', 'S', '2018-01-10')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, DATAE) VALUES "
        "(11, 1, 12, '2018', '000060/18', 2, 'MENOR PREÇO POR ITEM', 'N', '2018-01-10')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR7, OBRA, DATAE) VALUES "
        "(12, 2, 3, '2018', '000070/18', 9, 'MENOR PREÇO GLOBAL', 'N', '2018-01-10')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, PROCLIC, ESPECIETCE) VALUES (100, 10, 1, '000999/18', 1)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, PROCLIC, ESPECIETCE) VALUES (110, 11, 1, '000999/18', 1)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, PROCLIC, ESPECIETCE) VALUES (120, NULL, 1, '000077/17', "
        "10)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, PROCLIC, ESPECIETCE) VALUES (130, 12, 2, '000070/18', 9)",
        // contracts
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, PROCLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, "
        "OBJETO_COMPLETO, VALCON, DTASSI, VIGENI, VIGENF, GARANT) VALUES ('0001/18', '2018', 1, 100, '000001/18', 1, "
        "'444.555.666-77', 'P', '  OBRA DA\r\nPRACA  ', 1500.5, '2018-02-01', '2018-02-01', '2018-12-31', 'SEGURO')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, PROCLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, "
        "OBJETO_COMPLETO, VALCON, DTASSI, VIGENI, VIGENF) VALUES ('0002/18', '2018', 1, 110, '000002/18', 2, ' ', 'R', "
        "'SERVICOS', NULL, NULL, '2018-03-01', NULL)",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, PROCLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, "
        "OBJETO_COMPLETO, VALCON, DTASSI, VIGENI, VIGENF) VALUES ('0003/17', '2017', 1, 120, '000123/18', 3, '999', "
        "'P', 'MATERIAL', 1000, '2017-04-28', '2017-05-01', '2018-04-30')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, PROCLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, "
        "OBJETO_COMPLETO, VALCON, DTASSI, VIGENI, VIGENF) VALUES ('0008/15', '2015', 1, 110, '000008/15', 1, NULL, "
        "'P', 'LIMPEZA', 800, '2015-06-01', '2015-06-01', '2016-05-31')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, VALCON, VIGENI, "
        "ENVIOU_TCE) VALUES ('0004/18', '2018', 1, 100, 1, '999', 'P', 1, '2018-02-01', 'S')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, VALCON, VIGENI) "
        "VALUES ('0005/18', '2018', 1, 100, 1, '999', 'P', 1, '2018-02-01')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, VALCON, VIGENI) "
        "VALUES ('0006/19', '2019', 1, 100, 1, '999', 'P', 1, '2019-01-10')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, NUMLIC, CODIF, RESPON_DOC, TIPO_CONTRATO, VALCON, VIGENI) "
        "VALUES ('0007/18', '2018', 2, 130, 1, '999', 'P', 1, '2018-02-01')",
        "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA) VALUES ('0001/18', 2)",
        "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA) VALUES ('0001/18', 1)",
        "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA) VALUES ('0008/15', 1)",
        "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA) VALUES ('0002/18', 1)",
        "INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA) VALUES ('0007/18', 1)",
        // contract items: a lot that is not a number, an item without its number, one without lot
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0001/18', 2, '1', 2.5, "
        "10, 25)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0001/18', 1, '1', 10, "
        "5.5, 55)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0001/18', NULL, 'L2', "
        "1, 100, 100)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0001/18', 4, NULL, 1, "
        "1, 1)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0002/18', 5, '1', 3, 2, "
        "6)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0002/18', 6, '1', "
        "NULL, NULL, NULL)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0003/17', 1, '1', 1, 1, "
        "1)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0008/15', 1, '1', 1, 1, "
        "1)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0004/18', 1, '1', 1, 1, "
        "1)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0006/19', 1, '1', 1, 1, "
        "1)",
        "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL) VALUES ('0007/18', 1, '1', 1, 1, "
        "1)",
        // amendments and apostilles
        "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAABERTURA, DATAENCERRAMENTO, TIPOHIST, VALOR) "
        "VALUES ('0001/18', '1/2018', '2018-06-01', '2018-06-01', '2019-06-30', 'Prorrogação', NULL)",
        "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAABERTURA, DATAENCERRAMENTO, TIPOHIST, VALOR) "
        "VALUES ('0001/18', '2/2018', '2019-01-15', '2019-01-15', '2019-12-31', 'Acréscimo', 300)",
        "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAABERTURA, DATAENCERRAMENTO, TIPOHIST, VALOR) "
        "VALUES ('0003/17', '3/2017', '2017-10-01', '2017-10-01', '2018-10-31', 'Equilíbrio Ec. Fin.', -50.25)",
        "INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
        "('0002/18', 'A1/18', '2018-04-01', NULL, 'REAJUSTE', 1500)",
        "INSERT INTO CONTRATOSAPOSTILAMENTO (CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR) VALUES "
        "('0002/18', 'A2/18', '2018-05-01', NULL, 'SUPRESSAO', -200)",
        // events
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (20, 'C', '0001/18', 1, '2018-02-01', 'CON', 'CTR')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (21, 'C', '0001/18', '1/2018', '2018-06-01', 2, '2018-06-01', 'TAD', 'TAD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (22, 'C', '0001/18', '2/2018', '2019-01-15', 3, '2019-01-15', 'TAD', 'TAD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (23, 'C', '0001/18', 4, '2018-07-01', 'ORD', 'ORD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (24, 'C', '0001/18', NULL, '2018-08-01', 'PUB', 'PUB')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (25, 'C', '0001/18', 5, '2018-09-01', 'PUB', 'EXT')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (26, 'C', '0001/18', 6, '2018-10-01', 'REC', 'REC')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (27, 'C', '0001/18', '9/2018', '2018-11-01', 7, '2018-11-01', 'APO', 'APO')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (30, 'C', '0002/18', 1, '2018-03-01', 'CON', 'CTR')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (31, 'C', '0002/18', 'A1/18', '2018-04-01', 2, '2018-04-01', 'APO', 'APO')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (32, 'C', '0002/18', 'A2/18', '2018-05-01', 3, '2018-05-01', 'APO', 'APO')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (40, 'C', '0003/17', 1, '2017-05-01', 'CON', 'CTR')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (41, 'C', '0003/17', '3/2017', '2017-10-01', 2, '2017-10-01', 'TAD', 'TAD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TERMO, DTLAN, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (42, 'C', '0003/17', '4/2017', '2017-11-01', 3, '2017-11-01', 'TAD', 'TAD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (80, 'C', '0008/15', 1, '2015-06-01', 'CON', 'CTR')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (50, 'C', '0005/18', 1, '2018-02-01', 'CON', NULL)",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (51, 'C', '0005/18', 2, '2018-03-01', 'ORD', '')",
        // the left-out contracts have an event of every file
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (60, 'C', '0004/18', 1, '2018-02-01', 'ORD', 'ORD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (61, 'C', '0006/19', 1, '2018-02-01', 'ORD', 'ORD')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, DT_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO) "
        "VALUES (62, 'C', '0007/18', 1, '2018-02-01', 'ORD', 'ORD')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (23, 'ORDEM', NULL, "
        "NULL, 'pdf')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (24, 'SEM SEQ', NULL, "
        "x'41', 'txt')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (26, 'A', NULL, "
        "x'4131', 'pdf')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (26, 'B', NULL, "
        "x'4231', 'pdf')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (31, 'APOST 1', "
        "'Internet', NULL, NULL)",
        // a document without its extension is exported all the same
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (32, 'APOST 2', "
        "NULL, x'4150', NULL)",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (41, 'REEQ', "
        "'Quadro de Aviso', x'444F433431', 'PDF')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (60, 'X', NULL, "
        "x'41', 'pdf')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (61, 'X', NULL, "
        "x'41', 'pdf')",
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) VALUES (62, 'X', NULL, "
        "x'41', 'pdf')",
    };
    // The plain statements run one by one. The rows that need a bound value follow separately.
    for (const QString &s : sql)
        inst.executa(s);
    // The amendment kind holds CR LF and an accented letter, so it is bound as a parameter.
    // ALTERACAO writes it with CR LF dropped and the accent as one Latin-1 byte.
    inst.executa(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAABERTURA, "
                                "DATAENCERRAMENTO, TIPOHIST, VALOR) VALUES ('0003/17', '4/2017', '2017-11-01', NULL, "
                                "NULL, ?, NULL)"),
                 {QStringLiteral("Supressão\r\nparcial")});
    // Binding kPdf keeps its NUL byte. Event 21 is amendment 1/2018's TAD, exported as
    // Contrato_0001_18_2.pdf.
    inst.executa(QStringLiteral("INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) "
                                "VALUES (21, 'TERMO ADITIVO 1', 'Diário Oficial do Município', ?, 'pdf')"),
                 {kPdf});
    // an empty document of a kind that must carry one: an empty file
    inst.executa(QStringLiteral("INSERT INTO TCERS_DOCUMENTO (CODEVENTO, TITULO, VEICPUB, ARQDIGITAL, TPARQDIGITAL) "
                                "VALUES (25, 'EXTRATO', NULL, ?, 'doc')"),
                 {QByteArray("")});
}

} // namespace

// Each test reads one shared database filled once by Popula and writes into its own temporary
// folder.
class TesteContratosLicitacon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void arquivos_data();
    void arquivos();
    void numeroInteiro_data();
    void numeroInteiro();
    void documentosSoComSuaLista();

private:
    // Opened in initTestCase and closed in cleanupTestCase. Every test reaches the same rows
    // through its tdm and none changes them.
    BancoTeste m_banco;
};

void TesteContratosLicitacon::initTestCase()
{
    m_banco.abre(Popula);
}

void TesteContratosLicitacon::cleanupTestCase()
{
    m_banco.fecha();
}

// Of the files compared here, only RESPONSAVEL_CON and ALTERACAO differ between the two layouts:
// 1.4 adds empty trailing fields.
void TesteContratosLicitacon::arquivos_data()
{
    QTest::addColumn<QString>("versao");
    QTest::newRow("1.3") << QStringLiteral("1.3");
    QTest::newRow("1.4") << QStringLiteral("1.4");
}

void TesteContratosLicitacon::arquivos()
{
    QFETCH(QString, versao);
    const bool v14 = versao == QLatin1String("1.4");
    // A fresh folder per data row, removed when the test returns, so the two layouts never see
    // each other's files.
    QTemporaryDir pasta;
    GravadorGeracao ui;
    TdmLicitacon lic(*m_banco.tdm);
    // No first bid year: the contracts of older bids are reported too.
    PreparaExecucao(lic, pasta, ui, versao, QStringLiteral("1899"));
    // The writers run in the order of the labels checked at the end. Below, the day count is taken
    // from the contract's own dates, not the amended end. For example, 01/02/2018 to 31/12/2018
    // gives 333 and 01/05/2017 to 30/04/2018 gives 364. The object is trimmed and loses its CR LF.
    lic.CONTRATO();
    // Contract 0003/17 has no allocation, so its line has empty codes and DTC07 is raised.
    // Contract 0001/18 gives one line per allocation.
    lic.DOTACAO_CON();
    // A term such as "1/2018" loses its slash and is written "12018"; "A1/18" becomes "A118".
    lic.EVENTO_CON();
    // Names join "Contrato_", the contract code with "/" as "_", the event sequence, "_2" for a
    // second document, and the stored extension in its own case.
    lic.DOCUMENTO_CON();
    // Contract 0003/17's responsible '999' matches suppliers 6 and 7, yet gives one line. Contract
    // 0002/18's blank document leaves the field empty and raises RCO08.
    lic.RESPONSAVEL_CON();
    // Bid 10 is global, so its lot "1" sums items of 25 and 55 to "80,00". Bid 11 is by item, so
    // each item is its own lot, and item 6 with no total gives "0,00". The item without a lot has
    // no line.
    lic.LOTE_CON();
    lic.ITEM_CON();
    lic.ALTERACAO();

    // By modality, bid year, bid number, contract. The unregistered bid's number and year come
    // from its own process number here; no value, no end date: empty fields.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("CONTRATO.txt"))),
             "CAB|5\r\n"
                 + ComSeparador({"12", "2018", "CNC", "0002", "2018", "C", "000060", "2018", "F", "12345678909",
                                 "01/03/2018", "", "", "", "N", "", "SERVICOS", "", "N", "", "", "", "N"})
                 + ComSeparador({"12", "2018", "CNC", "0008", "2015", "C", "000060", "2018", "J", "11222333000181",
                                 "01/06/2015", "31/05/2016", "800,00", "01/06/2015", "N", "365", "LIMPEZA", "", "N", "",
                                 "", "", "S"})
                 + ComSeparador({"77", "2017", "PRD", "0003", "2017", "C", "000077", "2017", "E", "X1", "01/05/2017",
                                 "31/10/2018", "1000,00", "28/04/2017", "N", "364", "MATERIAL", "", "N", "", "", "",
                                 "S"})
                 // the increase entered after the end date does not move the end
                 + ComSeparador({"7", "2018", "PRP", "0001", "2018", "C", "000050", "2018", "J", "11222333000181",
                                 "01/02/2018", "30/06/2019", "1500,50", "01/02/2018", "S", "333", "OBRA DAPRACA", "",
                                 "N", "", "", "", "S"}));

    // Type 'P' only; the unregistered bid's contract takes the contract's process number.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("DOTACAO_CON.txt"))),
             "CAB|5\r\n" + Linha({"12", "2018", "CNC", "0008", "2015", "C", "1001", "1040", "339039"})
                 + Linha({"123", "2018", "PRD", "0003", "2017", "C", "", "", ""})
                 + Linha({"7", "2018", "PRP", "0001", "2018", "C", "1001", "1040", "339039"})
                 + Linha({"7", "2018", "PRP", "0001", "2018", "C", "2002", "", "449051"}));

    // Not the signature (CTR), the increase entered after the end date, the apostille event
    // without its apostille. Two documents of one event: two equal lines.
    const QByteArray eventoC1 = "7|2018|PRP|0001|2018|C|";
    // Event 24 has no sequence, so its line has an empty sequence field and ECO07 names its
    // document title. Event 26 has two documents and is written twice. Event 27's term has no
    // apostille, so it has no line. Event 22 is dated 2019 and is left out.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("EVENTO_CON.txt"))),
             "CAB|11\r\n" + ComSeparador({"123", "2018", "PRD", "0003", "2017", "C", "2", "TAD", "01/10/2017", "M", "",
                                          "32017", ""})
                 + ComSeparador({"123", "2018", "PRD", "0003", "2017", "C", "3", "TAD", "01/11/2017", "M", "", "42017",
                                 ""})
                 + ComSeparador({"12", "2018", "CNC", "0002", "2018", "C", "2", "APO", "01/04/2018", "M", "", "A118",
                                 ""})
                 + ComSeparador({"12", "2018", "CNC", "0002", "2018", "C", "3", "APO", "01/05/2018", "M", "", "A218",
                                 ""})
                 + eventoC1 + "4|ORD|01/07/2018|M||||\r\n" + eventoC1 + "|PUB|01/08/2018|M||||\r\n" + eventoC1
                 + "5|PUB|01/09/2018|M||||\r\n" + eventoC1 + "6|REC|01/10/2018|M||||\r\n" + eventoC1
                 + "6|REC|01/10/2018|M||||\r\n" + eventoC1 + "2|TAD|01/06/2018|M||12018||\r\n");

    // By modality, bid, contract, extension. The ORD document without its file and the
    // apostille without one keep their lines; the second document of an event gets "_2"; a
    // document without extension or without its event's number is exported under the name
    // it has.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("DOCUMENTO_CON.txt"))),
             QByteArray("CAB|12\r\n"
                        "12|2018|CNC|0002|2018|C|2|APO|\r\n"
                        "12|2018|CNC|0002|2018|C|3|APO|Contrato_0002_18_3\r\n"
                        "123|2018|PRD|0003|2017|C|3|TAD|\r\n"
                        "123|2018|PRD|0003|2017|C|2|TAD|Contrato_0003_17_2.PDF\r\n"
                        "7|2018|PRP|0001|2018|C|7|APO|\r\n"
                        "7|2018|PRP|0001|2018|C|5|EXT|Contrato_0001_18_5.doc\r\n"
                        "7|2018|PRP|0001|2018|C|2|TAD|Contrato_0001_18_2.pdf\r\n"
                        "7|2018|PRP|0001|2018|C|4|ORD|Contrato_0001_18_4.pdf\r\n"
                        "7|2018|PRP|0001|2018|C|6|REC|Contrato_0001_18_6.pdf\r\n"
                        "7|2018|PRP|0001|2018|C|6|REC|Contrato_0001_18_6_2.pdf\r\n"
                        "7|2018|PRP|0001|2018|C||PUB|Contrato_0001_18_.txt\r\n"));
    // The listing is sorted by name. Contrato_0001_18_4.pdf appears in DOCUMENTO_CON.txt but has
    // no stored content, so no file is written for it.
    QStringList exportados = QDir(pasta.path()).entryList(QDir::Files);
    // Dropping every ".txt" name removes the report files and also the document exported with
    // extension txt. That document is checked on its own below.
    exportados.removeIf([](const QString &n) { return n.endsWith(QLatin1String(".txt")); });
    // (and "Contrato_0001_18_.txt", a document among the court files)
    QCOMPARE(exportados, (QStringList{"Contrato_0001_18_2.pdf", "Contrato_0001_18_5.doc",
                                      "Contrato_0001_18_6.pdf", "Contrato_0001_18_6_2.pdf", "Contrato_0002_18_3",
                                      "Contrato_0003_17_2.PDF"}));
    // Each exported file holds its stored bytes unchanged.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0001_18_.txt"))), QByteArray("A"));
    // A document without an extension is written under a name with no dot.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0002_18_3"))), QByteArray("AP"));
    // The NUL, "|" and CR LF bytes survive the copy.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0001_18_2.pdf"))), kPdf);
    // An empty stored document still yields a file, empty.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0001_18_5.doc"))), QByteArray(""));
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0001_18_6.pdf"))), QByteArray("A1"));
    // The second document of event 26 keeps its own content under the "_2" name.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0001_18_6_2.pdf"))), QByteArray("B1"));
    // The stored extension 'PDF' keeps its case in the file name.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Contrato_0003_17_2.PDF"))), QByteArray("DOC41"));

    // A registered bid's contract ends with its latest amendment, entered when it may; two
    // persons sharing the document give one line; no person, no line.
    const QByteArray fim = v14 ? "|||" : "";
    // Contract 0001/18 ends 31/12/2019 here, from amendment 2/2018, although CONTRATO.txt shows
    // 30/06/2019. Contract 0003/17's unregistered bid keeps its original 30/04/2018.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("RESPONSAVEL_CON.txt"))),
             "CAB|4\r\n12|2018|CNC|0002|2018|C|P||F|01/03/2018|" + fim + "\r\n"
                 + "123|2018|PRD|0003|2017|C|F|999|F|01/05/2017|30/04/2018" + fim + "\r\n"
                 + "7|2018|PRP|0001|2018|C|F|444.555.666-77|F|01/02/2018|31/12/2019" + fim + "\r\n");

    // Registered bids from 2016 on; a global bid by lot, the other by item; no sum is "0,00".
    QCOMPARE(Le(pasta.filePath(QStringLiteral("LOTE_CON.txt"))),
             QByteArray("CAB|5\r\n"
                        "12|2018|CNC|0002|2018|C|5|6,00\r\n"
                        "12|2018|CNC|0002|2018|C|6|0,00\r\n"
                        "7|2018|PRP|0001|2018|C|1|80,00\r\n"
                        "7|2018|PRP|0001|2018|C|L2|100,00\r\n"));
    // Within a lot, items go by number: 1 before 2, although 2 was inserted first. The item
    // without a number gives an empty field and ICON08. Quantities use a decimal comma, so 2.5
    // becomes "2,50". By-item lines end with two empty fields, global ones with "0,00|0,00".
    QCOMPARE(Le(pasta.filePath(QStringLiteral("ITEM_CON.txt"))),
             QByteArray("CAB|6\r\n"
                        "12|2018|CNC|0002|2018|C|5|5|3,00|2,00|6,00||\r\n"
                        "12|2018|CNC|0002|2018|C|6|6|0,00|0,00|0,00||\r\n"
                        "7|2018|PRP|0001|2018|C|1|1|10,00|5,50|55,00|0,00|0,00\r\n"
                        "7|2018|PRP|0001|2018|C|1|2|2,50|10,00|25,00|0,00|0,00\r\n"
                        "7|2018|PRP|0001|2018|C|L2||1,00|100,00|100,00|0,00|0,00\r\n"));

    // By publication vehicle, bid, contract, event; no date limit.
    const QByteArray fim17 = v14 ? "||||" : "";
    // "Prorrogação" becomes PPC with the days from opening to closing: 01/06/2018 to 30/06/2019
    // gives 394. "Acréscimo" and the +1500 apostille become ACA. The -200 apostille becomes RVS
    // with "200,00". The -50.25 rebalance becomes REF with "50,25" and its text. Any other kind
    // becomes OUT with its text.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("ALTERACAO.txt"))),
             "CAB|7\r\n123|2018|PRD|0003|2017|C|3|OUT|Supress\xe3oparcial||||||||" + fim17 + "\r\n"
                 + "12|2018|CNC|0002|2018|C|3|RVS||||200,00|||||" + fim17 + "\r\n"
                 + "7|2018|PRP|0001|2018|C|3|ACA|||300,00||||||" + fim17 + "\r\n"
                 + "12|2018|CNC|0002|2018|C|2|ACA|||1500,00||||||" + fim17 + "\r\n"
                 + "123|2018|PRD|0003|2017|C|2|REF||||50,25|||||Equil\xed" "brio Ec. Fin." + fim17 + "\r\n"
                 + "7|2018|PRP|0001|2018|C|2|PPC||394|||||||" + fim17 + "\r\n");

    // Both allocation errors share this solution text.
    const QString solDotacao = QStringLiteral(
        "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > ABA: DOTAÇÕES.");
    // Rows follow the order the writers ran. Contract codes appear with a four-digit year, so
    // '0003/17' becomes "0003/2017".
    const QList<ErroEsperado> esperados = {
        {"DOTACAO_CON", "DTC07", "CONTRATO: 0003/2017",
         "Código do Projeto/Atividade não informado ou Contrato não possui ficha relacionada.", solDotacao},
        {"DOTACAO_CON", "DTC08", "CONTRATO: 0001/2018",
         "Código do Recurso Orçamentário não informado ou Contrato não possui ficha relacionada.", solDotacao},
        {"EVENTO_CON", "ECO07", "CONTRATO: 0001/2018, TIPO DE DOCUMENTO: SEM SEQ",
         "Sequência do Evento não informado.",
         "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A SEQUÊNCIA DO EVENTO NÃO PODE ESTAR VAZIO."},
        {"RESPONSAVEL_CON", "RCO08", "FORNECEDOR: 5, NOME: SEM DOC",
         "Número de Documento do Responsável do Contrato não Informado.",
         "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES."},
        {"ITEM_CON", "ICON08", "CONTRATO: 0001/2018", "Número do Item não Informado.",
         "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > ABA: ITENS LIC. > IMPORTE OS "
         "ITENS DE LICITAÇÃO"},
    };
    // ConfereErros also requires status "E" on every row and the same row count.
    ConfereErros(lic, esperados);
    // A file with at least one error row is ComErros. DOCUMENTO_CON, LOTE_CON, CONTRATO and
    // ALTERACAO raise none, so they are Gerado.
    const QList<QPair<QString, StatusArquivo>> status = {
        {"CONTRATO.txt", StatusArquivo::Gerado},         {"DOTACAO_CON.txt", StatusArquivo::ComErros},
        {"EVENTO_CON.txt", StatusArquivo::ComErros},     {"DOCUMENTO_CON.txt", StatusArquivo::Gerado},
        {"RESPONSAVEL_CON.txt", StatusArquivo::ComErros}, {"LOTE_CON.txt", StatusArquivo::Gerado},
        {"ITEM_CON.txt", StatusArquivo::ComErros},       {"ALTERACAO.txt", StatusArquivo::Gerado},
    };
    for (const auto &s : status)
        QCOMPARE(ui.linha(s.first).status, s.second);
    // Each label carries its section number and a trailing space, in the order the writers were
    // called.
    QCOMPARE(ui.rotulos, (QStringList{"5.1. CONTRATO ", "5.2. DOTACAO_CON ", "5.3. EVENTO_CON ", "5.4. DOCUMENTO_CON ",
                                      "5.5. RESPONSAVEL_CON ", "6.1. LOTE_CON ", "6.2. ITEM_CON ", "7.1. ALTERACAO "}));
}

// Leading zeros and surrounding blanks go. Anything that is not a whole integer, like "L2" or
// "12/18", is returned as given, and empty stays empty.
void TesteContratosLicitacon::numeroInteiro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("zeros") << "000123" << "123";
    QTest::newRow("inteiro") << "7" << "7";
    QTest::newRow("negativo") << "-5" << "-5";
    QTest::newRow("brancos") << " 12 " << "12";
    QTest::newRow("texto") << "L2" << "L2";
    QTest::newRow("processo") << "12/18" << "12/18";
    QTest::newRow("vazio") << "" << "";
}

void TesteContratosLicitacon::numeroInteiro()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(NumeroInteiro(texto), esperado);
}

// The documents take their names only with the file that lists them: a DOCUMENTO_CON.txt
// that cannot be written (a link under its name) leaves none of them in the folder.
void TesteContratosLicitacon::documentosSoComSuaLista()
{
    // The second folder is the link's target, outside the run folder, so any write through the
    // link would show there.
    QTemporaryDir pasta, outro;
    GravadorGeracao ui;
    TdmLicitacon lic(*m_banco.tdm);
    PreparaExecucao(lic, pasta, ui, QStringLiteral("1.4"), QStringLiteral("1899"));
    // DOCUMENTO_CON.txt becomes a link to a file that does not exist.
    QVERIFY(QFile::link(outro.filePath(QStringLiteral("alvo")), pasta.filePath(QStringLiteral("DOCUMENTO_CON.txt"))));
    // The writer fails with Erro before any document is kept under its name.
    QVERIFY_THROWS_EXCEPTION(Erro, lic.DOCUMENTO_CON());
    // Hidden and System widen the listing so that no document file escapes the check. Only the
    // link remains.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("DOCUMENTO_CON.txt")});
    // Nothing was written through the link either.
    QVERIFY(QDir(outro.path()).isEmpty());

    QVERIFY(QFile::remove(pasta.filePath(QStringLiteral("DOCUMENTO_CON.txt"))));
    // DocumentosExportados from the failed run is cleared, so the retry starts like a fresh run.
    lic.DocumentosExportados.limpa();
    lic.DOCUMENTO_CON();
    // Now the list and all seven documents are present, including the txt one that the other test
    // filters out.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Contrato_0001_18_.txt", "Contrato_0001_18_2.pdf", "Contrato_0001_18_5.doc",
                          "Contrato_0001_18_6.pdf", "Contrato_0001_18_6_2.pdf", "Contrato_0002_18_3",
                          "Contrato_0003_17_2.PDF", "DOCUMENTO_CON.txt"}));
}

QTEST_GUILESS_MAIN(TesteContratosLicitacon)
#include "test_contratos.moc"

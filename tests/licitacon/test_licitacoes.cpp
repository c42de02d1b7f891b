// The bid files: LICITACAO, LICITANTE, DOTACAO_LIC, EVENTO_LIC and DOCUMENTO_LIC (and its
// documents), on one small procurement fixture, under both layouts.
#include "AmbienteLicitacon.h"

#include "data/BaseDados.h"
#include "licitacon/udmLicitacon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A record of `total` fields each followed by "|": the fields given by number, the others empty.
QByteArray Registro(int total, const QMap<int, QByteArray> &campos)
{
    // Builds the line by appending each field and then its separator, so a record with `total`
    // fields has exactly `total` pipes and no leading one. For example, Registro(3, {{2, "X"}})
    // gives "|X||\r\n".
    QByteArray l;
    // A field number not in `campos` reads as an empty QByteArray, so it leaves an empty field.
    // Keys above `total` are never read.
    for (int i = 1; i <= total; ++i)
        l += campos.value(i) + '|';
    // Every expected record ends in CRLF, matching the line ends the generated files are compared
    // against byte for byte.
    return l + "\r\n";
}

// The explicit size keeps the bytes after the embedded zero byte, which the plain const char*
// constructor would stop at. The zero, 0xff, "|" and CRLF bytes let the comparison of
// Licitacao_1010_1.pdf show that file contents are copied untouched, with no separator or encoding
// handling.
const QByteArray kPdf("%PDF-1.4\n\x00\x01\xff|\r\n%%EOF\n", 22);

// Entity 1 is reported up to 31/12/2018. Bids (CADLIC / CADLICITACAO):
//   10 / 1010  dispensation (PRD), two commissions, winners of the final classification
//   11 / 1011  accreditation (CPC), global, every item in a lot, no situation code
//   12 / 1012  RDC, global with an item outside the lots
//   13 / 1013  pregão (PRP), "global" in lower case, two stages, an appeal
//   14 / 1014  no modality, no number, no year
//   16 / 1016  already sent; 17 / 1017 of entity 2
void Popula(InstalacaoTeste &inst)
{
    // Each row exists to trigger one case checked in arquivos, recursoPorFonte or the expected
    // errors. Change a value here and the expected files below must change with it. TCERS_PARAM
    // starts with SIAPC 'V', which the DOTACAO_LIC expectation in arquivos relies on.
    const QStringList sql = {
        "INSERT INTO TCERS_PARAM (SIAPC) VALUES ('V')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, AUDESP_NUMERO) VALUES (1, 'ANA', '02', '111.111.111-11', "
        "'11111111111')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, AUDESP_NUMERO) VALUES (2, 'BETA LTDA', '01', "
        "'22.333.444/0001-55', '22333444000155')",
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, ESTRANGEIRO, AUDESP_NUMERO) VALUES (3, 'CARLOS', '02', 'S', 'X9')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR, DISCR7, OBRA, COMP, VALOR, "
        "VALOR1, DATAE, DTREAL, DTENV, DTADJ, DTHOM, ARTIGO_INCISO) VALUES (10, 1, 5, '2018', '000010/18', 10, "
        "'Compra|direta', NULL, 'N', '3', NULL, NULL, '2018-01-05', '2018-01-08', NULL, '2018-02-01', '2018-02-10', "
        "'A24II(Art. 24, inc. II, da Lei nº 8.666/93)')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR, DISCR7, OBRA, COMP, VALOR, "
        "VALOR1, DATAE, DTREAL, DTENV, ARTIGO_INCISO) VALUES (11, 1, 7, '2018', '000011/18', 5, 'Credenciamento', "
        "'MENOR PREÇO GLOBAL', 'S', NULL, 1234.5, 1000, '2018-03-01', '2018-03-20', '2018-03-05', "
        "'Chamada Publica - Lei Federal 11.947/2009')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR, DISCR7, OBRA, COMP, VALOR, "
        "VALOR1, DATAE, DTREAL) VALUES (12, 1, 8, '2018', '000012/18', 12, 'Obra', 'MAIOR DESCONTO GLOBAL', 'S', "
        "'1', 2000.1, 1500, '2018-04-10', '2018-04-20')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR, DISCR7, OBRA, VALOR, DATAE, "
        "DTREAL) VALUES (13, 1, 3, '2018', '000013/18', 9, 'Pregão', 'menor preco global', 'N', 500, '2018-02-20', "
        "'2018-03-10')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DISCR, VALOR, DATAE, DTREAL) VALUES "
        "(14, 1, NULL, NULL, '000014/18', NULL, 'Sem modalidade', 10, '2018-05-30', '2018-06-02')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DATAE, DTREAL) VALUES "
        "(16, 1, 16, '2018', '000016/18', 9, '2018-02-01', '2018-02-02')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMPRO, ANO, PROCLIC, ESPECIETCE, DATAE, DTREAL) VALUES "
        "(17, 2, 17, '2018', '000017/18', 9, '2018-02-01', '2018-02-02')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1010, 10)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1011, 11)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1012, 12)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, ENVIOU_TCE) VALUES (1013, 13, 'N')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1014, 14)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, ENVIOU_TCE) VALUES (1016, 16, 'S')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (1017, 17)",
        // commissions of the dispensation: the one designated last up to the end date is
        // reported (COMISSAO.txt leaves out one designated after it)
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO) VALUES (5, '2018-01-01', 'P')",
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO) VALUES (6, '2018-02-01', 'G')",
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO) VALUES (9, '2019-01-05', 'E')",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 5)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 6)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 9)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ITEMP, CODIF, SUBEM) VALUES (10, 1, 2, 1)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ITEMP, CODIF, SUBEM) VALUES (10, 2, 1, 1)",
        "INSERT INTO CADPRO_FINAL (NUMLIC, ITEMP, CODIF, SUBEM) VALUES (10, 3, 0, 2)",
        // items, stages and the results of the latest stage
        "INSERT INTO CADEST (CADPRO) VALUES ('P1')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (10, 1, NULL, 'P1', 1, '30')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (11, 1, '1', 'P1', 2, '30')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (12, 1, '1', 'P1', 1, '30')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (12, 2, NULL, 'P1', 1, '30')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (13, 1, NULL, 'P1', 1, '30')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (13, 2, NULL, 'P1', 3, '39')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (13, 3, NULL, 'P1', 4, '30')",
        "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA, ELEMENTO) VALUES (14, 1, NULL, 'P1', NULL, '30')",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (10, 1)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (11, 1)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (12, 1)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (13, 1)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (13, 2)",
        "INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (14, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (10, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (11, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (12, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (13, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (13, 2)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (14, 1)",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (10, 1, 1, NULL)",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (11, 1, NULL, NULL)",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (12, 1, NULL, '1')",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (13, 1, 1, NULL)",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (13, 2, 1, NULL)",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (13, 2, 2, NULL)",
        "INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEM, LOTELIC) VALUES (14, 1, 1, NULL)",
        // allocations: 2 without an activity, 3 without a funding source, 4 without a category
        "INSERT INTO DESDIS (FICHA, PROJATIV, FONCODIGO, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE) VALUES "
        "(1, '1001', '0001', '001', '020', '3', '3', '90')",
        "INSERT INTO DESDIS (FICHA, PROJATIV, FONCODIGO, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE) VALUES "
        "(2, NULL, '0002', '002', '001', '4', '4', '90')",
        "INSERT INTO DESDIS (FICHA, PROJATIV, FONCODIGO, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE) VALUES "
        "(3, '2002', NULL, '003', '004', '3', '3', '90')",
        "INSERT INTO DESDIS (FICHA, PROJATIV, FONCODIGO, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE) VALUES "
        "(4, '3003', '0004', '004', '004', NULL, '3', '90')",
        // bidders; in bid 13 ANA was disqualified in the first stage and qualified in the second
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (10, 1, 1, 'A')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, TIPO_EMPRESA, USA_PREFERENCIA) VALUES (11, 1, 2, 'I', "
        "'EPP', 'S')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, IDENTIFIC, TIPO_EMPRESA, USA_PREFERENCIA) VALUES (12, 1, "
        "1, 'I', 'CONVIDADE E NÃO PARTICIPANTE', 'MEI', 'S')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (13, 1, 1, 'I')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, IDENTIFIC, TIPO_EMPRESA, USA_PREFERENCIA) VALUES (13, 2, "
        "1, 'A', 'CONVIDADO E NÃO PARTICIPANTE', 'ME', 'N')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, IDENTIFIC, TIPO_EMPRESA, USA_PREFERENCIA) VALUES (13, 2, "
        "2, 'A', 'não convidado e participante', 'ME', 'S')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS) VALUES (13, 2, 3, 'D')",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, IDENTIFIC) VALUES (14, 1, 1, 'A', "
        "'convidade e não participante')",
        // events
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (1, 'L', 1010, 1, '2018-01-10', 'INT', 'PUB', 'EDT')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (2, 'L', 1010, 2, '2018-02-10', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (3, 'L', 1011, 1, '2018-04-01', 'HAB', 'REO', 'ATA')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (4, 'L', 1012, 1, '2018-05-01', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (5, 'L', 1013, 1, '2018-03-01', 'INT', 'PUB', 'EDT')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (6, 'L', 1013, 2, '2018-05-05', 'HAB', 'REC', 'RCS')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (7, 'L', 1013, 3, '2018-05-06', 'HAB', NULL, 'PPR')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (8, 'L', 1013, 4, '2018-05-07', 'HAB', '___', 'ATA')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (9, 'L', 1013, 5, '2019-01-05', 'ADH', 'ENC', 'HOM')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (10, 'L', 1014, 1, '2018-06-01', '___', 'PUB', 'EDT')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (11, 'L', 1016, 1, '2018-02-01', 'INT', 'PUB', 'EDT')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, DT_EVENTO, TIPO_FASE, TIPO_EVENTO, "
        "TIPO_DOCUMENTO) VALUES (12, 'L', 1017, 1, '2018-02-01', 'INT', 'PUB', 'EDT')",
        "INSERT INTO RECURSO_INTERPOSICAO_LIC (NUMLIC, SESSAO, COD_RECURSO, CODIF, RESULTADO, DT_RECURSO) VALUES "
        "(13, 2, 1, 1, 'Desprovido', '2018-05-10')",
    };
    // Runs the statements one at a time, in the listed order, through the installation's executa.
    for (const QString &s : sql)
        inst.executa(s);
    // The document rows go through bound parameters rather than literal SQL, so the binary
    // ARQDIGITAL values, kPdf with its zero byte included, reach the column as bytes. The nine
    // placeholders match the nine values in each list of `documentos`, in column order.
    const QString documento = QStringLiteral(
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, NUMLIC, SESSAO, COD_RECURSO, CODIF, TITULO, VEICPUB, ARQDIGITAL, "
        "TPARQDIGITAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A default QVariant has no type and stands for SQL NULL in the columns a document does not
    // use.
    const QVariant nulo;
    const QVariant semArquivo = QVariant(QMetaType(QMetaType::QByteArray));
    // Event 1 carries two documents with different vehicles, which yields two EVENTO_LIC lines and
    // the _1 and _1_2 files. Event 7 sets CODIF 2, so its proposal line names that supplier's
    // document. Events 11 and 12 belong to the already-sent bid and to entity 2, and produce
    // nothing.
    const QList<QVariantList> documentos = {
        {1, nulo, nulo, nulo, nulo, "Edital", QStringLiteral("Diário Oficial do Município"), kPdf, "pdf"},
        {1, nulo, nulo, nulo, nulo, "Extrato", "Internet", QByteArray("B2"), "pdf"},
        {2, nulo, nulo, nulo, nulo, "Homologação", nulo, QByteArray("H"), "pdf"},
        {6, 13, 2, 1, nulo, "Recurso", "Jornal Regional", semArquivo, "pdf"},
        {7, nulo, nulo, nulo, 2, "Proposta", nulo, QByteArray("P5"), "pdf"},
        {8, nulo, nulo, nulo, nulo, "Ata", nulo, semArquivo, nulo},
        {11, nulo, nulo, nulo, nulo, "Enviada", nulo, QByteArray("E"), "pdf"},
        {12, nulo, nulo, nulo, nulo, "Outra", nulo, QByteArray("O"), "pdf"},
    };
    // Each list is bound in place of the placeholders of the one statement `documento`.
    for (const QVariantList &d : documentos)
        inst.executa(documento, d);
}

// This is the solution text expected for both DOTACAO_LIC errors, LDT04 and LDT05, in arquivos and
// recursoPorFonte.
const QString kSolFichas = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > 04.04.14.ITENS > BOTÃO: CLASSIF. "
    "FICHAS > BOTÃO: INSERIR > TECLE (F3) PARA CLASSIFICAR.");
} // namespace

// QtTest runs the private slots in declaration order. Every slot shares the one database that
// initTestCase fills, so a change one test makes to it is seen by the tests after it unless that
// test undoes it.
class TesteLicitacoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Supplies the layout versions for which arquivos runs once each.
    void arquivos_data();
    void arquivos();
    // Depends on arquivos having run first with SIAPC 'V', and puts that value back before its
    // comparisons.
    void recursoPorFonte();
    // Provides one row per modality, work flag and criterion case for tipoJulgamento.
    void tipoJulgamento_data();
    void tipoJulgamento();

private:
    // Opened once in initTestCase and closed once in cleanupTestCase. Its `inst` runs SQL and its
    // `tdm` backs each TdmLicitacon built in the tests.
    BancoTeste m_banco;
};

void TesteLicitacoes::initTestCase()
{
    // Passes Popula as the function that fills the fixture, so every test reads the same rows.
    m_banco.abre(Popula);
}

void TesteLicitacoes::cleanupTestCase()
{
    // Closes the shared database after the last test slot has run.
    m_banco.fecha();
}

void TesteLicitacoes::arquivos_data()
{
    QTest::addColumn<QString>("versao");
    // Under layout 1.3 the LICITACAO records have 55 fields and the EVENTO_LIC lines end without
    // the two extra fields.
    QTest::newRow("1.3") << QStringLiteral("1.3");
    // Under layout 1.4 the records grow to 57 fields, and every EVENTO_LIC line ends with two more
    // empty fields.
    QTest::newRow("1.4") << QStringLiteral("1.4");
}

void TesteLicitacoes::arquivos()
{
    QFETCH(QString, versao);
    // This one flag picks both the LICITACAO field count and the EVENTO_LIC line ending below.
    const bool v14 = versao == QLatin1String("1.4");
    QTemporaryDir pasta;
    GravadorGeracao ui;
    TdmLicitacon lic(*m_banco.tdm);
    // Readies `lic` with the output folder, the recorder `ui` and the layout under test before any
    // file is generated.
    PreparaExecucao(lic, pasta, ui, versao);
    lic.LICITACAO();
    lic.LICITANTE();
    lic.DOTACAO_LIC();
    lic.EVENTO_LIC();
    lic.DOCUMENTO_LIC();

    // LICITACAO: by modality, year and number; the sent bid and entity 2's are left out, the
    // dispensation once, with the commission designated last. Layout 1.4 adds fields 56-57.
    const int n = v14 ? 57 : 55;
    // The CAB value counts the lines including the header itself: five records give CAB|6, and the
    // same holds in the other four files. "Compra|direta" is written as "Compra direta", so a pipe
    // inside text cannot split a field. The null VALOR of bid 10 becomes "0,00", and 1234.5
    // becomes "1234,50". Fields 4 to 6 of bid 10 name commission 6, which was designated on
    // 01/02/2018, after commission 5; commission 9 comes after 31/12/2018. Fields 11 and 9 hold
    // the codes before and after the dot of TIPO_JULGAMENTO, as with NSA and OUS for CPC with OBRA
    // 'S'.
    const QByteArray licitacao =
        "CAB|6\r\n"
        + Registro(n, {{7, "000014"}, {8, "18"}, {10, "___"}, {12, "I"}, {14, "LT"}, {29, "N"}, {33, "Sem modalidade"},
                       {42, "10,00"}, {45, "N"}, {46, "02/06/2018"}, {49, "S"}, {55, "N"}})
        + Registro(n, {{1, "7"},     {2, "2018"},     {3, "CPC"},      {7, "000011"},     {8, "18"},
                       {9, "OUS"},   {10, "HAB"},     {11, "NSA"},     {12, "L"},         {14, "LT"},
                       {15, "O"},    {17, "N"},       {29, "N"},       {33, "Credenciamento"},
                       {35, "14"},   {36, "1"},       {37, "11947/09"}, {38, "05/03/2018"}, {39, "05/03/2018"},
                       {40, "05/03/2018"}, {41, "05/03/2018"}, {42, "1234,50"}, {44, "N"}, {45, "N"},
                       {46, "20/03/2018"}, {49, "S"}, {55, "N"}})
        + Registro(n, {{1, "5"},      {2, "2018"},  {3, "PRD"},   {4, "6"},           {5, "2018"},
                       {6, "G"},      {7, "000010"}, {8, "18"},   {9, "OUS"},         {10, "ADH"},
                       {11, "NSA"},   {12, "I"},    {14, "LT"},   {15, "N"},          {29, "N"},
                       {33, "Compra direta"}, {34, "A24II"}, {42, "0,00"}, {45, "N"}, {46, "08/01/2018"},
                       {47, "10/02/2018"}, {48, "01/02/2018"}, {49, "S"}, {50, "F"}, {51, "11111111111"},
                       {52, "F"}, {53, "11111111111"}, {55, "N"}})
        + Registro(n, {{1, "3"}, {2, "2018"}, {3, "PRP"}, {7, "000013"}, {8, "18"}, {9, "CSE"}, {10, "HAB"},
                       {11, "MPR"}, {12, "I"}, {14, "LT"}, {15, "N"}, {17, "N"}, {29, "N"}, {33, "Pregão"},
                       {42, "500,00"}, {43, "N"}, {45, "N"}, {46, "10/03/2018"}, {49, "S"}, {55, "N"}})
        + Registro(n, {{1, "8"}, {2, "2018"}, {3, "RDC"}, {7, "000012"}, {8, "18"}, {9, "OSE"}, {10, "ADH"},
                       {11, "MDE"}, {12, "G"}, {14, "LU"}, {15, "N"}, {17, "N"}, {18, "N"}, {29, "N"}, {30, "A"},
                       {33, "Obra"}, {42, "2000,10"}, {45, "N"}, {46, "20/04/2018"}, {49, "S"}, {54, "1500,00"},
                       {55, "N"}});
    // The source literal is UTF-8, but the file is expected to hold "ã" as the single Latin-1 byte
    // 0xE3, hence the replacement. In the LICITANTE check that follows, only stage 2 of bid 13 is
    // read, so supplier 1's stage-1 'I' row is dropped. Supplier 3 is foreign, so it gets type E
    // and an empty document, and raises LCE05. An identification spelled "convidade" or in lower
    // case still maps to CNP, and bid 11, which has none, gets CEP.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("LICITACAO.txt"))), QByteArray(licitacao).replace("Pregão", "Preg\xe3o"));

    // LICITANTE: no dispensation; the bid without a modality is kept; the latest stage only.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("LICITANTE.txt"))),
             QByteArray("CAB|7\r\n"
                        "|||F|11111111111|||CNP||\r\n"
                        "7|2018|CPC|J|22333444000155|||CEP||\r\n"
                        "3|2018|PRP|F|11111111111|||CNP||N\r\n"
                        "3|2018|PRP|J|22333444000155|||NCP||S\r\n"
                        "3|2018|PRP|E||||CEP||N\r\n"
                        "8|2018|RDC|F|11111111111|||CNP|I|S\r\n"));

    // DOTACAO_LIC: the linked resource code (SIAPC is not "F").
    QCOMPARE(Le(pasta.filePath(QStringLiteral("DOTACAO_LIC.txt"))),
             QByteArray("CAB|6\r\n"
                        "3|2018|PRP|1001|1020|339030\r\n"
                        "5|2018|PRD|1001|1020|339030\r\n"
                        "8|2018|RDC|1001|1020|339030\r\n"
                        "3|2018|PRP|2002|3004|339039\r\n"
                        "7|2018|CPC||2001|449030\r\n"));

    // EVENTO_LIC: events with an event code; an event with two documents once per vehicle.
    const QByteArray fim = v14 ? "||\r\n" : "\r\n";
    QCOMPARE(Le(pasta.filePath(QStringLiteral("EVENTO_LIC.txt"))),
             "CAB|10\r\n"
             "|||1||PUB|01/06/2018|||P|||D" + fim
                 + "7|2018|CPC|1|HAB|REO|01/04/2018|||P|||D" + fim
                 + "5|2018|PRD|1|INT|PUB|10/01/2018|I||P|||D" + fim
                 + "5|2018|PRD|1|INT|PUB|10/01/2018|O||P|||D" + fim
                 + "5|2018|PRD|2|ADH|ENC|10/02/2018|||P|||D" + fim
                 + "3|2018|PRP|1|INT|PUB|01/03/2018|||P|||D" + fim
                 + "3|2018|PRP|2|HAB|REC|05/05/2018|J||F|11111111111|10/05/2018|I" + fim
                 + "3|2018|PRP|5|ADH|ENC|05/01/2019|||P|||D" + fim
                 + "8|2018|RDC|1|ADH|ENC|01/05/2018|||P|||D" + fim);

    // DOCUMENTO_LIC: not the closing events' documents; an event without a type keeps its
    // document, without a sequence; a bidder's proposal names the bidder.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("DOCUMENTO_LIC.txt"))),
             QByteArray("CAB|6\r\n"
                        "5|2018|PRD|EDT|Licitacao_1010_1.pdf|INT|1||\r\n"
                        "5|2018|PRD|EDT|Licitacao_1010_1_2.pdf|INT|1||\r\n"
                        "3|2018|PRP|RCS|Licitacao_1013_2.pdf|HAB|2||\r\n"
                        "3|2018|PRP|PPR|Licitacao_1013_3.pdf|HAB||J|22333444000155\r\n"
                        "3|2018|PRP|ATA||HAB|||\r\n"));
    // Files are named Licitacao_<NLICITACAO>_<SQ_EVENTO>, and the second document of the same
    // event gets a _2 suffix. The ENC events' documents are not reported. Event 6's document is
    // named in DOCUMENTO_LIC but has no content, so no file appears. Event 8's document has no
    // type, so it has no name either.
    QStringList documentos = QDir(pasta.path()).entryList({QStringLiteral("Licitacao_*")}, QDir::Files);
    // Sorting makes the comparison independent of the order in which the directory is listed.
    documentos.sort();
    QCOMPARE(documentos, (QStringList{"Licitacao_1010_1.pdf", "Licitacao_1010_1_2.pdf", "Licitacao_1013_3.pdf"}));
    // A byte-for-byte match shows the embedded zero, 0xff and CRLF bytes survive the copy from
    // ARQDIGITAL.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Licitacao_1010_1.pdf"))), kPdf);
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Licitacao_1010_1_2.pdf"))), QByteArray("B2"));
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Licitacao_1013_3.pdf"))), QByteArray("P5"));

    // Each entry gives the file, code, context, message and solution. LIC01 shows "[vazio]"
    // because bid 14 has no NUMPRO, and LIC02 falls back to PROCLIC, 000014/18, for its context.
    // Under SIAPC 'V', allocation 3's missing funding source raises nothing.
    ConfereErros(lic, {
        {"LICITACAO", "LIC01", "LICITAÇÃO: [vazio]", "Número da Licitação não informado.",
         "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DA LICITAÇÃO NÃO PODE ESTAR VAZIO."},
        {"LICITACAO", "LIC02", "LICITAÇÃO: 000014/18", "Ano da Licitação não informado.",
         "ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O ANO DA LICITAÇÃO NÃO PODE ESTAR VAZIO."},
        {"LICITANTE", "LCE05", "FORNECEDOR: 3, NOME: CARLOS", "Número de Documento do Licitante não Informado.",
         "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES."},
        // the linked code is written and present: no error for the missing funding source
        {"DOTACAO_LIC", "LDT04", "LICITAÇÃO: 000011/18", "Projeto Atividade não informado.", kSolFichas},
    });
    // A file that raised errors is still written, but its recorder line is marked ComErros rather
    // than Gerado.
    QCOMPARE(ui.linha(QStringLiteral("LICITACAO.txt")).status, StatusArquivo::ComErros);
    QCOMPARE(ui.linha(QStringLiteral("LICITANTE.txt")).status, StatusArquivo::ComErros);
    QCOMPARE(ui.linha(QStringLiteral("DOTACAO_LIC.txt")).status, StatusArquivo::ComErros);
    // No error is expected for EVENTO_LIC or DOCUMENTO_LIC, so both are marked Gerado.
    QCOMPARE(ui.linha(QStringLiteral("EVENTO_LIC.txt")).status, StatusArquivo::Gerado);
    QCOMPARE(ui.linha(QStringLiteral("DOCUMENTO_LIC.txt")).status, StatusArquivo::Gerado);
    // Each label ends in a space and follows the order of the generator calls above.
    QCOMPARE(ui.rotulos, (QStringList{"2.1. LICITACAO ", "2.2. LICITANTE ", "2.3. DOTACAO_LIC ", "2.4. EVENTO_LIC ",
                                      "2.5. DOCUMENTO_LIC "}));
}

// With SIAPC "F" the funding source is written, and its absence is the error.
void TesteLicitacoes::recursoPorFonte()
{
    // SIAPC 'F' makes DOTACAO_LIC write FONCODIGO instead of the linked resource code.
    m_banco.inst->executa(QStringLiteral("UPDATE TCERS_PARAM SET SIAPC = 'F'"));
    QTemporaryDir pasta;
    GravadorGeracao ui;
    TdmLicitacon lic(*m_banco.tdm);
    PreparaExecucao(lic, pasta, ui, QStringLiteral("1.3"));
    lic.DOTACAO_LIC();
    // The 'V' value is restored before any QCOMPARE, because a failing comparison returns from the
    // function and would otherwise leave 'F' in the shared database.
    m_banco.inst->executa(QStringLiteral("UPDATE TCERS_PARAM SET SIAPC = 'V'"));
    // Compare with arquivos: the same rows now carry FONCODIGO, such as "0001" as stored, instead
    // of the linked code. Under 'V', VINGRUPO '001' and VINCODIGO '020' gave "1020". Allocation
    // 3's NULL source now leaves the field empty. The last field is category, group, modality and
    // element: 3, 3, 90, 30 gives 339030.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("DOTACAO_LIC.txt"))),
             QByteArray("CAB|6\r\n"
                        "3|2018|PRP|1001|0001|339030\r\n"
                        "5|2018|PRD|1001|0001|339030\r\n"
                        "8|2018|RDC|1001|0001|339030\r\n"
                        "3|2018|PRP|2002||339039\r\n"
                        "7|2018|CPC||0002|449030\r\n"));
    // Under 'F' the missing funding source of allocation 3, used by bid 13, becomes LDT05. LDT04
    // for the missing activity of bid 11 is raised in both modes.
    ConfereErros(lic, {
        {"DOTACAO_LIC", "LDT05", "LICITAÇÃO: 000013/18", "Recurso Orçamentário não informado.", kSolFichas},
        {"DOTACAO_LIC", "LDT04", "LICITAÇÃO: 000011/18", "Projeto Atividade não informado.", kSolFichas},
    });
}

void TesteLicitacoes::tipoJulgamento_data()
{
    QTest::addColumn<QString>("modalidade");
    QTest::addColumn<QString>("obra");
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("esperado");
    // Each row's tag joins the three inputs with spaces, as in "CPC S melhor tecnica", so the tags
    // must stay distinct across rows.
    const auto caso = [](const char *m, const char *w, const char *c, const char *e) {
        QTest::newRow(QByteArray(m).append(' ').append(w).append(' ').append(c).constData())
            << QString::fromLatin1(m) << QString::fromLatin1(w) << QString::fromLatin1(c) << QString::fromLatin1(e);
    };
    // An expected value has the form judgement.object, and LICITACAO writes these two parts to
    // fields 11 and 9. Criteria here are lower case and unaccented, while the fixture's DISCR7
    // values are in upper case.
    caso("CPC", "S", "melhor tecnica", "NSA.OUS");
    caso("CPP", "N", "", "NSA.COM");
    caso("CHP", "S", "tecnica e preco", "TPR.CSE");
    caso("CHP", "N", "melhor tecnica", "MTC.CSE");
    caso("CNC", "S", "maior desconto", "MDE.OSE");
    caso("CNC", "N", "maior desconto", "MDE.CSE");
    caso("CNC", "S", "menor preco global", "MPR.OSE");
    // CNS gets MTC even with an empty criterion. Its object depends on OBRA: OSE for 'S' and OUS
    // for 'N'.
    caso("CNS", "S", "", "MTC.OSE");
    caso("CNS", "N", "", "MTC.OUS");
    caso("CNV", "N", "menor preco e melhor tecnica", "MTC.CSE");
    // An unrecognised criterion under RIN is expected to give MPR.
    caso("RIN", "N", "outro", "MPR.CSE");
    caso("TMP", "S", "tecnica e preco", "TPR.OSE");
    caso("LEI", "N", "", "MLO.ALB");
    caso("MAI", "S", "", "NSA.OSE");
    caso("PRI", "N", "", "NSA.OUS");
    caso("RPO", "N", "", "NSA.OUS");
    caso("PRE", "N", "maior desconto", "MDE.CSE");
    caso("PRP", "S", "melhor tecnica", "MPR.OSE");
    // When a criterion contains both "maior desconto" and "melhor tecnica", the expected judgement
    // for RDC is MDE.
    caso("RDC", "N", "maior desconto e melhor tecnica", "MDE.CSE");
    caso("RDC", "N", "melhor tecnica", "MTC.OUS");
    caso("RDC", "S", "melhor tecnica", "MTC.OSE");
    caso("RDC", "N", "tecnica e preco", "TPR.CSE");
    // For modalities LEE and ESE, and for an empty modality, an empty result is expected whatever
    // the other inputs are.
    caso("LEE", "N", "menor preco", "");
    caso("ESE", "S", "", "");
    caso("", "N", "menor preco", "");
}

void TesteLicitacoes::tipoJulgamento()
{
    QFETCH(QString, modalidade);
    QFETCH(QString, obra);
    QFETCH(QString, criterio);
    QFETCH(QString, esperado);
    // The comparison is on the exact string, so case and the dot separator must match.
    QCOMPARE(TIPO_JULGAMENTO(modalidade, obra, criterio), esperado);
}

// Builds main without a GUI application. The .moc include is required because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TesteLicitacoes)
#include "test_licitacoes.moc"

// The person and commission files: PESSOAS, MEMBROCONS, COMISSAO (and its documents),
// MEMCOMISSAO, on one small procurement fixture.
#include "AmbienteLicitacon.h"

#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "licitacon/DocumentosLicitacon.h"
#include "licitacon/udmLicitacon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Thirty zeros fill the sixth PESSOAS field for anyone without INEST. BETA's '12/345.678' keeps
// its eight digits, left-padded to the same width with 22 zeros.
const QByteArray kZeros30(30, '0');
// The explicit length 17 keeps the bytes after the embedded zero, which the char-pointer
// constructor alone would cut off. The documentos test compares the saved file against all 17
// bytes.
const QByteArray kDocumento5("%PDF-1\x00\x01\xff|\r\n\x1a fim", 17);

// Entity 1 is reported. Bid 10 is pending; 11 already sent; 12 belongs to entity 2; 13 is
// pending but from 2017, before the first bid year.
void Popula(InstalacaoTeste &inst)
{
    // Plain statements run first, in list order. The COMISSAO rows for 5, 8 and 10 and one MEMBROS
    // row follow with bound values, because their bytes or characters are passed as parameters
    // instead of being pasted into the SQL text.
    const QStringList sql = {
        "INSERT INTO TABMUNICIPIO (CODIGO, UF, NOMECIDADE, COCEP) VALUES (4314902, 'RS', 'Porto Alegre', '90000000')",
        "INSERT INTO TABMUNICIPIO (CODIGO, UF, NOMECIDADE, COCEP) VALUES (4300001, 'RS', 'Nenhures', NULL)",
        // persons
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, ESTRANGEIRO, INSMF, AUDESP_NUMERO, INEST, INSCIM, ENDER, COMPL, "
        "BAIRRO, CEPCI, UF, CEP, TELEF, EMAIL, SITE) VALUES (1, 'ANA MEMBRO', '02', 'N', '111.111.111-11', "
        "'11111111111', NULL, '123', 'Rua 7 de Setembro, 1234', 'Sala 2', 'Centro', 'Porto Alegre', 'RS', "
        "'90.000-000', '5133334444', 'ana@x.br', 'www.x.br')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO, INEST, UF, CEPCI) VALUES (2, 'BETA LTDA', '01', "
        "'22333444000155', '12/345.678', 'RS', 'PORTO ALEGRE')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, ESTRANGEIRO, AUDESP_NUMERO) VALUES (3, 'CARLOS COTACAO', '02', "
        "'S', 'X9')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO, ENDER) VALUES (4, NULL, '02', '444', 'Av Brasil')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO, UF, CEPCI, ENDER) VALUES (5, 'DANI CONTRATADA', "
        "'01', '55', 'RS', 'Nenhures', 'Rua B 10')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO, UF, CEPCI, ENDER, TELEF) VALUES (6, "
        "'EDU RESPONSAVEL', '02', '666', 'RS', 'porto alegre', 'Rua C 5', '51')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO) VALUES (7, 'FORA OUTRA ENTIDADE', '01', '77')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO) VALUES (8, 'GUI LICITACAO ENVIADA', '01', '88')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO) VALUES (9, 'HELIO CONTRATO 2019', '01', '99')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO) VALUES (10, 'IVO SESSAO ANTIGA', '01', '1010')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO, INSMF) VALUES (11, 'JOAO OUTRA ENTIDADE', '02', "
        "'888', '888')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO) VALUES (12, 'KARLA 2017', '01', '1212')",
        "INSERT INTO DESFOR (CODIF, NOMEFOR, CODTIP, AUDESP_NUMERO) VALUES (13, 'LEO CONTRATO ENVIADO', '01', '1313')",
        // bids
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (10, 1, '2018-03-01')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (11, 1, '2018-03-01')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (12, 2, '2018-03-01')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (13, 1, '2017-06-01')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (100, 10)",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, ENVIOU_TCE) VALUES (101, 11, 'S')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, ENVIOU_TCE) VALUES (102, 12, 'N')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (103, 13)",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_DOCUMENTO) VALUES (1, 'L', 100, 'EDI')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_DOCUMENTO) VALUES (2, 'L', 101, 'EDI')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_DOCUMENTO) VALUES (3, 'L', 102, 'EDI')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_DOCUMENTO) VALUES (4, 'L', 103, 'EDI')",
        // bidders: only the latest stage counts; quotation suppliers
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (10, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (10, 2)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (11, 1)",
        "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (13, 1)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (10, 1, 10)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (10, 2, 2)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (10, 2, 1)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (11, 1, 8)",
        "INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (13, 1, 12)",
        "INSERT INTO CADORC (ID_CADORC, NUMLIC) VALUES (1, 10)",
        "INSERT INTO FCADORC (ID_CADORC, CODIF) VALUES (1, 3)",
        "INSERT INTO FCADORC (ID_CADORC, CODIF) VALUES (1, 2)",
        // an appeal
        "INSERT INTO TCERS_DOCUMENTO (CODEVENTO, NUMLIC, SESSAO, COD_RECURSO) VALUES (1, 10, 2, 1)",
        "INSERT INTO RECURSO_INTERPOSICAO_LIC (NUMLIC, SESSAO, COD_RECURSO, CODIF) VALUES (10, 2, 1, 4)",
        // contracts: pending of entity 1, of entity 2, starting after the period, already sent
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, RESPON_DOC, VIGENI) VALUES ('0001/18', 1, 5, '666', "
        "'2018-05-01')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VIGENI) VALUES ('0002/18', 2, 7, '2018-05-01')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VIGENI) VALUES ('0003/18', 1, 9, '2019-01-10')",
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VIGENI, ENVIOU_TCE) VALUES ('0004/18', 1, 13, "
        "'2018-05-01', 'S')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_DOCUMENTO) VALUES (10, 'C', '0001/18', 'CON')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_DOCUMENTO) VALUES (11, 'C', '0002/18', 'CON')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_DOCUMENTO) VALUES (12, 'C', '0003/18', 'CON')",
        "INSERT INTO TCERS_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_DOCUMENTO) VALUES (13, 'C', '0004/18', 'CON')",
        // commissions: 6 judges only entity 2's bid, 11 is designated after the period; 7's
        // act is blank bytes, which is no document
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI, ARQDIGITAL, TPARQDIGITAL) "
        "VALUES (7, '2018-03-01', NULL, '1.2/2018', NULL, NULL, x'2020090D0A00', 'pdf')",
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI, TPARQDIGITAL) VALUES "
        "(6, '2018-01-01', 'P', '1/2018', '2018-01-01', '2018-12-31', 'pdf')",
        "INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI, TPARQDIGITAL) VALUES "
        "(11, '2019-01-02', 'P', '1/2019', '2019-01-02', '2019-12-31', 'pdf')",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 5)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 7)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (13, 7)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 8)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 10)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (12, 6)",
        "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (10, 11)",
        // members
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (5, '111.111.111-11', "
        "'Presidente', 'Contador', 'Servidor Efetivo')",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (5, '999', 'Vice-Presidente', "
        "'Fiscal', 'Agente Político')",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (7, NULL, 'Suplente', 'W', "
        "'Outra')",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (7, '1', NULL, 'X', 'Outra')",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (7, '2', 'Membro', 'Y', NULL)",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (10, '3', 'Pregoeiro', 'Z', "
        "'Servidor Efetivo')",
        "INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (6, '888', 'Membro', 'J', "
        "'Outra')",
    };
    for (const QString &s : sql)
        inst.executa(s);
    // kDocumento5 goes in as a bound parameter, so its zero byte and line-end bytes reach the
    // column unchanged. The act '45/2019' later shows up as "45-2019" in the file name and as "45"
    // and "2019" in MEMCOMISSAO.
    inst.executa(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI, "
                                "ARQDIGITAL, TPARQDIGITAL) VALUES (5, '2018-02-01', 'P', '45/2019', '2018-02-01', "
                                "'2018-12-31', ?, 'pdf')"),
                 {kDocumento5});
    // a name made to leave the folder: forbidden characters in the act and the extension
    inst.executa(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI, "
                                "ARQDIGITAL, TPARQDIGITAL) VALUES (8, '2018-04-01', 'G', ?, NULL, '2018-06-30', ?, "
                                "'/../e')"),
                 {QStringLiteral("8:*?\"<>|\t"), QByteArray("OITO")});
    // no extension: saved under the name without it
    inst.executa(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, DT_INI_PI, DT_FIM_PI, "
                                "ARQDIGITAL, TPARQDIGITAL) VALUES (10, '2018-05-01', NULL, '2019', '2018-05-01', "
                                "'2018-12-31', ?, NULL)"),
                 {QByteArray("DEZ")});
    // a line break inside a role
    inst.executa(QStringLiteral("INSERT INTO MEMBROS (CODCOMISS, CPF, CARGO, CARGO_ENTIDADE, CARGOTP) VALUES (7, "
                                "'7.77', ?, 'Aux', 'Cargo Comissão')"),
                 {QStringLiteral("Equipe de Apoio\r\n")});
}

// Solution text shared by the PESSOAS errors and by MCS05, whose missing member document is also
// entered in the supplier register.
const QString kSolFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");
} // namespace

// arquivos checks the four generated files, and documentos checks the saved designation files.
// nomeSeguro and nomesUnicos test NomeArquivoSeguro and NomesDocumentosLic directly, with no run.
// dataInvalida checks how the run treats a bad end date or first year.
class TestePessoasLicitacon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void arquivos_data();
    void arquivos();
    void documentos();
    void nomeSeguro_data();
    void nomeSeguro();
    void nomesUnicos();
    void dataInvalida();

private:
    BancoTeste m_banco;
};

void TestePessoasLicitacon::initTestCase()
{
    m_banco.abre(Popula);
}

void TestePessoasLicitacon::cleanupTestCase()
{
    m_banco.fecha();
}

// The layouts of these four files are the same under both versions.
void TestePessoasLicitacon::arquivos_data()
{
    QTest::addColumn<QString>("versao");
    QTest::newRow("1.3") << QStringLiteral("1.3");
    QTest::newRow("1.4") << QStringLiteral("1.4");
}

void TestePessoasLicitacon::arquivos()
{
    QFETCH(QString, versao);
    // A fresh folder for each data row, so the files of one version never mix with the other's.
    QTemporaryDir pasta;
    GravadorGeracao ui;
    TdmLicitacon lic(*m_banco.tdm);
    PreparaExecucao(lic, pasta, ui, versao);
    // Called in this order; the label list checked at the end follows it.
    lic.PESSOAS();
    lic.MEMBROCONS();
    lic.COMISSAO();
    lic.MEMCOMISSAO();

    // Left out: a member of entity 2's commission, the bidder of a sent bid, of an earlier
    // stage and of a 2017 bid, the contractors of entity 2, of a contract starting after the
    // period and of a sent contract. ANA is a member and a bidder, BETA a bidder and a
    // quotation supplier: once each.
    const QByteArray pessoas =
        "CAB|7\r\n"
        + Linha({"F", "444", "F", "", "", kZeros30, "", "", "", "", "", "", "", "", "Av Brasil", "00000", "", "",
                 "00000000", ""})
        + Linha({"F", "11111111111", "F", "ANA MEMBRO", "", kZeros30, "123", "", "", "", "ana@x.br", "www.x.br", "RS",
                 "4314902", "Rua 7 de Setembro, 1234", "71234", "Sala 2", "Centro", "90000000", "5133334444"})
        + Linha({"J", "22333444000155", "J", "BETA LTDA", "", "0000000000000000000000" "12345678", "", "", "", "",
                 "", "", "RS", "4314902", "", "00000", "", "", "00000000", ""})
        + Linha({"E", "X9", "", "CARLOS COTACAO", "", kZeros30, "", "", "", "", "", "", "", "", "", "00000", "", "",
                 "00000000", ""})
        + Linha({"J", "55", "J", "DANI CONTRATADA", "", kZeros30, "", "", "", "", "", "", "RS", "", "Rua B 10",
                 "00010", "", "", "00000000", ""})
        + Linha({"F", "666", "F", "EDU RESPONSAVEL", "", kZeros30, "", "", "", "", "", "", "RS", "4314902", "Rua C 5",
                 "00005", "", "", "00000000", "51"});
    // Sources of the persons listed: ANA enters through the member CPF '111.111.111-11', person 4
    // as the appellant of bid 10, BETA and CARLOS as quotation suppliers, DANI as a contractor,
    // and EDU through the contract's RESPON_DOC '666'. Address digits are left-padded to five:
    // 'Rua 7 de Setembro, 1234' gives "71234" and 'Rua B 10' gives "00010". CEPCI matches
    // TABMUNICIPIO regardless of case, so 'PORTO ALEGRE' and 'porto alegre' both give 4314902.
    // '90.000-000' prints "90000000", and a missing CEP prints "00000000".
    QCOMPARE(Le(pasta.filePath(QStringLiteral("PESSOAS.txt"))), pessoas);
    // Nothing feeds MEMBROCONS, so only the header is written, counting itself as its one line;
    // its status below is SemInformacao.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("MEMBROCONS.txt"))), QByteArray("CAB|1\r\n"));
    // 6 judges only entity 2's bid, 11 was designated after the period; 7 judges two bids.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("COMISSAO.txt"))),
             QByteArray("CAB|5\r\n"
                        "5|2018|P|01/02/2018|01/02/2018|31/12/2018|Comissao_5_45-2019.pdf\r\n"
                        "7|2018||01/03/2018|||Comissao_7_12-2018.pdf\r\n"
                        "8|2018|G|01/04/2018||30/06/2018|Comissao_8_8________._.._e\r\n"
                        "10|2018||01/05/2018|01/05/2018|31/12/2018|Comissao_10_2019\r\n"));
    // Roles map to letters: 'Presidente' to P, 'Suplente' and 'Membro' to M, and 'Pregoeiro' to G.
    // 'Vice-Presidente' and the role ending in CRLF map to none and raise MCS08, and the printed
    // role drops that CRLF. Post types map too: 'Servidor Efetivo' to E, 'Agente Político' to A,
    // 'Outra' to O and 'Cargo Comissão' to C. The act is split at the slash, so '45/2019' gives
    // "45" and "2019", while '2019' alone leaves the number empty and raises MCS10. CPF '7.77'
    // keeps its digits, "777".
    QCOMPARE(Le(pasta.filePath(QStringLiteral("MEMCOMISSAO.txt"))),
             QByteArray("CAB|8\r\n"
                        "5|2018|P|F|11111111111|Presidente|E|P|01/02/2018|45|2019||||\r\n"
                        "5|2018|P|P|999|Vice-Presidente|A||01/02/2018|45|2019||||\r\n"
                        "7|2018||P||Suplente|O|M|01/03/2018|1.2|2018||||\r\n"
                        "7|2018||P|1||O||01/03/2018|1.2|2018||||\r\n"
                        "7|2018||P|2|Membro||M|01/03/2018|1.2|2018||||\r\n"
                        "7|2018||P|777|Equipe de Apoio|C||01/03/2018|1.2|2018||||\r\n"
                        "10|2018||P|3|Pregoeiro|E|G|01/05/2018||2019||||\r\n"));

    // Appended to every commission and member solution text; it begins with the separating space.
    const QString menu = QStringLiteral(" MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / PORTARIAS.");
    // Person 4 has neither a name nor a UF. DANI's city 'Nenhures' has a TABMUNICIPIO row whose
    // COCEP is NULL, yet its code prints blank and raises PES14. CARLOS, with ESTRANGEIRO 'S',
    // prints "E" with an empty type field and raises PES03. Commission 7 keeps its line and
    // document name in COMISSAO.txt even though COM00 reports that it has no document. The member
    // with a NULL CPF raises MCS05 with an empty supplier key.
    const QList<ErroEsperado> esperados = {
        {"PESSOAS", "PES04", "FORNECEDOR: 4", "Nome da Pessoa não Informado.", kSolFornecedor},
        {"PESSOAS", "PES13", "FORNECEDOR: 4, NOME: ", "Sigla da UF do Endereço da Pessoa não Informado.", kSolFornecedor},
        {"PESSOAS", "PES15", "FORNECEDOR: 2, NOME: BETA LTDA", "Nome do Logradouro não Informado.", kSolFornecedor},
        {"PESSOAS", "PES03", "FORNECEDOR: 3, NOME: CARLOS COTACAO",
          "Tipo de Pessoa não Informado. [Valores Válidos: C(Consórcio), F(Física), J(Jurídica), S(Sociedade de "
          "Propósito Específico)].",
          kSolFornecedor},
        {"PESSOAS", "PES14", "FORNECEDOR: 5, NOME: DANI CONTRATADA",
          "Código do IBGE do Município não informado ou não encontrado.",
          "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES. "
          "OBS: ALTERE O FORNECEDOR E INFORME UMA CIDADE VÁLIDA, OU VERIFIQUE SE O CAMPO UF ESTÁ SEM PREENCHER."},
        {"COMISSAO", "COM00", "COMISSÃO: 7", "Comissão sem Documento informado.",
          "RELACIONE UM DOCUMENTO COM A COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"COMISSAO", "COM05", "COMISSÃO: 8", "Data de Inicio de Vigência não informada.",
          "INFORME A DATA DE INICIO DA VIGÊNCIA DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"COMISSAO", "COM03", "COMISSÃO: 10",
          "Tipo de Comissão não informado. [Valores Válidos: E(Especial), G(Pregão), P(Permanente), S(Servidor "
          "Designado)]",
          "INFORME O TIPO DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"MEMCOMISSAO", "MCS08", "COMISSÃO: 5, FUNÇÃO: Vice-Presidente, CARGO:Fiscal, NOME:",
          "Tipo de Atribuição do membro da comissão nâo informado. [Valores Válidos:  A(Equipe de Apoio), "
          "D(Servidor Designado), G(Pregoeiro), L(Leiloeiro), M(Membro/Suplente), P(Presidente), S(Secretário)]",
          "INFORME O TIPO DE ATRIBUIÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"MEMCOMISSAO", "MCS05", "FORNECEDOR: , NOME: ", "Número de Documento do Membro da comissão não Informado.",
          kSolFornecedor},
        {"MEMCOMISSAO", "MCS06", "COMISSÃO: 7, FUNÇÃO: , CARGO:X, NOME:", "Cargo do membro da comissão nâo informado.",
          "INFORME O CARGO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"MEMCOMISSAO", "MCS07", "COMISSÃO: 7, FUNÇÃO: Membro, CARGO:Y, NOME:",
          "Tipo de cargo do membro da comissão nâo informado. [Valores Válidos: A(Agente Político), "
          "C(Comissionado), E(Efetivo), O(Outros), P(Empregado Público), T(Empregado Temporário)]",
          "INFORME O TIPO DE CARGO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"MEMCOMISSAO", "MCS08", "COMISSÃO: 7, FUNÇÃO: Equipe de Apoio\r\n, CARGO:Aux, NOME:",
          "Tipo de Atribuição do membro da comissão nâo informado. [Valores Válidos:  A(Equipe de Apoio), "
          "D(Servidor Designado), G(Pregoeiro), L(Leiloeiro), M(Membro/Suplente), P(Presidente), S(Secretário)]",
          "INFORME O TIPO DE ATRIBUIÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
        {"MEMCOMISSAO", "MCS10", "COMISSÃO: 10, FUNÇÃO: Pregoeiro, CARGO:Z, NOME:",
          "Nr. do Ato de Designação do membro da comissão nâo informado.",
          "INFORME O NÚMERO DO ATO DE DESIGNAÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA." + menu},
    };
    ConfereErros(lic, esperados);
    // Both flags are expected to be set after this run, which both found errors and wrote files.
    QVERIFY(lic.ERRO_LICITACON);
    QVERIFY(lic.ARQUIVOEXPORTAR);
    // A file holding only its header ends as SemInformacao, apart from the three files that carry
    // errors.
    QCOMPARE(ui.linha(QStringLiteral("PESSOAS.txt")).status, StatusArquivo::ComErros);
    QCOMPARE(ui.linha(QStringLiteral("MEMBROCONS.txt")).status, StatusArquivo::SemInformacao);
    QCOMPARE(ui.linha(QStringLiteral("COMISSAO.txt")).status, StatusArquivo::ComErros);
    QCOMPARE(ui.linha(QStringLiteral("MEMCOMISSAO.txt")).status, StatusArquivo::ComErros);
    // The labels follow the call order at the top, section 1 numbered in sequence.
    QCOMPARE(ui.rotulos, (QStringList{"1.1. PESSOAS ", "1.2. MEMBROCONS ", "1.3. COMISSAO ", "1.4. MEMCOMISSAO "}));
}

// The designation documents beside the files: byte for byte, under safe names; one without
// extension is saved all the same; a blank document is not saved; a name already taken in
// the run gets "_2"; an older file of the same name is replaced.
void TestePessoasLicitacon::documentos()
{
    QTemporaryDir pasta;
    GravadorGeracao ui;
    {
        // A stale file with the exact name commission 8's document will get, and longer than the
        // new contents. The check below that reads back only "OITO" shows it is replaced whole,
        // with no old bytes left over. That name is "Comissao_8_", then the act with ':', '*',
        // '?', '"', '<', '>', '|' and the tab each turned into "_", then "." and the extension
        // '/../e' with its slashes turned into "_".
        QFile velho(pasta.filePath(QStringLiteral("Comissao_8_8________._.._e")));
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("VELHO DOCUMENTO MAIS LONGO");
    }
    TdmLicitacon lic(*m_banco.tdm);
    PreparaExecucao(lic, pasta, ui, QStringLiteral("1.4"));
    // an earlier document of this run took commission 5's name (case aside)
    QCOMPARE(lic.DocumentosExportados.reserva(QStringLiteral("COMISSAO_5_45-2019.PDF")),
             QStringLiteral("COMISSAO_5_45-2019.PDF"));
    // Only COMISSAO runs, so every document file in the folder comes from it or from the stale
    // file written above.
    lic.COMISSAO();

    // Hidden and system entries are listed as well, so a file with a dotted or hidden name would
    // still be counted; exactly four files must be there, sorted by name. Commission 7, whose
    // document is only blank bytes, gets no file.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"COMISSAO.txt", "Comissao_10_2019", "Comissao_5_45-2019_2.pdf", "Comissao_8_8________._.._e"}));
    // Byte for byte, including the zero byte inside kDocumento5.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Comissao_5_45-2019_2.pdf"))), kDocumento5);
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Comissao_8_8________._.._e"))), QByteArray("OITO"));
    const QByteArray arquivo = Le(pasta.filePath(QStringLiteral("COMISSAO.txt")));
    // The record names the file actually saved, with its "_2", so the line and the file stay in
    // step.
    QVERIFY(arquivo.contains("5|2018|P|01/02/2018|01/02/2018|31/12/2018|Comissao_5_45-2019_2.pdf\r\n"));
    QVERIFY(arquivo.endsWith("10|2018||01/05/2018|01/05/2018|31/12/2018|Comissao_10_2019\r\n"));
    // Commission 10 has a NULL TPARQDIGITAL, so its name gets neither a dot nor an extension.
    QCOMPARE(Le(pasta.filePath(QStringLiteral("Comissao_10_2019"))), QByteArray("DEZ"));
}

void TestePessoasLicitacon::nomeSeguro_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    // Expected names go through fromUtf8 because some cases carry accented letters in char
    // literals.
    const auto caso = [](const char *titulo, const QString &nome, const char *esperado) {
        QTest::newRow(titulo) << nome << QString::fromUtf8(esperado);
    };
    caso("comum", QStringLiteral("Comissao_5_45-2019.pdf"), "Comissao_5_45-2019.pdf");
    caso("acentos e espacos", QStringLiteral("Portaria nº 5 ção.PDF"), "Portaria nº 5 ção.PDF");
    caso("proibidos", QStringLiteral("a\\b/c:d*e?f\"g<h>i|j.pdf"), "a_b_c_d_e_f_g_h_i_j.pdf");
    // Slashes and backslashes become "_" while dots stay, so no separator is left to climb out of
    // the folder.
    caso("subir pastas", QStringLiteral("../../etc/passwd"), ".._.._etc_passwd");
    caso("absoluto windows", QStringLiteral("C:\\Windows\\x.exe"), "C__Windows_x.exe");
    caso("absoluto unix", QStringLiteral("/tmp/x"), "_tmp_x");
    // A bare ".." or "." has each dot replaced, so neither one names a folder.
    caso("pai", QStringLiteral(".."), "__");
    caso("proprio", QStringLiteral("."), "_");
    // Each control character becomes one "_": the tab, CR, LF, 0x01 and 0x7f give five.
    caso("controles", QStringLiteral("x\ty\r\nz\x01\x7f.pdf"), "x_y__z__.pdf");
    caso("controle c1", QString(QChar(0x85)) + QStringLiteral("a"), "_a");
    // A null, empty or whitespace-only input gives an empty name.
    caso("nulo", QString(), "");
    caso("vazio", QStringLiteral(""), "");
    caso("brancos", QStringLiteral("  \t "), "");
    // Windows drops trailing dots and spaces: the name saved would differ from the record's
    caso("ponto final", QStringLiteral("Contrato_0022_18_1.pdf."), "Contrato_0022_18_1.pdf");
    caso("extensao vazia", QStringLiteral("Contrato_0021_18_1."), "Contrato_0021_18_1");
    caso("extensao em branco", QStringLiteral("Contrato_0021_18_2.  "), "Contrato_0021_18_2");
    caso("extensao de pontos", QStringLiteral("Contrato_0021_18_3..."), "Contrato_0021_18_3");
    // names Windows opens as devices, with any extension
    caso("CON", QStringLiteral("CON"), "_CON");
    caso("nul.pdf", QStringLiteral("nul.pdf"), "_nul.pdf");
    caso("COM1.tar.gz", QStringLiteral("COM1.tar.gz"), "_COM1.tar.gz");
    caso("Lpt9 ", QStringLiteral("Lpt9 .doc"), "_Lpt9 .doc");
    caso("COM10 nao e dispositivo", QStringLiteral("COM10.pdf"), "COM10.pdf");
    caso("CONTRATO nao e dispositivo", QStringLiteral("CONTRATO.pdf"), "CONTRATO.pdf");
    // cut before the extension to 240 bytes of UTF-8, below every file system's limit
    QTest::newRow("longo") << QString(300, u'A') + QStringLiteral(".pdf") << QString(236, u'A') + QStringLiteral(".pdf");
    // Each Ç takes two bytes in UTF-8, so 118 of them make 236 bytes, and with ".pdf" the name
    // reaches 240.
    QTest::newRow("longo com acentos") << QString(200, u'Ç') + QStringLiteral(".pdf")
                                       << QString(118, u'Ç') + QStringLiteral(".pdf");
}

void TestePessoasLicitacon::nomeSeguro()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    // Tests the free function alone, with no database or folder.
    QCOMPARE(NomeArquivoSeguro(nome), esperado);
}

void TestePessoasLicitacon::nomesUnicos()
{
    // One set of reservations serves the whole list, so each case sees every name reserved before
    // it.
    NomesDocumentosLic nomes;
    // Suffixes go before the last extension and count up per name: the third "a.pdf" becomes
    // "a_3.pdf", and the second "arq.tar.gz" becomes "arq.tar_2.gz". Each name is cleaned before
    // it is reserved, so "a/b.pdf" becomes "a_b.pdf" and then collides with the literal "a_b.pdf".
    const QList<QPair<QString, QString>> casos = {
        {"a.pdf", "a.pdf"},
        {"A.PDF", "A_2.PDF"},     // the court's folder ignores case
        {"a.pdf", "a_3.pdf"},
        {"a_2.pdf", "a_2_2.pdf"}, // taken by the second document
        {"", ""},                 // nothing reserved
        {"x", "x"},
        {"x", "x_2"},
        {"a/b.pdf", "a_b.pdf"},
        {"a_b.pdf", "a_b_2.pdf"},
        {"arq.tar.gz", "arq.tar.gz"},
        {"arq.tar.gz", "arq.tar_2.gz"},
        {"a.", "a"}, // its trailing dot goes
        {"a", "a_2"},
        {QString(300, u'B') + ".pdf", QString(236, u'B') + ".pdf"},
        {QString(300, u'B') + ".pdf", QString(234, u'B') + "_2.pdf"},
    };
    // The cases run in order against the same set. The second 300-B name is cut to 234 letters so
    // that "_2.pdf" still keeps it at 234 + 6 = 240 bytes.
    for (const auto &c : casos)
        QCOMPARE(nomes.reserva(c.first), c.second);
    // limpa empties the set, so "a.pdf", reserved three times above, is handed out again
    // unchanged.
    nomes.limpa();
    QCOMPARE(nomes.reserva(QStringLiteral("a.pdf")), QStringLiteral("a.pdf"));
}

// The end date and first year are pasted into the SQL text only as a real date and an
// integer: a run without an end date, or a first year that is not a number, stops.
void TestePessoasLicitacon::dataInvalida()
{
    QTemporaryDir pasta;
    GravadorGeracao ui;
    TdmLicitacon lic(*m_banco.tdm);
    PreparaExecucao(lic, pasta, ui, QStringLiteral("1.4"));
    // A default QDate is null and invalid; PESSOAS, COMISSAO and MEMCOMISSAO must each refuse it
    // with ErroConversao.
    lic.DTFINAL = QDate();
    QVERIFY_THROWS_EXCEPTION(ErroConversao, lic.PESSOAS());
    QVERIFY_THROWS_EXCEPTION(ErroConversao, lic.COMISSAO());
    QVERIFY_THROWS_EXCEPTION(ErroConversao, lic.MEMCOMISSAO());
    // Restoring a valid end date means the next throw can only come from the first year.
    lic.DTFINAL = QDate(2018, 12, 31);
    // Text that is not a whole integer.
    lic.ANO_INICIAL_LIC = QStringLiteral("2018 OR 1=1");
    QVERIFY_THROWS_EXCEPTION(ErroConversao, lic.PESSOAS());
    // No generator wrote a file before throwing, so the folder is still empty.
    QVERIFY(QDir(pasta.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestePessoasLicitacon)
#include "test_pessoas.moc"

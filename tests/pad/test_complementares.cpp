// Extra-budgetary balances, the general journal, the register and the read-me file.
#include "AmbientePAD.h"

#include <QTest>

using namespace pad_teste;

namespace {
// The header of the complementary files: the ordinary one and the submission number.
QString CabRemessa(int remessa)
{
    // Cab ends in CR LF; chopped(2) removes it so the submission number, zero-filled to 12,
    // follows on the same line, e.g. 42 gives 000000000042 and then CR LF.
    return Cab().chopped(2) + QString::number(remessa).rightJustified(12, QLatin1Char('0')) + QStringLiteral("\r\n");
}

// Fills the three placeholders inside quotes, so the code, title and type must not contain a
// single quote; every account gets group 2 and nature C.
QString Conta(const char *balco, const char *titulo, const char *tipo)
{
    return QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C) VALUES ('%1', '%2', '%3', '2', 'C')")
        .arg(QLatin1String(balco), QLatin1String(titulo), QLatin1String(tipo));
}

// Entity 1 gets unit 0201 and entity 2 gets 0101, the units the expected lines carry.
void TipoTce(AmbientePAD &a)
{
    a.inst.executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0201' WHERE EMPRESA = 1"));
    a.inst.executa(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101' WHERE EMPRESA = 2"));
}

// The journal's accounts and submission counter, the entities' court types.
void PreparaDiario(AmbientePAD &a)
{
    a.base();
    TipoTce(a);
    // The stored counter is 41 and the journal header expects 42, so the run writes the next
    // number; cadastroELeiame shows the same with 2 and 3.
    a.inst.executa(QStringLiteral("UPDATE TCERS_PARAM SET GEN_TCERS_ARQCOMPL = 41"));
    a.inst.executa(Conta("622110000", "CREDITO DISPONIVEL", "A"));
    a.inst.executa(Conta("622130100", "CREDITO EMPENHADO", "A"));
    // A synthetic account, so its lines carry unit 0000.
    a.inst.executa(Conta("600000000", "CONTROLES", "S"));
}

// One journal line: entry, entity, account, date, event, document year and number, debit,
// credit, history, court sequence.
QString Lancamento(int sequencia, int ug, const char *balco, const char *data, const char *evento, const char *ano,
                   const char *documento, const char *debito, const char *credito, const QString &historico,
                   const char *seq)
{
    // IE is fixed at 2. The first two arg calls fill %1 and %2 with numbers, the last fills %3 to
    // %11 at once; ano, documento, historico and seq go in as raw SQL, so callers pass quoted text
    // or NULL, while balco, data and evento are quoted here.
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, EVENTO, ANO_DOC, NDOC, DEBIT, CREDI, "
                          "DISCRI, SEQ_SAGRES) VALUES (%1, %2, '%3', '%4', 2, '%5', %6, %7, %8, %9, %10, %11)")
        .arg(sequencia)
        .arg(ug)
        .arg(QLatin1String(balco), QLatin1String(data), QLatin1String(evento), QLatin1String(ano),
             QLatin1String(documento), QLatin1String(debito), QLatin1String(credito), historico, QLatin1String(seq));
}

// A null history becomes this blank 150-character field.
const QString kBranco150 = QString(150, QLatin1Char(' '));
} // namespace

class TesteComplementares : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extraOrcamentario();
    void extraSoNoSextoBimestre();
    void diario();
    void diarioJuntaLinhas();
    void sequencialIncompleto();
    void cadastroELeiame();
    void leiameSemCadastro();
};

void TesteComplementares::extraOrcamentario()
{
    AmbientePAD a;
    a.base();
    TipoTce(a);
    // Only the EXTRA accounts with a nonzero month 12 balance of entity 1 are expected; -1500.25
    // becomes 0000000150025 with D and 80.00 becomes 0000000008000 with R, so the sign picks the
    // letter and the amount is written without it.
    const QStringList sql = {
        Conta("218810101", "INSS", "A"),
        Conta("218810102", "IRRF", "A"),
        Conta("218810199", "OUTROS", "A"),
        Conta("218800000", "CONSIGNACOES", "S"),
        Conta("113510100", "DEPOSITOS", "A"),
        QStringLiteral("INSERT INTO EXTRA (BALCO) VALUES ('218810101')"),
        QStringLiteral("INSERT INTO EXTRA (BALCO) VALUES ('218810102')"),
        QStringLiteral("INSERT INTO EXTRA (BALCO) VALUES ('218810199')"),
        QStringLiteral("INSERT INTO EXTRA (BALCO) VALUES ('218800000')"),
        // a December balance of another month, of another entity, zero, or of an account not
        // registered as extra-budgetary: none listed
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218810101', 1, 12, -1500.25)"),
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218810101', 1, 11, -999.00)"),
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218810101', 2, 12, -7.00)"),
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218810102', 1, 12, 80.00)"),
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218810199', 1, 12, 0.00)"),
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218800000', 1, 12, -3.10)"),
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('113510100', 1, 12, 500.00)"),
    };
    for (const QString &c : sql)
        a.inst.executa(c);

    QCOMPARE(a.gera(a.escolhas({QStringLiteral("RD_EXTRA")})), ResultadoGeracao::Sucesso);
    // Lines sort by account, so the synthetic 218800000 comes first; the nine-digit codes are
    // zero-filled on the left to 20.
    QCOMPARE(a.le(QStringLiteral("RD_EXTRA.txt")),
             ArquivoCompleto(Cab(), {
                                // a synthetic account has no unit
                                QStringLiteral("00000000000218800000" "0000" "0000000000310" "D" "07"),
                                QStringLiteral("00000000000218810101" "0201" "0000000150025" "D" "07"),
                                QStringLiteral("00000000000218810102" "0201" "0000000008000" "R" "07"),
                            }));
    // The label ends with a space and is matched whole.
    QVERIFY(a.ui.rotulos.contains(
        QStringLiteral("1.9. INGRESSOS E DISPÊNDIOS EXTRA-ORÇAMENTÁRIOS - APLICÁVEL SOMENTE NO 6º BIMESTRE ")));
}

// The same kind of balance asked for in the fifth bimonth, September to October, gives
// NenhumArquivo and no file at all.
void TesteComplementares::extraSoNoSextoBimestre()
{
    AmbientePAD a;
    a.base();
    a.inst.executa(Conta("218810101", "INSS", "A"));
    a.inst.executa(QStringLiteral("INSERT INTO EXTRA (BALCO) VALUES ('218810101')"));
    a.inst.executa(
        QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) VALUES ('218810101', 1, 12, -1.00)"));
    EscolhasPAD e = a.escolhas({QStringLiteral("RD_EXTRA")});
    e.bimestre = 5;
    e.inicio = QDate(2018, 9, 1);
    e.fim = QDate(2018, 10, 31);
    QCOMPARE(a.gera(e), ResultadoGeracao::NenhumArquivo);
    QCOMPARE(a.arquivosSaida(), QStringList());
}

void TesteComplementares::diario()
{
    AmbientePAD a;
    PreparaDiario(a);
    // Pasted as SQL text, so it keeps its own quotes.
    const QString historico = QStringLiteral("'EMPENHO 45'");
    const QStringList sql = {
        // a commitment: its document carries the year
        Lancamento(1, 1, "622110000", "01.01.2018", "2.R.001", "'2018'", "'45'", "100.00", "0", historico, "7"),
        Lancamento(1, 1, "622130100", "01.01.2018", "2.R.001", "'2018'", "'45'", "0", "100.00", historico, "7"),
        // two texts for one sequence: the lowest is taken
        Lancamento(1, 1, "622130100", "01.01.2018", "2.R.001", "'2018'", "'45'", "0", "0.004",
                   QStringLiteral("'EMPENHO 45 - COMPLEMENTO'"), "7"),
        // an event outside the groups: the number alone; the same amount on both sides of one
        // account gives a debit and a credit line; a history over two lines is joined without
        // its break, and its tab is a space
        Lancamento(2, 1, "600000000", "15.03.2018", "9.X.001", "'2018'", "'45'", "250.75", "0",
                   QStringLiteral("'ESTORNO' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'PARCIAL' || ASCII_CHAR(9) || 'DE IPTU'"), "8"),
        Lancamento(2, 1, "600000000", "15.03.2018", "9.X.001", "'2018'", "'45'", "0", "250.75",
                   QStringLiteral("'ESTORNO' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'PARCIAL' || ASCII_CHAR(9) || 'DE IPTU'"), "8"),
        // a settlement (group 2) and a payment (group 3) without history; a null document year
        Lancamento(3, 1, "622130100", "31.12.2018", "3.R.040", "NULL", "'77'", "12.34", "0", QStringLiteral("NULL"), "9"),
        Lancamento(4, 1, "622130100", "31.12.2018", "3.R.004", "NULL", "'78'", "0", "5.00", QStringLiteral("NULL"), "10"),
        // after the period, another entity, a sum that rounds to zero: no line
        Lancamento(5, 1, "622110000", "01.01.2019", "2.R.001", "'2019'", "'1'", "9.00", "0", historico, "11"),
        Lancamento(6, 2, "622110000", "10.10.2018", "2.R.001", "'2018'", "'2'", "8.00", "0", historico, "12"),
        Lancamento(7, 1, "622110000", "10.10.2018", "2.R.001", "'2018'", "'3'", "0.004", "0", historico, "13"),
    };
    for (const QString &c : sql)
        a.inst.executa(c);

    // The run's files are checked against each other at its end: sequences 9 and 10 have one
    // side only, so the run ends with errors, its files written all the same.
    a.pad.ConfereAoFinal = true;
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("TCE_4111")})), ResultadoGeracao::ComErros);
    QStringList conferencia;
    // Each error is flattened to SEQ, TIPO, ID and ERRO joined by spaces so the whole list
    // compares as strings.
    for (const LinhaErro &l : a.pad.cdsXML_Erros.linhas())
        conferencia.append(l.SEQ + QLatin1Char(' ') + l.TIPO + QLatin1Char(' ') + l.ID + QLatin1Char(' ') + l.ERRO);
    QCOMPARE(conferencia, (QStringList{
                              "CONF_11 CONFERENCIA TCE_4111.txt:6 A sequência contábil 9 debita R$ 12,34 e credita R$ 0,00.",
                              "CONF_11 CONFERENCIA TCE_4111.txt:7 A sequência contábil 10 debita R$ 0,00 e credita R$ 5,00.",
                              "CONF_11 CONFERENCIA TCE_4111.txt:0 O diário debita R$ 363,09 e credita R$ 355,75.",
                          }));

    // account, unit, 0000, sequence, 12 zeros, document, date, amount (17), D/C, 12 zeros,
    // history (150), document type
    const QString z12 = QStringLiteral("000000000000");
    // Worked: sequence 1's credits on 622130100, 100.00 and 0.004, make one line of 10000; the
    // document joins year and number as 0000000201845 for 2.R.001, while 9.X.001 keeps only 45 as
    // 0000000000045.
    const QStringList linhas = {
        QStringLiteral("00000000000622110000" "0201" "0000" "000000000007") + z12
            + QStringLiteral("0000000201845" "01012018" "00000000000010000" "D") + z12
            + T(QStringLiteral("EMPENHO 45"), 150) + QStringLiteral("1"),
        QStringLiteral("00000000000622130100" "0201" "0000" "000000000007") + z12
            + QStringLiteral("0000000201845" "01012018" "00000000000010000" "C") + z12
            + T(QStringLiteral("EMPENHO 45"), 150) + QStringLiteral("1"),
        QStringLiteral("00000000000600000000" "0000" "0000" "000000000008") + z12
            + QStringLiteral("0000000000045" "15032018" "00000000000025075" "D") + z12
            + T(QStringLiteral("ESTORNOPARCIAL DE IPTU"), 150) + QStringLiteral("0"),
        QStringLiteral("00000000000600000000" "0000" "0000" "000000000008") + z12
            + QStringLiteral("0000000000045" "15032018" "00000000000025075" "C") + z12
            + T(QStringLiteral("ESTORNOPARCIAL DE IPTU"), 150) + QStringLiteral("0"),
        QStringLiteral("00000000000622130100" "0201" "0000" "000000000009") + z12
            + QStringLiteral("0000000000077" "31122018" "00000000000001234" "D") + z12 + kBranco150
            + QStringLiteral("2"),
        QStringLiteral("00000000000622130100" "0201" "0000" "000000000010") + z12
            + QStringLiteral("0000000000078" "31122018" "00000000000000500" "C") + z12 + kBranco150
            + QStringLiteral("3"),
    };
    // 20 + 4 + 4 + 12 + 12 + 13 + 8 + 17 + 1 + 12 + 150 + 1 = 254, so each expected line is
    // checked before the file is.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 254);
    // Sequences 5, 6 and 7 give no line, and the header carries submission 42.
    QCOMPARE(a.le(QStringLiteral("TCE_4111.txt")), ArquivoCompleto(CabRemessa(42), linhas));
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("3.1. LIVRO DIÁRIO GERAL(ARQUIVOS COMPLEMENTARES) ")));
    // the item writes the register and the read-me too, and the overall bar counts them
    QCOMPARE(a.ui.todos, (QList<QPair<int, int>>{{0, 0}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 3}}));
    // Three files are written though only TCE_4111 was chosen, listed by name.
    QCOMPARE(a.arquivosSaida(), (QStringList{QStringLiteral("CADASTRO.txt"), QStringLiteral("LEIAME.txt"),
                                             QStringLiteral("TCE_4111.txt")}));
}

void TesteComplementares::diarioJuntaLinhas()
{
    AmbientePAD a;
    PreparaDiario(a);
    const QString h20 = QStringLiteral("'DIARIO 20'");
    const QStringList sql = {
        // two events of one document type and number: one line with their sum
        Lancamento(1, 1, "622130100", "05.05.2018", "3.R.040", "NULL", "'50'", "10.00", "0", h20, "20"),
        Lancamento(2, 1, "622130100", "05.05.2018", "3.R.041", "NULL", "'50'", "5.00", "0", h20, "20"),
        // an event with a trailing space is still of its group
        Lancamento(3, 1, "622130100", "05.05.2018", "2.R.002 ", "'2018'", "'51'", "0", "7.00", h20, "20"),
        // no document number; a year event without its year: no document either, other type
        Lancamento(4, 1, "622110000", "05.05.2018", "9.X.001", "'2018'", "NULL", "3.00", "0", h20, "20"),
        Lancamento(5, 1, "622110000", "05.05.2018", "2.R.001", "NULL", "'53'", "4.00", "0", h20, "20"),
        // credits of two events that cancel out: no line
        Lancamento(6, 1, "622110000", "05.05.2018", "9.X.001", "'2018'", "'52'", "0", "5.00", h20, "20"),
        Lancamento(7, 1, "622110000", "05.05.2018", "9.X.002", "'2018'", "'52'", "0", "-5.00", h20, "20"),
        // a synthetic account sorts first among the credits
        Lancamento(8, 1, "600000000", "05.05.2018", "3.R.004", "NULL", "'54'", "0", "15.00", h20, "20"),
        // one sequence on two dates, the later first in the table; one of its texts is null,
        // so it has none
        Lancamento(9, 1, "622110000", "07.05.2018", "9.X.001", "'2018'", "'60'", "1.00", "0", QStringLiteral("NULL"), "21"),
        Lancamento(10, 1, "622110000", "06.05.2018", "9.X.001", "'2018'", "'60'", "0", "1.00",
                   QStringLiteral("'DIARIO 21'"), "21"),
    };
    for (const QString &c : sql)
        a.inst.executa(c);

    QCOMPARE(a.gera(a.escolhas({QStringLiteral("TCE_4111")})), ResultadoGeracao::Sucesso);
    // account, unit, 0000, sequence, 12 zeros, document, date, amount (17), D/C, 12 zeros,
    // history (150), document type
    const QString z12 = QStringLiteral("000000000000");
    // Sequence 4, with no document number, and sequence 5, a 2.R event with a NULL year, both get
    // the all-zero document but types 0 and 1, so they stay two lines of 3.00 and 4.00.
    const QString d20 = T(QStringLiteral("DIARIO 20"), 150);
    // Within sequence 20 the debits come first, 622110000 before 622130100, then the credits with
    // the synthetic 600000000 first. Document 50's debits, 10.00 + 5.00, make one 1500 line;
    // document 52's 5.00 and -5.00 leave none. Sequence 21 goes by date, the 6 May credit before
    // the 7 May debit.
    const QStringList linhas = {
        QStringLiteral("00000000000622110000" "0201" "0000" "000000000020") + z12
            + QStringLiteral("0000000000000" "05052018" "00000000000000300" "D") + z12 + d20 + QStringLiteral("0"),
        QStringLiteral("00000000000622110000" "0201" "0000" "000000000020") + z12
            + QStringLiteral("0000000000000" "05052018" "00000000000000400" "D") + z12 + d20 + QStringLiteral("1"),
        QStringLiteral("00000000000622130100" "0201" "0000" "000000000020") + z12
            + QStringLiteral("0000000000050" "05052018" "00000000000001500" "D") + z12 + d20 + QStringLiteral("2"),
        QStringLiteral("00000000000600000000" "0000" "0000" "000000000020") + z12
            + QStringLiteral("0000000000054" "05052018" "00000000000001500" "C") + z12 + d20 + QStringLiteral("3"),
        QStringLiteral("00000000000622130100" "0201" "0000" "000000000020") + z12
            + QStringLiteral("0000000201851" "05052018" "00000000000000700" "C") + z12 + d20 + QStringLiteral("1"),
        QStringLiteral("00000000000622110000" "0201" "0000" "000000000021") + z12
            + QStringLiteral("0000000000060" "06052018" "00000000000000100" "C") + z12 + kBranco150
            + QStringLiteral("0"),
        QStringLiteral("00000000000622110000" "0201" "0000" "000000000021") + z12
            + QStringLiteral("0000000000060" "07052018" "00000000000000100" "D") + z12 + kBranco150
            + QStringLiteral("0"),
    };
    // Same 254-character check on each expected line.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 254);
    QCOMPARE(a.le(QStringLiteral("TCE_4111.txt")), ArquivoCompleto(CabRemessa(42), linhas));
}

void TesteComplementares::sequencialIncompleto()
{
    AmbientePAD a;
    a.base();
    a.inst.executa(Conta("622110000", "CREDITO DISPONIVEL", "A"));
    // SEQ_SAGRES is NULL, so this entry has no court sequence.
    a.inst.executa(Lancamento(1, 1, "622110000", "10.10.2018", "2.R.001", "'2018'", "'1'", "8.00", "0",
                              QStringLiteral("NULL"), "NULL"));
    // The run is refused with one message box, and neither the journal nor its companion files are
    // written.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("TCE_4111")})), ResultadoGeracao::Recusado);
    QCOMPARE(a.msgs.caixas.size(), 1);
    // The text holds a lone CR between its two sentences.
    QCOMPARE(a.msgs.caixas[0].texto, QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\r"
                                                     "No menu RELACIONAMENTO, clique no Botão \"Acerto Seq.Contábil\"!"));
    QCOMPARE(a.arquivosSaida(), QStringList());
}

void TesteComplementares::cadastroELeiame()
{
    AmbientePAD a;
    a.base();
    // Stored counter 2 gives submission 3 in the header.
    a.inst.executa(QStringLiteral("UPDATE TCERS_PARAM SET GEN_TCERS_ARQCOMPL = 2"));
    // a tax number shorter than 14: space-filled here, zero-filled in the header
    a.inst.executa(QStringLiteral("UPDATE TABEMPRESA SET CGC = '1234567/0001-1' WHERE EMPRESA = 1"));
    // Codes 1 to 3 are the people the register rows point at; code 99 matches none of them.
    const QStringList sql = {
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CARGO, TELEF, CRCINSC) VALUES (1, 'ANA PREFEITA', 'PREFEITA', "
                       "'5433881200', 'RS-1/O')"),
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CARGO) VALUES (2, 'BRUNO CONTADOR DE NOME BEM MAIS LONGO QUE "
                       "TRINTA', 'CONTADOR')"),
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, TELEF) VALUES (3, 'EMPRESA DE SISTEMAS', '5433210000')"),
        // rows in register order; one without a number is skipped; one of another entity
        QStringLiteral("INSERT INTO TCERS_CADASTRO (SEQUENCIA, EMPRESA, CODIF_RESPENTE, CODIF_RESPENTE_EPOCA, "
                       "CODIF_EMPRESA_PREST, CODIF_RESPEMP_PREST, CODIF_RESPGERADADOS, CODIF_CONTABILISTA, "
                       "CODIF_CONTRINT, OBS, OBS30) VALUES (20, 1, 1, 99, 3, 1, 2, 2, 1, 'OBSERVACAO' || "
                       "ASCII_CHAR(13) || ASCII_CHAR(10) || 'FINAL', 'CURTA')"),
        QStringLiteral("INSERT INTO TCERS_CADASTRO (SEQUENCIA, EMPRESA, CODIF_RESPENTE, OBS) VALUES (7, 1, 1, "
                       "'PRIMEIRA')"),
        QStringLiteral("INSERT INTO TCERS_CADASTRO (SEQUENCIA, EMPRESA, CODIF_RESPENTE, OBS) VALUES (NULL, 1, 1, "
                       "'SEM NUMERO')"),
        QStringLiteral("INSERT INTO TCERS_CADASTRO (SEQUENCIA, EMPRESA, CODIF_RESPENTE, OBS) VALUES (30, 2, 1, "
                       "'CAMARA')"),
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('622110000', 'X', 'A')"),
    };
    for (const QString &c : sql)
        a.inst.executa(c);

    QCOMPARE(a.gera(a.escolhas({QStringLiteral("TCE_4111")})), ResultadoGeracao::Sucesso);

    // The tax number keeps only its digits, 123456700011, zero-filled to 14 in the header as
    // 00123456700011.
    const QString cabecalho = QStringLiteral("00123456700011" "01012018" "31122018" "31122018") + T(kNome1, 80)
                              + QStringLiteral("000000000003\r\n");
    // The expected lines carry the date the test runs on, so the run stamps the day of generation.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    // Each register line starts with its row's SEQUENCIA in ten digits, the bimonth 01112018 to
    // 31122018 unlike the header's whole year, today, the tax number space-filled to 14 and the
    // entity name in 30: 78 characters.
    const QString inicio = QStringLiteral("0000000007" "01112018" "31122018") + hoje + T(QStringLiteral("123456700011"), 14)
                           + T(kNome1, 30);
    // Sequence 7 comes before 20 although inserted after it; the NULL sequence and entity 2's row
    // 30 give no line.
    const QStringList linhas = {
        // only the entity's person: everyone else blank
        inicio + T(QStringLiteral("ANA PREFEITA"), 30) + T(QStringLiteral("PREFEITA"), 30) + QString(330, QLatin1Char(' ')),
        QStringLiteral("0000000020" "01112018" "31122018") + hoje + T(QStringLiteral("123456700011"), 14) + T(kNome1, 30)
            + T(QStringLiteral("ANA PREFEITA"), 30) + T(QStringLiteral("PREFEITA"), 30)
            // a person who is not in the creditor register: spaces
            + QString(60, QLatin1Char(' ')) + T(QStringLiteral("EMPRESA DE SISTEMAS"), 30)
            + T(QStringLiteral("5433210000"), 15) + T(QStringLiteral("ANA PREFEITA"), 30)
            + T(QStringLiteral("BRUNO CONTADOR DE NOME BEM MAIS LONGO QUE TRINTA"), 30) + T(QStringLiteral("CONTADOR"), 30)
            + T(QStringLiteral("BRUNO CONTADOR DE NOME BEM MAIS LONGO QUE TRINTA"), 30) + QString(15, QLatin1Char(' '))
            + T(QStringLiteral("ANA PREFEITA"), 30) + T(QStringLiteral("PREFEITA"), 30) + T(QStringLiteral("CURTA"), 30),
    };
    // 78 + 390 = 468: the second line's person fields are 60, 60 blank for code 99, 30 + 15, 30,
    // 60, 30 + 15, 60 and the 30-character OBS30.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 468);
    // LEIAME takes row 20's OBS, whose CR and LF each become a space, giving OBSERVACAO  FINAL
    // with two spaces in a field of 1024.
    QCOMPARE(a.le(QStringLiteral("CADASTRO.txt")), ArquivoCompleto(cabecalho, linhas));
    // the last row's observation, on one line
    QCOMPARE(a.le(QStringLiteral("LEIAME.txt")),
             ArquivoCompleto(cabecalho, {T(QStringLiteral("OBSERVACAO  FINAL"), 1024)}));
    // A LEIAME with content reaches Gerado.
    QCOMPARE(a.ui.linha(QStringLiteral("LEIAME.txt")).status, StatusArquivo::Gerado);
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("4.1. CADASTRO(ARQUIVOS SUPLEMENTARES) ")));
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("4.2. LEIAME(ARQUIVOS SUPLEMENTARES) ")));
}

void TesteComplementares::leiameSemCadastro()
{
    AmbientePAD a;
    a.base();
    // With no register rows and the counter untouched, both files carry submission 1: CADASTRO
    // only its header with status SemInformacao, and LEIAME a fixed text in a field of 100, not
    // 1024.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("TCE_4111")})), ResultadoGeracao::Sucesso);
    QCOMPARE(a.le(QStringLiteral("CADASTRO.txt")), ArquivoCompleto(CabRemessa(1), {}));
    QCOMPARE(a.ui.linha(QStringLiteral("CADASTRO.txt")).status, StatusArquivo::SemInformacao);
    QCOMPARE(a.le(QStringLiteral("LEIAME.txt")), ArquivoCompleto(CabRemessa(1), {T(QStringLiteral("Sem Informações"), 100)}));
}

QTEST_GUILESS_MAIN(TesteComplementares)
#include "test_complementares.moc"

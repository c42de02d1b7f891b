// Revenue balance and monthly revenue files.
#include "AmbientePAD.h"

#include <QTest>

using namespace pad_teste;

namespace {
// Joins `vezes` copies of `campo` end to end; the expected lines use it to build runs of equal
// fixed-width fields, and a count of zero gives an empty string.
QString Repete(const QString &campo, int vezes)
{
    return campo.repeated(vezes);
}

// Unsigned zero in a 13-wide money field, as used for the monthly amounts and for the balance's
// forecast, realized and updated amounts.
const QString Z13 = QStringLiteral("0000000000000");
// Unsigned zero in a 12-wide field, as used for each of the six bimonthly forecasts of the monthly
// file.
const QString Z12 = QStringLiteral("000000000000");
const QString D0 = QStringLiteral("-00000000000"); // a deduction's zero forecast

// The revenue chart, sheets, forecasts and receipts both files read:
// - 1000 (level 1, synthetic) sums everything below it;
// - IPTU (level 6, analytic) has one sheet of entity 1;
// - ISS (analytic) has no sheet: left out;
// - FPM (level 11, analytic) has a sheet of entity 3 (FICHA 2) and one of entity 1 (FICHA 3):
//   the lowest sheet gives its unit and resource and the pair is reported;
// - deductions of FPM: sheet 9 of entity 1 (a restitution, "92"), sheet 8 of entity 3
//   (Fundeb, "91").
const char *const kReceitas[] = {
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1000.00.00.00.00.00.00.00', 'RECEITAS CORRENTES', 1, 'S', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1112.50.01.00.00.00.00.00', 'IPTU', 6, 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1113.05.01.00.00.00.00.00', 'ISS', 6, 'A', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1718.01.21.10.01.01.01.01', 'FPM', 11, 'A', 'S')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (1, '1112.50.01.00.00.00.00.00', 1, '0401', '000', '001')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (3, '1718.01.21.10.01.01.01.01', 1, '0401', '000', '001')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (2, '1718.01.21.10.01.01.01.01', 3, '0502', '000', '031')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (9, '9201.01', 1, '0401', '000', '001')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (8, '9101.01', 3, '0802', '000', '040')",
    "INSERT INTO RECORC (CODRE, EMPRESA, TOTOR) VALUES ('1112.50.01.00.00.00.00.00', 1, 1000.00)",
    "INSERT INTO RECORC (CODRE, EMPRESA, TOTOR) VALUES ('1718.01.21.10.01.01.01.01', 3, 300.00)",
    "INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE, FICHA, EMPRESA, TOTOR) VALUES ('9201.01', '91718.01.21.10.01.01.01.01', 9, 1, -80.00)",
    "INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE, FICHA, EMPRESA, TOTOR) VALUES ('9101.01', '91718.01.21.10.01.01.01.01', 8, 3, -40.00)",
    "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (1, '10.01.2018', 1000.00)",
    "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (1, '10.12.2018', -2234.50)",
    "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (3, '15.02.2018', 500.00)",
    "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (2, '15.02.2018', 700.00)",
    "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (9, '15.01.2018', -12.34)",
    "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (8, '20.02.2018', -7.00)",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '01.06.2018', 50.00)",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (2, '10.12.2018', 20.00)",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (9, '20.03.2018', -5.00)",
    "INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO) VALUES ('1112.50.01.00.00.00.00.00', 100.00, 50.00, -300.00)",
    "INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO) VALUES ('9201.01', -10.00, 25.00)",
    // without a forecast the sheet would stop the run
    "INSERT INTO PREREC (CODRE) VALUES ('1718.01.21.10.01.01.01.01')",
};

// The monthly file of the first bimonth from kReceitas.
QStringList LinhasMensaisPrimeiroBimestre()
{
    // code, unit, January to December (after February all zeros), six bimonthly forecasts,
    // deduction type, resource
    const QString depois = Repete(Z13, 10);
    // Each line is 20 + 4 + 12 × 13 + 6 × 12 + 3 + 4 = 259 characters. Worked from kReceitas:
    // IPTU's bimonth 1 forecast is 100.00 + 50.00 = 150.00, bimonth 3 is June's 50.00 change, and
    // FPM's 20.00 December change of entity 3 lands in bimonth 6, so the total row reads 150, 300,
    // 50, 0, 0, 20.
    return {
        // forecasts of every entity: bimonth 2's -300.00 without sign, entity 3's change in
        // December
        QStringLiteral("00100000000000000000" "0000" "0000000100000" "0000000050000") + depois
            + QStringLiteral("000000015000" "000000030000" "000000005000") + Z12 + Z12
            + QStringLiteral("000000002000" "000" "0000"),
        QStringLiteral("00111250010000000000" "0401" "0000000100000") + Z13 + depois
            + QStringLiteral("000000015000" "000000030000" "000000005000") + Z12 + Z12 + Z12
            + QStringLiteral("000" "0001"),
        QStringLiteral("00171801211001010101" "0502") + Z13 + QStringLiteral("0000000050000") + depois + Z12 + Z12 + Z12
            + Z12 + Z12 + QStringLiteral("000000002000" "000" "0031"),
        // deductions of every entity; forecasts with "-", the positive one of bimonth 1 too
        QStringLiteral("00090000000000000000" "0000" "-000000001234" "-000000000700") + depois
            + QStringLiteral("-00000001500" "-00000000500") + Repete(D0, 4) + QStringLiteral("000" "0000"),
        QStringLiteral("09100000000000000000" "0000" "-000000001234" "-000000000700") + depois
            + QStringLiteral("-00000001500" "-00000000500") + Repete(D0, 4) + QStringLiteral("000" "0000"),
        QStringLiteral("09171801211001010101" "0802") + Z13 + QStringLiteral("-000000000700") + depois + Repete(D0, 6)
            + QStringLiteral("101" "0040"),
        QStringLiteral("09171801211001010101" "0401" "-000000001234") + Z13 + depois
            + QStringLiteral("-00000001500" "-00000000500") + Repete(D0, 4) + QStringLiteral("102" "0001"),
    };
}

// Header shared by the monthly file and by any balance made for bimonth 1 of 2018. It has a fixed
// text, three ddMMyyyy dates for the period, kNome1 through T with width 80, and a CRLF.
QString CabecalhoPrimeiroBimestre()
{
    // The second and third dates follow `e.fim`. The leap-year test writes 29022020 in both places
    // when the period ends on 29 February 2020.
    return QStringLiteral("87913452000142" "01012018" "28022018" "28022018") + T(kNome1, 80) + QStringLiteral("\r\n");
}

// Solution text expected on the REC_01 error, raised when one revenue code has more than one
// sheet.
const QString kSolucao = QStringLiteral("Deixe uma só ficha de receita para o código no módulo Contas, ou informe o "
                                        "código de receita correto nas demais fichas.");
} // namespace

// QtTest slots that generate the revenue balance (BAL_REC) and the monthly revenue file (RECEITA)
// from inserted rows. Each slot builds a fresh AmbientePAD, loads its rows, runs `gera` and
// compares the written text and the reported errors line by line.
class TesteReceitas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Balance alone, with the default choices: totals cover the whole year, including December's
    // receipt and June's forecast change.
    void balancete();
    // Monthly file for bimonth 1 of 2018 from the same rows.
    void mensalPrimeiroBimestre();
    // Both files in one run, checking that the balance follows the bimonth's end date.
    void balanceteEMensalNaMesmaGeracao();
    // A chart whose only code is marked not valid.
    void semReceitasValidas();
    // Leap-year February 29 and the resource taken from FONCODIGO.
    void anoBissextoEFonte();
    // Rows that the layout cannot hold are reported, and generation still writes the other lines.
    void dadosQueOArquivoNaoLeva();
};

void TesteReceitas::balancete()
{
    // A local environment per slot keeps the inserted rows and the error list from leaking into
    // other slots.
    AmbientePAD a;
    // `base()` runs before the inserts, and every slot keeps that order.
    a.base();
    for (const char *comando : kReceitas)
        a.inst.executa(QLatin1String(comando));

    // ComErros comes from the single REC_01 error checked below. FPM has sheets 2 and 3, yet the
    // file is still written.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("BAL_REC")})), ResultadoGeracao::ComErros);

    // code, unit, initial forecast, realized, resource, name, type, level, deduction type, updated
    const QStringList linhas = {
        // entity 1 only: IPTU's 1000.00 - 2234.50 and FPM's 500.00; the FPM sheet of entity 3
        // and its forecast change are left out
        QStringLiteral("00100000000000000000" "0000" "0000000100000" "-000000073450" "0000")
            + T(QStringLiteral("RECEITAS CORRENTES"), 170) + QStringLiteral("S" "01" "000" "0000000105000"),
        QStringLiteral("00111250010000000000" "0401" "0000000100000" "-000000123450" "0001") + T(QStringLiteral("IPTU"), 170)
            + QStringLiteral("A" "06" "000" "0000000105000"),
        // two sheets: the lowest (entity 3's) gives unit and resource
        QStringLiteral("00171801211001010101" "0502" "0000000000000" "0000000050000" "0031") + T(QStringLiteral("FPM"), 170)
            + QStringLiteral("A" "11" "000" "0000000000000"),
        // deductions of entity 1 only: the total, level 1 below it, the level-11 code as 12
        QStringLiteral("00090000000000000000" "0000" "-000000008000" "-000000001234" "0000")
            + T(QStringLiteral("(R) DEDUCOES DA RECEITA"), 170) + QStringLiteral("S" "01" "000" "-000000008500"),
        QStringLiteral("09100000000000000000" "0000" "-000000008000" "-000000001234" "0000")
            + T(QStringLiteral("RECEITAS CORRENTES"), 170) + QStringLiteral("S" "02" "000" "-000000008500"),
        QStringLiteral("09171801211001010101" "0401" "-000000008000" "-000000001234" "0001") + T(QStringLiteral("FPM"), 170)
            + QStringLiteral("A" "12" "102" "-000000008500"),
    };
    // 20 + 4 + 13 + 13 + 4 + 170 + 1 + 2 + 3 + 13 = 243, so each check confirms every field width,
    // including T padding the name to 170.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 243);
    // Worked numbers: IPTU realized is 1000.00 − 2234.50 = −1234.50. Adding FPM's 500.00 gives
    // −734.50 on row 1000. Updated forecast is 1000.00 + 50.00 = 1050.00. Deduction updated is
    // −80.00 − 5.00 = −85.00.
    QCOMPARE(a.le(QStringLiteral("BAL_REC.txt")), ArquivoCompleto(Cab(), linhas));
    // The per-file status in the interface mirrors the run result, because an error was tied to
    // BAL_REC.
    QCOMPARE(a.ui.linha(QStringLiteral("BAL_REC.txt")).status, StatusArquivo::ComErros);
    // The trailing space is part of the label the interface receives, so the comparison is exact.
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("1.4. BALANCETE DA RECEITA ")));

    // Only one error is expected: the unit and resource conflict of FPM. The missing ISS sheet
    // raises nothing.
    QCOMPARE(a.pad.cdsXML_Erros.linhas().size(), 1);
    const LinhaErro &erro = a.pad.cdsXML_Erros.linhas()[0];
    QCOMPARE(erro.SEQ, QStringLiteral("REC_01"));
    QCOMPARE(erro.TIPO, QStringLiteral("BAL_REC"));
    // ID carries the revenue code as stored, with its dots, not the 20-digit form written to the
    // file.
    QCOMPARE(erro.ID, QStringLiteral("RECEITA: 1718.01.21.10.01.01.01.01"));
    // Sheet numbers are listed in ascending order (2 before 3), even though sheet 3 was inserted
    // first.
    QCOMPARE(erro.ERRO, QStringLiteral("Código de receita com mais de uma ficha de receita: fichas 2, 3."));
    QCOMPARE(erro.SOLUCAO, kSolucao);
}

// The monthly file reads the same chart as the balance, so the REC_01 conflict still shows.
void TesteReceitas::mensalPrimeiroBimestre()
{
    AmbientePAD a;
    a.base();
    for (const char *comando : kReceitas)
        a.inst.executa(QLatin1String(comando));

    // The monthly file needs the bimonth and its period. Without these lines the default choices
    // apply, as in semReceitasValidas.
    EscolhasPAD e = a.escolhas({QStringLiteral("RECEITA")});
    e.bimestre = 1;
    e.inicio = QDate(2018, 1, 1);
    e.fim = QDate(2018, 2, 28);
    // Still ComErros: FPM's two sheets are reported for this file too.
    QCOMPARE(a.gera(e), ResultadoGeracao::ComErros);

    const QStringList linhas = LinhasMensaisPrimeiroBimestre();
    // 259 matches the layout summed in LinhasMensaisPrimeiroBimestre.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 259);
    // The header here uses the bimonth dates, unlike Cab() in the balance-only slot.
    const QString cabecalho = CabecalhoPrimeiroBimestre();
    QCOMPARE(a.le(QStringLiteral("RECEITA.txt")), ArquivoCompleto(cabecalho, linhas));
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("1.5. RECEITA ")));
    // The error is recorded once, under TIPO RECEITA and with the same SEQ as in the balance.
    QCOMPARE(a.pad.cdsXML_Erros.linhas().size(), 1);
    QCOMPARE(a.pad.cdsXML_Erros.linhas()[0].TIPO, QStringLiteral("RECEITA"));
    QCOMPARE(a.pad.cdsXML_Erros.linhas()[0].SEQ, QStringLiteral("REC_01"));
}

void TesteReceitas::balanceteEMensalNaMesmaGeracao()
{
    // Both files come from one `gera` call, so shared totals must not be reset or doubled between
    // them.
    AmbientePAD a;
    a.base();
    for (const char *comando : kReceitas)
        a.inst.executa(QLatin1String(comando));
    // a receipt of the year before: in the balance to date, in no month of the year
    a.inst.executa(QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (1, '28.12.2017', 3.00)"));

    // Listing both codes generates both files in one run, with the bimonth 1 period of 2018.
    EscolhasPAD e = a.escolhas({QStringLiteral("BAL_REC"), QStringLiteral("RECEITA")});
    e.bimestre = 1;
    e.inicio = QDate(2018, 1, 1);
    e.fim = QDate(2018, 2, 28);
    // Still ComErros, since FPM's two sheets are reported.
    QCOMPARE(a.gera(e), ResultadoGeracao::ComErros);

    // Up to February: December's receipt and June's forecast change are left out.
    const QStringList balancete = {
        QStringLiteral("00100000000000000000" "0000" "0000000100000" "0000000150300" "0000")
            + T(QStringLiteral("RECEITAS CORRENTES"), 170) + QStringLiteral("S" "01" "000" "0000000100000"),
        QStringLiteral("00111250010000000000" "0401" "0000000100000" "0000000100300" "0001") + T(QStringLiteral("IPTU"), 170)
            + QStringLiteral("A" "06" "000" "0000000100000"),
        QStringLiteral("00171801211001010101" "0502" "0000000000000" "0000000050000" "0031") + T(QStringLiteral("FPM"), 170)
            + QStringLiteral("A" "11" "000" "0000000000000"),
        QStringLiteral("00090000000000000000" "0000" "-000000008000" "-000000001234" "0000")
            + T(QStringLiteral("(R) DEDUCOES DA RECEITA"), 170) + QStringLiteral("S" "01" "000" "-000000008000"),
        QStringLiteral("09100000000000000000" "0000" "-000000008000" "-000000001234" "0000")
            + T(QStringLiteral("RECEITAS CORRENTES"), 170) + QStringLiteral("S" "02" "000" "-000000008000"),
        QStringLiteral("09171801211001010101" "0401" "-000000008000" "-000000001234" "0001") + T(QStringLiteral("FPM"), 170)
            + QStringLiteral("A" "12" "102" "-000000008000"),
    };
    // Same 243-character layout as in balancete.
    for (const QString &l : balancete)
        QCOMPARE(l.size(), 243);
    // The balance takes the bimonth header too, not Cab().
    QCOMPARE(a.le(QStringLiteral("BAL_REC.txt")), ArquivoCompleto(CabecalhoPrimeiroBimestre(), balancete));
    // The monthly file is identical to the one made alone. The 2017 receipt is in no month column,
    // and running the balance first does not change it.
    QCOMPARE(a.le(QStringLiteral("RECEITA.txt")), ArquivoCompleto(CabecalhoPrimeiroBimestre(), LinhasMensaisPrimeiroBimestre()));
}

void TesteReceitas::semReceitasValidas()
{
    AmbientePAD a;
    a.base();
    // VALIDO 'N' on the only chart row.
    a.inst.executa(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES "
                                  "('1000.00.00.00.00.00.00.00', 'RECEITAS CORRENTES', 1, 'S', 'N')"));

    // Sucesso: with no usable code nothing is reported, and an empty file is not an error.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("BAL_REC"), QStringLiteral("RECEITA")})), ResultadoGeracao::Sucesso);
    // The balance needs a code in use; the monthly file does not test it.
    QCOMPARE(a.le(QStringLiteral("BAL_REC.txt")), ArquivoCompleto(Cab(), {}));
    // SemInformacao rather than Gerado marks the empty balance.
    QCOMPARE(a.ui.linha(QStringLiteral("BAL_REC.txt")).status, StatusArquivo::SemInformacao);
    // The not-valid code still gets one line of 20 + 4 + 12 × 13 + 6 × 12 + 3 + 4 = 259
    // characters, every amount zero and with no sign.
    QCOMPARE(a.le(QStringLiteral("RECEITA.txt")),
             ArquivoCompleto(Cab(), {QStringLiteral("00100000000000000000" "0000") + Repete(Z13, 12) + Repete(Z12, 6)
                             + QStringLiteral("000" "0000")}));
    // Gerado even though the only line is all zeros.
    QCOMPARE(a.ui.linha(QStringLiteral("RECEITA.txt")).status, StatusArquivo::Gerado);
}

void TesteReceitas::anoBissextoEFonte()
{
    AmbientePAD a;
    a.base();
    // MEXER is set to '2020' before the inserts, so dates of 2020 fall inside the year being
    // generated.
    a.inst.executa(QStringLiteral("UPDATE CADCLI SET MEXER = '2020'"));
    // With SIAPC = 'F' the resource column takes FONCODIGO ('0020', '0001') rather than VINCODIGO
    // ('001', '031'), as the expected lines show.
    a.inst.executa(QStringLiteral("UPDATE TCERS_PARAM SET SIAPC = 'F'"));
    const char *const comandos[] = {
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1000.00.00.00.00.00.00.00', 'RECEITAS CORRENTES', 1, 'S', 'S')",
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1112.50.00.00.00.00.00.00', 'IPTU', 5, 'A', 'S')",
        // a level the chart should not hold: written, with nothing summed into it
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1300.00.00.00.00.00.00.00', 'SEM NIVEL', NULL, 'S', 'S')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO, FONCODIGO) VALUES (1, '1112.50.00.00.00.00.00.00', 1, '0401', '000', '001', '0020')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO, FONCODIGO) VALUES (9, '9201.01', 1, '0401', '000', '031', '0001')",
        "INSERT INTO RECORC_DEDUCOES (CODRE, COD_TCE, FICHA, EMPRESA, TOTOR) VALUES ('9201.01', '91112.50.00.00.00.00.00.00', 9, 1, 0)",
        "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (1, '29.02.2020', 77.00)",
        "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (9, '29.02.2020', -3.00)",
        "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '29.02.2020', 10.00)",
        "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (9, '29.02.2020', -4.00)",
    };
    for (const char *comando : comandos)
        a.inst.executa(QLatin1String(comando));

    // The period ends on 29 February 2020, a date that exists only in a leap year.
    EscolhasPAD e = a.escolhas({QStringLiteral("RECEITA")});
    e.bimestre = 1;
    e.inicio = QDate(2020, 1, 1);
    e.fim = QDate(2020, 2, 29);
    // ComErros from the NULL-level code alone, and it still gets its own all-zero line.
    QCOMPARE(a.gera(e), ResultadoGeracao::ComErros);
    QCOMPARE(a.pad.cdsXML_Erros.linhas().size(), 1);
    // REC_03 is the missing-level error, the same one raised for level 12 in
    // dadosQueOArquivoNaoLeva.
    QCOMPARE(a.pad.cdsXML_Erros.linhas()[0].SEQ, QStringLiteral("REC_03"));
    QCOMPARE(a.pad.cdsXML_Erros.linhas()[0].ID, QStringLiteral("RECEITA: 1300.00.00.00.00.00.00.00"));

    const QString depois = Repete(Z13, 10);
    // Worked numbers: February gets the 77.00 receipt and the deduction's −3.00. Bimonth 1's
    // forecasts are the 10.00 and −4.00 changes, all dated 29.02.2020. Every other month and
    // bimonth is zero.
    const QStringList linhas = {
        QStringLiteral("00100000000000000000" "0000") + Z13 + QStringLiteral("0000000007700") + depois
            + QStringLiteral("000000001000") + Repete(Z12, 5) + QStringLiteral("000" "0000"),
        // the resource is the sheet's FONCODIGO
        QStringLiteral("00111250000000000000" "0401") + Z13 + QStringLiteral("0000000007700") + depois
            + QStringLiteral("000000001000") + Repete(Z12, 5) + QStringLiteral("000" "0020"),
        QStringLiteral("00130000000000000000" "0000") + Repete(Z13, 12) + Repete(Z12, 6) + QStringLiteral("000" "0000"),
        // the receipt and the forecast change of 29 February belong to the first bimonth
        QStringLiteral("00090000000000000000" "0000") + Z13 + QStringLiteral("-000000000300") + depois
            + QStringLiteral("-00000000400") + Repete(D0, 5) + QStringLiteral("000" "0000"),
        QStringLiteral("09100000000000000000" "0000") + Z13 + QStringLiteral("-000000000300") + depois
            + QStringLiteral("-00000000400") + Repete(D0, 5) + QStringLiteral("000" "0000"),
        QStringLiteral("09111250000000000000" "0401") + Z13 + QStringLiteral("-000000000300") + depois
            + QStringLiteral("-00000000400") + Repete(D0, 5) + QStringLiteral("102" "0001"),
    };
    // Both dates after the start are 29022020, taken from `e.fim`.
    const QString cabecalho = QStringLiteral("87913452000142" "01012020" "29022020" "29022020") + T(kNome1, 80)
                              + QStringLiteral("\r\n");
    QCOMPARE(a.le(QStringLiteral("RECEITA.txt")), ArquivoCompleto(cabecalho, linhas));
}

// Data the file cannot carry as it is: reported, the run goes on and writes what it can.
void TesteReceitas::dadosQueOArquivoNaoLeva()
{
    // Fresh environment with a chart built to hold a letter, a level above 11 and an undated
    // forecast change.
    AmbientePAD a;
    a.base();
    const char *const comandos[] = {
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1000.00.00.00.00.00.00.00', 'RECEITAS CORRENTES', 1, 'S', 'S')",
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1A00.00.00.00.00.00.00.00', 'COM LETRA', 2, 'S', 'S')",
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1200.00.00.00.00.00.00.00', 'NIVEL 12', 12, 'A', 'S')",
        "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) VALUES ('1300.00.00.00.00.00.00.00', 'IPTU', 2, 'A', 'S')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (1, '1300.00.00.00.00.00.00.00', 1, '0401', '000', '001')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TIPO_TCE, VINGRUPO, VINCODIGO) VALUES (2, '1200.00.00.00.00.00.00.00', 1, '0401', '000', '001')",
        "INSERT INTO RECORC (CODRE, EMPRESA, TOTOR) VALUES ('1200.00.00.00.00.00.00.00', 1, 70.00)",
        "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (1, '10.01.2018', 5.00)",
        "INSERT INTO RECEIT (FICHA, DTREC, VAREC) VALUES (2, '10.01.2018', 9.00)",
        "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, NULL, 40.00)",
        "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (2, '10.01.2018', 1.00)",
    };
    for (const char *comando : comandos)
        a.inst.executa(QLatin1String(comando));

    // The balance still writes three lines despite three errors. Each problem is reported and the
    // run goes on.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("BAL_REC")})), ResultadoGeracao::ComErros);
    // Worked numbers: row 1000's forecast is 70.00 from the level-12 code's RECORC. Realized is
    // 5.00 + 9.00 = 14.00, and updated is 70.00 + 1.00 = 71.00, with the undated 40.00 left out.
    // The letter-bearing code keeps its 17 digits, right-aligned with three leading zeros in the
    // 20-wide field.
    QCOMPARE(a.le(QStringLiteral("BAL_REC.txt")),
             ArquivoCompleto(Cab(), {
                                // the undated change is in no total
                                QStringLiteral("00100000000000000000" "0000" "0000000007000" "0000000001400" "0000")
                                    + T(QStringLiteral("RECEITAS CORRENTES"), 170) + QStringLiteral("S" "01" "000" "0000000007100"),
                                QStringLiteral("00130000000000000000" "0401" "0000000000000" "0000000000500" "0001")
                                    + T(QStringLiteral("IPTU"), 170) + QStringLiteral("A" "02" "000" "0000000000000"),
                                // the letter is dropped; the level-12 code matches no sheet and is
                                // left out like any analytic code without one
                                QStringLiteral("00010000000000000000" "0000" "0000000000000" "0000000000000" "0000")
                                    + T(QStringLiteral("COM LETRA"), 170) + QStringLiteral("S" "02" "000" "0000000000000"),
                            }));
    // Each error is folded into "SEQ ID ERRO" so the comparison below checks content and order at
    // once.
    QStringList erros;
    for (const LinhaErro &e : a.pad.cdsXML_Erros.linhas())
        erros << e.SEQ + QLatin1Char(' ') + e.ID + QLatin1Char(' ') + e.ERRO;
    // The expected order is REC_03, REC_02, REC_04, not ascending SEQ, so reordering the checks
    // inside generation would fail this test.
    QCOMPARE(erros,
             (QStringList{
                 QStringLiteral("REC_03 RECEITA: 1200.00.00.00.00.00.00.00 Código de receita sem nível de 1 a 11: os seus "
                                "valores vão zerados."),
                 QStringLiteral("REC_02 RECEITA: 1A00.00.00.00.00.00.00.00 Código de receita com caracteres que não são "
                                "algarismos: o arquivo leva só os seus algarismos."),
                 QStringLiteral("REC_04 FICHA: 1 Alteração de previsão sem data: fica fora da previsão atualizada e da "
                                "previsão dos bimestres."),
             }));
}

// Runs the slots without a GUI application, and the moc include supplies the meta-object code for
// Q_OBJECT.
QTEST_GUILESS_MAIN(TesteReceitas)
#include "test_receitas.moc"

// Expense balance and budget decrees.
#include "AmbientePAD.h"

#include <QTest>

using namespace pad_teste;

namespace {
// An allocation: ficha, entity, organ, unit, function, sub-function, programme, project,
// category, group, modality, element, resource group and code, extra, credit kind, appropriation.
QString Ficha(int ficha, int empresa, const QString &classificacao, const QString &extra, const QString &credito,
              const QString &dotac)
{
    // Ficha pastes classificacao unquoted, so it must be thirteen already-quoted values such as
    // K1. extra and credito are quoted here, while dotac goes in raw so the caller can pass NULL.
    return QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                          "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, FONCODIGO, EXTRA, CREDITO, "
                          "DOTAC) VALUES (%1, %2, %3, '%4', '%5', %6)")
        .arg(ficha)
        .arg(empresa)
        .arg(classificacao, extra, credito, dotac);
}

// K1 and K2 differ only in category, group and element (3 1 90 11 against 3 3 90 30), so they land
// in separate balance records. K3 uses another unit and resource, and K4 another organ.
const QString K1 = QStringLiteral("'02', '01', '04', '122', '0002', '2002', '3', '1', '90', '11', '000', '001', '0001'");
const QString K2 = QStringLiteral("'02', '01', '04', '122', '0002', '2002', '3', '3', '90', '30', '000', '001', '0001'");
const QString K3 = QStringLiteral("'02', '05', '12', '361', '0004', '1001', '4', '4', '90', '51', '001', '012', '1012'");
const QString K4 = QStringLiteral("'01', '01', '01', '031', '0001', '2001', '3', '1', '90', '11', '000', '001', '0001'");

// Alteracao quotes only the decree number. The date, IE, TIPOANULA and value go in raw, so callers
// pass dates already quoted and the literal NULL for empty columns.
QString Alteracao(int ficha, const QString &decreto, const QString &data, int ie, const QString &tipoAnula,
                  const QString &valor)
{
    return QStringLiteral("INSERT INTO DESALD (FICHA, DECRETO, DTLAN, IE, TIPOANULA, VALOR) VALUES (%1, '%2', %3, %4, "
                          "%5, %6)")
        .arg(ficha)
        .arg(decreto, data)
        .arg(ie)
        .arg(tipoAnula, valor);
}

// A whole file: header, CR LF after every record, the trailer without a line end.
QByteArray Arquivo(const QStringList &registros)
{
    QString texto = Cab();
    for (const QString &r : registros)
        texto += r + QStringLiteral("\r\n");
    // The trailer count covers records only; the header line is not counted.
    return Bytes(texto + QStringLiteral("FINALIZADOR") + QString::number(registros.size()).rightJustified(10, QLatin1Char('0')));
}

// An amount field: cents, zero-filled to 13.
QString V(qint64 centavos)
{
    // rightJustified pads but never cuts: 200000.00, as 20000000 cents, becomes 0000020000000,
    // while a 14-digit value comes back 14 long. That is why balDesp writes its cut amount as a
    // literal.
    return QString::number(centavos).rightJustified(13, QLatin1Char('0'));
}

// kInicio opens every DECRETO solution text below, and each case appends its own instruction.
const QString kInicio =
    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ");
} // namespace

class TesteDecretos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void balDesp();
    void decreto();
    void decretoSemErros();
    void decretoSemDataNoPeriodo();
};

void TesteDecretos::balDesp()
{
    AmbientePAD a;
    a.base();
    QStringList sql;
    // 200000.00: a round amount that must not go through floating point ("2e+05")
    sql << Ficha(1, 1, K1, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("200000.00"))
        << Ficha(2, 2, K1, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("700.00"))
        << Ficha(3, 1, K2, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("NULL"))
        << Ficha(4, 1, K1, QStringLiteral("S"), QStringLiteral("OR"), QStringLiteral("500.00"))
        << Ficha(5, 1, K3, QStringLiteral("N"), QStringLiteral("ES"), QStringLiteral("0.00"))
        << Ficha(6, 2, K4, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("900.00"));
    // Commitments: a reinforcement, one after the period and one of the year before are left out.
    const char *empenhos[][5] = {
        {"1", "1", "'15.01.2018'", "100.00", "'N'"},   {"2", "1", "'31.12.2018'", "50.25", "'N'"},
        {"3", "1", "'20.01.2018'", "999.00", "'S'"},   {"4", "1", "'05.01.2019'", "77.00", "'N'"},
        {"5", "1", "'31.12.2017'", "11.00", "'N'"},    {"6", "2", "'10.02.2018'", "200.00", "'N'"},
        {"7", "4", "'10.02.2018'", "40.00", "'N'"},    {"8", "5", "'10.03.2018'", "123456789012.34", "'N'"},
        {"9", "1", "'10.03.2018'", "25.00", "NULL"},
    };
    // Each commitment uses its number for both PKEMP and NEMPG. e[2] and e[4] arrive already
    // quoted or as NULL, so commitment 9 has no REFORCO value and is still counted in the expected
    // totals.
    for (const auto &e : empenhos)
        sql << QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, REFORCO) VALUES (%1, %1, %2, %3, "
                              "%4, %5)")
                   .arg(QLatin1String(e[0]), QLatin1String(e[1]), QLatin1String(e[2]), QLatin1String(e[3]),
                        QLatin1String(e[4]));
    // Settlements in DESSUB and payments in RATEIO_PAGAMENTO attach to commitments by PKEMP. The
    // 2019 ones, and those of commitments 3 and 7, are not in the expected totals.
    sql << QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '20.01.2018', 80.00)")
        << QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '10.01.2019', 20.00)")
        << QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (6, 1, '15.02.2018', 200.00)")
        << QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '25.01.2018', 999.00)")
        << QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (7, 1, '15.02.2018', 40.00)")
        << QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, '25.01.2018', 60.00)")
        << QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (6, 1, '20.02.2018', 150.00)")
        << QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, '02.01.2019', 20.00)")
        << Alteracao(1, QStringLiteral("D1"), QStringLiteral("'10.03.2018'"), 1, QStringLiteral("NULL"), QStringLiteral("300.00"))
        << Alteracao(1, QStringLiteral("D1"), QStringLiteral("'10.03.2018'"), 3, QStringLiteral("NULL"), QStringLiteral("20.00"))
        << Alteracao(2, QStringLiteral("D2"), QStringLiteral("'10.03.2018'"), 2, QStringLiteral("NULL"), QStringLiteral("100.00"))
        << Alteracao(1, QStringLiteral("D3"), QStringLiteral("'10.03.2018'"), 1, QStringLiteral("'2'"), QStringLiteral("-30.00"))
        << Alteracao(1, QStringLiteral("D4"), QStringLiteral("'12.03.2018'"), 9, QStringLiteral("NULL"), QStringLiteral("15.00"))
        << Alteracao(4, QStringLiteral("D5"), QStringLiteral("'12.03.2018'"), 4, QStringLiteral("NULL"), QStringLiteral("250.00"))
        << Alteracao(1, QStringLiteral("D6"), QStringLiteral("'10.01.2019'"), 1, QStringLiteral("NULL"), QStringLiteral("999.00"))
        << Alteracao(3, QStringLiteral("D7"), QStringLiteral("'10.03.2018'"), 1, QStringLiteral("'1'"), QStringLiteral("-500.00"))
        << Alteracao(3, QStringLiteral("D7"), QStringLiteral("'10.03.2018'"), 1, QStringLiteral("'1'"), QStringLiteral("-0.50"))
        << Alteracao(3, QStringLiteral("D8"), QStringLiteral("'11.03.2018'"), 9, QStringLiteral("NULL"), QStringLiteral("-15.00"))
        << Alteracao(5, QStringLiteral("D9"), QStringLiteral("'12.03.2018'"), 2, QStringLiteral("NULL"), QStringLiteral("80000.00"))
        << Alteracao(5, QStringLiteral("D9"), QStringLiteral("'12.03.2018'"), 9, QStringLiteral("NULL"), QStringLiteral("10.00"))
        << Alteracao(1, QStringLiteral("D10"), QStringLiteral("'12.03.2018'"), 5, QStringLiteral("NULL"), QStringLiteral("33.00"));
    for (const QString &comando : sql)
        a.inst.executa(comando);

    // The run ends ComErros, yet the file is still written and exactly one error row is expected.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("BAL_DESP")})), ResultadoGeracao::ComErros);

    // Each key is organ, unit, function, sub-function and programme, then a literal 000, then the
    // project zero-filled to five. Next come category, group, modality and element joined (3, 1,
    // 90 and 11 give 319011), and last FONCODIGO.
    const QString zeros13 = V(0);
    // In the first record, 375.25 equals commitments 100.00 + 50.25 + 25.00 + 200.00. It leaves
    // out the reinforcement, the 2017 and 2019 dates and ficha 4's 40.00. Settlements give 80.00 +
    // 200.00 = 280.00, payments 60.00 + 150.00 = 210.00, and 420.00 matches 300.00 + 20.00 +
    // 100.00. No record appears for ficha 6 under K4.
    const QStringList linhas = {
        // other entity's commitments, settlements, payments and supplements under the same key
        // are summed; the extra allocation adds only its extra supplement
        QStringLiteral("02" "01" "04" "122" "0002" "000" "02002" "319011" "0001") + V(20000000) + zeros13 + V(42000)
            + V(0) + V(25000) + V(3000) + V(1500) + V(0) + V(37525) + V(28000) + V(21000) + zeros13 + zeros13
            + zeros13,
        // null appropriation, no commitments, negative supplements written without sign
        QStringLiteral("02" "01" "04" "122" "0002" "000" "02002" "339030" "0001") + V(0) + zeros13 + V(0) + V(0)
            + V(0) + V(50050) + V(0) + V(1500) + V(0) + V(0) + V(0) + zeros13 + zeros13 + zeros13,
        // special credit; a commitment too large for the field keeps its rightmost digits and
        // is reported
        QStringLiteral("02" "05" "12" "361" "0004" "000" "01001" "449051" "1012") + V(0) + zeros13 + V(0)
            + V(8000000) + V(0) + V(0) + V(1000) + V(0) + QStringLiteral("2345678901234") + V(0) + V(0) + zeros13
            + zeros13 + zeros13,
    };
    // Each record is 31 key characters plus fourteen 13-digit amounts: 31 + 182 = 213. In the
    // second record, 500.50 is D7's -500.00 and -0.50, and 15.00 is D8's -15.00, both written
    // without sign. In the third, 80000.00 comes from D9 with IE 2 and 10.00 from D9 with IE 9.
    // The 123456789012.34 commitment is 12345678901234 cents, 14 digits, and keeps its rightmost
    // 13.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 213);
    QCOMPARE(a.le(QStringLiteral("BAL_DESP.txt")), Arquivo(linhas));
    QCOMPARE(a.ui.linha(QStringLiteral("BAL_DESP.txt")).status, StatusArquivo::ComErros);
    // The single error row is PAD_01 for BAL_DESP. It names ficha 5 by its dotted classification:
    // organ through programme, then project 1001, the joined element 449051 and resource 1012.
    QCOMPARE(a.pad.cdsXML_Erros.linhas().size(), 1);
    const LinhaErro &erro = a.pad.cdsXML_Erros.linhas()[0];
    QCOMPARE(erro.SEQ, QStringLiteral("PAD_01"));
    QCOMPARE(erro.TIPO, QStringLiteral("BAL_DESP"));
    QCOMPARE(erro.ID, QStringLiteral("DOTAÇÃO: 02.05.12.361.0004.1001.449051.1012"));
    QCOMPARE(erro.ERRO, QStringLiteral("Valor maior do que o campo do arquivo comporta: o arquivo teria um valor errado."));
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("1.6. BALANCETE DA DESPESA ")));
}

void TesteDecretos::decreto()
{
    AmbientePAD a;
    a.base();
    QStringList sql;
    // Fichas 3 and 4 carry credit kinds ES and EX. Ficha 9 belongs to entity 2, so decree
    // 010/2018, which only moves it, must not appear.
    sql << Ficha(1, 1, K1, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("1000.00"))
        << Ficha(2, 1, K2, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("0.00"))
        << Ficha(3, 1, K3, QStringLiteral("N"), QStringLiteral("ES"), QStringLiteral("0.00"))
        << Ficha(4, 1, K3, QStringLiteral("N"), QStringLiteral("EX"), QStringLiteral("0.00"))
        << Ficha(9, 2, K4, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("500.00"));
    // Each decree row holds number, decree date, law and law date, already quoted or NULL. The
    // blank number, 003's missing law, 004's missing law date and 007's missing decree date each
    // lead to one expected error.
    const char *decretos[][4] = {
        {"' '", "'03.01.2018'", "'10/2018'", "'02.01.2018'"},
        {"'001/2018'", "'05.02.2018'", "'1.234/2018'", "'01.02.2018'"},
        {"'002/2018'", "'06.02.2018'", "'1.234/2018'", "'01.02.2018'"},
        {"'003/2018'", "'10.03.2018'", "NULL", "NULL"},
        {"'004/2018'", "'15.03.2018'", "'55/2018'", "NULL"},
        {"'005/2018'", "'20.03.2018'", "'60/2018'", "'01.03.2018'"},
        {"'006/2018'", "'21.03.2018'", "'60/2018'", "'01.03.2018'"},
        {"'007/2018'", "NULL", "'61/2018'", "'01.03.2018'"},
        {"'008/2018'", "'10.01.2019'", "'62/2018'", "'01.01.2019'"},
        {"'009/2018'", "'22.03.2018'", "'63/2018'", "'01.03.2018'"},
        {"'010/2018'", "'23.03.2018'", "'64/2018'", "'01.03.2018'"},
    };
    for (const auto &d : decretos)
        sql << QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES (%1, %2, %3, %4)")
                   .arg(QLatin1String(d[0]), QLatin1String(d[1]), QLatin1String(d[2]), QLatin1String(d[3]));
    const QString nulo = QStringLiteral("NULL");
    // In the expected rows, the last two characters vary with credit kind, IE and TIPOANULA. OR
    // with IE 3 gives 11, with IE 1 gives 15, and with IE 1 and TIPOANULA 2 gives 16. ES with IE 2
    // gives 22, and EX with IE 4 gives 33. The two DEC_04 cases, TIPOANULA 7 and IE 0, give 10.
    sql << Alteracao(1, QStringLiteral(" "), QStringLiteral("'03.01.2018'"), 3, nulo, QStringLiteral("5.00"))
        << Alteracao(1, QStringLiteral("001/2018"), QStringLiteral("'05.02.2018'"), 1, nulo, QStringLiteral("300.00"))
        << Alteracao(1, QStringLiteral("002/2018"), QStringLiteral("'06.02.2018'"), 1, QStringLiteral("'2'"), QStringLiteral("-500.00"))
        << Alteracao(3, QStringLiteral("003/2018"), QStringLiteral("'10.03.2018'"), 2, nulo, QStringLiteral("200000.00"))
        << Alteracao(4, QStringLiteral("004/2018"), QStringLiteral("'15.03.2018'"), 4, nulo, QStringLiteral("-500.00"))
        << Alteracao(2, QStringLiteral("005/2018"), QStringLiteral("'20.03.2018'"), 1, QStringLiteral("'7'"), QStringLiteral("10.00"))
        << Alteracao(1, QStringLiteral("006/2018"), QStringLiteral("'21.03.2018'"), 0, nulo, QStringLiteral("20.00"))
        << Alteracao(1, QStringLiteral("007/2018"), QStringLiteral("'11.03.2018'"), 1, nulo, QStringLiteral("7.00"))
        // left out: a decree after the period, a reallocation, another entity's allocation
        << Alteracao(1, QStringLiteral("008/2018"), QStringLiteral("'10.01.2019'"), 1, nulo, QStringLiteral("8.00"))
        << Alteracao(1, QStringLiteral("009/2018"), QStringLiteral("'22.03.2018'"), 9, nulo, QStringLiteral("9.00"))
        << Alteracao(9, QStringLiteral("010/2018"), QStringLiteral("'23.03.2018'"), 1, nulo, QStringLiteral("10.00"));
    for (const QString &comando : sql)
        a.inst.executa(comando);

    QCOMPARE(a.gera(a.escolhas({QStringLiteral("DECRETO")})), ResultadoGeracao::ComErros);

    // linha pads law and decree numbers to 20 with trailing blanks. Callers put a positive value
    // in the credit column and a negative one, unsigned, in the debit column: 300.00 gives credit
    // V(30000), and -500.00 gives debit V(50000).
    auto linha = [](const QString &lei, const QString &dtLei, const QString &decreto, const QString &dtLan,
                    qint64 credito, qint64 debito, const QString &tipoRecurso) {
        return lei.leftJustified(20) + dtLei + decreto.leftJustified(20) + dtLan + V(credito) + V(debito) + tipoRecurso;
    };
    // Null law and decree dates come out as 30121899, and 003/2018's missing law number as 20
    // blanks. Records follow decree order, and decrees that raise errors are still written. Each
    // record is 20+8+20+8+13+13+2 = 84 characters.
    const QStringList linhas = {
        linha(QStringLiteral("10/2018"), QStringLiteral("02012018"), QStringLiteral(" "), QStringLiteral("03012018"), 500, 0, QStringLiteral("11")),
        linha(QStringLiteral("1.234/2018"), QStringLiteral("01022018"), QStringLiteral("001/2018"), QStringLiteral("05022018"), 30000, 0, QStringLiteral("15")),
        linha(QStringLiteral("1.234/2018"), QStringLiteral("01022018"), QStringLiteral("002/2018"), QStringLiteral("06022018"), 0, 50000, QStringLiteral("16")),
        linha(QString(), QStringLiteral("30121899"), QStringLiteral("003/2018"), QStringLiteral("10032018"), 20000000, 0, QStringLiteral("22")),
        linha(QStringLiteral("55/2018"), QStringLiteral("30121899"), QStringLiteral("004/2018"), QStringLiteral("15032018"), 0, 50000, QStringLiteral("33")),
        linha(QStringLiteral("60/2018"), QStringLiteral("01032018"), QStringLiteral("005/2018"), QStringLiteral("20032018"), 1000, 0, QStringLiteral("10")),
        linha(QStringLiteral("60/2018"), QStringLiteral("01032018"), QStringLiteral("006/2018"), QStringLiteral("21032018"), 2000, 0, QStringLiteral("10")),
        linha(QStringLiteral("61/2018"), QStringLiteral("01032018"), QStringLiteral("007/2018"), QStringLiteral("30121899"), 700, 0, QStringLiteral("15")),
    };
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 84);
    QCOMPARE(a.le(QStringLiteral("DECRETO.txt")), Arquivo(linhas));

    // One row per file and key: the decree without law number or law date gets only DEC_05.
    const QString solucaoData = kInicio + QStringLiteral("ALTERE O DECRETO E INFORME UMA DATA DE LEI VÁLIDA.");
    const QString solucaoOrigem = kInicio
                                  + QStringLiteral("ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME UMA ORIGEM DE "
                                                   "RECURSO VÁLIDA.");
    const QString erroOrigem = QStringLiteral("Campo Origem do Recurso não é válido [1, 2, 3, 4, 5 ou 6].");
    // Errors are expected in decree order. DEC_10 and DEC_04 also name the ficha, because their
    // fault lies in one movement rather than in the decree row. 004/2018 gets two rows, one for
    // its law date and one for its negative value.
    const QList<QStringList> esperados = {
        {QStringLiteral("DEC_07"), QStringLiteral("DECRETO:  "), QStringLiteral("Campo Número do Decreto não pode estar em branco."),
         kInicio + QStringLiteral("ALTERE O DECRETO E INFORME O NÚMERO DO DECRETO.")},
        {QStringLiteral("DEC_05"), QStringLiteral("DECRETO: 003/2018"), QStringLiteral("Campo Número da Lei não pode estar em branco."),
         kInicio + QStringLiteral("ALTERE O DECRETO E INFORME O NÚMERO DA LEI.")},
        {QStringLiteral("DEC_06"), QStringLiteral("DECRETO: 004/2018"), QStringLiteral("Campo Data da Lei não é válido."), solucaoData},
        {QStringLiteral("DEC_10"), QStringLiteral("DECRETO: 004/2018, FICHA: 4"),
         QStringLiteral("Campo Valor de Crédito Adicional: não pode ser negativo."),
         kInicio + QStringLiteral("ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME O VALOR PARA CRÉDITO ADICIONAL COM "
                                  "VALOR POSITIVO.")},
        {QStringLiteral("DEC_04"), QStringLiteral("DECRETO: 005/2018, FICHA: 2"), erroOrigem, solucaoOrigem},
        {QStringLiteral("DEC_04"), QStringLiteral("DECRETO: 006/2018, FICHA: 1"), erroOrigem, solucaoOrigem},
        {QStringLiteral("DEC_08"), QStringLiteral("DECRETO: 007/2018"), QStringLiteral("Campo Data do Decreto não é válido."), solucaoData},
    };
    // Every error row must carry status E and type DECRETO, besides the sequence, identifier,
    // message and solution of its own case.
    const auto &erros = a.pad.cdsXML_Erros.linhas();
    QCOMPARE(erros.size(), esperados.size());
    for (int i = 0; i < erros.size(); ++i) {
        QCOMPARE(erros[i].SEQ, esperados[i][0]);
        QCOMPARE(erros[i].STATUS, QStringLiteral("E"));
        QCOMPARE(erros[i].TIPO, QStringLiteral("DECRETO"));
        QCOMPARE(erros[i].ID, esperados[i][1]);
        QCOMPARE(erros[i].ERRO, esperados[i][2]);
        QCOMPARE(erros[i].SOLUCAO, esperados[i][3]);
    }
    QCOMPARE(a.ui.linha(QStringLiteral("DECRETO.txt")).status, StatusArquivo::ComErros);
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("1.7. DECRETO ")));
    // Once any file has errors, the final message box points the user to Imprimir Erros.
    QCOMPARE(a.msgs.caixas.last().texto,
             QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
}

void TesteDecretos::decretoSemErros()
{
    AmbientePAD a;
    a.base();
    QStringList sql;
    sql << Ficha(1, 1, K1, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("1000.00"))
        << QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES ('001/2018', '05.02.2018', "
                          "'1.234/2018', '01.02.2018')")
        << Alteracao(1, QStringLiteral("001/2018"), QStringLiteral("'05.02.2018'"), 3, QStringLiteral("NULL"),
                     QStringLiteral("300.00"));
    for (const QString &comando : sql)
        a.inst.executa(comando);

    // One complete decree with IE 3 and 300.00 gives Sucesso, a single record ending in 11 and an
    // empty error list.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("DECRETO")})), ResultadoGeracao::Sucesso);
    QCOMPARE(a.le(QStringLiteral("DECRETO.txt")),
             Arquivo({QStringLiteral("1.234/2018").leftJustified(20) + QStringLiteral("01022018")
                                           + QStringLiteral("001/2018").leftJustified(20) + QStringLiteral("05022018")
                                           + V(30000) + V(0) + QStringLiteral("11")}));
    QVERIFY(a.pad.cdsXML_Erros.linhas().isEmpty());
    // With no error rows, the file's UI row reports Gerado rather than ComErros.
    QCOMPARE(a.ui.linha(QStringLiteral("DECRETO.txt")).status, StatusArquivo::Gerado);
}

// A decree without a date shows in a run only through its movements of that run's period, as
// the expense trial balance counts them: a third-bimonth run leaves out its October credit and
// the credit that has no date either.
void TesteDecretos::decretoSemDataNoPeriodo()
{
    AmbientePAD a;
    a.base();
    const QString nulo = QStringLiteral("NULL");
    QStringList sql;
    // Only the 10.05.2018 movement falls inside May and June. The October one is outside the run,
    // and the undated one is excluded even though it has no date to compare.
    sql << Ficha(1, 1, K1, QStringLiteral("N"), QStringLiteral("OR"), QStringLiteral("1000.00"))
        << QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES ('011/2018', NULL, '65/2018', "
                          "'01.03.2018')")
        << Alteracao(1, QStringLiteral("011/2018"), QStringLiteral("'10.05.2018'"), 1, nulo, QStringLiteral("12.00"))
        << Alteracao(1, QStringLiteral("011/2018"), QStringLiteral("'20.10.2018'"), 1, nulo, QStringLiteral("30.00"))
        << Alteracao(1, QStringLiteral("011/2018"), nulo, 1, nulo, QStringLiteral("5.00"));
    for (const QString &comando : sql)
        a.inst.executa(comando);

    // bimestre, inicio and fim are set together so the run covers 1 May to 30 June 2018.
    EscolhasPAD escolhas = a.escolhas({QStringLiteral("DECRETO")});
    escolhas.bimestre = 3;
    escolhas.inicio = QDate(2018, 5, 1);
    escolhas.fim = QDate(2018, 6, 30);
    QCOMPARE(a.gera(escolhas), ResultadoGeracao::ComErros);
    // (the header carries the bimonth's end)
    const QByteArray arquivo = a.le(QStringLiteral("DECRETO.txt"));
    // Everything after the first LF is compared, which skips the header line because it depends on
    // the period. The trailer still counts one record.
    const QByteArray linhas = arquivo.mid(arquivo.indexOf('\n') + 1);
    QCOMPARE(linhas, QByteArray("65/2018             01032018011/2018            30121899") + V(1200).toLatin1()
                         + V(0).toLatin1() + "15\r\nFINALIZADOR0000000001");
    // The null DTLAN of 011/2018 still raises DEC_08, and it is the run's only error.
    QCOMPARE(a.pad.cdsXML_Erros.linhas().size(), 1);
    QCOMPARE(a.pad.cdsXML_Erros.linhas()[0].SEQ, QStringLiteral("DEC_08"));
}

QTEST_GUILESS_MAIN(TesteDecretos)
#include "test_decretos.moc"

// Trial balances: BAL_VER (the period) and BVER_ENC (the closing months), by entity and by group.
#include "AmbientePAD.h"

#include "formatos/ContasTribunal.h"

#include <QTest>

using namespace pad_teste;

namespace {
// An amount field: cents, zero-filled to 13.
QString V(qint64 centavos)
{
    // Puts the cents in a 13-character field by zero-filling on the left, e.g. 135000 becomes
    // 0000000135000; a longer number is not cut, so the record grows and the size check in Arquivo
    // reports it.
    return QString::number(centavos).rightJustified(13, QLatin1Char('0'));
}

// One record of 261 characters, field by field: account (20), unit (4), the six amounts,
// title (148), type, level (2), a blank, analytic "S"/"N", group, ISF, resource (4).
struct Registro
{
    // The tests fill these members with brace initializers in declaration order, so this order
    // must match the field order that texto writes; reordering members would shift every expected
    // record without a compile error.
    const char *conta, *unidade;
    // Amounts in cents, each written through V; a negative balance is expected on its credit
    // column instead, e.g. an opening of -5000.00 appears as anteriorCredor 500000.
    qint64 anteriorDevedor, anteriorCredor, debito, credito, atualDevedor, atualCredor;
    // Copied as given with no padding, titulo aside, so each string must already have its field's
    // width: twenty for conta, four for unidade and recurso, two for nivel, one for tipo,
    // analitica, grupo and isf, with a blank for an empty one.
    const char *titulo, *tipo, *nivel, *analitica, *grupo, *isf, *recurso;

    // The widths add up to 261: 20 + 4, six amounts of 13 make 102, the 148-character title brings
    // 250, then tipo 1, nivel 2, the blank 1, analitica, grupo and isf 1 each, and recurso 4.
    QString texto() const
    {
        return QLatin1String(conta) + QLatin1String(unidade) + V(anteriorDevedor) + V(anteriorCredor) + V(debito)
               + V(credito) + V(atualDevedor) + V(atualCredor) + T(QLatin1String(titulo), 148) + QLatin1String(tipo)
               + QLatin1String(nivel) + QLatin1String(" ") + QLatin1String(analitica) + QLatin1String(grupo)
               + QLatin1String(isf) + QLatin1String(recurso);
    }
};

// A whole file: header, CR LF after every record, the trailer without a line end.
QByteArray Arquivo(const QList<Registro> &registros, const QString &cabecalho = Cab())
{
    // The header comes first; by default it is the one Cab builds for the test environment.
    QString texto = cabecalho;
    for (const Registro &r : registros) {
        const QString linha = r.texto();
        // Only a warning naming the account, not a failure: a mis-sized expected record still
        // fails the later byte comparison, and the warning shows which record it was.
        if (linha.size() != 261)
            qWarning("registro de %d caracteres: %s", int(linha.size()), r.conta);
        texto += linha + QStringLiteral("\r\n");
    }
    // The trailer counts the records in ten digits, e.g. four records give FINALIZADOR0000000004,
    // and has no CR LF after it, unlike every record.
    return Bytes(texto + QStringLiteral("FINALIZADOR")
                 + QString::number(registros.size()).rightJustified(10, QLatin1Char('0')));
}

// The values are pasted into the SQL as written, so the caller supplies quoted literals or NULL
// for BALCO, TITCO, TIPO, GRUPO and D_C, in that order.
QString Conta(const QString &valores)
{
    return QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C) VALUES (") + valores
           + QLatin1Char(')');
}

// Monthly balance: account, entity, month, ISF, opening, debit, credit, closing.
QString Mes(const QString &valores)
{
    // Amounts here are SQL decimals in reais, while the expected records hold cents, e.g. 1150.00
    // becomes 115000; a negative balance is a credit balance.
    return QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, ISF, SALDO_INICIAL, DEBIT, CREDI, "
                          "SALDO_FINAL) VALUES (")
           + valores + QLatin1Char(')');
}

// Daily entry: sequence, entity, account, date, IE, debit, credit, resource, ISF.
QString Diario(const QString &valores)
{
    // DATAE is written day.month.year; a NULL IE, FONCODIGO or ISF is how the tests give an entry
    // without one.
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, DEBIT, CREDI, FONCODIGO, ISF) "
                          "VALUES (")
           + valores + QLatin1Char(')');
}

// Units of the court for the four entities; group 1 holds them all.
void Grupo(AmbientePAD &a)
{
    // Entity 1 gets unit 0201, 2 gets 0101, 3 gets 0802 and 4 gets 1201; analytic records in group
    // runs carry these units, e.g. entity 3's CAIXA appears under 0802.
    for (const char *s : {"UPDATE TABEMPRESA SET TIPO_TCE4 = '0201' WHERE EMPRESA = 1",
                          "UPDATE TABEMPRESA SET TIPO_TCE4 = '0101' WHERE EMPRESA = 2",
                          "UPDATE TABEMPRESA SET TIPO_TCE4 = '0802' WHERE EMPRESA = 3",
                          "UPDATE TABEMPRESA SET TIPO_TCE4 = '1201' WHERE EMPRESA = 4",
                          "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO')",
                          "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)",
                          "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)",
                          "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3)",
                          "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 4)"})
        a.inst.executa(QString::fromLatin1(s));
}

// Runs each statement in list order on the environment's database.
void Executa(AmbientePAD &a, const QStringList &sql)
{
    for (const QString &comando : sql)
        a.inst.executa(comando);
}

// Both labels end with a space and are matched whole against the labels the run shows, so the
// trailing space is part of the check.
const QString kRotuloSem = QStringLiteral("1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ");
const QString kRotuloCom =
    QStringLiteral("1.8. BALANCETE DE VERIFICAÇÃO COM ENCERRAMENTO - APLICÁVEL SOMENTE NO 6º BIMESTRE ");
} // namespace

// Each private slot runs as a test; a slot ending in _data supplies the rows that QFETCH reads in
// the slot of the same name without the suffix.
class TesteBalancete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nivelConta_data();
    void nivelConta();
    void saldoLiquido_data();
    void saldoLiquido();
    void porEntidade();
    void periodoLongo();
    void porGrupo();
    void inicioDoAno_data();
    void inicioDoAno();
};

// The rows fit a split of the first 13 digits into fields of widths 1, 1, 1, 1, 1, 2, 2, 2, 2, the
// level being the number of the last field holding a nonzero digit, and 1 when none does.
void TesteBalancete::nivelConta_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<int>("nivel");
    QTest::newRow("classe") << "100000000000000" << 1;
    QTest::newRow("grupo") << "110000000000000" << 2;
    QTest::newRow("subgrupo") << "111000000000000" << 3;
    QTest::newRow("titulo") << "111100000000000" << 4;
    QTest::newRow("subtitulo") << "111110000000000" << 5;
    QTest::newRow("item") << "111111100000000" << 6;
    QTest::newRow("subitem") << "111111110000000" << 7;
    QTest::newRow("nivel 8") << "111111111100000" << 8;
    QTest::newRow("nivel 9") << "111111111111000" << 9;
    // Only the 13th digit is nonzero, and it lies in the ninth field, digits 12 and 13.
    QTest::newRow("13o caracter") << "000000000000100" << 9;
    // Digits 14 and 15 lie beyond the fields, so the 99 there leaves the level at 2.
    QTest::newRow("depois do 13o nao conta") << "110000000000099" << 2;
    // A shorter code counts as completed with zeros on the right.
    QTest::newRow("vazia") << "" << 1;
    // A single digit fills only the first field, so the level is 1 even for 8.
    QTest::newRow("um digito") << "8" << 1;
    QTest::newRow("quatro digitos") << "1121" << 4;
    // Digits 8 and 9 are 01, the seventh field, so the 9 in digit 7 does not raise the level past
    // 7.
    QTest::newRow("nove digitos") << "111111901" << 7;
    // Digit 12 opens the ninth field, so twelve ones already give 9.
    QTest::newRow("doze digitos") << "111111111111" << 9;
}

// The same levels appear in the records' two-character level field, e.g. 111110101000000 is 07 and
// 821110100000000 is 06.
void TesteBalancete::nivelConta()
{
    QFETCH(QString, conta);
    QFETCH(int, nivel);
    QCOMPARE(NivelConta13(conta), nivel);
}

// The rows expect the smaller side taken from the larger, the difference landing on the larger
// side and zero on the other: 15000 against 5000 gives 10000 debit, 3000 against 5000 gives 2000
// credit, equal sides give zero on both.
void TesteBalancete::saldoLiquido_data()
{
    QTest::addColumn<qint64>("devedora");
    QTest::addColumn<qint64>("credora");
    QTest::addColumn<qint64>("debito");
    QTest::addColumn<qint64>("credito");
    QTest::newRow("so devedora") << qint64(10000) << qint64(0) << qint64(10000) << qint64(0);
    QTest::newRow("devedora maior") << qint64(15000) << qint64(5000) << qint64(10000) << qint64(0);
    QTest::newRow("credora maior") << qint64(3000) << qint64(5000) << qint64(0) << qint64(2000);
    QTest::newRow("iguais") << qint64(8000) << qint64(8000) << qint64(0) << qint64(0);
    QTest::newRow("nada") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
}

// The pair is compared debit first, credit second.
void TesteBalancete::saldoLiquido()
{
    QFETCH(qint64, devedora);
    QFETCH(qint64, credora);
    QFETCH(qint64, debito);
    QFETCH(qint64, credito);
    QCOMPARE(SaldoLiquido(devedora, credora), qMakePair(debito, credito));
}

// One entity, sixth bimonth: both files from the monthly balances of entity 1 only.
void TesteBalancete::porEntidade()
{
    AmbientePAD a;
    a.base();
    // Only entity 1's rows feed the files: the month 3 row, the month 5 row and entity 2's 9999.00
    // row reach no expected amount.
    Executa(a, {
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0201' WHERE EMPRESA = 1"),
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101' WHERE EMPRESA = 2"),
        Conta(QStringLiteral("'111110101000000', 'CAIXA', 'A', '1', 'D'")),
        Conta(QStringLiteral("'211000000000000', 'PASSIVO' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'CIRCULANTE', "
                             "'S', '2', 'C'")),
        Conta(QStringLiteral("'311000000000000', 'DIMINUTIVO', 'S', '3', 'D'")),
        Conta(QStringLiteral("'821110100000000', 'RECURSOS LIVRES', 'A', '8', 'C'")),
        // a short code with nothing but the code
        Conta(QStringLiteral("'1121', NULL, NULL, NULL, NULL")),
        Mes(QStringLiteral("'111110101000000', 1, 3, 'F', 800.00, 500.00, 300.00, 1000.00")),
        Mes(QStringLiteral("'111110101000000', 1, 11, 'F', 1000.00, 200.00, 50.00, 1150.00")),
        Mes(QStringLiteral("'111110101000000', 1, 12, 'F', 1150.00, 300.00, 100.00, 1350.00")),
        // a reversal: only the closing balance counts it
        Mes(QStringLiteral("'111110101000000', 1, 12, 'F', 0, -40.00, 0, 0")),
        Mes(QStringLiteral("'111110101000000', 1, 14, 'F', 1350.00, 0, 0, 1350.00")),
        Mes(QStringLiteral("'111110101000000', 2, 11, 'F', 9999.00, 9999.00, 0, 19998.00")),
        Mes(QStringLiteral("'211000000000000', 1, 11, NULL, -5000.00, 0, 0, -5000.00")),
        Mes(QStringLiteral("'211000000000000', 1, 12, NULL, -5000.00, 0, 1000.00, -6000.00")),
        Mes(QStringLiteral("'211000000000000', 1, 14, NULL, -6000.00, 0, 0, -6000.00")),
        // nothing moved in the year, closing entries only
        Mes(QStringLiteral("'311000000000000', 1, 5, 'P', 0, 0, 0, 0")),
        Mes(QStringLiteral("'311000000000000', 1, 13, 'P', 700.00, 0, 700.00, 0")),
        Mes(QStringLiteral("'821110100000000', 1, 11, 'F', -1000.00, 50.00, 300.00, -1250.00")),
        Mes(QStringLiteral("'821110100000000', 1, 12, 'F', -1250.00, 0, 20.00, -1270.00")),
        Mes(QStringLiteral("'1121', 1, 12, NULL, NULL, 10.00, NULL, NULL")),
    });

    // Both files are asked for in one run and it must end in Sucesso; the expected amounts are
    // drawn from months 11 and 12.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("BAL_VER"), QStringLiteral("BVER_ENC")})), ResultadoGeracao::Sucesso);

    // Worked from the rows: month 11's opening 1000.00 is 100000; debits 200.00 + 300.00 = 50000,
    // the -40.00 reversal left out; credits 50.00 + 100.00 = 15000; closing 1350.00 is 135000. An
    // analytic account takes entity 1's unit 0201.
    const Registro caixa{"00000111110101000000", "0201", 100000, 0, 50000, 15000, 135000, 0,
                         "CAIXA", "A", "07", "S", "1", "F", "0000"};
    // The four-digit code 1121 is zero-filled on the left to 20; its NULL title, type, group and
    // ISF become blanks, its level is 04, its unit 0000 as it is not analytic, and only its 10.00
    // debit is nonzero.
    const Registro curta{"00000000000000001121", "0000", 0, 0, 1000, 0, 0, 0, "", " ", "04", "N", " ", " ", "0000"};
    // A synthetic account has unit 0000; its negative balances go to the credit columns, -5000.00
    // as 500000 and -6000.00 as 600000, and the CR LF inside its title is dropped, giving
    // PASSIVOCIRCULANTE. Its NULL ISF is a blank.
    const Registro passivo{"00000211000000000000", "0000", 0, 500000, 0, 100000, 0, 600000,
                           "PASSIVOCIRCULANTE", "S", "03", "N", "2", " ", "0000"};
    // Opening -1000.00 is credit 100000, debit 50.00 is 5000, credits 300.00 + 20.00 are 32000,
    // and closing -1270.00 is credit 127000.
    const Registro recursos{"00000821110100000000", "0201", 0, 100000, 5000, 32000, 0, 127000,
                            "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0001"};
    // Records come in the order of the account codes as stored, not as padded: 1121 falls after
    // 111110101000000 and before 211000000000000. DIMINUTIVO is absent, having no row in months 11
    // or 12.
    QCOMPARE(a.le(QStringLiteral("BAL_VER.txt")), Arquivo({caixa, curta, passivo, recursos}));

    // Months 11 to 14; every debit and credit of them, reversals included.
    const Registro caixaEnc{"00000111110101000000", "0201", 100000, 0, 46000, 15000, 135000, 0,
                            "CAIXA", "A", "07", "S", "1", "F", "0000"};
    // Closing balances here come from month 14, -6000.00 for this account; caixaEnc's debit of
    // 46000 is 200.00 + 300.00 - 40.00, the reversal now counted.
    const Registro passivoEnc{"00000211000000000000", "0000", 0, 500000, 0, 100000, 0, 600000,
                              "PASSIVOCIRCULANTE", "S", "03", "N", "2", " ", "0000"};
    // Month 13 opens at 700.00, but the opening is taken from month 11, for which this account has
    // no row, so the record opens at zero and shows only the 700.00 credit as 70000.
    const Registro diminutivo{"00000311000000000000", "0000", 0, 0, 0, 70000, 0, 0,
                              "DIMINUTIVO", "S", "03", "N", "3", "P", "0000"};
    // Same opening and movement as in BAL_VER, but with no month 14 row both closing columns are
    // zero instead of 127000.
    const Registro recursosEnc{"00000821110100000000", "0201", 0, 100000, 5000, 32000, 0, 0,
                               "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0001"};
    // The entity 2 row and the month 3 and month 5 rows appear in neither file.
    QCOMPARE(a.le(QStringLiteral("BVER_ENC.txt")), Arquivo({caixaEnc, curta, passivoEnc, diminutivo, recursosEnc}));

    // Both list rows must read Gerado, both labels must be shown, and the error list must stay
    // empty.
    QCOMPARE(a.ui.linha(QStringLiteral("BAL_VER.txt")).status, StatusArquivo::Gerado);
    QCOMPARE(a.ui.linha(QStringLiteral("BVER_ENC.txt")).status, StatusArquivo::Gerado);
    QVERIFY(a.ui.rotulos.contains(kRotuloSem));
    QVERIFY(a.ui.rotulos.contains(kRotuloCom));
    QVERIFY(a.pad.cdsXML_Erros.linhas().isEmpty());
}

// A period of four months: its debits and credits are those of its first and last month.
void TesteBalancete::periodoLongo()
{
    AmbientePAD a;
    a.base();
    Executa(a, {
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0201' WHERE EMPRESA = 1"),
        Conta(QStringLiteral("'111110101000000', 'CAIXA', 'A', '1', 'D'")),
        Mes(QStringLiteral("'111110101000000', 1, 9, 'F', 100.00, 1.00, 0.10, 100.90")),
        Mes(QStringLiteral("'111110101000000', 1, 10, 'F', 100.90, 2.00, 0.20, 102.70")),
        Mes(QStringLiteral("'111110101000000', 1, 11, 'F', 102.70, 4.00, 0.40, 106.30")),
        Mes(QStringLiteral("'111110101000000', 1, 12, 'F', 106.30, 8.00, 0.80, 113.50")),
    });
    // Moving the start back to September makes the period months 9 to 12.
    EscolhasPAD e = a.escolhas({QStringLiteral("BAL_VER")});
    e.inicio = QDate(2018, 9, 1);
    QCOMPARE(a.gera(e), ResultadoGeracao::Sucesso);
    // Worked from the rows: month 9's opening 100.00 is 10000, debit 1.00 + 8.00 = 900, credit
    // 0.10 + 0.80 = 90, months 10 and 11's 2.00 and 4.00 skipped, and month 12's closing 113.50 is
    // 11350.
    QCOMPARE(a.le(QStringLiteral("BAL_VER.txt")),
             Arquivo({{"00000111110101000000", "0201", 10000, 0, 900, 90, 11350, 0, "CAIXA", "A", "07", "S", "1", "F",
                       "0000"}}));
}

// A group: balances netted per court unit; the 82111 accounts but their root from the daily
// entries, per entity and resource.
void TesteBalancete::porGrupo()
{
    AmbientePAD a;
    a.base();
    // Links the four entities to group 1 with their units; the run below names that group.
    Grupo(a);
    Executa(a, {
        Conta(QStringLiteral("'111110101000000', 'CAIXA', 'A', '1', 'D'")),
        Conta(QStringLiteral("'112000000000000', 'CREDITOS', 'S', '1', 'D'")),
        Conta(QStringLiteral("'113000000000000', 'OUTROS', 'S', '1', 'D'")),
        Conta(QStringLiteral("'211000000000000', 'PASSIVO', 'S', '2', 'C'")),
        Conta(QStringLiteral("'821110000000000', 'DISPONIBILIDADE POR DESTINACAO', 'S', '8', 'C'")),
        Conta(QStringLiteral("'821110100000000', 'RECURSOS LIVRES', 'A', '8', 'C'")),
        Conta(QStringLiteral("'821110200000000', 'RECURSOS VINCULADOS', 'A', '8', 'C'")),
        Conta(QStringLiteral("'821110300000000', 'RECURSOS EXTRAORCAMENTARIOS', 'A', '8', 'C'")),
        // an analytic account: one line per unit
        Mes(QStringLiteral("'111110101000000', 1, 11, 'F', 1000.00, 200.00, 50.00, 1150.00")),
        Mes(QStringLiteral("'111110101000000', 1, 12, 'F', 1150.00, 300.00, 100.00, 1350.00")),
        Mes(QStringLiteral("'111110101000000', 1, 13, 'F', 1350.00, 0, 0, 1350.00")),
        Mes(QStringLiteral("'111110101000000', 1, 14, 'F', 1350.00, 0, 0, 1350.00")),
        Mes(QStringLiteral("'111110101000000', 3, 11, 'F', 10.00, 1.00, 0, 11.00")),
        Mes(QStringLiteral("'111110101000000', 3, 12, 'F', 11.00, 0, 0, 11.00")),
        // synthetic accounts sum the entities: a net debit of 100.00, a net credit, a net of zero
        Mes(QStringLiteral("'112000000000000', 1, 11, NULL, 150.00, 0, 0, 150.00")),
        Mes(QStringLiteral("'112000000000000', 3, 11, NULL, -50.00, 0, 0, -50.00")),
        Mes(QStringLiteral("'113000000000000', 1, 12, 'P', 0, 80.00, 0, 80.00")),
        Mes(QStringLiteral("'113000000000000', 2, 12, 'P', 0, 0, 80.00, -80.00")),
        Mes(QStringLiteral("'211000000000000', 1, 11, 'F', -300.00, 0, 0, -300.00")),
        Mes(QStringLiteral("'211000000000000', 3, 11, 'F', 100.00, 0, 0, 100.00")),
        Mes(QStringLiteral("'821110000000000', 1, 11, 'F', -2000.00, 0, 500.00, -2500.00")),
        Mes(QStringLiteral("'821110000000000', 1, 12, 'F', -2500.00, 100.00, 0, -2400.00")),
        // never read: the account comes from the daily entries
        Mes(QStringLiteral("'821110100000000', 1, 11, 'F', -999.00, 0, 0, -999.00")),
        Diario(QStringLiteral("1, 1, '821110100000000', '02.01.2018', 1, 0, 1000.00, '0001', 'F'")),
        Diario(QStringLiteral("2, 1, '821110100000000', '10.03.2018', 2, 200.00, 0, '0001', 'F'")),
        Diario(QStringLiteral("3, 1, '821110100000000', '05.11.2018', 2, 50.00, 0, '0001', 'F'")),
        Diario(QStringLiteral("4, 1, '821110100000000', '06.11.2018', 2, 0, 300.00, '0001', 'F'")),
        Diario(QStringLiteral("5, 1, '821110100000000', '10.12.2018', 2, 0, 20.00, '0001', 'F'")),
        Diario(QStringLiteral("6, 1, '821110100000000', '12.12.2018', NULL, 7.00, 0, '0001', 'F'")),
        Diario(QStringLiteral("7, 1, '821110100000000', '15.11.2018', 2, 0, 70.00, '0040', 'F'")),
        Diario(QStringLiteral("8, 1, '821110100000000', '20.12.2018', 2, 5.00, 0, NULL, 'F'")),
        Diario(QStringLiteral("9, 2, '821110100000000', '20.11.2018', 2, 30.00, 0, '0001', 'F'")),
        // an account moved only in March; one moved only by an entry without IE
        Diario(QStringLiteral("10, 3, '821110200000000', '15.03.2018', 2, 40.00, 0, '1012', NULL")),
        Diario(QStringLiteral("11, 1, '821110300000000', '30.11.2018', NULL, 0, 15.00, '0001', 'F'")),
    });

    EscolhasPAD e = a.escolhas({QStringLiteral("BAL_VER"), QStringLiteral("BVER_ENC")});
    // With porGrupo set, analytic accounts come per unit and synthetic ones summed over entities.
    e.porGrupo = true;
    e.grupo = QStringLiteral("1");
    QCOMPARE(a.gera(e), ResultadoGeracao::Sucesso);

    // Worked: entity 3's CAIXA opens at 10.00 (1000), moves 1.00 (100) and closes at 11.00 (1100)
    // under 0802; CREDITOS nets 150.00 - 50.00 to a 100.00 debit opening but closes at zero with
    // no month 12 row; OUTROS sums 80.00 each way and closes on 80.00 - 80.00 = 0; PASSIVO nets
    // -300.00 + 100.00 to a 200.00 credit.
    const QList<Registro> semEncerramento = {
        {"00000111110101000000", "0201", 100000, 0, 50000, 15000, 135000, 0, "CAIXA", "A", "07", "S", "1", "F", "0000"},
        {"00000111110101000000", "0802", 1000, 0, 100, 0, 1100, 0, "CAIXA", "A", "07", "S", "1", "F", "0000"},
        {"00000112000000000000", "0000", 10000, 0, 0, 0, 0, 0, "CREDITOS", "S", "03", "N", "1", " ", "0000"},
        {"00000113000000000000", "0000", 0, 0, 8000, 8000, 0, 0, "OUTROS", "S", "03", "N", "1", "P", "0000"},
        {"00000211000000000000", "0000", 0, 20000, 0, 0, 0, 0, "PASSIVO", "S", "03", "N", "2", "F", "0000"},
        {"00000821110000000000", "0000", 0, 200000, 10000, 50000, 0, 240000, "DISPONIBILIDADE POR DESTINACAO", "S",
         "05", "N", "8", "F", "0000"},
        // opening: the entries before November; movement: November and December with IE above 1
        {"00000821110100000000", "0201", 0, 0, 500, 0, 500, 0, "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0000"},
        {"00000821110100000000", "0101", 0, 0, 3000, 0, 3000, 0, "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0001"},
        {"00000821110100000000", "0201", 0, 80000, 5000, 32000, 0, 106300, "RECURSOS LIVRES", "A", "06", "S", "8", "F",
         "0001"},
        {"00000821110100000000", "0201", 0, 0, 0, 7000, 0, 7000, "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0040"},
        {"00000821110200000000", "0802", 4000, 0, 0, 0, 4000, 0, "RECURSOS VINCULADOS", "A", "06", "S", "8", " ",
         "1012"},
    };
    // For entity 1, resource 0001: entries before November, -1000.00 + 200.00, open at credit
    // 80000; movement is 50.00 debit and 320.00 credit, sequence 6 left out for its NULL IE, yet
    // its 7.00 reaches the closing: -800.00 + 50.00 - 320.00 + 7.00 = -1063.00, credit 106300.
    // Resource 0040, the NULL resource written 0000, and entity 2 each get their own line.
    QCOMPARE(a.le(QStringLiteral("BAL_VER.txt")), Arquivo(semEncerramento));

    const QList<Registro> comEncerramento = {
        {"00000111110101000000", "0201", 100000, 0, 50000, 15000, 135000, 0, "CAIXA", "A", "07", "S", "1", "F", "0000"},
        {"00000111110101000000", "0802", 1000, 0, 100, 0, 0, 0, "CAIXA", "A", "07", "S", "1", "F", "0000"},
        {"00000112000000000000", "0000", 10000, 0, 0, 0, 0, 0, "CREDITOS", "S", "03", "N", "1", " ", "0000"},
        {"00000113000000000000", "0000", 0, 0, 8000, 8000, 0, 0, "OUTROS", "S", "03", "N", "1", "P", "0000"},
        {"00000211000000000000", "0000", 0, 20000, 0, 0, 0, 0, "PASSIVO", "S", "03", "N", "2", "F", "0000"},
        {"00000821110000000000", "0000", 0, 200000, 10000, 50000, 0, 0, "DISPONIBILIDADE POR DESTINACAO", "S", "05",
         "N", "8", "F", "0000"},
        // November and December entries whatever their IE
        {"00000821110100000000", "0201", 0, 0, 500, 0, 500, 0, "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0000"},
        {"00000821110100000000", "0101", 0, 0, 3000, 0, 3000, 0, "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0001"},
        {"00000821110100000000", "0201", 0, 80000, 5700, 32000, 0, 106300, "RECURSOS LIVRES", "A", "06", "S", "8", "F",
         "0001"},
        {"00000821110100000000", "0201", 0, 0, 0, 7000, 0, 7000, "RECURSOS LIVRES", "A", "06", "S", "8", "F", "0040"},
        {"00000821110300000000", "0201", 0, 0, 0, 1500, 0, 1500, "RECURSOS EXTRAORCAMENTARIOS", "A", "06", "S", "8",
         "F", "0001"},
    };
    // Here sequence 6's 7.00 enters the debit, 50.00 + 7.00 = 5700, and 821110300000000 appears
    // with its 15.00 credit, while 821110200000000, moved only in March, has no line. Entity 3's
    // CAIXA and the 82111 root close at zero, having no month 14 row.
    QCOMPARE(a.le(QStringLiteral("BVER_ENC.txt")), Arquivo(comEncerramento));
}

void TesteBalancete::inicioDoAno_data()
{
    QTest::addColumn<QDate>("inicio");
    // For 1 January: the IE 1 entries give the opening, 500.00 - 200.00 = 300.00 (30000), and are
    // left out of the movement, so the debit is 10.00 (1000) and the credit 4.00 (400); from 2
    // January the opening is zero while the closing 306.00 still counts them.
    QTest::addColumn<QString>("registro");
    // The tail after the title: type A, level 06, the blank, analytic S, group 8, ISF F and
    // resource 0001.
    const QString resto = T(QStringLiteral("RECURSOS LIVRES"), 148) + QStringLiteral("A06 S8F0001");
    // From 1 January the opening balance is that of the opening entries alone.
    QTest::newRow("1 de janeiro") << QDate(2018, 1, 1)
                                  << QStringLiteral("00000821110100000000" "0201" "0000000030000" "0000000000000"
                                                    "0000000001000" "0000000000400" "0000000030600" "0000000000000")
                                         + resto;
    // Any other start: the entries of the months before it, and there are none before January.
    QTest::newRow("2 de janeiro") << QDate(2018, 1, 2)
                                  << QStringLiteral("00000821110100000000" "0201" "0000000000000" "0000000000000"
                                                    "0000000001000" "0000000000400" "0000000030600" "0000000000000")
                                         + resto;
    // From 1 February the opening takes every January entry, 500.00 - 200.00 + 10.00 = 310.00
    // (31000), leaving February's 4.00 credit as the only movement; the closing 30600 is the same
    // in all three rows.
    QTest::newRow("1 de fevereiro") << QDate(2018, 2, 1)
                                    << QStringLiteral("00000821110100000000" "0201" "0000000031000" "0000000000000"
                                                      "0000000000000" "0000000000400" "0000000030600" "0000000000000")
                                           + resto;
}

void TesteBalancete::inicioDoAno()
{
    QFETCH(QDate, inicio);
    QFETCH(QString, registro);
    AmbientePAD a;
    a.base();
    Grupo(a);
    Executa(a, {
        Conta(QStringLiteral("'821110100000000', 'RECURSOS LIVRES', 'A', '8', 'C'")),
        Diario(QStringLiteral("1, 1, '821110100000000', '01.01.2018', 1, 500.00, 0, '0001', 'F'")),
        Diario(QStringLiteral("2, 1, '821110100000000', '01.01.2018', 1, 0, 200.00, '0001', 'F'")),
        Diario(QStringLiteral("3, 1, '821110100000000', '15.01.2018', 2, 10.00, 0, '0001', 'F'")),
        Diario(QStringLiteral("4, 1, '821110100000000', '10.02.2018', 2, 0, 4.00, '0001', 'F'")),
    });
    EscolhasPAD e = a.escolhas({QStringLiteral("BAL_VER"), QStringLiteral("BVER_ENC")});
    e.porGrupo = true;
    e.grupo = QStringLiteral("1");
    // A first-bimonth group run ending 28 February; only inicio changes from row to row.
    e.bimestre = 1;
    e.inicio = inicio;
    e.fim = QDate(2018, 2, 28);
    QCOMPARE(a.gera(e), ResultadoGeracao::Sucesso);
    // Guards the expected row itself, which must be 261 characters.
    QCOMPARE(registro.size(), 261);
    // The header's start stays 01012018 whatever inicio is, then the end date twice and the name
    // in 80.
    const QString cabecalho = kCnpj1 + QStringLiteral("01012018" "28022018" "28022018") + T(kNome1, 80)
                              + QStringLiteral("\r\n");
    QCOMPARE(a.le(QStringLiteral("BAL_VER.txt")),
             Bytes(cabecalho + registro + QStringLiteral("\r\nFINALIZADOR0000000001")));
    // The closing trial balance belongs to the sixth bimonth only.
    QCOMPARE(a.le(QStringLiteral("BVER_ENC.txt")), QByteArray("<ausente>"));
    // With no file written, its list row keeps the SendoPreenchido status.
    QCOMPARE(a.ui.linha(QStringLiteral("BVER_ENC.txt")).status, StatusArquivo::SendoPreenchido);
}

QTEST_GUILESS_MAIN(TesteBalancete)
#include "test_balancete.moc"

// The consistency checks of a PAD file set on a small consistent set, then on the same set
// with one field changed: which rules find it, and what they say.
#include "conferencia/RegrasPAD.h"
#include "ConjuntoTeste.h"

#include <QTest>

using namespace conjunto_teste;

namespace {
// Adds the six allocation fields to c, so the rows built with it carry the key printed as
// 02.01.04.122.0001.02001, followed by the spending class and the source.
Campos Dotacao(Campos c)
{
    c.insert({{"ORGAO", "02"}, {"UNIDADE", "01"}, {"FUNCAO", "04"}, {"SUBFUNCAO", "122"}, {"PROGRAMA", "0001"},
              {"PROJATIV", "02001"}});
    return c;
}

// Consistent: two commitments of 2018 (one partly annulled) and one of 2017.
Conjunto Consistente()
{
    // A 20-digit account, listed in CTA_DISP.txt and used as CREDITO by every payment, so CONF_08
    // finds them all.
    const QString conta = QStringLiteral("00000111111901000000");
    Conjunto c;
    c["ORGAO.TXT"] = {{{"ORGAO", "02"}}};
    c["UNIORCAM.TXT"] = {{{"ORGAO", "02"}, {"UNIDADE", "01"}}};
    c["FUNCAO.TXT"] = {{{"FUNCAO", "04"}}};
    c["SUBFUNC.TXT"] = {{{"SUBFUNCAO", "122"}}};
    c["PROGRAMA.TXT"] = {{{"PROGRAMA", "0001"}}};
    c["PROJATIV.TXT"] = {{{"PROJATIV", "02001"}}};
    // The commitments use the second class. The "rubrica ausente" row changes that class, and then
    // all four EMPENHO rows fall into one finding: "(4 registros)".
    c["RUBRICA.txt"] = {{{"CATEC", "033903000000000"}}, {{"CATEC", "033903039000000"}}};
    c["RECURSO.txt"] = {{{"RECURSO", "0001"}}};
    c["CREDOR.TXT"] = {{{"CODIF", "0000000010"}}};
    c["CTA_DISP.txt"] = {{{"BALCO_TCE", conta}}};
    // The four commitment rows share one allocation, one class, one source and one creditor, and
    // differ only in number, date and amount.
    const Campos empenho = Dotacao({{"RUBRICA_DESPESA", "033903039000000"}, {"RECURSO", "0001"}, {"CODIF", "0000000010"}});
    const auto com = [](Campos base, const Campos &mais) {
        base.insert(mais);
        return base;
    };
    // The 2017 commitment was settled and paid in 2017: this year's balance does not count it.
    c["EMPENHO.txt"] = {com(empenho, {{"NUMERO_EMPENHO", "0002018000001"}, {"DATAE", "02012018"}, {"VADEM", "100000"}}),
                        com(empenho, {{"NUMERO_EMPENHO", "0002018000002"}, {"DATAE", "03012018"}, {"VADEM", "50000"}}),
                        com(empenho, {{"NUMERO_EMPENHO", "0002018000002"}, {"DATAE", "10022018"}, {"VADEM", "-10000"}}),
                        com(empenho, {{"NUMERO_EMPENHO", "0002017000009"}, {"DATAE", "10102017"}, {"VADEM", "30000"}})};
    // Amounts are in centavos: 80000 is R$ 800,00. The 2017 commitment is settled in full in 2017.
    c["LIQUIDAC.txt"] = {{{"NUMERO_EMPENHO", "0002018000001"}, {"DATAE", "05022018"}, {"VAPAG", "80000"}},
                         {{"NUMERO_EMPENHO", "0002018000002"}, {"DATAE", "05022018"}, {"VAPAG", "40000"}},
                         {{"NUMERO_EMPENHO", "0002017000009"}, {"DATAE", "15112017"}, {"VAPAG", "30000"}}};
    // The 2017 commitment pays 10000 dated 20122017. The "resto pago no ano" row moves that
    // payment to 05012018, so this year's payments become 80000 + 40000 + 10000 = 130000 against
    // the balance's 120000 ("R$ 1.200,00 … R$ 1.300,00").
    c["PAGAMENT.txt"] = {
        {{"NUMERO_EMPENHO", "0002018000001"}, {"DTLAN", "06022018"}, {"VALOR", "80000"}, {"CREDITO", conta}},
        {{"NUMERO_EMPENHO", "0002018000002"}, {"DTLAN", "06022018"}, {"VALOR", "40000"}, {"CREDITO", conta}},
        {{"NUMERO_EMPENHO", "0002017000009"}, {"DTLAN", "20122017"}, {"VALOR", "10000"}, {"CREDITO", conta}}};
    // EMPENHADO 140000 = 100000 + 50000 - 10000 from the 2018 rows, while the 2017 row dated
    // 10102017 is left out. LIQUIDADO and PAGO are 120000 = 80000 + 40000.
    c["BAL_DESP.txt"] = {Dotacao({{"CATEC", "339030"}, {"FONTE", "0001"}, {"EMPENHADO", "140000"},
                                  {"LIQUIDADO", "120000"}, {"PAGO", "120000"}})};
    // Pads a code with leading zeros to 20 characters: "100000000000000", of 15 digits, becomes
    // "00000100000000000000".
    const auto conta20 = [](const char *codigo) { return QString::fromLatin1(codigo).rightJustified(20, QLatin1Char('0')); };
    const auto linhaBalancete = [&](const char *codigo, const char *nivel, const char *analitica, const char *debito,
                                    const char *credito, const char *devedor, const char *credor) {
        return Campos{{"BALCO", conta20(codigo)}, {"NIVEL", nivel}, {"ANALITICA", analitica}, {"DEBITO", debito},
                      {"CREDITO", credito}, {"SALDO_ATUAL_DEVEDOR", devedor}, {"SALDO_ATUAL_CREDOR", credor}};
    };
    // The analytic rows (S) debit 1000 + 500 and credit 1000 + 500, so debits and credits match at
    // R$ 15,00. Classes 5 and 6 close at 500 each. The synthetic row at level 1 equals its one
    // analytic 111110100000000 at 1000.
    c["BAL_VER.txt"] = {linhaBalancete("100000000000000", "1", "N", "1000", "0", "1000", "0"),
                        linhaBalancete("111110100000000", "9", "S", "1000", "0", "1000", "0"),
                        linhaBalancete("211110100000000", "9", "S", "0", "1000", "0", "1000"),
                        linhaBalancete("522110000000000", "9", "S", "500", "0", "500", "0"),
                        linhaBalancete("622110000000000", "9", "S", "0", "500", "0", "500")};
    // Sequence 1 debits and credits 1000. Sequence 2 debits 500 and credits it as 250 + 250, so a
    // credit may be split over several rows.
    c["TCE_4111.txt"] = {{{"SEQ_SAGRES", "000000000001"}, {"D_C", "D"}, {"VALOR", "1000"}},
                         {{"SEQ_SAGRES", "000000000001"}, {"D_C", "C"}, {"VALOR", "1000"}},
                         {{"SEQ_SAGRES", "000000000002"}, {"D_C", "D"}, {"VALOR", "500"}},
                         {{"SEQ_SAGRES", "000000000002"}, {"D_C", "C"}, {"VALOR", "250"}},
                         {{"SEQ_SAGRES", "000000000002"}, {"D_C", "C"}, {"VALOR", "250"}}};
    return c;
}

const ContextoRegras kContexto{QStringLiteral("2018"), QStringLiteral("0")};

QStringList Confere(const Conjunto &c, QList<Achado> *achados = nullptr)
{
    return conjunto_teste::Confere(CriaRegrasPAD(), c, kContexto, achados);
}
} // namespace

class TesteRegrasPAD : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conjuntoConsistente()
    {
        QList<Achado> achados;
        Confere(Consistente(), &achados);
        QStringList textos;
        for (const Achado &a : achados)
            textos.append(a.arquivo + QLatin1Char(' ') + a.mensagem);
        // Findings are compared as file plus message, so a failure prints what was found rather
        // than only a count.
        QCOMPARE(textos, QStringList());
        QStringList codigos;
        for (const auto &regra : CriaRegrasPAD()) {
            codigos.append(regra->codigo());
            QVERIFY(!regra->mensagem().isEmpty() && !regra->solucao().isEmpty());
        }
        // The ten rules must come in this order, and each must have a non-empty message and
        // solution.
        QCOMPARE(codigos, (QStringList{"CONF_03", "CONF_04", "CONF_05", "CONF_06", "CONF_07", "CONF_08", "CONF_09",
                                       "CONF_10", "CONF_11", "CONF_12"}));
    }

    void umaInconsistencia_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("registro");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("esperados"); // code + " " + key, in report order
        QTest::addColumn<QString>("mensagem");      // of the first finding

        // The new program also moves this commitment to another allocation. CONF_12 then reports
        // the original balance row (:2) and, at :0, an allocation with no balance row, as in the
        // "pago R$ 0,00 no balancete" message of restoComOutraClassificacao.
        QTest::newRow("programa ausente")
            << "EMPENHO.txt" << 0 << "PROGRAMA" << "0009"
            << QStringList{"CONF_03 EMPENHO.txt:2",
                           "CONF_12 BAL_DESP.txt:2",
                           "CONF_12 BAL_DESP.txt:0"}
            << "Programa 0009 de EMPENHO.txt (1 registro) não consta de PROGRAMA.TXT.";
        QTest::newRow("rubrica ausente")
            << "RUBRICA.txt" << 1 << "CATEC" << "033903039990000"
            << QStringList{"CONF_03 EMPENHO.txt:2"}
            << "Rubrica 033903039000000 de EMPENHO.txt (4 registros) não consta de RUBRICA.txt.";
        // Record 3, the 2017 commitment, is reported as EMPENHO.txt:5 (index + 2).
        QTest::newRow("credor ausente")
            << "EMPENHO.txt" << 3 << "CODIF" << "0000000099" << QStringList{"CONF_05 EMPENHO.txt:5"}
            << "Credor 0000000099 de EMPENHO.txt (1 registro) não consta de CREDOR.TXT.";
        // The balance row moves to source 0002. CONF_12 then reports the allocation of source 0001
        // as missing from the balance (:0) and the 0002 row as having no commitments (:2).
        QTest::newRow("recurso do balancete")
            << "BAL_DESP.txt" << 0 << "FONTE" << "0002"
            << QStringList{"CONF_04 BAL_DESP.txt:2",
                           "CONF_12 BAL_DESP.txt:0",
                           "CONF_12 BAL_DESP.txt:2"}
            << "Recurso 0002 de BAL_DESP.txt (1 registro) não consta de RECURSO.txt.";
        // Dropping payment 0 from its commitment also lowers the allocation's paid total below the
        // balance's 120000, hence CONF_12.
        QTest::newRow("pagamento sem empenho")
            << "PAGAMENT.txt" << 0 << "NUMERO_EMPENHO" << "0002018000777"
            << QStringList{"CONF_07 PAGAMENT.txt:2",
                           "CONF_12 BAL_DESP.txt:2"}
            << "Empenho 0002018000777 de PAGAMENT.txt (1 registro) não consta de EMPENHO.txt.";
        // The 2017 commitment then pays 10000 with nothing settled, so CONF_09 reports it at its
        // row, EMPENHO.txt:5. Its 2017 dates keep CONF_12 silent.
        QTest::newRow("liquidação sem empenho")
            << "LIQUIDAC.txt" << 2 << "NUMERO_EMPENHO" << "0002017000010"
            << QStringList{"CONF_06 LIQUIDAC.txt:4",
                           "CONF_09 EMPENHO.txt:5"}
            << "Empenho 0002017000010 de LIQUIDAC.txt (1 registro) não consta de EMPENHO.txt.";
        QTest::newRow("conta do pagamento")
            << "PAGAMENT.txt" << 1 << "CREDITO" << "00000111111999000000"
            << QStringList{"CONF_08 PAGAMENT.txt:3"}
            << "Conta 00000111111999000000 de PAGAMENT.txt (1 registro) não consta de CTA_DISP.txt.";
        // Paid 90000 against 80000 settled: the message gives 1.000,00, 800,00 and 900,00. The
        // paid sum of 130000 also breaks CONF_12.
        QTest::newRow("paga mais do que liquida")
            << "PAGAMENT.txt" << 0 << "VALOR" << "90000"
            << QStringList{"CONF_09 EMPENHO.txt:2",
                           "CONF_12 BAL_DESP.txt:2"}
            << "O empenho 0002018000001 paga mais do que liquida: empenhado R$ 1.000,00, liquidado R$ 800,00, pago "
               "R$ 900,00.";
        // 50000 - 60000 = -10000, shown as -R$ 100,00 against R$ 400,00 settled. The finding sits
        // at :3, the first row of commitment 0002018000002 (record 1), not at the changed record
        // 2.
        QTest::newRow("anulação maior que o empenho")
            << "EMPENHO.txt" << 2 << "VADEM" << "-60000"
            << QStringList{"CONF_09 EMPENHO.txt:3",
                           "CONF_12 BAL_DESP.txt:2"}
            << "O empenho 0002018000002 tem total negativo e liquida mais do que empenha: empenhado -R$ 100,00, "
               "liquidado R$ 400,00, pago R$ 400,00.";
        // An earlier year's commitment paid this year is this year's payment on its allocation.
        QTest::newRow("resto pago no ano")
            << "PAGAMENT.txt" << 2 << "DTLAN" << "05012018" << QStringList{"CONF_12 BAL_DESP.txt:2"}
            << "Dotação 02.01.04.122.0001.02001.339030.0001: pago R$ 1.200,00 no balancete e R$ 1.300,00 em "
               "PAGAMENT.txt.";
        // The balance says 150000 while EMPENHO.txt sums to 140000.
        QTest::newRow("empenhado do balancete")
            << "BAL_DESP.txt" << 0 << "EMPENHADO" << "150000"
            << QStringList{"CONF_12 BAL_DESP.txt:2"}
            << "Dotação 02.01.04.122.0001.02001.339030.0001: empenhado R$ 1.500,00 no balancete e R$ 1.400,00 em "
               "EMPENHO.txt.";
        // Record 2 is account 211110100000000. With its credit at 900, analytic credits fall to
        // 500 + 900 = 1400, R$ 14,00 against debits of R$ 15,00.
        QTest::newRow("débitos e créditos do balancete")
            << "BAL_VER.txt" << 2 << "CREDITO" << "900" << QStringList{"CONF_10 BAL_VER.txt:0"}
            << "Os débitos das contas analíticas (R$ 15,00) diferem dos créditos (R$ 14,00).";
        // Record 4 is account 622110000000000, so class 6 closes at 400 against class 5's 500.
        QTest::newRow("classes 5 e 6")
            << "BAL_VER.txt" << 4 << "SALDO_ATUAL_CREDOR" << "400"
            << QStringList{"CONF_10 BAL_VER.txt:0"}
            << "Os saldos finais das classes 5 e 6 não fecham: R$ 5,00 contra R$ 4,00.";
        // The synthetic row's debit becomes 999 against its analytics' 1000; credits and final
        // balances still agree.
        QTest::newRow("sintética")
            << "BAL_VER.txt" << 0 << "DEBITO" << "999" << QStringList{"CONF_10 BAL_VER.txt:2"}
            << "A conta sintética 100000000000000 difere da soma das suas analíticas: débitos R$ 9,99 e R$ 10,00, "
               "créditos R$ 0,00 e R$ 0,00, saldo final R$ 10,00 e R$ 10,00.";
        // Sequence 2 now credits 250 + 200 = 450 against 500. The finding is keyed to its first
        // row, record 2 (:4).
        QTest::newRow("sequência do diário")
            << "TCE_4111.txt" << 4 << "VALOR" << "200"
            << QStringList{"CONF_11 TCE_4111.txt:4", "CONF_11 TCE_4111.txt:0"}
            << "A sequência contábil 2 debita R$ 5,00 e credita R$ 4,50.";
    }

    void umaInconsistencia()
    {
        ConfereUmaAlteracao(CriaRegrasPAD(), Consistente(), kContexto);
    }

    // An earlier year's commitment keeps its old classification in EMPENHO, while the balance
    // counts what it settles or pays this year under the allocation's key of today.
    void restoComOutraClassificacao_data()
    {
        QTest::addColumn<QString>("pagoBalancete");
        QTest::addColumn<QStringList>("esperados");
        // 130000 = 120000 for this year plus the 10000 of the 2017 commitment paid in January: no
        // finding, so the balance may carry that payment under subfunction 122.
        QTest::newRow("o balancete soma o resto") << "130000" << QStringList();
        // Without the 10000, the payment stays unmatched under subfunction 123, which has no
        // balance row (:0).
        QTest::newRow("o balancete não soma o resto")
            << "120000"
            << QStringList{"CONF_12 BAL_DESP.txt:0 Dotação 02.01.04.123.0001.02001.339030.0001: pago R$ 0,00 no "
                           "balancete e R$ 100,00 em PAGAMENT.txt."};
        // 140000 exceeds 120000 + 10000, so the 122 row is reported, and the payment under 123
        // stays unmatched as well.
        QTest::newRow("o balancete soma o dobro")
            << "140000"
            << QStringList{"CONF_12 BAL_DESP.txt:2 Dotação 02.01.04.122.0001.02001.339030.0001: pago R$ 1.400,00 no "
                           "balancete e R$ 1.200,00 em PAGAMENT.txt.",
                           "CONF_12 BAL_DESP.txt:0 Dotação 02.01.04.123.0001.02001.339030.0001: pago R$ 0,00 no "
                           "balancete e R$ 100,00 em PAGAMENT.txt."};
    }

    void restoComOutraClassificacao()
    {
        QFETCH(QString, pagoBalancete);
        QFETCH(QStringList, esperados);
        Conjunto c = Consistente();
        // Adds subfunction 123 to the table, so that CONF_03 does not report the changed
        // commitment.
        c["SUBFUNC.TXT"].append({{"SUBFUNCAO", "123"}});
        // Record 3 is the 2017 commitment; it keeps subfunction 123 while the balance row still
        // uses 122.
        c["EMPENHO.txt"][3]["SUBFUNCAO"] = "123";
        // Record 2 is that commitment's payment, moved into 2018 so that it counts toward this
        // year.
        c["PAGAMENT.txt"][2]["DTLAN"] = "05012018";
        c["BAL_DESP.txt"][0]["PAGO"] = pagoBalancete;
        QList<Achado> achados;
        const QStringList codigos = Confere(c, &achados);
        QStringList r;
        // Finding codes and Achado entries are paired by position.
        for (qsizetype i = 0; i < achados.size(); ++i)
            r.append(codigos.at(i) + QLatin1Char(' ') + achados.at(i).mensagem);
        QCOMPARE(r, esperados);
    }

    // A rule whose files are not in the folder is not checked, never passed.
    void semArquivos()
    {
        // Each expected entry is a rule code followed by its comma-separated files; EMPENHO.txt,
        // which is passed to the helper, appears in none of them.
        const QStringList situacoes = SituacoesSemArquivos(CriaRegrasPAD(), QStringLiteral("EMPENHO.txt"));
        QCOMPARE(situacoes,
                 (QStringList{"CONF_03 ORGAO.TXT,UNIORCAM.TXT,FUNCAO.TXT,SUBFUNC.TXT,PROGRAMA.TXT,PROJATIV.TXT,RUBRICA.txt,"
                              "RECURSO.txt",
                              "CONF_04 BAL_DESP.txt,ORGAO.TXT,UNIORCAM.TXT,FUNCAO.TXT,SUBFUNC.TXT,PROGRAMA.TXT,"
                              "PROJATIV.TXT,RUBRICA.txt,RECURSO.txt",
                              "CONF_05 CREDOR.TXT", "CONF_06 LIQUIDAC.txt", "CONF_07 PAGAMENT.txt",
                              "CONF_08 PAGAMENT.txt,CTA_DISP.txt", "CONF_09 LIQUIDAC.txt,PAGAMENT.txt",
                              "CONF_10 BAL_VER.txt", "CONF_11 TCE_4111.txt",
                              "CONF_12 BAL_DESP.txt,LIQUIDAC.txt,PAGAMENT.txt"}));
    }
};

QTEST_GUILESS_MAIN(TesteRegrasPAD)
#include "test_regras_pad.moc"

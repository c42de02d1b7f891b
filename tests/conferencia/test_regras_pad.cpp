// The consistency checks of a PAD file set on a small consistent set, then on the same set
// with one field changed: which rules find it, and what they say.
#include "conferencia/RegrasPAD.h"

#include <QtTest>

namespace {
using Campos = QHash<QString, QString>;
using Conjunto = QMap<QString, QList<Campos>>;

class Registro : public RegistroLido
{
public:
    Registro(const Campos &campos, int linha) : m_campos(campos), m_linha(linha) {}
    QString texto(QStringView campo) const override { return m_campos.value(campo.toString()); }
    qint64 centavos(QStringView campo) const override { return m_campos.value(campo.toString()).toLongLong(); }
    int linha() const override { return m_linha; }

private:
    Campos m_campos;
    int m_linha;
};

LeituraConjunto Leitura(const Conjunto &conjunto)
{
    return [&conjunto](const QString &arquivo, const std::function<void(const RegistroLido &)> &faz) {
        if (!conjunto.contains(arquivo))
            return false;
        int linha = 1; // the header is line 1
        for (const Campos &c : conjunto.value(arquivo))
            faz(Registro(c, ++linha));
        return true;
    };
}

Campos Dotacao(Campos c)
{
    c.insert({{"ORGAO", "02"}, {"UNIDADE", "01"}, {"FUNCAO", "04"}, {"SUBFUNCAO", "122"}, {"PROGRAMA", "0001"},
              {"PROJATIV", "02001"}});
    return c;
}

// Consistent: two commitments of 2018 (one partly annulled) and one of 2017.
Conjunto Consistente()
{
    const QString conta = QStringLiteral("00000111111901000000");
    Conjunto c;
    c["ORGAO.TXT"] = {{{"ORGAO", "02"}}};
    c["UNIORCAM.TXT"] = {{{"ORGAO", "02"}, {"UNIDADE", "01"}}};
    c["FUNCAO.TXT"] = {{{"FUNCAO", "04"}}};
    c["SUBFUNC.TXT"] = {{{"SUBFUNCAO", "122"}}};
    c["PROGRAMA.TXT"] = {{{"PROGRAMA", "0001"}}};
    c["PROJATIV.TXT"] = {{{"PROJATIV", "02001"}}};
    c["RUBRICA.txt"] = {{{"CATEC", "033903000000000"}}, {{"CATEC", "033903039000000"}}};
    c["RECURSO.txt"] = {{{"RECURSO", "0001"}}};
    c["CREDOR.TXT"] = {{{"CODIF", "0000000010"}}};
    c["CTA_DISP.txt"] = {{{"BALCO_TCE", conta}}};
    const Campos empenho = Dotacao({{"RUBRICA_DESPESA", "033903039000000"}, {"RECURSO", "0001"}, {"CODIF", "0000000010"}});
    const auto com = [](Campos base, const Campos &mais) {
        base.insert(mais);
        return base;
    };
    c["EMPENHO.txt"] = {com(empenho, {{"NUMERO_EMPENHO", "0002018000001"}, {"VADEM", "100000"}}),
                        com(empenho, {{"NUMERO_EMPENHO", "0002018000002"}, {"VADEM", "50000"}}),
                        com(empenho, {{"NUMERO_EMPENHO", "0002018000002"}, {"VADEM", "-10000"}}),
                        com(empenho, {{"NUMERO_EMPENHO", "0002017000009"}, {"VADEM", "30000"}})};
    c["LIQUIDAC.txt"] = {{{"NUMERO_EMPENHO", "0002018000001"}, {"VAPAG", "80000"}},
                         {{"NUMERO_EMPENHO", "0002018000002"}, {"VAPAG", "40000"}},
                         {{"NUMERO_EMPENHO", "0002017000009"}, {"VAPAG", "30000"}}};
    c["PAGAMENT.txt"] = {{{"NUMERO_EMPENHO", "0002018000001"}, {"VALOR", "80000"}, {"CREDITO", conta}},
                         {{"NUMERO_EMPENHO", "0002018000002"}, {"VALOR", "40000"}, {"CREDITO", conta}},
                         {{"NUMERO_EMPENHO", "0002017000009"}, {"VALOR", "10000"}, {"CREDITO", conta}}};
    c["BAL_DESP.txt"] = {Dotacao({{"CATEC", "339030"}, {"FONTE", "0001"}, {"EMPENHADO", "140000"},
                                  {"LIQUIDADO", "120000"}, {"PAGO", "120000"}})};
    const auto conta20 = [](const char *codigo) { return QString::fromLatin1(codigo).rightJustified(20, QLatin1Char('0')); };
    const auto linhaBalancete = [&](const char *codigo, const char *nivel, const char *analitica, const char *debito,
                                    const char *credito, const char *devedor, const char *credor) {
        return Campos{{"BALCO", conta20(codigo)}, {"NIVEL", nivel}, {"ANALITICA", analitica}, {"DEBITO", debito},
                      {"CREDITO", credito}, {"SALDO_ATUAL_DEVEDOR", devedor}, {"SALDO_ATUAL_CREDOR", credor}};
    };
    c["BAL_VER.txt"] = {linhaBalancete("100000000000000", "1", "N", "1000", "0", "1000", "0"),
                        linhaBalancete("111110100000000", "9", "S", "1000", "0", "1000", "0"),
                        linhaBalancete("211110100000000", "9", "S", "0", "1000", "0", "1000"),
                        linhaBalancete("522110000000000", "9", "S", "500", "0", "500", "0"),
                        linhaBalancete("622110000000000", "9", "S", "0", "500", "0", "500")};
    c["TCE_4111.txt"] = {{{"SEQ_SAGRES", "000000000001"}, {"D_C", "D"}, {"VALOR", "1000"}},
                         {{"SEQ_SAGRES", "000000000001"}, {"D_C", "C"}, {"VALOR", "1000"}},
                         {{"SEQ_SAGRES", "000000000002"}, {"D_C", "D"}, {"VALOR", "500"}},
                         {{"SEQ_SAGRES", "000000000002"}, {"D_C", "C"}, {"VALOR", "250"}},
                         {{"SEQ_SAGRES", "000000000002"}, {"D_C", "C"}, {"VALOR", "250"}}};
    return c;
}

const ContextoRegrasPAD kContexto{QStringLiteral("2018"), QStringLiteral("0")};

QList<AchadoConferencia> Confere(const Conjunto &c, QList<ResultadoRegra> *resultados = nullptr)
{
    QList<AchadoConferencia> achados;
    const QList<ResultadoRegra> r = ConfereConjuntoPAD(c.keys(), Leitura(c), kContexto, achados);
    if (resultados)
        *resultados = r;
    return achados;
}
} // namespace

class TesteRegrasPAD : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conjuntoConsistente()
    {
        QList<ResultadoRegra> resultados;
        const QList<AchadoConferencia> achados = Confere(Consistente(), &resultados);
        QStringList textos;
        for (const AchadoConferencia &a : achados)
            textos.append(a.codigo + QLatin1Char(' ') + a.chave + QStringLiteral(": ") + a.mensagem);
        QCOMPARE(textos, QStringList());
        QStringList codigos;
        for (const ResultadoRegra &r : resultados) {
            QCOMPARE(r.situacao, ResultadoRegra::Conferida);
            codigos.append(r.codigo);
        }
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

        QTest::newRow("programa ausente")
            << "EMPENHO.txt" << 0 << "PROGRAMA" << "0009"
            << QStringList{"CONF_03 EMPENHO.txt linha 2: Programa 0009",
                           "CONF_12 BAL_DESP.txt linha 2: DOTAÇÃO 02.01.04.122.0001.02001.339030.0001",
                           "CONF_12 BAL_DESP.txt: DOTAÇÃO 02.01.04.122.0009.02001.339030.0001"}
            << "Programa 0009 de EMPENHO.txt (1 registro) não consta de PROGRAMA.TXT.";
        QTest::newRow("rubrica ausente")
            << "RUBRICA.txt" << 1 << "CATEC" << "033903039990000"
            << QStringList{"CONF_03 EMPENHO.txt linha 2: Rubrica 033903039000000"}
            << "Rubrica 033903039000000 de EMPENHO.txt (4 registros) não consta de RUBRICA.txt.";
        QTest::newRow("credor ausente")
            << "EMPENHO.txt" << 3 << "CODIF" << "0000000099" << QStringList{"CONF_05 EMPENHO.txt linha 5: Credor 0000000099"}
            << "Credor 0000000099 de EMPENHO.txt (1 registro) não consta de CREDOR.TXT.";
        QTest::newRow("recurso do balancete")
            << "BAL_DESP.txt" << 0 << "FONTE" << "0002"
            << QStringList{"CONF_04 BAL_DESP.txt linha 2: Recurso 0002",
                           "CONF_12 BAL_DESP.txt: DOTAÇÃO 02.01.04.122.0001.02001.339030.0001",
                           "CONF_12 BAL_DESP.txt linha 2: DOTAÇÃO 02.01.04.122.0001.02001.339030.0002"}
            << "Recurso 0002 de BAL_DESP.txt (1 registro) não consta de RECURSO.txt.";
        QTest::newRow("pagamento sem empenho")
            << "PAGAMENT.txt" << 0 << "NUMERO_EMPENHO" << "0002018000777"
            << QStringList{"CONF_07 PAGAMENT.txt linha 2: Empenho 0002018000777",
                           "CONF_12 BAL_DESP.txt linha 2: DOTAÇÃO 02.01.04.122.0001.02001.339030.0001"}
            << "Empenho 0002018000777 de PAGAMENT.txt (1 registro) não consta de EMPENHO.txt.";
        QTest::newRow("liquidação sem empenho")
            << "LIQUIDAC.txt" << 2 << "NUMERO_EMPENHO" << "0002017000010"
            << QStringList{"CONF_06 LIQUIDAC.txt linha 4: Empenho 0002017000010",
                           "CONF_09 EMPENHO.txt linha 5: EMPENHO 0002017000009"}
            << "Empenho 0002017000010 de LIQUIDAC.txt (1 registro) não consta de EMPENHO.txt.";
        QTest::newRow("conta do pagamento")
            << "PAGAMENT.txt" << 1 << "CREDITO" << "00000111111999000000"
            << QStringList{"CONF_08 PAGAMENT.txt linha 3: Conta 00000111111999000000"}
            << "Conta 00000111111999000000 de PAGAMENT.txt (1 registro) não consta de CTA_DISP.txt.";
        QTest::newRow("paga mais do que liquida")
            << "PAGAMENT.txt" << 0 << "VALOR" << "90000"
            << QStringList{"CONF_09 EMPENHO.txt linha 2: EMPENHO 0002018000001",
                           "CONF_12 BAL_DESP.txt linha 2: DOTAÇÃO 02.01.04.122.0001.02001.339030.0001"}
            << "O empenho 0002018000001 paga mais do que liquida: empenhado R$ 1.000,00, liquidado R$ 800,00, pago "
               "R$ 900,00.";
        QTest::newRow("anulação maior que o empenho")
            << "EMPENHO.txt" << 2 << "VADEM" << "-60000"
            << QStringList{"CONF_09 EMPENHO.txt linha 3: EMPENHO 0002018000002",
                           "CONF_12 BAL_DESP.txt linha 2: DOTAÇÃO 02.01.04.122.0001.02001.339030.0001"}
            << "O empenho 0002018000002 tem total negativo e liquida mais do que empenha: empenhado -R$ 100,00, "
               "liquidado R$ 400,00, pago R$ 400,00.";
        QTest::newRow("empenhado do balancete")
            << "BAL_DESP.txt" << 0 << "EMPENHADO" << "150000"
            << QStringList{"CONF_12 BAL_DESP.txt linha 2: DOTAÇÃO 02.01.04.122.0001.02001.339030.0001"}
            << "Dotação 02.01.04.122.0001.02001.339030.0001: empenhado R$ 1.500,00 no balancete e R$ 1.400,00 em "
               "EMPENHO.txt.";
        QTest::newRow("débitos e créditos do balancete")
            << "BAL_VER.txt" << 2 << "CREDITO" << "900" << QStringList{"CONF_10 BAL_VER.txt: movimento"}
            << "Os débitos das contas analíticas (R$ 15,00) diferem dos créditos (R$ 14,00).";
        QTest::newRow("classes 5 e 6")
            << "BAL_VER.txt" << 4 << "SALDO_ATUAL_CREDOR" << "400"
            << QStringList{"CONF_10 BAL_VER.txt: saldos das classes 5 e 6"}
            << "Os saldos finais das classes 5 e 6 não fecham: R$ 5,00 contra R$ 4,00.";
        QTest::newRow("sintética")
            << "BAL_VER.txt" << 0 << "DEBITO" << "999" << QStringList{"CONF_10 BAL_VER.txt linha 2: CONTA 100000000000000"}
            << "A conta sintética 100000000000000 difere da soma das suas analíticas: débitos R$ 9,99 e R$ 10,00, "
               "créditos R$ 0,00 e R$ 0,00, saldo final R$ 10,00 e R$ 10,00.";
        QTest::newRow("sequência do diário")
            << "TCE_4111.txt" << 4 << "VALOR" << "200"
            << QStringList{"CONF_11 TCE_4111.txt linha 4: SEQUÊNCIA 2", "CONF_11 TCE_4111.txt: total"}
            << "A sequência contábil 2 debita R$ 5,00 e credita R$ 4,50.";
    }

    void umaInconsistencia()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, registro);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, esperados);
        QFETCH(QString, mensagem);
        Conjunto c = Consistente();
        QVERIFY(c.contains(arquivo) && registro < c[arquivo].size());
        c[arquivo][registro][campo] = valor;
        const QList<AchadoConferencia> achados = Confere(c);
        QStringList obtidos;
        for (const AchadoConferencia &a : achados)
            obtidos.append(a.codigo + QLatin1Char(' ') + a.chave);
        QCOMPARE(obtidos, esperados);
        QCOMPARE(achados.first().mensagem, mensagem);
        QVERIFY(!achados.first().solucao.isEmpty());
    }

    // A rule whose files are not in the set is not checked, never passed.
    void semArquivos()
    {
        Conjunto c = Consistente();
        c.remove(QStringLiteral("BAL_VER.txt"));
        c.remove(QStringLiteral("CTA_DISP.txt"));
        c["TCE_4111.txt"][4]["VALOR"] = QStringLiteral("1");
        QList<ResultadoRegra> resultados;
        const QList<AchadoConferencia> achados = Confere(c, &resultados);
        QCOMPARE(achados.size(), 2);
        QHash<QString, ResultadoRegra> porCodigo;
        for (const ResultadoRegra &r : resultados)
            porCodigo.insert(r.codigo, r);
        QCOMPARE(porCodigo.value("CONF_08").situacao, ResultadoRegra::NaoConferida);
        QCOMPARE(porCodigo.value("CONF_08").faltam, QStringList{"CTA_DISP.txt"});
        QCOMPARE(porCodigo.value("CONF_10").situacao, ResultadoRegra::NaoConferida);
        QCOMPARE(porCodigo.value("CONF_10").faltam, QStringList{"BAL_VER.txt"});
        QCOMPARE(porCodigo.value("CONF_11").situacao, ResultadoRegra::ComAchados);
        QCOMPARE(porCodigo.value("CONF_09").situacao, ResultadoRegra::Conferida);
    }
};

QTEST_GUILESS_MAIN(TesteRegrasPAD)
#include "test_regras_pad.moc"

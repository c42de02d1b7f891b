// Previous-period files: last December's revenue balance, monthly revenue and trial balance
// rebuilt, and the balance by expense item rebuilt from last December's commitment files.
#include "AmbientePAD.h"

#include "data/Consulta.h"

#include <QTest>

using namespace pad_teste;

namespace {
const QString kCancelada = QStringLiteral("Operação Cancelada pelo Usuário!");
const QString kAusente = QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!");

// Last December's header (2017).
QByteArray CabAnterior()
{
    return Bytes(kCnpj1 + QStringLiteral("010120173112201731122017") + T(kNome1, 80));
}

// A file of last year: header, the lines, the trailer with their count.
QByteArray Anterior(const QList<QByteArray> &linhas)
{
    QByteArray b = CabAnterior() + "\r\n";
    for (const QByteArray &l : linhas)
        b += l + "\r\n";
    return b + "FINALIZADOR" + QByteArray::number(linhas.size()).rightJustified(10, '0');
}

// A whole output file of this run.
QByteArray Saida(const QList<QByteArray> &registros, const QString &cab = Cab())
{
    QByteArray b = Bytes(cab);
    for (const QByteArray &r : registros)
        b += r + "\r\n";
    return b + "FINALIZADOR" + QByteArray::number(registros.size()).rightJustified(10, '0');
}

QByteArray B(const QString &texto)
{
    return Bytes(texto);
}

// Revenue balance line of last year (243): code 20, unit 4, forecast 13, realized 13,
// resource 4, name 170, type 1, level 2, deduction type 3, updated forecast 13.
const QByteArray kRec1 = B(QStringLiteral("00000000011120200000" "0201" "0000095000000" "0000101234567" "0001")
                           + T(QStringLiteral("IMPOSTO PREDIAL E TERRITORIAL URBANO"), 170)
                           + QStringLiteral("A" "05" "000" "0000095000000"));
const QByteArray kRec1Saida = B(QStringLiteral("00000000011120200000" "0201" "0000095000000" "0000101234567" "0001")
                                + T(QStringLiteral("IMPOSTO PREDIAL E TERRITORIAL URBANO"), 170)
                                + QStringLiteral("A" "05" "000"));
// Code and resource written with dots and spaces; a negative realized amount; a cp1252 name.
const QByteArray kRec2 = QByteArray("1.7.2.1.01.02").leftJustified(20, ' ') + " 2 1" "0000820000000" "-000812345678" "  12"
                         + QByteArray("TRANSFER\xCA" "NCIAS DA UNI\xC3" "O").leftJustified(170, ' ')
                         + "A" "07" "101" "0000820000000";
const QByteArray kRec2Saida = QByteArray("00000000000017210102" "0021" "0000820000000" "-000812345678" "0012")
                              + QByteArray("TRANSFER\xCA" "NCIAS DA UNI\xC3" "O").leftJustified(170, ' ') + "A" "07" "101";
// "FINALIZADOR" inside a name: a record like any other.
const QByteArray kRec3 = B(QStringLiteral("00000000011220000000" "0000" "0000000100000" "0000000000000" "0000")
                           + T(QStringLiteral("TAXA DE FINALIZADOR DE OBRAS"), 170)
                           + QStringLiteral("S" "04" "000" "0000000100000"));
const QByteArray kRec3Saida = kRec3.left(230);
} // namespace

class TesteAnteriores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reconstroi_data();
    void reconstroi();
    void importacaoRecusada_data();
    void importacaoRecusada();
    void fonteAusente_data();
    void fonteAusente();
    void camaraSemReceitas();
    void brubAnt_data();
    void brubAnt();
};

// Each line of last December's file after its header is rebuilt field by field: codes as
// digits, amounts and texts copied byte for byte. A line of another length keeps every field
// in its place (a short one is filled with spaces) and is reported: the court would refuse it.
void TesteAnteriores::reconstroi_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QByteArray>("anterior");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QList<QByteArray>>("registros");
    QTest::addColumn<QStringList>("reportadas"); // "line|length"
    QTest::addColumn<int>("tamanho");

    const QStringList nenhuma;
    // A line cut after the realized amount, and one with 7 extra characters.
    const QByteArray curta = kRec1.left(100);
    const QByteArray curtaSaida = kRec1.left(100) + QByteArray(130, ' ');
    const QByteArray longa = kRec1 + "EXCESSO";
    QTest::newRow("BREC_ANT")
        << "BREC_ANT" << "BAL_REC.TXT" << Anterior({kRec1, kRec2, kRec3, curta, longa}) << "BREC_ANT.TXT"
        << QList<QByteArray>{kRec1Saida, kRec2Saida, kRec3Saida, curtaSaida, kRec1Saida} << QStringList{"5|100", "6|250"}
        << 230;
    QTest::newRow("BREC_ANT só cabeçalho e finalizador")
        << "BREC_ANT" << "BAL_REC.TXT" << Anterior({}) << "BREC_ANT.TXT" << QList<QByteArray>{} << nenhuma << 230;
    // Without its trailer (a copy cut short): the count is of the lines written.
    QTest::newRow("BREC_ANT sem finalizador") << "BREC_ANT" << "BAL_REC.TXT" << CabAnterior() + "\r\n" + kRec1 + "\r\n" + kRec3
                                              << "BREC_ANT.TXT" << QList<QByteArray>{kRec1Saida, kRec3Saida} << nenhuma
                                              << 230;

    // Monthly revenue (259): code, unit, twelve realized months, six forecasts of 12,
    // deduction type, resource.
    QByteArray meses;
    for (int m = 1; m <= 12; ++m)
        meses += QByteArray::number(m * 1000 + 7).rightJustified(13, '0');
    const QByteArray previsoes = QByteArray(6, 'P').replace("P", "000001000000");
    const QByteArray receita = QByteArray("1.1.1.2.02.00").leftJustified(20, ' ') + "0201" + meses + previsoes + "000" "0001";
    QByteArray receitaDeducao = "91720000000000000000" "0201" + meses + previsoes + "101" " 1 2";
    receitaDeducao.replace(24, 13, "-000000001007"); // a negative January
    QByteArray mesesDeducao = meses;
    mesesDeducao.replace(0, 13, "-000000001007");
    QTest::newRow("REC_ANT") << "REC_ANT" << "RECEITA.TXT" << Anterior({receita, receitaDeducao, receita.left(170)})
                             << "REC_ANT.txt"
                             << QList<QByteArray>{"00000000000011120200" "0201" + meses + "000" "0001",
                                                  "91720000000000000000" "0201" + mesesDeducao + "101" "0012",
                                                  // cut inside December: the rest of it and the
                                                  // deduction type are blanks
                                                  "00000000000011120200" "0201" + meses.left(146) + QByteArray(10, ' ')
                                                      + "   " "0000"}
                             << QStringList{"4|170"} << 187;

    // Trial balance (261): account, unit, six amounts, title 148, type, level 2, blank, S/N,
    // group, surplus indicator, resource 4. Written up to the indicator.
    const QByteArray valores = "0000000012300" "0000000000000" "0000987654321" "0000976543210" "0000023456711"
                               "0000000000000";
    const QByteArray conta = QByteArray("1.1.1.1.1.19.00").leftJustified(20, ' ') + "0201" + valores + T(QStringLiteral("BANCOS CONTA MOVIMENTO"), 148).toLatin1()
                             + "A" "07" " " "S" "1" "F" "0001";
    const QByteArray sintetica = "00000211110100000000" "0000" + valores + T(QStringLiteral("SALÁRIOS A PAGAR"), 148).toLatin1()
                                 + "S" "05" " " "N" "2" " " "    ";
    QTest::newRow("BVER_ANT") << "BVER_ANT" << "BAL_VER.TXT" << Anterior({conta, sintetica}) << "BVER_ANT.txt"
                              << QList<QByteArray>{"00000000000111111900" "0201" + valores
                                                       + T(QStringLiteral("BANCOS CONTA MOVIMENTO"), 148).toLatin1()
                                                       + "A" "07" " " "S" "1" "F",
                                                   "00000211110100000000" "0000" + valores
                                                       + T(QStringLiteral("SALÁRIOS A PAGAR"), 148).toLatin1()
                                                       + "S" "05" " " "N" "2" " "}
                              << nenhuma << 257;
}

void TesteAnteriores::reconstroi()
{
    QFETCH(QString, item);
    QFETCH(QString, fonte);
    QFETCH(QByteArray, anterior);
    QFETCH(QString, arquivo);
    QFETCH(QList<QByteArray>, registros);
    QFETCH(QStringList, reportadas);
    QFETCH(int, tamanho);
    for (const QByteArray &r : registros)
        QCOMPARE(r.size(), tamanho);
    for (const QByteArray &l : {kRec1, kRec2, kRec3})
        QCOMPARE(l.size(), 243);

    AmbientePAD a;
    a.base();
    a.gravaAnterior(fonte, anterior);
    QCOMPARE(a.gera(a.escolhas({item})), reportadas.isEmpty() ? ResultadoGeracao::Sucesso : ResultadoGeracao::ComErros);
    QCOMPARE(a.le(arquivo), Saida(registros));
    QCOMPARE(a.arquivosSaida(), QStringList{arquivo});

    QStringList erros;
    for (const LinhaErro &e : a.pad.cdsXML_Erros.linhas()) {
        QCOMPARE(e.SEQ, QStringLiteral("PAD_02"));
        QCOMPARE(e.TIPO, item);
        QVERIFY2(e.ID.startsWith(fonte + QStringLiteral(", LINHA: ")), qPrintable(e.ID));
        erros.append(e.ID.section(QLatin1Char(' '), -1) + QLatin1Char('|') + e.ERRO.section(QLatin1Char(' '), 7, 7));
    }
    QCOMPARE(erros, reportadas);
    const LinhaStatus status = a.ui.linha(arquivo);
    QCOMPARE(status.status, reportadas.isEmpty() ? StatusArquivo::Gerado : StatusArquivo::ComErros);
    QCOMPARE(status.linhas, registros.size() + 2);
    const QMap<QString, QString> rotulos = {
        {QStringLiteral("BREC_ANT"), QStringLiteral("4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ")},
        {QStringLiteral("REC_ANT"), QStringLiteral("4.2. RECEITA - PERÍODO ANTERIOR ")},
        {QStringLiteral("BVER_ANT"), QStringLiteral("4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ")},
    };
    QVERIFY(a.ui.rotulos.contains(rotulos.value(item)));
}

// Input that is no file this program wrote: "Erro ao importar arquivo.", the run cancelled,
// no file under the court's name, the working table as it was.
void TesteAnteriores::importacaoRecusada_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QByteArray>("anterior");

    QTest::newRow("BREC_ANT de arquivo vazio") << "BREC_ANT" << "BAL_REC.TXT" << QByteArray();
    QTest::newRow("BVER_ANT com byte de controle") << "BVER_ANT" << "BAL_VER.TXT"
                                                   << Anterior({"00000111111000000000" "0000\x01"});
    QTest::newRow("REC_ANT com byte nulo") << "REC_ANT" << "RECEITA.TXT" << Anterior({QByteArray(259, '0').replace(30, 1, QByteArray(1, '\0'))});

    // A commitment of 2017 whose amount is not a number, one with a blank in it, a settlement
    // cut before its amount, an empty payment file.
    const QByteArray empenho = "020104122000200002002031901100000000000100000002017000001" "15012017";
    QTest::newRow("BRUB_ANT valor com letra") << "BRUB_ANT" << "EMPENHO.TXT" << Anterior({empenho + "00000001A0000+"});
    QTest::newRow("BRUB_ANT valor com espaço") << "BRUB_ANT" << "EMPENHO.TXT" << Anterior({empenho + "0000000 10000+"});
    QTest::newRow("BRUB_ANT liquidação curta") << "BRUB_ANT" << "LIQUIDAC.TXT"
                                               << Anterior({"0002017000001" "00000000000000000001" "2002201700000"});
    QTest::newRow("BRUB_ANT pagamentos vazio") << "BRUB_ANT" << "PAGAMENT.TXT" << QByteArray();
}

void TesteAnteriores::importacaoRecusada()
{
    QFETCH(QString, item);
    QFETCH(QString, fonte);
    QFETCH(QByteArray, anterior);
    AmbientePAD a;
    a.base();
    // Sound files for BRUB_ANT's other sources, and a row left by an earlier run.
    const QByteArray empenho = "020104122000200002002031901100000000000100000002017000001" "15012017" "0000000010000+";
    a.gravaAnterior(QStringLiteral("EMPENHO.TXT"), Anterior({empenho}));
    a.gravaAnterior(QStringLiteral("LIQUIDAC.TXT"), Anterior({}));
    a.gravaAnterior(QStringLiteral("PAGAMENT.TXT"), Anterior({}));
    a.inst.executa(QStringLiteral("INSERT INTO TCERS_BRUB_ANT (EMPENHO, ORGAO, EMPANTBIM1) VALUES ('ANTIGO', '09', 5)"));
    a.gravaAnterior(fonte, anterior);

    QCOMPARE(a.gera(a.escolhas({QStringLiteral("EMPENHO"), item})), ResultadoGeracao::Cancelado);
    QCOMPARE(Caixas(a.msgs), (QList<QStringList>{
                                 {QStringLiteral("Erro"), QStringLiteral("Erro ao importar arquivo."), QStringLiteral("erro")},
                                 {QStringLiteral("Gerando Arquivo"), kCancelada, QStringLiteral("erro")}}));
    // EMPENHO came before and stays; nothing of the failed file.
    QCOMPARE(a.arquivosSaida(), QStringList{QStringLiteral("EMPENHO.txt")});
    Consulta q(a.tdm.conexao());
    q.abre(QStringLiteral("select EMPENHO from TCERS_BRUB_ANT"));
    QVERIFY(q.proxima());
    QCOMPARE(q.texto(QStringLiteral("EMPENHO")), QStringLiteral("ANTIGO"));
    QVERIFY(!q.proxima());
}

// A missing source stops the run before any file is written or the database is touched.
void TesteAnteriores::fonteAusente_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ausente");
    QTest::newRow("BREC_ANT") << "BREC_ANT" << "BAL_REC.TXT";
    QTest::newRow("REC_ANT") << "REC_ANT" << "RECEITA.TXT";
    QTest::newRow("BVER_ANT") << "BVER_ANT" << "BAL_VER.TXT";
    QTest::newRow("BRUB_ANT sem empenhos") << "BRUB_ANT" << "EMPENHO.TXT";
    QTest::newRow("BRUB_ANT sem liquidações") << "BRUB_ANT" << "LIQUIDAC.TXT";
    QTest::newRow("BRUB_ANT sem pagamentos") << "BRUB_ANT" << "PAGAMENT.TXT";
}

void TesteAnteriores::fonteAusente()
{
    QFETCH(QString, item);
    QFETCH(QString, ausente);
    AmbientePAD a;
    a.base();
    for (const char *nome : {"BAL_REC.TXT", "RECEITA.TXT", "BAL_VER.TXT", "EMPENHO.TXT", "LIQUIDAC.TXT", "PAGAMENT.TXT"})
        if (ausente != QLatin1String(nome))
            a.gravaAnterior(QLatin1String(nome), Anterior({}));

    QCOMPARE(a.gera(a.escolhas({QStringLiteral("EMPENHO"), item})), ResultadoGeracao::Recusado);
    QCOMPARE(Caixas(a.msgs), (QList<QStringList>{{QStringLiteral("Erro"), QStringLiteral("Arquivo ") + ausente + kAusente,
                                                   QStringLiteral("erro")}}));
    QCOMPARE(a.ui.locais.last(), LocalGeracao::CaminhoAnt);
    QVERIFY(a.ui.arquivos().isEmpty());
    QVERIFY(a.arquivosSaida().isEmpty());
}

// A chamber writes no revenue files, so it needs none of last year's: the run goes on.
void TesteAnteriores::camaraSemReceitas()
{
    AmbientePAD a;
    a.base();
    const QByteArray conta = "00000111111190000000" "0201" + QByteArray(78, '0') + QByteArray(148, ' ') + "A" "07" " " "S" "1"
                             "F" "0001";
    a.gravaAnterior(QStringLiteral("BAL_VER.TXT"), Anterior({conta}));
    EscolhasPAD e = a.escolhas({QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"), QStringLiteral("BVER_ANT")});
    e.empresa = QStringLiteral("2");
    QCOMPARE(a.gera(e), ResultadoGeracao::Sucesso);
    QCOMPARE(a.arquivosSaida(), QStringList{QStringLiteral("BVER_ANT.txt")});
    QCOMPARE(a.le(QStringLiteral("BVER_ANT.txt")),
             Saida({conta.left(257)}, Cab(QStringLiteral("91247386000196"), QStringLiteral("CAMARA MUNICIPAL DE TESTE"))));
}

namespace {
// Last year's commitment line (707) as EMPENHO writes it: organ, unit, function,
// sub-function, programme, "000", project 5, item 15, resource, "0000", number 13, date,
// amount 13, sign, then the rest of the record.
QByteArray Empenho(const char *classificacao, const QByteArray &rubrica, const char *numero, const char *data,
                   const char *valor)
{
    const QByteArray l = QByteArray(classificacao).left(21) + rubrica + QByteArray(classificacao).mid(21) + "0000" + numero
                         + data + valor + "0000000012" + QByteArray(165, ' ') + "000" "  " "N" + QByteArray(20, ' ')
                         + QByteArray(24, '0') + QByteArray("NADAINFORMADO").leftJustified(400, ' ') + "NSA";
    Q_ASSERT(l.size() == 707);
    return l;
}
// Settlement (708) and payment (673) lines: number 13, sequence 20, date, amount 13, sign, rest.
QByteArray Liquidacao(const char *numero, const char *data, const char *valor)
{
    return QByteArray(numero) + QByteArray(19, '0') + "1" + data + valor + QByteArray(165, ' ') + QByteArray(30, '0')
           + QByteArray(400, ' ') + "X" + QByteArray(20, '0') + QByteArray(20, ' ') + "0000" "N" "000000000" "   ";
}
QByteArray Pagamento(const char *numero, const char *data, const char *valor)
{
    return QByteArray(numero) + QByteArray(19, '0') + "1" + data + valor + QByteArray(150, ' ') + "00000000000213110100"
           "0201" "00000000000111111190" "0201" + QByteArray(400, ' ') + QByteArray(19, '0') + "1";
}

// Three classifications: organ, unit, function, sub-function, programme, "000", project, and
// the resource after the item.
const char kK1[] = "0201041220002000020020001";
const char kK2[] = "0205123610004000010011012";
const char kK3[] = "0101010310001000020010001";
} // namespace

// Commitments of last year summed per classification and bimonth; cancellations subtract;
// commitments of older years are ignored with their settlements; settlements and payments
// dated this year count in bimonth 1.
void TesteAnteriores::brubAnt_data()
{
    QTest::addColumn<QString>("rubZeros");
    QTest::addColumn<bool>("largo");
    QTest::newRow("curto") << "0" << false;
    QTest::newRow("largo") << "000" << true;
}

void TesteAnteriores::brubAnt()
{
    QFETCH(QString, rubZeros);
    QFETCH(bool, largo);
    AmbientePAD a;
    a.base();
    a.inst.executa(QStringLiteral("UPDATE TCERS_PARAM SET RUBZEROS = '") + rubZeros + QStringLiteral("'"));
    // Item as EMPENHO writes it: ParamRubZeros and the 14-character item, 15 digits.
    auto rub = [&](const char *seis) { return (rubZeros.toLatin1() + seis + "00000000").left(15); };
    // Short layout: number without its leading "000" in settlements and payments.
    auto num = [&](const char *ano, const char *n) { return QByteArray("000") + ano + n; };
    auto emp = [&](const char *k, const char *item, const QByteArray &numero, const char *data, const char *valor) {
        return Empenho(k, rub(item), numero.constData(), data, valor);
    };
    const QByteArray e1 = num("2017", "000001"), e2 = num("2017", "000002"), e3 = num("2017", "000003"),
                     e6 = num("2017", "000010"), velho = num("2016", "000007");
    a.gravaAnterior(QStringLiteral("EMPENHO.TXT"),
                    Anterior({
                        emp(kK1, "319011", e1, "15012017", "0000000100000+"),
                        emp(kK1, "319011", e2, "10032017", "0000000025050+"),
                        emp(kK1, "319011", e2, "20052017", "0000000005050-"), // cancellation, bimonth 3
                        emp(kK2, "449051", e3, "05112017", "0000000030000+"),
                        emp(kK2, "449051", velho, "10012017", "0000000099999+"), // of 2016: ignored
                        emp(kK3, "339030", e6, "01022017", "0000000001250-"),
                        emp(kK3, "339030", e6, "01132017", "0000000007777+"), // no month 13: no amount
                    }));
    const auto liq = [&](const QByteArray &n, const char *data, const char *valor) {
        return Liquidacao(n.constData(), data, valor);
    };
    const auto pag = [&](const QByteArray &n, const char *data, const char *valor) {
        return Pagamento(n.constData(), data, valor);
    };
    a.gravaAnterior(QStringLiteral("LIQUIDAC.TXT"),
                    Anterior({
                        liq(e1, "20022017", "0000000080000+"),
                        liq(e1, "15012018", "0000000010000+"), // this year: bimonth 1
                        liq(e2, "15032017", "0000000020000+"),
                        liq(velho, "15012017", "0000000050000+"), // commitment of 2016: ignored
                        liq(num("2017", "000099"), "15012017", "0000000050000+"), // unknown commitment
                        liq(e3, "10122017", "0000000030000+"),
                        liq(e3, "11122017", "0000000005000-"),
                    }));
    a.gravaAnterior(QStringLiteral("PAGAMENT.TXT"), Anterior({
                                                         pag(e1, "28022017", "0000000080000+"),
                                                         pag(e3, "20122017", "0000000025000+"),
                                                         pag(e1, "10012018", "0000000010000+"),
                                                     }));
    // Left by an earlier run: must not reach this file.
    a.inst.executa(QStringLiteral("INSERT INTO TCERS_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, EMPANTBIM1) VALUES ('ANTIGO', "
                                  "'02', '01', 999)"));

    // EMPENHO first: the file reads the table after another writer's query.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("EMPENHO"), QStringLiteral("BRUB_ANT")})), ResultadoGeracao::Sucesso);

    const QByteArray z = "00000000000"; // a zero amount of width 11
    const QByteArray item1 = largo ? "000319011000000" : "031901100000000";
    const QByteArray item2 = largo ? "000449051000000" : "044905100000000";
    const QByteArray item3 = largo ? "000339030000000" : "033903000000000";
    const QList<QByteArray> registros = {
        // K3: a cancellation larger than the commitment, the other commitment line had no month
        "01" "01" "01" "031" "0001" "000" "02001" + item3 + "0001" + "-0000001250" + z + z + z + z + z + z + z + z + z
            + z + z + z + z + z + z + z + z,
        // K1: two commitments merged; the cancellation in its own bimonth; settlements and
        // payments of this year in bimonth 1
        "02" "01" "04" "122" "0002" "000" "02002" + item1 + "0001" + "00000100000" "00000025050" "-0000005050" + z + z
            + z + "00000090000" "00000020000" + z + z + z + z + "00000090000" + z + z + z + z + z,
        // K2: the commitment of 2016 and its settlement left out
        "02" "05" "12" "361" "0004" "000" "01001" + item2 + "1012" + z + z + z + z + z + "00000030000" + z + z + z + z
            + z + "00000025000" + z + z + z + z + z + "00000025000",
    };
    for (const QByteArray &r : registros)
        QCOMPARE(r.size(), 238);
    QCOMPARE(a.le(QStringLiteral("BRUB_ANT.txt")), Saida(registros));
    QCOMPARE(a.ui.linha(QStringLiteral("BRUB_ANT.txt")).status, StatusArquivo::Gerado);
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ")));

    // The table holds this run's commitments only, keyed as the files name them.
    Consulta q(a.tdm.conexao());
    q.abre(QStringLiteral("select EMPENHO, CATEC from TCERS_BRUB_ANT order by EMPENHO"));
    QStringList linhas;
    while (q.proxima())
        linhas.append(q.texto(QStringLiteral("EMPENHO")) + QLatin1Char(' ') + q.texto(QStringLiteral("CATEC")));
    const QString p = largo ? QStringLiteral("000") : QString();
    QCOMPARE(linhas, (QStringList{p + QStringLiteral("2017000001 31901100000000"),
                                  p + QStringLiteral("2017000002 31901100000000"),
                                  p + QStringLiteral("2017000003 44905100000000"),
                                  p + QStringLiteral("2017000010 33903000000000")}));
}

QTEST_GUILESS_MAIN(TesteAnteriores)
#include "test_anteriores.moc"

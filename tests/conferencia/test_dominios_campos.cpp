// Each kind of field domain on a one-record file: the consistent record passes, the same
// record with one field edited gives exactly one finding naming the file, the line and the
// field; then the cap of findings per file, the rule among the set's rules and the viewer's
// mark.
#include "conferencia/ModeloArquivo.h"
#include "conferencia/RegraDominios.h"
#include "ArquivosTeste.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
using Valores = QMap<QString, QString>;

// Builds one LicitaCon record from the layout of the named file: each field in layout order gets
// its given value in Latin-1, or nothing when absent, followed by "|" unless the field is marked
// semSeparador. The description is dereferenced directly, so the name must be one
// DescricaoArquivoLicitacon knows.
QByteArray LinhaLicitacon(const QString &arquivo, const Valores &v)
{
    QByteArray linha;
    const DescricaoLicitacon descricao = *DescricaoArquivoLicitacon(arquivo);
    for (const CampoLicitacon &c : descricao.campos) {
        linha += v.value(c.nome).toLatin1();
        if (!c.semSeparador)
            linha += '|';
    }
    return linha;
}

// Wraps LicitaCon records in a file whose header carries a CNPJ, the period 01/01/2018 to
// 31/12/2018, a third date, the entity name and a count. Every line, the last included, ends in CR
// LF.
QByteArray ArquivoLicitacon(const QList<QByteArray> &linhas)
{
    // The header's count is records plus one, so the header line is counted too: one record gives
    // "2".
    QByteArray a = "87913452000142|01/01/2018|31/12/2018|15/01/2019|PREFEITURA|" + QByteArray::number(linhas.size() + 1)
                   + "\r\n";
    for (const QByteArray &l : linhas)
        a += l + "\r\n";
    return a;
}

// A field not given is filled as its kind writes nothing: spaces, zeros, "+", a date.
QByteArray LinhaPAD(const QString &arquivo, const Valores &v)
{
    QByteArray linha;
    const DescricaoPAD descricao = *DescricaoArquivoPAD(arquivo);
    for (const CampoLayout &c : descricao.campos) {
        // Text kinds are padded on the right with spaces. Every other kind is right-justified with
        // zeros, so an absent number becomes all zeros of its width. An edited "1" in a 30-wide
        // field becomes 29 zeros and then 1, which is the value the ZEROS_VALOR row quotes.
        const bool texto = c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::TextoAparado
                           || c.tipo == TipoCampo::Brancos || c.tipo == TipoCampo::Livre;
        // A given value always wins. Otherwise a sign field gets "+", a date gets 15032018, and
        // any other field stays empty before padding. Padding never truncates, so a value longer
        // than its width would shift every later field.
        QByteArray valor = v.contains(c.nome)          ? v.value(c.nome).toLatin1()
                           : c.tipo == TipoCampo::Sinal ? QByteArray("+")
                           : c.tipo == TipoCampo::Data  ? QByteArray("15032018")
                                                        : QByteArray();
        linha += texto ? valor.leftJustified(c.largura, ' ') : valor.rightJustified(c.largura, '0');
    }
    return linha;
}

// Builds a PAD file from a CNPJ, three dates and the entity name padded to 80 columns. A
// remittance number is added only when the layout sets cabecalhoRemessa. The data lines each end
// in CR LF, and the trailer follows with no line break.
QByteArray ArquivoPAD(const QString &arquivo, const QList<QByteArray> &linhas)
{
    QByteArray a = "87913452000142010120183112201831122018" + QByteArray("PREFEITURA").leftJustified(80, ' ');
    if (DescricaoArquivoPAD(arquivo)->cabecalhoRemessa)
        a += "000000000001";
    a += "\r\n";
    for (const QByteArray &l : linhas)
        a += l + "\r\n";
    // Unlike the LicitaCon count, this count leaves the header out: one record gives
    // "FINALIZADOR0000000001".
    return a + "FINALIZADOR" + QByteArray::number(linhas.size()).rightJustified(10, '0');
}

// A name with a PAD description is PAD. Arquivo treats every other name as LicitaCon.
bool EhPAD(const QString &arquivo)
{
    return DescricaoArquivoPAD(arquivo).has_value();
}

QByteArray Arquivo(const QString &arquivo, const Valores &v)
{
    return EhPAD(arquivo) ? ArquivoPAD(arquivo, {LinhaPAD(arquivo, v)})
                          : ArquivoLicitacon({LinhaLicitacon(arquivo, v)});
}

// The keys of a licitação: number, year and modality. The licitante, kLicitante, is a legal person
// (J) with a CNPJ. kContrato adds the contract's own keys to the licitação keys.
const Valores kLicitacao{{"NR_LICITACAO", "2"}, {"ANO_LICITACAO", "2018"}, {"CD_TIPO_MODALIDADE", "CNC"}};
const Valores kLicitante{{"TP_DOCUMENTO_LICITANTE", "J"}, {"NR_DOCUMENTO_LICITANTE", "50051633000105"}};
const Valores kContrato{{"NR_LICITACAO", "2"},   {"ANO_LICITACAO", "2018"}, {"CD_TIPO_MODALIDADE", "CNC"},
                        {"NR_CONTRATO", "0003"}, {"ANO_CONTRATO", "2018"},  {"TP_INSTRUMENTO", "C"}};

// On a key present in both maps, QMap::insert keeps the value from mais. So Com(lote, {{"NR_LOTE",
// ""}}) blanks the lot number, while Com(item, {{"SG_UNIDADE_MEDIDA", "KCAL"}}) adds a new field.
Valores Com(Valores base, const Valores &mais)
{
    base.insert(mais);
    return base;
}
} // namespace

class TesteDominiosCampos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void umCampoEditado_data();
    void umCampoEditado();
    void limiteDeAchadosPorArquivo();
    void visualizadorMarcaOCampo();
};

// Each row gives a file, a set of values that must pass every domain check of that file, the field
// to edit, its new value and the exact message expected. Rows from "PAD:" on use PAD layouts; the
// rows before them use LicitaCon.
void TesteDominiosCampos::umCampoEditado_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Valores>("consistente");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("editado");
    QTest::addColumn<QString>("mensagem");

    const Valores lotes = Com(Com(kLicitacao, kLicitante), {{"NR_LOTE", "1"}, {"VL_TOTAL_LOTE", "1500,00"}});
    QTest::newRow("obrigatório: lote em branco") << "LOTE_PROP.txt" << lotes << "NR_LOTE" << ""
                                                 << "Campo NR_LOTE em branco: campo obrigatório (número do lote), não pode ficar em branco.";
    const Valores item = Com(kLicitacao, {{"NR_LOTE", "1"}, {"NR_ITEM", "3"}, {"NR_ITEM_ORIGINAL", "3"},
                                          {"QT_ITENS", "2,00"}, {"TP_ORCAMENTO", "M"}});
    QTest::newRow("número inteiro") << "ITEM.txt" << item << "NR_ITEM" << "3a"
                                    << "Campo NR_ITEM com \"3a\": esperado um número inteiro, só algarismos.";
    QTest::newRow("tabela de unidades do tribunal") << "ITEM.txt" << Com(item, {{"SG_UNIDADE_MEDIDA", "KCAL"}})
                                                    << "SG_UNIDADE_MEDIDA" << "KGS"
                                                    << "Campo SG_UNIDADE_MEDIDA com \"KGS\": esperada uma sigla de unidade "
                                                       "de medida da tabela do TCE.";
    const Valores lote = Com(kLicitacao, {{"NR_LOTE", "1"}, {"VL_ESTIMADO", "1500,00"}, {"TP_RESULTADO_LOTE", "A"}});
    QTest::newRow("valor com vírgula") << "LOTE.txt" << lote << "VL_ESTIMADO" << "1500.00"
                                       << "Campo VL_ESTIMADO com \"1500.00\": esperado um valor com vírgula e duas casas "
                                          "decimais, como 1234,56 ou -1234,56.";
    const Valores proposta = Com(Com(kLicitacao, kLicitante),
                                 {{"DT_PROPOSTA", "15/03/2018"}, {"TP_RESULTADO_PROPOSTA", "C"}, {"VL_TOTAL_PROPOSTA", "9,90"}});
    QTest::newRow("data que existe") << "PROPOSTA.txt" << proposta << "DT_PROPOSTA" << "31/02/2018"
                                     << "Campo DT_PROPOSTA com \"31/02/2018\": esperada uma data que exista, no formato "
                                        "dd/mm/aaaa.";
    QTest::newRow("constante do layout") << "PROPOSTA.txt" << proposta << "TP_RESULTADO_PROPOSTA" << "D"
                                         << "Campo TP_RESULTADO_PROPOSTA com \"D\": esperado \"C\".";
    const Valores licitacao = Com(kLicitacao, {{"BL_INVERSAO_FASES", "N"}, {"BL_PERMITE_CONSORCIO", "N"},
                                               {"BL_LICIT_PROPRIA_ORGAO", "S"}, {"BL_GERA_DESPESA", "N"}});
    QTest::newRow("lista de valores") << "LICITACAO.txt" << licitacao << "CD_TIPO_MODALIDADE" << "CNX"
                                      << "Campo CD_TIPO_MODALIDADE com \"CNX\": esperado um destes valores: CHP, CNC, CNS, "
                                         "CNV, CPC, LEI, MAI, PRE, PRP, PRD, PRI, RDC, RPO, RIN, TMP, CPP, LEE, RDE, EST, ESE.";
    // This set is built without the licitação keys; it carries its own document, address and
    // municipality fields.
    const Valores pessoa{{"TP_DOCUMENTO", "F"},  {"NR_DOCUMENTO", "26980407341"}, {"TP_PESSOA", "F"},
                         {"NM_PESSOA", "ANA"},   {"SG_UF", "RS"},                 {"CD_MUNICIPIO_IBGE", "4314902"},
                         {"LOGRADOURO", "RUA A"}, {"NR_ENDERECO", "00010"},       {"CEP", "90000000"}};
    QTest::newRow("CPF pelo tipo F") << "PESSOAS.txt" << pessoa << "NR_DOCUMENTO" << "26980407342"
                                     << "Campo NR_DOCUMENTO com \"26980407342\": CPF inválido para o tipo de documento F: "
                                        "esperados 11 algarismos com os dígitos verificadores corretos.";
    const Valores contrato = Com(kContrato, {{"TP_DOCUMENTO_CONTRATADO", "J"},
                                             {"NR_DOCUMENTO_CONTRATADO", "50051633000105"},
                                             {"DT_INICIO_VIGENCIA", "01/03/2018"},
                                             {"VL_CONTRATO", "1000,00"},
                                             {"BL_GARANTIA", "N"},
                                             {"BL_CONTRATACAO_EMERGENCIAL", "N"},
                                             {"BL_GERA_DESPESA", "S"}});
    QTest::newRow("CNPJ pelo tipo J") << "CONTRATO.txt" << contrato << "NR_DOCUMENTO_CONTRATADO" << "50051633000106"
                                      << "Campo NR_DOCUMENTO_CONTRATADO com \"50051633000106\": CNPJ inválido para o tipo de "
                                         "documento J: esperados 14 algarismos com os dígitos verificadores corretos.";
    // Switching the modality to CNV makes TP_CONDICAO required, so blanking it gives a finding
    // that names CD_TIPO_MODALIDADE as the reason.
    const Valores convite = Com(Com(kLicitacao, kLicitante),
                                {{"CD_TIPO_MODALIDADE", "CNV"}, {"TP_CONDICAO", "CEP"}, {"BL_BENEFICIO_MICRO_EPP", "N"}});
    QTest::newRow("obrigatório por outro campo") << "LICITANTE.txt" << convite << "TP_CONDICAO" << ""
                                                 << "Campo TP_CONDICAO em branco: obrigatório quando CD_TIPO_MODALIDADE é CNV.";
    const Valores evento = Com(kContrato, {{"SQ_EVENTO", "1"}, {"DT_EVENTO", "10/12/2018"}, {"TP_VEICULO_PUBLICACAO", "M"}});
    // 10/12/2018 lies inside the period written by ArquivoLicitacon. 02/01/2019 falls after its
    // end, 31/12/2018, which the message quotes.
    QTest::newRow("data no período") << "EVENTO_CON.txt" << evento << "DT_EVENTO" << "02/01/2019"
                                     << "Campo DT_EVENTO com \"02/01/2019\": data depois do fim do período do arquivo "
                                        "(31/12/2018).";

    const Valores orgao{{"EXERCICIO", "2018"}, {"ORGAO", "01"}, {"NOME", "GABINETE"}};
    QTest::newRow("PAD: só algarismos") << "ORGAO.TXT" << orgao << "ORGAO" << "0A"
                                        << "Campo ORGAO com \"0A\": esperados só algarismos.";
    const Valores unidade{{"EXERCICIO", "2018"}, {"ORGAO", "01"}, {"UNIDADE", "01"}, {"NOME", "GABINETE"}, {"CODTCE", "12"}};
    QTest::newRow("PAD: identificador da unidade") << "UNIORCAM.TXT" << unidade << "CODTCE" << "00"
                                                   << "Campo CODTCE com \"00\": esperado um destes valores: 01, 02, 03, 04, "
                                                      "05, 06, 07, 08, 09, 10, 11, 12.";
    const Valores empenho{{"NUMERO_EMPENHO", "0002018000001"}, {"HISTORICO", "TESTE"}, {"NSA", "NSA"}};
    // DATAE refuses the empty date 30121899. The consistent DECRETO record below uses the same
    // value for DTLEI, so there that field accepts it.
    QTest::newRow("PAD: data vazia") << "EMPENHO.txt" << empenho << "DATAE" << "30121899"
                                     << "Campo DATAE com \"30121899\": data vazia, que este campo não aceita: esperada uma "
                                        "data que exista, no formato ddmmaaaa.";
    QTest::newRow("PAD: sinal") << "EMPENHO.txt" << empenho << "SINAL_VADEM" << "*"
                                << "Campo SINAL_VADEM com \"*\": esperado \"+\" ou \"-\", o sentido do valor anterior.";
    const Valores decreto{{"LEI", "4.120/2017"}, {"DTLEI", "30121899"}, {"DECRETO", "3.501/2018"},
                          {"DTLAN", "15022018"}, {"TIPO", "1"},         {"RECURSO", "1"}};
    QTest::newRow("PAD: lista de valores") << "DECRETO.txt" << decreto << "RECURSO" << "0"
                                           << "Campo RECURSO com \"0\": esperado um destes valores: 1, 2, 3, 4, 5, 6.";
    QTest::newRow("PAD: obrigatório") << "DECRETO.txt" << decreto << "LEI" << ""
                                      << "Campo LEI em branco: campo obrigatório (número da lei), não pode ficar em branco.";
    const Valores liquidacao{{"NUMERO_EMPENHO", "0002018000001"}, {"HISTORICO", "TESTE"}, {"X", "X"},
                             {"EXISTE_NOTA", "N"}};
    QTest::newRow("PAD: enchimento") << "LIQUIDAC.txt" << liquidacao << "ZEROS_VALOR" << "1"
                                     << "Campo ZEROS_VALOR com \"000000000000000000000000000001\": esperados só zeros "
                                        "(campo de preenchimento).";
    // The consistent amount carries "-" in the first position. The edited one moves the minus
    // inside the digits, which the domain rejects.
    const Valores receita{{"ORCADA", "-000000001234"}, {"TIPO_DEDUCAO", "000"}};
    QTest::newRow("PAD: valor com sinal") << "BAL_REC.txt" << receita << "ORCADA" << "00000012-3400"
                                          << "Campo ORCADA com \"00000012-3400\": esperado um valor em centavos, só "
                                             "algarismos, com \"-\" na primeira posição quando negativo.";
}

void TesteDominiosCampos::umCampoEditado()
{
    QFETCH(QString, arquivo);
    QFETCH(Valores, consistente);
    QFETCH(QString, campo);
    QFETCH(QString, editado);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());

    const QString certo = Grava(pasta.path(), arquivo, Arquivo(arquivo, consistente));
    QVERIFY(!certo.isEmpty());
    const QList<Achado> nenhum = ConfereDominiosArquivo(certo);
    // value(0) returns a default Achado when the list is empty, so the failure text can be built
    // even when the check passes.
    QVERIFY2(nenhum.isEmpty(), qPrintable(nenhum.value(0).mensagem));

    Valores errado = consistente;
    errado[campo] = editado;
    const QList<Achado> achados = ConfereDominiosArquivo(Grava(pasta.path(), arquivo, Arquivo(arquivo, errado)));
    QCOMPARE(achados.size(), 1);
    QCOMPARE(achados[0].arquivo, arquivo);
    QCOMPARE(achados[0].linha, 2);
    QCOMPARE(achados[0].codigo, campo);
    QCOMPARE(achados[0].mensagem, mensagem);
}

void TesteDominiosCampos::limiteDeAchadosPorArquivo()
{
    QTemporaryDir pasta;
    const QByteArray vazio = LinhaLicitacon(QStringLiteral("LOTE_PROP.txt"), Com(kLicitacao, kLicitante));
    QVERIFY(!Grava(pasta.path(), QStringLiteral("LOTE_PROP.txt"), ArquivoLicitacon(QList<QByteArray>(250, vazio))).isEmpty());
    ConjuntoArquivos conjunto;
    QVERIFY(conjunto.abre(pasta.path()));
    const RegraConferencia *regra = nullptr;
    // The loop keeps the last rule whose code is CONF_16. With none, regra stays null and the next
    // QVERIFY stops the test.
    for (const auto &r : RegrasConferencia())
        if (r->codigo() == QLatin1String("CONF_16"))
            regra = r.get();
    QVERIFY(regra);
    const ResultadoRegra resultado = ExecutaRegra(*regra, conjunto);
    QCOMPARE(resultado.estado, ResultadoRegra::ComAchados);
    QCOMPARE(resultado.achados.size(), 201);
    QCOMPARE(resultado.achados[199].linha, 201);
    QCOMPARE(resultado.achados[199].codigo, QStringLiteral("NR_LOTE"));
    QCOMPARE(resultado.achados[200].linha, 0);
    QCOMPARE(resultado.achados[200].mensagem, QStringLiteral("Mais 50 campos fora do domínio no arquivo não listados."));
}

// Writes two records, a correct one and one with NR_LOTE blank. Model row 1 is the second record.
// The NR_LOTE column is found by its header text. The bad cell must carry the domain message both
// in the problem role and in the tooltip, while the correct row's cell gives an empty string.
void TesteDominiosCampos::visualizadorMarcaOCampo()
{
    QTemporaryDir pasta;
    const QString arquivo = QStringLiteral("LOTE_PROP.txt");
    const Valores lote = Com(Com(kLicitacao, kLicitante), {{"NR_LOTE", "1"}, {"VL_TOTAL_LOTE", "1500,00"}});
    const QByteArray certa = LinhaLicitacon(arquivo, lote);
    const QByteArray errada = LinhaLicitacon(arquivo, Com(lote, {{"NR_LOTE", ""}}));
    const QString caminho = Grava(pasta.path(), arquivo, ArquivoLicitacon({certa, errada}));
    ModeloArquivo modelo;
    QVERIFY(modelo.abre(caminho));
    int coluna = -1;
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (modelo.headerData(c, Qt::Horizontal).toString() == QLatin1String("NR_LOTE"))
            coluna = c;
    QVERIFY(coluna >= 0);
    const QString motivo = QStringLiteral("Campo NR_LOTE em branco: campo obrigatório (número do lote), não pode ficar em branco.");
    QCOMPARE(modelo.data(modelo.index(1, coluna), ModeloArquivo::kPapelProblema).toString(), motivo);
    QCOMPARE(modelo.data(modelo.index(1, coluna), Qt::ToolTipRole).toString(), motivo);
    QCOMPARE(modelo.data(modelo.index(0, coluna), ModeloArquivo::kPapelProblema).toString(), QString());
}

// The test runs without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TesteDominiosCampos)
#include "test_dominios_campos.moc"

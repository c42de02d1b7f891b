/*
 * Defines the fixed-width record of each PAD file as an ordered list of fields, each carrying a
 * name, type and width, and optionally a source column and a function that computes the text from
 * a query row. Monta maps an upper-cased file name to the name as written, two flags and the
 * layout. It shapes some layouts from the context: year, municipality, rubric prefix,
 * resource-by-source and group run. DescricaoArquivoPAD then adds the record key from ChavePAD and
 * applies AplicaDominiosPAD; an empty written name marks an unknown file. tamanho, indice and
 * posicao read the finished layout.
 */
#include "formatos/RegistrosPAD.h"

#include "common/funcoes.h"
#include "data/Consulta.h"
#include "formatos/ContasTribunal.h"

#include <QHash>

#include <stdexcept>

namespace {
using T = TipoCampo;

// The value is captured in the lambda, so every row yields the same text whatever its columns.
CampoLayout Fixo(const QString &nome, TipoCampo tipo, int largura, const QString &valor)
{
    return {nome, tipo, largura, {}, [valor](const RegistroConsulta &) { return valor; }};
}

// The context's year, four positions, repeated on every record of the table files.
CampoLayout Exercicio(const ContextoPAD &c)
{
    return Fixo(QStringLiteral("EXERCICIO"), T::Numerico, 4, c.exercicio);
}

// The budget classification that opens the expense records.
LayoutPAD Classificacao()
{
    // Widths 2+2+2+3+4+3+5 give 21 positions, with three zeros between the program and the
    // project/activity.
    return {
        {QStringLiteral("ORGAO"), T::Numerico, 2},     {QStringLiteral("UNIDADE"), T::Numerico, 2},
        {QStringLiteral("FUNCAO"), T::Numerico, 2},    {QStringLiteral("SUBFUNCAO"), T::Numerico, 3},
        {QStringLiteral("PROGRAMA"), T::Numerico, 4},  {QStringLiteral("ZEROS_PROGRAMA"), T::Zeros, 3},
        {QStringLiteral("PROJATIV"), T::Numerico, 5},
    };
}

// Appends in order, keeping the listed fields after those pushed one by one.
void Junta(LayoutPAD &layout, const LayoutPAD &mais)
{
    layout.insert(layout.end(), mais.begin(), mais.end());
}

// The resource code of a row, as the entity's resource coding forms it.
QString Recurso(const RegistroConsulta &l, bool porFonte)
{
    // By source, FONTE is used as is. Otherwise the third character of VINGRUPO leads VINCODIGO:
    // VINGRUPO "XY7" and VINCODIGO "001" give "7001", which fills the four positions of RECURSO.
    if (porFonte)
        return l.texto(QStringLiteral("FONTE"));
    return l.texto(QStringLiteral("VINGRUPO")).mid(2, 1) + l.texto(QStringLiteral("VINCODIGO"));
}

// "000", the commitment's year and its number. One installation puts the entity code before
// a five-digit number, which makes the field longer for entities of two digits.
QString NumeroEmpenho(const RegistroConsulta &l, bool porEntidade)
{
    // Example without porEntidade: ANO "2023" and a six-position NEMPG give "000" + "2023" + six
    // digits, 3+4+6 = 13 positions. The blank-year default keeps those four positions.
    QString ano = l.texto(QStringLiteral("ANO"));
    // A commitment without date nor year must not shorten the record.
    if (ano.isEmpty())
        ano = QStringLiteral("0000");
    if (porEntidade)
        return QStringLiteral("000") + ano + l.texto(QStringLiteral("EMPRESA"))
               + CampoNumerico(l.texto(QStringLiteral("NEMPG")), 5);
    return QStringLiteral("000") + ano + CampoNumerico(l.texto(QStringLiteral("NEMPG")), 6);
}

CampoLayout CampoNumeroEmpenho(const ContextoPAD &c)
{
    // Only the exact municipality "VELMONTE" switches on the entity form. Its width is 3+4+5 = 12
    // plus digitosEntidade, so that count must match the length of EMPRESA: two digits give 14.
    const bool porEntidade = c.municipio == QLatin1String("VELMONTE");
    return {QStringLiteral("NUMERO_EMPENHO"), T::Livre, porEntidade ? 12 + c.digitosEntidade : 13, {},
            [porEntidade](const RegistroConsulta &l) { return NumeroEmpenho(l, porEntidade); }};
}

CampoLayout Historico()
{
    // PRODU has its line breaks removed, is cleaned and is cut to 400 characters. Text that is
    // empty after cleaning becomes "NADA INFORMADO", so the field is never blank.
    return {QStringLiteral("HISTORICO"), T::Texto, 400, {}, [](const RegistroConsulta &l) {
                const QString historico = LimpaTexto(RemoveQuebras(l.texto(QStringLiteral("PRODU")))).left(400);
                return historico.isEmpty() ? QStringLiteral("NADA INFORMADO") : historico;
            }};
}

// An amount in unsigned cents, then its sign on its own.
void ValorSinal(LayoutPAD &layout, const QString &coluna)
{
    // The sign field names the amount column as its own source, so the 13-position amount and its
    // one-position sign come from the same value.
    layout.push_back({coluna, T::Valor, 13});
    layout.push_back({QStringLiteral("SINAL_") + coluna, T::Sinal, 1, coluna});
}

LayoutPAD Empenho(const ContextoPAD &c)
{
    // Push order is record order: classification, rubric, resource, commitment number, date,
    // amount and sign, then the joined tail.
    LayoutPAD l = Classificacao();
    const QString prefixo = c.rubricaZeros;
    const bool porFonte = c.recursoPorFonte;
    // The prefix goes before the stored rubric and the result is cut to 15 characters; "000"
    // before twelve digits fills the field exactly, and anything longer loses its right end.
    l.push_back({QStringLiteral("RUBRICA_DESPESA"), T::Numerico, 15, {}, [prefixo](const RegistroConsulta &r) {
                     return (prefixo + r.texto(QStringLiteral("RUBRICA_DESPESA"))).left(15);
                 }});
    l.push_back({QStringLiteral("RECURSO"), T::Numerico, 4, {},
                 [porFonte](const RegistroConsulta &r) { return Recurso(r, porFonte); }});
    l.push_back({QStringLiteral("ZEROS_RECURSO"), T::Zeros, 4});
    l.push_back(CampoNumeroEmpenho(c));
    l.push_back({QStringLiteral("DATAE"), T::Data, 8});
    ValorSinal(l, QStringLiteral("VADEM"));
    Junta(l, {
                 {QStringLiteral("CODIF"), T::Numerico, 10},
                 {QStringLiteral("BRANCOS_CREDOR"), T::Brancos, 165},
                 {QStringLiteral("CARACTERISTICA_PECULIAR"), T::Numerico, 3},
                 {QStringLiteral("BRANCOS_PECULIAR"), T::Brancos, 2},
                 {QStringLiteral("REGISTRO_PRECO"), T::Texto, 1},
                 {QStringLiteral("BRANCOS_PRECO"), T::Brancos, 20},
                 {QStringLiteral("PROCLIC"), T::Numerico, 20},
                 {QStringLiteral("ANO_PROCLIC"), T::Texto, 4, {},
                  [](const RegistroConsulta &r) {
                      // The process number came without its slash: "000123/17" is "00012317".
                      const QString processo = r.texto(QStringLiteral("PROCLIC"));
                      // The year is "20" plus characters 7 and 8 of the process: "00012317" gives
                      // "2017". A blank process gives "0000".
                      return processo.trimmed().isEmpty() ? QStringLiteral("0000")
                                                          : QStringLiteral("20") + processo.mid(6, 2);
                  }},
                 Historico(),
                 Fixo(QStringLiteral("NSA"), T::Livre, 3, QStringLiteral("NSA")),
             });
    return l;
}

LayoutPAD Liquidacao(const ContextoPAD &c)
{
    // The commitment number is built by the same CampoNumeroEmpenho as in EMPENHO, so a
    // settlement's number and width match its commitment's. NUMSUB completes the key.
    LayoutPAD l = {CampoNumeroEmpenho(c), {QStringLiteral("NUMSUB"), T::Numerico, 20}, {QStringLiteral("DATAE"), T::Data, 8}};
    ValorSinal(l, QStringLiteral("VAPAG"));
    Junta(l, {
                 {QStringLiteral("BRANCOS_VALOR"), T::Brancos, 165},
                 {QStringLiteral("ZEROS_VALOR"), T::Zeros, 30},
                 Historico(),
                 Fixo(QStringLiteral("X"), T::Livre, 1, QStringLiteral("X")),
                 {QStringLiteral("ZEROS_HISTORICO"), T::Zeros, 20},
                 {QStringLiteral("BRANCOS_HISTORICO"), T::Brancos, 20},
                 {QStringLiteral("ZEROS_NOTA"), T::Zeros, 4},
                 {QStringLiteral("EXISTE_NOTA"), T::Texto, 1},
                 {QStringLiteral("NOTA"), T::Numerico, 9},
                 {QStringLiteral("SERIE"), T::Texto, 3},
             });
    return l;
}

LayoutPAD Pagamento(const ContextoPAD &c)
{
    // Same opening as the settlement, with ORDPGSEQ as the payment's sequence and DTLAN as its
    // date.
    LayoutPAD l = {CampoNumeroEmpenho(c), {QStringLiteral("ORDPGSEQ"), T::Numerico, 20},
                   {QStringLiteral("DTLAN"), T::Data, 8}};
    ValorSinal(l, QStringLiteral("VALOR"));
    Junta(l, {
                 {QStringLiteral("BRANCOS_VALOR"), T::Brancos, 120},
                 {QStringLiteral("BRANCOS_CONTAS"), T::Brancos, 30},
                 {QStringLiteral("DEBITO"), T::Numerico, 20},
                 {QStringLiteral("CODLO_DEBITO"), T::Numerico, 4, QStringLiteral("CODLO")},
                 {QStringLiteral("CREDITO"), T::Numerico, 20},
                 {QStringLiteral("CODLO_CREDITO"), T::Numerico, 4, QStringLiteral("CODLO")},
                 Historico(),
                 {QStringLiteral("NUMLIQ"), T::Numerico, 20},
             });
    return l;
}

// Level of a rubric code: how many of its leading positions carry the classification.
int NivelConta15(const QString &conta)
{
    // Each range covers 1-based positions de to ate and is tried in order; the first that is all
    // zeros gives the level. Example: "311000000000000" fails 2-14 and 3-14 but passes 4-14, so
    // the level is 3. Position 15 is never read, and 0 means no range matched.
    struct Faixa
    {
        int de, ate, nivel;
    };
    static const Faixa faixas[] = {{2, 14, 1}, {3, 14, 2}, {4, 14, 3}, {5, 14, 4},
                                   {7, 14, 5}, {9, 14, 6}, {11, 14, 7}, {13, 14, 8}};
    for (const Faixa &f : faixas) {
        const int tamanho = f.ate - f.de + 1;
        if (conta.mid(f.de - 1, tamanho) == QString(tamanho, QLatin1Char('0')))
            return f.nivel;
    }
    return 0;
}

LayoutPAD Rubrica(const ContextoPAD &c)
{
    const QString prefixo = c.rubricaZeros;
    return {
        {QStringLiteral("ANO"), T::Numerico, 4, {},
         [exercicio = c.exercicio](const RegistroConsulta &l) {
             // A blank year falls back to the context's year.
             const QString ano = l.texto(QStringLiteral("ANO")).trimmed();
             return ano.isEmpty() ? exercicio : ano;
         }},
        {QStringLiteral("CATEC"), T::Numerico, 15, {},
         [prefixo](const RegistroConsulta &l) { return (prefixo + l.texto(QStringLiteral("CATEC"))).left(15); }},
        {QStringLiteral("NOME"), T::Texto, 110},
        {QStringLiteral("TIPO_CAT"), T::Texto, 1},
        {QStringLiteral("NIVEL"), T::Numerico, 2, {},
         [](const RegistroConsulta &l) { return QString::number(NivelConta15(l.texto(QStringLiteral("CATEC")))); }},
    };
}

LayoutPAD RecursoArquivo(const ContextoPAD &c)
{
    // By source, the fields take their values from FONCODIGO and FONCODIGODESC, the description
    // feeding both name fields. Otherwise RECURSO is formed from VINGRUPO and VINCODIGO as in the
    // commitment records.
    if (c.recursoPorFonte)
        return {
            {QStringLiteral("RECURSO"), T::Numerico, 4, QStringLiteral("FONCODIGO")},
            {QStringLiteral("VINCODIGONOME"), T::Texto, 80, QStringLiteral("FONCODIGODESC")},
            {QStringLiteral("DETALHAMENTO"), T::Texto, 160, QStringLiteral("FONCODIGODESC")},
        };
    return {
        {QStringLiteral("RECURSO"), T::Numerico, 4, {},
         [](const RegistroConsulta &l) { return Recurso(l, false); }},
        {QStringLiteral("VINCODIGONOME"), T::Texto, 80},
        {QStringLiteral("DETALHAMENTO"), T::Texto, 160},
    };
}

LayoutPAD ContasDisponiveis(const ContextoPAD &c)
{
    const bool porFonte = c.recursoPorFonte;
    return {
        {QStringLiteral("BALCO_TCE"), T::Numerico, 20},
        {QStringLiteral("UNIORCAM"), T::Numerico, 4},
        {QStringLiteral("RECURSO"), T::Numerico, 4, {},
         [porFonte](const RegistroConsulta &l) { return Recurso(l, porFonte); }},
        {QStringLiteral("BANCO"), T::Numerico, 5},
        {QStringLiteral("AGENCIA"), T::Numerico, 5},
        // Account numbers may end in the check letter X.
        {QStringLiteral("CONTA"), T::Texto, 20, {},
         [](const RegistroConsulta &l) { return CampoNumericoX(l.texto(QStringLiteral("CONTA")), 20); }},
        {QStringLiteral("TIPO"), T::Numerico, 1},
        {QStringLiteral("CLASSIF"), T::Numerico, 1},
    };
}

LayoutPAD BalancoDespesa()
{
    // CATEC here is only six positions, unlike the 15 of the rubric file.
    LayoutPAD l = Classificacao();
    Junta(l, {{QStringLiteral("CATEC"), T::Numerico, 6},
              {QStringLiteral("FONTE"), T::Numerico, 4},
              {QStringLiteral("DOTAC"), T::Valor, 13},
              {QStringLiteral("ZEROS_DOTACAO"), T::Zeros, 13}});
    // Filled by the writer from the movements of each allocation.
    for (const char *nome : {"SUPLPOSITIVO", "SUPLESPECIAL", "SUPLEXTRA", "SUPLNEGATIVO", "REMANEJAPOSITIVO",
                             "REMANEJANEGATIVO", "EMPENHADO", "LIQUIDADO", "PAGO"})
        l.push_back({QLatin1String(nome), T::Valor, 13});
    // Three trailing 13-position zero blocks, ZEROS_1 to ZEROS_3, close the record.
    for (int i = 1; i <= 3; ++i)
        l.push_back({QStringLiteral("ZEROS_%1").arg(i), T::Zeros, 13});
    return l;
}

// A balance column as written: in a group run the two sums of a balance are netted.
CampoLayout Saldo(const QString &coluna, const QString &devedora, const QString &credora, bool liquido)
{
    // Outside a group run the column is written as it comes.
    if (!liquido)
        return {coluna, T::Valor, 13};
    // lado is true for the debtor column. Each of the two columns nets the same pair of sums
    // independently: the debtor takes the first half of the result and the creditor the second.
    const bool lado = coluna == devedora;
    return {coluna, T::Valor, 13, {}, [devedora, credora, lado](const RegistroConsulta &l) {
                const auto saldo = SaldoLiquido(l.centavos(devedora), l.centavos(credora));
                return CentavosParaTexto(lado ? saldo.first : saldo.second);
            }};
}

// With liquido set, both the previous and the current balance are written netted; debit and credit
// movements are never netted.
LayoutPAD Balancete(bool liquido)
{
    const QString ad = QStringLiteral("SALDO_ANTERIOR_DEVEDOR"), ac = QStringLiteral("SALDO_ANTERIOR_CREDOR");
    const QString fd = QStringLiteral("SALDO_ATUAL_DEVEDOR"), fc = QStringLiteral("SALDO_ATUAL_CREDOR");
    return {
        {QStringLiteral("BALCO"), T::Numerico, 20},
        {QStringLiteral("UNIORCAM"), T::Numerico, 4},
        Saldo(ad, ad, ac, liquido),
        Saldo(ac, ad, ac, liquido),
        {QStringLiteral("DEBITO"), T::Valor, 13},
        {QStringLiteral("CREDITO"), T::Valor, 13},
        Saldo(fd, fd, fc, liquido),
        Saldo(fc, fd, fc, liquido),
        {QStringLiteral("TITCO"), T::Texto, 148, {},
         [](const RegistroConsulta &l) { return RemoveQuebras(l.texto(QStringLiteral("TITCO"))); }},
        {QStringLiteral("TIPO"), T::Texto, 1},
        {QStringLiteral("NIVEL"), T::Numerico, 2, {},
         [](const RegistroConsulta &l) { return QString::number(NivelConta13(l.texto(QStringLiteral("BALCO")))); }},
        {QStringLiteral("BRANCO_NIVEL"), T::Brancos, 1},
        {QStringLiteral("ANALITICA"), T::Texto, 1, {},
         [](const RegistroConsulta &l) {
             // Only a trimmed TIPO of "A" marks the account analytic ("S"); any other type, blank
             // included, gives "N".
             return l.texto(QStringLiteral("TIPO")).trimmed() == QLatin1String("A") ? QStringLiteral("S")
                                                                                    : QStringLiteral("N");
         }},
        {QStringLiteral("GRUPO"), T::Texto, 1},
        // No indicator ("-" in the query) is a blank.
        {QStringLiteral("ISF"), T::Texto, 1, {},
         [](const RegistroConsulta &l) {
             const QString isf = l.texto(QStringLiteral("ISF")).trimmed();
             // Only "F" or "P" pass through; any other indicator becomes a blank.
             return isf == QLatin1String("F") || isf == QLatin1String("P") ? isf : QString();
         }},
        {QStringLiteral("RECURSO_VINCULADO"), T::Texto, 4},
    };
}

// The court's deduction type of a referenced code.
QString TipoDeducao(const QString &codreRef)
{
    // Prefixes are tried in order on the trimmed code, and the first that starts it picks the
    // three-character type: " 9312" gives "103". No match gives "000".
    static const std::pair<const char *, const char *> tipos[] = {
        {"91", "101"}, {"92", "102"}, {"93", "103"}, {"95", "105"}, {"96", "106"}, {"98", "108"}, {"991", "109"},
    };
    const QString ref = codreRef.trimmed();
    for (const auto &[prefixo, tipo] : tipos)
        if (ref.startsWith(QLatin1String(prefixo)))
            return QLatin1String(tipo);
    return QStringLiteral("000");
}

CampoLayout CampoTipoDeducao()
{
    return {QStringLiteral("TIPO_DEDUCAO"), T::Livre, 3, {},
            [](const RegistroConsulta &l) { return TipoDeducao(l.texto(QStringLiteral("CODRE_REF"))); }};
}

LayoutPAD BalancoReceita()
{
    return {
        {QStringLiteral("CODRE"), T::Numerico, 20},
        {QStringLiteral("UNIORCAM"), T::Numerico, 4},
        {QStringLiteral("ORCADA"), T::ValorComSinal, 13},
        {QStringLiteral("REALIZADA"), T::ValorComSinal, 13},
        {QStringLiteral("RECURSO_VINCULADO"), T::Numerico, 4},
        {QStringLiteral("NOMRE"), T::Texto, 170},
        {QStringLiteral("TIPO"), T::Texto, 1},
        {QStringLiteral("NIVEL"), T::Numerico, 2},
        CampoTipoDeducao(),
        {QStringLiteral("ATUALIZADA"), T::ValorComSinal, 13},
    };
}

// Twelve month suffixes, used to name REALIZADA_JAN to REALIZADA_DEZ.
const char *const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Without forecasts the record is 20+4+12×13+3+4 = 187 positions. The six 12-position bimonth
// forecasts add 72, making 259.
LayoutPAD ReceitaMensal(bool comPrevisao)
{
    LayoutPAD l = {{QStringLiteral("CODRE"), T::Numerico, 20}, {QStringLiteral("UNIORCAM"), T::Numerico, 4}};
    // The amounts are filled by the writer from its monthly look-ups.
    for (const char *mes : kMeses)
        l.push_back({QStringLiteral("REALIZADA_") + QLatin1String(mes), T::ValorComSinal, 13});
    if (comPrevisao)
        for (int b = 1; b <= 6; ++b)
            l.push_back({QStringLiteral("PREV_BIM_%1").arg(b), T::ValorComSinal, 12});
    l.push_back(CampoTipoDeducao());
    l.push_back({QStringLiteral("RECURSO_VINCULADO"), T::Numerico, 4});
    return l;
}

LayoutPAD RubricaAnterior(const ContextoPAD &c)
{
    // The wide layout holds the item after ParamRubZeros; the short one the item as stored.
    const bool largo = c.municipio == QLatin1String("TELBO") || c.municipio == QLatin1String("QUEVINO")
                       || (c.rubricaZeros == QLatin1String("000") && !c.recursoPorFonte);
    const QString prefixo = c.rubricaZeros;
    LayoutPAD l = Classificacao();
    l.push_back({QStringLiteral("CATEC"), T::Numerico, 15, {}, [largo, prefixo](const RegistroConsulta &r) {
                     const QString catec = r.texto(QStringLiteral("CATEC"));
                     // Wide: the prefix plus the first twelve characters of the stored code, e.g.
                     // "000" plus 12 characters gives 15. Short: the code exactly as stored.
                     return largo ? prefixo + catec.left(12) : catec;
                 }});
    l.push_back({QStringLiteral("RECURSO"), T::Numerico, 4});
    // Inside this loop c is the column stem, not the context parameter it shadows.
    for (const char *c : {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"})
        for (int b = 1; b <= 6; ++b)
            l.push_back({QLatin1String(c) + QString::number(b), T::ValorComSinal, 11});
    return l;
}

LayoutPAD Diario()
{
    // The widths add up to 254 positions: 20+4+4+12+12+13+8+17+1+12+150+1.
    return {
        {QStringLiteral("BALCO"), T::Numerico, 20},
        {QStringLiteral("UNIORCAM"), T::Numerico, 4},
        {QStringLiteral("ZEROS_UNIORCAM"), T::Zeros, 4},
        {QStringLiteral("SEQ_SAGRES"), T::Numerico, 12},
        {QStringLiteral("ZEROS_SEQUENCIA"), T::Zeros, 12},
        {QStringLiteral("NDOC"), T::Numerico, 13},
        {QStringLiteral("DATAE"), T::Data, 8},
        {QStringLiteral("VALOR"), T::Valor, 17},
        {QStringLiteral("D_C"), T::Texto, 1},
        {QStringLiteral("ZEROS_D_C"), T::Zeros, 12},
        // The history of the sequence: filled by the writer from the run's histories.
        {QStringLiteral("HISTORICO"), T::Texto, 150},
        {QStringLiteral("TIPO_DOC"), T::Texto, 1},
    };
}

// Six opening fields of 78 positions, then twelve 30-position names and two 15-position numbers,
// giving a 468-position record.
LayoutPAD Cadastro()
{
    // The period, the day of generation and the entity: filled by the writer.
    LayoutPAD l = {
        {QStringLiteral("SEQUENCIA"), T::Numerico, 10},
        {QStringLiteral("DATA_INICIO"), T::Numerico, 8},
        {QStringLiteral("DATA_FIM"), T::Numerico, 8},
        {QStringLiteral("DATA_GERACAO"), T::Numerico, 8},
        {QStringLiteral("CNPJ"), T::Texto, 14},
        {QStringLiteral("NOME_ENTIDADE"), T::Texto, 30},
    };
    for (const char *nome : {"NOME_RESPENTE", "CARGO_RESPENTE", "NOME_RESPENTE_EPOCA", "CARGO_RESPENTE_EPOCA",
                             "NOME_EMPRESA_PREST"})
        l.push_back({QLatin1String(nome), T::Texto, 30});
    l.push_back({QStringLiteral("TELEF_EMPRESA_PREST"), T::Texto, 15});
    for (const char *nome : {"NOME_RESPEMP_PREST", "NOME_RESPGERADADOS", "CARGO_RESPGERADADOS", "NOME_CONTABILISTA"})
        l.push_back({QLatin1String(nome), T::Texto, 30});
    l.push_back({QStringLiteral("CRCINSC_CONTABILISTA"), T::Texto, 15});
    for (const char *nome : {"NOME_CONTRINT", "CARGO_CONTRINT", "OBS30"})
        l.push_back({QLatin1String(nome), T::Texto, 30});
    return l;
}

// The fields of another record, in this record's order.
LayoutPAD Sem(LayoutPAD layout, std::initializer_list<const char *> nomes)
{
    // The layout is taken by value, so the caller's copy is untouched. Every field with each name
    // is removed and the others keep their order; a name not present removes nothing.
    for (const char *nome : nomes)
        std::erase_if(layout, [nome](const CampoLayout &c) { return c.nome == QLatin1String(nome); });
    return layout;
}

// The key of each file's records: the commitment number (with the settlement or the payment
// number), the budget classification, the account, the code of a table row.
QStringList ChavePAD(const QString &arquivo)
{
    // These lists are declared before the hash that concatenates them, so they are built first.
    // Lookup is by the upper-cased written name.
    static const QStringList classificacao = {QStringLiteral("ORGAO"),    QStringLiteral("UNIDADE"),
                                              QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO"),
                                              QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV")};
    static const QStringList conta = {QStringLiteral("BALCO"), QStringLiteral("UNIORCAM")};
    // A trial balance has a record per account, unit, resource and surplus indicator.
    static const QStringList balancete = conta + QStringList{QStringLiteral("ISF"), QStringLiteral("RECURSO_VINCULADO")};
    static const QStringList receita = {QStringLiteral("CODRE"), QStringLiteral("UNIORCAM"),
                                        QStringLiteral("RECURSO_VINCULADO"), QStringLiteral("TIPO_DEDUCAO")};
    static const QHash<QString, QStringList> chaves = {
        {QStringLiteral("EMPENHO.TXT"), {QStringLiteral("NUMERO_EMPENHO")}},
        {QStringLiteral("LIQUIDAC.TXT"), {QStringLiteral("NUMERO_EMPENHO"), QStringLiteral("NUMSUB")}},
        {QStringLiteral("PAGAMENT.TXT"), {QStringLiteral("NUMERO_EMPENHO"), QStringLiteral("ORDPGSEQ")}},
        {QStringLiteral("ORGAO.TXT"), {QStringLiteral("ORGAO")}},
        {QStringLiteral("UNIORCAM.TXT"), {QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")}},
        {QStringLiteral("FUNCAO.TXT"), {QStringLiteral("FUNCAO")}},
        {QStringLiteral("SUBFUNC.TXT"), {QStringLiteral("SUBFUNCAO")}},
        {QStringLiteral("PROGRAMA.TXT"), {QStringLiteral("PROGRAMA")}},
        {QStringLiteral("PROJATIV.TXT"), {QStringLiteral("PROJATIV")}},
        {QStringLiteral("RUBRICA.TXT"), {QStringLiteral("ANO"), QStringLiteral("CATEC")}},
        {QStringLiteral("RECURSO.TXT"), {QStringLiteral("RECURSO")}},
        {QStringLiteral("CREDOR.TXT"), {QStringLiteral("CODIF")}},
        {QStringLiteral("CTA_DISP.TXT"),
         {QStringLiteral("BALCO_TCE"), QStringLiteral("UNIORCAM"), QStringLiteral("RECURSO"), QStringLiteral("BANCO"),
          QStringLiteral("AGENCIA"), QStringLiteral("CONTA")}},
        {QStringLiteral("BAL_DESP.TXT"), classificacao + QStringList{QStringLiteral("CATEC"), QStringLiteral("FONTE")}},
        {QStringLiteral("DECRETO.TXT"),
         {QStringLiteral("LEI"), QStringLiteral("DECRETO"), QStringLiteral("DTLAN"), QStringLiteral("TIPO"),
          QStringLiteral("RECURSO")}},
        {QStringLiteral("RD_EXTRA.TXT"), conta},
        {QStringLiteral("TCE_4111.TXT"),
         {QStringLiteral("SEQ_SAGRES"), QStringLiteral("BALCO"), QStringLiteral("UNIORCAM"), QStringLiteral("D_C")}},
        {QStringLiteral("CADASTRO.TXT"), {QStringLiteral("SEQUENCIA")}},
        {QStringLiteral("BAL_VER.TXT"), balancete},
        {QStringLiteral("BVER_ENC.TXT"), balancete},
        {QStringLiteral("BVER_ANT.TXT"), conta + QStringList{QStringLiteral("ISF")}},
        {QStringLiteral("BAL_REC.TXT"), receita},
        {QStringLiteral("BREC_ANT.TXT"), receita},
        {QStringLiteral("RECEITA.TXT"), receita},
        {QStringLiteral("REC_ANT.TXT"), receita},
        {QStringLiteral("BRUB_ANT.TXT"), classificacao + QStringList{QStringLiteral("CATEC"), QStringLiteral("RECURSO")}},
    };
    // Files missing from the hash, CTA_OPER.TXT and LEIAME.TXT, get an empty key from
    // QHash::value.
    return chaves.value(arquivo);
}

DescricaoPAD Monta(const QString &arquivo, const ContextoPAD &c)
{
    // Matching is on the upper-cased name, so any case works. The written name keeps its own mix,
    // "EMPENHO.txt" beside "ORGAO.TXT". An unmatched name leaves d default-built with an empty
    // arquivo.
    const QString nome = arquivo.toUpper();
    DescricaoPAD d;
    auto e = [&nome](const char *n) { return nome == QLatin1String(n); };
    if (e("EMPENHO.TXT")) {
        d = {QStringLiteral("EMPENHO.txt"), false, false, Empenho(c)};
    } else if (e("LIQUIDAC.TXT")) {
        d = {QStringLiteral("LIQUIDAC.txt"), false, false, Liquidacao(c)};
    } else if (e("PAGAMENT.TXT")) {
        d = {QStringLiteral("PAGAMENT.txt"), false, false, Pagamento(c)};
    } else if (e("ORGAO.TXT")) {
        // NOME of ORGAO is the one table name of type TextoAparado; the other table names are
        // plain Texto.
        d = {QStringLiteral("ORGAO.TXT"), false, false,
             {Exercicio(c), {QStringLiteral("ORGAO"), T::Numerico, 2}, {QStringLiteral("NOME"), T::TextoAparado, 80}}};
    } else if (e("UNIORCAM.TXT")) {
        // The entity's CNPJ is filled by the writer.
        d = {QStringLiteral("UNIORCAM.TXT"), false, false,
             {Exercicio(c), {QStringLiteral("ORGAO"), T::Numerico, 2}, {QStringLiteral("UNIDADE"), T::Numerico, 2},
              {QStringLiteral("NOME"), T::Texto, 80}, {QStringLiteral("CODTCE"), T::Numerico, 2},
              {QStringLiteral("CNPJ"), T::Numerico, 14}}};
    } else if (e("FUNCAO.TXT")) {
        d = {QStringLiteral("FUNCAO.TXT"), false, false,
             {Exercicio(c), {QStringLiteral("FUNCAO"), T::Numerico, 2}, {QStringLiteral("NOME"), T::Texto, 80}}};
    } else if (e("SUBFUNC.TXT")) {
        d = {QStringLiteral("SUBFUNC.TXT"), false, false,
             {Exercicio(c), {QStringLiteral("SUBFUNCAO"), T::Numerico, 3}, {QStringLiteral("NOME"), T::Texto, 80}}};
    } else if (e("PROGRAMA.TXT")) {
        d = {QStringLiteral("PROGRAMA.TXT"), false, false,
             {Exercicio(c), {QStringLiteral("PROGRAMA"), T::Numerico, 4}, {QStringLiteral("NOME"), T::Texto, 80}}};
    } else if (e("PROJATIV.TXT")) {
        d = {QStringLiteral("PROJATIV.TXT"), false, false,
             {Exercicio(c), {QStringLiteral("PROJATIV"), T::Numerico, 5}, {QStringLiteral("NOME"), T::Texto, 80},
              {QStringLiteral("TIPO"), T::Numerico, 2}}};
    } else if (e("RUBRICA.TXT")) {
        d = {QStringLiteral("RUBRICA.txt"), false, false, Rubrica(c)};
    } else if (e("RECURSO.TXT")) {
        d = {QStringLiteral("RECURSO.txt"), false, false, RecursoArquivo(c)};
    } else if (e("CREDOR.TXT")) {
        d = {QStringLiteral("CREDOR.TXT"), false, false,
             {{QStringLiteral("CODIF"), T::Numerico, 10}, {QStringLiteral("NOME"), T::Texto, 60},
              {QStringLiteral("INSMF"), T::Numerico, 14}, {QStringLiteral("INEST"), T::Numerico, 15},
              {QStringLiteral("INSCIM"), T::Numerico, 15}, {QStringLiteral("ENDER"), T::Texto, 50},
              {QStringLiteral("CEPCI"), T::Texto, 30}, {QStringLiteral("UF"), T::Texto, 2},
              {QStringLiteral("CEP"), T::Numerico, 8}, {QStringLiteral("TELEF"), T::Numerico, 15},
              {QStringLiteral("FAX"), T::Numerico, 15},
              Fixo(QStringLiteral("TIPO_CREDOR"), T::Texto, 2, QStringLiteral("01"))}};
    } else if (e("CTA_DISP.TXT")) {
        d = {QStringLiteral("CTA_DISP.txt"), false, false, ContasDisponiveis(c)};
    } else if (e("CTA_OPER.TXT")) {
        // Credit operations are not kept by the suite: header and trailer only.
        d = {QStringLiteral("CTA_OPER.txt"), false, false, {}};
    } else if (e("BAL_DESP.TXT")) {
        d = {QStringLiteral("BAL_DESP.txt"), false, false, BalancoDespesa()};
    } else if (e("DECRETO.TXT")) {
        d = {QStringLiteral("DECRETO.txt"), false, false,
             {{QStringLiteral("LEI"), T::Texto, 20}, {QStringLiteral("DTLEI"), T::Data, 8},
              {QStringLiteral("DECRETO"), T::Texto, 20}, {QStringLiteral("DTLAN"), T::Data, 8},
              {QStringLiteral("CREDITO"), T::Valor, 13}, {QStringLiteral("DEBITO"), T::Valor, 13},
              {QStringLiteral("TIPO"), T::Numerico, 1}, {QStringLiteral("RECURSO"), T::Numerico, 1}}};
    } else if (e("RD_EXTRA.TXT")) {
        d = {QStringLiteral("RD_EXTRA.txt"), false, false,
             {{QStringLiteral("BALCO"), T::Numerico, 20}, {QStringLiteral("UNIORCAM"), T::Numerico, 4},
              {QStringLiteral("SALDO_FINAL"), T::Valor, 13}, {QStringLiteral("IDENT"), T::Livre, 1},
              {QStringLiteral("TIPO"), T::Numerico, 2}}};
    } else if (e("TCE_4111.TXT")) {
        // TCE_4111, CADASTRO and LEIAME are the only files with the first flag set, and LEIAME is
        // the only one with both flags set.
        d = {QStringLiteral("TCE_4111.txt"), true, false, Diario()};
    } else if (e("CADASTRO.TXT")) {
        d = {QStringLiteral("CADASTRO.txt"), true, false, Cadastro()};
    } else if (e("LEIAME.TXT")) {
        // The register's long observation, or a short text when it has none: written by the writer.
        d = {QStringLiteral("LEIAME.txt"), true, true, {{QStringLiteral("OBSERVACAO"), T::Texto, 1024}}};
    } else if (e("BAL_VER.TXT")) {
        d = {QStringLiteral("BAL_VER.txt"), false, false, Balancete(c.porGrupo)};
    } else if (e("BVER_ENC.TXT")) {
        d = {QStringLiteral("BVER_ENC.txt"), false, false, Balancete(c.porGrupo)};
    } else if (e("BAL_REC.TXT")) {
        d = {QStringLiteral("BAL_REC.txt"), false, false, BalancoReceita()};
    } else if (e("RECEITA.TXT")) {
        d = {QStringLiteral("RECEITA.txt"), false, false, ReceitaMensal(true)};
    } else if (e("BREC_ANT.TXT")) {
        // Last December's revenue balance without its updated forecast.
        d = {QStringLiteral("BREC_ANT.TXT"), false, false, Sem(BalancoReceita(), {"ATUALIZADA"})};
    } else if (e("REC_ANT.TXT")) {
        // Last December's monthly revenue without its bimonth forecasts.
        d = {QStringLiteral("REC_ANT.txt"), false, false, ReceitaMensal(false)};
    } else if (e("BVER_ANT.TXT")) {
        // Last December's trial balance up to its surplus indicator.
        d = {QStringLiteral("BVER_ANT.txt"), false, false, Sem(Balancete(false), {"RECURSO_VINCULADO"})};
    } else if (e("BRUB_ANT.TXT")) {
        d = {QStringLiteral("BRUB_ANT.txt"), false, false, RubricaAnterior(c)};
    }
    return d;
}
} // namespace

// Record width as the sum of the field widths: 254 for TCE_4111 and 0 for the empty CTA_OPER
// layout.
int DescricaoPAD::tamanho() const
{
    int total = 0;
    for (const CampoLayout &c : campos)
        total += c.largura;
    return total;
}

// Case-sensitive, and the first field with the name wins.
int DescricaoPAD::indice(QAnyStringView nome) const
{
    for (size_t i = 0; i < campos.size(); ++i)
        if (QAnyStringView::compare(campos[i].nome, nome) == 0)
            return int(i);
    return -1;
}

// Zero-based start of the field, found by summing the widths before it. NDOC in TCE_4111 starts at
// 20+4+4+12+12 = 52. Gives -1 when no field has the name.
int DescricaoPAD::posicao(QAnyStringView nome) const
{
    int inicio = 0;
    for (const CampoLayout &c : campos) {
        if (QAnyStringView::compare(c.nome, nome) == 0)
            return inicio;
        inicio += c.largura;
    }
    return -1;
}

const QStringList &ArquivosPAD()
{
    // Twenty-eight names, each spelled as Monta writes it and each one Monta recognises; this
    // order is the order callers receive.
    static const QStringList nomes = {
        QStringLiteral("EMPENHO.txt"),  QStringLiteral("LIQUIDAC.txt"), QStringLiteral("PAGAMENT.txt"),
        QStringLiteral("BAL_REC.txt"),  QStringLiteral("RECEITA.txt"),  QStringLiteral("BAL_DESP.txt"),
        QStringLiteral("DECRETO.txt"),  QStringLiteral("BAL_VER.txt"),  QStringLiteral("BVER_ENC.txt"),
        QStringLiteral("RD_EXTRA.txt"), QStringLiteral("ORGAO.TXT"),    QStringLiteral("UNIORCAM.TXT"),
        QStringLiteral("FUNCAO.TXT"),   QStringLiteral("SUBFUNC.TXT"),  QStringLiteral("PROGRAMA.TXT"),
        QStringLiteral("PROJATIV.TXT"), QStringLiteral("RUBRICA.txt"),  QStringLiteral("RECURSO.txt"),
        QStringLiteral("CREDOR.TXT"),   QStringLiteral("CTA_DISP.txt"), QStringLiteral("CTA_OPER.txt"),
        QStringLiteral("BREC_ANT.TXT"), QStringLiteral("REC_ANT.txt"),  QStringLiteral("BRUB_ANT.txt"),
        QStringLiteral("BVER_ANT.txt"), QStringLiteral("TCE_4111.txt"), QStringLiteral("CADASTRO.txt"),
        QStringLiteral("LEIAME.txt"),
    };
    return nomes;
}

std::optional<DescricaoPAD> DescricaoArquivoPAD(QStringView arquivo, const ContextoPAD &contexto)
{
    // Monta handles any case, and the key is looked up with the written name upper-cased again, so
    // "empenho.txt" and "EMPENHO.TXT" give the same description.
    DescricaoPAD d = Monta(arquivo.toString(), contexto);
    if (d.arquivo.isEmpty())
        return std::nullopt;
    d.chave = ChavePAD(d.arquivo.toUpper());
    // Domains are applied last, after the layout and key are in place.
    AplicaDominiosPAD(d);
    return d;
}

DescricaoPAD DescricaoPADObrigatoria(QStringView arquivo, const ContextoPAD &contexto)
{
    std::optional<DescricaoPAD> d = DescricaoArquivoPAD(arquivo, contexto);
    // Unknown names end in a logic_error whose message carries the name as given; known ones are
    // moved out of the optional.
    if (!d)
        throw std::logic_error("arquivo PAD sem descrição: " + arquivo.toString().toStdString());
    return std::move(*d);
}

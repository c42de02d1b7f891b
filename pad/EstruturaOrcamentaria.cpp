// The budget classification files: organs, units, functions, sub-functions, programmes,
// projects and activities, rubrics and resources.
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

namespace {
CampoLayout Exercicio()
{
    return {QString(), TipoCampo::Numerico, 4, [](const RegistroConsulta &) { return ExercicioAtual; }};
}

// Level of a rubric code: how many of its leading positions carry the classification.
int NivelConta15(const QString &conta)
{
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
} // namespace

void TdmPAD::ORGAO()
{
    const QString tipo = TipoEntidadeLookup(false);
    QString sql = QStringLiteral("SELECT DISTINCT A.ORGAO, A.NOME FROM TABORGAO A WHERE A.PODER < 90");
    if (tipo == QLatin1String("1"))
        sql += QStringLiteral(" AND EXISTS (SELECT ORGAO FROM TABUNIDADE WHERE TABUNIDADE.ORGAO = A.ORGAO AND "
                              "TABUNIDADE.CODTCE <> '02') ");
    if (ParamCadRelacFicha == QLatin1String("S"))
        sql += QStringLiteral(" AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO) ");
    sql += QStringLiteral(" ORDER BY A.PODER, A.ORGAO");
    static const LayoutPAD layout = {
        Exercicio(),
        {QStringLiteral("ORGAO"), TipoCampo::Numerico, 2},
        {QStringLiteral("NOME"), TipoCampo::TextoAparado, 80},
    };
    GravaArquivo({QStringLiteral("ORGAO.TXT"), QStringLiteral("2.1. ORGÃO "), 86}, sql, layout);
}

void TdmPAD::UNIORCAM()
{
    QString cgc;
    const QString tipo = TipoEntidadeLookup(true, &cgc);
    QString sql = QStringLiteral("SELECT DISTINCT A.ORGAO, A.UNIDADE, A.CODTCE, A.NOME  FROM TABUNIDADE A  WHERE A.PODER < 90");
    if (tipo == QLatin1String("1"))
        sql += QStringLiteral(" AND CODTCE <> '02' ");
    else if (tipo == QLatin1String("2"))
        sql += QStringLiteral(" AND CODTCE = '02' ");
    if (ParamCadRelacFicha == QLatin1String("S"))
        sql += QStringLiteral(" AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
                              "AND B.UNIDADE = A.UNIDADE) ");
    // The unit as a last key: the units of one organ in a stable order.
    sql += QStringLiteral(" ORDER BY A.PODER, A.ORGAO, A.UNIDADE");
    const LayoutPAD layout = {
        Exercicio(),
        {QStringLiteral("ORGAO"), TipoCampo::Numerico, 2},
        {QStringLiteral("UNIDADE"), TipoCampo::Numerico, 2},
        {QStringLiteral("NOME"), TipoCampo::Texto, 80},
        {QStringLiteral("CODTCE"), TipoCampo::Numerico, 2},
        {QString(), TipoCampo::Numerico, 14, [cgc](const RegistroConsulta &) { return cgc; }},
    };
    ArquivoPAD arquivo{QStringLiteral("UNIORCAM.TXT"), QStringLiteral("2.2. UNIDADE ORÇAMENTÁRIA"), 104};
    // The prefeitura's filter on the court's code leaves out the units that have none.
    if (tipo == QLatin1String("1"))
        arquivo.verificacoes = [this] { AvisaUnidadesSemCodigoTCE(); };
    GravaArquivo(arquivo, sql, layout);
}

void TdmPAD::FUNCAO()
{
    static const LayoutPAD layout = {
        Exercicio(),
        {QStringLiteral("FUNCAO"), TipoCampo::Numerico, 2},
        {QStringLiteral("NOME"), TipoCampo::Texto, 80},
    };
    GravaArquivo({QStringLiteral("FUNCAO.TXT"), QStringLiteral("2.3. FUNÇÃO"), 86},
                 QStringLiteral("SELECT DISTINCT A.FUNCAO, A.NOME FROM TABFUNCAO A ORDER BY A.FUNCAO"), layout);
}

void TdmPAD::SUBFUNC()
{
    static const LayoutPAD layout = {
        Exercicio(),
        {QStringLiteral("SUBFUNCAO"), TipoCampo::Numerico, 3},
        {QStringLiteral("NOME"), TipoCampo::Texto, 80},
    };
    GravaArquivo({QStringLiteral("SUBFUNC.TXT"), QStringLiteral("2.4. SUB FUNÇÃO"), 87},
                 QStringLiteral("SELECT DISTINCT A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A ORDER BY A.SUBFUNCAO"), layout);
}

void TdmPAD::PROGRAMA()
{
    static const LayoutPAD layout = {
        Exercicio(),
        {QStringLiteral("PROGRAMA"), TipoCampo::Numerico, 4},
        {QStringLiteral("NOME"), TipoCampo::Texto, 80},
    };
    GravaArquivo({QStringLiteral("PROGRAMA.TXT"), QStringLiteral("2.5. PROGRAMA"), 88},
                 QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME FROM TABPROGRAMA A ORDER BY 1"), layout);
}

void TdmPAD::PROJATIV()
{
    static const LayoutPAD layout = {
        Exercicio(),
        {QStringLiteral("PROJATIV"), TipoCampo::Numerico, 5},
        {QStringLiteral("NOME"), TipoCampo::Texto, 80},
        {QStringLiteral("TIPO"), TipoCampo::Numerico, 2},
    };
    GravaArquivo({QStringLiteral("PROJATIV.TXT"), QStringLiteral("2.7. PROJETO ATIVIDADE"), 91},
                 QStringLiteral("SELECT DISTINCT A.PROJATIV, A.NOME, 2 AS TIPO FROM TABPROJATIV A ORDER BY 1"), layout);
}

void TdmPAD::RUBRICA()
{
    // The commitments reduced first to the few columns the rubrics take from them: the
    // distinct rows are the same, and the engine no longer sorts every commitment joined to
    // its rubric's name.
    const QString base = QStringLiteral(
        " FROM TABCATEC A LEFT JOIN (SELECT DISTINCT CATEC, DESDOBRO, SUBDESDOBRO, "
        "COALESCE(ANO_RESTO, SUBSTRING(DATAE FROM 1 FOR 4)) AS ANO FROM DESPES) B ON B.CATEC = A.CATEC "
        "WHERE A.VALIDO = 'S'");
    const QString ano = QStringLiteral("B.ANO AS ANO");
    const QString sql =
        QStringLiteral("SELECT DISTINCT A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO||'000000' AS CATEC, "
                       "A.NOME, A.TIPO_CAT, ")
        + ano + base
        + QStringLiteral(" UNION SELECT DISTINCT A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||"
                         "COALESCE(B.DESDOBRO, A.DESDOBRO)||COALESCE(REPLACE(B.SUBDESDOBRO, '.', ''), '000000') AS CATEC, "
                         "A.NOME, A.TIPO_CAT, ")
        + ano + base + QStringLiteral(" ORDER BY 1, 4"); // the years of one rubric in order
    const QString prefixo = ParamRubZeros;
    const LayoutPAD layout = {
        {QString(), TipoCampo::Numerico, 4,
         [](const RegistroConsulta &l) {
             const QString ano = l.texto(QStringLiteral("ANO")).trimmed();
             return ano.isEmpty() ? ExercicioAtual : ano;
         }},
        {QString(), TipoCampo::Numerico, 15,
         [prefixo](const RegistroConsulta &l) { return (prefixo + l.texto(QStringLiteral("CATEC"))).left(15); }},
        {QStringLiteral("NOME"), TipoCampo::Texto, 110},
        {QStringLiteral("TIPO_CAT"), TipoCampo::Texto, 1},
        {QString(), TipoCampo::Numerico, 2,
         [](const RegistroConsulta &l) { return QString::number(NivelConta15(l.texto(QStringLiteral("CATEC")))); }},
    };
    GravaArquivo({QStringLiteral("RUBRICA.txt"), QStringLiteral("2.8. RÚBRICA "), 132},
                 sql, layout);
}

void TdmPAD::RECURSO()
{
    const ArquivoPAD arquivo{QStringLiteral("RECURSO.txt"), QStringLiteral("2.9. RECURSO "), 244};
    if (ParamSIAPC == QLatin1String("F")) {
        static const LayoutPAD layout = {
            {QStringLiteral("FONCODIGO"), TipoCampo::Numerico, 4},
            {QStringLiteral("FONCODIGODESC"), TipoCampo::Texto, 80},
            {QStringLiteral("FONCODIGODESC"), TipoCampo::Texto, 160},
        };
        GravaArquivo(arquivo, QStringLiteral("SELECT A.FONCODIGO, A.FONCODIGODESC FROM FONCODIGO A ORDER BY A.FONCODIGO"),
                     layout);
        return;
    }
    static const LayoutPAD layout = {
        {QString(), TipoCampo::Numerico, 4,
         [](const RegistroConsulta &l) {
             return l.texto(QStringLiteral("VINGRUPO")).mid(2, 1) + l.texto(QStringLiteral("VINCODIGO"));
         }},
        {QStringLiteral("VINCODIGONOME"), TipoCampo::Texto, 80},
        {QStringLiteral("DETALHAMENTO"), TipoCampo::Texto, 160},
    };
    GravaArquivo(arquivo,
                 QStringLiteral("SELECT A.VINGRUPO, A.VINCODIGO, A.VINCODIGONOME, COALESCE(A.DETALHAMENTO, "
                                "A.VINCODIGONOME) AS DETALHAMENTO  FROM VINCODIGO A WHERE A.VINGRUPO < 10 ORDER BY "
                                "A.VINGRUPO, A.VINCODIGO"),
                 layout);
}

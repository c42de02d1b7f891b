// The budget classification files: organs, units, functions, sub-functions, programmes,
// projects and activities, rubrics and resources.
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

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
    const DescricaoPAD d = Descricao(u"ORGAO.TXT");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.1. ORGÃO ")), sql, d.campos);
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
    DescricaoPAD d = Descricao(u"UNIORCAM.TXT");
    Calcula(d.campos, u"CNPJ", [cgc](const RegistroConsulta &) { return cgc; });
    ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("2.2. UNIDADE ORÇAMENTÁRIA"));
    // The prefeitura's filter on the court's code leaves out the units that have none.
    if (tipo == QLatin1String("1"))
        arquivo.verificacoes = [this] { AvisaUnidadesSemCodigoTCE(); };
    GravaArquivo(arquivo, sql, d.campos);
}

void TdmPAD::FUNCAO()
{
    const DescricaoPAD d = Descricao(u"FUNCAO.TXT");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.3. FUNÇÃO")),
                 QStringLiteral("SELECT DISTINCT A.FUNCAO, A.NOME FROM TABFUNCAO A ORDER BY A.FUNCAO"), d.campos);
}

void TdmPAD::SUBFUNC()
{
    const DescricaoPAD d = Descricao(u"SUBFUNC.TXT");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.4. SUB FUNÇÃO")),
                 QStringLiteral("SELECT DISTINCT A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A ORDER BY A.SUBFUNCAO"), d.campos);
}

void TdmPAD::PROGRAMA()
{
    const DescricaoPAD d = Descricao(u"PROGRAMA.TXT");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.5. PROGRAMA")),
                 QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME FROM TABPROGRAMA A ORDER BY 1"), d.campos);
}

void TdmPAD::PROJATIV()
{
    const DescricaoPAD d = Descricao(u"PROJATIV.TXT");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.7. PROJETO ATIVIDADE")),
                 QStringLiteral("SELECT DISTINCT A.PROJATIV, A.NOME, 2 AS TIPO FROM TABPROJATIV A ORDER BY 1"), d.campos);
}

void TdmPAD::RUBRICA()
{
    // The commitments reduced first to the few columns the rubrics take from them: the
    // distinct rows are the same, and the engine no longer sorts every commitment joined to
    // its rubric's name. Each rubric row gives two codes, its own element's and its
    // commitments' breakdown: made from one pass over the commitments (a union of the two
    // read them twice, the cost growing faster than the table).
    const QString elemento = QStringLiteral("A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||");
    const QString sql =
        QStringLiteral("SELECT DISTINCT CASE WHEN K.K = 1 THEN ") + elemento
        + QStringLiteral("A.DESDOBRO||'000000' ELSE ") + elemento
        + QStringLiteral("COALESCE(B.DESDOBRO, A.DESDOBRO)||COALESCE(REPLACE(B.SUBDESDOBRO, '.', ''), '000000') END "
                         "AS CATEC, A.NOME, A.TIPO_CAT, B.ANO AS ANO "
                         "FROM TABCATEC A LEFT JOIN (SELECT DISTINCT CATEC, DESDOBRO, SUBDESDOBRO, "
                         "COALESCE(ANO_RESTO, SUBSTRING(DATAE FROM 1 FOR 4)) AS ANO FROM DESPES) B ON B.CATEC = A.CATEC "
                         "CROSS JOIN (SELECT 1 AS K FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE) K "
                         "WHERE A.VALIDO = 'S' ORDER BY 1, 4"); // the years of one rubric in order
    const DescricaoPAD d = Descricao(u"RUBRICA.txt");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.8. RÚBRICA ")), sql, d.campos);
}

void TdmPAD::RECURSO()
{
    const DescricaoPAD d = Descricao(u"RECURSO.txt");
    const QString sql =
        ParamSIAPC == QLatin1String("F")
            ? QStringLiteral("SELECT A.FONCODIGO, A.FONCODIGODESC FROM FONCODIGO A ORDER BY A.FONCODIGO")
            : QStringLiteral("SELECT A.VINGRUPO, A.VINCODIGO, A.VINCODIGONOME, COALESCE(A.DETALHAMENTO, "
                             "A.VINCODIGONOME) AS DETALHAMENTO  FROM VINCODIGO A WHERE A.VINGRUPO < 10 ORDER BY "
                             "A.VINGRUPO, A.VINCODIGO");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.9. RECURSO ")), sql, d.campos);
}

// The budget execution files: commitments, settlements and payments.
#include "common/funcoes.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

namespace {
// Ordinary allocations, and extra-budgetary ones only on the accounts the court wants.
QString CondicaoFicha(const QString &alias)
{
    return QStringLiteral("((%1.EXTRA = 'N') OR ((%1.EXTRA = 'S') AND (%1.BALCO LIKE '3211%' OR %1.BALCO LIKE '3212%')))")
        .arg(alias);
}

// The key of a record of the three execution files in the error list.
QString ChaveEmpenho(const RegistroConsulta &l)
{
    return QStringLiteral("EMPENHO: ") + l.texto(QStringLiteral("NEMPG"));
}
} // namespace

void TdmPAD::EMPENHO()
{
    // The history look-up goes by the commitment number's index alone ("+ 0" keeps the engine
    // off the allocation index): intersecting it with an index of a few dozen distinct
    // allocations made the query grow with the square of the commitments. The rows, and which
    // history comes first, stay the same.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT B.EMPRESA, "
            "COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO) AS ORGAO, "
            "COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE) AS UNIDADE, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS FUNCAO, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS SUBFUNCAO, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS PROGRAMA, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS PROJATIV, "
            "COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA) || "
            "COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO) || "
            "COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE) || "
            "COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO) || "
            "COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO) || "
            "COALESCE(REPLACE(A.SUBDESDOBRO,'.',''), '000000') AS RUBRICA_DESPESA, "
            "A.VINGRUPO, A.VINCODIGO, COALESCE(A.FRC, B.FONCODIGO) AS FONTE, "
            "A.NEMPG, A.DATAE, CAST(A.VADEM AS VARCHAR(24)) AS VADEM, A.CODIF, "
            "COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO, "
            "(SELECT FIRST 1 H.PRODU FROM DESPES H WHERE H.NEMPG = A.NEMPG AND H.FICHA + 0 = A.FICHA) AS PRODU, "
            "REPLACE(A.PROCLIC,'/','') AS PROCLIC, "
            "COALESCE(A.ANO_RESTO, SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, "
            "COALESCE(A.CPECULIAR, '000') AS CARACTERISTICA_PECULIAR, "
            "A.NUMLIC "
            "FROM DESPES A "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
            "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
            "LEFT JOIN CADLIC E ON E.NUMLIC = A.NUMLIC "
            "WHERE (A.VADEM <> 0.00) AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) AND ")
        + CondicaoFicha(QStringLiteral("B")) + Filtro(QStringLiteral("B")) + QStringLiteral(" AND (A.DATAE <= '")
        + periodo.sqlFim() + QStringLiteral("') ORDER BY A.NEMPG");

    const DescricaoPAD d = Descricao(u"EMPENHO.txt");
    GravaArquivo(ArquivoDe(d, QStringLiteral("1.1. EMPENHO "), ChaveEmpenho), sql, d.campos);
}

void TdmPAD::LIQUIDAC()
{
    // The joins by number go by hashing ("+ 0" keeps the engine off their indexes): a pass over
    // each table instead of three index look-ups per settlement. The grouping fixes the rows and
    // their order.
    const QString sql =
        QStringLiteral("SELECT B.EMPRESA, P.NEMPG, A.NUMSUB, A.DATAE, P.DATAE AS DATA_EMPENHO, A.PRODU, N.NOTA, N.SERIE, "
                       "CASE WHEN COALESCE(N.NOTA, '0') <> '0' THEN 'S' ELSE 'N' END AS EXISTE_NOTA, "
                       "COALESCE(P.ANO_RESTO, SUBSTRING(P.DATAE FROM 1 FOR 4)) AS ANO, "
                       "CAST(SUM(COALESCE(A.VADEM,0)) AS VARCHAR(24)) AS VAPAG "
                       "FROM VIEWLIQ A "
                       "INNER JOIN DESPES P ON P.PKEMP + 0 = A.PKEMP + 0 "
                       "INNER JOIN DESDIS B ON B.FICHA + 0 = P.FICHA + 0 "
                       "INNER JOIN DESFOR C ON C.CODIF + 0 = P.CODIF + 0 "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                       "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                       "WHERE (A.DATAE <= '")
        + periodo.sqlFim() + QStringLiteral("') AND ") + CondicaoFicha(QStringLiteral("B"))
        + QStringLiteral(" AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) AND (A.VADEM <> 0.00) ")
        + Filtro(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10");

    const DescricaoPAD d = Descricao(u"LIQUIDAC.txt");
    GravaArquivo(ArquivoDe(d, QStringLiteral("1.2. LIQUIDAÇÃO "),
                           [](const RegistroConsulta &l) {
                               return ChaveEmpenho(l) + QStringLiteral(", LIQUIDAÇÃO: ") + l.texto(QStringLiteral("NUMSUB"));
                           }),
                 sql, d.campos);
}

void TdmPAD::PAGAMENT()
{
    const bool semCamara = TipoEntidadeLookup(false) == QLatin1String("1");
    // The commitment and allocation joined by hashing, as in LIQUIDAC.
    QString sql =
        QStringLiteral("SELECT C.EMPRESA, A.NEMPG, A.ORDPGSEQ, COALESCE(E.NUMLIQ, 1) AS NUMLIQ, B.DATAE, A.DTLAN, "
                       "CAST(A.VALOR AS VARCHAR(24)) AS VALOR, "
                       "B.PRODU, C.ORGAO||C.UNIDADE AS CODLO, D.BALCO_TCE AS CREDITO, T.CODTCE, "
                       "COALESCE(B.ANO_RESTO, SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO, "
                       "CASE WHEN SUBSTRING(COALESCE(B.BALCO_CREDITO, '0') FROM 1 FOR 1) = '2' "
                       "THEN B.BALCO_CREDITO ELSE '213110100' END AS DEBITO "
                       "FROM RATEIO_PAGAMENTO A "
                       "INNER JOIN DESPES B ON B.PKEMP + 0 = A.PKEMP + 0 "
                       "INNER JOIN DESDIS C ON C.FICHA + 0 = B.FICHA + 0 "
                       "INNER JOIN DESCON D ON D.CONTA = A.CONTA "
                       "LEFT JOIN DESSUB E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = COALESCE(B.CODLO_ANT, C.CODLO) "
                       "WHERE (A.DTLAN <= '")
        + periodo.sqlFim() + QStringLiteral("') AND ") + CondicaoFicha(QStringLiteral("C"))
        + QStringLiteral(" AND (B.REFORCO <> 'S' OR B.REFORCO IS NULL) AND (B.VADEM <> 0.00) ")
        + Filtro(QStringLiteral("C"));
    // The prefeitura does not report the payments of the câmara's units.
    if (semCamara)
        sql += QStringLiteral(" AND T.CODTCE <> '02'");
    sql += QStringLiteral(" ORDER BY 1,2,4");

    const DescricaoPAD d = Descricao(u"PAGAMENT.txt");
    ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("1.3. PAGAMENTO "), [](const RegistroConsulta &l) {
        return ChaveEmpenho(l) + QStringLiteral(", PAGAMENTO: ") + l.texto(QStringLiteral("ORDPGSEQ"));
    });
    // The filter on the court's code leaves out the payments of units that have none.
    if (semCamara)
        arquivo.verificacoes = [this] { AvisaUnidadesSemCodigoTCE(); };
    GravaArquivo(arquivo, sql, d.campos);
}

// The creditor register, the bank and cash accounts and the (empty) credit operations file.
#include "common/funcoes.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

void TdmPAD::CREDOR()
{
    const DescricaoPAD d = Descricao(u"CREDOR.TXT");
    GravaArquivo(ArquivoDe(d, QStringLiteral("2.10. CREDOR ")),
                 QStringLiteral("SELECT DISTINCT   A.CODIF, A.NOME, INSMF, INEST, INSCIM,   ENDER, CEPCI, UF, CEP, "
                                "TELEF, FAX FROM DESFOR A ORDER BY 1"),
                 d.campos);
}

void TdmPAD::CTA_DISP()
{
    // The accounts query has no WHERE of its own: its copy of the filter opens one.
    QString filtro = Filtro(QStringLiteral("b"));
    filtro.replace(QStringLiteral("AND"), QStringLiteral("WHERE"));
    const QString sql =
        QStringLiteral("select distinct   c.BALCO_TCE, a.BANCO, a.AGENCIA, ") + CampoContaDisp
        + QStringLiteral(" a.ORGAO_TCE, a.UNIDADE_TCE, c.VINGRUPO, c.VINCODIGO, c.FONCODIGO as FONTE, "
                         "b.TIPO_TCE4 as UNIORCAM, "
                         "case substring(a.BALCO from 1 for 4) when '3111' then 1 when '3112' then 2 "
                         "when '3114' then 3 else 4 end as TIPO, "
                         "case b.TIPO when 1 then 1 when 2 then 2 when 8 then 3 else 1 end as CLASSIF "
                         "from DESCON a inner join DESCON_DETALHE c on c.CONTA = a.CONTA "
                         "inner join TABEMPRESA b on b.EMPRESA = a.EMPRESA ")
        + filtro
        + QStringLiteral(" and exists ( select Z.BALCO from CONPLA_TCE_MES Z inner join CONPLA_TCE x ON x.BALCO = "
                         "z.BALCO where z.BALCO = c.BALCO_TCE and (z.MES > 0) and z.UG = a.EMPRESA and (z.MES <= ")
        + QString::number(periodo.mesFim())
        + QStringLiteral(") ) and c.BALCO_TCE not like '11351%' order by c.BALCO_TCE");

    const DescricaoPAD d = Descricao(u"CTA_DISP.txt");
    GravaArquivo(ArquivoDe(d, QStringLiteral("3.1. ELENCO DE DISPONIBILIDADES ")), sql, d.campos);
}

void TdmPAD::CTA_OPER()
{
    // Credit operations are not kept by the suite: header and trailer only, reported as a
    // file without information.
    const DescricaoPAD d = Descricao(u"CTA_OPER.txt");
    GravaArquivo(ArquivoDe(d, QStringLiteral("3.2. OPERAÇÕES ")), QString(), d.campos);
}

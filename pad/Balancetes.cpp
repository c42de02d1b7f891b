// The trial balances of the court's chart: the period's (BAL_VER) and, in the sixth bimonth,
// the closing months' (BVER_ENC). Both read the monthly balances; a group run takes the 82111
// accounts from the daily entries instead, one line per entity and resource.
#include "formatos/ContasTribunal.h"

#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

namespace {

// The court unit of a line: analytic accounts carry their entity's, the others none.
const QString kUnidade = QStringLiteral("CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END");
const QString kUnidadeZ = QStringLiteral("CASE WHEN Y.TIPO = 'A' THEN X.TIPO_TCE4 ELSE '0000' END");

// The balance columns in file order. The four balances hold each side's sum; a group run
// nets them when it writes the line.
const QString kSaldoAnteriorDevedor = QStringLiteral("SALDO_ANTERIOR_DEVEDOR");
const QString kSaldoAnteriorCredor = QStringLiteral("SALDO_ANTERIOR_CREDOR");
const QString kDebito = QStringLiteral("DEBITO");
const QString kCredito = QStringLiteral("CREDITO");
const QString kSaldoAtualDevedor = QStringLiteral("SALDO_ATUAL_DEVEDOR");
const QString kSaldoAtualCredor = QStringLiteral("SALDO_ATUAL_CREDOR");

// Which trial balance a query is for: the months of its balances and movements.
struct MesesBalancete
{
    int mesAnterior = 0; // month whose opening balance opens the line
    int mesAtual = 0;    // month whose closing balance closes it
    bool encerramento = false;
};

// The sums the queries are made of, correlated with the row A (and its unit and ISF).
class SomasBalancete
{
public:
    SomasBalancete(const TdmPAD &pad, bool porGrupo) : m_pad(pad), m_porGrupo(porGrupo) {}

    // Monthly balances of the account in the months, of one sign of the field.
    QString M(const QString &campo, bool positivo, const QString &meses) const
    {
        QString sql = QStringLiteral("(SELECT COALESCE(SUM(Z.") + campo
                      + QStringLiteral("),0) FROM CONPLA_TCE_MES Z INNER JOIN TABEMPRESA X ON X.EMPRESA = Z.UG");
        if (m_porGrupo)
            sql += QStringLiteral(" INNER JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO");
        sql += QStringLiteral(" WHERE Z.BALCO = A.BALCO") + m_pad.Filtro(QStringLiteral("X")) + QStringLiteral(" AND Z.")
               + campo + (positivo ? QStringLiteral(" >= 0.00") : QStringLiteral(" < 0.00"))
               + QStringLiteral(" AND Z.MES IN (") + meses
               + QStringLiteral(") AND COALESCE(Z.ISF, '-') = COALESCE(A.ISF, '-')");
        // Several entities share an account: each court unit sums its own.
        if (m_porGrupo)
            sql += QStringLiteral(" AND ") + kUnidadeZ + QStringLiteral(" = ") + kUnidade;
        return sql + QLatin1Char(')');
    }
    // The credit side of the field: its negative balances, as a positive amount.
    QString MNegativo(const QString &campo, const QString &meses) const
    {
        return QStringLiteral("(-1 * ") + M(campo, false, meses) + QLatin1Char(')');
    }
    // Daily entries of the row's 82111 account, entity, resource and ISF: debits or credits.
    static QString D(const QString &condicao) { return Diario(QStringLiteral("DEBIT"), condicao); }
    static QString K(const QString &condicao) { return Diario(QStringLiteral("CREDI"), condicao); }

private:
    static QString Diario(const QString &campo, const QString &condicao)
    {
        return QStringLiteral("(SELECT COALESCE(SUM(X.") + campo
               + QStringLiteral("), 0.00) FROM CONDIA_TCE X WHERE X.BALCO LIKE '82111%'") + condicao
               + QStringLiteral(" AND X.BALCO = A.BALCO AND X.UG = A.UG AND COALESCE(X.FONCODIGO, '0000') = "
                                "COALESCE(A.FONCODIGO, '0000') AND COALESCE(X.ISF, '-') = COALESCE(A.ISF, '-'))");
    }

    const TdmPAD &m_pad;
    bool m_porGrupo;
};

// The first columns of every part: the line's key.
QString Chave(const QString &ug, const QString &recurso)
{
    return QStringLiteral("SELECT ") + (ug.isEmpty() ? QString() : ug + QStringLiteral(" AS UG, ")) + kUnidade
           + QStringLiteral(" AS UNIORCAM, A.BALCO, C.TITCO, C.TIPO, C.GRUPO, C.D_C, COALESCE(A.ISF, '-') AS ISF, ")
           + recurso + QStringLiteral(" AS RECURSO_VINCULADO, ");
}

QString Valores(const QString &anteriorDevedor, const QString &anteriorCredor, const QString &debito,
                const QString &credito, const QString &atualDevedor, const QString &atualCredor)
{
    return Exato(anteriorDevedor, kSaldoAnteriorDevedor) + QStringLiteral(", ")
           + Exato(anteriorCredor, kSaldoAnteriorCredor) + QStringLiteral(", ") + Exato(debito, kDebito)
           + QStringLiteral(", ") + Exato(credito, kCredito) + QStringLiteral(", ")
           + Exato(atualDevedor, kSaldoAtualDevedor) + QStringLiteral(", ") + Exato(atualCredor, kSaldoAtualCredor);
}

const QString kDoMes = QStringLiteral(" FROM CONPLA_TCE_MES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
                                      "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO WHERE ");

// One entity: every account from the monthly balances, the 82111 accounts apart under
// resource 0001.
QString ConsultaEntidade(const TdmPAD &pad, const MesesBalancete &p)
{
    const SomasBalancete s(pad, false);
    const QString anterior = QString::number(p.mesAnterior);
    const QString atual = QString::number(p.mesAtual);
    // The period's debits and credits are those of its first and last month.
    const QString movimento = QString::number(pad.periodo.mesInicio()) + QStringLiteral(", ") + QString::number(pad.periodo.mesFim());
    const QString debito = p.encerramento ? QStringLiteral("SUM(A.DEBIT)") : s.M(QStringLiteral("DEBIT"), true, movimento);
    const QString credito = p.encerramento ? QStringLiteral("SUM(A.CREDI)") : s.M(QStringLiteral("CREDI"), true, movimento);
    const QString meses = p.encerramento ? QStringLiteral("(A.MES >= 11 AND A.MES <= 14)") : QStringLiteral("(A.MES <= 12)");
    const QString valores = Valores(s.M(QStringLiteral("SALDO_INICIAL"), true, anterior),
                                    s.MNegativo(QStringLiteral("SALDO_INICIAL"), anterior), debito, credito,
                                    s.M(QStringLiteral("SALDO_FINAL"), true, atual),
                                    s.MNegativo(QStringLiteral("SALDO_FINAL"), atual));
    auto parte = [&](const QString &recurso, const QString &contas) {
        return Chave(QString(), recurso) + valores + kDoMes
               + QStringLiteral("(A.CREDI <> 0 OR A.DEBIT <> 0 OR A.SALDO_FINAL <> 0) AND ") + meses
               + QStringLiteral(" AND A.BALCO ") + contas + pad.Filtro(QStringLiteral("B"))
               + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");
    };
    // ISF last: the order of lines of one account and unit must not depend on the engine.
    return parte(QStringLiteral("'0000'"), QStringLiteral("NOT LIKE '82111%'")) + QStringLiteral(" UNION ")
           + parte(QStringLiteral("'0001'"), QStringLiteral("LIKE '82111%'")) + QStringLiteral(" ORDER BY 2, 1, 7");
}

// A group: the 82111 accounts (except their root) from the daily entries, per entity and
// resource; the rest from the monthly balances, per court unit.
QString ConsultaGrupo(const TdmPAD &pad, const MesesBalancete &p)
{
    const SomasBalancete s(pad, true);
    const QString anterior = QString::number(p.mesAnterior);
    const QString atual = QString::number(p.mesAtual);
    const QString mesMovimento = QStringLiteral(" AND EXTRACT(MONTH FROM X.DATAE)");

    const QString mensal =
        Chave(QStringLiteral("''"), QStringLiteral("'0000'"))
        + Valores(s.M(QStringLiteral("SALDO_INICIAL"), true, anterior), s.MNegativo(QStringLiteral("SALDO_INICIAL"), anterior),
                  QStringLiteral("SUM(A.DEBIT)"), QStringLiteral("SUM(A.CREDI)"),
                  s.M(QStringLiteral("SALDO_FINAL"), true, atual), s.MNegativo(QStringLiteral("SALDO_FINAL"), atual))
        + kDoMes + QStringLiteral("(A.MES >= ") + anterior + QStringLiteral(" AND A.MES <= ") + atual
        + QStringLiteral(") AND ((A.BALCO NOT LIKE '82111%') OR (A.BALCO = '821110000000000'))")
        + pad.Filtro(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");

    QString anteriores, movimento, fechamento, linhas, entradas;
    if (p.encerramento) {
        anteriores = mesMovimento + QStringLiteral(" < (11)");
        movimento = mesMovimento + QStringLiteral(" IN (11, 12, 13, 14)");
        linhas = QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) IN (11, 12, 13, 14)");
    } else {
        // A period opening the year starts from the opening entries alone.
        anteriores = pad.periodo.sqlInicio() == QStringLiteral("01.01.") + pad.exercicio()
                         ? QStringLiteral(" AND X.IE = 1 ")
                         : mesMovimento + QStringLiteral(" < (") + QString::number(pad.periodo.mesInicio()) + QStringLiteral(") ");
        movimento = mesMovimento + QStringLiteral(" IN (") + QString::number(pad.periodo.mesInicio()) + QStringLiteral(", ")
                    + QString::number(pad.periodo.mesFim()) + QStringLiteral(") AND X.IE > 1");
        entradas = QStringLiteral(" AND A.IE > 1");
    }
    fechamento = mesMovimento + QStringLiteral(" <= (") + atual + QStringLiteral(")");
    const QString diario =
        Chave(QStringLiteral("A.UG"), QStringLiteral("COALESCE(A.FONCODIGO, '0000')"))
        + Valores(s.D(anteriores), s.K(anteriores), s.D(movimento), s.K(movimento), s.D(fechamento), s.K(fechamento))
        + QStringLiteral(" FROM CONDIA_TCE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG INNER JOIN CONPLA_TCE C ON "
                         "C.BALCO = A.BALCO")
        + entradas + QStringLiteral(" WHERE A.BALCO LIKE '82111%'") + pad.Filtro(QStringLiteral("B")) + linhas
        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
    // Entity and ISF last: the order of lines of one account, resource and unit must not
    // depend on the engine.
    return mensal + QStringLiteral(" UNION ") + diario + QStringLiteral(" ORDER BY 3, 9, 2, 1, 8");
}

// The record of both files, 261 characters; a group run writes net balances.
ArquivoPAD ArquivoBalancete(const DescricaoPAD &descricao, const QString &rotulo)
{
    return ArquivoDe(descricao, rotulo, [](const RegistroConsulta &l) {
        return QStringLiteral("CONTA: ") + l.texto(QStringLiteral("BALCO")) + QStringLiteral(", UNIORCAM: ")
               + l.texto(QStringLiteral("UNIORCAM"));
    });
}
} // namespace

void TdmPAD::BAL_VER()
{
    const MesesBalancete meses{periodo.mesInicio(), periodo.mesFim(), false};
    const DescricaoPAD d = Descricao(u"BAL_VER.txt");
    GravaArquivo(ArquivoBalancete(d, QStringLiteral("1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ")),
                 escolhas.porGrupo ? ConsultaGrupo(*this, meses) : ConsultaEntidade(*this, meses), d.campos);
}

void TdmPAD::BVER_ENC()
{
    const MesesBalancete meses{11, 14, true};
    const DescricaoPAD d = Descricao(u"BVER_ENC.txt");
    GravaArquivo(ArquivoBalancete(d, QStringLiteral("1.8. BALANCETE DE VERIFICAÇÃO COM ENCERRAMENTO - APLICÁVEL "
                                                    "SOMENTE NO 6º BIMESTRE ")),
                 escolhas.porGrupo ? ConsultaGrupo(*this, meses) : ConsultaEntidade(*this, meses), d.campos);
}

/*
 * Search filters, SQL and release actions for LicitaCon bids and contracts already marked as sent
 * to the court. The listing screens load rows with SqlLicitacoes or SqlContratos, then keep each
 * row that AceitaLicitacao or AceitaContrato accepts, reading its columns through the CampoLinha
 * callable. Releasing runs in one short transaction on m_conexao and either clears the sent mark
 * or sets it to 'X'. Each of these calls returns an empty string on success and a message for the
 * user otherwise, so callers show whatever non-empty text comes back.
 */
#include "licitacon/LiberacaoLicitacon.h"

#include "common/Excecoes.h"
#include "common/funcoes.h"
#include "data/Conexao.h"
#include "data/TransacaoCurta.h"
#include "licitacon/udmLicitacon.h"

#include <QHash>

namespace {
struct ModalidadeItem
{
    const char *item;
    const char *codigo;
};

// Pairs each modality label shown in the search box with the MODLIC value stored for it;
// ItensModalidade keeps this order.
const ModalidadeItem kModalidades[] = {
    {"DISPENSA", "DIS1"},         {"MAT / SERV - CONVITE", "CCO2"}, {"MAT / SERV - TOMADA", "TOM3"},
    {"MAT / SERV - CONCORRENCIA", "CON4"}, {"OBRA DISPENSA", "DIS8"}, {"OBRA CONVITE", "CCO5"},
    {"OBRA TOMADA", "TOM6"},      {"OBRA CONCORRENCIA", "CON7"},    {"INEXIGIBILIDADE", "INE9"},
    {"LEILÃO", "LEIL"},           {"CONCURSO", "CS01"},             {"PREGÃO PRESENCIAL", "PP01"},
    {"PREGÃO ELETRÔNICO", "PE01"},
};

// The COMP values each situation of the search stands for.
QStringList CompDaSituacao(const QString &situacao)
{
    // "ABERTA" covers two COMP values, so one search finds rows in either state. A situation
    // missing from this map yields an empty list, and no row passes that filter.
    static const QHash<QString, QStringList> mapa = {
        {QStringLiteral("ABERTA"), {QStringLiteral("0"), QStringLiteral("1")}},
        {QStringLiteral("CLASSIFICADA"), {QStringLiteral("2")}},
        {QStringLiteral("ENCERRADA"), {QStringLiteral("3")}},
        {QStringLiteral("ANULADA"), {QStringLiteral("4")}},
        {QStringLiteral("DESERTA"), {QStringLiteral("5")}},
        {QStringLiteral("FRACASSADA"), {QStringLiteral("6")}},
        {QStringLiteral("REVOGADA"), {QStringLiteral("7")}},
    };
    return mapa.value(situacao.trimmed());
}

QString Texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// Integer columns compare as numbers ("012" finds 12), text columns as typed.
bool Igual(const QVariant &valor, const QString &texto)
{
    bool okValor = false, okTexto = false;
    // Example: a column "012" and a typed "12" both parse, giving 12 == 12. If either side is not
    // a number, the comparison falls back to the exact, untrimmed text.
    const qint64 v = Texto(valor).trimmed().toLongLong(&okValor);
    const qint64 t = texto.toLongLong(&okTexto);
    if (okValor && okTexto)
        return v == t;
    return Texto(valor) == texto;
}

bool Contem(const QVariant &valor, const QString &pesquisa)
{
    return Texto(valor).toLower().contains(pesquisa.trimmed().toLower());
}

bool NoPeriodo(const QVariant &envio, const QDate &de, const QDate &ate)
{
    // With neither bound set, every row passes, even one with no send date. Once any bound is set,
    // a row whose DTENVIO_TCE does not convert to a date is rejected. Both bounds are inclusive.
    if (!de.isValid() && !ate.isValid())
        return true;
    const QDate data = envio.toDate();
    if (!data.isValid())
        return false;
    return (!de.isValid() || data >= de) && (!ate.isValid() || data <= ate);
}

// A process box that shows only its separator is an empty box.
bool ProcessoVazio(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("/");
}

QString Normaliza(const QString &texto, int digitos, const QString &exercicio)
{
    if (ProcessoVazio(texto))
        return texto;
    // The number is the first `digitos` characters, reduced by SomenteNumeros and zero-padded on
    // the left. The year is the two characters after the separator position. Example with 4
    // digits: "0012/23" gives "0012/23", while "0012" with exercise "2024" takes "24" from the
    // exercise and gives "0012/24".
    const QString numero = SomenteNumeros(texto.left(digitos));
    QString ano = SomenteNumeros(texto.mid(digitos + 1, 2));
    if (ano.isEmpty())
        ano = exercicio.trimmed().right(2);
    return numero.rightJustified(digitos, QLatin1Char('0')) + QLatin1Char('/') + ano.rightJustified(2, QLatin1Char('0'));
}

// Used when an UPDATE touches no row, which means the key no longer matches what the list showed.
const QString kRegistroSumiu = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

QString Falhou(const Erro &e)
{
    return QStringLiteral("Erro:") + e.mensagem() + QStringLiteral("\n\nOperação Cancelada!");
}
} // namespace

const QStringList &ItensModalidade()
{
    // Built once, on first use, from kModalidades in table order.
    static const QStringList itens = [] {
        QStringList r;
        for (const ModalidadeItem &m : kModalidades)
            r.append(QString::fromUtf8(m.item));
        return r;
    }();
    return itens;
}

QString CodigoModalidade(const QString &item)
{
    // Exact, case-sensitive match on the label. An unknown label gives an empty code, and
    // AceitaLicitacao then keeps only rows whose MODLIC text is empty.
    for (const ModalidadeItem &m : kModalidades)
        if (item == QString::fromUtf8(m.item))
            return QString::fromLatin1(m.codigo);
    return QString();
}

const QStringList &ItensSituacao()
{
    // The trailing empty entry lets the user pick no situation, which turns that filter off.
    static const QStringList itens = {QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"), QStringLiteral("DESERTA"),
                                      QStringLiteral("FRACASSADA"), QStringLiteral("REVOGADA"), QString()};
    return itens;
}

// Each filter applies only when its box is filled, and the first mismatch rejects the row. Both
// codTCE and numModalidade are compared with NUMPRO.
bool AceitaLicitacao(const PesquisaLicitacao &p, const CampoLinha &campo)
{
    if (!p.codTCE.trimmed().isEmpty() && !Igual(campo(QStringLiteral("NUMPRO")), p.codTCE.trimmed()))
        return false;
    if (!NoPeriodo(campo(QStringLiteral("DTENVIO_TCE")), p.envioDe, p.envioAte))
        return false;
    if (!ProcessoVazio(p.processo) && Texto(campo(QStringLiteral("PROCLIC"))) != p.processo)
        return false;
    // Only characters 3–4 of the typed year are compared, so "2024" is matched against ANO "24".
    // The SQL takes ANO from positions 8–9 of PROCLIC.
    if (!p.ano.trimmed().isEmpty() && Texto(campo(QStringLiteral("ANO"))) != p.ano.trimmed().mid(2, 2))
        return false;
    if (!p.modalidade.trimmed().isEmpty()
        && Texto(campo(QStringLiteral("MODLIC"))) != CodigoModalidade(p.modalidade))
        return false;
    if (!p.numModalidade.trimmed().isEmpty() && !Igual(campo(QStringLiteral("NUMPRO")), p.numModalidade.trimmed()))
        return false;
    // Unlike the other boxes, procAdm is tested for emptiness without trimming and compared
    // exactly.
    if (!p.procAdm.isEmpty() && Texto(campo(QStringLiteral("PROCESSO"))) != p.procAdm)
        return false;
    if (!p.anoAdm.trimmed().isEmpty() && !Igual(campo(QStringLiteral("PROCESSO_ANO")), p.anoAdm.trimmed()))
        return false;
    if (!p.objeto.trimmed().isEmpty() && !Contem(campo(QStringLiteral("DISCR")), p.objeto))
        return false;
    if (!p.situacao.trimmed().isEmpty()
        && !CompDaSituacao(p.situacao).contains(Texto(campo(QStringLiteral("COMP"))).trimmed()))
        return false;
    return true;
}

bool AceitaContrato(const PesquisaContrato &p, const CampoLinha &campo)
{
    // The contract text is trimmed before it is compared with CODIGO, but the process text is
    // compared exactly as typed.
    if (!ProcessoVazio(p.contrato) && Texto(campo(QStringLiteral("CODIGO"))) != p.contrato.trimmed())
        return false;
    if (!NoPeriodo(campo(QStringLiteral("DTENVIO_TCE")), p.envioDe, p.envioAte))
        return false;
    if (!ProcessoVazio(p.processo) && Texto(campo(QStringLiteral("PROCLIC"))) != p.processo)
        return false;
    if (!p.objeto.trimmed().isEmpty() && !Contem(campo(QStringLiteral("OBJETO")), p.objeto))
        return false;
    return true;
}

QString NormalizaProcesso(const QString &texto, const QString &exercicio)
{
    return Normaliza(texto, 6, exercicio);
}

QString NormalizaContrato(const QString &texto, const QString &exercicio)
{
    return Normaliza(texto, 4, exercicio);
}

QString LiberacaoLicitacon::SqlLicitacoes(const FiltroEntidade &empresas)
{
    // Only rows with ENVIOU_TCE = 'S' are listed, and the entity filter is appended to the same
    // WHERE for alias A. ORDER BY 5, 6 sorts by the ANO and NUMERO columns, newest first. TIPOLIC
    // is ITEM unless DISCR7 mentions GLOBAL; in that case it is LOTE when every CADPROLIC row of
    // the bid has a lot, and GLOBAL otherwise.
    return QStringLiteral(
               "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, "
               "SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, "
               "L.NUMLIC, L.PROCESSO, L.PROCESSO_ANO, L.EMPRESA, L.PROCLIC, L.LICIT, L.NUMPRO, L.DISCR, L.DTREAL, "
               "L.HORREAL, L.DATAE, L.HORABE, L.DTENC, L.HORENC, L.COMP, L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, "
               "L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, L.LIBERACOMPRA, L.REGISTROPRECO, L.CHAMADAPUB, "
               "L.CARONA, L.MODLIC, CAST(L.NUMPRO AS VARCHAR(60)) AS CODTCE, "
               "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S') AS DTPRAZO, "
               "TRIM(CASE L.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
               "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN 'FRACASSADA' "
               "WHEN '7' THEN 'REVOGADA' ELSE '' END) AS SITUACAO, "
               "TRIM(CASE WHEN L.REGISTROPRECO = 'S' THEN 'Sim' ELSE 'Não' END) AS REGPRECO, "
               "TRIM(CASE WHEN L.CHAMADAPUB = 'S' THEN 'Sim' ELSE 'Não' END) AS DESC_CHAMADAPUB, "
               "TRIM(CASE WHEN L.CARONA = 'S' THEN 'Sim' ELSE 'Não' END) AS DESC_CARONA, "
               "TRIM(CASE WHEN UPPER(L.DISCR7) LIKE '%GLOBAL%' THEN "
               "  CASE WHEN NOT EXISTS (SELECT 1 FROM CADPROLIC P WHERE P.NUMLIC = L.NUMLIC "
               "    AND COALESCE(TRIM(P.LOTELIC), '') = '') THEN 'LOTE' ELSE 'GLOBAL' END "
               "ELSE 'ITEM' END) AS TIPOLIC, "
               "COALESCE(L.VALOR, 0) AS VALORCOT, COALESCE(L.VALOR1, 0) AS VALORLIC "
               "FROM CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
               "WHERE A.ENVIOU_TCE = 'S' ")
           + empresas.sql(QStringLiteral("A")) + QStringLiteral(" ORDER BY 5 DESC, 6 DESC");
}

QString LiberacaoLicitacon::SqlContratos(const FiltroEntidade &empresas)
{
    // Lists contracts marked as sent, narrowed by the entity filter, ordered by CODIGO.
    return QStringLiteral(" select CODIGO, DTENVIO_TCE, ENVIOU_TCE, PROCLIC, VALCON, EMPENHADO, EMPENHADOANT, "
                          "LIQUIDADO, LIQUIDADOANT, ADITADO, SALDOEMPENHAR, SALDOLIQUIDAR, OBJETO  from CONTRATOS  "
                          "where (ENVIOU_TCE = 'S') ")
           + empresas.sql(QStringLiteral("CONTRATOS")) + QStringLiteral(" order by 1");
}

QString LiberacaoLicitacon::liberaLicitacao(const QString &nlicitacao, const QString &numlic, const QString &enviou)
{
    // Only a bid shown as sent can be released; anything else returns the message without touching
    // the database.
    if (enviou.trimmed() != QLatin1String("S"))
        return QStringLiteral("Licitação não Enviada ao TCE!!!");
    // A blank numlic means there is no CADLIC row linked to update, so only CADLICITACAO changes.
    const bool temCadlic = !EstaEmBranco(numlic);
    try {
        // Both marks or neither: a bid cleared on one side only would be reported with the
        // purchasing module still saying it was sent.
        ComTransacaoCurta(m_conexao.sql(), [&](TransacaoCurta &t) {
            const QString sql = temCadlic ? QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, "
                                                           "CADLIC = 'S' WHERE NLICITACAO = ?")
                                          : QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL "
                                                           "WHERE NLICITACAO = ?");
            // Throwing here leaves the lambda before the CADLIC update, so that table is never
            // changed for a vanished bid.
            if (t.executa(sql, {nlicitacao.trimmed()}) == 0)
                throw ErroBanco(kRegistroSumiu);
            if (temCadlic)
                t.executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL WHERE NUMLIC = ?"),
                          {numlic.trimmed()});
        });
    } catch (const Erro &e) {
        // Any Erro from the transaction becomes the user's message instead of propagating.
        return Falhou(e);
    }
    return QString();
}

QString LiberacaoLicitacon::remarcaLicitacao(const QString &nlicitacao, const QString &numlic, const QString &enviou)
{
    // For an unsent bid this is a silent no-op that still reports success.
    if (enviou.trimmed() != QLatin1String("S"))
        return QString();
    const bool temCadlic = !EstaEmBranco(numlic);
    try {
        ComTransacaoCurta(m_conexao.sql(), [&](TransacaoCurta &t) {
            // Sets the mark to 'X' instead of clearing it, and leaves DTENVIO_TCE as it is.
            const QString sql = temCadlic
                                    ? QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = 'X', CADLIC = 'S' WHERE NLICITACAO = ?")
                                    : QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = 'X' WHERE NLICITACAO = ?");
            if (t.executa(sql, {nlicitacao.trimmed()}) == 0)
                throw ErroBanco(kRegistroSumiu);
            if (temCadlic)
                t.executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = 'X' WHERE NUMLIC = ?"), {numlic.trimmed()});
        });
    } catch (const Erro &e) {
        return Falhou(e);
    }
    return QString();
}

QString LiberacaoLicitacon::liberaContrato(const QString &codigo, const QString &enviou)
{
    if (enviou.trimmed() != QLatin1String("S"))
        return QStringLiteral("Contrato não Enviado ao TCE!!!");
    // A blank code returns success without running any update.
    if (EstaEmBranco(codigo))
        return QString();
    try {
        ComTransacaoCurta(m_conexao.sql(), [&](TransacaoCurta &t) {
            // Clears both the mark and the send date, so the contract drops out of SqlContratos on
            // its next load.
            if (t.executa(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE CODIGO = ?"),
                          {codigo.trimmed()})
                == 0)
                throw ErroBanco(kRegistroSumiu);
        });
    } catch (const Erro &e) {
        return Falhou(e);
    }
    return QString();
}

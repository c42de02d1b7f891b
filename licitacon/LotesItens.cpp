// What was bid for and who offered what: LOTE and ITEM (estimated and adjudicated values
// with the winning supplier), PROPOSTA (each bidder's total), LOTE_PROP and ITEM_PROP (each
// bidder's offer per lot and per item).
#include "common/funcoes.h"
#include "data/Consulta.h"
#include "licitacon/ConsultasLicitacon.h"
#include "formatos/RegistrosLicitacon.h"
#include "licitacon/udmLicitacon.h"

#include <QDate>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

// How the stage result S of a bid is joined: the whole bid, per lot, per item.
enum class Ramo { Global, PorLote, PorItem };
// Order in which Uniao chains the per-branch SELECTs. The WHERE that FonteItens::de adds per
// branch decides which stage rows each branch takes.
constexpr Ramo kRamos[] = {Ramo::Global, Ramo::PorLote, Ramo::PorItem};

// The judgement level as an SQL literal with its quotes, so it drops straight into a SELECT list
// as TP_NIVEL_JULGAMENTO. NivelE later compares the trimmed column with "L" or "I".
QString Nivel(Ramo r)
{
    return r == Ramo::Global ? QStringLiteral("'G'") : r == Ramo::PorLote ? QStringLiteral("'L'") : QStringLiteral("'I'");
}

// Lot number per branch, always as text so the three SELECTs agree in type for the UNION. A
// whole-bid row without a lot becomes '1'. A lot row keeps the item's lot. A per-item row is
// numbered by the stage's ITEMP, else by the item itself.
QString NumeroLoteSql(Ramo r)
{
    switch (r) {
    case Ramo::Global:
        return QStringLiteral("COALESCE(I.LOTELIC, '1')");
    case Ramo::PorLote:
        return QStringLiteral("I.LOTELIC");
    case Ramo::PorItem:
        break;
    }
    // Reached only for PorItem; the other cases return inside the switch.
    return QStringLiteral("COALESCE(CAST(S.ITEMP AS VARCHAR(10)), CAST(I.ITEM AS VARCHAR(10)))");
}

// In per-item rows the item number is the item's own. In whole-bid and lot rows it repeats the lot
// number, so each lot is written as a single item; for example lot '3' in the PorLote branch gives
// NR_LOTE 3 and NR_ITEM 3.
QString NumeroItemSql(Ramo r)
{
    return r == Ramo::PorItem ? QStringLiteral("CAST(I.ITEM AS VARCHAR(10))") : NumeroLoteSql(r);
}

// COALESCE keeps a NULL description or unit from turning the whole concatenation NULL. For
// example, DISC1 'PAPEL A4 ' with UNID1 'CX' gives 'PAPEL A4 CX'.
QString DescricaoProdutoSql()
{
    return QStringLiteral("TRIM(COALESCE(P.DISC1, '')) || ' ' || COALESCE(P.UNID1, '')");
}

// Lot and whole-bid rows carry the literal LOTE, cast to the same VARCHAR(500) as the per-item
// substring so the UNION columns match.
QString DescricaoItemSql(Ramo r)
{
    return r == Ramo::PorItem ? QStringLiteral("SUBSTRING(P.DISC1 FROM 1 FOR 500)")
                              : QStringLiteral("CAST('LOTE' AS VARCHAR(500))");
}

// The per-item variant reads alias U, which de() joins only when FonteItens was built with
// `unidade` true; both callers that use this function do so.
QString UnidadeSql(Ramo r)
{
    return r == Ramo::PorItem ? QStringLiteral("U.SIGLA_TCE") : QStringLiteral("CAST('UN' AS VARCHAR(10))");
}

// Per-item rows get 'S' for products of type 'S' and 'M' for any other type, including NULL. Lot
// and whole-bid rows always get 'E'.
QString OrcamentoSql(Ramo r)
{
    return r == Ramo::PorItem ? QStringLiteral("CASE WHEN P.TIPOPRO = 'S' THEN 'S' ELSE 'M' END") : QStringLiteral("'E'");
}

// Result of the lot: deserted or failed by the stage, else by the bid's situation.
const QString kResultadoLote = QStringLiteral(
    "CASE WHEN COALESCE(S.ACEITO, 'S') = 'D' THEN 'D' WHEN COALESCE(S.ACEITO, 'S') = 'F' THEN 'F' "
    "WHEN L.COMP = '7' THEN 'R' WHEN L.COMP = '6' THEN 'F' WHEN L.COMP = '5' THEN 'D' ELSE 'A' END");

// The joins and conditions every item row shares; `vencedor` picks the variant: the stage
// result left joined with the winning supplier, or inner joined with each bidder's offer.
class FonteItens
{
public:
    // Computes the final-date SQL, the starting year and the bid filter on alias L once, so every
    // branch of one query shares the same text.
    FonteItens(const TdmLicitacon &lic, bool vencedor, bool unidade)
        : m_vencedor(vencedor), m_unidade(unidade), m_data(DataFinalSql(lic.DTFINAL)),
          m_ano(AnoInicialSql(lic.ANO_INICIAL_LIC)), m_filtro(lic.Filtro(QStringLiteral("L")))
    {
    }

    const QString &data() const { return m_data; }

    // Builds FROM … WHERE for one branch. Items (I) are joined to their bid (L, Z), the bid's
    // latest session (SS), the stage result (S), the product (P) and an optional lot (LO). Then
    // come the winner or offer joins, and last the branch condition.
    QString de(Ramo r) const
    {
        // The whole-bid branch adds no key, so every stage row of the session joins each item. The
        // branch condition at the end keeps only the row with no item and no lot.
        QString status = QStringLiteral("CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO");
        if (r == Ramo::PorLote)
            status += QStringLiteral(" AND S.LOTELIC = I.LOTELIC");
        else if (r == Ramo::PorItem)
            status += QStringLiteral(" AND S.ITEM = I.ITEM");

        QString sql = QStringLiteral(" FROM CADPROLIC I ");
        // The offer rows do not read the detail: joined, each quotation line behind an item
        // would add the offer to the item's sum once more.
        if (m_vencedor)
            sql += QStringLiteral(
                "INNER JOIN CADPROLIC_DETALHE IDX ON IDX.NUMLIC = I.NUMLIC AND IDX.ITEM_CADPROLIC = I.ITEM ");
        // The SS subquery pins the session to the highest number the bid has, so only the last
        // session's results count. Winner rows LEFT JOIN the stage, so an item without a stage
        // result still appears. For such an item kResultadoLote reads ACEITO as 'S'. Offer rows
        // need the stage to reach the offers.
        sql += QStringLiteral("INNER JOIN CADLIC L ON L.NUMLIC = I.NUMLIC "
                              "INNER JOIN CADLICITACAO Z ON Z.NUMLIC = L.NUMLIC "
                              "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = L.NUMLIC AND SS.SESSAO = "
                              "(SELECT MAX(us.SESSAO) FROM CADLIC_SESSAO us WHERE us.NUMLIC = L.NUMLIC) ")
               + (m_vencedor ? QStringLiteral("LEFT JOIN ") : QStringLiteral("INNER JOIN ")) + status
               + QStringLiteral(" INNER JOIN CADEST P ON P.CADPRO = I.CADPRO "
                                "LEFT JOIN CADLOTELIC LO ON LO.NUMLIC = I.NUMLIC AND LO.LOTELIC = I.LOTELIC ");
        // Left joined: a product without a registered unit keeps its lot and item in the file.
        if (m_unidade)
            sql += QStringLiteral("LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = P.UNID1 ");
        // The supplier written as winner (F) is the first found of three lookups. The first is the
        // lowest active bidder code with a CADPRO_FINAL row marked SUBEM = 1 for this stage item.
        // The second is the lowest active bidder code of the bid. The third is the quotation line
        // (CF) whose supplier equals its GANHOU and whose unit value is above zero. If none gives
        // a code, F's columns come back NULL.
        if (m_vencedor) {
            // %1 is filled with a table alias by the inner arg calls; a NULL status counts as
            // active.
            const QString ativo = QStringLiteral("(%1.STATUS IS NULL OR %1.STATUS = 'A')");
            sql += QStringLiteral(
                       "LEFT JOIN VCADORC CF ON CF.ID_CADORC = IDX.ID_CADORC AND CF.ITEM = IDX.ITEMORC "
                       "AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 AND CF.CODIF = CF.GANHOU "
                       "LEFT JOIN DESFOR F ON F.CODIF = COALESCE("
                       "(SELECT MIN(va.CODIF) FROM PROLICS va WHERE va.NUMLIC = L.NUMLIC AND %1 AND EXISTS "
                       "(SELECT 1 FROM CADPRO_FINAL vf WHERE vf.NUMLIC = va.NUMLIC AND vf.ULT_SESSAO = va.SESSAO "
                       "AND vf.CODIF = va.CODIF AND vf.ITEMP = S.ITEMP AND vf.SUBEM = 1)), "
                       "(SELECT MIN(vb.CODIF) FROM PROLICS vb WHERE vb.NUMLIC = L.NUMLIC AND %2), CF.CODIF) "
                       // the winner's own final row: every bidder's would add the losers' values
                       "LEFT JOIN CADPRO_FINAL CFIM ON CFIM.NUMLIC = S.NUMLIC AND CFIM.ULT_SESSAO = S.SESSAO "
                       "AND CFIM.ITEMP = S.ITEMP AND CFIM.SUBEM = 1 ")
                       .arg(ativo.arg(QStringLiteral("va")), ativo.arg(QStringLiteral("vb")));
            // Winner rows are cut by the bid's DATAE against the final date, while offer rows use
            // DTREAL.
            sql += QStringLiteral("WHERE L.DATAE <= ") + m_data;
        } else {
            // CPRO is each bidder's offer for the stage item. CPROF is that bidder's CADPRO_FINAL
            // row for the same session and item, when present. F is the bidder from CPROF, else
            // from CPRO. A is F's entry in the latest session. The EXISTS tests keep items that
            // have detail lines and bidders whose status is active or NULL, without adding rows.
            sql += QStringLiteral(
                "INNER JOIN CADPRO_PROPOSTA CPRO ON CPRO.NUMLIC = S.NUMLIC AND CPRO.SESSAO = S.SESSAO "
                "AND CPRO.ITEMP = S.ITEMP "
                "LEFT JOIN CADPRO_FINAL CPROF ON CPROF.NUMLIC = CPRO.NUMLIC AND CPROF.ULT_SESSAO = CPRO.SESSAO "
                "AND CPROF.CODIF = CPRO.CODIF AND CPROF.ITEMP = CPRO.ITEMP "
                "LEFT JOIN DESFOR F ON F.CODIF = COALESCE(CPROF.CODIF, CPRO.CODIF) "
                "LEFT JOIN PROLICS A ON A.NUMLIC = SS.NUMLIC AND A.SESSAO = SS.SESSAO AND A.CODIF = F.CODIF "
                "WHERE EXISTS (SELECT 1 FROM CADPROLIC_DETALHE IDX WHERE IDX.NUMLIC = I.NUMLIC "
                "AND IDX.ITEM_CADPROLIC = I.ITEM) "
                "AND EXISTS (SELECT 1 FROM PROLICS pa WHERE pa.NUMLIC = L.NUMLIC AND pa.CODIF = F.CODIF "
                "AND (pa.STATUS IS NULL OR pa.STATUS = 'A')) "
                "AND L.ESPECIETCE NOT IN (10, 11, 13) AND L.DTREAL <= ");
            sql += m_data;
        }
        // m_filtro sits between a complete condition and " AND ", so it must be empty or begin
        // with its own connective.
        sql += QStringLiteral(" AND EXTRACT(YEAR FROM L.DATAE) >= ") + m_ano + QStringLiteral(" AND ")
               + LicitacaoPendenteSql(QStringLiteral("Z")) + QLatin1Char(' ') + m_filtro + QStringLiteral(" AND ");
        // Whole-bid and lot branches both need a bid judged globally and a stage row with no item.
        // They differ only by the stage lot being NULL or empty versus filled. A winner row whose
        // stage join found nothing has S.LOTELIC NULL: it passes the whole-bid test, and
        // `S.LOTELIC <> ''` drops it from the lot branch.
        switch (r) {
        case Ramo::Global:
            sql += JulgamentoGlobalSql(QStringLiteral("L"))
                   + QStringLiteral(" AND S.ITEM IS NULL AND (S.LOTELIC IS NULL OR S.LOTELIC = '')");
            break;
        case Ramo::PorLote:
            sql += JulgamentoGlobalSql(QStringLiteral("L")) + QStringLiteral(" AND S.ITEM IS NULL AND S.LOTELIC <> ''");
            break;
        case Ramo::PorItem:
            sql += QStringLiteral("NOT ") + JulgamentoGlobalSql(QStringLiteral("L"));
            break;
        }
        return sql;
    }

    // The bid's columns every item row carries.
    QString licitacao() const
    {
        // Ends with ", " so the caller's columns follow directly. PROCLIC is carried for the error
        // messages of VerificaLote and for grouping.
        return QStringLiteral("L.NUMPRO AS NR_LICITACAO, L.ANO AS ANO_LICITACAO, L.PROCLIC AS PROCLIC, ")
               + ModalidadeSql(QStringLiteral("L.ESPECIETCE")) + QStringLiteral(" AS CD_TIPO_MODALIDADE, ");
    }

    // The bid's phase at the final date; callers alias it FASE, which the layouts compare with
    // "ADH".
    QString fase() const { return FaseAtualSql(QStringLiteral("Z"), m_data); }

private:
    // True builds the winner variant: detail, quotation and CADPRO_FINAL joins with LEFT JOINed
    // stage. False builds the per-bidder offer variant.
    bool m_vencedor;
    // Whether CADUNIMEDIDA is joined as U, which UnidadeSql(Ramo::PorItem) needs.
    bool m_unidade;
    // SQL text of the final date, used in WHERE and in fase().
    QString m_data;
    QString m_ano;
    QString m_filtro;
};

// The adjudicated value of an item row: a whole-bid or a lot's value shared among its items
// (six decimals, so that the lot's sum gives the value back), an item's own value.
QString HomologadoSql(Ramo r)
{
    // Casting before the division keeps six places in the quotient. For example, 100.00 over 4
    // items gives 25.000000 per item. A NULL CFIM gives NULL, which the outer SUM skips.
    const QString valor = QStringLiteral("CAST(CFIM.VATOF AS NUMERIC(18,6))");
    switch (r) {
    case Ramo::Global:
        // The divisor counts every CADPROLIC item of the bid, whatever its lot.
        return valor + QStringLiteral(" / (SELECT COUNT(*) FROM CADPROLIC hq WHERE hq.NUMLIC = I.NUMLIC)");
    case Ramo::PorLote:
        return valor
               + QStringLiteral(" / (SELECT COUNT(*) FROM CADPROLIC hq WHERE hq.NUMLIC = I.NUMLIC "
                                "AND hq.LOTELIC = S.LOTELIC)");
    case Ramo::PorItem:
        break;
    }
    return valor;
}

// The bidder's columns of an offer row.
QString ColunasOferta()
{
    // Result 'C' when the final row (else the offer row) has SUBEM 1, otherwise 'D'. Qualification
    // status 'A' is written 'H', other values pass through, and no A row gives NULL. The trailing
    // ", " lets the caller continue the list.
    return QStringLiteral("F.CODIF AS CODIF, F.NOME AS NOME, ") + TipoDocumentoSql(QStringLiteral("F"))
           + QStringLiteral(" AS TP_DOCUMENTO_LICITANTE, F.AUDESP_NUMERO AS NR_DOCUMENTO_LICITANTE, "
                            "CASE WHEN COALESCE(CPROF.SUBEM, CPRO.SUBEM) = 1 THEN 'C' ELSE 'D' END "
                            "AS TP_RESULTADO_PROPOSTA, L.OBRA AS OBRA, "
                            "CASE WHEN A.STATUS = 'A' THEN 'H' ELSE A.STATUS END AS TP_RESULTADO_HABILITACAO, "
                            "L.DTENV AS DT_HOMOLOGACAO, ");
}

// UNION, not UNION ALL, so a row produced alike by two branches is kept once. The isEmpty test
// keeps the first SELECT free of a leading UNION.
QString Uniao(const std::function<QString(Ramo)> &ramo)
{
    QString sql;
    for (Ramo r : kRamos)
        sql += (sql.isEmpty() ? QString() : QStringLiteral(" UNION ")) + ramo(r);
    return sql;
}

// Column names come in as C literals and are read as Latin-1.
QString Texto(const RegistroConsulta &l, const char *coluna)
{
    return l.texto(QString::fromLatin1(coluna));
}

// Trimmed, so padded CHAR values compare equal to short codes such as "ADH" or "S".
QString Aparado(const RegistroConsulta &l, const char *coluna)
{
    return Texto(l, coluna).trimmed();
}

QString Modalidade(const RegistroConsulta &l)
{
    return Aparado(l, "CD_TIPO_MODALIDADE");
}

// The modalities whose adjudication the court does not take in these files.
bool ComHomologado(const RegistroConsulta &l)
{
    // True only in phase ADH and outside the five listed modality codes.
    return Aparado(l, "FASE") == QLatin1String("ADH") && !Em(Modalidade(l), {"CPC", "RPO", "PRD", "PRI", "MAI"});
}

// For these three codes the layouts write the supplier in the FORNECEDOR fields instead of the
// VENCEDOR fields, so a row fills at most one of the two pairs.
bool Direta(const RegistroConsulta &l)
{
    return Em(Modalidade(l), {"PRD", "PRI", "RPO"});
}

// Used only together with a level test, to write "N" in TP_BENEFICIO_MICRO_EPP.
bool ComDisputa(const RegistroConsulta &l)
{
    return Em(Modalidade(l), {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"});
}

bool Obra(const RegistroConsulta &l)
{
    return Aparado(l, "OBRA") == QLatin1String("S");
}

// Compares with the level literal the query put in TP_NIVEL_JULGAMENTO.
bool NivelE(const RegistroConsulta &l, const char *nivel)
{
    return Aparado(l, "TP_NIVEL_JULGAMENTO") == QLatin1String(nivel);
}

QString DataTexto(const RegistroConsulta &l, const char *coluna)
{
    // A NULL or invalid date gives an empty field rather than a malformed one.
    const QDate d = l.data(QString::fromLatin1(coluna));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Exact decimal text as an integer of 10^-casas units (digits past them cut off).
qint64 Escalado(const QString &texto, int casas)
{
    // A leading '-' sets the sign. Characters other than digits, '.' and ',' are skipped. For
    // example, with casas 4, "12,3456" gives 123456 and "7" gives 70000; with casas 6, "1.5" gives
    // 1500000 and "0,123456789" gives 123456.
    const QString t = texto.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    qint64 n = 0;
    // -1 means no separator seen yet: digits are still whole units.
    int decimais = -1;
    for (const QChar c : t) {
        if (c == u'.' || c == u',') {
            decimais = 0;
        } else if (c.isDigit()) {
            // Digits beyond the requested places are dropped, which truncates and never rounds.
            if (decimais >= casas)
                continue;
            n = n * 10 + c.digitValue();
            if (decimais >= 0)
                ++decimais;
        }
    }
    // Pads the missing places. With no separator at all, every place is padded.
    for (int d = std::max(decimais, 0); d < casas; ++d)
        n *= 10;
    return negativo ? -n : n;
}

// The adjudicated unit value: total (six decimals) over quantity (four), in cents rounded
// half away from zero; empty with no quantity to divide by.
QString UnitarioHomologado(const QString &total, const QString &quantidade)
{
    // Zero quantity, including empty or non-numeric text, returns an empty field instead of
    // dividing by zero.
    const qint64 q = Escalado(quantidade, 4);
    if (q == 0)
        return QString();
    // 10^-6 / 10^-4 is 10^-2: the quotient of the two is already in cents
    qint64 t = Escalado(total, 6);
    // The sign moves to the numerator so the divisor is positive, which the rounding below needs.
    qint64 d = q;
    if (d < 0) {
        d = -d;
        t = -t;
    }
    // (2t + d) / (2d) is t/d plus one half, truncated, which rounds halves up for t ≥ 0; negatives
    // are mirrored. For example, total 10 over quantity 3 gives t 10000000 and d 30000, so
    // 20030000 / 60000 = 333, written 3,33. Total 0,05 over 2 gives 120000 / 40000 = 3, written
    // 0,03.
    const qint64 centavos = t >= 0 ? (2 * t + d) / (2 * d) : -((-2 * t + d) / (2 * d));
    return FormataDecimal(2, CentavosParaTexto(centavos));
}

using Calculo = std::function<QString(const RegistroConsulta &)>;

// Condition and value are moved into the lambda, so the returned field owns them. A false
// condition writes an empty string.
CampoLicitacon Quando(std::function<bool(const RegistroConsulta &)> condicao, Calculo valor)
{
    return Calculado([condicao = std::move(condicao), valor = std::move(valor)](const RegistroConsulta &l) {
        return condicao(l) ? valor(l) : QString();
    });
}

// Captures only the pointer. Every call here passes a string literal, whose storage lasts for the
// whole program.
Calculo Coluna(const char *coluna)
{
    return [coluna](const RegistroConsulta &l) { return Texto(l, coluna); };
}

Calculo Constante(const char *valor)
{
    return [valor](const RegistroConsulta &) { return QString::fromLatin1(valor); };
}

// An amount as the shared amount field writes it, for a field written only on a condition.
Calculo Valor(const char *coluna)
{
    return DecimalOuZero(coluna).calculo;
}

// The first 500 characters once the line breaks are out.
Calculo Descricao(const char *coluna)
{
    return [coluna](const RegistroConsulta &l) { return RemoveQuebras(Texto(l, coluna)).left(500); };
}

// Each lot (or item) once, with the first of its rows: the key of the row before is kept.
PulaLinhaLic Repetida(std::initializer_list<const char *> colunas)
{
    // The previous key lives in a shared_ptr, so every copy of the returned callable shares it for
    // the whole pass over one file. Only consecutive rows are compared, so the query must sort
    // rows with equal keys together. For example, lot 1 reached with two suppliers keeps only the
    // first row in ORDER BY order.
    auto anterior = std::make_shared<QStringList>();
    QList<const char *> chave(colunas);
    return [anterior, chave](const RegistroConsulta &l) {
        QStringList atual;
        for (const char *c : chave)
            atual.append(Texto(l, c));
        // The empty check lets the first row through. After it the stored key is never empty,
        // since the key has at least one column.
        if (!anterior->isEmpty() && atual == *anterior)
            return true;
        *anterior = atual;
        return false;
    };
}

// The two checks LOTE and ITEM share: the lot's number and the winner's document.
VerificaLinhaLic VerificaLote(TdmLicitacon &lic, const QString &tipo, const char *seqLote, const char *seqDocumento)
{
    // lic is captured by reference and must outlive the callable; here it lives only for the
    // GravaArquivo call. The two checks are independent, so a row missing both values records two
    // errors.
    return [&lic, tipo, seqLote, seqDocumento](const RegistroConsulta &l) {
        const QString licitacao = QStringLiteral("LICITAÇÃO: ") + Texto(l, "PROCLIC");
        if (Branco(Texto(l, "NR_LOTE")))
            lic.INCLUI_ERRO(QString::fromLatin1(seqLote), tipo, licitacao,
                            QStringLiteral("Número do Lote da Licitação não informado."),
                            QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DO LOTE DA "
                                           "LICITAÇÃO NÃO PODE ESTAR VAZIO."));
        // In the winner variant F is LEFT JOINed, so a row whose winner lookups found no supplier
        // arrives with an empty document and is reported here.
        if (Branco(Texto(l, "NR_DOCUMENTO")))
            lic.INCLUI_ERRO(QString::fromLatin1(seqDocumento), tipo,
                            licitacao + QStringLiteral(", LICITANTE: ") + Texto(l, "CODIF") + QStringLiteral(", NOME: ")
                                + Texto(l, "NOME"),
                            QStringLiteral("Número de Documento do Licitante Vencedor não Informado."),
                            kSolucaoFornecedor);
    };
}

} // namespace

// Fields in file order. Conditional fields are written empty when their test fails. The VENCEDOR
// pair is filled in phase ADH outside direct modalities, the FORNECEDOR pair only for direct ones.
LayoutLicitacon LayoutsLicitacon::LOTE(const ContextoLicitacon &)
{
    return {
        Campo("NR_LICITACAO"),
        Campo("ANO_LICITACAO"),
        Campo("CD_TIPO_MODALIDADE"),
        Inteiro("NR_LOTE"),
        Nome("DS_LOTE", Calculado(Descricao("DS_LOTE"))),
        DecimalOuZero("VL_ESTIMADO"),
        NomeValor("VL_HOMOLOGADO", Quando(ComHomologado, Valor("VL_HOMOLOGADO"))),
        Campo("TP_RESULTADO_LOTE"),
        Nome("TP_DOCUMENTO_VENCEDOR",
             Quando([](const RegistroConsulta &l) { return Aparado(l, "FASE") == QLatin1String("ADH") && !Direta(l); },
                    Coluna("TP_DOCUMENTO"))),
        Nome("NR_DOCUMENTO_VENCEDOR",
             Quando([](const RegistroConsulta &l) { return Aparado(l, "FASE") == QLatin1String("ADH") && !Direta(l); },
                    Coluna("NR_DOCUMENTO"))),
        Nome("TP_DOCUMENTO_FORNECEDOR", Quando(Direta, Coluna("TP_DOCUMENTO"))),
        Nome("NR_DOCUMENTO_FORNECEDOR", Ultimo(Quando(Direta, Coluna("NR_DOCUMENTO")))),
        // written glued to the document number before it: only its "|" shows
        Nome("DS_SEPARADOR_FORNECEDOR", So14(Vazio())),
        Nome("TP_BENEFICIO_MICRO_EPP",
             So14(Quando([](const RegistroConsulta &l) { return NivelE(l, "L") && ComDisputa(l); }, Constante("N")))),
        Nome("PC_TX_ESTIMADA", So14(Vazio())),
    };
}

// Builds the winner variant of each branch, joins them with UNION, and sums the estimated and
// adjudicated values per lot and supplier. The rows are then written with the lot checks, and only
// the first row of each lot is kept.
void TdmLicitacon::LOTE()
{
    // No unit join: LOTE selects no column of U.
    const FonteItens fonte(*this, true, false);
    const QString uniao = Uniao([&](Ramo r) {
        QString descricao;
        if (r == Ramo::Global)
            descricao = QStringLiteral("COALESCE(LO.DESCR, 'Proposta para todos os itens')");
        else if (r == Ramo::PorLote)
            descricao = QStringLiteral("LO.DESCR");
        else
            descricao = DescricaoProdutoSql();
        // SELECT DISTINCT collapses the copies of one item that the detail join (IDX) makes when
        // they agree in every column. ITEM stays in the row so that two different items with equal
        // values both survive into the sum.
        return QStringLiteral("SELECT DISTINCT ") + fonte.licitacao() + kResultadoLote
               + QStringLiteral(" AS TP_RESULTADO_LOTE, ") + NumeroLoteSql(r) + QStringLiteral(" AS NR_LOTE, ")
               + descricao + QStringLiteral(" AS DS_LOTE, I.VATOMED1 AS VL_ESTIMADO, I.ITEM AS ITEM, ") + fonte.fase()
               + QStringLiteral(" AS FASE, F.CODIF AS CODIF, F.NOME AS NOME, ") + TipoDocumentoSql(QStringLiteral("F"))
               + QStringLiteral(" AS TP_DOCUMENTO, F.AUDESP_NUMERO AS NR_DOCUMENTO, ") + Nivel(r)
               + QStringLiteral(" AS TP_NIVEL_JULGAMENTO, ") + HomologadoSql(r) + QStringLiteral(" AS VL_HOMOLOGADO")
               + fonte.de(r);
    });
    // Per lot: the item stays inside the union so that equal items are all summed.
    const QString grupo = QStringLiteral("NR_LICITACAO, ANO_LICITACAO, PROCLIC, CD_TIPO_MODALIDADE, TP_RESULTADO_LOTE, "
                                         "NR_LOTE, DS_LOTE, FASE, CODIF, NOME, TP_DOCUMENTO, NR_DOCUMENTO, "
                                         "TP_NIVEL_JULGAMENTO");
    // The outer SELECT groups by every descriptive column and sums the two values, giving one row
    // per lot and supplier. The ORDER BY ends on CODIF, so Repetida keeps the supplier that sorts
    // first within each lot.
    const QString sql = QStringLiteral("SELECT * FROM (SELECT ") + grupo
                        + QStringLiteral(", SUM(VL_ESTIMADO) AS VL_ESTIMADO, SUM(VL_HOMOLOGADO) AS VL_HOMOLOGADO "
                                         "FROM (")
                        + uniao + QStringLiteral(") GROUP BY ") + grupo
                        + QStringLiteral(") ORDER BY CD_TIPO_MODALIDADE, ANO_LICITACAO, NR_LICITACAO, ")
                        + InteiroOrdemSql(QStringLiteral("NR_LOTE")) + QStringLiteral(", NR_LOTE, CODIF");

    const LayoutLicitacon layout = LayoutsLicitacon::LOTE(Contexto());
    const QString tipo = QStringLiteral("LOTE");
    // The same `tipo` goes to VerificaLote, so the check errors carry this file's type.
    GravaArquivo({QStringLiteral("LOTE.txt"), QStringLiteral("3.1. LOTE "), tipo}, sql, layout,
                 VerificaLote(*this, tipo, "LLO04", "LLO10"),
                 Repetida({"NR_LICITACAO", "ANO_LICITACAO", "CD_TIPO_MODALIDADE", "NR_LOTE"}));
}

LayoutLicitacon LayoutsLicitacon::ITEM(const ContextoLicitacon &)
{
    // Shared by both VENCEDOR fields: phase ADH and a modality that is not direct.
    const auto adh = [](const RegistroConsulta &l) { return Aparado(l, "FASE") == QLatin1String("ADH") && !Direta(l); };
    return {
        Campo("NR_LICITACAO"),
        Campo("ANO_LICITACAO"),
        Campo("CD_TIPO_MODALIDADE"),
        Inteiro("NR_LOTE"),
        Inteiro("NR_ITEM"),
        Nome("NR_ITEM_ORIGINAL", Inteiro("NR_ITEM")),
        Nome("DS_ITEM", Calculado(Descricao("DS_ITEM"))),
        DecimalOuZero("QT_ITENS"),
        Campo("SG_UNIDADE_MEDIDA"),
        DecimalOuZero("VL_UNITARIO_ESTIMADO"),
        DecimalOuZero("VL_TOTAL_ESTIMADO"),
        Nome("DT_REF_VALOR_ESTIMADO",
             Quando(Obra, [](const RegistroConsulta &l) { return DataTexto(l, "DT_REF_VALOR_ESTIMADO"); })),
        Nome("PC_BDI_ESTIMADO", Quando(Obra, Constante("0,00"))),
        Nome("PC_ENCARGOS_SOCIAIS_ESTIMADO", Vazio()),
        Nome("CD_FONTE_REFERENCIA", Quando(Obra, Constante("1"))),
        Nome("DS_FONTE_REFERENCIA", Quando(Obra, Constante("COTACAO"))),
        Nome("TP_RESULTADO_LOTE", Quando([](const RegistroConsulta &l) { return NivelE(l, "I") && ComHomologado(l); },
                                         Coluna("TP_RESULTADO_LOTE"))),
        NomeValor("VL_UNITARIO_HOMOLOGADO", Quando(ComHomologado,
                                                   [](const RegistroConsulta &l) {
                                                       // Computed here from the grouped total and quantity
                                                       // rather than in SQL. For example, total 150 over
                                                       // quantity 4 gives 37,50. Lot rows have quantity 1,
                                                       // so their unit value is the total rounded to cents.
                                                       return UnitarioHomologado(Texto(l, "VL_TOTAL_HOMOLOGADO"),
                                                                                 Texto(l, "QT_ITENS"));
                                                   })),
        NomeValor("VL_TOTAL_HOMOLOGADO", Quando(ComHomologado, Valor("VL_TOTAL_HOMOLOGADO"))),
        Nome("PC_BDI_HOMOLOGADO", Quando(Obra, Constante("0,00"))),
        Nome("PC_ENCARGOS_SOCIAIS_HOMOLOGADO", Quando(Obra, Constante("0,00"))),
        Campo("TP_ORCAMENTO"),
        Nome("CD_TIPO_FAMILIA", Vazio()),
        Nome("CD_TIPO_SUBFAMILIA", Vazio()),
        Nome("TP_DOCUMENTO_VENCEDOR", Quando(adh, Coluna("TP_DOCUMENTO"))),
        Nome("NR_DOCUMENTO_VENCEDOR", Quando(adh, Coluna("NR_DOCUMENTO"))),
        Nome("TP_DOCUMENTO_FORNECEDOR", Quando(Direta, Coluna("TP_DOCUMENTO"))),
        Nome("NR_DOCUMENTO_FORNECEDOR", Ultimo(Quando(Direta, Coluna("NR_DOCUMENTO")))),
        // written glued to the document number before it: only its "|" shows
        Nome("DS_SEPARADOR_FORNECEDOR", So14(Vazio())),
        Nome("TP_BENEFICIO_MICRO_EPP",
             So14(Quando([](const RegistroConsulta &l) { return NivelE(l, "I") && ComDisputa(l); }, Constante("N")))),
        Nome("PC_TX_ESTIMADA", So14(Vazio())),
    };
}

void TdmLicitacon::ITEM()
{
    // Winner variant with the unit join, which the per-item SG_UNIDADE_MEDIDA reads.
    const FonteItens fonte(*this, true, true);
    const QString uniao = Uniao([&](Ramo r) {
        // Per-item rows take the item's quantity and unit estimate. Lot and whole-bid rows take
        // quantity 1 and the item's total as unit estimate, so after grouping a lot's unit
        // estimate equals its total estimate.
        const bool item = r == Ramo::PorItem;
        return QStringLiteral("SELECT DISTINCT ") + fonte.licitacao() + kResultadoLote
               + QStringLiteral(" AS TP_RESULTADO_LOTE, L.OBRA AS OBRA, L.DATAE AS DT_REF_VALOR_ESTIMADO, ")
               + fonte.fase() + QStringLiteral(" AS FASE, I.ITEM AS ITEM, ") + NivelJulgamentoSql(QStringLiteral("L"))
               + QStringLiteral(" AS TP_NIVEL_JULGAMENTO, ") + NumeroLoteSql(r) + QStringLiteral(" AS NR_LOTE, ")
               + NumeroItemSql(r) + QStringLiteral(" AS NR_ITEM, ") + DescricaoItemSql(r)
               + QStringLiteral(" AS DS_ITEM, ") + UnidadeSql(r) + QStringLiteral(" AS SG_UNIDADE_MEDIDA, ")
               + OrcamentoSql(r) + QStringLiteral(" AS TP_ORCAMENTO, ")
               + (item ? QStringLiteral("I.QUAN1") : QStringLiteral("CAST(1 AS NUMERIC(15,4))"))
               + QStringLiteral(" AS QT_ITENS, CAST(") + (item ? QStringLiteral("I.VAMED1") : QStringLiteral("I.VATOMED1"))
               + QStringLiteral(" AS NUMERIC(18,4)) AS VL_UNITARIO_ESTIMADO, I.VATOMED1 AS VL_TOTAL_ESTIMADO, ")
               + HomologadoSql(r) + QStringLiteral(" AS VL_TOTAL_HOMOLOGADO, ") + TipoDocumentoSql(QStringLiteral("F"))
               + QStringLiteral(" AS TP_DOCUMENTO, F.AUDESP_NUMERO AS NR_DOCUMENTO, F.CODIF AS CODIF, F.NOME AS NOME")
               + fonte.de(r);
    });
    // Every selected column except the three amounts, so grouping merges only the rows of one lot
    // or item, supplier and quantity.
    const QString grupo =
        QStringLiteral("NR_LICITACAO, ANO_LICITACAO, PROCLIC, CD_TIPO_MODALIDADE, TP_RESULTADO_LOTE, OBRA, "
                       "DT_REF_VALOR_ESTIMADO, FASE, TP_NIVEL_JULGAMENTO, NR_LOTE, NR_ITEM, DS_ITEM, "
                       "SG_UNIDADE_MEDIDA, TP_ORCAMENTO, QT_ITENS, TP_DOCUMENTO, NR_DOCUMENTO, CODIF, NOME");
    // Within one lot and item the ORDER BY puts the largest estimated total first, then CODIF.
    // Repetida then keeps that row and skips the rest.
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT ") + grupo
        + QStringLiteral(", SUM(VL_UNITARIO_ESTIMADO) AS VL_UNITARIO_ESTIMADO, SUM(VL_TOTAL_ESTIMADO) AS "
                         "VL_TOTAL_ESTIMADO, SUM(VL_TOTAL_HOMOLOGADO) AS VL_TOTAL_HOMOLOGADO FROM (")
        + uniao + QStringLiteral(") GROUP BY ") + grupo
        + QStringLiteral(") ORDER BY CD_TIPO_MODALIDADE, ANO_LICITACAO, NR_LICITACAO, ")
        + InteiroOrdemSql(QStringLiteral("NR_LOTE")) + QStringLiteral(", NR_LOTE, ")
        + InteiroOrdemSql(QStringLiteral("NR_ITEM")) + QStringLiteral(", NR_ITEM, VL_TOTAL_ESTIMADO DESC, CODIF");

    const LayoutLicitacon layout = LayoutsLicitacon::ITEM(Contexto());
    const QString tipo = QStringLiteral("ITEM");
    GravaArquivo({QStringLiteral("ITEM.txt"), QStringLiteral("3.2. ITEM "), tipo}, sql, layout,
                 VerificaLote(*this, tipo, "LIT04", "LIT26"),
                 Repetida({"NR_LICITACAO", "ANO_LICITACAO", "CD_TIPO_MODALIDADE", "NR_LOTE", "NR_ITEM"}));
}

LayoutLicitacon LayoutsLicitacon::PROPOSTA(const ContextoLicitacon &)
{
    // LayoutLicitante receives these fields; TP_RESULTADO_PROPOSTA is built as a field of type
    // Constante holding "C".
    return LayoutLicitante({
        Campo("DT_PROPOSTA", TipoCampoLic::Data),
        Nome("TP_RESULTADO_PROPOSTA", Campo("C", TipoCampoLic::Constante)),
        DecimalOuZero("VL_TOTAL_PROPOSTA"),
        Nome("PC_DESCONTO", Vazio()),
        Nome("DS_OBSERVACAO", Vazio()),
        Nome("PC_TX_ESTIMADA", So14(Vazio())),
    });
}

void TdmLicitacon::PROPOSTA()
{
    // One row per bid and bidder, taking only the bidder's offers from its latest session. SUM
    // skips NULLs, so if the bidder has a CADPRO_FINAL row for any item, only those final values
    // are summed; otherwise the offer totals are. GROUP BY 1 to 9 covers every column except the
    // total. ORDER BY 4, 2, 1, 8 sorts by modality, year, bid number and bidder code.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT b.NUMPRO AS NR_LICITACAO, b.ANO AS ANO_LICITACAO, b.PROCLIC AS PROCLIC, %1 AS "
            "CD_TIPO_MODALIDADE, %2 AS TP_DOCUMENTO_LICITANTE, f.INSMF AS NR_DOCUMENTO_LICITANTE, "
            "b.DTENV AS DT_PROPOSTA, f.CODIF AS CODIF, f.NOME AS NOME, "
            "COALESCE(SUM(CPROF.VATOF), SUM(E.VATO1)) AS VL_TOTAL_PROPOSTA "
            "FROM CADPRO_PROPOSTA E "
            "INNER JOIN PROLIC A ON A.NUMLIC = E.NUMLIC AND A.CODIF = E.CODIF "
            "INNER JOIN CADLIC b ON b.NUMLIC = A.NUMLIC "
            "INNER JOIN CADLICITACAO z ON z.NUMLIC = b.NUMLIC "
            "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = E.NUMLIC AND SS.SESSAO = "
            "(SELECT MAX(us.SESSAO) FROM CADLIC_SESSAO us WHERE us.NUMLIC = E.NUMLIC) "
            "LEFT JOIN CADPRO_FINAL CPROF ON CPROF.NUMLIC = E.NUMLIC AND CPROF.ULT_SESSAO = E.SESSAO "
            "AND CPROF.CODIF = E.CODIF AND CPROF.ITEMP = E.ITEMP "
            "LEFT JOIN DESFOR f ON f.CODIF = E.CODIF "
            "WHERE b.DTREAL <= %3 AND EXTRACT(YEAR FROM b.DATAE) >= %4 AND %5 "
            "AND EXISTS (SELECT 1 FROM PROLICS pa WHERE pa.NUMLIC = b.NUMLIC AND pa.CODIF = f.CODIF "
            "AND (pa.STATUS IS NULL OR pa.STATUS = 'A')) "
            // the bidder's offers of one stage, its latest: a bidder who offered again in a
            // later stage is not counted twice
            "AND E.SESSAO = (SELECT MAX(ue.SESSAO) FROM CADPRO_PROPOSTA ue WHERE ue.NUMLIC = E.NUMLIC "
            "AND ue.CODIF = E.CODIF) ")
            .arg(ModalidadeSql(QStringLiteral("b.ESPECIETCE")), TipoDocumentoSql(QStringLiteral("f")), DataFinalSql(DTFINAL),
                 AnoInicialSql(ANO_INICIAL_LIC), LicitacaoPendenteSql(QStringLiteral("z")))
        + Filtro(QStringLiteral("b"))
        + QStringLiteral(" AND b.ESPECIETCE NOT IN (10, 11, 13) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 "
                         "ORDER BY 4, 2, 1, 8");

    const LayoutLicitacon layout = LayoutsLicitacon::PROPOSTA(Contexto());
    GravaArquivo({QStringLiteral("PROPOSTA.txt"), QStringLiteral("4.1. PROPOSTA "), QStringLiteral("PROPOSTA")}, sql,
                 layout);
}

// The end of an offer line at its judgement level ("L" in LOTE_PROP, "I" in ITEM_PROP): the
// homologation date of a price-registration bid, the proposal's result, then in "1.4" the
// qualification result.
static void FimOferta(LayoutLicitacon &layout, const char *nivel)
{
    // Written only for rows at the given level whose modality is CPC.
    layout.push_back(Nome("DT_HOMOLOGACAO", Quando(
        [nivel](const RegistroConsulta &l) { return NivelE(l, nivel) && Modalidade(l) == QLatin1String("CPC"); },
        [](const RegistroConsulta &l) { return DataTexto(l, "DT_HOMOLOGACAO"); })));
    // Written at the given level, outside the five modality codes listed.
    layout.push_back(Nome("TP_RESULTADO_PROPOSTA", Ultimo(Quando(
        [nivel](const RegistroConsulta &l) {
            return NivelE(l, nivel) && !Em(Modalidade(l), {"CPC", "MAI", "RPO", "PRD", "PRI"});
        },
        Coluna("TP_RESULTADO_PROPOSTA")))));
    // written glued to the result before it: only its "|" shows
    layout.push_back(Nome("DS_SEPARADOR_RESULTADO", So14(Vazio())));
    layout.push_back(Nome("TP_BENEFICIO_MICRO_EPP", So14(Vazio())));
    // The qualification result, written at the given level only.
    layout.push_back(Nome("TP_RESULTADO_HABILITACAO", So14(Ultimo(
        Quando([nivel](const RegistroConsulta &l) { return NivelE(l, nivel); }, Coluna("TP_RESULTADO_HABILITACAO"))))));
}

// Lot fields first, then the shared end of an offer line at level "L".
LayoutLicitacon LayoutsLicitacon::LOTE_PROP(const ContextoLicitacon &)
{
    LayoutLicitacon layout = LayoutLicitante({
        Inteiro("NR_LOTE"),
        Nome("PC_BDI", Quando(Obra, Constante("0,00"))),
        DecimalOuZero("VL_TOTAL_LOTE"),
        Nome("PC_DESCONTO", Vazio()),
    });
    FimOferta(layout, "L");
    return layout;
}

// Builds the offer variant of each branch, one row per bidder and lot. It writes them without
// checks or the repeated-row skip.
void TdmLicitacon::LOTE_PROP()
{
    const FonteItens fonte(*this, false, false);
    const QString uniao = Uniao([&](Ramo r) {
        QString descricao;
        if (r == Ramo::Global)
            descricao = QStringLiteral("COALESCE(LO.DESCR, 'Proposta para todos os itens')");
        else if (r == Ramo::PorLote)
            descricao = QStringLiteral("LO.DESCR");
        else
            descricao = QStringLiteral("COALESCE(LO.DESCR, ") + DescricaoProdutoSql() + QLatin1Char(')');
        // In lot and whole-bid branches every item of a lot joins the same stage row and offer, so
        // DISTINCT reduces them to one row per bidder and lot without summing. Per-item rows are
        // summed. As in PROPOSTA, final values are taken when any exist, otherwise offered totals.
        const QString valor = r == Ramo::PorItem
                                  ? QStringLiteral("COALESCE(SUM(CPROF.VATOF), SUM(CPRO.VATO1))")
                                  : QStringLiteral("COALESCE(CPROF.VATOF, CPRO.VATO1)");
        // Twelve columns come from licitacao() and ColunasOferta(), plus lot number, description
        // and level, which makes fifteen. GROUP BY 1 to 15 therefore groups by everything except
        // the summed value.
        return QStringLiteral("SELECT DISTINCT ") + fonte.licitacao() + ColunasOferta() + NumeroLoteSql(r)
               + QStringLiteral(" AS NR_LOTE, ") + descricao + QStringLiteral(" AS DS_LOTE, ") + Nivel(r)
               + QStringLiteral(" AS TP_NIVEL_JULGAMENTO, ") + valor + QStringLiteral(" AS VL_TOTAL_LOTE")
               + fonte.de(r)
               + (r == Ramo::PorItem ? QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15")
                                     : QString());
    });
    // Only ordering is added: the branches already give one row per bidder and lot.
    const QString sql = QStringLiteral("SELECT * FROM (") + uniao
                        + QStringLiteral(") ORDER BY CD_TIPO_MODALIDADE, ANO_LICITACAO, NR_LICITACAO, ")
                        + InteiroOrdemSql(QStringLiteral("NR_LOTE")) + QStringLiteral(", NR_LOTE, CODIF");

    const LayoutLicitacon layout = LayoutsLicitacon::LOTE_PROP(Contexto());
    GravaArquivo({QStringLiteral("LOTE_PROP.txt"), QStringLiteral("4.2. LOTE_PROP "), QStringLiteral("LOTE_PROP")},
                 sql, layout);
}

LayoutLicitacon LayoutsLicitacon::ITEM_PROP(const ContextoLicitacon &)
{
    // Lot and item fields first, then the shared end of an offer line at level "I".
    LayoutLicitacon layout = LayoutLicitante({
        Inteiro("NR_LOTE"),
        Inteiro("NR_ITEM"),
        Nome("PC_BDI", Quando(Obra, Constante("0,00"))),
        Nome("PC_ENCARGOS_SOCIAIS", Quando(Obra, Constante("0,00"))),
        Nome("PC_DESCONTO_BDI", Quando(Obra, Constante("0,00"))),
        DecimalOuZero("VL_UNITARIO"),
        DecimalOuZero("VL_TOTAL_ITEM"),
        Nome("PC_DESCONTO", Vazio()),
    });
    FimOferta(layout, "I");
    return layout;
}

void TdmLicitacon::ITEM_PROP()
{
    // Offer variant with the unit join, which the per-item SG_UNIDADE_MEDIDA reads.
    const FonteItens fonte(*this, false, true);
    const QString uniao = Uniao([&](Ramo r) {
        const bool item = r == Ramo::PorItem;
        // TP_RESULTADO_LOTE is 'A' for an adjudicated stage row. A row that is not adjudicated, or
        // has no flag, gives its ACEITO code, or 'D' when that is NULL. Any other ADJUDICADO value
        // gives NULL. Lot rows use the offer's total as their unit value, cast to four places. The
        // twenty GROUP BY columns are all but the two sums.
        return QStringLiteral("SELECT DISTINCT ") + fonte.licitacao() + ColunasOferta()
               + QStringLiteral("CASE WHEN COALESCE(S.ADJUDICADO, 'N') = 'S' THEN 'A' "
                                "WHEN COALESCE(S.ADJUDICADO, 'N') = 'N' THEN COALESCE(S.ACEITO, 'D') END "
                                "AS TP_RESULTADO_LOTE, L.DATAE AS DT_REF_VALOR_ESTIMADO, ")
               + NumeroLoteSql(r) + QStringLiteral(" AS NR_LOTE, ") + NumeroItemSql(r) + QStringLiteral(" AS NR_ITEM, ")
               + DescricaoItemSql(r) + QStringLiteral(" AS DS_ITEM, ") + UnidadeSql(r)
               + QStringLiteral(" AS SG_UNIDADE_MEDIDA, ") + OrcamentoSql(r) + QStringLiteral(" AS TP_ORCAMENTO, ")
               + Nivel(r) + QStringLiteral(" AS TP_NIVEL_JULGAMENTO, ")
               + (item ? QStringLiteral("COALESCE(SUM(CPROF.VAUNF), SUM(CPRO.VAUN1))")
                       : QStringLiteral("CAST(COALESCE(CPROF.VATOF, CPRO.VATO1) AS NUMERIC(18,4))"))
               + QStringLiteral(" AS VL_UNITARIO, ")
               + (item ? QStringLiteral("COALESCE(SUM(CPROF.VATOF), SUM(CPRO.VATO1))")
                       : QStringLiteral("COALESCE(CPROF.VATOF, CPRO.VATO1)"))
               + QStringLiteral(" AS VL_TOTAL_ITEM") + fonte.de(r)
               + (item ? QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
                                        "20")
                       : QString());
    });
    // Sorted by bid, lot and item, then bidder code; every row is written.
    const QString sql = QStringLiteral("SELECT * FROM (") + uniao
                        + QStringLiteral(") ORDER BY CD_TIPO_MODALIDADE, ANO_LICITACAO, NR_LICITACAO, ")
                        + InteiroOrdemSql(QStringLiteral("NR_LOTE")) + QStringLiteral(", NR_LOTE, ")
                        + InteiroOrdemSql(QStringLiteral("NR_ITEM")) + QStringLiteral(", NR_ITEM, CODIF");

    const LayoutLicitacon layout = LayoutsLicitacon::ITEM_PROP(Contexto());
    GravaArquivo({QStringLiteral("ITEM_PROP.txt"), QStringLiteral("4.3. ITEM_PROP "), QStringLiteral("ITEM_PROP")},
                 sql, layout);
}

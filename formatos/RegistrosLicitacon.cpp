/*
 * Builds the description of each LicitaCon file from a static table that pairs a file name with a
 * layout function and a space-separated key. ArquivosLicitacon returns the table's names in table
 * order. DescricaoArquivoLicitacon runs these steps for a name: it finds the entry regardless of
 * case, asks the entry's layout function for fields under the given context, and drops fields
 * marked so14 unless the version is "1.4". It then names every unnamed field and passes the result
 * to AplicaDominiosLicitacon, which needs the fields already named.
 */
#include "formatos/RegistrosLicitacon.h"

#include <QSet>

namespace {
struct Entrada
{
    const char *arquivo;
    LayoutLicitacon (*layout)(const ContextoLicitacon &);
    const char *chave; // the key's field names, separated by spaces; none for a file without records
};

// The bid, the contract: the first fields of the records that belong to one.
#define LICITACAO_ "NR_LICITACAO ANO_LICITACAO CD_TIPO_MODALIDADE "
// CONTRATO_ expands LICITACAO_, so every contract-level key starts with the bid's three fields.
// Both macros end in a space, so literal concatenation with the next field name keeps the names
// apart.
#define CONTRATO_ LICITACAO_ "NR_CONTRATO ANO_CONTRATO TP_INSTRUMENTO "

// Table order is the order ArquivosLicitacon returns. An empty key, as for MEMBROCONS, splits to
// an empty list because of SkipEmptyParts.
const Entrada kArquivos[] = {
    {"PESSOAS.txt", LayoutsLicitacon::PESSOAS, "TP_DOCUMENTO NR_DOCUMENTO"},
    {"MEMBROCONS.txt", LayoutsLicitacon::MEMBROCONS, ""},
    {"COMISSAO.txt", LayoutsLicitacon::COMISSAO, "NR_COMISSAO ANO_COMISSAO TP_COMISSAO"},
    {"MEMCOMISSAO.txt", LayoutsLicitacon::MEMCOMISSAO, "NR_COMISSAO ANO_COMISSAO TP_COMISSAO TP_DOCUMENTO_MEMBRO NR_DOCUMENTO_MEMBRO"},
    {"LICITACAO.txt", LayoutsLicitacon::LICITACAO, LICITACAO_},
    {"LICITANTE.txt", LayoutsLicitacon::LICITANTE, LICITACAO_ "TP_DOCUMENTO_LICITANTE NR_DOCUMENTO_LICITANTE"},
    {"DOTACAO_LIC.txt", LayoutsLicitacon::DOTACAO_LIC, LICITACAO_ "CD_PROJETO_ATIVIDADE CD_RECURSO_ORCAMENTARIO CD_NATUREZA_DESPESA"},
    {"EVENTO_LIC.txt", LayoutsLicitacon::EVENTO_LIC, LICITACAO_ "SQ_EVENTO"},
    {"DOCUMENTO_LIC.txt", LayoutsLicitacon::DOCUMENTO_LIC, LICITACAO_ "CD_TIPO_DOCUMENTO NM_ARQUIVO_DOCUMENTO"},
    {"LOTE.txt", LayoutsLicitacon::LOTE, LICITACAO_ "NR_LOTE"},
    {"ITEM.txt", LayoutsLicitacon::ITEM, LICITACAO_ "NR_LOTE NR_ITEM"},
    {"PROPOSTA.txt", LayoutsLicitacon::PROPOSTA, LICITACAO_ "TP_DOCUMENTO_LICITANTE NR_DOCUMENTO_LICITANTE"},
    {"LOTE_PROP.txt", LayoutsLicitacon::LOTE_PROP, LICITACAO_ "TP_DOCUMENTO_LICITANTE NR_DOCUMENTO_LICITANTE NR_LOTE"},
    {"ITEM_PROP.txt", LayoutsLicitacon::ITEM_PROP, LICITACAO_ "TP_DOCUMENTO_LICITANTE NR_DOCUMENTO_LICITANTE NR_LOTE NR_ITEM"},
    {"CONTRATO.txt", LayoutsLicitacon::CONTRATO, CONTRATO_},
    {"DOTACAO_CON.txt", LayoutsLicitacon::DOTACAO_CON, CONTRATO_ "CD_PROJETO_ATIVIDADE CD_RECURSO_ORCAMENTARIO CD_NATUREZA_DESPESA"},
    {"RESPONSAVEL_CON.txt", LayoutsLicitacon::RESPONSAVEL_CON, CONTRATO_ "TP_DOCUMENTO_RESPONSAVEL NR_DOCUMENTO_RESPONSAVEL TP_RESPONSABILIDADE"},
    {"LOTE_CON.txt", LayoutsLicitacon::LOTE_CON, CONTRATO_ "NR_LOTE"},
    {"ITEM_CON.txt", LayoutsLicitacon::ITEM_CON, CONTRATO_ "NR_LOTE NR_ITEM"},
    {"EVENTO_CON.txt", LayoutsLicitacon::EVENTO_CON, CONTRATO_ "SQ_EVENTO"},
    {"DOCUMENTO_CON.txt", LayoutsLicitacon::DOCUMENTO_CON, CONTRATO_ "SQ_EVENTO CD_TIPO_DOCUMENTO NM_ARQUIVO_DOCUMENTO"},
    {"ALTERACAO.txt", LayoutsLicitacon::ALTERACAO, CONTRATO_ "SQ_EVENTO"},
};
#undef LICITACAO_
#undef CONTRATO_
} // namespace

// Linear, case-sensitive search in which the first field with the name wins.
int DescricaoLicitacon::indice(QAnyStringView nome) const
{
    for (size_t i = 0; i < campos.size(); ++i)
        if (QAnyStringView::compare(campos[i].nome, nome) == 0)
            return int(i);
    return -1;
}

const QStringList &ArquivosLicitacon()
{
    // The lambda runs once, on the first call; later calls return the same list.
    static const QStringList nomes = [] {
        QStringList n;
        for (const Entrada &e : kArquivos)
            n.append(QLatin1String(e.arquivo));
        return n;
    }();
    return nomes;
}

std::optional<DescricaoLicitacon> DescricaoArquivoLicitacon(QStringView arquivo, const ContextoLicitacon &contexto)
{
    for (const Entrada &e : kArquivos) {
        // Only the lookup ignores case: "licitacao.TXT" finds the entry, but d.arquivo keeps the
        // table's spelling.
        if (arquivo.compare(QLatin1String(e.arquivo), Qt::CaseInsensitive) != 0)
            continue;
        DescricaoLicitacon d{QLatin1String(e.arquivo), {},
                             QString::fromLatin1(e.chave).split(QLatin1Char(' '), Qt::SkipEmptyParts)};
        // Any version other than exactly "1.4", "1.3" or an empty string included, drops every
        // so14 field.
        const bool v14 = contexto.versao == QLatin1String("1.4");
        // The layout is a temporary kept alive by the range-for, so its fields can be moved out.
        for (CampoLicitacon &c : e.layout(contexto))
            if (v14 || !c.so14)
                d.campos.push_back(std::move(c));
        // Explicit names are collected first, so a generated name never takes a name that a later
        // field declares for itself.
        QSet<QString> usados;
        for (const CampoLicitacon &c : d.campos)
            if (!c.nome.isEmpty())
                usados.insert(c.nome);
        for (size_t i = 0; i < d.campos.size(); ++i) {
            CampoLicitacon &c = d.campos[i];
            if (!c.nome.isEmpty())
                continue;
            // A constant never takes its column's name.
            const bool daColuna = c.tipo != TipoCampoLic::Constante && !c.coluna.isEmpty();
            // Positions count the kept fields, after the version filter. Example: an unnamed third
            // field whose column "VALOR" is already used becomes "CAMPO_3".
            c.nome = daColuna && !usados.contains(c.coluna) ? c.coluna : QStringLiteral("CAMPO_%1").arg(i + 1);
            // Registering each generated name means that when two unnamed fields share a column,
            // only the first takes it.
            usados.insert(c.nome);
        }
        AplicaDominiosLicitacon(d);
        return d;
    }
    return std::nullopt;
}

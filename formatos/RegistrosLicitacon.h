#pragma once
// The one description of each LicitaCon record, by file name: the writers write with it and
// the checker and the file viewer read with it.
#include "formatos/LayoutLicitacon.h"

#include <QAnyStringView>
#include <QStringList>
#include <optional>

// What changes a LicitaCon layout from one run or installation to another.
struct ContextoLicitacon
{
    QString versao = QStringLiteral("1.4"); // "1.3" lacks the fields marked "1.4" only
    bool recursoPorFonte = false;           // TCERS_PARAM.SIAPC = "F": DOTACAO_LIC reports sources
};

struct DescricaoLicitacon
{
    QString arquivo; // as the program writes it ("LICITACAO.txt")
    // The fields of the version, in order, each with its name: a field without one takes its
    // column's name, or "CAMPO_" and its position (from 1) when the column is none or taken.
    LayoutLicitacon campos;
    // The fields that tell one record from the others of its file: the bid, lot and item, the
    // contract, the person... (what a comparison of two sets matches records by).
    QStringList chave;

    int indice(QAnyStringView nome) const; // -1 when there is no such field
    // Whether a record ends with a "|" after its last field.
    bool terminaComSeparador() const { return !campos.empty() && !campos.back().semSeparador; }
};

// Every LicitaCon file the program writes, in run order.
const QStringList &ArquivosLicitacon();
// The description of a file by its name, whatever its case; empty for another name.
std::optional<DescricaoLicitacon> DescricaoArquivoLicitacon(QStringView arquivo, const ContextoLicitacon &contexto = {});

// Sets each field's domain (what the court accepts in it) from the file's rules and the
// field's kind; the fields must already be named.
void AplicaDominiosLicitacon(DescricaoLicitacon &descricao);

// Each file's layout, kept beside its writer; the writer's own copy fills the fields that
// depend on what it works out per row (exported document names, derived codes).
namespace LayoutsLicitacon {
LayoutLicitacon PESSOAS(const ContextoLicitacon &);
LayoutLicitacon MEMBROCONS(const ContextoLicitacon &);
LayoutLicitacon COMISSAO(const ContextoLicitacon &);
LayoutLicitacon MEMCOMISSAO(const ContextoLicitacon &);
LayoutLicitacon LICITACAO(const ContextoLicitacon &);
LayoutLicitacon LICITANTE(const ContextoLicitacon &);
LayoutLicitacon DOTACAO_LIC(const ContextoLicitacon &);
LayoutLicitacon EVENTO_LIC(const ContextoLicitacon &);
LayoutLicitacon DOCUMENTO_LIC(const ContextoLicitacon &);
LayoutLicitacon LOTE(const ContextoLicitacon &);
LayoutLicitacon ITEM(const ContextoLicitacon &);
LayoutLicitacon PROPOSTA(const ContextoLicitacon &);
LayoutLicitacon LOTE_PROP(const ContextoLicitacon &);
LayoutLicitacon ITEM_PROP(const ContextoLicitacon &);
LayoutLicitacon CONTRATO(const ContextoLicitacon &);
LayoutLicitacon DOTACAO_CON(const ContextoLicitacon &);
LayoutLicitacon RESPONSAVEL_CON(const ContextoLicitacon &);
LayoutLicitacon LOTE_CON(const ContextoLicitacon &);
LayoutLicitacon ITEM_CON(const ContextoLicitacon &);
LayoutLicitacon EVENTO_CON(const ContextoLicitacon &);
LayoutLicitacon DOCUMENTO_CON(const ContextoLicitacon &);
LayoutLicitacon ALTERACAO(const ContextoLicitacon &);
} // namespace LayoutsLicitacon

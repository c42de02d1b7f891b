#include "formatos/RegistrosLicitacon.h"

#include <QSet>

namespace {
struct Entrada
{
    const char *arquivo;
    LayoutLicitacon (*layout)(const ContextoLicitacon &);
};

const Entrada kArquivos[] = {
    {"PESSOAS.txt", LayoutsLicitacon::PESSOAS},
    {"MEMBROCONS.txt", LayoutsLicitacon::MEMBROCONS},
    {"COMISSAO.txt", LayoutsLicitacon::COMISSAO},
    {"MEMCOMISSAO.txt", LayoutsLicitacon::MEMCOMISSAO},
    {"LICITACAO.txt", LayoutsLicitacon::LICITACAO},
    {"LICITANTE.txt", LayoutsLicitacon::LICITANTE},
    {"DOTACAO_LIC.txt", LayoutsLicitacon::DOTACAO_LIC},
    {"EVENTO_LIC.txt", LayoutsLicitacon::EVENTO_LIC},
    {"DOCUMENTO_LIC.txt", LayoutsLicitacon::DOCUMENTO_LIC},
    {"LOTE.txt", LayoutsLicitacon::LOTE},
    {"ITEM.txt", LayoutsLicitacon::ITEM},
    {"PROPOSTA.txt", LayoutsLicitacon::PROPOSTA},
    {"LOTE_PROP.txt", LayoutsLicitacon::LOTE_PROP},
    {"ITEM_PROP.txt", LayoutsLicitacon::ITEM_PROP},
    {"CONTRATO.txt", LayoutsLicitacon::CONTRATO},
    {"DOTACAO_CON.txt", LayoutsLicitacon::DOTACAO_CON},
    {"RESPONSAVEL_CON.txt", LayoutsLicitacon::RESPONSAVEL_CON},
    {"LOTE_CON.txt", LayoutsLicitacon::LOTE_CON},
    {"ITEM_CON.txt", LayoutsLicitacon::ITEM_CON},
    {"EVENTO_CON.txt", LayoutsLicitacon::EVENTO_CON},
    {"DOCUMENTO_CON.txt", LayoutsLicitacon::DOCUMENTO_CON},
    {"ALTERACAO.txt", LayoutsLicitacon::ALTERACAO},
};
} // namespace

int DescricaoLicitacon::indice(QAnyStringView nome) const
{
    for (size_t i = 0; i < campos.size(); ++i)
        if (QAnyStringView::compare(campos[i].nome, nome) == 0)
            return int(i);
    return -1;
}

const QStringList &ArquivosLicitacon()
{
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
        if (arquivo.compare(QLatin1String(e.arquivo), Qt::CaseInsensitive) != 0)
            continue;
        DescricaoLicitacon d{QLatin1String(e.arquivo), {}};
        const bool v14 = contexto.versao == QLatin1String("1.4");
        for (CampoLicitacon &c : e.layout(contexto))
            if (v14 || !c.so14)
                d.campos.push_back(std::move(c));
        QSet<QString> usados;
        for (const CampoLicitacon &c : d.campos)
            if (!c.nome.isEmpty())
                usados.insert(c.nome);
        for (size_t i = 0; i < d.campos.size(); ++i) {
            CampoLicitacon &c = d.campos[i];
            if (!c.nome.isEmpty())
                continue;
            const bool daColuna = c.tipo != TipoCampoLic::Constante && !c.coluna.isEmpty();
            c.nome = daColuna && !usados.contains(c.coluna) ? c.coluna : QStringLiteral("CAMPO_%1").arg(i + 1);
            usados.insert(c.nome);
        }
        AplicaDominiosLicitacon(d);
        return d;
    }
    return std::nullopt;
}

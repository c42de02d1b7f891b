/*
 * Keeps a grid's named sort orders and turns them into a sort of a QSortFilterProxyModel.
 * OrdenaGridPorColuna handles a header click. It checks the field through ColunaDoCampo, then
 * rebuilds the Asc/Dec pair with DefineIndiceGrid when there is no current index or the field
 * changed, and otherwise toggles the name's suffix. Finally aplica sorts the proxy by the current
 * index, or returns it to source order when there is none.
 */
#include "common/OrdenacaoGrid.h"

#include <QSortFilterProxyModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <algorithm>

void IndicesGrid::limpa()
{
    m_definicoes.clear();
    m_atual.clear();
}

void IndicesGrid::adiciona(const QString &nome, const QString &campo, bool descendente)
{
    m_definicoes.append({nome, campo, descendente});
}

bool IndicesGrid::defineIndiceAtual(const QString &nome)
{
    // The empty name is always accepted and means no current index.
    if (!nome.isEmpty() && std::none_of(m_definicoes.cbegin(), m_definicoes.cend(),
                                        [&](const Indice &i) { return i.nome == nome; }))
        return false;
    m_atual = nome;
    return true;
}

const IndicesGrid::Indice *IndicesGrid::atual() const
{
    // If names repeat, the first definition with the name is the one used.
    for (const Indice &i : m_definicoes)
        if (i.nome == m_atual)
            return &i;
    return nullptr;
}

bool IndicesGrid::aplica(QSortFilterProxyModel *modelo) const
{
    const Indice *indice = atual();
    if (!indice) {
        // Column -1 returns the proxy to the source model's order.
        modelo->sort(-1);
        return true;
    }
    const int coluna = ColunaDoCampo(modelo, indice->campo);
    if (coluna < 0)
        return false;
    modelo->sort(coluna, indice->descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    return true;
}

int ColunaDoCampo(const QSortFilterProxyModel *modelo, const QString &campo)
{
    const QAbstractItemModel *fonte = modelo->sourceModel();
    if (!fonte)
        return -1;
    // Windows give SQL columns readable titles; the record keeps the field names.
    if (const auto *sql = qobject_cast<const QSqlQueryModel *>(fonte))
        return sql->record().indexOf(campo);
    for (int c = 0; c < fonte->columnCount(); ++c)
        if (fonte->headerData(c, Qt::Horizontal).toString().compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DefineIndiceGrid(const QString &campo, IndicesGrid &indices)
{
    indices.limpa();
    indices.adiciona(QStringLiteral("idx") + campo + QStringLiteral("Asc"), campo, false);
    indices.adiciona(QStringLiteral("idx") + campo + QStringLiteral("Dec"), campo, true);
    // For "VALOR" the pair is idxVALORAsc and idxVALORDec, with ascending made current.
    indices.defineIndiceAtual(QStringLiteral("idx") + campo + QStringLiteral("Asc"));
}

bool OrdenaGridPorColuna(IndicesGrid &indices, QSortFilterProxyModel *modelo,
                         const QString &campoColuna)
{
    // A field that is no column leaves the indices untouched and returns false.
    if (!modelo || ColunaDoCampo(modelo, campoColuna) < 0)
        return false;
    const auto mesmoCampo = [&](const QString &campo) {
        return campo.compare(campoColuna, Qt::CaseInsensitive) == 0;
    };
    if (indices.definicoes().isEmpty()) {
        DefineIndiceGrid(campoColuna, indices);
        // Rows already arrive ascending by this field: the first click reverses them.
        if (mesmoCampo(indices.ordemInicial()))
            indices.defineIndiceAtual(QStringLiteral("idx") + campoColuna + QStringLiteral("Dec"));
    } else {
        // atual() is null when the current name is empty or matches no definition; the rebuild
        // makes it non-null before it is dereferenced below.
        if (!indices.atual())
            DefineIndiceGrid(campoColuna, indices);
        // Read after the possible rebuild. With idxDATAAsc current, a click on DATA gives
        // idxDATADec; a click on NOME rebuilds the pair and makes idxNOMEAsc current.
        const QString nome = indices.indiceAtual();
        if (!mesmoCampo(indices.atual()->campo))
            DefineIndiceGrid(campoColuna, indices);
        else if (nome.endsWith(QStringLiteral("Asc")))
            indices.defineIndiceAtual(nome.chopped(3) + QStringLiteral("Dec"));
        else
            indices.defineIndiceAtual(nome.chopped(3) + QStringLiteral("Asc"));
    }
    // False only when the current index's field is not a column of the source model.
    return indices.aplica(modelo);
}

#pragma once
#include <QList>
#include <QString>

class QSortFilterProxyModel;

// The named sort orders of a grid ("idx" + field + "Asc"/"Dec") and the current one, as
// the grids of the suite keep them; applied to the proxy model between data and view.
class IndicesGrid
{
public:
    struct Indice
    {
        QString nome;
        QString campo;
        bool descendente = false;
    };

    const QList<Indice> &definicoes() const { return m_definicoes; }
    void limpa();
    void adiciona(const QString &nome, const QString &campo, bool descendente);
    // Empty, or the name of a definition; false (and no change) for any other name.
    bool defineIndiceAtual(const QString &nome);
    QString indiceAtual() const { return m_atual; }
    const Indice *atual() const;

    // The field of the query's ORDER BY, when the rows arrive already sorted by it.
    void defineOrdemInicial(const QString &campo) { m_ordemInicial = campo; }
    QString ordemInicial() const { return m_ordemInicial; }

    // Sorts the proxy by the current index; source order when there is none. False when
    // the field is not a column of the source model.
    bool aplica(QSortFilterProxyModel *modelo) const;

private:
    QList<Indice> m_definicoes;
    QString m_atual;
    QString m_ordemInicial;
};

// Column of the source model for a field: QSqlRecord field name, else header text.
int ColunaDoCampo(const QSortFilterProxyModel *modelo, const QString &campo);

void DefineIndiceGrid(const QString &campo, IndicesGrid &indices);
// A click on a column title: ascending first, the same column again toggles. Returns true
// when the proxy was sorted, so the caller can move to the first row.
bool OrdenaGridPorColuna(IndicesGrid &indices, QSortFilterProxyModel *modelo,
                         const QString &campoColuna);

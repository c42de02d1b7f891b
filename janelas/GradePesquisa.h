#pragma once
#include "common/OrdenacaoGrid.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariantList>
#include <QVector>
#include <functional>

class Conexao;

// Rows of a query, read once and kept: the pick lists need sorting and a current row, and
// the data layer (not a QSqlQueryModel) cuts the CHAR padding.
class ModeloGradePesquisa : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void carrega(Conexao &conexao, const QString &sql, const QVariantList &parametros = {});
    void limpa();

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    // The field names of the query.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    int coluna(const QString &campo) const;
    QVariant valor(int linha, const QString &campo) const;
    // Changes a kept row after the database changed it (nothing is written back).
    void defineValor(int linha, const QString &campo, const QVariant &valor);

private:
    QStringList m_campos;
    QVector<QVariantList> m_linhas;
};

// Sorting between the rows and the grid; shows the grid's titles instead of the field names.
class ProxyGradePesquisa : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void defineTitulo(const QString &campo, const QString &titulo);
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // Shows only the source rows the test accepts; an empty test shows them all.
    using FiltroLinha = std::function<bool(int linhaOrigem)>;
    void defineFiltro(FiltroLinha filtro);

protected:
    bool filterAcceptsRow(int linhaOrigem, const QModelIndex &pai) const override;

private:
    QHash<QString, QString> m_titulos;
    FiltroLinha m_filtro;
};

// The house colours of the pick lists: alternating rows and the selected cell, black text.
class DelegadoGradePesquisa : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QColor corFundo(int linha, bool selecionada);

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;
};

// A read-only grid over the rows of a query: whole-row selection, house colours, a click on
// a column title sorts by it (ascending, then descending).
class GradePesquisa : public QTableView
{
    Q_OBJECT
public:
    explicit GradePesquisa(QWidget *pai = nullptr);

    // Shows only these fields, in this order, with these titles (an empty title keeps the name).
    void defineColunas(const QList<QPair<QString, QString>> &colunas);
    void carrega(Conexao &conexao, const QString &sql, const QVariantList &parametros = {});
    void fecha();
    bool aberta() const { return m_aberta; }

    // The field of the current row; null when there is none.
    QVariant valorAtual(const QString &campo) const;

    // A click on a title always sorts ascending by its column (no toggling).
    void defineTituloSempreAscendente(bool sempre) { m_sempreAscendente = sempre; }

    ModeloGradePesquisa *modelo() const { return m_modelo; }
    ProxyGradePesquisa *proxy() const { return m_proxy; }
    IndicesGrid &indices() { return m_indices; }

private:
    void tituloClicado(int secao);
    void aplicaColunas();
    void primeiraLinha();

    ModeloGradePesquisa *m_modelo;
    ProxyGradePesquisa *m_proxy;
    IndicesGrid m_indices;
    QList<QPair<QString, QString>> m_colunas;
    bool m_aberta = false;
    bool m_sempreAscendente = false;
};

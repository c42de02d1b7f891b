#pragma once
// The grid of the code-relationship editors: the cached edits of an EdicaoGrade shown
// through a sorting proxy, per-column colours and drop-down lists, typed letters upper-cased.
#include "common/OrdenacaoGrid.h"
#include "relacionamentos/EdicaoGrade.h"

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class ProxyGradePesquisa;

// Paints each cell with the colour the window gives for it and edits with a line or, for a
// column with a list, an editable drop-down; both stop at the column's size.
class DelegadoGradeEdicao : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Background of a cell: source row, field, value, selected.
    using CorCelula = std::function<QColor(int linha, const QString &campo, const QVariant &valor, bool selecionada)>;

    DelegadoGradeEdicao(class GradeEdicao *grade);
    void defineCor(CorCelula cor) { m_cor = std::move(cor); }
    void defineLista(const QString &campo, const QStringList &itens) { m_listas.insert(campo.toUpper(), itens); }
    QStringList lista(const QString &campo) const { return m_listas.value(campo.toUpper()); }

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    QString campo(const QModelIndex &indice) const;

    GradeEdicao *m_grade;
    CorCelula m_cor;
    QHash<QString, QStringList> m_listas;
};

class GradeEdicao : public QTableView
{
    Q_OBJECT
public:
    explicit GradeEdicao(QWidget *pai = nullptr);

    // The model this grid edits (kept by the caller) and the columns shown, in order, with titles.
    void defineEdicao(EdicaoGrade *edicao, const QList<QPair<QString, QString>> &colunas);
    EdicaoGrade *edicao() const { return m_edicao; }
    ProxyGradePesquisa *proxy() const { return m_proxy; }
    DelegadoGradeEdicao *delegado() const { return m_delegado; }
    IndicesGrid &indices() { return m_indices; }

    // After the model was (re)loaded: columns, the current sort, the first row.
    void recarregada();
    // Ends an edit in progress, keeping what was typed (as leaving the row would).
    void postaEdicao();
    // Source row of the current cell; -1 when none.
    int linhaAtual() const;
    void vaiParaLinha(int linhaOrigem);

    // Turns a typed a-z into A-Z on the grid and on its editors.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void tituloClicado(int secao);
    void aplicaColunas();
    void primeiraLinha();

    EdicaoGrade *m_edicao = nullptr;
    ProxyGradePesquisa *m_proxy;
    DelegadoGradeEdicao *m_delegado;
    IndicesGrid m_indices;
    QList<QPair<QString, QString>> m_colunas;
};

/*
 * ModeloErros shows a ListaErrosPAD, held by reference, as a six-column read-only table. It keeps
 * its own row count and learns of list changes only when atualiza is called. ConfiguraGradeErros
 * attaches the model to a view and sets widths, colours and single-row selection. The list must
 * outlive the model.
 */
#include "pad/janelas/GradeErros.h"

#include "pad/ErrosPAD.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

namespace {
// Both arrays are indexed by column, 0 to 5, matching columnCount and the switch in data.
const char *const kTitulos[] = {"...", "CODIGO", "ARQUIVO", "CHAVE", "ERRO", "SOLUÇÃO"};
const int kLarguras[] = {28, 70, 110, 300, 420, 420};
} // namespace

ModeloErros::ModeloErros(const ListaErrosPAD &lista, QObject *pai) : QAbstractTableModel(pai), m_lista(lista) {}

// Equal counts emit nothing. A shorter list resets the whole model, while a longer one inserts
// only the tail: with 3 shown and 5 in the list, rows 3 to 4 are inserted.
void ModeloErros::atualiza()
{
    const int total = int(m_lista.linhas().size());
    if (total < m_linhas) {
        beginResetModel();
        m_linhas = total;
        endResetModel();
    } else if (total > m_linhas) {
        beginInsertRows({}, m_linhas, total - 1);
        m_linhas = total;
        endInsertRows();
    }
}

int ModeloErros::rowCount(const QModelIndex &pai) const
{
    // The table is flat, so no index has child rows.
    return pai.isValid() ? 0 : m_linhas;
}

int ModeloErros::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 6;
}

QVariant ModeloErros::data(const QModelIndex &indice, int papel) const
{
    // The list may have been emptied before the model heard of it.
    if (!indice.isValid() || indice.row() >= m_linhas || indice.row() >= m_lista.linhas().size())
        return {};
    // Even rows get the lighter colour and odd rows the darker one.
    if (papel == Qt::BackgroundRole)
        return indice.row() % 2 == 0 ? QColor(226, 241, 241) : QColor(184, 220, 220);
    if (papel == Qt::ForegroundRole)
        return QColor(Qt::black);
    // Display and tooltip both return the text, so hovering shows the full content of a cut-off
    // cell.
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole)
        return {};
    const LinhaErroPAD &l = m_lista.linhas().at(indice.row());
    switch (indice.column()) {
    case 0: return l.STATUS;
    case 1: return l.SEQ;
    case 2: return l.TIPO;
    case 3: return l.ID;
    case 4: return l.ERRO;
    // Column 5 returns the solution text from CORRIGIR().
    default: return l.CORRIGIR();
    }
}

QVariant ModeloErros::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < 6)
        return QString::fromUtf8(kTitulos[secao]);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void ConfiguraGradeErros(QTableView *grade, ModeloErros *modelo)
{
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setWordWrap(false);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->verticalHeader()->hide();
    // A selected row stands out in salmon with black text.
    grade->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255, 184, 149); selection-color: black; }"));
    // The last width is overridden once stretching is turned on below.
    for (int c = 0; c < 6; ++c)
        grade->setColumnWidth(c, kLarguras[c]);
    grade->horizontalHeader()->setStretchLastSection(true);
}

/*
 * Shows a run's error list in a table model that reads a ListaErros by reference and never copies
 * its rows. The model keeps its own row count m_linhas. atualiza compares that count with the list
 * and announces either appended rows or a full reset, so views stay consistent when the list is
 * emptied for a new run. ConfiguraGradeErros sets up a view on the model and ties the current row
 * to a rich-text detail label under it. The label's minimum height follows its wrapped text
 * through the filter AlturaDoTexto, and the first row is selected whenever rows arrive.
 */
#include "geracao/janelas/GradeErros.h"

#include "conferencia/LocalErro.h"
#include "geracao/ListaErros.h"

#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

namespace {
// The order matches the columns data returns. Entries 4 and 5 are also the labels DetalheErro
// writes.
const char *const kTitulos[] = {"...", "CODIGO", "ARQUIVO", "CHAVE", "ERRO", "SOLUÇÃO"};
// Code, file and key fit a 1024-wide window; message and solution are read whole under the grid.
const int kLarguras[] = {28, 70, 100, 180, 420, 420};
} // namespace

ModeloErros::ModeloErros(const ListaErros &lista, QObject *pai) : QAbstractTableModel(pai), m_lista(lista) {}

void ModeloErros::atualiza()
{
    const int total = int(m_lista.linhas().size());
    // A shorter list can only mean it was emptied and refilled, so the views are reset. A longer
    // one is taken as rows appended after the known ones. For example, with 3 rows known and 5 in
    // the list, rows 3 to 4 are inserted. Equal counts announce nothing.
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
    // Colours are answered before the row is read, and apply to every column: even rows are the
    // lighter shade.
    if (papel == Qt::BackgroundRole)
        return indice.row() % 2 == 0 ? QColor(226, 241, 241) : QColor(184, 220, 220);
    if (papel == Qt::ForegroundRole)
        return QColor(Qt::black);
    const LinhaErro &l = m_lista.linhas().at(indice.row());
    // The two custom roles answer on any column, which is how the detail and the raw key are read
    // from whatever index is current.
    if (papel == kPapelDetalhe)
        return DetalheErro(l);
    if (papel == kPapelChave)
        return l.ID;
    // The tooltip gives the same text as the display, so a cell cut to its column can be read
    // whole.
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole)
        return {};
    switch (indice.column()) {
    case 0: return l.STATUS;
    case 1: return l.SEQ;
    case 2: return l.TIPO;
    // The key column shows ChaveLegivel's form of the key. DBGridLogDblClick needs the stored key,
    // so it reads kPapelChave instead.
    case 3: return ChaveLegivel(l.TIPO, l.ID);
    case 4: return l.ERRO;
    // Column 5 shows the solution cut to 250 characters. The whole text is in the detail label.
    default: return l.CORRIGIR();
    }
}

QVariant ModeloErros::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Only the six horizontal titles are supplied here; everything else comes from the base class.
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < 6)
        return QString::fromUtf8(kTitulos[secao]);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

namespace {
// A wrapped label's height follows its width; kept as its minimum, the splitter pane that
// holds it never cuts the text.
class AlturaDoTexto : public QObject
{
public:
    // Parented to the label, so it is destroyed with it. It filters the label's own events.
    explicit AlturaDoTexto(QLabel *rotulo) : QObject(rotulo), m_rotulo(rotulo) { rotulo->installEventFilter(this); }
    // heightForWidth gives the height the wrapped text needs at the current width. An empty label
    // asks for no height.
    void ajusta() { m_rotulo->setMinimumHeight(m_rotulo->text().isEmpty() ? 0 : m_rotulo->heightForWidth(m_rotulo->width())); }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize)
            ajusta();
        // Returns false so the label still handles its resize.
        return false;
    }

private:
    QLabel *m_rotulo;
};
} // namespace

QString DetalheErro(const LinhaErro &erro)
{
    // Message and solution are trimmed and HTML-escaped, so characters such as < or & in the data
    // show as text and not as markup.
    return QStringLiteral("<b>%1:</b> %2<br><b>%3:</b> %4")
        .arg(QString::fromUtf8(kTitulos[4]), erro.ERRO.trimmed().toHtmlEscaped(), QString::fromUtf8(kTitulos[5]),
             erro.SOLUCAO.trimmed().toHtmlEscaped());
}

void ConfiguraGradeErros(QTableView *grade, ModeloErros *modelo, QLabel *detalhe)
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
    for (int c = 0; c < 6; ++c)
        grade->setColumnWidth(c, kLarguras[c]);
    grade->horizontalHeader()->setStretchLastSection(true);

    // Owned by the detail label, like the lambdas below, which use detalhe as their connection
    // context.
    auto *altura = new AlturaDoTexto(detalhe);
    const auto mostraDetalhe = [detalhe, altura](const QModelIndex &atual) {
        const QString texto = atual.data(ModeloErros::kPapelDetalhe).toString();
        detalhe->setText(texto);
        detalhe->setVisible(!texto.isEmpty());
        altura->ajusta();
    };
    // A new current row, from a click, the keyboard or primeira, replaces the detail.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, detalhe,
                     [mostraDetalhe](const QModelIndex &atual) { mostraDetalhe(atual); });
    // The first error found is shown at once; a new run starts again from its first error.
    const auto primeira = [grade, mostraDetalhe] {
        if (!grade->currentIndex().isValid() && grade->model()->rowCount() > 0)
            grade->setCurrentIndex(grade->model()->index(0, 1));
        mostraDetalhe(grade->currentIndex());
    };
    // Appended rows and a reset both run primeira, so after a restart the first new error becomes
    // current again.
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, detalhe, primeira);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, detalhe, primeira);
    // Called once for rows already in the list. On an empty list the invalid index yields empty
    // text, which hides the label.
    primeira();
}

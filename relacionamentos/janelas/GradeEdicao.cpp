/*
 * Shows the editable rows of an EdicaoGrade through a ProxyGradePesquisa in a QTableView and edits
 * them cell by cell. The delegate looks up each cell's field through the proxy-to-source mapping
 * to pick its colour, its size limit and whether it gets a drop-down list. The grid filters its
 * editors' keys so that typed a-z arrive as capitals, and it appends a row on Insert or on Down
 * from the last row. A click on a header first posts any open edit, then sorts through the shared
 * IndicesGrid. defineEdicao must be called before columns, sorting or row moves have any effect.
 */
#include "relacionamentos/janelas/GradeEdicao.h"

#include "janelas/GradePesquisa.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// A typed a-z as the same key with its capital letter; null for any other key.
std::unique_ptr<QKeyEvent> Maiuscula(const QEvent *evento)
{
    // Only key presses are rewritten; releases and other events pass through untouched.
    if (evento->type() != QEvent::KeyPress)
        return nullptr;
    const auto *tecla = static_cast<const QKeyEvent *>(evento);
    const QString texto = tecla->text();
    // Only the 26 unaccented letters are changed; accented letters, digits and keys with longer
    // text stay as typed.
    if (texto.size() != 1 || texto.at(0) < QLatin1Char('a') || texto.at(0) > QLatin1Char('z'))
        return nullptr;
    // Key code, modifiers, auto-repeat and count are copied, so only the text changes. The copy is
    // already upper case, so when it is sent back through the filter it is not rewritten again.
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, tecla->key(), tecla->modifiers(), texto.toUpper(),
                                       tecla->isAutoRepeat(), ushort(tecla->count()));
}
} // namespace

DelegadoGradeEdicao::DelegadoGradeEdicao(GradeEdicao *grade) : QStyledItemDelegate(grade), m_grade(grade) {}

QString DelegadoGradeEdicao::campo(const QModelIndex &indice) const
{
    // The index is a proxy index, so it is mapped to the source column before asking the model for
    // the field name. Without a model the field is empty.
    return m_grade->edicao() ? m_grade->edicao()->campo(m_grade->proxy()->mapToSource(indice).column()) : QString();
}

void DelegadoGradeEdicao::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // Read before State_Selected is cleared below, so the colour callback still learns that the
    // cell is current.
    const bool selecionada = opcao->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    if (m_cor)
        opcao->backgroundBrush =
            m_cor(m_grade->proxy()->mapToSource(indice).row(), campo(indice), indice.data(Qt::EditRole), selecionada);
    // The colour above marks the current cell: the style must not paint its own.
    opcao->state &= ~QStyle::State_Selected;
    // Text is forced black on every palette role so that it stays readable on whatever background
    // the callback chose.
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::HighlightedText, QPalette::WindowText})
        opcao->palette.setColor(papel, Qt::black);
}

QWidget *DelegadoGradeEdicao::createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &indice) const
{
    const QString nome = campo(indice);
    // Sizes are looked up by the upper-cased field name; a missing size gives 0, which leaves the
    // line without a length limit.
    const int tamanho = m_grade->edicao() ? m_grade->edicao()->definicao().tamanhos.value(nome.toUpper(), 0) : 0;
    QLineEdit *linha = nullptr;
    QWidget *editor = nullptr;
    if (m_listas.contains(nome.toUpper())) {
        auto *combo = new QComboBox(pai);
        combo->setEditable(true);
        // The box is editable and NoInsert, so any text may be typed but the list itself never
        // grows.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(m_listas.value(nome.toUpper()));
        combo->setMaxVisibleItems(20);
        linha = combo->lineEdit();
        editor = combo;
    } else {
        linha = new QLineEdit(pai);
        linha->setFrame(false);
        editor = linha;
    }
    editor->setObjectName(QStringLiteral("editor") + nome);
    if (tamanho > 0)
        linha->setMaxLength(tamanho);
    // Keys reach the line directly or through the drop-down, which hands them on unfiltered.
    linha->installEventFilter(m_grade);
    if (editor != linha)
        editor->installEventFilter(m_grade);
    return editor;
}

// The drop-down is tested first because its text lives in its inner line, not in the combo widget
// itself.
void DelegadoGradeEdicao::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    const QString texto = indice.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setEditText(texto);
    else if (auto *linha = qobject_cast<QLineEdit *>(editor))
        linha->setText(texto);
}

void DelegadoGradeEdicao::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const
{
    // The text goes to the proxy index with the default edit role, and the proxy passes it on to
    // the EdicaoGrade.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        modelo->setData(indice, combo->currentText());
    else if (auto *linha = qobject_cast<QLineEdit *>(editor))
        modelo->setData(indice, linha->text());
}

GradeEdicao::GradeEdicao(QWidget *pai)
    : QTableView(pai), m_proxy(new ProxyGradePesquisa(this)), m_delegado(new DelegadoGradeEdicao(this))
{
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    setItemDelegate(m_delegado);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit, and that first key also goes through the
    // upper-casing in keyPressEvent.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The view's own sorting stays off; header clicks sort through tituloClicado and
    // OrdenaGridPorColuna instead.
    setSortingEnabled(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeEdicao::tituloClicado);
}

void GradeEdicao::defineEdicao(EdicaoGrade *edicao, const QList<QPair<QString, QString>> &colunas)
{
    m_edicao = edicao;
    m_colunas = colunas;
    // The titles are given to the proxy before the proxy becomes the view's model.
    m_proxy->setSourceModel(edicao);
    for (const auto &[campo, titulo] : colunas)
        m_proxy->defineTitulo(campo, titulo);
    setModel(m_proxy);
}

void GradeEdicao::aplicaColunas()
{
    if (!m_edicao)
        return;
    QHeaderView *cabecalho = horizontalHeader();
    // Every column starts hidden, so a model column that is not listed in m_colunas never shows.
    for (int c = 0; c < m_edicao->columnCount(); ++c)
        setColumnHidden(c, true);
    for (int i = 0; i < m_colunas.size(); ++i) {
        const int c = m_edicao->coluna(m_colunas.at(i).first);
        if (c < 0)
            continue;
        setColumnHidden(c, false);
        // Each listed column moves to the visual position of its list index. Example: with the
        // list ("B", "A"), B goes to position 0 and A to position 1. A name the model lacks is
        // skipped.
        cabecalho->moveSection(cabecalho->visualIndex(c), i);
    }
}

void GradeEdicao::recarregada()
{
    aplicaColunas();
    // The sort is applied after the columns and before the first row is chosen, so the row picked
    // is the first in sorted order.
    m_indices.aplica(m_proxy);
    primeiraLinha();
}

void GradeEdicao::primeiraLinha()
{
    if (m_proxy->rowCount() == 0)
        return;
    // The current column is kept if there is one; otherwise the first listed column is used, and 0
    // if that column is not found.
    const int coluna = currentIndex().isValid() ? currentIndex().column()
                                                : (m_colunas.isEmpty() ? 0 : qMax(0, m_edicao->coluna(m_colunas.first().first)));
    setCurrentIndex(m_proxy->index(0, coluna));
    scrollToTop();
}

void GradeEdicao::postaEdicao()
{
    // Editors are the viewport's own children.
    for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Hidden editor widgets left in the viewport are skipped, so only the visible editor is
        // committed and closed.
        if (!w->isVisible())
            continue;
        commitData(w);
        closeEditor(w, QAbstractItemDelegate::NoHint);
    }
}

int GradeEdicao::linhaAtual() const
{
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? m_proxy->mapToSource(atual).row() : -1;
}

void GradeEdicao::vaiParaLinha(int linhaOrigem)
{
    if (!m_edicao || linhaOrigem < 0)
        return;
    // The current column is kept so that moving rows does not move the cursor sideways; with no
    // current cell it goes to column 0.
    const int coluna = currentIndex().isValid() ? m_proxy->mapToSource(currentIndex()).column() : 0;
    const QModelIndex destino = m_proxy->mapFromSource(m_edicao->index(linhaOrigem, coluna));
    // A source row the proxy does not show maps to an invalid index, and then nothing moves.
    if (!destino.isValid())
        return;
    setCurrentIndex(destino);
    scrollTo(destino);
}

bool GradeEdicao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (auto maiuscula = Maiuscula(evento)) {
        QCoreApplication::sendEvent(objeto, maiuscula.get());
        return true;
    }
    return QTableView::eventFilter(objeto, evento);
}

void GradeEdicao::keyPressEvent(QKeyEvent *evento)
{
    // The grid gets its own keys here rather than through eventFilter, so a letter that starts an
    // edit arrives already upper-cased.
    if (auto maiuscula = Maiuscula(evento)) {
        QTableView::keyPressEvent(maiuscula.get());
        return;
    }
    // Moving down from the last row (or the Insert key) appends a row, where the table takes new rows.
    const bool ultima = currentIndex().isValid() && currentIndex().row() == m_proxy->rowCount() - 1;
    // Never while a cell editor is open, so Down inside an editor keeps its usual meaning.
    if (m_edicao && m_edicao->definicao().permiteInclusao && state() != EditingState
        && (evento->key() == Qt::Key_Insert || (evento->key() == Qt::Key_Down && ultima))) {
        const int linha = m_edicao->adicionaLinha();
        // A negative row from adicionaLinha means nothing was added; the key is still consumed.
        if (linha >= 0)
            vaiParaLinha(linha);
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeEdicao::tituloClicado(int secao)
{
    if (!m_edicao)
        return;
    // Commits the open edit before sorting, so a typed value is not lost when its row moves.
    postaEdicao();
    if (OrdenaGridPorColuna(m_indices, m_proxy, m_edicao->campo(secao)))
        primeiraLinha();
}

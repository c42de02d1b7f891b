/*
 * Backs the pick-list grid. ModeloGradePesquisa reads every row of a query into memory.
 * ProxyGradePesquisa sits between the model and the view to sort, filter and swap field names for
 * titles, and DelegadoGradePesquisa paints the striped colours. GradePesquisa wires the three
 * together: its carrega loads the model, hides, orders and sizes the configured columns, reapplies
 * the kept sort and selects the first visible row. View rows are proxy rows, so every value lookup
 * maps the current index back to a source row before reading the model.
 */
#include "janelas/GradePesquisa.h"

#include "data/Consulta.h"

#include <QHeaderView>

// Reads the whole result before beginResetModel, so attached views keep the old rows until the new
// ones are complete. The header comes from the query's record, and each row's values are fetched
// by field name in that order.
void ModeloGradePesquisa::carrega(Conexao &conexao, const QString &sql, const QVariantList &parametros)
{
    Consulta q(conexao);
    q.abre(sql, parametros);
    QStringList campos;
    const QSqlRecord registro = q.registro();
    for (int i = 0; i < registro.count(); ++i)
        campos.append(registro.fieldName(i));
    QVector<QVariantList> linhas;
    while (q.proxima()) {
        QVariantList linha;
        linha.reserve(campos.size());
        for (const QString &campo : campos)
            linha.append(q.valor(campo));
        linhas.append(linha);
    }
    beginResetModel();
    m_campos = campos;
    m_linhas = std::move(linhas);
    endResetModel();
}

// Drops the rows but keeps the field names, so columnCount, headerData and coluna still answer
// after fecha and the configured column layout stays valid.
void ModeloGradePesquisa::limpa()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

int ModeloGradePesquisa::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloGradePesquisa::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_campos.size());
}

// Only the display and edit roles carry data. An index outside the kept rows or fields gives a
// null variant instead of reading past the lists.
QVariant ModeloGradePesquisa::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= m_campos.size())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        return m_linhas.at(indice.row()).at(indice.column());
    return {};
}

QVariant ModeloGradePesquisa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_campos.size())
        return m_campos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

// This is a case-insensitive linear search: "codigo" finds a field named "CODIGO". It returns -1
// when nothing matches, and valor and defineValor treat that as nothing to do.
int ModeloGradePesquisa::coluna(const QString &campo) const
{
    for (int c = 0; c < m_campos.size(); ++c)
        if (m_campos.at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant ModeloGradePesquisa::valor(int linha, const QString &campo) const
{
    const int c = coluna(campo);
    if (c < 0 || linha < 0 || linha >= m_linhas.size())
        return {};
    return m_linhas.at(linha).at(c);
}

void ModeloGradePesquisa::defineValor(int linha, const QString &campo, const QVariant &valor)
{
    const int c = coluna(campo);
    if (c < 0 || linha < 0 || linha >= m_linhas.size())
        return;
    m_linhas[linha][c] = valor;
    // Signals only the changed cell, so the proxy and the view take the new value without a reset
    // that would lose the current row.
    const QModelIndex celula = index(linha, c);
    Q_EMIT dataChanged(celula, celula);
}

void ProxyGradePesquisa::defineFiltro(FiltroLinha filtro)
{
    m_filtro = std::move(filtro);
    // Runs filterAcceptsRow again over every source row, so the new test takes effect at once.
    invalidateFilter();
}

bool ProxyGradePesquisa::filterAcceptsRow(int linhaOrigem, const QModelIndex &) const
{
    return !m_filtro || m_filtro(linhaOrigem);
}

void ProxyGradePesquisa::defineTitulo(const QString &campo, const QString &titulo)
{
    // Keys are upper-cased here and again at lookup in headerData, so a title set for "Nome" also
    // applies to a field named "NOME".
    m_titulos.insert(campo.toUpper(), titulo);
}

QVariant ProxyGradePesquisa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    const QVariant nome = QSortFilterProxyModel::headerData(secao, orientacao, papel);
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return nome;
    const QString titulo = m_titulos.value(nome.toString().toUpper());
    return titulo.isEmpty() ? nome : QVariant(titulo);
}

QColor DelegadoGradePesquisa::corFundo(int linha, bool selecionada)
{
    if (selecionada)
        return QColor(247, 222, 156);
    // Record numbers count from 1: the first row is odd.
    return (linha + 1) % 2 == 1 ? QColor(239, 239, 230) : QColor(247, 247, 239);
}

void DelegadoGradePesquisa::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // Focus counts as selection. The row is the view's, so the stripes follow the sorted and
    // filtered order rather than the query order.
    const bool selecionada = opcao->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    opcao->backgroundBrush = corFundo(indice.row(), selecionada);
    // The colour above is the highlight: the style must not paint its own.
    opcao->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // Black for every text role, so the selected row's text looks like the others' on its light
    // background.
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::HighlightedText, QPalette::WindowText})
        opcao->palette.setColor(papel, Qt::black);
}

GradePesquisa::GradePesquisa(QWidget *pai)
    : QTableView(pai), m_modelo(new ModeloGradePesquisa(this)), m_proxy(new ProxyGradePesquisa(this))
{
    setObjectName(QStringLiteral("gridpesquisa"));
    m_proxy->setSourceModel(m_modelo);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    setModel(m_proxy);
    setItemDelegate(new DelegadoGradePesquisa(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view's own sorting stays off. A title click goes through tituloClicado and m_indices,
    // which sort the proxy instead.
    setSortingEnabled(false);
    verticalHeader()->setVisible(false);
    // Rows are one text line tall plus 6 pixels, and there are no row numbers.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradePesquisa::tituloClicado);
}

void GradePesquisa::defineColunas(const QList<QPair<QString, QString>> &colunas)
{
    m_colunas = colunas;
    for (const auto &[campo, titulo] : colunas)
        if (!titulo.isEmpty())
            m_proxy->defineTitulo(campo, titulo);
    aplicaColunas();
}

void GradePesquisa::aplicaColunas()
{
    // Without a column list, the query's fields show as they come.
    if (m_colunas.isEmpty())
        return;
    QHeaderView *cabecalho = horizontalHeader();
    // Every column starts hidden, so query fields not named in defineColunas stay out of sight.
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        setColumnHidden(c, true);
    for (int i = 0; i < m_colunas.size(); ++i) {
        const int c = m_modelo->coluna(m_colunas.at(i).first);
        if (c < 0)
            continue;
        setColumnHidden(c, false);
        // Moves each configured field to visual position i, so the grid shows them in the order
        // given. A field the query lacks is skipped but still uses up its position, and a hidden
        // column takes it.
        cabecalho->moveSection(cabecalho->visualIndex(c), i);
        resizeColumnToContents(c);
    }
}

void GradePesquisa::carrega(Conexao &conexao, const QString &sql, const QVariantList &parametros)
{
    m_modelo->carrega(conexao, sql, parametros);
    m_aberta = true;
    // The layout depends on the loaded fields, so columns are applied after each load. The kept
    // sort is then reapplied to the new rows and the first row is selected.
    aplicaColunas();
    m_indices.aplica(m_proxy);
    primeiraLinha();
}

void GradePesquisa::fecha()
{
    m_modelo->limpa();
    m_aberta = false;
}

void GradePesquisa::primeiraLinha()
{
    if (m_proxy->rowCount() == 0)
        return;
    selectRow(0);
    scrollToTop();
}

QVariant GradePesquisa::valorAtual(const QString &campo) const
{
    const QModelIndex atual = currentIndex();
    if (!atual.isValid())
        return {};
    // currentIndex is a proxy index. Mapping it gives the row in query order that the model's
    // valor expects.
    return m_modelo->valor(m_proxy->mapToSource(atual).row(), campo);
}

void GradePesquisa::tituloClicado(int secao)
{
    // The source model's header is the field name, not the proxy's title, so the sort is keyed by
    // field.
    const QString campo = m_modelo->headerData(secao, Qt::Horizontal).toString();
    // In always-ascending mode the index is redefined on every click; otherwise
    // OrdenaGridPorColuna decides the order. In both cases the first row is selected only when a
    // sort was applied.
    if (m_sempreAscendente) {
        DefineIndiceGrid(campo, m_indices);
        if (m_indices.aplica(m_proxy))
            primeiraLinha();
        return;
    }
    if (OrdenaGridPorColuna(m_indices, m_proxy, campo))
        primeiraLinha();
}

/*
 * Shows the run on screen (B) beside a kept package (A). The constructor lists the kept packages
 * in a combo, builds the filter entries, and sets up the grid over a ModeloComparacao wrapped in a
 * ProxyGradePesquisa. It then compares at once with the first package listed. compara runs
 * ComparaConjuntos on a worker, keeps the result in m_comparacao, refills the model and reapplies
 * the filter, so the proxy's filter closures always read the rows of the latest comparison. The
 * CSV export writes m_comparacao whole, not the rows the filter leaves.
 */
#include "conferencia/janelas/DialogoComparacao.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/TrabalhoParalelo.h"
#include "janelas/AjusteTela.h"
#include "janelas/GradePesquisa.h"
#include "pacote/PacoteEnvio.h"
#include "ui_DialogoComparacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The rows of a comparison, one column per CSV column.
class ModeloComparacao : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows are moved in and swapped inside a model reset, so the view and the proxy drop every
    // index into the old rows before they read the new ones.
    void define(std::vector<LinhaComparacao> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    // No bounds check: `i` must be a source row, as the proxy's filter closures pass it.
    const LinhaComparacao &linha(int i) const { return m_linhas[size_t(i)]; }

    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &pai = {}) const override
    {
        // The column count comes from ColunasComparacao, the same list the constructor pairs with
        // its titles, so the grid and the titles stay aligned.
        return pai.isValid() ? 0 : int(ColunasComparacao().size());
    }
    QVariant data(const QModelIndex &indice, int papel) const override
    {
        // The tooltip shows a value cut by its column whole.
        if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole))
            return {};
        // value() yields an empty value for a column past the row's list, so a short row leaves
        // blank cells.
        return ValoresLinha(m_linhas[size_t(indice.row())]).value(indice.column());
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
            return ColunasComparacao().value(secao);
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    }

private:
    std::vector<LinhaComparacao> m_linhas;
};

namespace {
// The filter's entries after "Todas as mudanças": each kind, then the court's records.
constexpr LinhaComparacao::Tipo kTipos[] = {LinhaComparacao::Arquivo,  LinhaComparacao::Cabecalho,
                                            LinhaComparacao::Incluido, LinhaComparacao::Excluido,
                                            LinhaComparacao::Alterado, LinhaComparacao::Total};

// Counts the files by situation, using the situation itself as the index, so situations must lie
// in 0..5. For example, three files in situations 0, 0 and 2 give "name0: 2, name2: 1". An unread
// comparison shows only its error text.
QString ResumoComparacao(const ComparacaoConjuntos &c)
{
    if (!c.lida)
        return c.erro;
    int quantos[6] = {};
    for (const ArquivoComparado &a : c.arquivos)
        ++quantos[a.situacao];
    QStringList partes;
    for (int s = 0; s < 6; ++s)
        if (quantos[s] > 0)
            partes << QStringLiteral("%1: %2").arg(NomeSituacao(ArquivoComparado::Situacao(s))).arg(quantos[s]);
    QString texto = QStringLiteral("Arquivos comparados: %1 (%2).").arg(c.arquivos.size()).arg(partes.join(QStringLiteral(", ")));
    if (c.antigo != ComparacaoConjuntos::Nenhum)
        texto += QStringLiteral(" O pacote (A) e a geração (B) são do mesmo ano: os registros do mais antigo que faltam no "
                                "outro ou cujos valores mudaram estão marcados como já no tribunal.");
    return texto;
}
} // namespace

// The model and the proxy take the dialog as parent and go with it; only m_ui needs the explicit
// delete in the destructor.
DialogoComparacao::DialogoComparacao(const QString &pastaSaida, SistemaPacote sistema, QWidget *pai,
                                     const ContextoPAD &pad)
    : QDialog(pai), m_ui(new Ui::DialogoComparacao), m_pasta(pastaSaida), m_pad(pad),
      m_modelo(new ModeloComparacao(this)),
      m_proxy(new ProxyGradePesquisa(this))
{
    m_ui->setupUi(this);
    AjustaNaTela(this, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The generated widgets are copied into the public members, so they can be reached through the
    // dialog without the generated header.
    lblGeracao = m_ui->lblGeracao;
    cbPacote = m_ui->cbPacote;
    btnOutro = m_ui->btnOutro;
    btnComparar = m_ui->btnComparar;
    lblResumo = m_ui->lblResumo;
    cbFiltro = m_ui->cbFiltro;
    gradeComparacao = m_ui->gradeComparacao;
    btnExportarCsv = m_ui->btnExportarCsv;
    btnFechar = m_ui->btnFechar;

    lblGeracao->setText(QStringLiteral("A: o pacote escolhido.  B: a geração na tela, em ")
                        + QDir::toNativeSeparators(pastaSaida));
    // Each entry's data holds the package path, which compara receives as `pacote`.
    for (const PacoteArquivado &p : PacotesArquivados(pastaSaida, sistema))
        cbPacote->addItem(p.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("  ") + p.nome, p.caminho);
    // This order is the contract aplicaFiltro decodes: index 0 for all changes, 1 to 6 for kTipos
    // in order, and 7 for "Já no tribunal".
    cbFiltro->addItem(QStringLiteral("Todas as mudanças"));
    for (const LinhaComparacao::Tipo t : kTipos)
        cbFiltro->addItem(NomeTipo(t));
    cbFiltro->addItem(QStringLiteral("Já no tribunal"));

    m_proxy->setSourceModel(m_modelo);
    const QStringList titulos = {QStringLiteral("Arquivo"), QStringLiteral("Mudança"), QStringLiteral("Chave"),
                                 QStringLiteral("Campo"),   QStringLiteral("Antes"),   QStringLiteral("Depois"),
                                 QStringLiteral("Linha A"), QStringLiteral("Linha B"), QStringLiteral("Já no tribunal")};
    // Titles are paired with ColunasComparacao by position, so that list must have at least nine
    // names.
    for (qsizetype i = 0; i < titulos.size(); ++i)
        m_proxy->defineTitulo(ColunasComparacao()[i], titulos[i]);
    gradeComparacao->setModel(m_proxy);
    gradeComparacao->setItemDelegate(new DelegadoGradePesquisa(gradeComparacao));
    gradeComparacao->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height from the font, plus 6 px, spares the view from measuring each of
    // thousands of rows.
    gradeComparacao->verticalHeader()->setDefaultSectionSize(gradeComparacao->fontMetrics().height() + 6);
    gradeComparacao->horizontalHeader()->setStretchLastSection(true);
    // Columns measured on the first rows only: a comparison of large sets has thousands.
    gradeComparacao->horizontalHeader()->setResizeContentsPrecision(200);

    connect(cbFiltro, &QComboBox::currentIndexChanged, this, &DialogoComparacao::aplicaFiltro);
    connect(btnComparar, &QPushButton::clicked, this, [this] {
        // The index is -1 when the combo is empty, and then the click does nothing.
        if (cbPacote->currentIndex() >= 0)
            compara(cbPacote->currentData().toString());
    });
    connect(btnOutro, &QPushButton::clicked, this, &DialogoComparacao::btnOutroClick);
    connect(btnExportarCsv, &QPushButton::clicked, this, &DialogoComparacao::btnExportarCsvClick);
    btnComparar->setEnabled(cbPacote->count() > 0);
    // With a package available, the first one is compared before the dialog shows, so opening it
    // may already take a while.
    if (cbPacote->count() > 0)
        compara(cbPacote->itemData(0).toString());
    else
        lblResumo->setText(QStringLiteral("Nenhum pacote guardado em %1: escolha outro pacote.")
                               .arg(QDir::toNativeSeparators(PastaPacotes(pastaSaida))));
}

DialogoComparacao::~DialogoComparacao()
{
    delete m_ui;
}

void DialogoComparacao::compara(const QString &pacote)
{
    {
        // A large set takes a moment to read: read on a worker, the windows kept painted and
        // this one's buttons off meanwhile.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        lblResumo->setText(QStringLiteral("Comparando..."));
        for (QPushButton *b : {btnComparar, btnOutro, btnExportarCsv})
            b->setEnabled(false);
        // The destructor restores the cursor when the block ends, including when ExecutaAguardando
        // throws.
        struct Restaura
        {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        // The folder and context are copied by value into the worker's closure, so the worker
        // reads no member of the dialog while events are processed.
        const QString pasta = m_pasta;
        const ContextoPAD pad = m_pad;
        m_comparacao = ExecutaAguardando([pacote, pasta, pad] { return ComparaConjuntos(pacote, pasta, pad); },
                                         [] { QApplication::processEvents(); });
        // Exportar stays off here; it comes back at the end only if the comparison was read.
        btnComparar->setEnabled(cbPacote->count() > 0);
        btnOutro->setEnabled(true);
    }
    // The model is refilled before aplicaFiltro, so the new filter closure reads the new rows.
    m_modelo->define(LinhasComparacao(m_comparacao));
    lblResumo->setText(ResumoComparacao(m_comparacao));
    setWindowTitle(QStringLiteral("Comparar com um pacote guardado - ") + QFileInfo(pacote).fileName());
    btnExportarCsv->setEnabled(m_comparacao.lida);
    aplicaFiltro();
    // As wide as their values, a long text (a history) cut to a quarter of the window.
    gradeComparacao->resizeColumnsToContents();
    // The widest a column may be: a 1000 px window gives 250; a 600 px window gives the floor of
    // 200.
    const int maxima = std::max(width() / 4, 200);
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        gradeComparacao->setColumnWidth(c, std::min(gradeComparacao->columnWidth(c), maxima));
}

// Decodes the filter combo. Index -1 (empty) or 0 clears the filter. Indexes 1 to 6 pick
// kTipos[index-1], so 3 means Incluido. Any later index filters on jaNoTribunal. The closures
// capture `this` and read m_modelo each time they are called.
void DialogoComparacao::aplicaFiltro()
{
    const int escolha = cbFiltro->currentIndex();
    if (escolha <= 0) {
        m_proxy->defineFiltro({});
    } else if (escolha <= int(std::size(kTipos))) {
        const LinhaComparacao::Tipo tipo = kTipos[escolha - 1];
        m_proxy->defineFiltro([this, tipo](int linha) { return m_modelo->linha(linha).tipo == tipo; });
    } else {
        m_proxy->defineFiltro([this](int linha) { return m_modelo->linha(linha).jaNoTribunal; });
    }
}

void DialogoComparacao::btnOutroClick()
{
    const QString escolhido = QFileDialog::getOpenFileName(this, QStringLiteral("Pacote a comparar"),
                                                           PastaPacotes(m_pasta), QStringLiteral("Pacote (*.zip)"));
    if (escolhido.isEmpty())
        return;
    // The chosen zip goes to the top and is selected; picking the same file again adds a duplicate
    // entry.
    cbPacote->insertItem(0, QFileInfo(escolhido).fileName(), escolhido);
    cbPacote->setCurrentIndex(0);
    btnComparar->setEnabled(true);
    compara(escolhido);
}

bool DialogoComparacao::exportaCsv(const QString &destino)
{
    try {
        GravaCsvComparacao(m_comparacao, destino);
        return true;
    } catch (const Erro &erro) {
        MostraMensagem(QStringLiteral("Erro"), erro.mensagem(), Icone::Erro);
        return false;
    }
}

void DialogoComparacao::btnExportarCsvClick()
{
    // The dialog proposes COMPARACAO.csv inside the output folder; a cancel returns an empty path
    // and nothing is written.
    const QString destino = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar CSV (a comparação inteira)"),
                                                         m_pasta + QStringLiteral("/COMPARACAO.csv"),
                                                         QStringLiteral("Planilha CSV (*.csv)"));
    if (!destino.isEmpty())
        exportaCsv(destino);
}

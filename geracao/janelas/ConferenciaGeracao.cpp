/*
 * Shows the "Conferência" tab. It checks the files of one output folder against each other and
 * shows the results in two grids: one row per rule, and one row per finding. definePasta supplies
 * callbacks that are read on every click, so the folder and layout context are taken at the moment
 * of checking. confere opens the file set and runs the checks on a copy of it while pumping
 * events. It then drops results that RegraDeOutroSistema rejects and calls mostra to fill both
 * grids and the summary. m_conferindo and the conferindo signal keep a second check, and any write
 * to the folder by the window, from overlapping a running one.
 */
#include "geracao/janelas/ConferenciaGeracao.h"

#include "common/Mensagens.h"
#include "geracao/ConferenciaExecucao.h"
#include "ui_ConferenciaGeracao.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>

namespace {
// The new item has no owner until the caller passes it to setItem, and the table then owns it.
QTableWidgetItem *Celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alinhamento);
    item->setToolTip(texto); // a cell cut to its column is read whole here
    return item;
}

// Sets the titles and a one-line row height of the font height plus 6 pixels, so every row has the
// same height whatever its text.
void Prepara(QTableWidget *grade, const QStringList &titulos)
{
    grade->setColumnCount(int(titulos.size()));
    grade->setHorizontalHeaderLabels(titulos);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    // One line per row: a wrapped text made rows so tall that a small screen showed one
    // finding at a time. The whole text is in the cell's tooltip.
    grade->setWordWrap(false);
    grade->setTextElideMode(Qt::ElideRight);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
}
// The short columns fit their texts; the last one takes the rest of the width, and never
// less than a readable part of its text.
void Ajusta(QTableWidget *grade)
{
    int largura = 0;
    // A long field name in one finding must not push the findings' text out of sight.
    const int maxima = grade->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14;
    // Visits every column but the last; largura sums their final widths for the last column's
    // share.
    for (int c = 0; c + 1 < grade->columnCount(); ++c) {
        grade->resizeColumnToContents(c);
        grade->setColumnWidth(c, std::min(grade->columnWidth(c), maxima));
        largura += grade->columnWidth(c);
    }
    const int ultima = grade->columnCount() - 1;
    // The last column takes what is left of the viewport but never less than 320 pixels. With a
    // 900-pixel viewport and 500 pixels of short columns it gets 400; with 700 pixels it still
    // gets 320.
    grade->setColumnWidth(ultima, std::max(grade->viewport()->width() - largura, 320));
}
} // namespace

ConferenciaGeracao::ConferenciaGeracao(QWidget *pai) : QWidget(pai), m_ui(new Ui::ConferenciaGeracao)
{
    m_ui->setupUi(this);
    Prepara(m_ui->gradeRegras, {QStringLiteral("Regra"), QStringLiteral("Situação"), QStringLiteral("Achados"),
                                QStringLiteral("O que confere")});
    Prepara(m_ui->gradeAchados, {QStringLiteral("Regra"), QStringLiteral("Arquivo"), QStringLiteral("Linha"),
                                 QStringLiteral("Código"), QStringLiteral("Achado")});
    m_ui->lblResumo->setText(QStringLiteral("Confere os arquivos da pasta de saída entre si antes do envio."));
    connect(m_ui->btnConferir, &QPushButton::clicked, this, &ConferenciaGeracao::confere);
    // Reads the file name from column 1 and the line from column 2 of the clicked row. It emits
    // only for a file the opened set knows, and sends its full path. A line text that is not a
    // number becomes 0.
    connect(m_ui->gradeAchados, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        const QTableWidgetItem *arquivo = m_ui->gradeAchados->item(linha, 1);
        const QTableWidgetItem *numero = m_ui->gradeAchados->item(linha, 2);
        if (arquivo && numero && m_conjunto.tem(arquivo->text()))
            Q_EMIT achadoEscolhido(m_conjunto.caminho(arquivo->text()), numero->text().toInt());
    });
}

ConferenciaGeracao::~ConferenciaGeracao()
{
    delete m_ui;
}

void ConferenciaGeracao::definePasta(std::function<QString()> pasta, std::function<ContextoPAD()> contexto)
{
    m_pasta = std::move(pasta);
    m_contexto = std::move(contexto);
}

void ConferenciaGeracao::confere()
{
    // processEvents runs during the wait below, so a second click could re-enter here. Without a
    // folder callback there is nothing to check.
    if (m_conferindo || !m_pasta)
        return;
    const QString pasta = m_pasta();
    // The old results are dropped first, so a failure below leaves both grids empty and the
    // summary reads "Nenhuma conferência.".
    m_resultados.clear();
    // Without a context callback the set is opened with a default-constructed ContextoPAD.
    if (!m_conjunto.abre(pasta, m_contexto ? m_contexto() : ContextoPAD{})) {
        mostra();
        MostraMensagem(QStringLiteral("Conferência"), QStringLiteral("Pasta ilegível: ") + pasta, Icone::Aviso);
        return;
    }
    // The checks run only when at least one PAD or LicitaCon file is present.
    if (m_conjunto.presentes(FamiliaArquivo::PAD).isEmpty() && m_conjunto.presentes(FamiliaArquivo::Licitacon).isEmpty()) {
        mostra();
        MostraMensagem(QStringLiteral("Conferência"), QStringLiteral("Nenhum arquivo do PAD ou do LicitaCon em ") + pasta,
                       Icone::Aviso);
        return;
    }
    // The flag, the disabled button and the signal are set before the blocking wait, because
    // events are processed during it. They are undone in reverse after it.
    m_conferindo = true;
    m_ui->btnConferir->setEnabled(false);
    Q_EMIT conferindo(true);
    m_ui->lblResumo->setText(QStringLiteral("Conferindo os arquivos de ") + pasta + QStringLiteral("..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The reading thread works on its own copy of the set.
    m_resultados = ConfereConjuntoAguardando(ConjuntoArquivos(m_conjunto), [] { QApplication::processEvents(); });
    // Removes each result that RegraDeOutroSistema flags for the opened set, before anything is
    // counted or shown.
    m_resultados.removeIf([this](const ResultadoRegra &r) { return RegraDeOutroSistema(r, m_conjunto); });
    QApplication::restoreOverrideCursor();
    m_ui->btnConferir->setEnabled(true);
    m_conferindo = false;
    Q_EMIT conferindo(false);
    mostra();
}

void ConferenciaGeracao::mostra()
{
    // Indexed directly by r.estado, so the order of these texts must follow the numeric values of
    // ResultadoRegra's states.
    static const char *const situacoes[] = {"conferida", "não conferida", "com achados"};
    m_ui->gradeRegras->setRowCount(int(m_resultados.size()));
    int achados = 0, conferidas = 0;
    for (int i = 0; i < m_resultados.size(); ++i) {
        const ResultadoRegra &r = m_resultados.at(i);
        QString texto = r.mensagem;
        // A rule that could not be checked lists the files it lacked after its message.
        if (r.estado == ResultadoRegra::NaoConferida)
            texto += QStringLiteral(" Faltam: ") + r.ausentes.join(QStringLiteral(", "));
        m_ui->gradeRegras->setItem(i, 0, Celula(r.codigo));
        m_ui->gradeRegras->setItem(i, 1, Celula(QString::fromUtf8(situacoes[r.estado])));
        // A rule that was not checked shows "-" instead of a count, because its empty findings
        // list means nothing.
        m_ui->gradeRegras->setItem(i, 2,
                                   Celula(r.estado == ResultadoRegra::NaoConferida ? QStringLiteral("-")
                                                                                   : QString::number(r.achados.size()),
                                          Qt::AlignRight | Qt::AlignVCenter));
        m_ui->gradeRegras->setItem(i, 3, Celula(texto));
        // All four cells of a rule with findings are painted red.
        if (r.estado == ResultadoRegra::ComAchados)
            for (int c = 0; c < 4; ++c)
                m_ui->gradeRegras->item(i, c)->setForeground(QColor(Qt::red));
        achados += int(r.achados.size());
        conferidas += r.estado != ResultadoRegra::NaoConferida ? 1 : 0;
    }
    // The findings grid is sized by the total counted above. The loop below fills it in the same
    // rule order, so linha ends equal to achados.
    m_ui->gradeAchados->setRowCount(achados);
    int linha = 0;
    for (const ResultadoRegra &r : std::as_const(m_resultados))
        for (const Achado &a : r.achados) {
            m_ui->gradeAchados->setItem(linha, 0, Celula(r.codigo));
            m_ui->gradeAchados->setItem(linha, 1, Celula(a.arquivo));
            m_ui->gradeAchados->setItem(linha, 2, Celula(QString::number(a.linha), Qt::AlignRight | Qt::AlignVCenter));
            m_ui->gradeAchados->setItem(linha, 3, Celula(a.codigo));
            m_ui->gradeAchados->setItem(linha, 4, Celula(a.mensagem));
            // Replaces the tooltip Celula set, so the finding's message is followed by its rule's
            // solution.
            m_ui->gradeAchados->item(linha, 4)->setToolTip(a.mensagem + QStringLiteral("\n") + r.solucao);
            ++linha;
        }
    Ajusta(m_ui->gradeRegras);
    Ajusta(m_ui->gradeAchados);
    if (m_resultados.isEmpty())
        m_ui->lblResumo->setText(QStringLiteral("Nenhuma conferência."));
    else
        m_ui->lblResumo->setText(QStringLiteral("%1 de %2 regras conferidas, %3 achado(s).")
                                     .arg(conferidas)
                                     .arg(m_resultados.size())
                                     .arg(achados));
}

/*
 * A modal dialog that shows one court file's records in a grid built on ModeloArquivo, with labels
 * for the header, the trailer check, the record count, the amount totals and the reading problems.
 * abre loads the file into the model, fills those labels and refreshes the count, totals and
 * problems. The model's filtroAplicado and totaisProntos signals refresh the same labels again
 * when it reports results. Filter text reaches the model after a pause in typing, or at once on
 * Enter. Column widths are fitted once per opened file, in abre when the window is already visible
 * and otherwise at its first show.
 */
#include "conferencia/janelas/VisualizadorArquivo.h"
#include "janelas/AjusteTela.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "janelas/EditorExterno.h"
#include "ui_VisualizadorArquivo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

namespace {
// Typing pauses this long before the filter pass starts: one pass per word, not per key.
constexpr int kEsperaFiltro = 300;
// How many reading problems the label lists; the full list is only in its tooltip.
constexpr int kAchadosMostrados = 3;
// Pixel cap on a column's width after fitting to contents, so one long text column cannot push the
// others out of view.
constexpr int kLarguraMaxima = 420;

// A header date that is null or did not parse prints as "?" rather than as an empty gap.
QString Data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("?");
}

// Inserts a dot every three digits from the right, stopping before a minus sign: 1234567 gets dots
// at 4 and then 1 for "1.234.567"; -1234 becomes "-1.234"; -123 is left as it is because 1 is not
// past the sign.
QString Numero(qint64 n)
{
    QString t = QString::number(n);
    for (qsizetype i = t.size() - 3; i > (t.startsWith(QLatin1Char('-')) ? 1 : 0); i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}

// The grid paints a value that does not read on its own colour.
class ModeloArquivoJanela : public ModeloArquivo
{
public:
    using ModeloArquivo::ModeloArquivo;
    // Only the background role is changed: a cell whose kPapelProblema text is non-empty gets
    // kCorProblema, and every other cell keeps the default background.
    QVariant data(const QModelIndex &indice, int papel) const override
    {
        if (papel == Qt::BackgroundRole)
            return ModeloArquivo::data(indice, kPapelProblema).toString().isEmpty()
                       ? QVariant()
                       : QVariant(VisualizadorArquivo::kCorProblema);
        return ModeloArquivo::data(indice, papel);
    }
};
} // namespace

const QColor VisualizadorArquivo::kCorProblema(255, 199, 206);

// The model and the timer are children of the dialog and go with it; m_ui is not a QObject child,
// so the destructor frees it.
VisualizadorArquivo::VisualizadorArquivo(QWidget *pai)
    : QDialog(pai), m_ui(new Ui::VisualizadorArquivo), m_modelo(new ModeloArquivoJanela(this)),
      m_filtro(new QTimer(this))
{
    m_ui->setupUi(this);
    // The size stays under the name the installed TCERSPARAM.INI files already hold.
    AjustaNaTela(this, true, QStringLiteral("TFrmVisualizaArquivo"));
    // The generated widgets are copied into public members so callers can reach them without the
    // Ui class.
    lblArquivo = m_ui->lblArquivo;
    lblCabecalho = m_ui->lblCabecalho;
    edFiltro = m_ui->edFiltro;
    lblRegistros = m_ui->lblRegistros;
    spLinha = m_ui->spLinha;
    btnIrLinha = m_ui->btnIrLinha;
    gradeArquivo = m_ui->gradeArquivo;
    lblTotais = m_ui->lblTotais;
    lblRodape = m_ui->lblRodape;
    lblAchados = m_ui->lblAchados;
    btnExportarCsv = m_ui->btnExportarCsv;
    btnAbrirEditor = m_ui->btnAbrirEditor;
    btnFechar = m_ui->btnFechar;
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    gradeArquivo->setModel(m_modelo);
    gradeArquivo->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeArquivo->setSelectionMode(QAbstractItemView::SingleSelection);
    gradeArquivo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeArquivo->setWordWrap(false);
    gradeArquivo->setAlternatingRowColors(true);
    // Every row the same height: a view over half a million rows never measures them.
    gradeArquivo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, fixed for every row.
    gradeArquivo->verticalHeader()->setDefaultSectionSize(gradeArquivo->fontMetrics().height() + 6);
    // A precision of 0 makes resizeColumnsToContents measure only the visible rows, which is what
    // ajustaColunas relies on.
    gradeArquivo->verticalHeader()->setResizeContentsPrecision(0);
    gradeArquivo->horizontalHeader()->setResizeContentsPrecision(0);
    gradeArquivo->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255, 184, 149); selection-color: black; }"));

    // Each textChanged restarts this single-shot timer, so defineFiltro runs only after 300 ms
    // without a keystroke.
    m_filtro->setSingleShot(true);
    m_filtro->setInterval(kEsperaFiltro);
    connect(m_filtro, &QTimer::timeout, this, [this] { m_modelo->defineFiltro(edFiltro->text()); atualizaRegistros(); });
    connect(edFiltro, &QLineEdit::textChanged, m_filtro, qOverload<>(&QTimer::start));
    // Enter stops the pending timer first, so the same text is not filtered a second time when the
    // timer fires.
    connect(edFiltro, &QLineEdit::returnPressed, this, [this] {
        m_filtro->stop();
        m_modelo->defineFiltro(edFiltro->text());
        atualizaRegistros();
    });
    // While the model is filtering, the count reads "filtrando…"; this signal replaces it with the
    // result.
    connect(m_modelo, &ModeloArquivo::filtroAplicado, this, &VisualizadorArquivo::atualizaRegistros);
    // Totals and reading problems are both refreshed when the model reports its totals ready.
    connect(m_modelo, &ModeloArquivo::totaisProntos, this, [this] {
        atualizaTotais();
        atualizaAchados();
    });
    connect(btnIrLinha, &QPushButton::clicked, this, &VisualizadorArquivo::btnIrLinhaClick);
    // Enter in the filter applies it and in the line box goes to the line; no button of the
    // window is the default, so Enter never starts an export.
    spLinha->installEventFilter(this);
    connect(btnExportarCsv, &QPushButton::clicked, this, &VisualizadorArquivo::btnExportarCsvClick);
    connect(btnAbrirEditor, &QPushButton::clicked, this, &VisualizadorArquivo::btnAbrirEditorClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

VisualizadorArquivo::~VisualizadorArquivo()
{
    delete m_ui;
}

bool VisualizadorArquivo::abre(const QString &caminho, const ContextoPAD &pad)
{
    // Clearing the previous filter with signals blocked keeps textChanged from starting the timer
    // and running a filter pass on the newly opened file.
    edFiltro->blockSignals(true);
    edFiltro->clear();
    edFiltro->blockSignals(false);
    // The file name and title are set even when the open fails, before the early return.
    const bool aberto = m_modelo->abre(caminho, pad);
    const QFileInfo info(caminho);
    lblArquivo->setText(info.fileName() + QStringLiteral("   (") + QDir::toNativeSeparators(info.absoluteFilePath())
                        + QLatin1Char(')'));
    setWindowTitle(QStringLiteral("Visualizar Arquivo - ") + info.fileName());
    if (!aberto)
        return false;

    const IndiceArquivo &indice = m_modelo->indice();
    const CabecalhoArquivo &c = indice.cabecalho();
    // The family decides whether the header shows a generation date and which trailer check the
    // footer makes.
    const bool licitacon = indice.formato()->familia() == FamiliaArquivo::Licitacon;
    QStringList partes{QStringLiteral("CNPJ: ") + c.cnpj,
                       QStringLiteral("Período: ") + Data(c.inicio) + QStringLiteral(" a ") + Data(c.fim),
                       QStringLiteral("Exercício: ") + (c.ano > 0 ? QString::number(c.ano) : QStringLiteral("?"))};
    if (licitacon)
        partes << QStringLiteral("Gerado em: ") + Data(c.geracao);
    if (!c.remessa.isEmpty())
        partes << QStringLiteral("Remessa: ") + c.remessa;
    partes << QStringLiteral("Nome: ") + c.nome;
    // A header the reader could not read fully is still shown, prefixed with a warning.
    lblCabecalho->setText((c.lido ? QString() : QStringLiteral("Cabeçalho com problemas.   "))
                          + partes.join(QStringLiteral("    ")));

    const qint64 registros = indice.registros();
    // For LicitaCon the file's line count is compared with the count the header declares; for the
    // other families the FINALIZADOR line is checked instead.
    if (licitacon) {
        lblRodape->setText(
            c.linhasDeclaradas == indice.linhas()
                ? QStringLiteral("Linhas no arquivo: %1, como o cabeçalho declara.").arg(Numero(indice.linhas()))
                : QStringLiteral("Linhas no arquivo: %1; o cabeçalho declara %2.")
                      .arg(Numero(indice.linhas()), Numero(c.linhasDeclaradas)));
    } else if (indice.finalizador().isEmpty()) {
        lblRodape->setText(QStringLiteral("Arquivo sem a linha FINALIZADOR."));
    } else {
        bool ok = false;
        // The count is the trailer text from position 11 on; if that does not convert, the whole
        // trailer line is shown as unreadable.
        const qint64 contados = indice.finalizador().mid(11).toLongLong(&ok);
        lblRodape->setText(!ok ? QStringLiteral("FINALIZADOR ilegível: \"%1\".")
                                     .arg(QString::fromLatin1(indice.finalizador()))
                           : contados == registros
                               ? QStringLiteral("FINALIZADOR: %1 registros, como o arquivo tem.").arg(Numero(contados))
                               : QStringLiteral("FINALIZADOR: %1 registros; o arquivo tem %2.")
                                     .arg(Numero(contados), Numero(registros)));
    }
    // The spin box takes an int, so the line count is capped at 999999999; with no lines, Qt makes
    // 1 the only value.
    spLinha->setRange(1, int(std::min<qint64>(indice.linhas(), 999999999)));
    atualizaRegistros();
    atualizaTotais();
    atualizaAchados();
    // Resetting the flag fits the widths for each newly opened file: now if the window is showing,
    // otherwise in showEvent.
    m_ajustada = false;
    if (isVisible()) {
        m_ajustada = true;
        ajustaColunas();
    }
    return true;
}

void VisualizadorArquivo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The first screen on show is the one that sets the widths.
    if (!m_ajustada) {
        m_ajustada = true;
        ajustaColunas();
    }
}

bool VisualizadorArquivo::eventFilter(QObject *objeto, QEvent *evento)
{
    // interpretText commits what was typed before value() is read; returning true keeps the Enter
    // from reaching the dialog.
    if (objeto == spLinha && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            spLinha->interpretText();
            btnIrLinhaClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void VisualizadorArquivo::ajustaColunas()
{
    // The titles and the first screen set the widths; no pass over the file for it.
    gradeArquivo->resizeColumnsToContents();
    // Fit to the titles and visible rows, then cut any column wider than kLarguraMaxima.
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        gradeArquivo->setColumnWidth(c, std::min(gradeArquivo->columnWidth(c), kLarguraMaxima));
}

void VisualizadorArquivo::atualizaRegistros()
{
    // total counts every record of the file and rowCount only the rows the filter leaves, as in
    // "1.234 de 50.000 registros".
    const int total = m_modelo->indice().registros();
    if (m_modelo->filtrando())
        lblRegistros->setText(QStringLiteral("filtrando…"));
    else if (m_modelo->filtro().isEmpty())
        lblRegistros->setText(QStringLiteral("%1 registros").arg(Numero(total)));
    else
        lblRegistros->setText(QStringLiteral("%1 de %2 registros").arg(Numero(m_modelo->rowCount()), Numero(total)));
}

void VisualizadorArquivo::atualizaTotais()
{
    const ColunasExportadas *colunas = m_modelo->colunas();
    // With no column layout yet, the totals label is left as it was.
    if (!colunas)
        return;
    QStringList nomes;
    // Only columns of the Valor kind are totalled.
    for (int c = 0; c < colunas->colunas(); ++c)
        if (colunas->natureza(c) == NaturezaCampo::Valor)
            nomes << colunas->nomes().at(c);
    if (nomes.isEmpty()) {
        lblTotais->setText(QStringLiteral("Sem colunas de valor."));
        return;
    }
    const TotaisArquivo *t = m_modelo->totais();
    if (!t) {
        lblTotais->setText(QStringLiteral("Totais: calculando…"));
        return;
    }
    // The file changed or went away since it was opened.
    if (!t->lido || t->centavos.size() != size_t(colunas->colunas())) {
        lblTotais->setText(QStringLiteral("Totais: o arquivo não pôde ser lido de novo."));
        return;
    }
    QStringList partes;
    for (int c = 0; c < colunas->colunas(); ++c) {
        if (colunas->natureza(c) != NaturezaCampo::Valor)
            continue;
        // A column whose sum overflowed shows a phrase instead of a number; the others are
        // formatted from cents by Moeda.
        QString parte = colunas->nomes().at(c) + QStringLiteral(": ")
                        + (t->estouro[size_t(c)] ? QStringLiteral("soma grande demais") : Moeda(t->centavos[size_t(c)]));
        // A total that leaves values out says so.
        if (t->ilegiveis[size_t(c)] > 0)
            parte += QStringLiteral(" (%1 ilegíveis fora da soma)").arg(t->ilegiveis[size_t(c)]);
        partes << parte;
    }
    // The prefix tells whether a filter is set when the totals are shown.
    lblTotais->setText((m_modelo->filtro().isEmpty() ? QStringLiteral("Totais:  ") : QStringLiteral("Totais do filtro:  "))
                       + partes.join(QStringLiteral("    ")));
}

void VisualizadorArquivo::atualizaAchados()
{
    // Until the model has its findings, the label and tooltip stay empty.
    if (!m_modelo->achadosProntos()) {
        lblAchados->clear();
        lblAchados->setToolTip(QString());
        return;
    }
    const QList<Achado> &achados = m_modelo->achados();
    // Red is for problems only.
    lblAchados->setStyleSheet(achados.isEmpty() ? QStringLiteral("QLabel { color: rgb(20, 110, 40); }")
                                                : QStringLiteral("QLabel { color: rgb(170, 20, 20); }"));
    if (achados.isEmpty()) {
        lblAchados->setText(QStringLiteral("Nenhum problema de leitura."));
        lblAchados->setToolTip(QString());
        return;
    }
    // Findings with a line number above 0 are prefixed with it; the rest show only the message.
    const auto descreve = [](const Achado &a) {
        return (a.linha > 0 ? QStringLiteral("linha %1: ").arg(a.linha) : QString()) + a.mensagem;
    };
    QStringList primeiros, todos;
    // With 5 findings the label reads "5 problemas de leitura:", lists the first 3 and ends in
    // "…"; the tooltip lists all 5.
    for (const Achado &a : achados) {
        if (primeiros.size() < kAchadosMostrados)
            primeiros << descreve(a);
        todos << descreve(a);
    }
    // One finding a line: the first few, all of them in the tooltip.
    lblAchados->setText((achados.size() == 1 ? QStringLiteral("1 problema de leitura:")
                                               : QStringLiteral("%1 problemas de leitura:").arg(achados.size()))
                        + QStringLiteral("\n  ") + primeiros.join(QStringLiteral("\n  "))
                        + (achados.size() > kAchadosMostrados ? QStringLiteral("\n  …") : QString()));
    lblAchados->setToolTip(todos.join(QLatin1Char('\n')));
}

bool VisualizadorArquivo::mostraLinha(int linhaArquivo)
{
    // A negative row means the file line is not a table row, either not a record or hidden by the
    // filter.
    int linha = m_modelo->linhaTabela(linhaArquivo);
    if (linha < 0 && !m_modelo->filtro().isEmpty()) {
        // The filter hides that record: show the whole file again.
        m_filtro->stop();
        edFiltro->blockSignals(true);
        edFiltro->clear();
        edFiltro->blockSignals(false);
        m_modelo->defineFiltro(QString());
        linha = m_modelo->linhaTabela(linhaArquivo);
    }
    if (linha < 0)
        return false;
    const QModelIndex indice = m_modelo->index(linha, 0);
    gradeArquivo->setCurrentIndex(indice);
    gradeArquivo->selectRow(linha);
    gradeArquivo->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    // The spin box follows the line shown, including when the jump comes from VisualizaArquivo.
    spLinha->setValue(linhaArquivo);
    return true;
}

void VisualizadorArquivo::btnIrLinhaClick()
{
    if (!mostraLinha(spLinha->value()))
        MostraMensagem(QStringLiteral("Atenção"),
                       QStringLiteral("A linha %1 não é um registro do arquivo.").arg(spLinha->value()), Icone::Aviso);
}

void VisualizadorArquivo::exportaCsv(const QString &destino)
{
    // Only Erro is caught and reported; any other exception goes to the caller.
    try {
        ResultadoCsv r;
        {
            // The wait cursor is restored by Restaura's destructor at the end of this block, so it
            // also comes back when the export throws, before the catch shows the message.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restaura
            {
                ~Restaura() { QApplication::restoreOverrideCursor(); }
            } restaura;
            r = ExportaCsvArquivo(m_modelo->caminho(), destino);
        }
        if (!r.lido) {
            MostraMensagem(QStringLiteral("Erro"), QStringLiteral("O arquivo não pôde ser lido."), Icone::Erro);
            return;
        }
        // r.registros is the count the export reports, which covers the whole file even when a
        // filter is set.
        QString texto = QStringLiteral("CSV gravado com %1 registros:").arg(r.registros) + QLatin1Char('\n')
                        + QDir::toNativeSeparators(destino);
        // The filter is for looking: the export is of the whole file.
        if (!edFiltro->text().trimmed().isEmpty())
            texto += QStringLiteral("\n\nO CSV tem todos os registros do arquivo, não só os que o filtro mostra.");
        // Reading problems turn the same message into a warning that states how many there were.
        if (r.achados.isEmpty())
            MostraMensagem(QStringLiteral("Exportar CSV"), texto, Icone::Informacao);
        else
            MostraMensagem(QStringLiteral("Exportar CSV"),
                           texto + QLatin1Char('\n') + QLatin1Char('\n')
                               + QStringLiteral("O arquivo tem %1 problemas de leitura; o que pôde ser lido foi exportado.")
                                     .arg(r.achados.size()),
                           Icone::Aviso);
    } catch (const Erro &erro) {
        MostraMensagem(QStringLiteral("Erro"), erro.mensagem(), Icone::Erro);
    }
}

void VisualizadorArquivo::btnExportarCsvClick()
{
    const QFileInfo info(m_modelo->caminho());
    // The suggestion keeps the folder and drops only the last extension: "A.B.TXT" becomes
    // "A.B.csv".
    const QString sugestao = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".csv");
    const QString destino = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar CSV (todos os registros do arquivo)"), sugestao,
                                                         QStringLiteral("Planilha CSV (*.csv)"));
    // A cancelled dialog returns an empty name, and nothing is exported.
    if (!destino.isEmpty())
        exportaCsv(destino);
}

void VisualizadorArquivo::btnAbrirEditorClick()
{
    AbreNoEditor(m_modelo->caminho());
}

bool ArquivoVisualizavel(const QString &caminho)
{
    // Recognition is by the file name alone; the contents are not read here.
    return ReconheceArquivo(QFileInfo(caminho).fileName()) != FamiliaArquivo::Nenhuma;
}

bool VisualizaArquivo(const QString &caminho, int linha, QWidget *pai, const ContextoPAD &pad)
{
    // The name must be recognised and the path must be an existing regular file.
    if (!ArquivoVisualizavel(caminho) || !QFileInfo(caminho).isFile())
        return false;
    // The dialog lives on the stack; exec runs the event loop that fires the zero-delay timer, and
    // the timer is bound to janela, so the captured reference is only used while janela exists.
    VisualizadorArquivo janela(pai);
    if (!janela.abre(caminho, pad))
        return false;
    // At the line once the window has its size, so that the record lands in the middle.
    if (linha > 0)
        QTimer::singleShot(0, &janela, [&janela, linha] { janela.mostraLinha(linha); });
    // Returns true however the window is closed.
    janela.exec();
    return true;
}

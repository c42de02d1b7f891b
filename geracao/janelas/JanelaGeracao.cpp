/*
 * Implements the common part of the generation windows. It looks up, by name, the widgets of a
 * form set up on this widget; handles the company or group choice and the output folder; and shows
 * the per-file status list, the progress bars and the error grid in a splitter pane. A run drives
 * it through emExecucao, iniciaTentativa, adicionaStatus or completaStatus, the progress calls and
 * errosAtualizados. It ends with defineExecucao, passing the finished run. m_executando and
 * m_execucao.completa together decide which buttons are enabled. ligaComuns must run before
 * anything that uses the widget pointers, and ligaErros before errosAtualizados has any effect.
 */
#include "geracao/janelas/JanelaGeracao.h"
#include "geracao/janelas/ConferenciaGeracao.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/TrabalhoParalelo.h"
#include "common/funcoes.h"
#include "janelas/MensagensJanela.h"
#include "janelas/EditorExterno.h"
#include "janelas/Icones.h"
#include "janelas/LocalizaEmpGrupo.h"
#include "janelas/PesquisaEmpresa.h"
#include "conferencia/LocalErro.h"
#include "conferencia/janelas/VisualizadorArquivo.h"
#include "data/Entidades.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/IniWindows.h"
#include "janelas/ImprimeRelatorio.h"
#include "geracao/ListaErros.h"
#include "geracao/EscolhaEntidade.h"
#include "conferencia/janelas/DialogoComparacao.h"
#include "pacote/janelas/DialogoPacotes.h"
#include "conferencia/janelas/RelatorioResumo.h"
#include "geracao/ConferenciaExecucao.h"
#include "geracao/janelas/GradeErros.h"
#include "pacote/PacoteEnvio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

namespace {
// One flag for the whole program, set by whichever window's emExecucao ran last.
bool g_geracaoAtiva = false;

// A widget the window's form must have: a missing one is a fault of the form.
template <typename T>
T *Filho(QWidget *janela, const QString &nome)
{
    // findChild searches all descendants by default. A missing or differently typed widget throws
    // instead of returning null.
    T *w = janela->findChild<T *>(nome);
    if (!w)
        throw std::logic_error("generation window without " + nome.toStdString());
    return w;
}

} // namespace

JanelaGeracao::JanelaGeracao(Conexao &conexao, QWidget *pai) : QWidget(pai), m_conexao(conexao)
{
    // Qt deletes the widget once a close is accepted. closeEvent refuses closes during a run so
    // the widget outlives it.
    setAttribute(Qt::WA_DeleteOnClose);
}

JanelaGeracao::~JanelaGeracao() = default;

bool JanelaGeracao::GeracaoAtiva()
{
    return g_geracaoAtiva;
}

QIcon JanelaGeracao::IconeStatus(StatusArquivo status)
{
    QColor cor;
    switch (status) {
    case StatusArquivo::Gerado: cor = QColor(30, 150, 60); break;
    case StatusArquivo::ComErros: cor = QColor(200, 30, 30); break;
    case StatusArquivo::SendoPreenchido: cor = QColor(235, 165, 0); break;
    case StatusArquivo::SemInformacao: cor = QColor(150, 150, 150); break;
    }
    return QIcon(IconeCirculo(cor));
}

void JanelaGeracao::ligaComuns(const QString &nomeGeraPor, const QString &tituloGeraPor)
{
    // Each lookup throws on a missing widget, so an incomplete form fails on the first call here
    // and not later at first use.
    pTitulo = Filho<QLabel>(this, QStringLiteral("pTitulo"));
    m_geraPor = Filho<QComboBox>(this, QStringLiteral("cbGeraPor"));
    // The combo is renamed after its lookup, so another lookup of "cbGeraPor" finds it only if
    // nomeGeraPor is that same name.
    m_geraPor->setObjectName(nomeGeraPor);
    Filho<QGroupBox>(this, QStringLiteral("grpGeraPor"))->setTitle(tituloGeraPor);
    PAINELEMPRESA = Filho<QGroupBox>(this, QStringLiteral("PAINELEMPRESA"));
    edEmpresa = Filho<QLineEdit>(this, QStringLiteral("edEmpresa"));
    btnEntidade = Filho<QToolButton>(this, QStringLiteral("btnEntidade"));
    lblNome = Filho<QLabel>(this, QStringLiteral("lblNome"));
    PAINELGRUPO = Filho<QGroupBox>(this, QStringLiteral("PAINELGRUPO"));
    edgrupo = Filho<QLineEdit>(this, QStringLiteral("edgrupo"));
    spGrupo = Filho<QToolButton>(this, QStringLiteral("spGrupo"));
    LBLGRUPO = Filho<QLabel>(this, QStringLiteral("LBLGRUPO"));
    edCaminho = Filho<QLineEdit>(this, QStringLiteral("edCaminho"));
    btnAbrir = Filho<QToolButton>(this, QStringLiteral("btnAbrir"));
    lblStatus = Filho<QLabel>(this, QStringLiteral("lblStatus"));
    lstStatus = Filho<QTreeWidget>(this, QStringLiteral("lstStatus"));
    GParte = Filho<QProgressBar>(this, QStringLiteral("GParte"));
    GTodos = Filho<QProgressBar>(this, QStringLiteral("GTodos"));
    btnGeraArq = Filho<QPushButton>(this, QStringLiteral("btnGeraArq"));
    btnVisualizar = Filho<QPushButton>(this, QStringLiteral("btnVisualizar"));
    BitParar = Filho<QPushButton>(this, QStringLiteral("BitParar"));
    BitParar->setEnabled(false); // nothing to cancel until a run starts
    btnEmpacotar = Filho<QPushButton>(this, QStringLiteral("btnEmpacotar"));
    btnPacotes = Filho<QPushButton>(this, QStringLiteral("btnPacotes"));
    btnComparar = Filho<QPushButton>(this, QStringLiteral("btnComparar"));
    btnResumo = Filho<QPushButton>(this, QStringLiteral("btnResumo"));
    RzSplitter1 = Filho<QSplitter>(this, QStringLiteral("RzSplitter1"));
    DBGridLog = Filho<QTableView>(this, QStringLiteral("DBGridLog"));
    conferencia = Filho<ConferenciaGeracao>(this, QStringLiteral("conferencia"));
    // The callbacks read the edit and the context at each check, so "Conferir" uses the folder
    // shown at the moment of the click.
    conferencia->definePasta([this] { return CaminhoNativo(edCaminho->text()); },
                             [this] { return contextoArquivos(); });
    connect(conferencia, &ConferenciaGeracao::achadoEscolhido, this,
            [this](const QString &arquivo, int linha) { VisualizaArquivo(arquivo, linha, this, contextoArquivos()); });
    // During a check, generating, packaging and the summary are disabled. Afterwards they return
    // to the state m_executando and m_execucao.completa call for.
    connect(conferencia, &ConferenciaGeracao::conferindo, this, [this](bool emAndamento) {
        btnGeraArq->setEnabled(!emAndamento && !m_executando);
        btnEmpacotar->setEnabled(!emAndamento && m_execucao.completa);
        btnResumo->setEnabled(!emAndamento && m_execucao.completa);
    });

    // Pictures come from the style and the status icons, not from the form.
    btnEntidade->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    spGrupo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Every tool button whose name starts with btnAbrir gets the folder icon, not only the one
    // bound above.
    for (QToolButton *b : findChildren<QToolButton *>())
        if (b->objectName().startsWith(QLatin1String("btnAbrir")))
            b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnGeraArq->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    btnVisualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BitParar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnEmpacotar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnPacotes->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    btnComparar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnResumo->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    const QPair<const char *, StatusArquivo> legenda[] = {{"icoGerado", StatusArquivo::Gerado},
                                                          {"icoComErros", StatusArquivo::ComErros},
                                                          {"icoSendoPreenchido", StatusArquivo::SendoPreenchido},
                                                          {"icoSemInformacao", StatusArquivo::SemInformacao}};
    // Each legend label named here must exist in the form, and shows the icon of its status at 16
    // by 16 pixels.
    for (const auto &[nome, status] : legenda)
        Filho<QLabel>(this, QLatin1String(nome))->setPixmap(IconeStatus(status).pixmap(16, 16));
    // Name, lines, date and size as wide as they need, so that a 1024-wide window shows them
    // all; the folder takes the rest.
    for (int c = 0; c < 4; ++c)
        lstStatus->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    connect(m_geraPor, &QComboBox::currentIndexChanged, this, &JanelaGeracao::mostraPainel);
    connect(btnEntidade, &QToolButton::clicked, this, &JanelaGeracao::btnEntidadeClick);
    connect(spGrupo, &QToolButton::clicked, this, &JanelaGeracao::spGrupoClick);
    connect(btnAbrir, &QToolButton::clicked, this, &JanelaGeracao::btnAbrirClick);
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, &JanelaGeracao::lstStatusDblClick);
    connect(BitParar, &QPushButton::clicked, this, &JanelaGeracao::pedeParada);
    connect(btnEmpacotar, &QPushButton::clicked, this, &JanelaGeracao::btnEmpacotarClick);
    connect(btnPacotes, &QPushButton::clicked, this, &JanelaGeracao::btnPacotesClick);
    connect(btnComparar, &QPushButton::clicked, this, &JanelaGeracao::btnCompararClick);
    connect(btnResumo, &QPushButton::clicked, this, &JanelaGeracao::btnResumoClick);
    // The window receives the focus changes of both code edits through eventFilter.
    edEmpresa->installEventFilter(this);
    edgrupo->installEventFilter(this);
    // Shows the panel that matches the combo's initial choice.
    mostraPainel();
}

QString JanelaGeracao::arquivoParametros()
{
    return ArquivoParametros();
}

void JanelaGeracao::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // FormShow runs on the first show only; later shows, such as after minimizing, skip it.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void JanelaGeracao::closeEvent(QCloseEvent *evento)
{
    // Closing during a run cancels it, so it asks first (not when the program is told to
    // end); the window closes once the run has ended.
    if (m_executando) {
        evento->ignore();
        // The question is asked once per run. While a cancel is pending, further close attempts
        // are just ignored. When the program is ending, it cancels without asking.
        if (!m_fechaAoTerminar
            && (TerminoPedido()
                || Mensagens().pergunta(kAtencao, QStringLiteral("A geração dos arquivos está em andamento. Deseja "
                                                             "cancelá-la e fechar a janela?")))) {
            m_fechaAoTerminar = true;
            pedeParada();
        }
        return;
    }
    // FormClose runs before the base class accepts the close.
    FormClose();
    QWidget::closeEvent(evento);
}

bool JanelaGeracao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the code edits looks the code up; a box or the window losing activation is not leaving.
    if (evento->type() == QEvent::FocusOut && isVisible()) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to another window or to a popup, such as the combo's list, does not look the
        // code up.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (objeto == edEmpresa)
                edEmpresaExit();
            else if (objeto == edgrupo)
                edgrupoExit();
        }
    }
    // Never consumes the event, so the edits handle their own focus changes as usual.
    return QWidget::eventFilter(objeto, evento);
}

bool JanelaGeracao::porGrupo() const
{
    // Index 1 is by group; any other index is by company.
    return m_geraPor->currentIndex() == 1;
}

void JanelaGeracao::mostraPainel()
{
    PAINELGRUPO->setVisible(porGrupo());
    PAINELEMPRESA->setVisible(!porGrupo());
}

void JanelaGeracao::edEmpresaExit()
{
    // An emptied code clears the name and looks nothing up.
    if (edEmpresa->text().trimmed().isEmpty()) {
        lblNome->clear();
        return;
    }
    Consulta q(m_conexao);
    // On a match the name is shown, and an entity without TIPO draws a warning. Either way the
    // typed code stays.
    if (AchaCodigo(edEmpresa->text(),
                   QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"), q)) {
        lblNome->setText(q.texto(QStringLiteral("NOME")));
        if (q.texto(QStringLiteral("TIPO")).trimmed().isEmpty())
            AvisaTipoEntidadeNaoDefinido();
        return;
    }
    // An unknown code is cleared and the search dialog opens so a valid one can be chosen.
    edEmpresa->clear();
    lblNome->clear();
    btnEntidadeClick();
}

void JanelaGeracao::edgrupoExit()
{
    if (edgrupo->text().trimmed().isEmpty()) {
        LBLGRUPO->clear();
        return;
    }
    Consulta q(m_conexao);
    if (AchaCodigo(edgrupo->text(), QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO where GRUPO = ?"), q)) {
        LBLGRUPO->setText(q.texto(QStringLiteral("DESCRICAO")));
        return;
    }
    edgrupo->clear();
    LBLGRUPO->clear();
    spGrupoClick();
}

void JanelaGeracao::btnEntidadeClick()
{
    // Only an accepted dialog changes the code and name.
    TFrmPesquisaEmpresa pesquisa(m_conexao, this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edEmpresa->setText(pesquisa.EMPRESA());
    lblNome->setText(pesquisa.NOME());
}

void JanelaGeracao::spGrupoClick()
{
    TFLocalizaEmpGrupo pesquisa(m_conexao, this);
    if (pesquisa.exec() == QDialog::Accepted) {
        edgrupo->setText(pesquisa.GRUPO());
        LBLGRUPO->setText(pesquisa.DESCRICAO());
    }
    // Focus returns to the group edit even after a cancel, when the edit can take it.
    if (edgrupo->isEnabled() && edgrupo->isVisible())
        edgrupo->setFocus();
}

QString JanelaGeracao::PastaEscolhida(const QString &atual)
{
    const QString pasta =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o diretório"), CaminhoNativo(atual));
    if (pasta.isEmpty())
        return QString();
    // Returns the chosen folder with native separators and a trailing separator, so file names can
    // be appended to it. A cancelled dialog returns empty text, and the caller leaves the edit as
    // it was.
    return QDir::toNativeSeparators(pasta) + QDir::separator();
}

void JanelaGeracao::btnAbrirClick()
{
    const QString pasta = PastaEscolhida(edCaminho->text());
    if (!pasta.isEmpty())
        edCaminho->setText(pasta);
}

void JanelaGeracao::lstStatusDblClick()
{
    const QTreeWidgetItem *item = lstStatus->currentItem();
    // Column 4 holds the file's path. A row without one, such as a file with no information, opens
    // nothing.
    if (!item || EstaEmBranco(item->text(4)))
        return;
    const QString arquivo = CaminhoNativo(item->text(4));
    if (!QFileInfo::exists(arquivo))
        return;
    // A court file opens in the viewer; anything else (a document, the read-me of an
    // unknown layout) in the user's editor.
    if (!VisualizaArquivo(arquivo, 0, this, contextoArquivos()))
        AbreNoEditor(arquivo);
}

void JanelaGeracao::DBGridLogDblClick(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    const QAbstractItemModel *m = indice.model();
    // Column 2 is the file name. The key comes from kPapelChave because column 3 displays a
    // readable form that LocalDoErro does not take. An error that LocalDoErro cannot place opens
    // nothing.
    const auto local = LocalDoErro(m->index(indice.row(), 2).data().toString(),
                                   m->index(indice.row(), 3).data(ModeloErros::kPapelChave).toString());
    if (!local)
        return;
    // The folder of the run the list belongs to; before any run ends, the folder typed.
    const QString pasta = m_execucao.pasta.isEmpty() ? edCaminho->text() : m_execucao.pasta;
    if (pasta.trimmed().isEmpty())
        return;
    // LocalizaArquivo finds the file in the folder. The viewer opens at the error's line only when
    // that path is an existing file.
    const QString arquivo = LocalizaArquivo(pasta, local->arquivo);
    if (QFileInfo(arquivo).isFile())
        VisualizaArquivo(arquivo, local->linha, this, contextoArquivos());
}

void JanelaGeracao::limpaStatus()
{
    lstStatus->clear();
    // clear deletes the items, so the pointer to the last one must be dropped with them.
    m_ilst = nullptr;
}

void JanelaGeracao::adicionaStatus(const QString &arquivo)
{
    // Appends a row that becomes the current file (m_ilst), marked as being filled.
    m_ilst = new QTreeWidgetItem(lstStatus, {arquivo});
    m_ilst->setIcon(0, IconeStatus(StatusArquivo::SendoPreenchido));
    m_ilst->setData(0, kPapelStatus, int(StatusArquivo::SendoPreenchido));
    // The line count and the size are right-aligned.
    for (int c : {1, 3})
        m_ilst->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    lstStatus->scrollToItem(m_ilst);
    lstStatus->setFocus();
}

void JanelaGeracao::completaStatus(const LinhaStatus &linha)
{
    // Tries the latest file first, then searches from the bottom, so the last row with that name
    // wins. An unknown name gets a new row.
    QTreeWidgetItem *item = m_ilst && m_ilst->text(0) == linha.arquivo ? m_ilst : nullptr;
    for (int i = lstStatus->topLevelItemCount() - 1; !item && i >= 0; --i)
        if (lstStatus->topLevelItem(i)->text(0) == linha.arquivo)
            item = lstStatus->topLevelItem(i);
    if (!item) {
        adicionaStatus(linha.arquivo);
        item = m_ilst;
    }
    item->setIcon(0, IconeStatus(linha.status));
    item->setData(0, kPapelStatus, int(linha.status));
    // A file with no information keeps its count, date, size and path columns blank.
    if (linha.status == StatusArquivo::SemInformacao)
        return;
    item->setText(1, QString::number(linha.linhas));
    item->setText(2, linha.data);
    item->setText(3, linha.tamanho);
    item->setText(4, linha.caminho);
}

void JanelaGeracao::defineRotulo(const QString &rotulo)
{
    lblStatus->setText(rotulo);
}

void JanelaGeracao::progressoParte(int linhas)
{
    // The number of rows is not known ahead: busy while they arrive.
    if (linhas > 0) {
        // With rows arriving, the bar shows as busy (range 0 to 0). The range is set only once,
        // because setting it again would restart the animation. Zero or fewer rows return the bar
        // to an empty 0 to 100.
        if (GParte->maximum() != 0)
            GParte->setRange(0, 0);
    } else {
        GParte->setRange(0, 100);
        GParte->setValue(0);
    }
    GParte->setToolTip(QString::number(linhas));
}

void JanelaGeracao::progressoTodos(int atual, int maximo)
{
    GTodos->setMaximum(maximo);
    // The value is capped at the maximum: atual 7 with maximo 5 shows 5.
    GTodos->setValue(std::min(atual, maximo));
}

void JanelaGeracao::processaEventos()
{
    // The core paces its calls to about twenty a second; the check for "Cancelar" after
    // each file must always see the click, so every call is honoured.
    QApplication::processEvents();
}

void JanelaGeracao::mostra(LocalGeracao local)
{
    switch (local) {
    case LocalGeracao::Empresa: edEmpresa->setFocus(); break;
    case LocalGeracao::Grupo: edgrupo->setFocus(); break;
    case LocalGeracao::Caminho: edCaminho->setFocus(); break;
    default: break;
    }
}

void JanelaGeracao::defineCaminho(const QString &texto)
{
    edCaminho->setText(texto);
}

void JanelaGeracao::emExecucao(bool executando)
{
    // All buttons follow the flag. Packaging and the summary are only turned off here;
    // defineExecucao turns them back on.
    m_executando = executando;
    g_geracaoAtiva = executando;
    btnGeraArq->setEnabled(!executando);
    btnVisualizar->setEnabled(!executando);
    BitParar->setEnabled(executando);
    // The files of the last run are being replaced: there is nothing to package until
    // this run has ended whole.
    if (executando) {
        m_execucao = ExecucaoGerada();
        btnEmpacotar->setEnabled(false);
        btnResumo->setEnabled(false);
    }
    btnPacotes->setEnabled(!executando);
    btnComparar->setEnabled(!executando);
    conferencia->setEnabled(!executando);
    // A close refused during the run is carried out once the run has ended.
    if (!executando && m_fechaAoTerminar) {
        m_fechaAoTerminar = false;
        // Once the run has unwound: the window in the main window's area is its frame.
        QTimer::singleShot(0, this, [this] {
            if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
                moldura->close();
            else
                close();
        });
    }
}

void JanelaGeracao::defineExecucao(const ExecucaoGerada &execucao)
{
    m_execucao = execucao;
    // Packaging and the summary need a complete run and no run in progress.
    btnEmpacotar->setEnabled(m_execucao.completa && !m_executando);
    btnResumo->setEnabled(m_execucao.completa && !m_executando);
}

void JanelaGeracao::iniciaTentativa()
{
    // A new attempt forgets the previous run and clears the status list.
    defineExecucao(ExecucaoGerada());
    limpaStatus();
}

void JanelaGeracao::btnEmpacotarClick()
{
    if (!m_execucao.completa || m_executando)
        return;
    // Errors in the data only warn. The user may package anyway.
    if (m_execucao.erros > 0
        && !Mensagens().pergunta(kAtencao, QStringLiteral("A geração listou %1 erro(s) nos dados, e o Tribunal pode "
                                                          "recusar os arquivos. Deseja empacotá-los assim mesmo?")
                                               .arg(m_execucao.erros)))
        return;
    try {
        PacoteGerado pacote;
        {
            // Reading, hashing and zipping a large run takes a moment.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The destructor restores the cursor even when Empacota throws, so the error message
            // below shows with the normal cursor.
            struct Restaura
            {
                ~Restaura() { QApplication::restoreOverrideCursor(); }
            } restaura;
            pacote = Empacota(m_execucao, QDateTime::currentDateTime(), PdfResumo);
        }
        MostraMensagem(QStringLiteral("Empacotar"),
                       QStringLiteral("Pacote gerado:") + QLatin1Char('\n') + pacote.caminho + QLatin1Char('\n')
                           + QLatin1Char('\n') + QStringLiteral("Cópia guardada em:") + QLatin1Char('\n')
                           + pacote.arquivado,
                       Icone::Informacao);
    } catch (const Erro &erro) {
        MostraMensagem(QStringLiteral("Erro"), erro.mensagem(), Icone::Erro);
    }
}

QString JanelaGeracao::pastaDosArquivos()
{
    // The packages are kept beside the folder the window shows, or the last run's.
    QString pasta = edCaminho->text().trimmed();
    if (pasta.isEmpty())
        pasta = m_execucao.pasta;
    // After the message the empty text is returned, and each caller stops there.
    if (pasta.isEmpty()) {
        MostraMensagem(QStringLiteral("Atenção"),
                       QStringLiteral("Informe a pasta dos arquivos: os pacotes ficam guardados ao lado dela."),
                       Icone::Informacao);
        edCaminho->setFocus();
    }
    return pasta;
}

void JanelaGeracao::btnPacotesClick()
{
    const QString pasta = pastaDosArquivos();
    if (pasta.isEmpty())
        return;
    // Opens the packages dialog for the folder, in the window's system and file context.
    DialogoPacotes dialogo(pasta, sistema(), this, contextoArquivos());
    dialogo.exec();
}

void JanelaGeracao::btnCompararClick()
{
    const QString pasta = pastaDosArquivos();
    if (pasta.isEmpty())
        return;
    DialogoComparacao dialogo(pasta, sistema(), this, contextoArquivos());
    dialogo.exec();
}

void JanelaGeracao::btnResumoClick()
{
    if (!m_execucao.completa || m_executando)
        return;
    ResumoConjunto resumo;
    {
        // Every file of the run is read again and checked, on a worker: the window keeps
        // painting (and takes no clicks) meanwhile.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restaura
        {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        // Rebuilds the file set of the last complete run. conjunto is captured by reference and
        // lives until the wait returns.
        const ConjuntoArquivos conjunto = ConjuntoDaExecucao(m_execucao, m_execucao.pad);
        // User input is excluded from the pumped events, so no second click can start anything
        // while the worker reads.
        resumo = ExecutaAguardando([&conjunto] { return ResumeConjunto(conjunto); },
                                   [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    }
    // Shown after the block, once the cursor has been restored.
    MostraResumo(resumo, m_execucao.pasta, this);
}

void JanelaGeracao::ligaErros(const ListaErros &lista, const QString &chavePercentual)
{
    m_chavePercentual = chavePercentual;
    // Parented to the window. It reads the list, which must outlive the window.
    m_erros = new ModeloErros(lista, this);
    ConfiguraGradeErros(DBGridLog, m_erros, Filho<QLabel>(this, QStringLiteral("lblDetalheErro")));
    connect(DBGridLog, &QTableView::doubleClicked, this, &JanelaGeracao::DBGridLogDblClick);
    RzSplitter1->setStretchFactor(0, 1);
    // The error pane starts closed until a run reports errors.
    fechaErros();
}

void JanelaGeracao::errosAtualizados(int linhas)
{
    if (!m_erros)
        return;
    // An empty list closes the pane. Errors open it only when it is closed (100%), so a size the
    // user chose meanwhile is kept.
    m_erros->atualiza();
    if (linhas == 0)
        fechaErros();
    else if (percentualLista() >= 100)
        abreErros();
}

int JanelaGeracao::percentualLista() const
{
    // Gives the grid side's share of the splitter: sizes 700 and 300 give 70. A closed second
    // pane, or no size yet, counts as 100.
    const QList<int> tamanhos = RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    if (tamanhos.value(1) == 0 || total == 0)
        return 100;
    return qRound(tamanhos.value(0) * 100.0 / total);
}

void JanelaGeracao::fechaErros()
{
    // Remembers the open share before closing, so gravaPercentualErros can save it.
    if (percentualLista() < 100)
        m_ultimoPercentual = percentualLista();
    // Gives all the height to the first pane and none to the error pane.
    RzSplitter1->setSizes({1, 0});
}

void JanelaGeracao::abreErros()
{
    IniWindows ini;
    ini.carrega(arquivoParametros());
    bool ok = false;
    // Reads the share saved under this window's key in the parameters file. A missing, unreadable
    // or out-of-range value gives 70.
    const int guardado = ini.le(kSecaoParametros, m_chavePercentual).trimmed().toInt(&ok);
    // "99" or more would open the pane closed, which hides the errors just found.
    definePercentualLista(ok && guardado > 0 && guardado < 99 ? guardado : 70);
}

void JanelaGeracao::definePercentualLista(int percentual)
{
    const QList<int> tamanhos = RzSplitter1->sizes();
    int total = tamanhos.value(0) + tamanhos.value(1);
    // Before the splitter is laid out its sizes sum to 0, so the widget height stands in, and
    // never less than 100. With 500 pixels and 70%, the panes get 350 and 150.
    if (total <= 0)
        total = std::max(RzSplitter1->height(), 100);
    const int lista = total * percentual / 100;
    RzSplitter1->setSizes({lista, total - lista});
}

void JanelaGeracao::gravaPercentualErros(IniWindows &ini) const
{
    // A closed pane keeps the size it had when it was last open.
    const int percentual = percentualLista() < 100 ? percentualLista() : m_ultimoPercentual;
    // Nothing is written for a share of 0, or when ligaErros gave no key.
    if (percentual > 0 && !m_chavePercentual.isEmpty())
        ini.grava(kSecaoParametros, m_chavePercentual, QString::number(percentual));
}

void JanelaGeracao::mostraImprimirErros(bool visivel)
{
    btnVisualizar->setVisible(visivel);
}

// Builds the printable error report. The client's name, address and CNPJ come from the first
// CADCLI row, followed by the period, then one block per error.
Relatorio RelatorioErros(Conexao &conexao, const ListaErros &lista, const QString &sistema, const QString &exercicio,
                         const QString &periodo)
{
    Relatorio r;
    r.titulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO ") + sistema;
    r.topo = QStringLiteral("Exercício: ") + exercicio;
    Consulta cliente(conexao);
    cliente.abre(QStringLiteral("SELECT CLNT1, ENDERE, BAIRRO, CIDADE, UF, CEP, CGC FROM CADCLI"));
    if (cliente.proxima()) {
        const auto campo = [&cliente](const char *nome) { return cliente.texto(QLatin1String(nome)).trimmed(); };
        r.cabecalho.append(campo("CLNT1"));
        QStringList endereco;
        for (const QString &parte : {campo("ENDERE"), campo("BAIRRO")})
            if (!parte.isEmpty())
                endereco.append(parte);
        // The city carries its UF as "CIDADE/UF" when there is one. A UF without a city is left
        // out with it.
        const QString cidade = campo("UF").isEmpty() ? campo("CIDADE") : campo("CIDADE") + QStringLiteral("/") + campo("UF");
        if (!campo("CIDADE").isEmpty())
            endereco.append(cidade);
        if (!campo("CEP").isEmpty())
            endereco.append(QStringLiteral("CEP ") + campo("CEP"));
        r.cabecalho.append(endereco.join(QStringLiteral(" - ")));
        r.cabecalho.append(QStringLiteral("CNPJ: ") + campo("CGC"));
    }
    r.cabecalho.append(QStringLiteral("Período: ") + periodo);

    // Grouped by file, then by record.
    QList<LinhaErro> erros = lista.linhas();
    std::stable_sort(erros.begin(), erros.end(), [](const LinhaErro &a, const LinhaErro &b) {
        const int tipo = a.TIPO.trimmed().compare(b.TIPO.trimmed(), Qt::CaseInsensitive);
        if (tipo != 0)
            return tipo < 0;
        return a.ID.trimmed().compare(b.ID.trimmed(), Qt::CaseInsensitive) < 0;
    });
    // Each block is headed by the file and the readable key, followed by the error and its
    // solution in full.
    for (const LinhaErro &erro : erros)
        r.linhas.append({{QStringLiteral("Tipo: ") + erro.TIPO.trimmed() + QStringLiteral("   ")
                              + ChaveLegivel(erro.TIPO, erro.ID).trimmed()},
                         {{QStringLiteral("Erro:"), erro.ERRO.trimmed()},
                          {QStringLiteral("Solução:"), erro.SOLUCAO.trimmed()}}});
    return r;
}

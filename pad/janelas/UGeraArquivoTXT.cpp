#include "pad/janelas/UGeraArquivoTXT.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "common/janelas/Icones.h"
#include "common/janelas/LocalizaEmpGrupo.h"
#include "common/janelas/PesquisaEmpresa.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/IniWindows.h"
#include "data/janelas/ImprimeRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

TfrmGeraArquivoTXT *frmGeraArquivoTXT = nullptr;

namespace {
const QString kSecao = QStringLiteral("TCERS");
const QString kGrupoEntidade = QStringLiteral("GRUPO DE ENTIDADE");
const QString kTCE4111 = QStringLiteral("TCE_4111");
// One run at a time: the window pumps events during a run, so a second window could
// otherwise start another run inside the first.
bool g_geracaoAtiva = false;
// A date edit at its minimum shows nothing: no period chosen yet.
const QDate kSemData(1900, 1, 1);

QGroupBox *Grupo(const QString &titulo, QWidget *pai)
{
    auto *grupo = new QGroupBox(titulo, pai);
    return grupo;
}

QToolButton *BotaoPesquisa(const QString &nome, QStyle::StandardPixmap icone, const QString &dica, QWidget *pai)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setIcon(pai->style()->standardIcon(icone));
    botao->setToolTip(dica);
    botao->setAutoRaise(false);
    return botao;
}

QDateEdit *EditData(const QString &nome, QWidget *pai)
{
    auto *ed = new QDateEdit(pai);
    ed->setObjectName(nome);
    ed->setCalendarPopup(true);
    ed->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ed->setMinimumDate(kSemData);
    ed->setSpecialValueText(QStringLiteral(" "));
    ed->setDate(kSemData);
    return ed;
}

QDate DataDe(const QDateEdit *ed)
{
    return ed->date() == kSemData ? QDate() : ed->date();
}

// A folder picked in the dialog, ending with "\" as the folder edits keep it.
QString PastaEscolhida(QWidget *pai, const QString &atual)
{
    const QString pasta = QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecione o diretório"),
                                                            CaminhoNativo(atual));
    if (pasta.isEmpty())
        return QString();
    return QDir::toNativeSeparators(pasta) + QLatin1Char('\\');
}
} // namespace

QIcon TfrmGeraArquivoTXT::IconeStatus(StatusArquivo status)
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

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *pai, const QStringList &itens) : QWidget(pai)
{
    frmGeraArquivoTXT = this;
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gerar Arquivos para o SIAPC"));
    resize(1100, 720);

    auto *vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(6, 6, 6, 6);

    pTitulo = new QLabel(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setMinimumHeight(36);
    pTitulo->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 14pt; font-weight: bold; padding: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0f7b7b, stop:1 #0a2828); }"));
    vertical->addWidget(pTitulo);

    auto *corpo = new QHBoxLayout;
    vertical->addLayout(corpo, 1);

    // Left: the choices.
    auto *esquerda = new QWidget(this);
    esquerda->setFixedWidth(390);
    auto *escolhasLayout = new QVBoxLayout(esquerda);
    escolhasLayout->setContentsMargins(0, 0, 0, 0);
    // Tight enough for the whole column to fit a 1024x700 screen.
    escolhasLayout->setSpacing(2);
    corpo->addWidget(esquerda);

    auto *grpBimestre = Grupo(QStringLiteral(" Selecione o Bimestre"), esquerda);
    auto *lBimestre = new QHBoxLayout(grpBimestre);
    CboMesSIAPC = new QComboBox(grpBimestre);
    CboMesSIAPC->setObjectName(QStringLiteral("CboMesSIAPC"));
    CboMesSIAPC->addItems({QStringLiteral("01 - Janeiro e Fevereiro"), QStringLiteral("02 - Março e Abril"),
                           QStringLiteral("03 - Maio e Junho"), QStringLiteral("04 - Julho e Agosto"),
                           QStringLiteral("05 - Setembro e Outubro"), QStringLiteral("06 - Novembro e Dezembro")});
    CboMesSIAPC->setPlaceholderText(QStringLiteral(" <Escolha o Bimestre>"));
    CboMesSIAPC->setCurrentIndex(-1);
    lBimestre->addWidget(CboMesSIAPC);
    escolhasLayout->addWidget(grpBimestre);

    auto *grpPeriodo = Grupo(QStringLiteral(" Período"), esquerda);
    auto *lPeriodo = new QHBoxLayout(grpPeriodo);
    edIni = EditData(QStringLiteral("edIni"), grpPeriodo);
    edFim = EditData(QStringLiteral("edFim"), grpPeriodo);
    lPeriodo->addWidget(new QLabel(QStringLiteral("De:"), grpPeriodo));
    lPeriodo->addWidget(edIni, 1);
    lPeriodo->addWidget(new QLabel(QStringLiteral("Até:"), grpPeriodo));
    lPeriodo->addWidget(edFim, 1);
    escolhasLayout->addWidget(grpPeriodo);

    auto *grpCaminho = Grupo(QStringLiteral(" Salvar Arquivos em: "), esquerda);
    auto *lCaminho = new QHBoxLayout(grpCaminho);
    edCaminho = new QLineEdit(grpCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = BotaoPesquisa(QStringLiteral("btnAbrir"), QStyle::SP_DirOpenIcon, QStringLiteral("Selecionar diretório"),
                             grpCaminho);
    lCaminho->addWidget(edCaminho, 1);
    lCaminho->addWidget(btnAbrir);
    escolhasLayout->addWidget(grpCaminho);

    auto *grpGeraPor = Grupo(QStringLiteral("Gerar PAD por:"), esquerda);
    auto *lGeraPor = new QHBoxLayout(grpGeraPor);
    cbGeraPadPor = new QComboBox(grpGeraPor);
    cbGeraPadPor->setObjectName(QStringLiteral("cbGeraPadPor"));
    cbGeraPadPor->addItems({QStringLiteral("ENTIDADE"), kGrupoEntidade});
    lGeraPor->addWidget(cbGeraPadPor);
    escolhasLayout->addWidget(grpGeraPor);

    PAINELEMPRESA = Grupo(QStringLiteral("Entidade"), esquerda);
    PAINELEMPRESA->setObjectName(QStringLiteral("PAINELEMPRESA"));
    auto *lEmpresa = new QGridLayout(PAINELEMPRESA);
    edEmpresa = new QLineEdit(PAINELEMPRESA);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMaximumWidth(80);
    btnEntidade = BotaoPesquisa(QStringLiteral("btnEntidade"), QStyle::SP_FileDialogContentsView,
                                QStringLiteral("Pesquisar Entidade"), PAINELEMPRESA);
    lblNome = new QLabel(PAINELEMPRESA);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setWordWrap(true);
    lEmpresa->addWidget(edEmpresa, 0, 0);
    lEmpresa->addWidget(btnEntidade, 0, 1);
    lEmpresa->addWidget(lblNome, 0, 2);
    lEmpresa->setColumnStretch(2, 1);
    escolhasLayout->addWidget(PAINELEMPRESA);

    PAINELGRUPO = Grupo(QStringLiteral("Grupo de Entidade"), esquerda);
    PAINELGRUPO->setObjectName(QStringLiteral("PAINELGRUPO"));
    auto *lGrupo = new QGridLayout(PAINELGRUPO);
    edgrupo = new QLineEdit(PAINELGRUPO);
    edgrupo->setObjectName(QStringLiteral("edgrupo"));
    edgrupo->setMaximumWidth(80);
    spGrupo = BotaoPesquisa(QStringLiteral("spGrupo"), QStyle::SP_FileDialogContentsView,
                            QStringLiteral("Pesquisar Grupo de Entidade"), PAINELGRUPO);
    LBLGRUPO = new QLabel(PAINELGRUPO);
    LBLGRUPO->setObjectName(QStringLiteral("LBLGRUPO"));
    LBLGRUPO->setWordWrap(true);
    lGrupo->addWidget(edgrupo, 0, 0);
    lGrupo->addWidget(spGrupo, 0, 1);
    lGrupo->addWidget(LBLGRUPO, 0, 2);
    lGrupo->setColumnStretch(2, 1);
    escolhasLayout->addWidget(PAINELGRUPO);

    auto *grpAnt = Grupo(QStringLiteral(" Carregar Arquivos Auxiliares Gravados em: "), esquerda);
    auto *lAnt = new QGridLayout(grpAnt);
    auto *nota = new QLabel(QStringLiteral("É necessário para gerar o SIAPC os arquivos transmitidas em Dezembro do "
                                           "ano anterior. Selecione o diretório onde estes arquivos estão gravados "
                                           "para continuar!!!"),
                            grpAnt);
    nota->setObjectName(QStringLiteral("lblAvisoAnt"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    edCaminhoAnt = new QLineEdit(grpAnt);
    edCaminhoAnt->setObjectName(QStringLiteral("edCaminhoAnt"));
    btnAbrirAnt = BotaoPesquisa(QStringLiteral("btnAbrirAnt"), QStyle::SP_DirOpenIcon,
                                QStringLiteral("Selecionar diretório"), grpAnt);
    // The column has a fixed width: reserve the note's wrapped height, so a short window
    // squeezes the spacing and never cuts the text.
    nota->setMinimumHeight(nota->heightForWidth(esquerda->width() - 24));
    lAnt->addWidget(nota, 0, 0, 1, 2);
    lAnt->addWidget(edCaminhoAnt, 1, 0);
    lAnt->addWidget(btnAbrirAnt, 1, 1);
    escolhasLayout->addWidget(grpAnt);
    escolhasLayout->addStretch(1);

    // Right: status list, files to write, errors.
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    corpo->addWidget(paginas, 1);

    tabGeracao = new QWidget(paginas);
    auto *lGeracao = new QVBoxLayout(tabGeracao);
    lstStatus = new QTreeWidget(tabGeracao);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
    const int larguras[] = {330, 75, 90, 95, 200};
    for (int c = 0; c < 5; ++c)
        lstStatus->setColumnWidth(c, larguras[c]);
    lstStatus->setRootIsDecorated(false);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->setAlternatingRowColors(true);
    lGeracao->addWidget(lstStatus, 1);
    auto *legenda = new QGridLayout;
    const QList<QPair<StatusArquivo, QString>> itensLegenda = {
        {StatusArquivo::Gerado, QStringLiteral("Gerado com Sucesso")},
        {StatusArquivo::ComErros, QStringLiteral("Dados incorretos no arquivo")},
        {StatusArquivo::SendoPreenchido, QStringLiteral("Sendo Preenchido")},
        {StatusArquivo::SemInformacao, QStringLiteral("Nenhuma Informação Encontrada")}};
    for (int i = 0; i < itensLegenda.size(); ++i) {
        auto *icone = new QLabel(tabGeracao);
        icone->setPixmap(IconeStatus(itensLegenda.at(i).first).pixmap(16, 16));
        legenda->addWidget(icone, i / 2, (i % 2) * 2);
        legenda->addWidget(new QLabel(itensLegenda.at(i).second, tabGeracao), i / 2, (i % 2) * 2 + 1);
    }
    legenda->setColumnStretch(1, 1);
    legenda->setColumnStretch(3, 1);
    lGeracao->addLayout(legenda);
    paginas->addTab(tabGeracao, QStringLiteral("Geração de Arquivos"));

    tabArquivos = new QWidget(paginas);
    auto *lArquivos = new QVBoxLayout(tabArquivos);
    ckTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), tabArquivos);
    ckTodos->setObjectName(QStringLiteral("ckTodos"));
    ckItens = new QListWidget(tabArquivos);
    ckItens->setObjectName(QStringLiteral("ckItens"));
    for (const QString &nome : itens) {
        auto *item = new QListWidgetItem(nome, ckItens);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    lArquivos->addWidget(ckTodos);
    lArquivos->addWidget(ckItens, 1);
    paginas->addTab(tabArquivos, QStringLiteral("Arquivos a Gerar"));

    tabErros = new QWidget(paginas);
    auto *lErros = new QVBoxLayout(tabErros);
    mErro = new QPlainTextEdit(tabErros);
    mErro->setObjectName(QStringLiteral("mErro"));
    mErro->setReadOnly(true);
    lErros->addWidget(mErro);
    paginas->addTab(tabErros, QStringLiteral("Erros"));
    paginas->setTabVisible(paginas->indexOf(tabErros), false);

    // Bottom: the writer at work, progress and the buttons.
    auto *rodape = new QGridLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #0a4f4f; }"));
    GParte = new QProgressBar(this);
    GParte->setObjectName(QStringLiteral("GParte"));
    GParte->setRange(0, 100);
    GParte->setValue(0);
    GTodos = new QProgressBar(this);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    GTodos->setRange(0, 20);
    GTodos->setValue(0);
    btnGeraArq = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Gerar Arquivos"), this);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    btnVisualizar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                    QStringLiteral("Imprimir Erros"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setVisible(false);
    BitParar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), this);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    for (QPushButton *b : {btnGeraArq, btnVisualizar, BitParar})
        b->setMinimumHeight(32);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnGeraArq);
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(BitParar);
    rodape->addWidget(lblStatus, 0, 0, 1, 3);
    rodape->addWidget(new QLabel(QStringLiteral("Arquivo:"), this), 1, 0);
    rodape->addWidget(GParte, 1, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this), 2, 0);
    rodape->addWidget(GTodos, 2, 1);
    rodape->addLayout(botoes, 1, 2, 2, 1);
    rodape->setColumnStretch(1, 1);
    vertical->addLayout(rodape);

    connect(CboMesSIAPC, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(cbGeraPadPor, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    connect(spGrupo, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::spGrupoClick);
    connect(btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    connect(btnAbrirAnt, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirAntClick);
    connect(ckTodos, &QCheckBox::toggled, this, &TfrmGeraArquivoTXT::ckTodosClick);
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, &TfrmGeraArquivoTXT::lstStatusDblClick);
    connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
    edEmpresa->installEventFilter(this);
    edgrupo->installEventFilter(this);
    mostraPainel();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    if (frmGeraArquivoTXT == this)
        frmGeraArquivoTXT = nullptr;
    if (dmPAD && &dmPAD->ui() == static_cast<InterfaceGeracao *>(this))
        dmPAD->defineInterface(nullptr);
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

QString TfrmGeraArquivoTXT::arquivoParametros() const
{
    return LocalizaArquivo(PastaConfigurada(QStringLiteral("D")), QStringLiteral("TCERSPARAM.INI"));
}

void TfrmGeraArquivoTXT::FormShow()
{
    ExercicioAtual = dm->LeExercicioAtual();
    pTitulo->setText(QStringLiteral("          S I A P C .::: ") + ExercicioAtual + QStringLiteral(" :::. "));

    IniWindows ini;
    ini.carrega(arquivoParametros());
    edCaminho->setText(ini.le(kSecao, QStringLiteral("CAMINHO")));
    edCaminhoAnt->setText(ini.le(kSecao, QStringLiteral("CAMINHO_ANT")));
    cbGeraPadPor->setCurrentIndex(ini.le(kSecao, QStringLiteral("GERAPADPOR")) == kGrupoEntidade ? 1 : 0);
    mostraPainel();

    if (dmPAD)
        dmPAD->CarregaParametros();
    ckTodos->setChecked(true);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *evento)
{
    // Closing during a run asks it to stop; the window closes once the run has ended.
    if (m_executando) {
        if (dmPAD)
            dmPAD->Parar = true;
        evento->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(evento);
}

void TfrmGeraArquivoTXT::FormClose()
{
    const QString arquivo = arquivoParametros();
    IniWindows ini;
    ini.carrega(arquivo);
    ini.grava(kSecao, QStringLiteral("CAMINHO"), edCaminho->text());
    ini.grava(kSecao, QStringLiteral("CAMINHO_ANT"), edCaminhoAnt->text());
    ini.grava(kSecao, QStringLiteral("GERAPADPOR"), cbGeraPadPor->currentText());
    ini.salva(arquivo);
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the code edits looks the code up; a box or the window losing activation is not leaving.
    if (evento->type() == QEvent::FocusOut && isVisible()) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (objeto == edEmpresa)
                edEmpresaExit();
            else if (objeto == edgrupo)
                edgrupoExit();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmGeraArquivoTXT::mostraPainel()
{
    const bool grupo = cbGeraPadPor->currentIndex() == 1;
    PAINELGRUPO->setVisible(grupo);
    PAINELEMPRESA->setVisible(!grupo);
}

EscolhasPAD TfrmGeraArquivoTXT::escolhas() const
{
    EscolhasPAD e;
    for (int i = 0; i < ckItens->count(); ++i)
        if (ckItens->item(i)->checkState() == Qt::Checked)
            e.itens.insert(ckItens->item(i)->text());
    if (CboMesSIAPC->currentIndex() >= 0) {
        bool ok = false;
        const int bimestre = CboMesSIAPC->currentText().left(2).toInt(&ok);
        e.bimestre = ok ? bimestre : 0;
    }
    e.inicio = DataDe(edIni);
    e.fim = DataDe(edFim);
    e.porGrupo = cbGeraPadPor->currentIndex() == 1;
    e.empresa = edEmpresa->text();
    e.grupo = edgrupo->text();
    e.caminho = edCaminho->text();
    e.caminhoAnt = edCaminhoAnt->text();
    return e;
}

void TfrmGeraArquivoTXT::CboMesSIAPCChange()
{
    const QString inicio = CboMesSIAPC->currentText().left(2);
    bool ok = false;
    const int bimestre = inicio.toInt(&ok);
    if (ok && inicio.size() == 2) {
        const auto [de, ate] = PeriodoBimestre(bimestre, ExercicioAtual.toInt());
        if (de.isValid() && ate.isValid()) {
            edIni->setDate(de);
            edFim->setDate(ate);
        }
    }
    mostraPainel();
}

// The row of a typed code (entity or group), read with the code as a parameter; false for
// a blank code, a code that is not a number or one that is not found.
static bool AchaCodigo(const QString &texto, const QString &sql, Consulta &q)
{
    qint64 numero = 0;
    if (!CodigoInteiro(texto, &numero))
        return false;
    q.abre(sql, {numero});
    return q.proxima();
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    if (edEmpresa->text().trimmed().isEmpty()) {
        lblNome->clear();
        return;
    }
    Consulta q(dm->conexao());
    if (AchaCodigo(edEmpresa->text(),
                   QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"), q)) {
        lblNome->setText(q.texto(QStringLiteral("NOME")));
        if (q.texto(QStringLiteral("TIPO")).trimmed().isEmpty())
            MostraMensagem(QStringLiteral("Geração de Arquivos Texto Interrompido!!!"),
                           QStringLiteral("Tipo da Entidade Não Definido!") + QLatin1Char('\r')
                               + QStringLiteral("Entre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                                                "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""),
                           Icone::Aviso);
        return;
    }
    edEmpresa->clear();
    lblNome->clear();
    btnEntidadeClick();
}

void TfrmGeraArquivoTXT::edgrupoExit()
{
    if (edgrupo->text().trimmed().isEmpty()) {
        LBLGRUPO->clear();
        return;
    }
    Consulta q(dm->conexao());
    if (AchaCodigo(edgrupo->text(), QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO where GRUPO = ?"), q)) {
        LBLGRUPO->setText(q.texto(QStringLiteral("DESCRICAO")));
        return;
    }
    edgrupo->clear();
    LBLGRUPO->clear();
    spGrupoClick();
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    TFrmPesquisaEmpresa pesquisa(this);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edEmpresa->setText(pesquisa.EMPRESA());
    lblNome->setText(pesquisa.NOME());
}

void TfrmGeraArquivoTXT::spGrupoClick()
{
    TFLocalizaEmpGrupo pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted) {
        edgrupo->setText(pesquisa.GRUPO());
        LBLGRUPO->setText(pesquisa.DESCRICAO());
    }
    if (edgrupo->isEnabled() && edgrupo->isVisible())
        edgrupo->setFocus();
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    const QString pasta = PastaEscolhida(this, edCaminho->text());
    if (!pasta.isEmpty())
        edCaminho->setText(pasta);
}

void TfrmGeraArquivoTXT::btnAbrirAntClick()
{
    const QString pasta = PastaEscolhida(this, edCaminhoAnt->text());
    if (!pasta.isEmpty())
        edCaminhoAnt->setText(pasta);
}

void TfrmGeraArquivoTXT::ckTodosClick()
{
    const Qt::CheckState estado = ckTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < ckItens->count(); ++i)
        if (ckItens->item(i)->text() != kTCE4111)
            ckItens->item(i)->setCheckState(estado);
}

void TfrmGeraArquivoTXT::lstStatusDblClick()
{
    try {
        const QTreeWidgetItem *item = lstStatus->currentItem();
        if (!item || EstaEmBranco(item->text(4)))
            return;
        const QString arquivo = CaminhoNativo(item->text(4));
        if (!QFileInfo::exists(arquivo))
            return;
        IniWindows kova;
        kova.carrega(CaminhoNativo(PastaPrograma() + QStringLiteral("Kova.ini")));
        const QString editor = kova.le(kSecao, QStringLiteral("BLOCO_NOTAS")).trimmed();
        // The editor is started directly, never through a shell; without one the desktop opens the file.
        if (!editor.isEmpty() && QFileInfo::exists(CaminhoNativo(editor)))
            QProcess::startDetached(CaminhoNativo(editor), {arquivo});
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    } catch (...) {
        // Opening the file is a convenience: nothing to report.
    }
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    if (dmPAD)
        dmPAD->Parar = true;
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    if (g_geracaoAtiva)
        return;
    dmPAD->defineInterface(this);
    bool erroBanco = false;
    try {
        erroBanco = dmPAD->TEM_ERRO(escolhas());
    } catch (const AbortoSilencioso &) {
        return;
    }
    if (erroBanco) {
        mostra(LocalGeracao::AbaErros);
        return;
    }
    dmPAD->GERA_PAD();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    ImprimeRelatorio(RelatorioErrosPAD(*dmPAD), this);
}

void TfrmGeraArquivoTXT::limpaStatus()
{
    lstStatus->clear();
    m_ilst = nullptr;
}

void TfrmGeraArquivoTXT::adicionaStatus(const QString &arquivo)
{
    m_ilst = new QTreeWidgetItem(lstStatus, {arquivo});
    m_ilst->setIcon(0, IconeStatus(StatusArquivo::SendoPreenchido));
    m_ilst->setData(0, kPapelStatus, int(StatusArquivo::SendoPreenchido));
    for (int c : {1, 3})
        m_ilst->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    lstStatus->scrollToItem(m_ilst);
    lstStatus->setFocus();
}

void TfrmGeraArquivoTXT::completaStatus(const LinhaStatus &linha)
{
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
    if (linha.status == StatusArquivo::SemInformacao)
        return;
    item->setText(1, QString::number(linha.linhas));
    item->setText(2, linha.data);
    item->setText(3, linha.tamanho);
    item->setText(4, linha.caminho);
}

void TfrmGeraArquivoTXT::defineRotulo(const QString &rotulo)
{
    lblStatus->setText(rotulo);
}

void TfrmGeraArquivoTXT::progressoParte(int linhas)
{
    // The number of rows is not known ahead: busy while they arrive.
    if (linhas > 0) {
        if (GParte->maximum() != 0)
            GParte->setRange(0, 0);
    } else {
        GParte->setRange(0, 100);
        GParte->setValue(0);
    }
    GParte->setToolTip(QString::number(linhas));
}

void TfrmGeraArquivoTXT::progressoTodos(int atual, int maximo)
{
    GTodos->setMaximum(maximo);
    GTodos->setValue(std::min(atual, maximo));
}

void TfrmGeraArquivoTXT::processaEventos()
{
    // The core paces its calls to about twenty a second; the check for "Cancelar" after
    // each file must always see the click, so every call is honoured.
    QApplication::processEvents();
}

void TfrmGeraArquivoTXT::mostra(LocalGeracao local)
{
    switch (local) {
    case LocalGeracao::Nenhum: break;
    case LocalGeracao::AbaArquivos: paginas->setCurrentWidget(tabArquivos); break;
    case LocalGeracao::AbaGeracao: paginas->setCurrentWidget(tabGeracao); break;
    case LocalGeracao::AbaErros:
        paginas->setTabVisible(paginas->indexOf(tabErros), true);
        paginas->setCurrentWidget(tabErros);
        mErro->setFocus();
        break;
    case LocalGeracao::Bimestre: CboMesSIAPC->setFocus(); break;
    case LocalGeracao::Empresa: edEmpresa->setFocus(); break;
    case LocalGeracao::Grupo: edgrupo->setFocus(); break;
    case LocalGeracao::Caminho: edCaminho->setFocus(); break;
    case LocalGeracao::CaminhoAnt: edCaminhoAnt->setFocus(); break;
    }
}

void TfrmGeraArquivoTXT::adicionaErroMemo(const QString &linha)
{
    mErro->appendPlainText(linha);
}

void TfrmGeraArquivoTXT::defineCaminho(const QString &texto)
{
    edCaminho->setText(texto);
}

void TfrmGeraArquivoTXT::defineCaminhoAnt(const QString &texto)
{
    edCaminhoAnt->setText(texto);
}

void TfrmGeraArquivoTXT::emExecucao(bool executando)
{
    m_executando = executando;
    g_geracaoAtiva = executando;
    btnGeraArq->setEnabled(!executando);
    btnVisualizar->setEnabled(!executando);
    BitParar->setEnabled(true);
}

void TfrmGeraArquivoTXT::mostraImprimirErros(bool visivel)
{
    btnVisualizar->setVisible(visivel);
}

Relatorio RelatorioErrosPAD(const TdmPAD &pad)
{
    Relatorio r;
    r.titulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
    r.topo = QStringLiteral("Exercício: ") + (pad.ANO.isEmpty() ? ExercicioAtual : pad.ANO);
    Consulta cliente(dm->conexao());
    cliente.abre(QStringLiteral("SELECT CLNT1, ENDERE, BAIRRO, CIDADE, UF, CEP, CGC FROM CADCLI"));
    if (cliente.proxima()) {
        const auto campo = [&cliente](const char *nome) { return cliente.texto(QLatin1String(nome)).trimmed(); };
        r.cabecalho.append(campo("CLNT1"));
        QStringList endereco;
        for (const QString &parte : {campo("ENDERE"), campo("BAIRRO")})
            if (!parte.isEmpty())
                endereco.append(parte);
        const QString cidade = campo("UF").isEmpty() ? campo("CIDADE") : campo("CIDADE") + QStringLiteral("/") + campo("UF");
        if (!campo("CIDADE").isEmpty())
            endereco.append(cidade);
        if (!campo("CEP").isEmpty())
            endereco.append(QStringLiteral("CEP ") + campo("CEP"));
        r.cabecalho.append(endereco.join(QStringLiteral(" - ")));
        r.cabecalho.append(QStringLiteral("CNPJ: ") + campo("CGC"));
    }
    r.cabecalho.append(QStringLiteral("Período: ") + pad.DtIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                       + pad.DtFim.toString(QStringLiteral("dd/MM/yyyy")));

    // Grouped by file, then by record.
    QList<LinhaErroPAD> erros = pad.cdsXML_Erros.linhas();
    std::stable_sort(erros.begin(), erros.end(), [](const LinhaErroPAD &a, const LinhaErroPAD &b) {
        const int tipo = a.TIPO.trimmed().compare(b.TIPO.trimmed(), Qt::CaseInsensitive);
        if (tipo != 0)
            return tipo < 0;
        return a.ID.trimmed().compare(b.ID.trimmed(), Qt::CaseInsensitive) < 0;
    });
    for (const LinhaErroPAD &erro : erros)
        r.linhas.append({{QStringLiteral("Tipo: ") + erro.TIPO.trimmed() + QStringLiteral("   ") + erro.ID.trimmed()},
                         {{QStringLiteral("Erro:"), erro.ERRO.trimmed()},
                          {QStringLiteral("Solução:"), erro.SOLUCAO.trimmed()}}});
    return r;
}

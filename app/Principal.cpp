/*
 * Builds and drives the main window. The constructor wires the .ui's buttons, sets up the group
 * bar and four status panels, and FormCreate fills the version panel. The first show sets the
 * title from the executable's date and reads the client panels from the database. Editors run as
 * modal dialogs, some over the dimmed backdrop, while the two generation windows open as maximized
 * MDI children deleted on close. Esc, "Sair" and closing go through spSairClick and closeEvent,
 * which close the active child first and refuse to quit while a generation runs.
 */
#include "app/Principal.h"

#include "app/BarraGrupos.h"
#include "app/ModulosDados.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "data/TratadorExcecoes.h"
#include "licitacon/janelas/UGeraArquivoTXTLicitaCon.h"
#include "common/Mensagens.h"
#include "geracao/janelas/JanelaGeracao.h"
#include "pad/janelas/UGeraArquivoTXT.h"
#include "app/Fundo.h"
#include "relacionamentos/janelas/UFrmCadastro.h"
#include "relacionamentos/janelas/UFrmCadastroMaterial.h"
#include "relacionamentos/janelas/URelacionaUniOrcam.h"
#include "relacionamentos/janelas/uNumContabil.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

QString VersaoExecutavel()
{
    QStringList partes = QStringLiteral(TCERS_VERSAO).split(QLatin1Char('.'));
    while (partes.size() < 4)
        partes.append(QStringLiteral("0"));
    return partes.mid(0, 4).join(QLatin1Char('.'));
}

namespace {
// A relationship editor over the dimmed backdrop, released when it closes.
template <class Janela> void Edita(Conexao &conexao)
{
    // The editor lives on this stack frame, so it is destroyed when MostraComFundo returns. When
    // no backdrop is free it is never shown.
    Janela janela(conexao);
    MostraComFundo(&janela);
}
} // namespace

TFrmPrincipalRS::TFrmPrincipalRS(std::unique_ptr<ModulosDados> modulos, QWidget *pai)
    : QMainWindow(pai), m_modulos(std::move(modulos))
{
    ui.setupUi(this);
    spSair = ui.spSair;
    SpeedButton3 = ui.SpeedButton3;
    SmGeraTXT = ui.SmGeraTXT;
    btnOrgao = ui.btnOrgao;
    BtnConfigRec = ui.BtnConfigRec;
    BtnConfigEnt = ui.BtnConfigEnt;
    btn_unidmed = ui.btn_unidmed;
    SpeedButton4 = ui.SpeedButton4;
    SpeedButton1 = ui.SpeedButton1;
    // Must run after setupUi, once the bar's layout holds the headers and their contents.
    ui.barraGrupos->montaGrupos();
    // The hint breaks its line with a carriage return, which uic drops from a .ui string.
    SmGeraTXT->setToolTip(QStringLiteral("Gerar Arquivos  ") + QLatin1Char('\r') + QStringLiteral("para o LICITACON"));

    // Designer cannot place widgets in a status bar: the panels are added here.
    for (std::size_t i = 0; i < m_paineis.size(); ++i) {
        // Panel 1 stretches and has a 360 px minimum, while the others keep 120 px. FormShow puts
        // MEXER in panel 0 and CLNT1 in panel 1, and FormCreate puts the version in panel 3.
        m_paineis[i] = new QLabel(this);
        m_paineis[i]->setObjectName(QStringLiteral("painel%1").arg(i));
        m_paineis[i]->setMinimumWidth(i == 1 ? 360 : 120);
        statusBar()->addWidget(m_paineis[i], i == 1 ? 1 : 0);
    }

    connect(spSair, &QToolButton::clicked, this, &TFrmPrincipalRS::spSairClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmPrincipalRS::spArquivosSAGRES);
    connect(SmGeraTXT, &QToolButton::clicked, this, &TFrmPrincipalRS::SmGeraTXTClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFrmPrincipalRS::SpeedButton4Click);
    connect(btnOrgao, &QToolButton::clicked, this, [this] { Edita<TFrmRelacionaUniOrcam>(tdm().conexao()); });
    connect(BtnConfigRec, &QToolButton::clicked, this, [this] { Edita<TFrmRelacionaRecUniOrcam>(tdm().conexao()); });
    connect(BtnConfigEnt, &QToolButton::clicked, this, [this] { Edita<TFrmRelacionaEntUniOrcam>(tdm().conexao()); });
    connect(btn_unidmed, &QToolButton::clicked, this, &TFrmPrincipalRS::btn_unidmedClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalRS::SpeedButton1Click);
    FormCreate();
}

TFrmPrincipalRS::~TFrmPrincipalRS()
{
    // The child windows use the data modules: they go first.
    qDeleteAll(ui.areaFilhas->subWindowList());
    // The handler's connection is cleared before m_modulos, destroyed after this body, releases
    // it.
    Tratador().defineConexao(nullptr);
}

Tdm &TFrmPrincipalRS::tdm()
{
    return m_modulos->tdm;
}

TdmPAD &TFrmPrincipalRS::pad()
{
    return m_modulos->pad;
}

void TFrmPrincipalRS::FormCreate()
{
    m_paineis[2]->clear();
    m_paineis[3]->setText(QStringLiteral("Versão : ") + VersaoExecutavel());
}

void TFrmPrincipalRS::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // FormShow runs on the first show only; later shows skip it.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmPrincipalRS::FormShow()
{
    // The program's own file stands for the installed edition: its date tells when it was updated.
    const QFileInfo executavel(QCoreApplication::applicationFilePath());
    // When the executable's file cannot be found, the title keeps the .ui's text.
    if (executavel.exists())
        setWindowTitle(QStringLiteral("KOVA 8.0 - MODULO TCE-RS - Atualizado dia ")
                       + executavel.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                       + QStringLiteral("   ") + QStringLiteral("Versão : ") + VersaoExecutavel());
    Consulta qrAux(tdm().conexao());
    qrAux.abre(QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI "
                              "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    // Only the first row of the join is read. With no row, the panels stay empty.
    if (qrAux.proxima()) {
        m_paineis[0]->setText(qrAux.texto(QStringLiteral("MEXER")));
        m_paineis[1]->setText(qrAux.texto(QStringLiteral("CLNT1")));
    }
    qrAux.fecha();
}

void TFrmPrincipalRS::keyPressEvent(QKeyEvent *evento)
{
    // Esc is "Sair": a key the open child window did not take arrives here too, and closes
    // that child window, not the program.
    if (evento->key() == Qt::Key_Escape) {
        spSairClick();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

void TFrmPrincipalRS::closeEvent(QCloseEvent *evento)
{
    // The run would be cut without its files and marks being settled.
    if (JanelaGeracao::GeracaoAtiva()) {
        evento->ignore();
        // Told to end: the run is cancelled and the program ends once it has unwound.
        if (TerminoPedido()) {
            ui.areaFilhas->closeAllSubWindows();
            return;
        }
        MostraMensagem(kAtencao,
                       QStringLiteral("Há uma geração de arquivos em andamento. Aguarde o seu fim ou cancele-a antes "
                                      "de sair do sistema."),
                       Icone::Aviso);
        return;
    }
    QMainWindow::closeEvent(evento);
}

void TFrmPrincipalRS::spSairClick()
{
    QMdiSubWindow *ativa = ui.areaFilhas->activeSubWindow();
    // Only a visible child counts. Otherwise the main window closes, which passes through
    // closeEvent and its generation check.
    if (ativa && ativa->isVisible()) {
        ativa->close();
        return;
    }
    close();
}

void TFrmPrincipalRS::spArquivosSAGRES()
{
    AbreJanelaGeracao(new TfrmGeraArquivoTXT(pad()));
}

void TFrmPrincipalRS::SmGeraTXTClick()
{
    AbreJanelaGeracao(new TfrmGeraArquivoTXTLicitaCon(tdm()));
}

void TFrmPrincipalRS::SpeedButton4Click()
{
    // Runs modally with the main window as parent and no backdrop, and is destroyed on return. The
    // same holds for the material and register editors below.
    TFrmNumContabil janela(tdm().conexao(), this);
    janela.exec();
}

void TFrmPrincipalRS::AbreJanelaGeracao(QWidget *janela)
{
    // Closes the active visible child so the new window replaces it.
    if (QMdiSubWindow *ativa = ui.areaFilhas->activeSubWindow(); ativa && ativa->isVisible())
        ativa->close();
    // Updates are held off while the child is added and maximized, so the area repaints once.
    setUpdatesEnabled(false);
    // Both the widget and its subwindow delete themselves on close, so closing the child frees
    // both.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = ui.areaFilhas->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
}

void TFrmPrincipalRS::btn_unidmedClick()
{
    TFrmCadastroMaterial janela(tdm().conexao(), this);
    janela.exec();
}

void TFrmPrincipalRS::SpeedButton1Click()
{
    TFrmCadastro janela(tdm().conexao(), this);
    janela.exec();
}

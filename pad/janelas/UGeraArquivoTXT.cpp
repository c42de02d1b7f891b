/*
 * A window gathers the SIAPC choices from its widgets into EscolhasPAD and hands them to TdmPAD.
 * TEM_ERRO validates them and GERA_PAD writes the files. While a run is active, the window serves
 * as TdmPAD's interface, receiving focus requests, memo lines and the paths it sets. Folder
 * choices and the grouping mode are loaded from the parameters file on show and saved on close.
 * The destructor detaches the window from TdmPAD if it is still attached.
 */
#include "pad/janelas/UGeraArquivoTXT.h"

#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "data/IniWindows.h"
#include "janelas/ImprimeRelatorio.h"
#include "ui_UGeraArquivoTXT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// This item is left out of "check all", so it is only chosen on purpose.
const QString kTCE4111 = QStringLiteral("TCE_4111");

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(TdmPAD &pad, QWidget *pai, const QStringList &itens)
    : JanelaGeracao(pad.dm().conexao(), pai), m_ui(new Ui::TfrmGeraArquivoTXT), m_pad(pad)
{
    m_ui->setupUi(this);
    ligaComuns(QStringLiteral("cbGeraPadPor"), QStringLiteral("Gerar PAD por:"));
    // The members alias the designer widgets and the grouping combo from ligaComuns, so the rest
    // of the class names them directly.
    cbGeraPadPor = m_geraPor;
    CboMesSIAPC = m_ui->CboMesSIAPC;
    edIni = m_ui->edIni;
    edFim = m_ui->edFim;
    edCaminhoAnt = m_ui->edCaminhoAnt;
    btnAbrirAnt = m_ui->btnAbrirAnt;
    paginas = m_ui->paginas;
    ckItens = m_ui->ckItens;
    ckTodos = m_ui->ckTodos;
    mErro = m_ui->mErro;
    tabGeracao = m_ui->tabGeracao;
    tabArquivos = m_ui->tabArquivos;
    tabErros = m_ui->tabErros;

    // Every item starts unchecked. FormShow then checks ckTodos, which checks all items except
    // TCE_4111.
    for (const QString &nome : itens) {
        auto *item = new QListWidgetItem(nome, ckItens);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // The errors tab stays hidden until mostra(AbaErros) reveals it.
    paginas->setTabVisible(paginas->indexOf(tabErros), false);
    ligaErros(m_pad.cdsXML_Erros, QStringLiteral("PNLERROPAD"));
    // The column has a fixed width: reserve the note's wrapped height, so a short window
    // squeezes the spacing and never cuts the text.
    m_ui->lblAvisoAnt->setMinimumHeight(m_ui->lblAvisoAnt->heightForWidth(m_ui->esquerda->maximumWidth() - 24));

    connect(CboMesSIAPC, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(btnAbrirAnt, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirAntClick);
    connect(ckTodos, &QCheckBox::toggled, this, &TfrmGeraArquivoTXT::ckTodosClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    // The window detaches only when TdmPAD still points at it, so another window set on TdmPAD
    // afterwards keeps its place.
    if (&m_pad.ui() == static_cast<InterfaceGeracao *>(this))
        m_pad.defineInterface(nullptr);
    delete m_ui;
}

void TfrmGeraArquivoTXT::FormShow()
{
    m_exercicio = LeExercicio(conexao());
    pTitulo->setText(QStringLiteral("          S I A P C .::: ") + m_exercicio + QStringLiteral(" :::. "));

    IniWindows ini;
    ini.carrega(arquivoParametros());
    edCaminho->setText(ini.le(kSecaoParametros, QStringLiteral("CAMINHO")));
    edCaminhoAnt->setText(ini.le(kSecaoParametros, QStringLiteral("CAMINHO_ANT")));
    // Only the exact kGrupoEntidade text selects grouping. Any other stored text, including none,
    // selects the single entity. FormClose saves the combo text that this compares with.
    cbGeraPadPor->setCurrentIndex(ini.le(kSecaoParametros, QStringLiteral("GERAPADPOR")) == kGrupoEntidade ? 1 : 0);
    mostraPainel();
    fechaErros();

    m_pad.CarregaParametros();
    // toggled fires only on a change, so if the box is already checked the items keep their
    // current states.
    ckTodos->setChecked(true);
}

void TfrmGeraArquivoTXT::FormClose()
{
    const QString arquivo = arquivoParametros();
    IniWindows ini;
    ini.carrega(arquivo);
    ini.grava(kSecaoParametros, QStringLiteral("CAMINHO"), edCaminho->text());
    ini.grava(kSecaoParametros, QStringLiteral("CAMINHO_ANT"), edCaminhoAnt->text());
    ini.grava(kSecaoParametros, QStringLiteral("GERAPADPOR"), cbGeraPadPor->currentText());
    gravaPercentualErros(ini);
    ini.salva(arquivo);
}

EscolhasPAD TfrmGeraArquivoTXT::escolhas() const
{
    EscolhasPAD e;
    for (int i = 0; i < ckItens->count(); ++i)
        if (ckItens->item(i)->checkState() == Qt::Checked)
            e.itens.insert(ckItens->item(i)->text());
    if (CboMesSIAPC->currentIndex() >= 0) {
        bool ok = false;
        // The bimester comes from the first two characters of the combo text, and a text that does
        // not parse gives 0. With no selection, the bimester keeps EscolhasPAD's default.
        const int bimestre = CboMesSIAPC->currentText().left(2).toInt(&ok);
        e.bimestre = ok ? bimestre : 0;
    }
    e.inicio = edIni->date();
    e.fim = edFim->date();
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
        const auto [de, ate] = PeriodoBimestre(bimestre, m_exercicio.toInt());
        // The dates change only when both computed dates are valid. Otherwise the fields keep what
        // the user typed.
        if (de.isValid() && ate.isValid()) {
            edIni->setDate(de);
            edFim->setDate(ate);
        }
    }
    mostraPainel();
}

void TfrmGeraArquivoTXT::btnAbrirAntClick()
{
    const QString pasta = PastaEscolhida(edCaminhoAnt->text());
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

void TfrmGeraArquivoTXT::BitPararClick()
{
    pedeParada();
}

void TfrmGeraArquivoTXT::pedeParada()
{
    // This only raises the flag, which ValidaEscolhas and CorrigeCodigos read at their
    // checkpoints.
    m_pad.Parar = true;
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // A click while a run is active is ignored.
    if (GeracaoAtiva())
        return;
    // Whatever this attempt gives, the last run is no longer the one on screen.
    iniciaTentativa();
    // The interface is set and the error list cleared before validating, so a refusal reaches this
    // window and errors from the last attempt are gone.
    m_pad.defineInterface(this);
    m_pad.ReiniciaErros();
    if (m_pad.TEM_ERRO(escolhas()))
        return;
    m_pad.GERA_PAD();
    // The execution is handed over only after GERA_PAD returns.
    defineExecucao(m_pad.execucao);
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    ImprimeRelatorio(RelatorioErrosPAD(m_pad, m_exercicio), this);
}

void TfrmGeraArquivoTXT::mostra(LocalGeracao local)
{
    switch (local) {
    case LocalGeracao::AbaArquivos: paginas->setCurrentWidget(tabArquivos); break;
    case LocalGeracao::AbaGeracao: paginas->setCurrentWidget(tabGeracao); break;
    case LocalGeracao::AbaErros:
        paginas->setTabVisible(paginas->indexOf(tabErros), true);
        paginas->setCurrentWidget(tabErros);
        mErro->setFocus();
        break;
    case LocalGeracao::Bimestre: CboMesSIAPC->setFocus(); break;
    case LocalGeracao::CaminhoAnt: edCaminhoAnt->setFocus(); break;
    // Any other place is handled by the base window.
    default: JanelaGeracao::mostra(local); break;
    }
}

void TfrmGeraArquivoTXT::adicionaErroMemo(const QString &linha)
{
    mErro->appendPlainText(linha);
}

void TfrmGeraArquivoTXT::defineCaminhoAnt(const QString &texto)
{
    edCaminhoAnt->setText(texto);
}

Relatorio RelatorioErrosPAD(TdmPAD &pad, const QString &exercicio)
{
    // The year is ANO from CADCLI when known, otherwise the window's exercise. The period is
    // whatever periodo holds at the moment of printing.
    return RelatorioErros(pad.dm().conexao(), pad.cdsXML_Erros, QStringLiteral("SIAPC"),
                          pad.ANO.isEmpty() ? exercicio : pad.ANO,
                          pad.periodo.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                              + pad.periodo.fim.toString(QStringLiteral("dd/MM/yyyy")));
}

ContextoPAD TfrmGeraArquivoTXT::contextoArquivos() const
{
    ContextoPAD c = m_pad.Contexto();
    // The grouping mode comes from the window's current choice rather than from TdmPAD.
    c.porGrupo = porGrupo();
    return c;
}

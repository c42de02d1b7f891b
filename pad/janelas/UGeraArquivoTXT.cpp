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

TfrmGeraArquivoTXT *frmGeraArquivoTXT = nullptr;

namespace {
const QString kTCE4111 = QStringLiteral("TCE_4111");

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *pai, const QStringList &itens)
    : JanelaGeracao(pai), m_ui(new Ui::TfrmGeraArquivoTXT)
{
    frmGeraArquivoTXT = this;
    m_ui->setupUi(this);
    ligaComuns(QStringLiteral("cbGeraPadPor"), QStringLiteral("Gerar PAD por:"));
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

    for (const QString &nome : itens) {
        auto *item = new QListWidgetItem(nome, ckItens);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    paginas->setTabVisible(paginas->indexOf(tabErros), false);
    // Without the data module (never in the program) the grid shows an empty list.
    static const ListaErrosPAD semErros;
    ligaErros(dmPAD ? dmPAD->cdsXML_Erros : semErros, QStringLiteral("PNLERROPAD"));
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
    if (frmGeraArquivoTXT == this)
        frmGeraArquivoTXT = nullptr;
    if (dmPAD && &dmPAD->ui() == static_cast<InterfaceGeracao *>(this))
        dmPAD->defineInterface(nullptr);
    delete m_ui;
}

void TfrmGeraArquivoTXT::FormShow()
{
    ExercicioAtual = dm->LeExercicioAtual();
    pTitulo->setText(QStringLiteral("          S I A P C .::: ") + ExercicioAtual + QStringLiteral(" :::. "));

    IniWindows ini;
    ini.carrega(arquivoParametros());
    edCaminho->setText(ini.le(kSecaoParametros, QStringLiteral("CAMINHO")));
    edCaminhoAnt->setText(ini.le(kSecaoParametros, QStringLiteral("CAMINHO_ANT")));
    cbGeraPadPor->setCurrentIndex(ini.le(kSecaoParametros, QStringLiteral("GERAPADPOR")) == kGrupoEntidade ? 1 : 0);
    mostraPainel();
    fechaErros();

    if (dmPAD)
        dmPAD->CarregaParametros();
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
        const auto [de, ate] = PeriodoBimestre(bimestre, ExercicioAtual.toInt());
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
    if (dmPAD)
        dmPAD->Parar = true;
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    if (GeracaoAtiva())
        return;
    // Whatever this attempt gives, the last run is no longer the one on screen.
    iniciaTentativa();
    dmPAD->defineInterface(this);
    dmPAD->ReiniciaErros();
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
    defineExecucao(dmPAD->execucao);
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    ImprimeRelatorio(RelatorioErrosPAD(*dmPAD), this);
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

Relatorio RelatorioErrosPAD(const TdmPAD &pad)
{
    return RelatorioErros(pad.cdsXML_Erros, QStringLiteral("SIAPC"), pad.ANO.isEmpty() ? ExercicioAtual : pad.ANO,
                          pad.DtIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                              + pad.DtFim.toString(QStringLiteral("dd/MM/yyyy")));
}

ContextoPAD TfrmGeraArquivoTXT::contextoArquivos() const
{
    ContextoPAD c = dmPAD ? dmPAD->Contexto() : ContextoPAD{};
    c.porGrupo = porGrupo();
    return c;
}

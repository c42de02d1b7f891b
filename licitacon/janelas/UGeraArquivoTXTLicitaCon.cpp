#include "licitacon/janelas/UGeraArquivoTXTLicitaCon.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "data/BaseDados.h"
#include "data/IniWindows.h"
#include "janelas/ImprimeRelatorio.h"
#include "licitacon/janelas/UFrmSelecaoLicit.h"
#include "geracao/EscolhaEntidade.h"
#include "ui_UGeraArquivoTXTLicitaCon.h"

#include <QComboBox>
#include "janelas/CampoData.h"
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>


TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(Tdm &tdm, QWidget *pai)
    : JanelaGeracao(tdm.conexao(), pai), m_ui(new Ui::TfrmGeraArquivoTXTLicitaCon),
      m_lic(std::make_unique<TdmLicitacon>(tdm))
{
    m_ui->setupUi(this);
    ligaComuns(QStringLiteral("cbGeraLicitaconPor"), QStringLiteral("Gerar LICITACON por:"));
    cbGeraLicitaconPor = m_geraPor;
    editfim = m_ui->editfim;
    btnLiberar = m_ui->btnLiberar;
    GTodos->setMaximum(m_lic->totalArquivos);
    ligaErros(m_lic->cdsXML_Erros, QStringLiteral("PNLERRO"));

    m_lic->defineInterface(this);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnVisualizarClick);
    connect(btnLiberar, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::btnLiberarClick);
}

TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon()
{
    m_lic->defineInterface(nullptr);
    delete m_ui;
}

void TfrmGeraArquivoTXTLicitaCon::FormShow()
{
    m_exercicio = LeExercicio(conexao());
    pTitulo->setText(QStringLiteral("          L I C I T A C O N .::: ") + m_exercicio + QStringLiteral(" :::. "));
    IniWindows ini;
    ini.carrega(arquivoParametros());
    edCaminho->setText(ini.le(kSecaoParametros, QStringLiteral("CAMINHOLC")));
    cbGeraLicitaconPor->setCurrentIndex(ini.le(kSecaoParametros, QStringLiteral("GERALICITACONPOR")) == kGrupoEntidade ? 1 : 0);
    // The usual run goes up to the end of the month that has just closed.
    if (editfim->vazio()) {
        const QDate hoje = QDate::currentDate();
        editfim->setDate(QDate(hoje.year(), hoje.month(), 1).addDays(-1));
    }
    mostraPainel();
    fechaErros();
}

void TfrmGeraArquivoTXTLicitaCon::FormClose()
{
    const QString arquivo = arquivoParametros();
    IniWindows ini;
    ini.carrega(arquivo);
    gravaPercentualErros(ini);
    ini.grava(kSecaoParametros, QStringLiteral("GERALICITACONPOR"), cbGeraLicitaconPor->currentText());
    ini.salva(arquivo);
}

void TfrmGeraArquivoTXTLicitaCon::pedeParada()
{
    m_lic->Parar = true;
}

EscolhasLicitacon TfrmGeraArquivoTXTLicitaCon::escolhas() const
{
    EscolhasLicitacon e;
    // What was typed, whole: the run names a date that is not one.
    e.fim = editfim->vazio() ? QString() : editfim->text();
    e.porGrupo = porGrupo();
    e.empresa = edEmpresa->text();
    e.grupo = edgrupo->text();
    e.caminho = edCaminho->text();
    return e;
}

void TfrmGeraArquivoTXTLicitaCon::btnGeraArqClick()
{
    if (GeracaoAtiva())
        return;
    // Whatever this attempt gives, the last run is no longer the one on screen.
    iniciaTentativa();
    m_lic->ReiniciaErros();
    m_lic->GERA_LICITACON(escolhas());
    defineExecucao(m_lic->execucao);
}

void TfrmGeraArquivoTXTLicitaCon::btnVisualizarClick()
{
    const QString periodo = QStringLiteral("01/01/") + m_lic->ANO + QStringLiteral(" a ")
                            + m_lic->DTFINAL.toString(QStringLiteral("dd/MM/yyyy"));
    ImprimeRelatorio(RelatorioErros(conexao(), m_lic->cdsXML_Erros, QStringLiteral("LICITACON"), m_exercicio, periodo), this);
}

void TfrmGeraArquivoTXTLicitaCon::btnLiberarClick()
{
    // The same entity or group checks as a run: the window lists only their bids and contracts.
    FiltroEntidade filtro;
    try {
        const QString codigo = CodigoEscolhido(porGrupo(), edEmpresa->text(), edgrupo->text());
        filtro = ResolveEntidade(conexao(), porGrupo(), codigo).filtro;
    } catch (const GeracaoRecusada &recusa) {
        InformaRecusa(*this, recusa);
        return;
    }
    TFrmSelecaoLicit selecao(conexao(), this);
    selecao.defineEmpresa(filtro);
    selecao.exec();
}

void TfrmGeraArquivoTXTLicitaCon::emExecucao(bool executando)
{
    // A run that passed its checks keeps the folder for the next time.
    if (executando) {
        const QString arquivo = arquivoParametros();
        IniWindows ini;
        ini.carrega(arquivo);
        ini.grava(kSecaoParametros, QStringLiteral("CAMINHOLC"), edCaminho->text());
        ini.salva(arquivo);
    }
    // The release changes the marks the run is about to set.
    btnLiberar->setEnabled(!executando);
    JanelaGeracao::emExecucao(executando);
}

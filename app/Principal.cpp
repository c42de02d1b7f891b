#include "app/Principal.h"

#include "app/BarraGrupos.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/janelas/UGeraArquivoTXT.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// Banner of the header: the court's name over the suite's teal.
class Banner : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(15, 123, 123));
        g.setColorAt(1, QColor(10, 40, 40));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPointSize(16);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect().adjusted(16, 0, 0, -16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TCE-RS"));
        f.setPointSize(9);
        f.setBold(false);
        p.setFont(f);
        p.drawText(rect().adjusted(16, 30, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul"));
    }
};
} // namespace

QString VersaoExecutavel()
{
    QStringList partes = QStringLiteral(TCERS_VERSAO).split(QLatin1Char('.'));
    while (partes.size() < 4)
        partes.append(QStringLiteral("0"));
    return partes.mid(0, 4).join(QLatin1Char('.'));
}

TFrmPrincipalRS::TFrmPrincipalRS(QWidget *pai) : QMainWindow(pai)
{
    setObjectName(QStringLiteral("FrmPrincipalRS"));
    setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul"));
    resize(1024, 700);

    auto *central = new QWidget(this);
    auto *vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);

    auto *cabecalho = new Banner(central);
    cabecalho->setFixedHeight(71);
    auto *linhaCabecalho = new QHBoxLayout(cabecalho);
    linhaCabecalho->addStretch(1);
    spSair = new QToolButton(cabecalho);
    spSair->setObjectName(QStringLiteral("spSair"));
    spSair->setText(QStringLiteral("Sair"));
    spSair->setAutoRaise(true);
    spSair->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; padding: 8px 16px; }"));
    linhaCabecalho->addWidget(spSair);
    vertical->addWidget(cabecalho);

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    m_barra = new BarraGrupos(central);
    m_barra->setFixedWidth(181);
    corpo->addWidget(m_barra);
    m_mdi = new QMdiArea(central);
    m_mdi->setBackground(QColor(230, 233, 233));
    corpo->addWidget(m_mdi, 1);
    vertical->addLayout(corpo, 1);
    setCentralWidget(central);

    const int siapc = m_barra->adicionaGrupo(QStringLiteral("S I A P C "));
    SpeedButton3 = m_barra->adicionaBotao(siapc, QStringLiteral("SpeedButton3"), QStringLiteral("Gerar Arquivos"),
                                          QStringLiteral("Gerar Arquivos para o SIAPC"));
    const int licitacon = m_barra->adicionaGrupo(QStringLiteral("L I C I T A C O N"));
    SmGeraTXT = m_barra->adicionaBotao(licitacon, QStringLiteral("SmGeraTXT"), QStringLiteral("Gerar Arquivos"),
                                       QStringLiteral("Gerar Arquivos  ") + QLatin1Char('\r')
                                           + QStringLiteral("para o LICITACON"));
    const int relacao = m_barra->adicionaGrupo(QStringLiteral("R E L A C I O N A M E N T O"));
    btnOrgao = m_barra->adicionaBotao(relacao, QStringLiteral("btnOrgao"), QStringLiteral(" Orgãos"), QString());
    BtnConfigRec = m_barra->adicionaBotao(relacao, QStringLiteral("BtnConfigRec"),
                                          QStringLiteral("Unid. Orçam. p/ Receitas"), QString());
    BtnConfigEnt = m_barra->adicionaBotao(relacao, QStringLiteral("BtnConfigEnt"),
                                          QStringLiteral("Unid. Orçam. p/ Entidades"), QString());
    btn_unidmed = m_barra->adicionaBotao(relacao, QStringLiteral("btn_unidmed"), QStringLiteral(" Unid. Medida"),
                                         QString());
    const int configuracao = m_barra->adicionaGrupo(QStringLiteral("C O N F I G U R A Ç Ã O"));
    SpeedButton4 = m_barra->adicionaBotao(configuracao, QStringLiteral("SpeedButton4"),
                                          QStringLiteral("Sequência Contábil"), QString());
    const int cadastro = m_barra->adicionaGrupo(QStringLiteral("C A D A S T R O"));
    SpeedButton1 = m_barra->adicionaBotao(cadastro, QStringLiteral("SpeedButton1"),
                                          QStringLiteral("Arq. Suplementares"), QString());

    // Each button opens its window once that window exists in this program.
    for (QToolButton *b : {SmGeraTXT, btnOrgao, BtnConfigRec, BtnConfigEnt, btn_unidmed,
                           SpeedButton4, SpeedButton1})
        b->setEnabled(false);

    for (std::size_t i = 0; i < m_paineis.size(); ++i) {
        m_paineis[i] = new QLabel(this);
        m_paineis[i]->setObjectName(QStringLiteral("painel%1").arg(i));
        m_paineis[i]->setMinimumWidth(i == 1 ? 360 : 120);
        statusBar()->addWidget(m_paineis[i], i == 1 ? 1 : 0);
    }

    connect(spSair, &QToolButton::clicked, this, &TFrmPrincipalRS::spSairClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmPrincipalRS::spArquivosSAGRES);
    FormCreate();
}

void TFrmPrincipalRS::FormCreate()
{
    m_paineis[2]->clear();
    m_paineis[3]->setText(QStringLiteral("Versão : ") + VersaoExecutavel());
}

void TFrmPrincipalRS::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmPrincipalRS::FormShow()
{
    // The program's own file stands for the installed edition: its date tells when it was updated.
    const QFileInfo executavel(QCoreApplication::applicationFilePath());
    if (executavel.exists())
        setWindowTitle(QStringLiteral("KOVA 8.0 - MODULO TCE-RS - Atualizado dia ")
                       + executavel.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                       + QStringLiteral("   ") + QStringLiteral("Versão : ") + VersaoExecutavel());
    if (!dm)
        return;
    Consulta qrAux(dm->conexao());
    qrAux.abre(QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI "
                              "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    if (qrAux.proxima()) {
        m_paineis[0]->setText(qrAux.texto(QStringLiteral("MEXER")));
        m_paineis[1]->setText(qrAux.texto(QStringLiteral("CLNT1")));
    }
    qrAux.fecha();
}

void TFrmPrincipalRS::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

void TFrmPrincipalRS::spSairClick()
{
    QMdiSubWindow *ativa = m_mdi->activeSubWindow();
    if (ativa && ativa->isVisible()) {
        ativa->close();
        return;
    }
    close();
}

void TFrmPrincipalRS::spArquivosSAGRES()
{
    AbreJanelaGeracao(new TfrmGeraArquivoTXT);
}

void TFrmPrincipalRS::AbreJanelaGeracao(QWidget *janela)
{
    if (QMdiSubWindow *ativa = m_mdi->activeSubWindow(); ativa && ativa->isVisible())
        ativa->close();
    setUpdatesEnabled(false);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    setUpdatesEnabled(true);
}

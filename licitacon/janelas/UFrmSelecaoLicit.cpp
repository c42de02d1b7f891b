/*
 * Lists the bids and contracts of the chosen entities in two grids, lets the user narrow them with
 * search boxes, and takes a row's sent mark off. defineEmpresa must come before the first show,
 * because FormShow runs once from showEvent and loads both grids through the queries
 * LiberacaoLicitacon builds from that filter. A search copies its boxes into a PesquisaLicitacao
 * or PesquisaContrato, and Filtra turns it into a row predicate on the grid's proxy, so filtering
 * happens in memory without a reload. Releasing a row confirms, calls LiberacaoLicitacon, reloads
 * the grid and reports through MsgErro. DelegadoSelecaoLicit colours each row and draws the status
 * icon.
 */
#include "licitacon/janelas/UFrmSelecaoLicit.h"
#include "janelas/AjusteTela.h"

#include "ui_UFrmSelecaoLicit.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "janelas/Icones.h"
#include "data/BaseDados.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QWheelEvent>

namespace {
// The status field name, matched against the column header text in campo() and DBGrid3CellClick,
// and also read as a field of the row.
const QString kStatus = QStringLiteral("ENVIOU_TCE");

// Field name and caption pairs in display order, handed to defineColunas for the bids grid; the
// status column comes first.
const QList<QPair<QString, QString>> kColunasLicitacao = {
    {QStringLiteral("ENVIOU_TCE"), QStringLiteral("Status")},
    {QStringLiteral("DTENVIO_TCE"), QStringLiteral("Dt.Envio")},
    {QStringLiteral("CODTCE"), QStringLiteral("Cód. Licitação (TC)")},
    {QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licitatório")},
    {QStringLiteral("EMPRESA"), QStringLiteral("Ent.")},
    {QStringLiteral("LICIT"), QStringLiteral("Modalidade")},
    {QStringLiteral("NUMPRO"), QStringLiteral("Nº")},
    {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
    {QStringLiteral("VALORCOT"), QStringLiteral("Total Cotado (Valor Previsto)")},
    {QStringLiteral("VALORLIC"), QStringLiteral("Total da Licitação")},
    {QStringLiteral("PROCESSO"), QStringLiteral("Proc. Administrativo")},
    {QStringLiteral("PROCESSO_ANO"), QStringLiteral("Ano Proc. Adm.")},
    {QStringLiteral("DISCR"), QStringLiteral("Objeto")},
    {QStringLiteral("DATAE"), QStringLiteral("Dt. Edital / Ratificação")},
    {QStringLiteral("HORABE"), QStringLiteral("Hr. Edital / Ratificação")},
    {QStringLiteral("DTREAL"), QStringLiteral("Dt.Realização")},
    {QStringLiteral("HORREAL"), QStringLiteral("Hr.Realiz.")},
    {QStringLiteral("TIPOLIC"), QStringLiteral("Tipo")},
    {QStringLiteral("DTENC"), QStringLiteral("Dt. Encerramento")},
    {QStringLiteral("HORENC"), QStringLiteral("Hr. Encerramento")},
    {QStringLiteral("REGPRECO"), QStringLiteral("Reg. Preço")},
    {QStringLiteral("DTPRAZO"), QStringLiteral("Prazo de Validade")},
    {QStringLiteral("CONTROLE_ATA_RP"), QStringLiteral("Nº Controle Ata Reg. Preço")},
    {QStringLiteral("DESC_CHAMADAPUB"), QStringLiteral("Chamamento Público")},
    {QStringLiteral("DESC_CARONA"), QStringLiteral("Carona")},
    {QStringLiteral("NOME_ORGAO_CARONA_RP"), QStringLiteral("Nome do Órgão Detentor (Carona)")},
    {QStringLiteral("DTAUTORIZA_CARONA_RP"), QStringLiteral("Data da Autorização (Carona)")},
};

// The same kind of field and caption list for the contracts grid.
const QList<QPair<QString, QString>> kColunasContrato = {
    {QStringLiteral("ENVIOU_TCE"), QStringLiteral("Status")},
    {QStringLiteral("DTENVIO_TCE"), QStringLiteral("Dt.Envio")},
    {QStringLiteral("CODIGO"), QStringLiteral("Contrato")},
    {QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licitatório")},
    {QStringLiteral("VALCON"), QStringLiteral("Valor Contrato")},
    {QStringLiteral("ADITADO"), QStringLiteral("Aditamento")},
    {QStringLiteral("EMPENHADO"), QStringLiteral("Empenhado (Exercicio)")},
    {QStringLiteral("EMPENHADOANT"), QStringLiteral("Empenhado (Exercicio Ant)")},
    {QStringLiteral("LIQUIDADO"), QStringLiteral("Liquidado (Exercicio)")},
    {QStringLiteral("LIQUIDADOANT"), QStringLiteral("Liquidado (Exercicio Ant)")},
    {QStringLiteral("SALDOEMPENHAR"), QStringLiteral("Saldo a Empenhar")},
    {QStringLiteral("SALDOLIQUIDAR"), QStringLiteral("Saldo a Liquidar")},
    {QStringLiteral("OBJETO"), QStringLiteral("Descrição")},
};

// True for the money fields, which initStyleOption formats with FormataMilhar and right-aligns.
bool CampoValor(const QString &campo)
{
    // Built once on first call; it holds the money fields of both lists.
    static const QSet<QString> valores = {
        QStringLiteral("VALORCOT"),     QStringLiteral("VALORLIC"),      QStringLiteral("VALCON"),
        QStringLiteral("ADITADO"),      QStringLiteral("EMPENHADO"),     QStringLiteral("EMPENHADOANT"),
        QStringLiteral("LIQUIDADO"),    QStringLiteral("LIQUIDADOANT"),  QStringLiteral("SALDOEMPENHAR"),
        QStringLiteral("SALDOLIQUIDAR")};
    return valores.contains(campo);
}

// A date search box: null while it shows only its empty mask; a text that is no date is
// the application's conversion error.
QDate DataPesquisa(const QLineEdit *caixa)
{
    const QString texto = caixa->text();
    // A box showing only its mask has no digits, so it gives a null date, which means no bound on
    // that side.
    if (SomenteNumeros(texto).isEmpty())
        return QDate();
    const QDate data = LeDataTexto(caixa->displayText());
    if (!data.isValid())
        throw ErroConversao(QStringLiteral("'%1' is not a valid date").arg(caixa->displayText()));
    return data;
}

// The icon of a status value; -1 for a value without one.
int IndiceIcone(const QString &enviou)
{
    // Trimmed so a padded value such as "S  " still maps to 2.
    const QString v = enviou.trimmed();
    if (v == QLatin1String("S"))
        return 2;
    if (v == QLatin1String("X"))
        return 1;
    // Blank and "N" both mean not sent; any other value returns -1 and paint draws no icon.
    if (v.isEmpty() || v == QLatin1String("N"))
        return 0;
    return -1;
}
} // namespace

// The grid gives access to its model and proxy; the list kind decides whether rows are coloured by
// COMP.
DelegadoSelecaoLicit::DelegadoSelecaoLicit(GradePesquisa *grade, Lista lista)
    : DelegadoGradePesquisa(grade), m_grade(grade), m_lista(lista)
{
}

QString DelegadoSelecaoLicit::campo(const QModelIndex &indice) const
{
    // The column's header text, which the code compares with field names such as kStatus.
    return m_grade->modelo()->headerData(indice.column(), Qt::Horizontal).toString();
}

QVariant DelegadoSelecaoLicit::valor(const QModelIndex &indice, const QString &nome) const
{
    // The view index belongs to the proxy, so it is mapped to the source row that the model's
    // valor expects; without this a filtered grid would read another row's data.
    return m_grade->modelo()->valor(m_grade->proxy()->mapToSource(indice).row(), nome);
}

void DelegadoSelecaoLicit::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    DelegadoGradePesquisa::initStyleOption(opcao, indice);
    // Navy is the default; contract rows always keep it.
    QColor texto(0, 0, 128); // navy
    if (m_lista == Licitacoes) {
        // For bids, COMP "0", "1" or "2" gives black, "3" keeps navy, and anything else gives red,
        // including blank; for example "4" and "" are both red.
        const QString comp = valor(indice, QStringLiteral("COMP")).toString().trimmed();
        if (comp == QLatin1String("0") || comp == QLatin1String("1") || comp == QLatin1String("2"))
            texto = Qt::black;
        else if (comp != QLatin1String("3"))
            texto = Qt::red;
    }
    // The selected text gets the same colour, so selecting a row does not hide its colour.
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::HighlightedText, QPalette::WindowText})
        opcao->palette.setColor(papel, texto);

    const QString nome = campo(indice);
    const QVariant v = indice.data();
    // The status cell shows no text, only the icon that paint draws.
    if (nome == kStatus) {
        opcao->text.clear();
    } else if (v.metaType().id() == QMetaType::QDate) {
        opcao->text = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (CampoValor(nome) && !v.isNull()) {
        opcao->text = FormataMilhar(v.toString());
        opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

void DelegadoSelecaoLicit::paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    // The base paints the cell first so the icon is drawn on top of the background.
    DelegadoGradePesquisa::paint(pintor, opcao, indice);
    if (campo(indice) != kStatus)
        return;
    // Only status cells whose value maps to an icon get one.
    const int icone = IndiceIcone(indice.data().toString());
    if (icone < 0)
        return;
    const QPixmap imagem = TFrmSelecaoLicit::IconeEnvio(icone).pixmap(16, 16);
    // Centres the 16-pixel image vertically; for a 24-pixel row it starts 4 pixels below the top.
    const int topo = opcao.rect.top() + (opcao.rect.height() - 16) / 2;
    pintor->drawPixmap(opcao.rect.left() + 5, topo, imagem);
}

QIcon TFrmSelecaoLicit::IconeEnvio(int indice)
{
    // One colour per index: grey for 0, amber for 1, green for 2.
    static const QColor cores[] = {QColor(150, 150, 150), QColor(235, 165, 0), QColor(30, 150, 60)};
    // An out-of-range index is clamped for the colour only, so 7 gets green and -1 gets grey, but
    // neither gets a mark.
    const QColor cor = cores[qBound(0, indice, 2)];
    QPixmap imagem = IconeCirculo(cor);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6));
    if (indice == 2) { // a tick: sent
        p.drawLine(QPointF(5, 8), QPointF(7, 10.5));
        p.drawLine(QPointF(7, 10.5), QPointF(11, 5.5));
    } else if (indice == 1) { // a cross: to be sent again
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    // Painting ends before the pixmap is wrapped in the icon.
    p.end();
    return QIcon(imagem);
}

TFrmSelecaoLicit::TFrmSelecaoLicit(Conexao &conexao, QWidget *pai)
    : QDialog(pai), ui(std::make_unique<Ui::TFrmSelecaoLicit>()), m_conexao(conexao)
{
    ui->setupUi(this);
    AjustaNaTela(this, true);
    // The items come with the codes they search for; both boxes open blank (no condition).
    ui->cboModalidade->addItems(QStringList{QString()} + ItensModalidade());
    ui->cboSituacao->addItems(ItensSituacao());
    // Selects the blank entry wherever ItensSituacao puts it; findText gives -1 if there is none,
    // and the box then shows no item.
    ui->cboSituacao->setCurrentIndex(ui->cboSituacao->findText(QString()));
    ui->DBGrid3->defineColunas(kColunasLicitacao);
    ui->DBGrid1->defineColunas(kColunasContrato);
    // Only the bids delegate applies the COMP row colours.
    ui->DBGrid3->setItemDelegate(new DelegadoSelecaoLicit(ui->DBGrid3, DelegadoSelecaoLicit::Licitacoes));
    ui->DBGrid1->setItemDelegate(new DelegadoSelecaoLicit(ui->DBGrid1, DelegadoSelecaoLicit::Contratos));

    // Both menus are children of the dialog and are freed with it; PopupMenu2 serves the bids grid
    // and PopupMenu1 the contracts grid.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem3 = PopupMenu2->addAction(QStringLiteral("Desbloquear"));
    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuItem1 = PopupMenu1->addAction(QStringLiteral("Desbloquear"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));

    // The requested point is in viewport coordinates, so it is mapped from the viewport to place
    // the menu.
    connect(ui->DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(ui->DBGrid3->viewport()->mapToGlobal(p)); });
    connect(ui->DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(ui->DBGrid1->viewport()->mapToGlobal(p)); });
    connect(MenuItem3, &QAction::triggered, this, &TFrmSelecaoLicit::MenuItem3Click);
    connect(MenuItem1, &QAction::triggered, this, &TFrmSelecaoLicit::MenuItem1Click);
    connect(ui->btnPesquisa, &QPushButton::clicked, this, &TFrmSelecaoLicit::btnPesquisaClick);
    connect(ui->btnPesquisaC, &QPushButton::clicked, this, &TFrmSelecaoLicit::btnPesquisaCClick);
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::close);
    // The release is a button too, not only the grid's right-click menu.
    connect(ui->btnDesbloquear, &QPushButton::clicked, this, [this] {
        // The current tab decides which list's current row is released.
        if (ui->PageControl1->currentWidget() == ui->tsLicitacao)
            MenuItem3Click();
        else
            MenuItem1Click();
    });
    // A click on the bids grid may also re-mark the row; a click on the contracts grid only
    // refreshes the counter.
    connect(ui->DBGrid3, &QAbstractItemView::clicked, this, &TFrmSelecaoLicit::DBGrid3CellClick);
    connect(ui->DBGrid1, &QAbstractItemView::clicked, this,
            [this] { AtualizaStatus(ui->DBGrid1, ui->stContrato); });
    // Moving with the keyboard changes the current row too, so the counter follows it.
    connect(ui->DBGrid3->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { AtualizaStatus(ui->DBGrid3, ui->stLicitacao); });
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { AtualizaStatus(ui->DBGrid1, ui->stContrato); });

    // The filter handles Enter and arrow navigation in all these boxes, and the focus-out
    // normalisation for the process and contract boxes.
    for (QWidget *caixa : {static_cast<QWidget *>(ui->edCodTCE), static_cast<QWidget *>(ui->edtlicitacao),
                           static_cast<QWidget *>(ui->edAno), static_cast<QWidget *>(ui->cboModalidade),
                           static_cast<QWidget *>(ui->edModalidade), static_cast<QWidget *>(ui->cboSituacao),
                           static_cast<QWidget *>(ui->edProcAdm), static_cast<QWidget *>(ui->MaskEdit1),
                           static_cast<QWidget *>(ui->edDesc), static_cast<QWidget *>(ui->DtEnvioDe),
                           static_cast<QWidget *>(ui->DtEnvioAte), static_cast<QWidget *>(ui->edContrato),
                           static_cast<QWidget *>(ui->MaskEdit4), static_cast<QWidget *>(ui->MaskEdit9),
                           static_cast<QWidget *>(ui->DtEnvioDe1), static_cast<QWidget *>(ui->DtEnvioAte1)})
        caixa->installEventFilter(this);
    // Wheel events go to a scroll area's viewport, so the filter sits there to step row by row.
    ui->DBGrid3->viewport()->installEventFilter(this);
    ui->DBGrid1->viewport()->installEventFilter(this);
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() = default;

void TFrmSelecaoLicit::defineEmpresa(const FiltroEntidade &empresas)
{
    // Only stored; it takes effect the next time the grids load.
    _empresa = empresas;
}

QString TFrmSelecaoLicit::exercicio() const
{
    // The exercise year is read from the database on first use and kept for later normalisations.
    if (m_exercicio.isEmpty())
        m_exercicio = LeExercicio(m_conexao);
    return m_exercicio;
}

void TFrmSelecaoLicit::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Later shows after a hide do not reload the grids or clear the searches.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmSelecaoLicit::FormShow()
{
    AbreLicitacoes();
    AbreContratos();
    // An empty filter shows every loaded row.
    ui->DBGrid3->proxy()->defineFiltro({});
    ui->DBGrid1->proxy()->defineFiltro({});
    AtualizaStatus(ui->DBGrid3, ui->stLicitacao);
    AtualizaStatus(ui->DBGrid1, ui->stContrato);
    ui->PageControl1->setCurrentWidget(ui->tsLicitacao);
}

void TFrmSelecaoLicit::AbreLicitacoes()
{
    // The grid is closed before it reloads with the current entity filter.
    ui->DBGrid3->fecha();
    ui->DBGrid3->carrega(m_conexao, LiberacaoLicitacon::SqlLicitacoes(_empresa));
    AtualizaStatus(ui->DBGrid3, ui->stLicitacao);
}

void TFrmSelecaoLicit::AbreContratos()
{
    ui->DBGrid1->fecha();
    ui->DBGrid1->carrega(m_conexao, LiberacaoLicitacon::SqlContratos(_empresa));
    AtualizaStatus(ui->DBGrid1, ui->stContrato);
}

void TFrmSelecaoLicit::AtualizaStatus(GradePesquisa *grade, QLabel *status)
{
    // A closed grid reads "0 de 0"; the total counts only the rows the filter shows.
    const int total = grade->aberta() ? grade->proxy()->rowCount() : 0;
    // With no current row (row -1) the position is clamped to 1; with 5 rows and row 2 current it
    // reads "Registro 3 de 5".
    const int posicao = total == 0 ? 0 : qBound(1, grade->currentIndex().row() + 1, total);
    status->setText(QStringLiteral(" Registro %1 de %2").arg(posicao).arg(total));
}

void TFrmSelecaoLicit::btnPesquisaClick()
{
    PesquisaLicitacao p;
    p.codTCE = ui->edCodTCE->text();
    // Uses the display text, the same form edtlicitacaoExit writes back on focus out.
    p.processo = ui->edtlicitacao->displayText();
    p.ano = ui->edAno->text();
    p.modalidade = ui->cboModalidade->currentText();
    p.numModalidade = ui->edModalidade->text();
    p.situacao = ui->cboSituacao->currentText();
    p.procAdm = ui->edProcAdm->text();
    p.anoAdm = ui->MaskEdit1->text();
    p.objeto = ui->edDesc->text();
    // Both dates read before anything changes: a bad one leaves the filter as it was.
    p.envioDe = DataPesquisa(ui->DtEnvioDe);
    p.envioAte = DataPesquisa(ui->DtEnvioAte);
    // The search is copied into the predicate, so later edits to the boxes change nothing until
    // the next click.
    Filtra(ui->DBGrid3, ui->stLicitacao, [p](const CampoLinha &campo) { return AceitaLicitacao(p, campo); });
}

void TFrmSelecaoLicit::btnPesquisaCClick()
{
    PesquisaContrato p;
    p.contrato = ui->edContrato->displayText();
    p.processo = ui->MaskEdit4->displayText();
    p.objeto = ui->MaskEdit9->text();
    p.envioDe = DataPesquisa(ui->DtEnvioDe1);
    p.envioAte = DataPesquisa(ui->DtEnvioAte1);
    // Same flow as the bids search, with the contract boxes.
    Filtra(ui->DBGrid1, ui->stContrato, [p](const CampoLinha &campo) { return AceitaContrato(p, campo); });
}

void TFrmSelecaoLicit::Filtra(GradePesquisa *grade, QLabel *status, const std::function<bool(const CampoLinha &)> &aceita)
{
    const ModeloGradePesquisa *modelo = grade->modelo();
    // The predicate gets a source row and passes a field lookup for that row to the search test.
    grade->proxy()->defineFiltro([aceita, modelo](int linha) {
        // The lookup refers to this row only while aceita runs, so aceita must use it and not keep
        // it.
        return aceita([&](const QString &campo) { return modelo->valor(linha, campo); });
    });
    AtualizaStatus(grade, status);
}

void TFrmSelecaoLicit::edtlicitacaoExit()
{
    // On focus out the typed process is rewritten in normalised form using the exercise year.
    ui->edtlicitacao->setText(NormalizaProcesso(ui->edtlicitacao->displayText(), exercicio()));
}

void TFrmSelecaoLicit::MaskEdit4Exit()
{
    ui->MaskEdit4->setText(NormalizaProcesso(ui->MaskEdit4->displayText(), exercicio()));
}

void TFrmSelecaoLicit::edContratoExit()
{
    ui->edContrato->setText(NormalizaContrato(ui->edContrato->displayText(), exercicio()));
}

void TFrmSelecaoLicit::DBGrid3CellClick(const QModelIndex &indice)
{
    GradePesquisa *grade = ui->DBGrid3;
    ModeloGradePesquisa *modelo = grade->modelo();
    // The clicked proxy index is mapped to its source row before the model is read.
    const int linha = grade->proxy()->mapToSource(indice).row();
    const bool celulaStatus = modelo->headerData(indice.column(), Qt::Horizontal).toString() == kStatus;
    const QString enviou = modelo->valor(linha, kStatus).toString().trimmed();
    // Only a click on the status cell of a row marked "S" re-marks it; every other click just
    // refreshes the counter.
    if (celulaStatus && enviou == QLatin1String("S")) {
        const QString numlic = modelo->valor(linha, QStringLiteral("NUMLIC")).toString();
        LiberacaoLicitacon liberacao(m_conexao);
        const QString erro =
            liberacao.remarcaLicitacao(modelo->valor(linha, QStringLiteral("NLICITACAO")).toString(), numlic, enviou);
        if (erro.isEmpty()) {
            // The row is updated in place without a reload, so its icon becomes the amber cross of
            // index 1.
            modelo->defineValor(linha, kStatus, QStringLiteral("X"));
            if (!EstaEmBranco(numlic))
                modelo->defineValor(linha, QStringLiteral("CADLIC"), QStringLiteral("S"));
        } else {
            // On failure the row keeps its values and only the message is shown.
            MostraMensagem(kTituloPlano, erro, Icone::Nenhum);
        }
    }
    AtualizaStatus(grade, ui->stLicitacao);
}

bool TFrmSelecaoLicit::ConfirmaLiberacao(GradePesquisa *grade, const QString &oque)
{
    // A row not sent is refused by the release itself, with its own message.
    if (grade->valorAtual(kStatus).toString().trimmed() != QLatin1String("S"))
        return true;
    // The user's answer decides whether the release goes ahead.
    return Mensagens().pergunta(kTituloPlano, QStringLiteral("Deseja desbloquear %1? Os seus dados voltam a ser "
                                                             "informados ao TCE na próxima geração do LicitaCon.")
                                                  .arg(oque));
}

void TFrmSelecaoLicit::MenuItem3Click()
{
    // Cleared first so a refused confirmation leaves no earlier error behind.
    MsgErro.clear();
    GradePesquisa *grade = ui->DBGrid3;
    const QString oque = QStringLiteral("a licitação ") + grade->valorAtual(QStringLiteral("NLICITACAO")).toString();
    if (!ConfirmaLiberacao(grade, oque))
        return;
    LiberacaoLicitacon liberacao(m_conexao);
    // The current row's keys are read before AbreLicitacoes, because the reload changes the
    // current row.
    MsgErro = liberacao.liberaLicitacao(grade->valorAtual(QStringLiteral("NLICITACAO")).toString(),
                                        grade->valorAtual(QStringLiteral("NUMLIC")).toString(),
                                        grade->valorAtual(kStatus).toString());
    // Re-read whatever happened: a released row leaves the list.
    AbreLicitacoes();
    MostraResultadoLiberacao(oque);
}

void TFrmSelecaoLicit::MenuItem1Click()
{
    MsgErro.clear();
    GradePesquisa *grade = ui->DBGrid1;
    const QString oque = QStringLiteral("o contrato ") + grade->valorAtual(QStringLiteral("CODIGO")).toString();
    if (!ConfirmaLiberacao(grade, oque))
        return;
    LiberacaoLicitacon liberacao(m_conexao);
    // Contracts are released by code and status only.
    MsgErro = liberacao.liberaContrato(grade->valorAtual(QStringLiteral("CODIGO")).toString(),
                                       grade->valorAtual(kStatus).toString());
    AbreContratos();
    MostraResultadoLiberacao(oque);
}

void TFrmSelecaoLicit::MostraResultadoLiberacao(const QString &oque)
{
    // An empty MsgErro means the release succeeded.
    if (MsgErro.isEmpty())
        MostraMensagem(kTituloPlano, QStringLiteral("Desbloqueado: %1.").arg(oque), Icone::Informacao);
    else
        MostraErroLiberacao();
}

void TFrmSelecaoLicit::MostraErroLiberacao()
{
    if (!MsgErro.isEmpty())
        MostraMensagem(kTituloPlano, MsgErro, Icone::Nenhum);
}

void TFrmSelecaoLicit::RodaLinha(GradePesquisa *grade, int passo)
{
    const int total = grade->proxy()->rowCount();
    if (total == 0)
        return;
    // With no current row the step starts from row 0.
    const int atual = qMax(0, grade->currentIndex().row());
    // Clamped to the visible rows: with 10 rows and row 9 current, stepping down stays on 9.
    const int destino = qBound(0, atual + passo, total - 1);
    // Keeps the current column, or the first when there is none.
    const int coluna = qMax(0, grade->currentIndex().column());
    grade->setCurrentIndex(grade->proxy()->index(destino, coluna));
    grade->selectRow(destino);
}

bool TFrmSelecaoLicit::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Wheel) {
        // A negative vertical delta moves down one row; any other value, including 0 from a
        // horizontal scroll, moves up.
        const int passo = static_cast<QWheelEvent *>(evento)->angleDelta().y() < 0 ? 1 : -1;
        if (objeto == ui->DBGrid3->viewport()) {
            RodaLinha(ui->DBGrid3, passo);
            // Consumed so the viewport does not also scroll by pixels.
            return true;
        }
        if (objeto == ui->DBGrid1->viewport()) {
            RodaLinha(ui->DBGrid1, passo);
            return true;
        }
    }
    // Not consumed, so the box still loses focus as usual after it is normalised.
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == ui->edtlicitacao)
            edtlicitacaoExit();
        else if (objeto == ui->MaskEdit4)
            MaskEdit4Exit();
        else if (objeto == ui->edContrato)
            edContratoExit();
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Combo boxes keep Up and Down for changing their item; Enter still moves focus.
        const bool combo = objeto == ui->cboModalidade || objeto == ui->cboSituacao;
        if (enter || (!combo && tecla == Qt::Key_Down)) {
            // Enter and Down move to the next field as Tab would.
            focusNextPrevChild(true);
            return true;
        }
        if (!combo && tecla == Qt::Key_Up) {
            focusNextPrevChild(false);
            return true;
        }
    }
    // Every event not consumed above goes to the dialog's default handling.
    return QDialog::eventFilter(objeto, evento);
}

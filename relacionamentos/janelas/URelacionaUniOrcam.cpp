/*
 * Lets the user set a code on each row of one table in a grid, for three tables: budget units,
 * revenue sheets and entities. RelacionamentoUnidade does the work from a DescricaoRelacionamento:
 * a query with a %1 slot for the filter, the key fields, the code field, the columns, a pick list
 * and the listing layout. The three subclasses pass the description built by Orgaos, Receitas or
 * Entidades and override the legend, the code check and, for revenue, the reaction to a changed
 * code. Only the code field is editable. Pending edits stay in an EdicaoGrade until OK writes
 * them, and printing and leaving check for them first.
 */
#include "relacionamentos/janelas/URelacionaUniOrcam.h"
#include "janelas/AjusteTela.h"

#include "ui_URelacionaUniOrcam.h"

#include "common/Mensagens.h"
#include "janelas/GradePesquisa.h"
#include "data/TrataErros.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "data/TransacaoCurta.h"

#include <QHeaderView>

namespace {

// The budget units a revenue sheet or an entity may take, as "orgão+unidade - name".
QStringList LegendaUnidades(Conexao &conexao)
{
    // Only units with PODER below 90 are read. The code is orgao joined to unidade, so each line
    // serves both as legend text and, cut at " - ", as an accepted code.
    Consulta q(conexao);
    q.abre(QStringLiteral("select distinct orgao||unidade as codigo, nome from tabunidade where poder < 90 order by 1"));
    QStringList linhas;
    while (q.proxima())
        linhas.append(q.texto(QStringLiteral("CODIGO")) + QStringLiteral(" - ") + q.texto(QStringLiteral("NOME")));
    return linhas;
}

QStringList Identificadores()
{
    QStringList r;
    // Zero-padded to two digits: 1 gives 01 and 12 gives 12, fitting the two-character code field.
    for (int i = 1; i <= 12; ++i)
        r.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return r;
}

DescricaoRelacionamento Orgaos()
{
    DescricaoRelacionamento d;
    d.legenda = QStringLiteral("  Relacionamento dos Códigos da Unidade Orçamentária com os Códigos do SIAPC");
    d.titulo = QStringLiteral("   Relacionamento de Unidade Orçamentária");
    // The %1 receives m_filtro in Carrega; filtroVazios keeps the PODER < 90 limit and adds the
    // rows whose CODTCE is empty or null.
    d.consulta = QStringLiteral("SELECT * FROM TABUNIDADE %1 ORDER BY CODLO, PODER, ORGAO, UNIDADE");
    d.filtroPadrao = QStringLiteral(" WHERE PODER < 90 ");
    d.filtroVazios = QStringLiteral(" WHERE ((CODTCE = '' OR CODTCE IS NULL) AND PODER < 90 ) ");
    d.definicao.tabela = QStringLiteral("TABUNIDADE");
    d.definicao.chaves = {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")};
    d.campoCodigo = QStringLiteral("CODTCE");
    d.colunas = {{QStringLiteral("PODER"), QStringLiteral("Poder")},
                 {QStringLiteral("ORGAO"), QStringLiteral("Orgão")},
                 {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                 {d.campoCodigo, QStringLiteral("Identificador")},
                 {QStringLiteral("NOME"), QStringLiteral("Nome")}};
    d.definicao.tamanhos = {{d.campoCodigo, 2}};
    d.lista = Identificadores();
    d.tituloRelatorio = QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA");
    // Each listing column has a title, the fields joined into its cell and a width; here 160 + 30
    // = 190.
    d.listagem = {{QStringLiteral("Unidade Orçamentária"),
                   {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"), QStringLiteral("NOME")},
                   160},
                  {QStringLiteral("Identificador"), {d.campoCodigo}, 30}};
    return d;
}

DescricaoRelacionamento Receitas()
{
    DescricaoRelacionamento d;
    d.legenda = QStringLiteral("  Relacionamento dos Códigos da Receita com suas Respectivas Unidades Orçamentárias");
    d.titulo = QStringLiteral("   Relacionamento de Unidade Orçamentária da Receita");
    // The name comes from the valid revenue accounts, as the look-up beside the sheet.
    d.consulta = QStringLiteral("select a.empresa, a.ficha, a.codre, r.nomre, a.tipo_tce from recdis a "
                                "left join rectab r on r.codre = a.codre and r.valido = 'S' "
                                "%1 order by a.codre, a.ficha");
    d.filtroVazios = QStringLiteral(" WHERE ((a.tipo_tce = '' OR a.tipo_tce IS NULL) ) ");
    d.definicao.tabela = QStringLiteral("RECDIS");
    d.definicao.chaves = {QStringLiteral("FICHA")};
    d.campoCodigo = QStringLiteral("TIPO_TCE");
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                 {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                 {QStringLiteral("CODRE"), QStringLiteral("Código Receita")},
                 {QStringLiteral("NOMRE"), QStringLiteral("Nome")},
                 {d.campoCodigo, QStringLiteral("Un. Orçam.")}};
    d.definicao.tamanhos = {{d.campoCodigo, 10}};
    d.tituloRelatorio = QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA RECEITA");
    // Five columns whose widths again add to 190 (12 + 20 + 15 + 40 + 103).
    d.listagem = {{QStringLiteral("Ent."), {QStringLiteral("EMPRESA")}, 12},
                  {QStringLiteral("Un. Orçam."), {d.campoCodigo}, 20},
                  {QStringLiteral("Ficha"), {QStringLiteral("FICHA")}, 15},
                  {QStringLiteral("Rubrica Receita"), {QStringLiteral("CODRE")}, 40},
                  {QStringLiteral("Nome"), {QStringLiteral("NOMRE")}, 103}};
    return d;
}

DescricaoRelacionamento Entidades()
{
    DescricaoRelacionamento d;
    d.legenda = QStringLiteral("  Relacionamento das Entidades com suas Respectivas Unidades Orçamentárias");
    d.titulo = QStringLiteral("   Relacionamento de Unidade Orçamentária da Entidade");
    d.consulta = QStringLiteral("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a %1 order by a.empresa");
    d.filtroVazios = QStringLiteral(" WHERE ((a.tipo_tce4 = '' OR a.tipo_tce4 IS NULL) ) ");
    d.definicao.tabela = QStringLiteral("TABEMPRESA");
    d.definicao.chaves = {QStringLiteral("EMPRESA")};
    d.campoCodigo = QStringLiteral("TIPO_TCE4");
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                 {QStringLiteral("NOME"), QStringLiteral("Nome")},
                 {d.campoCodigo, QStringLiteral("Un. Orçam.")}};
    d.definicao.tamanhos = {{d.campoCodigo, 4}};
    d.tituloRelatorio = QStringLiteral("RELACIONAMENTO DE UNIDADE ORÇAMENTÁRIA DA ENTIDADE");
    d.listagem = {{QStringLiteral("Entidade"), {QStringLiteral("EMPRESA"), QStringLiteral("NOME")}, 160},
                  {QStringLiteral("Un. Orçam."), {d.campoCodigo}, 30}};
    return d;
}
} // namespace

RelacionamentoUnidade::RelacionamentoUnidade(DescricaoRelacionamento descricao, Conexao &conexao, QWidget *pai)
    : QDialog(pai), ui(std::make_unique<Ui::URelacionaUniOrcam>()), m_desc(std::move(descricao)),
      m_conexao(&conexao)
{
    // The key and the code as read locate a row on save: a code changed meanwhile by another
    // user is reported, not overwritten.
    m_desc.definicao.editaveis = {m_desc.campoCodigo};
    m_desc.definicao.localizacao = m_desc.definicao.chaves + QStringList{m_desc.campoCodigo};
    // Rows are only edited, never added.
    m_desc.definicao.permiteInclusao = false;
    // Built before setupUi so that defineEdicao below can take it.
    m_edicao = new EdicaoGrade(m_desc.definicao, this);

    ui->setupUi(this);
    AjustaNaTela(this, true);
    setWindowTitle(m_desc.legenda);
    ui->pTitulo->setText(m_desc.titulo);
    ui->DBGrid1->defineEdicao(m_edicao, m_desc.colunas);
    // Only a description with a pick list (the budget units' 01 to 12) gets a drop-down; the other
    // codes are typed.
    if (!m_desc.lista.isEmpty())
        ui->DBGrid1->delegado()->defineLista(m_desc.campoCodigo, m_desc.lista);
    ui->DBGrid1->delegado()->defineCor([this](int linha, const QString &campo, const QVariant &valor, bool selecionada) {
        // The stripe follows the row's position on screen, not in the model: a model row shown
        // first after sorting gets registro 1.
        const int registro = ui->DBGrid1->proxy()->mapFromSource(m_edicao->index(linha, 0)).row() + 1;
        return CorCelula(registro, campo == m_desc.campoCodigo, valor, selecionada);
    });
    m_edicao->defineValidador([this](int linha, const QString &campo, const QVariant &valor) {
        // Only the code field goes through aceitaCodigo; any other field is accepted.
        return campo != m_desc.campoCodigo || aceitaCodigo(linha, valor);
    });
    // After the grid has finished with the cell, so that a reload cannot pull the row from under it.
    connect(
        m_edicao, &EdicaoGrade::valorEditado, this,
        [this](int linha, const QString &campo) {
            // A reload between the signal and this call can leave fewer rows, so the row is
            // checked before codigoAlterado uses it.
            if (campo == m_desc.campoCodigo && linha < m_edicao->rowCount())
                codigoAlterado(linha);
        },
        Qt::QueuedConnection);

    connect(ui->CheckVazios, &QCheckBox::clicked, this, &RelacionamentoUnidade::CheckVaziosClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &RelacionamentoUnidade::BtnOKClick);
    connect(ui->BtnImprimir, &QPushButton::clicked, this, &RelacionamentoUnidade::BtnImprimirClick);
    connect(ui->btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

RelacionamentoUnidade::~RelacionamentoUnidade() = default;

QColor RelacionamentoUnidade::CorCelula(int registro, bool codigo, const QVariant &valor, bool selecionada)
{
    // Code cells keep their fill even when selected: red for an empty or blank code, green for a
    // filled one. Other cells show the selection colour, or else stripes, with an odd registro
    // taking the darker (218,218,197) and an even one the lighter.
    if (codigo)
        return valor.toString().trimmed().isEmpty() ? QColor(255, 128, 128) : QColor(192, 220, 192);
    if (selecionada)
        return QColor(247, 222, 156);
    return registro % 2 ? QColor(218, 218, 197) : QColor(249, 249, 247);
}

bool RelacionamentoUnidade::aceitaCodigo(int, const QVariant &)
{
    // Base rule: any code passes; subclasses narrow it.
    return true;
}

// Base reaction to an edited code: none.
void RelacionamentoUnidade::codigoAlterado(int) {}

void RelacionamentoUnidade::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Loaded on the first show only; later shows keep the grid and its pending edits.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void RelacionamentoUnidade::FormShow()
{
    m_filtro = m_desc.filtroPadrao;
    Carrega();
    // legendaCodigos is virtual and is reached here rather than in the base constructor, where a
    // call would not reach the subclass's version.
    ui->memoRelaciona->setPlainText(legendaCodigos().join(QLatin1Char('\n')));
}

// Posts the open cell, reruns the query with the current filter and resizes the columns; the
// optional mantem predicate goes to recarregaMantendo, and Replica uses it to say which rows keep
// their pending edits.
void RelacionamentoUnidade::Carrega(const std::function<bool(int linha)> &mantem)
{
    ui->DBGrid1->postaEdicao();
    m_edicao->recarregaMantendo(*m_conexao, m_desc.consulta.arg(m_filtro), {}, mantem);
    ui->DBGrid1->recarregada();
    // The widest column (the names) takes what the others leave, so that the edited code is
    // in view without scrolling on a 1024-wide screen.
    QHeaderView *cabecalho = ui->DBGrid1->horizontalHeader();
    // Every column goes back to Interactive first, so the previously stretched column is measured
    // by its contents again.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    ui->DBGrid1->resizeColumnsToContents();
    int nomes = 0;
    // Picks the widest fitted column: with widths 40, 60, 300 and 50, column 2 stretches; on a tie
    // the earlier column stays.
    for (int c = 1; c < cabecalho->count(); ++c)
        if (cabecalho->sectionSize(c) > cabecalho->sectionSize(nomes))
            nomes = c;
    cabecalho->setSectionResizeMode(nomes, QHeaderView::Stretch);
}

void RelacionamentoUnidade::CheckVaziosClick()
{
    // Checked: only rows with an empty code; unchecked: the default filter.
    m_filtro = ui->CheckVazios->isChecked() ? m_desc.filtroVazios : m_desc.filtroPadrao;
    Carrega();
}

void RelacionamentoUnidade::BtnOKClick()
{
    ui->DBGrid1->postaEdicao();
    // grava writes all pending edits through the SQL connection, and r.linha names the failing
    // row.
    const ResultadoGravacao r = m_edicao->grava(m_conexao->sql());
    if (!r.ok()) {
        // The edits stay pending, the failing row current, for a later "OK".
        ui->DBGrid1->vaiParaLinha(r.linha);
        ReportaFalhaGravacao(r, m_conexao, QStringLiteral("Para ver o valor atual, marque ou desmarque \"Mostrar Somente os NÃO "
                                               "preenchidos\": as outras alterações continuam na tela."));
        return;
    }
    MostraMensagem(kAtencao, QStringLiteral("Alteração Salva Com Sucesso!"), Icone::Informacao);
}

void RelacionamentoUnidade::BtnImprimirClick()
{
    ui->DBGrid1->postaEdicao();
    // The listing is of what is saved, then the editor closes; with edits not saved the user
    // chooses: saved first, or the screen's values printed as such and the editor kept open.
    if (m_edicao->temAlteracoes()
        && Mensagens().pergunta(kAtencao, QStringLiteral("Há alterações não gravadas. Deseja gravá-las antes de "
                                                         "imprimir?")))
        BtnOKClick();
    // If the user declines or the save fails, temAlteracoes stays true: the listing carries the
    // unsaved banner and the dialog stays open. Otherwise the dialog closes after printing.
    ImprimeRelatorio(relatorio(), this);
    if (!m_edicao->temAlteracoes())
        accept();
}

// Esc and the cancel button both end here, since the button is connected to the virtual
// QDialog::reject; pending edits are dropped only with the user's consent.
void RelacionamentoUnidade::reject()
{
    ui->DBGrid1->postaEdicao();
    if (m_edicao->temAlteracoes()
        && !Mensagens().pergunta(kAtencao, QStringLiteral("Há alterações não gravadas. Deseja sair sem gravá-las?")))
        return;
    QDialog::reject();
}

Relatorio RelacionamentoUnidade::relatorio() const
{
    Relatorio r;
    r.titulo = m_desc.tituloRelatorio;
    Consulta q(*m_conexao);
    // The first CADCLI row gives the year and the header lines; with no row the report has
    // neither.
    q.abre(QStringLiteral("SELECT CLNT1, ENDERE, CGC, MEXER FROM CADCLI"));
    if (q.proxima()) {
        r.topo = QStringLiteral("Exercício: ") + q.texto(QStringLiteral("MEXER"));
        r.cabecalho = {q.texto(QStringLiteral("CLNT1")), q.texto(QStringLiteral("ENDERE")),
                       QStringLiteral("CNPJ: ") + q.texto(QStringLiteral("CGC"))};
    }
    if (m_edicao->temAlteracoes())
        r.cabecalho.append(QStringLiteral("VALORES DA TELA COM ALTERAÇÕES AINDA NÃO GRAVADAS"));
    q.abre(QStringLiteral("SELECT LOGO, MOSTRA FROM LOGO"));
    // The logo is drawn only when MOSTRA is S.
    if (q.proxima() && q.texto(QStringLiteral("MOSTRA")) == QLatin1String("S"))
        r.logo = QImage::fromData(q.valor(QStringLiteral("LOGO")).toByteArray());
    // Page 3 prints as pag 03; the page count is not shown.
    r.paginacao = [](int pagina, int) { return QStringLiteral("pag %1").arg(pagina, 2, 10, QLatin1Char('0')); };
    for (const ColunaListagem &c : m_desc.listagem)
        r.colunas.append({c.titulo, c.largura});
    const auto *proxy = ui->DBGrid1->proxy();
    // Rows follow the grid's displayed order and filter, mapped back to the model through the
    // proxy.
    for (int i = 0; i < proxy->rowCount(); ++i) {
        const int linha = proxy->mapToSource(proxy->index(i, 0)).row();
        LinhaRelatorio detalhe;
        for (const ColunaListagem &c : m_desc.listagem) {
            QStringList valores;
            for (const QString &campo : c.campos)
                if (const QString v = m_edicao->valor(linha, campo).toString().trimmed(); !v.isEmpty())
                    valores.append(v);
            detalhe.celulas.append(valores.join(QLatin1Char(' ')));
        }
        r.linhas.append(detalhe);
    }
    return r;
}

TFrmRelacionaUniOrcam::TFrmRelacionaUniOrcam(Conexao &conexao, QWidget *pai)
    : RelacionamentoUnidade(Orgaos(), conexao, pai)
{
}

QStringList TFrmRelacionaUniOrcam::legendaCodigos()
{
    // The legend of the twelve identifiers that aceitaCodigo accepts.
    return {QStringLiteral("01 - Prefeitura Municipal"),
            QStringLiteral("02 - Câmara Municipal"),
            QStringLiteral("03 - Secretaria da Educação"),
            QStringLiteral("04 - Secretaria da Saúde"),
            QStringLiteral("05 - RPPS (exceto Autarquia) "),
            QStringLiteral("06 - Autarquia (exceto RPPS) "),
            QStringLiteral("07 - Autarquia (RPPS)"),
            QStringLiteral("08 - Fundação"),
            QStringLiteral("09 - Empresa Estatal Dependente"),
            QStringLiteral("10 - Empresa Estatal Não Dependente"),
            QStringLiteral("11 - Consórcio"),
            QStringLiteral("12 - Outras")};
}

bool TFrmRelacionaUniOrcam::aceitaCodigo(int, const QVariant &valor)
{
    // Clearing the identifier is allowed: the row goes back to "not filled in".
    if (valor.isNull() || descricao().lista.contains(valor.toString()))
        return true;
    MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Intervalo de valor permitido é de: \"01\" à \"12\"!"),
                   Icone::Erro);
    return false;
}

TFrmRelacionaRecUniOrcam::TFrmRelacionaRecUniOrcam(Conexao &conexao, QWidget *pai)
    : RelacionamentoUnidade(Receitas(), conexao, pai)
{
}

QStringList TFrmRelacionaRecUniOrcam::legendaCodigos()
{
    return LegendaUnidades(conexao());
}

bool TFrmRelacionaRecUniOrcam::aceitaCodigo(int, const QVariant &valor)
{
    const QString codigo = valor.toString().trimmed();
    // Characters 3 and 4 equal to 00 mark a unit that is not analytic, so 0200 is refused. A blank
    // code has an empty middle and goes on to the clearing case.
    if (codigo.mid(2, 2) == QLatin1String("00")) {
        MostraMensagem(kAtencao, QStringLiteral("A Unidade Orçamentária deve ser analítica!"), Icone::Informacao);
        return false;
    }
    // Clearing is allowed; a code must be one of the entity's units, as the legend lists them.
    if (codigo.isEmpty())
        return true;
    QStringList codigos;
    // The accepted codes are the legend lines cut before " - ", read from the database at each
    // check.
    for (const QString &linha : LegendaUnidades(conexao()))
        codigos.append(linha.section(QStringLiteral(" - "), 0, 0));
    if (codigos.contains(codigo))
        return true;
    MostraMensagem(kAtencao,
                   QStringLiteral("A Unidade Orçamentária %1 não existe. Informe uma destas: %2.")
                       .arg(codigo, codigos.join(QStringLiteral(", "))),
                   Icone::Informacao);
    return false;
}

void TFrmRelacionaRecUniOrcam::codigoAlterado(int linha)
{
    // Asked after each accepted change of a revenue's unit, since this runs from the queued
    // valorEditado connection.
    if (Mensagens().pergunta(kAtencao,
                             QStringLiteral("Deseja replicar a Unidade Orçamentária para outras Receitas da mesma entidade?")))
        Replica(linha);
}

void TFrmRelacionaRecUniOrcam::Replica(int linha)
{
    // Both values come from the edited row as the grid holds it, before any save.
    const QVariant empresa = CdsGrid()->valor(linha, QStringLiteral("EMPRESA"));
    const QVariant unidade = CdsGrid()->valor(linha, descricao().campoCodigo);
    try {
        // One short transaction sets the unit on every RECDIS row of that entity. A null unit or
        // entity is bound as an empty QString, and the entity as its integer text, so 007 binds 7.
        ComTransacaoCurta(conexao().sql(), [&](TransacaoCurta &t) {
            t.executa(QStringLiteral("update recdis set TIPO_TCE = ? where empresa = ?"),
                      {unidade.isNull() ? QString() : unidade.toString(),
                       empresa.isNull() ? QString() : QString::number(empresa.toLongLong())});
        });
    } catch (const ErroRegistroOcupado &) {
        MostraMensagem(kAtencao,
                       QStringLiteral("Receitas da entidade %1 estão em uso por outro usuário: nada foi replicado.")
                               .arg(empresa.toString())
                           + QStringLiteral("\r\rTente novamente em instantes."),
                       Icone::Aviso);
        return;
    } catch (const ErroBanco &e) {
        // Other database errors go to TraduzErroBanco and the grid is not reloaded.
        TraduzErroBanco(e.mensagem(), &conexao());
        return;
    }
    // The entity's rows now hold the replicated unit; edits of other entities' rows stay.
    const QString daEntidade = empresa.toString();
    // The entity's rows lose their pending edits and show the replicated value; other entities'
    // rows keep theirs, and with a null entity every row keeps them.
    Carrega([&](int i) {
        return empresa.isNull() || CdsGrid()->valor(i, QStringLiteral("EMPRESA")).toString() != daEntidade;
    });
}

TFrmRelacionaEntUniOrcam::TFrmRelacionaEntUniOrcam(Conexao &conexao, QWidget *pai)
    : RelacionamentoUnidade(Entidades(), conexao, pai)
{
}

QStringList TFrmRelacionaEntUniOrcam::legendaCodigos()
{
    // Entities pick from the same budget-unit legend as revenue sheets.
    return LegendaUnidades(conexao());
}

/*
 * Edits the unit-of-measure register CADUNIMEDIDA in a grid, where each unit's court code
 * (SIGLA_TCE) is picked from a list or typed and checked against the court's codes. It also prints
 * the units as a grouped listing. The dialog owns one EdicaoGrade that the grid edits. Carrega
 * fills it from a filtered SELECT on the first show, on each filter and after each successful
 * save. BtnConfirmaClick writes its pending changes in one call to grava. The listing is built
 * from that same EdicaoGrade, so it shows the grid's values whether saved or not.
 */
#include "relacionamentos/janelas/UFrmCadastroMaterial.h"
#include "janelas/AjusteTela.h"

#include "ui_UFrmCadastroMaterial.h"

#include "common/Mensagens.h"
#include "data/BaseDados.h"
#include "formatos/UnidadesTCE.h"

#include <QHeaderView>

#include <algorithm>

namespace {
const QString kSigla = QStringLiteral("SIGLA");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kSiglaTce = QStringLiteral("SIGLA_TCE");

// Describes the table for EdicaoGrade: rows are located by SIGLA, only DESCRICAO and SIGLA_TCE
// change on an existing row, new rows may be added, and tamanhos gives each field its length (5,
// 30 and 10).
DefinicaoEdicao DefinicaoUnidades()
{
    DefinicaoEdicao d;
    d.tabela = QStringLiteral("CADUNIMEDIDA");
    // The unit's own code stays as the materials that use it know it; it is typed only in a new row.
    d.chaves = {kSigla};
    d.editaveis = {kDescricao, kSiglaTce};
    d.tamanhos = {{kSigla, 5}, {kDescricao, 30}, {kSiglaTce, 10}};
    d.permiteInclusao = true;
    return d;
}
} // namespace

// The selection colour is tested first, so a selected court-code cell shows it instead of the
// orange that marks that column; every other cell takes the pale yellow.
QColor TFrmCadastroMaterial::CorCelula(const QString &campo, bool selecionada)
{
    if (selecionada)
        return QColor(247, 222, 156);
    if (campo == kSiglaTce)
        return QColor(255, 128, 0);
    return QColor(255, 255, 225); // the tooltip colour
}

TFrmCadastroMaterial::TFrmCadastroMaterial(Conexao &conexao, QWidget *pai)
    : QDialog(pai), ui(std::make_unique<Ui::TFrmCadastroMaterial>()),
      m_conexao(&conexao), m_edicao(new EdicaoGrade(DefinicaoUnidades(), this))
{
    ui->setupUi(this);
    AjustaNaTela(this, true);
    ui->Dbxml->defineEdicao(m_edicao, {{kSigla, QStringLiteral("Unid. Medida")},
                                       {kDescricao, QStringLiteral("Descrição")},
                                       {kSiglaTce, QStringLiteral("Unid. Medida TCE")}});
    // The grid starts sorted by the unit's own code, as Carrega's ORDER BY SIGLA.
    ui->Dbxml->indices().defineOrdemInicial(kSigla);
    // The court-code cells offer the codes of CodigosUnidadeTCE as a list to pick from.
    ui->Dbxml->delegado()->defineLista(kSiglaTce, CodigosUnidadeTCE());
    ui->Dbxml->delegado()->defineCor([](int, const QString &campo, const QVariant &, bool selecionada) {
        return CorCelula(campo, selecionada);
    });
    // Only the court's own units are saved.
    m_edicao->defineValidador([](int, const QString &campo, const QVariant &valor) {
        const QString sigla = valor.toString().trimmed();
        // Other fields and a blank court code pass, so a unit may stay without one. A non-blank
        // code is compared, after trimming, with the codes of UnidadesTCE, rebuilt at every call.
        // A miss shows the whole list and returns false, refusing the value.
        if (campo != kSiglaTce || sigla.isEmpty())
            return true;
        QStringList siglas;
        for (const auto &[codigo, nome] : UnidadesTCE())
            siglas.append(codigo);
        if (siglas.contains(sigla))
            return true;
        MostraMensagem(QStringLiteral("Erro"),
                       QStringLiteral("A unidade de medida do TCE \"%1\" não existe. Informe uma destas: %2.")
                           .arg(sigla, siglas.join(QStringLiteral(", "))),
                       Icone::Erro);
        return false;
    });
    ui->memoLegenda->setPlainText(LegendaUnidadesTCE());
    // Tab stops as wide as seven M's line up the codes and names of the legend.
    ui->memoLegenda->setTabStopDistance(ui->memoLegenda->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM")));

    connect(ui->BtFiltrar, &QPushButton::clicked, this, &TFrmCadastroMaterial::BtFiltrarClick);
    connect(ui->BtnConfirma, &QPushButton::clicked, this, &TFrmCadastroMaterial::BtnConfirmaClick);
    connect(ui->BtnFechar, &QPushButton::clicked, this, &TFrmCadastroMaterial::BtnFecharClick);
    connect(ui->BtnImprimir, &QPushButton::clicked, this, &TFrmCadastroMaterial::BtnImprimirClick);
    // Enter in the filter edit runs the same search as the filter button.
    connect(ui->EdFiltro, &QLineEdit::returnPressed, this, &TFrmCadastroMaterial::BtFiltrarClick);
}

TFrmCadastroMaterial::~TFrmCadastroMaterial() = default;

void TFrmCadastroMaterial::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // FormShow runs only on the first show, so showing the dialog again does not read the table
    // again.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmCadastroMaterial::FormShow()
{
    Carrega();
}

void TFrmCadastroMaterial::Carrega()
{
    QString filtro;
    QVariantList parametros;
    const QString texto = ui->EdFiltro->text();
    // With an empty filter text every unit is read.
    if (!texto.isEmpty()) {
        // The typed text is a bound value: an apostrophe is just a character. Cast, since the
        // engine would give the mark the column's short length.
        // "quilo" finds "QUILOGRAMA": case is not what the user looks for.
        filtro = ui->CbFiltro->currentText() == QLatin1String("UN")
                     ? QStringLiteral(" WHERE UPPER(SIGLA) like UPPER(CAST(? AS VARCHAR(252))) ")
                     : QStringLiteral(" WHERE UPPER(DESCRICAO) like UPPER(CAST(? AS VARCHAR(252))) ");
        // Wrapped in % so the text may sit anywhere in the field: typing kg binds %kg%.
        parametros.append(QLatin1Char('%') + texto + QLatin1Char('%'));
    }
    m_edicao->carrega(*m_conexao,
                      QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_TCE FROM CADUNIMEDIDA ") + filtro
                          + QStringLiteral(" ORDER BY SIGLA"),
                      parametros);
    // recarregada lets the grid catch up with the reloaded rows before the columns are sized to
    // their contents; the last column then takes the remaining width.
    ui->Dbxml->recarregada();
    ui->Dbxml->resizeColumnsToContents();
    ui->Dbxml->horizontalHeader()->setStretchLastSection(true);
}

void TFrmCadastroMaterial::BtFiltrarClick()
{
    Carrega();
}

void TFrmCadastroMaterial::BtnConfirmaClick()
{
    // Posting first puts the value still in an open cell editor among the changes that grava
    // writes.
    ui->Dbxml->postaEdicao();
    const ResultadoGravacao r = m_edicao->grava(m_conexao->sql());
    if (!r.ok()) {
        // The edits stay on screen, the failing row current, so nothing typed is lost.
        ui->Dbxml->vaiParaLinha(r.linha);
        ReportaFalhaGravacao(r, m_conexao);
        MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return;
    }
    // After a successful save the close button is enabled and labelled Fechar, and the register is
    // read again so the grid shows the stored rows.
    ui->BtnFechar->setEnabled(true);
    ui->BtnFechar->setText(QStringLiteral("Fechar"));
    MostraMensagem(QString(), QStringLiteral("Salvo com sucesso!"), Icone::Informacao);
    Carrega();
}

void TFrmCadastroMaterial::BtnFecharClick()
{
    close();
}

void TFrmCadastroMaterial::BtnImprimirClick()
{
    // The open cell is posted so the listing has the value just typed; the listing is of the
    // grid's values, saved or not.
    ui->Dbxml->postaEdicao();
    const QString exercicio = LeExercicio(*m_conexao);
    ImprimeRelatorio(RelatorioUnidadesMedida(*m_edicao, exercicio), this);
}

Relatorio RelatorioUnidadesMedida(const EdicaoGrade &unidades, const QString &exercicio)
{
    // Court code to name, used to title each group.
    QHash<QString, QString> nomes;
    for (const auto &[codigo, nome] : UnidadesTCE())
        nomes.insert(codigo, nome);
    QVector<int> linhas;
    for (int i = 0; i < unidades.rowCount(); ++i)
        linhas.append(i);
    const auto texto = [&](int linha, const QString &campo) { return unidades.valor(linha, campo).toString(); };
    // Units without a court code last, the others by that code.
    std::stable_sort(linhas.begin(), linhas.end(), [&](int a, int b) {
        const QString ta = texto(a, kSiglaTce), tb = texto(b, kSiglaTce);
        // When exactly one of the two codes is empty, the non-empty one goes first; equal codes
        // fall back to the unit's own code. Rows with court codes UN, empty and KG come out as KG,
        // UN, then the empty one.
        if (ta.isEmpty() != tb.isEmpty())
            return tb.isEmpty();
        if (ta != tb)
            return ta < tb;
        return texto(a, kSigla) < texto(b, kSigla);
    });
    Relatorio r;
    r.titulo = QStringLiteral("RELACIONAMENTO DAS UNIDADES DE MEDIDA COM AS DO TCE");
    // No Exercício line when the year comes back empty.
    r.topo = exercicio.isEmpty() ? QString() : QStringLiteral("Exercício: ") + exercicio;
    r.cabecalho = {QStringLiteral("Unidade de Medida TCE: Unidade de Medida  -  Descrição")};
    for (int i : linhas) {
        const QString tce = texto(i, kSiglaTce);
        // Each row carries its group caption, and rows of one code are adjacent after the sort; a
        // code absent from UnidadesTCE still forms a group, flagged as not in the court's table.
        QString grupo = QStringLiteral("Unidade de Medida TCE não informada");
        if (!tce.isEmpty())
            grupo = QStringLiteral("Unidade de Medida TCE: ") + tce
                    + (nomes.contains(tce) ? QStringLiteral(" - ") + nomes.value(tce)
                                           : QStringLiteral(" (não consta da tabela do TCE)"));
        LinhaRelatorio linha;
        linha.grupos = {grupo};
        linha.campos = {{texto(i, kSigla), texto(i, kDescricao)}};
        r.linhas.append(linha);
    }
    return r;
}

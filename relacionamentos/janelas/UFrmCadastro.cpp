/*
 * A dialog that browses and edits a register held in an EdicaoGrade and shown read-only in a grid
 * through ModeloCadastro. The line edits and the memo show the m_valores hash, which holds the
 * chosen row, or what is being typed, keyed by column. Incluir and Alterar start an edit: they
 * disable the grid and take a snapshot. Ok reads the screen, checks the required fields, writes
 * the hash into the row and saves it. Cancel discards the pending changes. Each way out of an
 * edit, and a delete, reloads the register and selects the row again by its SEQUENCIA.
 */
#include "relacionamentos/janelas/UFrmCadastro.h"
#include "janelas/MensagensJanela.h"
#include "janelas/AjusteTela.h"

#include "ui_UFrmCadastro.h"

#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "janelas/ModoFormulario.h"
#include "janelas/PesquisaEmpresa.h"
#include "data/Entidades.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "relacionamentos/janelas/UFrmPesqFor.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <limits>

namespace {
const QString kSequencia = QStringLiteral("SEQUENCIA");
const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kObs = QStringLiteral("OBS");
const QString kObs30 = QStringLiteral("OBS30");
// The OBS column holds 1024 characters, as the comment in the constructor says.
constexpr int kTamanhoObs = 1024;

// A code typed in an edit: the integer, or null for a blank or invalid text.
QVariant CodigoDigitado(const QString &texto)
{
    // Blank or invalid text, rejected by CodigoInteiro, gives a null QVariant so the column is
    // saved as null rather than 0.
    qint64 codigo = 0;
    if (!CodigoInteiro(texto, &codigo))
        return {};
    return codigo;
}

QVariant TextoOuNulo(const QString &texto)
{
    // An empty box becomes null, so an untouched field and a cleared one compare equal.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}
} // namespace

TFrmCadastro::TFrmCadastro(Conexao &conexao, QWidget *pai)
    : QDialog(pai), ui(std::make_unique<Ui::TFrmCadastro>()), m_conexao(&conexao),
      m_edicao(new EdicaoGrade(DefinicaoCadastro(), this))
{
    ui->setupUi(this);
    AjustaNaTela(this, true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The model reads m_edicao and takes names from m_nomes, so reloading either one changes what
    // the grid shows.
    m_modelo = new ModeloCadastro(m_edicao, &m_nomes, this);
    ui->gdCadastro->setModel(m_modelo);
    ui->gdCadastro->verticalHeader()->setVisible(true);
    ui->gdCadastro->horizontalHeader()->setStretchLastSection(true);
    // The order of the names is the index passed to btnPesqClick, which matches
    // PessoasCadastro().at(index).
    for (const QString &nome : {QStringLiteral("btnPesq1"), QStringLiteral("btnPesq2"), QStringLiteral("btnPesq3"),
                                QStringLiteral("btnPesq4"), QStringLiteral("btnPesq5"), QStringLiteral("btnPesq6"),
                                QStringLiteral("btnPesq7")})
        m_botoesPesquisa.append(findChild<QPushButton *>(nome));
    for (int i = 0; i < m_botoesPesquisa.size(); ++i)
        connect(m_botoesPesquisa.at(i), &QPushButton::clicked, this, [this, i] { btnPesqClick(i); });

    // One validator shared by both code boxes: non-negative integers up to the qint32 maximum.
    auto *inteiros = new QIntValidator(0, std::numeric_limits<qint32>::max(), this);
    ui->edtSEQUENCIA->setValidator(inteiros);
    ui->edEmpresa->setValidator(inteiros);
    connect(ui->edtObs, &QPlainTextEdit::textChanged, this, [this] {
        // The column holds 1024 characters: the memo stops there.
        const QString texto = ui->edtObs->toPlainText();
        if (texto.size() > kTamanhoObs) {
            ui->edtObs->setPlainText(texto.left(kTamanhoObs));
            ui->edtObs->moveCursor(QTextCursor::End);
        }
    });
    // Lets eventFilter catch the box losing focus, to look up the entity code typed.
    ui->edEmpresa->installEventFilter(this);

    connect(ui->BtnIncluir, &QPushButton::clicked, this, &TFrmCadastro::BtnIncluirClick);
    connect(ui->BtnAlterar, &QPushButton::clicked, this, &TFrmCadastro::BtnAlterarClick);
    connect(ui->BtnExcluir, &QPushButton::clicked, this, &TFrmCadastro::BtnExcluirClick);
    connect(ui->BtnOk, &QPushButton::clicked, this, &TFrmCadastro::BtnOkClick);
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TFrmCadastro::BtnCancelClick);
    connect(ui->BtnSair, &QPushButton::clicked, this, &TFrmCadastro::BtnSairClick);
    connect(ui->btnEntidade, &QPushButton::clicked, this, &TFrmCadastro::btnEntidadeClick);
    // Moving through the grid refreshes the edits through linhaEscolhida; that function does
    // nothing while an edit is open.
    connect(ui->gdCadastro->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmCadastro::linhaEscolhida);
}

TFrmCadastro::~TFrmCadastro() = default;

void TFrmCadastro::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The first load runs on the first show only, not in the constructor, and later shows do not
    // reload.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmCadastro::FormShow()
{
    ModoConsulta(this);
    carrega();
}

int TFrmCadastro::linhaAtual() const
{
    const QModelIndex atual = ui->gdCadastro->currentIndex();
    // A model row; this grid has no proxy, so it is also the EdicaoGrade row.
    return atual.isValid() ? atual.row() : -1;
}

void TFrmCadastro::vaiParaLinha(int linha)
{
    // An out-of-range row, including -1 for an empty register, leaves the selection as it is.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    ui->gdCadastro->setCurrentIndex(m_modelo->index(linha, 0));
    ui->gdCadastro->selectRow(linha);
}

void TFrmCadastro::carrega(const QVariant &sequencia)
{
    m_nomes.carrega(*m_conexao);
    m_edicao->carrega(*m_conexao, SelectCadastro());
    ui->gdCadastro->resizeColumnsToContents();
    // Row 0 by default. If a sequence is given, the last row whose SEQUENCIA has the same text
    // wins; if no row has it, as after a delete, the selection falls back to row 0.
    int linha = m_edicao->rowCount() > 0 ? 0 : -1;
    for (int i = 0; i < m_edicao->rowCount(); ++i)
        if (!sequencia.isNull() && m_edicao->valor(i, kSequencia).toString() == sequencia.toString())
            linha = i;
    vaiParaLinha(linha);
    // Called directly because no currentRowChanged arrives when vaiParaLinha does nothing, as in
    // an empty register, and the boxes must still be refreshed.
    linhaEscolhida();
}

QHash<QString, QVariant> TFrmCadastro::valoresLinha(int linha) const
{
    QHash<QString, QVariant> valores;
    for (const QString &coluna : ColunasCadastro())
        valores.insert(coluna, linha >= 0 ? m_edicao->valor(linha, coluna) : QVariant());
    return valores;
}

void TFrmCadastro::linhaEscolhida()
{
    // While editing, grid signals must not overwrite what is being typed in m_valores.
    if (m_editando)
        return;
    m_valores = valoresLinha(linhaAtual());
    mostraValores();
}

void TFrmCadastro::mostraValores()
{
    // Only line edits that carry the field property are filled; ModeloCadastro::Valor gives the
    // text to show for that field.
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        const QVariant campo = e->property(kPropriedadeCampo);
        if (campo.isValid())
            e->setText(ModeloCadastro::Valor(m_valores, m_nomes, campo.toString()).toString());
    }
    ui->edtObs->setPlainText(m_valores.value(kObs).toString());
}

void TFrmCadastro::leTela()
{
    // Only these four columns come from the screen; the person codes stay in m_valores as
    // btnPesqClick set them.
    m_valores.insert(kSequencia, CodigoDigitado(ui->edtSEQUENCIA->text()));
    m_valores.insert(kEmpresa, CodigoDigitado(ui->edEmpresa->text()));
    m_valores.insert(kObs30, TextoOuNulo(ui->edtObs30->text()));
    m_valores.insert(kObs, TextoOuNulo(ui->edtObs->toPlainText()));
}

void TFrmCadastro::BtnIncluirClick()
{
    ModoEdicao(this);
    m_editando = true;
    m_inserindo = true;
    // No model row is added yet; Ok adds one only after the required fields pass.
    m_linhaEdicao = -1;
    m_valores = valoresLinha(-1);
    mostraValores();
    // The snapshot is taken after the blank values are shown, so closing or pressing Esc without
    // typing asks nothing.
    guardaInicio();
    // The grid stays on the rows as read until the new row is confirmed.
    ui->gdCadastro->setEnabled(false);
    ui->edtSEQUENCIA->setFocus();
}

void TFrmCadastro::BtnAlterarClick()
{
    ModoEdicao(this);
    m_editando = true;
    ui->gdCadastro->setEnabled(false);
    const int linha = linhaAtual();
    // Nothing to change in an empty register: what is typed then makes a new row.
    m_inserindo = linha < 0;
    m_linhaEdicao = linha;
    m_valores = valoresLinha(linha);
    mostraValores();
    guardaInicio();
    ui->edtSEQUENCIA->setFocus();
}

void TFrmCadastro::BtnExcluirClick()
{
    const int linha = linhaAtual();
    if (m_edicao->rowCount() == 0 || linha < 0)
        return;
    ModoConsulta(this);
    // Read before deleting so the reload can look for it; once the delete is saved no row matches
    // and row 0 is shown.
    const QVariant sequencia = m_edicao->valor(linha, kSequencia);
    if (Mensagens().pergunta(QStringLiteral("Aviso"), QStringLiteral("Deseja excluir Registro ?"))) {
        m_edicao->excluiLinha(linha);
        const ResultadoGravacao r = m_edicao->grava(m_conexao->sql());
        if (!r.ok()) {
            // Nothing was deleted: the row stays as the database has it.
            m_edicao->descartaAlteracoes();
            ReportaFalhaGravacao(r, m_conexao, QStringLiteral("O registro é mostrado como está gravado agora."));
        }
    }
    carrega(sequencia);
}

void TFrmCadastro::BtnOkClick()
{
    if (m_editando)
        leTela();
    else
        m_valores = valoresLinha(linhaAtual());
    const QString faltando = PrimeiroObrigatorioVazio(m_valores);
    if (!faltando.isEmpty()) {
        MostraMensagem(QStringLiteral("Atenção"), AvisoObrigatorio(faltando), Icone::Aviso);
        return;
    }
    if (m_editando) {
        // The row is added only once. After a failed save m_linhaEdicao stays set, so pressing Ok
        // again rewrites the same row instead of adding another.
        if (m_inserindo && m_linhaEdicao < 0)
            m_linhaEdicao = m_edicao->adicionaLinha();
        for (const QString &coluna : ColunasCadastro())
            m_edicao->defineValor(m_linhaEdicao, coluna, m_valores.value(coluna));
        const ResultadoGravacao r = m_edicao->grava(m_conexao->sql());
        if (!r.ok()) {
            // Nothing stays half-written: the edits stay on screen, still being edited.
            ReportaFalhaGravacao(r, m_conexao, QStringLiteral("Para ver os valores atuais, pressione \"Cancelar\" (as "
                                                   "alterações não gravadas serão descartadas)."));
            return;
        }
    }
    const QVariant sequencia = m_valores.value(kSequencia);
    m_editando = false;
    m_inserindo = false;
    m_linhaEdicao = -1;
    ModoConsulta(this);
    ui->gdCadastro->setEnabled(true);
    carrega(sequencia);
}

void TFrmCadastro::BtnCancelClick()
{
    ModoConsulta(this);
    // The sequence as read from the database, not as edited, so the reload finds the same stored
    // row again.
    const QVariant sequencia = linhaAtual() >= 0 ? m_edicao->valorLido(linhaAtual(), kSequencia) : QVariant();
    m_editando = false;
    m_inserindo = false;
    m_linhaEdicao = -1;
    // Cancel itself does not ask; Esc and the close button ask first through descartaComPermissao.
    m_edicao->descartaAlteracoes();
    ui->gdCadastro->setEnabled(true);
    carrega(sequencia);
}

void TFrmCadastro::BtnSairClick()
{
    close();
}

void TFrmCadastro::closeEvent(QCloseEvent *evento)
{
    // The window's own close button while a record is being edited.
    if (m_editando && !descartaComPermissao()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFrmCadastro::guardaInicio()
{
    // The snapshot goes through the same screen reading as the later comparison, so blank boxes
    // are null in both.
    leTela();
    m_inicio = m_valores;
}

bool TFrmCadastro::descartaComPermissao()
{
    leTela();
    // No question is asked when nothing differs from the snapshot.
    return m_valores == m_inicio
           || Mensagens().pergunta(kAtencao, QStringLiteral("Deseja descartar as alterações deste registro?"));
}

void TFrmCadastro::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // The cancel button that is enabled: "Sair (Esc)" while browsing, "Cancelar" while
        // editing; a key pressed by mistake loses nothing typed without asking.
        if (ui->BtnSair->isEnabled())
            ui->BtnSair->click();
        else if (ui->BtnCancel->isEnabled() && descartaComPermissao())
            ui->BtnCancel->click();
        // Accepted and returned here so that QDialog's own Esc handling does not also reject the
        // dialog.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TFrmCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    // A box or the window losing activation is not leaving the edit.
    if (objeto == ui->edEmpresa && evento->type() == QEvent::FocusOut && isVisible() && m_editando) {
        // Only focus moving inside this window, while editing, counts as leaving the box and
        // triggers the entity lookup.
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            edEmpresaExit();
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmCadastro::btnEntidadeClick()
{
    TFrmPesquisaEmpresa pesquisa(*m_conexao, this);
    if (pesquisa.exec() == QDialog::Accepted && !pesquisa.EMPRESA().isEmpty()) {
        ui->edEmpresa->setText(pesquisa.EMPRESA());
        ui->edtNOME_EMPRESA->setText(pesquisa.NOME());
    }
    // Focus moves to the first person search button whether or not an entity was chosen.
    m_botoesPesquisa.first()->setFocus();
}

void TFrmCadastro::edEmpresaExit()
{
    // A blank code also clears the name shown beside it.
    if (ui->edEmpresa->text().trimmed().isEmpty()) {
        ui->edtNOME_EMPRESA->clear();
        return;
    }
    Consulta q(*m_conexao);
    // The code is looked up in TABEMPRESA; when it is found, q holds that row's NOME and TIPO.
    if (AchaCodigo(ui->edEmpresa->text(),
                   QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ?"), q)) {
        ui->edtNOME_EMPRESA->setText(q.texto(QStringLiteral("NOME")));
        if (q.texto(QStringLiteral("TIPO")).trimmed().isEmpty())
            AvisaTipoEntidadeNaoDefinido();
        return;
    }
    // An unknown code is cleared and the entity search opens so a valid one can be chosen.
    ui->edEmpresa->clear();
    ui->edtNOME_EMPRESA->clear();
    btnEntidadeClick();
}

void TFrmCadastro::btnPesqClick(int pessoa)
{
    // The button index selects the column that receives the supplier code.
    const PessoaCadastro &p = PessoasCadastro().at(pessoa);
    {
        TFrmpesqFor pesquisa(*m_conexao, this);
        // A search confirmed without a supplier chosen changes nothing.
        if (pesquisa.exec() == QDialog::Accepted && !pesquisa.codif().isNull()) {
            // What else is on screen stays as typed.
            leTela();
            const QVariant codif = pesquisa.codif();
            // Makes sure the names hold this supplier, so mostraValores can show its name and not
            // only its code.
            m_nomes.garantePessoa(*m_conexao, codif);
            m_valores.insert(p.campoCodigo, codif.isNull() ? QVariant() : QVariant(codif.toLongLong()));
            mostraValores();
        }
    }
    // Focus moves on to the next search button, or to OBS30 after the last one.
    if (pessoa + 1 < m_botoesPesquisa.size())
        m_botoesPesquisa.at(pessoa + 1)->setFocus();
    else
        ui->edtObs30->setFocus();
}

/*
 * Supplier search dialog over DESFOR, built on DialogoPesquisa. A panel with a name edit, a
 * CNPJ/CPF edit and the search buttons is inserted above the base's result grid, and the base's
 * confirm and cancel buttons become BtnOk and BtnCancel. Enter in either edit runs the search,
 * Enter in the grid confirms the current row, and codif gives the chosen code. The CNPJ/CPF edit
 * is reduced to digits when entered, and is checked and punctuated when left. A refused number
 * sets m_cnpjRecusado, which blocks searching until the user edits the text or a later check
 * passes.
 */
#include "relacionamentos/janelas/UFrmPesqFor.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "data/BaseDados.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Typing, pasting: the name is searched in upper case, so it is shown so.
class ValidadorMaiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites whatever is typed or pasted into upper case and accepts every text.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Both the main Return key and the keypad Enter count.
bool EhEnter(QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}
} // namespace

TFrmpesqFor::TFrmpesqFor(Conexao &conexao, QWidget *pai)
    : DialogoPesquisa(QStringLiteral("Pesquisa Fornecedor"), QStringLiteral("   PESQUISA FORNECEDORES"),
                      QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"), pai),
      m_conexao(&conexao)
{
    setObjectName(QStringLiteral("FrmpesqFor"));
    auto *painel = new QWidget(this);
    m_painel.setupUi(painel);
    // Inserted just before the grid in the base's vertical layout, so the search fields sit above
    // the results.
    ui.vertical->insertWidget(ui.vertical->indexOf(gridpesquisa), painel);
    ednome = m_painel.ednome;
    EDTCNPJ = m_painel.EDTCNPJ;
    btnprocura = m_painel.btnprocura;
    btnincluir = m_painel.btnincluir;
    BtnOk = btnConfirma;
    BtnCancel = btnCancela;
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    // The hint breaks its line with CR LF, which a .ui string does not keep.
    ednome->setToolTip(QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto ") + QStringLiteral("\r\n")
                       + QStringLiteral("digite  a tecla \";\" (ponto e virgula) antes da palavra a ser pesquisada."));
    ednome->setValidator(new ValidadorMaiusculas(ednome));
    // Only digits can be typed here; the punctuated text of EDTCNPJExit is set by code, not typed.
    EDTCNPJ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EDTCNPJ));

    gridpesquisa->defineColunas({{QStringLiteral("CODIF"), QStringLiteral("Código")},
                                 {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                 {QStringLiteral("INSMF"), QStringLiteral("CNPJ/CPF")}});
    gridpesquisa->defineTituloSempreAscendente(true);
    resize(640, 420);

    // The three widgets route their keys and focus changes through eventFilter.
    ednome->installEventFilter(this);
    EDTCNPJ->installEventFilter(this);
    gridpesquisa->installEventFilter(this);
    connect(btnprocura, &QPushButton::clicked, this, &TFrmpesqFor::btnprocuraClick);
    connect(btnincluir, &QPushButton::clicked, this, &TFrmpesqFor::btnincluirClick);
    // textEdited comes only from the user's own typing, so the digits-only rewrite in EDTCNPJEnter
    // does not lift a refusal.
    connect(EDTCNPJ, &QLineEdit::textEdited, this, [this] { m_cnpjRecusado = false; });
}

QVariant TFrmpesqFor::codif() const
{
    return gridpesquisa->valorAtual(QStringLiteral("CODIF"));
}

void TFrmpesqFor::FormShow()
{
    // The include button is hidden when the form is shown.
    btnincluir->hide();
}

void TFrmpesqFor::showEvent(QShowEvent *evento)
{
    DialogoPesquisa::showEvent(evento);
    FormActivate();
}

void TFrmpesqFor::FormActivate()
{
    // Each time the dialog is shown the name edit gets the focus.
    ednome->setFocus(Qt::OtherFocusReason);
}

bool TFrmpesqFor::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter is consumed here, so it does not reach the edit or the grid.
    if ((objeto == ednome || objeto == EDTCNPJ) && EhEnter(evento)) {
        ednomeKeyDown(objeto);
        return true;
    }
    if (objeto == gridpesquisa && EhEnter(evento)) {
        BtnOk->click();
        return true;
    }
    // Entering the edit strips the punctuation left by an earlier check, so the user edits bare
    // digits.
    if (objeto == EDTCNPJ && evento->type() == QEvent::FocusIn)
        EDTCNPJEnter();
    // A box or the window losing activation is not leaving the edit.
    if (objeto == EDTCNPJ && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            EDTCNPJExit();
    }
    return DialogoPesquisa::eventFilter(objeto, evento);
}

void TFrmpesqFor::ednomeKeyDown(QObject *origem)
{
    // Moving the focus to the search button normally makes the CNPJ edit lose focus, which runs
    // EDTCNPJExit and raises m_saidasCnpj; the count taken before tells whether that happened.
    const int saidas = m_saidasCnpj;
    btnprocura->setFocus(Qt::TabFocusReason);
    // Without an active window the focus does not move: the leave check still runs.
    if (origem == EDTCNPJ && m_saidasCnpj == saidas)
        EDTCNPJExit();
    // If the check just refused the number, btnprocuraClick finds m_cnpjRecusado set and does not
    // search.
    btnprocuraClick();
}

void TFrmpesqFor::EDTCNPJEnter()
{
    EDTCNPJ->setText(SomenteNumeros(EDTCNPJ->text()));
}

TFrmpesqFor::Documento TFrmpesqFor::FormataDocumento(const QString &digitos)
{
    const QString t = digitos.trimmed();
    Documento d;
    try {
        // Fewer than 14 characters after trimming is read as a CPF laid out 3.3.3-2, so
        // 12345678901 becomes 123.456.789-01 when ValidaCPF accepts it. Fourteen or more is read
        // as a CNPJ laid out 2.3.3/4-2, so 12345678000199 becomes 12.345.678/0001-99.
        if (t.size() < 14) {
            d.valido = ValidaCPF(t);
            if (d.valido)
                d.texto = t.mid(0, 3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 2);
        } else {
            d.valido = ValidaCNPJ(t);
            if (d.valido)
                d.texto = t.mid(0, 2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-'
                          + t.mid(12, 2);
        }
    } catch (const ErroConversao &) {
        // Too short to hold the check digits (or not digits): simply not a valid number.
        d.valido = false;
    }
    // The message follows the same length rule, so a caught exception also yields the CPF or CNPJ
    // message.
    if (!d.valido)
        d.mensagem = t.size() < 14 ? QStringLiteral("CPF Inválido !!!") : QStringLiteral("CNPJ Inválido !!!");
    return d;
}

void TFrmpesqFor::EDTCNPJExit()
{
    // Counted before any return, so ednomeKeyDown sees that a check ran even for an empty edit.
    ++m_saidasCnpj;
    // An empty edit is no search criterion and lifts any earlier refusal.
    if (EDTCNPJ->text().isEmpty()) {
        m_cnpjRecusado = false;
        return;
    }
    const Documento d = FormataDocumento(EDTCNPJ->text());
    if (!d.valido) {
        m_cnpjRecusado = true;
        MostraMensagem(QStringLiteral("Atenção"), d.mensagem, Icone::Erro);
        // After the focus change under way has ended.
        QTimer::singleShot(0, EDTCNPJ, [e = EDTCNPJ] { e->setFocus(Qt::OtherFocusReason); });
        return;
    }
    m_cnpjRecusado = false;
    // A valid number is shown punctuated, and btnprocuraClick compares INSMF with this punctuated
    // text.
    EDTCNPJ->setText(d.texto);
}

void TFrmpesqFor::btnprocuraClick()
{
    if (m_cnpjRecusado)
        return;
    QStringList condicoes;
    QVariantList parametros;
    // Blank edits add no condition: with both blank every supplier is listed, and with both filled
    // the conditions are joined by AND.
    if (!EstaEmBranco(ednome->text())) {
        const FiltroLike filtro = MontaFiltroLikeParametros(QStringLiteral("NOME"), ednome->text());
        condicoes.append(filtro.condicao);
        parametros.append(filtro.parametros);
    }
    if (!EstaEmBranco(EDTCNPJ->text())) {
        condicoes.append(QStringLiteral("insmf = ?"));
        // The CNPJ/CPF must equal INSMF exactly, as the edit holds it.
        parametros.append(EDTCNPJ->text());
    }
    QString sql = QStringLiteral("select CODIF,NOME,INSMF,ENDER,CEPCI FROM DESFOR ");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // The parameters are bound in the order their conditions were appended, name first.
    gridpesquisa->carrega(*m_conexao, sql, parametros);
    // Nothing found: the focus stays where the search was typed, so that the next Enter
    // searches again instead of confirming an empty choice.
    if (gridpesquisa->modelo()->rowCount() > 0) {
        gridpesquisa->setFocus(Qt::OtherFocusReason);
    } else {
        ednome->setFocus(Qt::OtherFocusReason);
        ednome->selectAll();
    }
}

void TFrmpesqFor::btnincluirClick()
{
    // Hidden: including a supplier belongs to the suite's own register.
}

/*
 * Drives the accounting sequence numbering dialog: the user picks a month and an entity, and
 * BtnOkClick passes them to NumeracaoSequencia::numera with a callback that moves the progress bar
 * and says whether to go on. While a run is active, m_executando keeps the inputs disabled and
 * turns Cancel, Escape and the window's close into a stop request (m_cancelar), which the callback
 * returns as false. A successful run closes the dialog with accept; any other result leaves it
 * open with the bar emptied.
 */
#include "relacionamentos/janelas/uNumContabil.h"
#include "janelas/AjusteTela.h"

#include "ui_uNumContabil.h"

#include "common/Mensagens.h"
#include "data/BaseDados.h"
#include "relacionamentos/NumeracaoSequencia.h"

#include <QApplication>

namespace {
}

TFrmNumContabil::TFrmNumContabil(Conexao &conexao, QWidget *pai)
    : QDialog(pai), ui(std::make_unique<Ui::TFrmNumContabil>()), m_conexao(conexao)
{
    ui->setupUi(this);
    // No count before a run has one.
    ui->ProgTotal->setFormat(QString());
    AjustaNaTela(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui->ComboMes->addItems(NumeracaoSequencia::ItensMes());
    ui->ComboMes->setCurrentIndex(-1);
    connect(ui->BtnOk, &QPushButton::clicked, this, &TFrmNumContabil::BtnOkClick);
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TFrmNumContabil::BtnCancelClick);
}

TFrmNumContabil::~TFrmNumContabil() = default;

void TFrmNumContabil::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmNumContabil::FormShow()
{
    ui->comboEntidade->clear();
    NumeracaoSequencia numeracao(m_conexao);
    // The code rides with the item: a code above 9999 is not cut back from the text.
    for (const NumeracaoSequencia::Entidade &e : numeracao.entidades())
        ui->comboEntidade->addItem(e.item, e.codigo);
    // With no entity preselected, BtnOkClick asks for one until the user chooses it.
    ui->comboEntidade->setCurrentIndex(-1);
}

void TFrmNumContabil::habilita(bool sim)
{
    ui->BtnOk->setEnabled(sim);
    ui->ComboMes->setEnabled(sim);
    ui->comboEntidade->setEnabled(sim);
}

void TFrmNumContabil::BtnOkClick()
{
    // A click that arrives through processaEventos during a run must not start a second numbering
    // inside the first one.
    if (m_executando)
        return;
    if (ui->ComboMes->currentIndex() < 0) {
        MostraMensagem(kTituloPlano, QStringLiteral("Informe o Mês!!!"), Icone::Nenhum);
        return;
    }
    if (ui->comboEntidade->currentIndex() < 0) {
        MostraMensagem(kTituloPlano, QStringLiteral("Informe a Entidade!!!"), Icone::Nenhum);
        return;
    }
    // Months are listed in calendar order, so index 0 becomes month 1.
    const int mes = ui->ComboMes->currentIndex() + 1;
    const int entidade = ui->comboEntidade->currentData().toInt();

    // "Cancela&r" stays usable: during the run it stops it, and the month is left as it was.
    struct Execucao
    {
        TFrmNumContabil &j;
        explicit Execucao(TFrmNumContabil &janela) : j(janela)
        {
            j.m_executando = true;
            j.m_cancelar = false;
            j.habilita(false);
            // An invalid timer makes the first progress call paint at once.
            j.m_ultimaPintura.invalidate();
        }
        // Runs on each way out of BtnOkClick, after accept on success, so the flag and the inputs
        // are restored whatever numera returned.
        ~Execucao()
        {
            j.m_executando = false;
            j.habilita(true);
        }
    } execucao(*this);
    NumeracaoSequencia numeracao(m_conexao);
    numeracao.defineObservador(m_observador);
    const ResultadoNumeracao r =
        numeracao.numera(mes, entidade, [this](int feitos, int total) { return progresso(feitos, total); });
    if (r == ResultadoNumeracao::Sucesso) {
        accept();
        return;
    }
    // After a failure or a cancel the bar goes back to zero with no count shown, as before any
    // run.
    ui->ProgTotal->setValue(0);
    ui->ProgTotal->setFormat(QString());
}

bool TFrmNumContabil::progresso(int feitos, int total)
{
    ui->ProgTotal->setFormat(QStringLiteral("%v de %m"));
    ui->ProgTotal->setMaximum(total);
    ui->ProgTotal->setValue(feitos);
    // Events are processed at the first and the last step, and otherwise at most once per 50 ms:
    // with the last paint at 0 ms, calls at 20 and 45 ms only set the bar, and the call at 60 ms
    // processes events and restarts the timer.
    if (feitos == 0 || feitos == total || !m_ultimaPintura.isValid() || m_ultimaPintura.elapsed() >= 50) {
        m_ultimaPintura.start();
        processaEventos();
    }
    // A Cancel click handled inside processaEventos sets m_cancelar, and the false returned here
    // asks numera to stop.
    return !m_cancelar;
}

void TFrmNumContabil::processaEventos()
{
    QApplication::processEvents();
}

void TFrmNumContabil::BtnCancelClick()
{
    if (m_executando)
        m_cancelar = true;
    else
        reject();
}

void TFrmNumContabil::reject()
{
    // Closing during a run only requests the stop; the dialog stays open until numera returns.
    if (m_executando) {
        m_cancelar = true;
        return;
    }
    QDialog::reject();
}

/*
 * Lists the archived packages of one system for an output folder, one row per package with when it
 * was made and its name. It shows the selected package's manifest and, on request, its summary.
 * Each row keeps the package's path and manifest text in data roles of its first column, so
 * changing the selection reads nothing from disk; only the summary button opens the zip.
 */
#include "pacote/janelas/DialogoPacotes.h"
#include "janelas/AjusteTela.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/TrabalhoParalelo.h"
#include "conferencia/ResumoConjunto.h"
#include "conferencia/janelas/RelatorioResumo.h"
#include "pacote/PacoteEnvio.h"
#include "ui_DialogoPacotes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The manifest text, or the reason it could not be read, as PacotesArquivados gave it.
const int kPapelManifesto = Qt::UserRole + 2;
}

DialogoPacotes::DialogoPacotes(const QString &pastaSaida, SistemaPacote sistema, QWidget *pai,
                               const ContextoPAD &pad)
    : QDialog(pai), m_ui(new Ui::DialogoPacotes), m_pad(pad)
{
    m_ui->setupUi(this);
    AjustaNaTela(this, true);
    lblPasta = m_ui->lblPasta;
    lstPacotes = m_ui->lstPacotes;
    mManifesto = m_ui->mManifesto;
    btnResumo = m_ui->btnResumo;
    // The manifest's columns line up in a fixed-width font.
    mManifesto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->divisao->setSizes({470, 610});

    const QString enviados = PastaPacotes(pastaSaida);
    const QVector<PacoteArquivado> pacotes = PacotesArquivados(pastaSaida, sistema);
    lblPasta->setText(pacotes.isEmpty() ? QStringLiteral("Nenhum pacote guardado em ") + enviados
                                        : QStringLiteral("Pacotes guardados em ") + enviados);
    for (const PacoteArquivado &p : pacotes) {
        auto *item = new QTreeWidgetItem(lstPacotes, {p.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), p.nome});
        item->setData(0, kPapelCaminho, p.caminho);
        item->setData(0, kPapelManifesto, p.manifesto);
        item->setToolTip(1, p.caminho);
    }
    lstPacotes->resizeColumnToContents(0);
    lstPacotes->resizeColumnToContents(1);
    // This is connected before the first row is selected, so that selection already fills the
    // manifest and enables the summary button.
    connect(lstPacotes, &QTreeWidget::currentItemChanged, this, &DialogoPacotes::mostraManifesto);
    connect(btnResumo, &QPushButton::clicked, this, &DialogoPacotes::mostraResumo);
    if (lstPacotes->topLevelItemCount() > 0)
        lstPacotes->setCurrentItem(lstPacotes->topLevelItem(0));
}

DialogoPacotes::~DialogoPacotes()
{
    delete m_ui;
}

void DialogoPacotes::mostraManifesto()
{
    const QTreeWidgetItem *item = lstPacotes->currentItem();
    btnResumo->setEnabled(item != nullptr);
    // The manifest is stored with CR LF line ends; the text view is given LF.
    mManifesto->setPlainText(item ? item->data(0, kPapelManifesto).toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   : QString());
}

void DialogoPacotes::mostraResumo()
{
    const QTreeWidgetItem *item = lstPacotes->currentItem();
    if (!item)
        return;
    ResumoConjunto resumo;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every way out of the block, a thrown Erro included.
        struct Restaura
        {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        // Read on a worker: the dialog keeps painting (and takes no clicks) meanwhile.
        const QString zip = item->data(0, kPapelCaminho).toString();
        // While waiting, events are handled without user input, so the selected row cannot change
        // during the read. zip and this are captured by reference and outlive the wait.
        resumo = ExecutaAguardando([&zip, this] { return ResumoDoPacote(zip, m_pad); },
                                   [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    } catch (const Erro &erro) {
        MostraMensagem(QStringLiteral("Erro"), erro.mensagem(), Icone::Erro);
        return;
    }
    // The summary is titled with the package's name from the second column.
    MostraResumo(resumo, item->text(1), this);
}

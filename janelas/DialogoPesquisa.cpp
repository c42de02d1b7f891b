/*
 * Turns the Ui form into a modal pick list. The constructor sets the title, the panel and the
 * button texts, and wires confirm, cancel and double-click to accept or reject. A filter on the
 * grid turns Enter into accept, and on show the subclass's FormShow runs before the grid takes the
 * focus.
 */
#include "janelas/DialogoPesquisa.h"
#include "janelas/AjusteTela.h"

#include <QKeyEvent>

DialogoPesquisa::DialogoPesquisa(const QString &titulo, const QString &painel, const QString &confirma,
                                 const QString &cancela, QWidget *pai)
    : QDialog(pai)
{
    ui.setupUi(this);
    // Centred on the screen, not on the window that opened it.
    AjustaNaTela(this);
    gridpesquisa = ui.gridpesquisa;
    btnConfirma = ui.btnConfirma;
    btnCancela = ui.btnCancela;
    setWindowTitle(titulo);
    if (painel.isEmpty()) {
        // Deleting the label takes it out of the dialog, and the pointer is cleared so that
        // nothing reaches the deleted label later.
        delete ui.pTitulo;
        ui.pTitulo = nullptr;
    } else {
        ui.pTitulo->setText(painel);
    }
    btnConfirma->setText(confirma);
    btnCancela->setText(cancela);

    connect(btnConfirma, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, this, &DialogoPesquisa::gridpesquisaDblClick);
    gridpesquisa->installEventFilter(this);
}

bool DialogoPesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    // The grid's view lets Enter go; no button here is the default one to take it.
    if (objeto == gridpesquisa && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter with no current row is passed on, so nothing is confirmed without a row.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && gridpesquisa->currentIndex().isValid()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void DialogoPesquisa::showEvent(QShowEvent *evento)
{
    FormShow();
    QDialog::showEvent(evento);
    // The focus goes to the grid after the base handler, so Enter and the arrow keys reach the
    // grid first.
    gridpesquisa->setFocus();
}

void DialogoPesquisa::gridpesquisaDblClick()
{
    accept();
}

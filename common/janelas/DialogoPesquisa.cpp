/*
 * A search dialog whose title, optional heading panel and button texts come from the caller.
 * Confirming or double-clicking the grid closes it through accept, and cancelling closes it
 * through reject.
 */
#include "common/janelas/DialogoPesquisa.h"
#include "common/janelas/AjusteTela.h"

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
    // An empty heading deletes the label and nulls its pointer, so later code must test ui.pTitulo
    // before using it.
    if (painel.isEmpty()) {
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
}

void DialogoPesquisa::showEvent(QShowEvent *evento)
{
    // FormShow runs before the base show handling, and the grid takes the focus last.
    FormShow();
    QDialog::showEvent(evento);
    gridpesquisa->setFocus();
}

void DialogoPesquisa::gridpesquisaDblClick()
{
    accept();
}

#pragma once
#include "janelas/GradePesquisa.h"
#include "ui_DialogoPesquisa.h"

#include <QDialog>

// Skeleton of a modal pick list: optional title panel, the grid, confirm and cancel buttons
// at the bottom right. Double-click or Enter on a row confirms, Escape cancels.
class DialogoPesquisa : public QDialog
{
    Q_OBJECT
public:
    // An empty panel text leaves the dialog without its title panel.
    DialogoPesquisa(const QString &titulo, const QString &painel, const QString &confirma, const QString &cancela,
                    QWidget *pai = nullptr);

    GradePesquisa *gridpesquisa = nullptr;
    QPushButton *btnConfirma = nullptr;
    QPushButton *btnCancela = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    virtual void FormShow() = 0;
    void gridpesquisaDblClick();

    Ui::DialogoPesquisa ui;
};

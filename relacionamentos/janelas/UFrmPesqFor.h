#pragma once
// Supplier search (DESFOR): by the start of the name (";" pieces anywhere in it) and by the
// exact CNPJ/CPF, checked and punctuated when the user leaves its edit.
#include "janelas/DialogoPesquisa.h"
#include "ui_UFrmPesqFor.h"

#include <QVariant>

class Conexao;

class TFrmpesqFor : public DialogoPesquisa
{
    Q_OBJECT
public:
    // Searches the program's connection unless given another one.
    explicit TFrmpesqFor(Conexao &conexao, QWidget *pai = nullptr);

    // The chosen supplier's code; an empty value when the grid has no current row.
    QVariant codif() const;

    // A typed CNPJ/CPF (digits) made ready to search: punctuated, or empty with the reason.
    struct Documento
    {
        bool valido = false;
        QString texto;    // punctuated when valid
        QString mensagem; // why not, when not
    };
    static Documento FormataDocumento(const QString &digitos);

    QLineEdit *ednome = nullptr;
    QLineEdit *EDTCNPJ = nullptr;
    QPushButton *btnprocura = nullptr;
    QPushButton *btnincluir = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void FormShow() override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormActivate();
    void ednomeKeyDown(QObject *origem);
    void EDTCNPJEnter();
    void EDTCNPJExit();
    void btnprocuraClick();
    void btnincluirClick();

    Ui::PainelPesqFor m_painel;
    Conexao *m_conexao;
    // The last leave check refused the text: no search until it changes or passes.
    bool m_cnpjRecusado = false;
    int m_saidasCnpj = 0;
};

#pragma once
#include "janelas/DialogoPesquisa.h"

class Conexao;

// Pick list of the entities (TABEMPRESA). The caller shows it modally and, on OK, reads
// EMPRESA and NOME of the chosen row.
class TFrmPesquisaEmpresa : public DialogoPesquisa
{
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(Conexao &conexao, QWidget *pai = nullptr);

    // The chosen row; empty when there is none.
    QString EMPRESA() const;
    QString NOME() const;

protected:
    void FormShow() override;

private:
    Conexao &m_conexao;
};

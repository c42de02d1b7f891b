#pragma once
#include "janelas/DialogoPesquisa.h"

class Conexao;

// Pick list of the entity groups (TABEMPGRUPO), read afresh each time it is shown. The
// caller shows it modally and, on OK, reads GRUPO and DESCRICAO of the chosen row.
class TFLocalizaEmpGrupo : public DialogoPesquisa
{
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(Conexao &conexao, QWidget *pai = nullptr);

    // The chosen row; empty when there is none (an empty table confirmed).
    QString GRUPO() const;
    QString DESCRICAO() const;

protected:
    void FormShow() override;

private:
    Conexao &m_conexao;
};

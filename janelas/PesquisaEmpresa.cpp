/*
 * Pick list of the entities. The grid shows EMPRESA under the heading ENTIDADE, next to NOME. The
 * query runs only on the first showing. EMPRESA and NOME read the current row.
 */
#include "janelas/PesquisaEmpresa.h"

#include <QPushButton>

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Conexao &conexao, QWidget *pai)
    : DialogoPesquisa(QStringLiteral("Pesquisa de Empresas"), QString(), QStringLiteral("&Ok"),
                      QStringLiteral("&Voltar"), pai),
      m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    // Without the close-button hint, the dialog offers no close button in its title bar, so the
    // user leaves through Ok or Voltar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    btnConfirma->setDefault(true);
    gridpesquisa->defineColunas({{QStringLiteral("EMPRESA"), QStringLiteral("ENTIDADE")},
                                 {QStringLiteral("NOME"), QString()}});
}

void TFrmPesquisaEmpresa::FormShow()
{
    // An open grid is not reloaded, so later showings keep the rows and the position of the first
    // load.
    if (gridpesquisa->aberta())
        return;
    gridpesquisa->carrega(m_conexao, QStringLiteral("SELECT E.EMPRESA, E.NOME, E.CODMUNTCE FROM TABEMPRESA E "
                                                        "ORDER BY E.EMPRESA"));
}

QString TFrmPesquisaEmpresa::EMPRESA() const
{
    return gridpesquisa->valorAtual(QStringLiteral("EMPRESA")).toString();
}

QString TFrmPesquisaEmpresa::NOME() const
{
    return gridpesquisa->valorAtual(QStringLiteral("NOME")).toString();
}

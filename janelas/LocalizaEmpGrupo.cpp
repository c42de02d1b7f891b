/*
 * Pick list of the entity groups. The constructor sets the titles, the button texts and two grid
 * columns. Each time the dialog is shown, the grid is reloaded from TABEMPGRUPO, sorted by group.
 * GRUPO and DESCRICAO read the grid's current row back as text.
 */
#include "janelas/LocalizaEmpGrupo.h"

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(Conexao &conexao, QWidget *pai)
    : DialogoPesquisa(QStringLiteral("Entidades Contábeis Grupo"),
                      QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"), QStringLiteral("&Confirmar"),
                      QStringLiteral("Cancela&r"), pai),
      m_conexao(conexao)
{
    setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    gridpesquisa->defineColunas({{QStringLiteral("GRUPO"), QString()}, {QStringLiteral("DESCRICAO"), QString()}});
}

void TFLocalizaEmpGrupo::FormShow()
{
    // Closing the grid before loading makes every showing run the query again, so groups added
    // since the last showing appear.
    gridpesquisa->fecha();
    gridpesquisa->carrega(m_conexao, QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO\norder by GRUPO"));
}

QString TFLocalizaEmpGrupo::GRUPO() const
{
    return gridpesquisa->valorAtual(QStringLiteral("GRUPO")).toString();
}

QString TFLocalizaEmpGrupo::DESCRICAO() const
{
    return gridpesquisa->valorAtual(QStringLiteral("DESCRICAO")).toString();
}

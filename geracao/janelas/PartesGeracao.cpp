/*
 * Builds the four shared parts of the generation windows from their .ui forms. Each constructor
 * creates its generated Ui object and lays it out on the part itself, and each destructor deletes
 * that object, because the part holds it through a plain pointer.
 */
#include "geracao/janelas/PartesGeracao.h"

#include "ui_EscolhaEntidadeGeracao.h"
#include "ui_ErrosGeracao.h"
#include "ui_RodapeGeracao.h"
#include "ui_StatusGeracao.h"

EscolhaEntidadeGeracao::EscolhaEntidadeGeracao(QWidget *pai) : QWidget(pai), m_ui(new Ui::EscolhaEntidadeGeracao)
{
    m_ui->setupUi(this);
}

EscolhaEntidadeGeracao::~EscolhaEntidadeGeracao()
{
    delete m_ui;
}

StatusGeracao::StatusGeracao(QWidget *pai) : QWidget(pai), m_ui(new Ui::StatusGeracao)
{
    m_ui->setupUi(this);
}

StatusGeracao::~StatusGeracao()
{
    delete m_ui;
}

RodapeGeracao::RodapeGeracao(QWidget *pai) : QWidget(pai), m_ui(new Ui::RodapeGeracao)
{
    m_ui->setupUi(this);
}

RodapeGeracao::~RodapeGeracao()
{
    delete m_ui;
}

ErrosGeracao::ErrosGeracao(QWidget *pai) : QWidget(pai), m_ui(new Ui::ErrosGeracao)
{
    m_ui->setupUi(this);
}

ErrosGeracao::~ErrosGeracao()
{
    delete m_ui;
}

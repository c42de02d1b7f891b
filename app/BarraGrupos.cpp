#include "app/BarraGrupos.h"

#include <QToolButton>
#include <QVBoxLayout>

BarraGrupos::BarraGrupos(QWidget *pai) : QWidget(pai), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("BarraGrupos"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
        "#BarraGrupos { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #0f7b7b, stop:1 #000000); }"
        "QToolButton[cabecalho=\"true\"] { color: white; font-weight: bold; font-size: 8pt; background: rgba(255,255,255,40);"
        "  border: 1px solid rgba(255,255,255,60); padding: 6px 2px; }"
        "QToolButton[cabecalho=\"true\"]:checked { background: rgba(255,255,255,80); }"
        "QToolButton[botao=\"true\"] { color: white; border: none; padding: 6px 12px; text-align: left; }"
        "QToolButton[botao=\"true\"]:hover { background: rgba(255,255,255,50); }"
        "QToolButton[botao=\"true\"]:disabled { color: rgba(255,255,255,90); }"));
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

int BarraGrupos::adicionaGrupo(const QString &titulo)
{
    auto *cabecalho = new QToolButton(this);
    cabecalho->setText(titulo);
    cabecalho->setCheckable(true);
    cabecalho->setProperty("cabecalho", true);
    cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *conteudo = new QWidget(this);
    auto *layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    conteudo->setVisible(false);
    const int indice = m_grupos.size();
    m_grupos.append({cabecalho, conteudo});
    m_layout->insertWidget(m_layout->count() - 1, cabecalho);
    m_layout->insertWidget(m_layout->count() - 1, conteudo);
    connect(cabecalho, &QToolButton::clicked, this, [this, indice](bool aberto) {
        if (aberto)
            abreGrupo(indice);
        else
            fechaGrupos();
    });
    return indice;
}

QToolButton *BarraGrupos::adicionaBotao(int grupo, const QString &nome, const QString &texto, const QString &dica)
{
    auto *botao = new QToolButton(m_grupos.at(grupo).conteudo);
    botao->setObjectName(nome);
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setProperty("botao", true);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_grupos.at(grupo).conteudo->layout()->addWidget(botao);
    return botao;
}

void BarraGrupos::abreGrupo(int grupo)
{
    for (int i = 0; i < m_grupos.size(); ++i) {
        const bool aberto = i == grupo;
        m_grupos[i].cabecalho->setChecked(aberto);
        m_grupos[i].conteudo->setVisible(aberto);
    }
}

void BarraGrupos::fechaGrupos()
{
    abreGrupo(-1);
}

int BarraGrupos::grupoAberto() const
{
    for (int i = 0; i < m_grupos.size(); ++i)
        if (m_grupos[i].cabecalho->isChecked())
            return i;
    return -1;
}

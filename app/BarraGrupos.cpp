/*
 * Turns the bar's layout into an accordion. montaGrupos pairs each header button with the widget
 * after it and wires the header's click, and abreGrupo keeps the checked header and the visible
 * content in step, with -1 meaning none.
 */
#include "app/BarraGrupos.h"

#include <QLayout>
#include <QToolButton>

BarraGrupos::BarraGrupos(QWidget *pai) : QWidget(pai)
{
    // The bar's gradient comes from its style sheet, which a plain QWidget ignores without this.
    setAttribute(Qt::WA_StyledBackground, true);
}

void BarraGrupos::montaGrupos()
{
    QLayout *itens = layout();
    // A tool button whose cabecalho property is true, followed by any widget, forms a group. For
    // example, items [header A, panel A, header B, panel B] give groups 0 and 1.
    for (int i = 0; itens && i + 1 < itens->count(); ++i) {
        auto *cabecalho = qobject_cast<QToolButton *>(itens->itemAt(i)->widget());
        QWidget *conteudo = itens->itemAt(i + 1)->widget();
        if (!cabecalho || !conteudo || !cabecalho->property("cabecalho").toBool())
            continue;
        const int indice = m_grupos.size();
        m_grupos.append({cabecalho, conteudo});
        // The index is captured by value, so it stays the group's position in m_grupos.
        connect(cabecalho, &QToolButton::clicked, this, [this, indice](bool aberto) {
            if (aberto)
                abreGrupo(indice);
            else
                fechaGrupos();
        });
        // Skips the content item just paired, so it is never read as a header.
        ++i;
    }
    fechaGrupos();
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

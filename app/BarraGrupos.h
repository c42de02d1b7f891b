#pragma once
#include <QWidget>

class QToolButton;

// The left bar: collapsible groups of buttons, at most one open at a time, all closed at start.
// The groups are declared in the window's .ui: a tool button with the property cabecalho
// followed by the widget holding the group's buttons.
class BarraGrupos : public QWidget
{
    Q_OBJECT
public:
    explicit BarraGrupos(QWidget *pai = nullptr);

    // Takes the groups from the bar's layout, once its children are in place, and closes them.
    void montaGrupos();
    void abreGrupo(int grupo);
    void fechaGrupos();
    int grupoAberto() const; // -1 when none
    int quantidadeGrupos() const { return m_grupos.size(); }
    QToolButton *cabecalho(int grupo) const { return m_grupos.at(grupo).cabecalho; }

private:
    struct Grupo
    {
        QToolButton *cabecalho;
        QWidget *conteudo;
    };
    QList<Grupo> m_grupos;
};

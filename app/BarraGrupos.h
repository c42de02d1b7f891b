#pragma once
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// The left bar: collapsible groups of buttons, at most one open at a time, all closed at start.
class BarraGrupos : public QWidget
{
    Q_OBJECT
public:
    explicit BarraGrupos(QWidget *pai = nullptr);

    // Adds a group and returns its index.
    int adicionaGrupo(const QString &titulo);
    // Adds a button to a group.
    QToolButton *adicionaBotao(int grupo, const QString &nome, const QString &texto, const QString &dica);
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
    QVBoxLayout *m_layout;
};

#pragma once
// The parts every generation window lays out the same way, each declared in its own .ui
// and placed in the windows' forms as a promoted widget.
#include <QWidget>

namespace Ui {
class EscolhaEntidadeGeracao;
class StatusGeracao;
class RodapeGeracao;
class ErrosGeracao;
} // namespace Ui

// "Gerar ... por:" with the entity and the group panels.
class EscolhaEntidadeGeracao : public QWidget
{
    Q_OBJECT
public:
    explicit EscolhaEntidadeGeracao(QWidget *pai = nullptr);
    ~EscolhaEntidadeGeracao() override;

private:
    Ui::EscolhaEntidadeGeracao *m_ui;
};

// The status list of the files of a run, with its legend.
class StatusGeracao : public QWidget
{
    Q_OBJECT
public:
    explicit StatusGeracao(QWidget *pai = nullptr);
    ~StatusGeracao() override;

private:
    Ui::StatusGeracao *m_ui;
};

// The writer at work, the progress bars and the run's buttons.
class RodapeGeracao : public QWidget
{
    Q_OBJECT
public:
    explicit RodapeGeracao(QWidget *pai = nullptr);
    ~RodapeGeracao() override;

private:
    Ui::RodapeGeracao *m_ui;
};

// The run's error list under the status list: its title and grid.
class ErrosGeracao : public QWidget
{
    Q_OBJECT
public:
    explicit ErrosGeracao(QWidget *pai = nullptr);
    ~ErrosGeracao() override;

private:
    Ui::ErrosGeracao *m_ui;
};

#pragma once
// The accounting sequence numbering window: month and entity, a progress bar, and a cancel
// that undoes the month while it is being numbered.
#include "common/Observador.h"

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

class Conexao;

namespace Ui {
class TFrmNumContabil;
}

class TFrmNumContabil : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmNumContabil(Conexao &conexao, QWidget *pai = nullptr);
    ~TFrmNumContabil() override;

    bool emExecucao() const { return m_executando; }
    // Passed on to the numbering of each run; none by default.
    void defineObservador(ObservadorExecucao *observador) { m_observador = observador; }

public Q_SLOTS:
    // While numbering, closing the window (Escape, the title bar) asks the run to stop.
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    // Lets the user act during a run; at most about twenty times a second.
    virtual void processaEventos();

private:
    void FormShow();
    void BtnOkClick();
    void BtnCancelClick();
    void habilita(bool sim);
    bool progresso(int feitos, int total);

    std::unique_ptr<Ui::TFrmNumContabil> ui;
    Conexao &m_conexao;
    bool m_mostrada = false;
    bool m_executando = false;
    bool m_cancelar = false;
    QElapsedTimer m_ultimaPintura;
    ObservadorExecucao *m_observador = nullptr;
};

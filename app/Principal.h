/*
 * Declares the main window, which owns the data modules handed over at start-up and exposes them,
 * its MDI area, group bar and status panels to other code. The button pointers are copied from the
 * .ui in the constructor, and each public handler is what its button's click runs.
 */
#pragma once
#include "ui_Principal.h"

#include <QLabel>
#include <QMainWindow>
#include <QToolButton>
#include <array>
#include <memory>

class BarraGrupos;
class Tdm;
class TdmPAD;
struct ModulosDados;
class QMdiArea;

// The main window: banner with "Sair", the group bar, the child-window area, status panels.
class TFrmPrincipalRS : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFrmPrincipalRS(std::unique_ptr<ModulosDados> modulos, QWidget *pai = nullptr);
    ~TFrmPrincipalRS() override;

    Tdm &tdm();
    TdmPAD &pad();

    // Opens a generation window as the one maximized child (closing the active one first).
    void AbreJanelaGeracao(QWidget *janela);

    QMdiArea *areaFilhas() const { return ui.areaFilhas; }
    BarraGrupos *barra() const { return ui.barraGrupos; }
    // std::array::at throws std::out_of_range for an index outside 0–3.
    QString painelStatus(int indice) const { return m_paineis.at(indice)->text(); }

    QToolButton *spSair = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SmGeraTXT = nullptr;
    QToolButton *btnOrgao = nullptr;
    QToolButton *BtnConfigRec = nullptr;
    QToolButton *BtnConfigEnt = nullptr;
    QToolButton *btn_unidmed = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton1 = nullptr;

    void spSairClick();
    void spArquivosSAGRES();
    void SmGeraTXTClick();
    void SpeedButton4Click();
    void btn_unidmedClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void FormCreate();
    void FormShow();

    // Destroyed after the destructor body but before the QMainWindow base deletes the child
    // widgets, which is why the destructor deletes the MDI children first.
    std::unique_ptr<ModulosDados> m_modulos;
    Ui::TFrmPrincipalRS ui;
    std::array<QLabel *, 4> m_paineis{};
    // Set by the first showEvent so that FormShow runs once.
    bool m_mostrada = false;
};

// Major.minor.release.build of this program.
QString VersaoExecutavel();

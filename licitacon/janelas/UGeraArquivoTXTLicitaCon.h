#pragma once
#include "licitacon/udmLicitacon.h"
#include "geracao/janelas/JanelaGeracao.h"

#include <memory>

class QComboBox;
class CampoData;
namespace Ui {
class TfrmGeraArquivoTXTLicitaCon;
}

// The LicitaCon generation window: end date, entity or group, output folder, the run with
// its status list and error grid, and the release of bids and contracts already sent. It
// keeps the last run's lists until it is closed, and frees itself then.
class TfrmGeraArquivoTXTLicitaCon : public JanelaGeracao
{
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXTLicitaCon(Tdm &tdm, QWidget *pai = nullptr);
    ~TfrmGeraArquivoTXTLicitaCon() override;

    CampoData *editfim = nullptr;
    QComboBox *cbGeraLicitaconPor = nullptr;
    QPushButton *btnLiberar = nullptr;

    // The run's data module: state, error list, sent marks.
    TdmLicitacon &licitacon() { return *m_lic; }
    // The user's choices as the window holds them.
    EscolhasLicitacon escolhas() const;
    // Handlers.
    void btnGeraArqClick();
    void btnVisualizarClick();
    void btnLiberarClick();

    // InterfaceGeracao.
    void emExecucao(bool executando) override;

protected:
    void FormShow() override;
    void FormClose() override;
    void pedeParada() override;
    SistemaPacote sistema() const override { return SistemaPacote::LicitaCon; }

private:
    Ui::TfrmGeraArquivoTXTLicitaCon *m_ui;
    std::unique_ptr<TdmLicitacon> m_lic;
    QString m_exercicio; // read when the window is shown
};

#pragma once
#include "geracao/janelas/JanelaGeracao.h"
#include "pad/udmPAD.h"

class QCheckBox;
class QComboBox;
class CampoData;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
struct Relatorio;
namespace Ui {
class TfrmGeraArquivoTXT;
}

// The SIAPC generation window: bimonth, entity or group, folders, the files to write, the
// run with its status list and the error print-out. It frees itself when closed.
class TfrmGeraArquivoTXT : public JanelaGeracao
{
    Q_OBJECT
public:
    // The files offered in the check list; by default those this program can write.
    explicit TfrmGeraArquivoTXT(TdmPAD &pad, QWidget *pai = nullptr, const QStringList &itens = ItensDisponiveisPAD());
    ~TfrmGeraArquivoTXT() override;

    QComboBox *CboMesSIAPC = nullptr;
    CampoData *edIni = nullptr;
    CampoData *edFim = nullptr;
    QComboBox *cbGeraPadPor = nullptr;
    QLineEdit *edCaminhoAnt = nullptr;
    QToolButton *btnAbrirAnt = nullptr;
    QTabWidget *paginas = nullptr;
    QListWidget *ckItens = nullptr;
    QCheckBox *ckTodos = nullptr;
    QPlainTextEdit *mErro = nullptr;

    // Tabs of `paginas`.
    QWidget *tabGeracao = nullptr;
    QWidget *tabArquivos = nullptr;
    QWidget *tabErros = nullptr;

    // The user's choices as the window holds them.
    EscolhasPAD escolhas() const;

    // Handlers.
    void CboMesSIAPCChange();
    void btnAbrirAntClick();
    void ckTodosClick();
    void BitPararClick();
    void btnGeraArqClick();
    void btnVisualizarClick();

    // InterfaceGeracao.
    void mostra(LocalGeracao local) override;
    void adicionaErroMemo(const QString &linha) override;
    void defineCaminhoAnt(const QString &texto) override;

protected:
    void FormShow() override;
    void FormClose() override;
    void pedeParada() override;
    SistemaPacote sistema() const override { return SistemaPacote::PAD; }
    ContextoPAD contextoArquivos() const override;

private:
    Ui::TfrmGeraArquivoTXT *m_ui;
    TdmPAD &m_pad;
    QString m_exercicio; // read when the window is shown
};

// The error print-out of the last run: its rows by file and record key, under the house
// header with the client (CADCLI) and the period of the run; `exercicio` names the year when
// no run has read it yet.
Relatorio RelatorioErrosPAD(TdmPAD &pad, const QString &exercicio = {});

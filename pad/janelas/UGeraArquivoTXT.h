#pragma once
#include "pad/InterfaceGeracao.h"
#include "pad/udmPAD.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct Relatorio;

// The SIAPC generation window: bimonth, entity or group, folders, the files to write, the
// run with its status list and the error print-out. It frees itself when closed.
class TfrmGeraArquivoTXT : public QWidget, public InterfaceGeracao
{
    Q_OBJECT
public:
    // The files offered in the check list; by default those this program can write.
    explicit TfrmGeraArquivoTXT(QWidget *pai = nullptr, const QStringList &itens = ItensDisponiveisPAD());
    ~TfrmGeraArquivoTXT() override;

    QLabel *pTitulo = nullptr;
    QComboBox *CboMesSIAPC = nullptr;
    QDateEdit *edIni = nullptr;
    QDateEdit *edFim = nullptr;
    QLineEdit *edCaminho = nullptr;
    QToolButton *btnAbrir = nullptr;
    QComboBox *cbGeraPadPor = nullptr;
    QGroupBox *PAINELEMPRESA = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QToolButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QGroupBox *PAINELGRUPO = nullptr;
    QLineEdit *edgrupo = nullptr;
    QToolButton *spGrupo = nullptr;
    QLabel *LBLGRUPO = nullptr;
    QLineEdit *edCaminhoAnt = nullptr;
    QToolButton *btnAbrirAnt = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *GParte = nullptr;
    QProgressBar *GTodos = nullptr;
    QPushButton *btnGeraArq = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QPushButton *BitParar = nullptr;
    QTabWidget *paginas = nullptr;
    QTreeWidget *lstStatus = nullptr;
    QListWidget *ckItens = nullptr;
    QCheckBox *ckTodos = nullptr;
    QPlainTextEdit *mErro = nullptr;

    // Tabs of `paginas`.
    QWidget *tabGeracao = nullptr;
    QWidget *tabArquivos = nullptr;
    QWidget *tabErros = nullptr;

    // Data role of the first column of a status row: its StatusArquivo value.
    static constexpr int kPapelStatus = Qt::UserRole + 1;
    static QIcon IconeStatus(StatusArquivo status);

    // The user's choices as the window holds them.
    EscolhasPAD escolhas() const;

    // Handlers.
    void CboMesSIAPCChange();
    void edEmpresaExit();
    void edgrupoExit();
    void btnEntidadeClick();
    void spGrupoClick();
    void btnAbrirClick();
    void btnAbrirAntClick();
    void ckTodosClick();
    void lstStatusDblClick();
    void BitPararClick();
    void btnGeraArqClick();
    void btnVisualizarClick();

    // InterfaceGeracao.
    void limpaStatus() override;
    void adicionaStatus(const QString &arquivo) override;
    void completaStatus(const LinhaStatus &linha) override;
    void defineRotulo(const QString &rotulo) override;
    void progressoParte(int linhas) override;
    void progressoTodos(int atual, int maximo) override;
    void processaEventos() override;
    void mostra(LocalGeracao local) override;
    void adicionaErroMemo(const QString &linha) override;
    void defineCaminho(const QString &texto) override;
    void defineCaminhoAnt(const QString &texto) override;
    void emExecucao(bool executando) override;
    void mostraImprimirErros(bool visivel) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void FormClose();
    void mostraPainel();
    QString arquivoParametros() const;

    QTreeWidgetItem *m_ilst = nullptr;
    bool m_mostrada = false;
    bool m_executando = false;
};

extern TfrmGeraArquivoTXT *frmGeraArquivoTXT;

// The error print-out of the last run: its rows by file and record key, under the house
// header with the client (CADCLI) and the period of the run.
Relatorio RelatorioErrosPAD(const TdmPAD &pad);

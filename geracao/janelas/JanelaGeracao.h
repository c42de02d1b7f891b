#pragma once
// What the SIAPC and LicitaCon generation windows share: the entity or group choice and
// its look-ups, the output folder, the status list, the step label, the progress bars,
// the run's buttons and the running state. Each window declares its layout in a .ui file
// (the shared parts as promoted widgets) and hands its widgets over by name.
#include "pacote/ExecucaoGerada.h"
#include "geracao/InterfaceGeracao.h"
#include "formatos/RegistrosPAD.h"

#include <QIcon>
#include <QWidget>

// The section of TCERSPARAM.INI the generation windows keep their choices in.
inline const QString kSecaoParametros = QStringLiteral("TCERS");
// The "generate by" choice of a group of entities.
inline const QString kGrupoEntidade = QStringLiteral("GRUPO DE ENTIDADE");

class Conexao;
class IniWindows;
class ListaErros;
class ModeloErros;
class ConferenciaGeracao;
class QComboBox;
struct Relatorio;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class JanelaGeracao : public QWidget, public InterfaceGeracao
{
    Q_OBJECT
public:
    ~JanelaGeracao() override;

    QLabel *pTitulo = nullptr;
    QGroupBox *PAINELEMPRESA = nullptr;
    QLineEdit *edEmpresa = nullptr;
    QToolButton *btnEntidade = nullptr;
    QLabel *lblNome = nullptr;
    QGroupBox *PAINELGRUPO = nullptr;
    QLineEdit *edgrupo = nullptr;
    QToolButton *spGrupo = nullptr;
    QLabel *LBLGRUPO = nullptr;
    QLineEdit *edCaminho = nullptr;
    QToolButton *btnAbrir = nullptr;
    QLabel *lblStatus = nullptr;
    QTreeWidget *lstStatus = nullptr;
    QProgressBar *GParte = nullptr;
    QProgressBar *GTodos = nullptr;
    QPushButton *btnGeraArq = nullptr;
    QPushButton *btnVisualizar = nullptr;
    QPushButton *BitParar = nullptr;
    QPushButton *btnEmpacotar = nullptr;
    QPushButton *btnPacotes = nullptr;
    QPushButton *btnResumo = nullptr;
    QPushButton *btnComparar = nullptr;
    // The status list above, the run's error list below: the error pane stays closed
    // until the run records an error.
    QSplitter *RzSplitter1 = nullptr;
    QTableView *DBGridLog = nullptr;
    // The "Conferência" tab: the output folder's files checked against each other.
    ConferenciaGeracao *conferencia = nullptr;

    // Data role of the first column of a status row: its StatusArquivo value.
    static constexpr int kPapelStatus = Qt::UserRole + 1;
    static QIcon IconeStatus(StatusArquivo status);

    // True while a generation runs in any window: the windows pump events during a run,
    // so a second window could otherwise start another run inside the first.
    static bool GeracaoAtiva();

    // Handlers.
    void edEmpresaExit();
    void edgrupoExit();
    void btnEntidadeClick();
    void spGrupoClick();
    void btnAbrirClick();
    void lstStatusDblClick();
    // Opens the viewer on the error row's file, at its line when the row names one.
    void DBGridLogDblClick(const QModelIndex &indice);
    void btnEmpacotarClick();
    void btnPacotesClick();
    void btnResumoClick();
    void btnCompararClick();
    // The folder the window shows, or the last run's; empty (after asking for one) when none.
    QString pastaDosArquivos();
    bool porGrupo() const;

    // Share of the splitter the file list takes: 100 while the error pane is closed.
    int percentualLista() const;
    void definePercentualLista(int percentual);

    // The run that has just ended: "Empacotar" packages it when it went to the end with
    // files to send.
    void defineExecucao(const ExecucaoGerada &execucao);
    // A new attempt at a run: the last run's package and status list are no longer on screen.
    void iniciaTentativa();
    const ExecucaoGerada &execucao() const { return m_execucao; }

    // InterfaceGeracao.
    void limpaStatus() override;
    void adicionaStatus(const QString &arquivo) override;
    void completaStatus(const LinhaStatus &linha) override;
    void defineRotulo(const QString &rotulo) override;
    void progressoParte(int linhas) override;
    void progressoTodos(int atual, int maximo) override;
    void processaEventos() override;
    void mostra(LocalGeracao local) override;
    void defineCaminho(const QString &texto) override;
    void emExecucao(bool executando) override;
    void mostraImprimirErros(bool visivel) override;
    void errosAtualizados(int linhas) override;

protected:
    JanelaGeracao(Conexao &conexao, QWidget *pai);
    Conexao &conexao() const { return m_conexao; }
    // After setupUi: finds the shared widgets, names the "Gerar ... por" choice, connects.
    void ligaComuns(const QString &nomeGeraPor, const QString &tituloGeraPor);
    // After ligaComuns: the grid shows the run's error list; `chavePercentual` keeps the
    // pane's share in TCERSPARAM.INI.
    void ligaErros(const ListaErros &lista, const QString &chavePercentual);
    void fechaErros();
    void abreErros();
    // The pane's share as it was when last open, into the settings being saved.
    void gravaPercentualErros(IniWindows &ini) const;
    virtual SistemaPacote sistema() const = 0;
    // What changes a PAD layout, for reading the output folder's files (checks, viewer).
    virtual ContextoPAD contextoArquivos() const { return {}; }
    // A folder picked in the dialog, ending with the separator as the folder boxes keep it.
    QString PastaEscolhida(const QString &atual);
    // The settings file of the generation windows (TCERSPARAM.INI in the data folder).
    static QString arquivoParametros();

    // The window's own parts.
    virtual void FormShow() = 0;
    virtual void FormClose() = 0;
    // Asks the run at work to stop after its current file.
    virtual void pedeParada() = 0;

    void mostraPainel();
    QComboBox *m_geraPor = nullptr;
    bool m_executando = false;
    bool m_fechaAoTerminar = false; // closing was asked for during the run

    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Conexao &m_conexao;
    QTreeWidgetItem *m_ilst = nullptr;
    bool m_mostrada = false;
    ModeloErros *m_erros = nullptr;
    QString m_chavePercentual;
    // The share the list had when the error pane was last open (0: never opened).
    int m_ultimoPercentual = 0;
    ExecucaoGerada m_execucao;
};

// The error print-out of a run: its rows by file and record key, under the house header
// with the client (CADCLI) and the period of the run; `sistema` ("SIAPC", "LICITACON") names
// the files in the title.
Relatorio RelatorioErros(Conexao &conexao, const ListaErros &lista, const QString &sistema, const QString &exercicio,
                         const QString &periodo);

#pragma once
#include "common/Excecoes.h"
#include "pad/ErrosPAD.h"
#include "pad/InterfaceGeracao.h"
#include "pad/LayoutPAD.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

class ArquivoTexto;
class Consulta;
class Tdm;

// The user's choices for a run, as the window (or the command line) holds them.
struct EscolhasPAD
{
    QSet<QString> itens;  // names of the ticked files ("EMPENHO", "ORGAO", ...)
    int bimestre = 0;     // 1 to 6; 0 when none is chosen
    QDate inicio, fim;    // the period edits
    bool porGrupo = false;
    QString empresa;      // entity code as typed
    QString grupo;        // group code as typed
    QString caminho;      // output folder as typed
    QString caminhoAnt;   // previous year's folder as typed
};

// A run stopped between files (cancel request, missing previous-year file): the driver
// reports it as a cancellation.
class GeracaoCancelada : public AbortoSilencioso
{
};

enum class ResultadoPAD { Sucesso, ComErros, NenhumArquivo, Cancelado, Recusado };

class TdmPAD;

// One item of the check list, in run order.
struct ItemPAD
{
    enum Condicao { Sempre, NaoCamara, SextoBimestre };
    QString nome;
    void (TdmPAD::*escritor)() = nullptr; // null until the file's writer exists
    Condicao condicao = Sempre;
};
const QVector<ItemPAD> &ItensPAD();
// The items whose writers exist, in order.
QStringList ItensDisponiveisPAD();

// A PAD file: its name, status label, record length and where its previous-year lines come from.
struct ArquivoPAD
{
    QString arquivo;
    QString rotulo;
    int tamanhoRegistro = 0;
    QString arquivoAnterior;       // empty: no previous-year merge
    bool cabecalhoRemessa = false; // 130-character header with the submission number
};

// Where a writer puts its data lines; counts them.
class SaidaPAD
{
public:
    SaidaPAD(ArquivoTexto &arquivo, int &contador) : m_arquivo(arquivo), m_contador(contador) {}
    void linha(const QString &texto);

private:
    ArquivoTexto &m_arquivo;
    int &m_contador;
};

using EscreveRegistro = std::function<void(const Consulta &, SaidaPAD &)>;

// The PAD generation data module: run state, validation, the writer skeleton and the writers.
class TdmPAD
{
public:
    explicit TdmPAD(Tdm &dm);

    void defineInterface(InterfaceGeracao *ui) { m_ui = ui ? ui : &m_semInterface; }
    InterfaceGeracao &ui() { return *m_ui; }

    // Run-wide parameters from TCERS_PARAM (read when the generation window opens).
    void CarregaParametros();
    QString CampoContaDisp = QStringLiteral("a.CONTA,");
    QString ParamSIAPC = QStringLiteral("V");
    QString ParamCadRelacFicha = QStringLiteral("N");
    QString ParamRubZeros = QStringLiteral("0");
    QString ParamMunicipio;

    // Run state.
    QString ANO;
    QString CaminhoTXT;    // output folder, ends with '\'
    QString CaminhoTXTAnt; // previous year's folder, ends with '\' during a run
    QString zeros = QStringLiteral("000000");
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim; // dd.mm.yyyy
    int Mes_Inicio = 0, Mes_Fim = 0;
    QString FILTRO_EMPRESA;
    int TIPO_ENTIDADE = 0;
    QString CNPJ;
    QString NOMEENTIDADE;
    QString CODIGO_REMESSA;
    int vCount = 0;
    bool ARQUIVOEXPORTAR = false;
    // Set by "Cancelar" or a termination signal (from any thread); seen between batches of rows.
    std::atomic<bool> Parar = false;
    EscolhasPAD escolhas;

    ListaErrosPAD cdsXML_Erros;

    // What each writer of the last run cost, for the benchmark: its main query and the
    // time of the whole writer (its own look-ups included).
    struct MedicaoEscritor
    {
        QString item;
        QString consulta;
        qint64 nanossegundos = 0;
        int linhas = 0;
    };
    QVector<MedicaoEscritor> medicoes;
    // Where the error list of the last run was saved (empty when it could not be).
    QString caminhoLogErros;

    // Validates the choices and prepares the run state. A failed choice shows its message,
    // sends the user to the right place and aborts silently; true when the database holds
    // an error that forbids generation.
    bool TEM_ERRO(const EscolhasPAD &escolhasUsuario);
    // The run.
    ResultadoPAD GERA_PAD();
    // The entities of a group as "(pEMPRESA=1 OR pEMPRESA=3)"; empty when none.
    QString FiltroGrupo(const QString &prefixo, const QString &grupo);
    // FILTRO_EMPRESA with the table name replaced by a query's alias.
    QString Filtro(const QString &alias) const;
    void ReiniciaErros();

    // Header and trailer lines.
    QString Cabecalho(bool comRemessa = false) const;
    QString Finalizador(int contagem) const;

    // The writer skeleton: status, file, header, previous-year lines, one or more lines per
    // row of the query, trailer, status, cancel check. An empty query: header and trailer only.
    void GravaArquivo(const ArquivoPAD &arquivo, const QString &sql, const EscreveRegistro &registro);
    void GravaArquivo(const ArquivoPAD &arquivo, const QString &sql, const LayoutPAD &layout);
    void AtualizaStatus(const QString &arquivo, StatusArquivo status);

    // The entity type of the reported entity (text, empty when none), and its CGC.
    QString TipoEntidadeLookup(bool tentaOutrosTipos, QString *cgc = nullptr);

    // Budget execution files.
    void EMPENHO();
    void LIQUIDAC();
    void PAGAMENT();

    // Budget structure files.
    void ORGAO();
    void UNIORCAM();
    void FUNCAO();
    void SUBFUNC();
    void PROGRAMA();
    void PROJATIV();
    void RUBRICA();
    void RECURSO();

    // Creditor and account files.
    void CREDOR();
    void CTA_DISP();
    void CTA_OPER();

    // Expense balance and decree files.
    void BAL_DESP();
    void DECRETO();

private:
    void MesclaAnterior(const ArquivoPAD &arquivo, ArquivoTexto &saida);
    void VerificaCancelamento();
    bool ExecutaVerificacoes();
    void CorrigeCodigos();
    int IncrementaRemessa();
    // Ends a run stopped by a cancel request: the error list saved, the message shown.
    ResultadoPAD Cancela();
    void avisaProgresso(bool forca = false);
    [[noreturn]] void Recusa(const QString &mensagem, LocalGeracao local);

    Tdm &m_dm;
    InterfaceGeracao m_semInterface;
    InterfaceGeracao *m_ui = &m_semInterface;
    int m_arquivosFeitos = 0;
    QString m_consultaAtual;
    QElapsedTimer m_relogio;
};

extern TdmPAD *dmPAD;

// The period of a bimonth (1 to 6) of a year.
QPair<QDate, QDate> PeriodoBimestre(int bimestre, int ano);

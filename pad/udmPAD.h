#pragma once
#include "common/Excecoes.h"
#include "common/Observador.h"
#include "common/Periodo.h"
#include "data/Entidades.h"
#include "geracao/ListaErros.h"
#include "geracao/InterfaceGeracao.h"
#include "formatos/LayoutPAD.h"
#include "formatos/RegistrosPAD.h"
#include "pacote/ExecucaoGerada.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ArquivoTexto;
class LeitorParalelo;
class RegistroConsulta;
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

class TdmPAD;

// One item of the check list, in run order.
struct ItemPAD
{
    enum Condicao { Sempre, NaoCamara, SextoBimestre };
    QString nome;
    void (TdmPAD::*escritor)() = nullptr; // null until the file's writer exists
    Condicao condicao = Sempre;
    QString anterior; // last December's file whose records come first; empty: none
    // Last December's files the writer reads on its own: checked before the run like `anterior`.
    QStringList fontes = {};
    // Files written right after the item's own, with it.
    QVector<QPair<QString, void (TdmPAD::*)()>> seguintes = {};
};
const QVector<ItemPAD> &ItensPAD();
// The items whose writers exist, in order.
QStringList ItensDisponiveisPAD();

// A PAD file: its name, status label, record length, header kind and the key that names
// a record in the error list.
struct ArquivoPAD
{
    QString arquivo;
    QString rotulo;
    int tamanhoRegistro = 0;
    bool cabecalhoRemessa = false; // 130-character header with the submission number
    std::function<QString(const RegistroConsulta &)> chave = {}; // empty: the line number
    // Checks whose error-list rows belong to this file, or work its query needs done first: run
    // once the file is open, before its header.
    std::function<void()> verificacoes = {};
    // A file whose records are rebuilt from last December's file (`ItemPAD::anterior`): the
    // length of that file's records, and how one of its lines becomes a record here.
    int tamanhoAnterior = 0;
    std::function<void(const QByteArray &origem, QByteArray &registro)> reconstroi = {};
};

// Where a writer puts its data lines: bytes of the court's code page, counted. A record
// whose amount does not fit its field is reported in the error list under its key.
class SaidaPAD
{
public:
    SaidaPAD(TdmPAD &pad, const ArquivoPAD &arquivo, QByteArray &bytes, int &contador)
        : m_pad(pad), m_arquivo(arquivo), m_bytes(bytes), m_contador(contador)
    {
    }
    // A record given whole.
    void linha(const QString &texto);
    // A record built field by field.
    template <typename Monta> void monta(Monta &&monta)
    {
        MontadorLinha m(m_bytes);
        monta(m);
        fecha(!m.valorNaoCoube());
    }
    // The current row through a layout (its columns resolved at the first row).
    void registro(const LayoutPAD &layout);
    void defineAtual(const RegistroConsulta *linha) { m_atual = linha; }

private:
    void fecha(bool valoresCouberam);

    TdmPAD &m_pad;
    const ArquivoPAD &m_arquivo;
    QByteArray &m_bytes;
    int &m_contador;
    const RegistroConsulta *m_atual = nullptr;
    const LayoutPAD *m_layout = nullptr;
    std::optional<LayoutResolvido> m_resolvido;
};

// A file as its record description names it.
ArquivoPAD ArquivoDe(const DescricaoPAD &descricao, const QString &rotulo,
                     std::function<QString(const RegistroConsulta &)> chave = {});

using EscreveRegistro = std::function<void(const RegistroConsulta &, SaidaPAD &)>;
// The data lines of a file not read from one query: written to the output, `grava` flushing
// them as they grow; true when there was data.
using CorpoArquivo = std::function<bool(SaidaPAD &, const std::function<void()> &grava)>;

// The PAD generation data module: run state, validation, the writer skeleton and the writers.
class TdmPAD
{
public:
    explicit TdmPAD(Tdm &dm);
    ~TdmPAD();

    void defineInterface(InterfaceGeracao *ui) { m_ui = ui ? ui : &m_semInterface; }
    InterfaceGeracao &ui() { return *m_ui; }
    Tdm &dm() { return m_dm; }
    // Told of each step of the code repair; none by default.
    void defineObservador(ObservadorExecucao *observador) { m_observador = observador; }

    // Run-wide parameters from TCERS_PARAM (read when the generation window opens).
    void CarregaParametros();
    // What of the parameters and choices changes a record layout, and a file's description.
    ContextoPAD Contexto() const;
    // The run's files checked against each other; the findings join the error list.
    void ConfereExecucao();
    // Whether a run ends with those checks (the tests of a writer alone turn them off).
    bool ConfereAoFinal = true;
    DescricaoPAD Descricao(QStringView arquivo) const;
    QString CampoContaDisp = QStringLiteral("a.CONTA,");
    QString ParamSIAPC = QStringLiteral("V");
    QString ParamCadRelacFicha = QStringLiteral("N");
    QString ParamRubZeros = QStringLiteral("0");
    QString ParamMunicipio;

    // Run state.
    QString ANO; // CADCLI.MEXER as read at the run's start
    // The year the run reports, as the records write it.
    QString exercicio() const { return ANO.trimmed(); }
    QString CaminhoTXT;    // output folder, ends with '\'
    QString CaminhoTXTAnt; // previous year's folder, ends with '\' during a run
    QString zeros = QStringLiteral("000000");
    Periodo periodo;
    FiltroEntidade FILTRO_EMPRESA;
    int TIPO_ENTIDADE = 0;
    QString CNPJ;
    QString NOMEENTIDADE;
    QString CODIGO_REMESSA;
    int vCount = 0;
    bool ARQUIVOEXPORTAR = false;
    // Set by "Cancelar" or a termination signal (from any thread); seen between batches of rows.
    std::atomic<bool> Parar = false;
    EscolhasPAD escolhas;

    ListaErros cdsXML_Erros;

    // What each writer of the last run cost, and the end-of-run checks.
    QVector<MedicaoEscritor> medicoes;
    // Where the error list of the last run was saved (empty when it could not be).
    QString caminhoLogErros;
    // The files the last run wrote, for its package.
    ExecucaoGerada execucao;

    // Validates the choices and prepares the run state; true when the run is refused: a
    // failed choice (its message shown, the user sent to the right place) or an error of
    // the database that forbids generation (listed in the memo, shown).
    bool TEM_ERRO(const EscolhasPAD &escolhasUsuario);
    // The run.
    ResultadoGeracao GERA_PAD();
    // FILTRO_EMPRESA against a query's alias.
    QString Filtro(const QString &alias) const;
    void ReiniciaErros();

    // Header and trailer lines.
    QByteArray Cabecalho(bool comRemessa = false) const; // in the court's code page
    QString Finalizador(int contagem) const;

    // The writer skeleton: status, file, header, previous-year lines, one or more lines per
    // row of the query, trailer, status, cancel check. An empty query: header and trailer only.
    void GravaArquivo(const ArquivoPAD &arquivo, const QString &sql, const EscreveRegistro &registro);
    void GravaArquivo(const ArquivoPAD &arquivo, const QString &sql, const LayoutPAD &layout);
    void GravaArquivo(const ArquivoPAD &arquivo, const CorpoArquivo &corpo);
    // `linhas`: the lines of the file when the caller knows them; otherwise they are counted.
    void AtualizaStatus(const QString &arquivo, StatusArquivo status, int linhas = -1);
    // Each row of a query, fetched on the reading thread while this one works, with the
    // window kept painting and "Cancelar" seen between batches; `aposLote` runs after each
    // batch. True when there was a row.
    bool PercorreLinhas(const QString &sql, const std::function<void(const RegistroConsulta &)> &porLinha,
                        const std::function<void()> &aposLote = {});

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

    // Trial balance files.
    void BAL_VER();
    void BVER_ENC();

    // Revenue files. The resource column of the revenue rows and of the deduction rows, as
    // the revenue statements select them.
    void BAL_REC();
    void RECEITA();
    QString campo_RECURSO_VINCULADO;
    QString campo_RECURSO_VINCULADO_EXTRA;

    // Extra-budgetary, journal, register and read-me files.
    void RD_EXTRA();
    void TCE_4111();
    void CADASTRO();
    void LEIAME();

    // Previous-period files, rebuilt from last December's files.
    void BREC_ANT();
    void REC_ANT();
    void BRUB_ANT();
    void BVER_ANT();

private:
    // Last December's lines: copied (cut to the record) or rebuilt after the header. True
    // when the file was not empty.
    bool MesclaAnterior(const ArquivoPAD &arquivo, const QString &nomeAnterior, ArquivoTexto &saida);
    // Each line of last December's file but its header and trailer, as bytes without the line
    // end, with its line number. False when the file is empty.
    bool LeAnterior(const QString &nomeAnterior, const std::function<void(const QByteArray &, int)> &porLinha);
    [[noreturn]] void FalhaImportacao();

    // Units without the court's code: their records are left out, so each is reported.
    void AvisaUnidadesSemCodigoTCE();
    // Last December's files the ticked items need: checked before any file is written.
    void VerificaAnteriores();
    // Whether the run writes the item: ticked, with a writer, and its condition holds.
    bool SeraEscrito(const ItemPAD &item, int tipoEntidade) const;
    // TABEMPRESA.TIPO of the reported entity (of the group's prefeitura); 0 when none.
    int LeTipoEntidade();
    void VerificaCancelamento();
    // The checks that come with the run; a failed one refuses it (GeracaoRecusada).
    void ExecutaVerificacoes();
    void ValidaEscolhas(const EscolhasPAD &escolhasUsuario);
    void CorrigeCodigos();
    int IncrementaRemessa();
    // Ends a run stopped by a cancel request: the error list saved, the message shown.
    ResultadoGeracao Cancela();
    void avisaProgresso(bool forca = false);
    // Runs a blocking step (flushing a large file to disk) on another thread while the
    // window keeps painting.
    void AguardaComJanela(const std::function<void()> &passo);
    // The revenue statements' shared pieces.
    struct ConsultasReceita;
    // The revenue amounts per code, loaded once per run for both revenue files.
    struct SomasReceita;
    const SomasReceita &SomasDaReceita();
    std::shared_ptr<const SomasReceita> m_somasReceita;
    // The resource code of an account sheet, as the entity's resource coding forms it.
    QString RecursoFicha(const QString &alias) const;
    void DefineRecursosReceita();
    // Revenue data the files cannot carry as it is, reported under `arquivo`: codes with
    // letters, levels outside 1 to 11, forecast changes without a date, analytic codes that
    // several account sheets match (the lowest sheet is taken).
    void VerificaReceitas(const QString &arquivo);

    Tdm &m_dm;
    InterfaceGeracao m_semInterface;
    InterfaceGeracao *m_ui = &m_semInterface;
    ObservadorExecucao *m_observador = nullptr;
    int m_arquivosFeitos = 0;
    int m_totalArquivos = 0; // the files of this run, for the overall progress
    QString m_obsLeiame;      // the long observation of the register's last row
    QString m_consultaAtual;
    const ItemPAD *m_itemAtual = nullptr;
    std::unique_ptr<LeitorParalelo> m_leitor; // one per run, with its own connection
    QElapsedTimer m_relogio;
};


// A query column of an amount as exact decimal text: the database driver renders scaled
// numbers through double, which turns 200000.00 into "2e+05".
QString Exato(const QString &expressao, const QString &nome);

// The period of a bimonth (1 to 6) of a year.
QPair<QDate, QDate> PeriodoBimestre(int bimestre, int ano);

#pragma once
#include "common/Excecoes.h"
#include "common/Mensagens.h"

#include <QString>

// Status of a file in the status list.
enum class StatusArquivo { ComErros = 0, Gerado = 1, SendoPreenchido = 2, SemInformacao = 3 };

// A completed row of the status list.
struct LinhaStatus
{
    QString arquivo;
    StatusArquivo status;
    int linhas = 0;
    QString data;    // today, dd/mm/yyyy
    QString tamanho; // "#,0.00 Kb"
    QString caminho; // full path
};

// Places of the generation window a check can send the user to.
enum class LocalGeracao { Nenhum, AbaArquivos, AbaGeracao, AbaErros, Bimestre, Empresa, Grupo, Caminho, CaminhoAnt };

// What a generation run needs of whoever runs it: the window, the command line or a test.
// The core calls it; only the window adapter touches widgets.
class InterfaceGeracao
{
public:
    virtual ~InterfaceGeracao() = default;

    // Status list.
    virtual void limpaStatus() {}
    virtual void adicionaStatus(const QString &arquivo) { (void)arquivo; }
    virtual void completaStatus(const LinhaStatus &linha) { (void)linha; }
    // The label of the writer at work.
    virtual void defineRotulo(const QString &rotulo) { (void)rotulo; }
    // Progress of the current file (rows written so far; the total is not known ahead)
    // and of the whole run.
    virtual void progressoParte(int linhas) { (void)linhas; }
    virtual void progressoTodos(int atual, int maximo) { (void)atual, (void)maximo; }
    // Lets the user act now: repaint and handle pending clicks ("Cancelar").
    virtual void processaEventos() {}

    // Moves the user to a place of the window after a failed check.
    virtual void mostra(LocalGeracao local) { (void)local; }
    // Adds a line to the memo of database problems found before a run.
    virtual void adicionaErroMemo(const QString &linha) { (void)linha; }
    // The folder texts as the check normalised them.
    virtual void defineCaminho(const QString &texto) { (void)texto; }
    virtual void defineCaminhoAnt(const QString &texto) { (void)texto; }
    // Running state: start button, error print-out button.
    virtual void emExecucao(bool executando) { (void)executando; }
    virtual void mostraImprimirErros(bool visivel) { (void)visivel; }
    // The run's error list changed: emptied (0) or a row added.
    virtual void errosAtualizados(int linhas) { (void)linhas; }
    // What the run tells the user: a refusal, its closing message. The window and the
    // command line show it as any other message.
    virtual void avisa(const QString &titulo, const QString &texto, Icone icone) { MostraMensagem(titulo, texto, icone); }
};

// A run refused before it wrote anything: thrown where a check fails; the run catches it,
// tells the user (InformaRecusa) and reports Recusado. An empty text: the reasons are on
// screen already (the memo of database problems) and the user is only sent to them.
class GeracaoRecusada : public Erro
{
public:
    GeracaoRecusada(const QString &texto, LocalGeracao local, const QString &titulo = kAtencao,
                    Icone icone = Icone::Informacao)
        : Erro(texto), local(local), titulo(titulo), icone(icone)
    {
    }
    LocalGeracao local;
    QString titulo;
    Icone icone;
};

// The refusal's message, then the user sent where it points.
void InformaRecusa(InterfaceGeracao &ui, const GeracaoRecusada &recusa);

// A run stopped between files (cancel request, missing previous-year file): the driver
// reports it as a cancellation.
class GeracaoCancelada : public AbortoSilencioso
{
};

// What one writer of a run cost, for tcers-gerar --medir: the whole writer's time (its own
// look-ups included), its main query and the lines it wrote.
struct MedicaoEscritor
{
    QString item;
    QString consulta;
    qint64 nanossegundos = 0;
    int linhas = 0;
};

enum class ResultadoGeracao { Sucesso, ComErros, NenhumArquivo, Cancelado, Recusado };

// The closing message of a run that went to the end, and its result.
// `complemento`: what else the run did, said after the result.
ResultadoGeracao ConcluiGeracao(InterfaceGeracao &ui, bool houveErro, bool exportou, const QString &complemento = {});

// Why a folder typed in a window cannot be used (`papel`: what the folder is for, as in
// "Informe a pasta <papel>."); empty when it can. The message names the folder.
QString ProblemaPasta(const QString &pasta, const QString &papel);
inline const QString kPapelSaida = QStringLiteral("onde salvar os arquivos");
inline const QString kPapelAnterior = QStringLiteral("dos arquivos de dezembro do ano anterior");
// The closing message of a run stopped by the user.
ResultadoGeracao CancelaGeracao(InterfaceGeracao &ui);

// Adds ("2") or completes a file's row of the status list: its line count (counted when
// `linhas` is -1), today's date, its size and path; a file of no lines reports "3".
void AtualizaStatusArquivo(InterfaceGeracao &ui, const QString &pasta, const QString &arquivo, StatusArquivo status,
                           int linhas = -1);

#pragma once
// The LicitaCon generation data module: run state, error list and the writer skeleton the
// file writers share.
#include "common/ArquivoTexto.h"
#include "data/Entidades.h"
#include "formatos/RegistrosLicitacon.h"
#include "licitacon/DocumentosLicitacon.h"
#include "formatos/LayoutLicitacon.h"
#include "geracao/ListaErros.h"
#include "geracao/InterfaceGeracao.h"
#include "pacote/ExecucaoGerada.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class LeitorParalelo;
class RegistroConsulta;
class Tdm;

// One LicitaCon file: its name, the step label and the subject its error rows carry.
struct ArquivoLicitacon
{
    QString arquivo; // "PESSOAS.txt"
    QString rotulo;  // "1.1. PESSOAS "
    QString tipo;    // "PESSOAS"
};

// The user's choices for a run, as the window (or the command line) holds them.
struct EscolhasLicitacon
{
    QString fim; // end date as typed, dd/mm/yyyy
    bool porGrupo = false;
    QString empresa;
    QString grupo;
    QString caminho; // output folder as typed
    bool marcaEnviados = true; // false: the files only (a dry run)
};

// Judgement criterion and object type of a bid ("MPR.CSE", "NSA.OUS"...) from its modality
// code, works flag ("S") and criterion text in lower case; empty for the modalities without one.
QString TIPO_JULGAMENTO(const QString &modalidade, const QString &obra, const QString &criterio);

class TdmLicitacon;
// One file of the run, in order; its writer is null until it exists.
struct EscritorLicitacon
{
    QString arquivo;
    void (TdmLicitacon::*escritor)() = nullptr;
};
const QVector<EscritorLicitacon> &EscritoresLicitacon();

// The checks of one row: each failed check calls INCLUI_ERRO.
using VerificaLinhaLic = std::function<void(const RegistroConsulta &)>;
// A row the file leaves out altogether (no checks, no line): true to skip it.
using PulaLinhaLic = std::function<bool(const RegistroConsulta &)>;

class TdmLicitacon
{
public:
    explicit TdmLicitacon(Tdm &dm);
    ~TdmLicitacon();

    void defineInterface(InterfaceGeracao *ui) { m_ui = ui ? ui : &m_semInterface; }

    // Run state.
    QString ANO;
    QString CaminhoTXT; // output folder, ends with the separator
    bool ARQUIVOEXPORTAR = false;
    QString CNPJ;
    QString NOMEENTIDADE;
    QString Layout = QStringLiteral("1.4");
    // The run's layout version, as the record descriptions take it.
    ContextoLicitacon Contexto() const { return {Layout}; }
    FiltroEntidade FILTRO_EMPRESA;
    std::atomic<bool> Parar = false;
    bool ERRO_LICITACON = false;
    QDate DTFINAL; // the run's end date; its period starts on 1 January of that year
    QByteArray CABECALHO; // up to the line count, in the court's code page
    QString ANO_INICIAL_LIC = QStringLiteral("1899");

    ListaErros cdsXML_Erros{kLargurasErrosLicitacon};

    // FILTRO_EMPRESA against a query's alias.
    QString Filtro(const QString &alias) const;
    // One error row unless the file's record already has one; the file reports "0" anyway.
    void INCLUI_ERRO(const QString &seq, const QString &tipo, const QString &id, const QString &erro,
                     const QString &solucao);

    // The writer skeleton: status, the records of the query (each row checked first), the
    // header with the file's line count, the file written whole under its name, status,
    // cancel check. An empty query writes the header alone.
    void GravaArquivo(const ArquivoLicitacon &arquivo, const QString &sql, const LayoutLicitacon &layout,
                      const VerificaLinhaLic &verifica = {}, const PulaLinhaLic &pula = {});

    // The run: checks the choices (a refused one shows its message and returns Recusado),
    // writes the files in order, marks the bids and contracts reported as sent, reports.
    ResultadoGeracao GERA_LICITACON(const EscolhasLicitacon &escolhas);
    // The bids and contracts whose closing event the run reported, in one transaction.
    // Marks the bids and contracts the run closed as sent; says how many of each, or nothing.
    QString MARCA_ENVIADOS();
    // Where the error list of the last run was saved (empty when it could not be).
    QString caminhoLogErros;
    // The files and documents the last run wrote, for its package.
    ExecucaoGerada execucao;
    // What each writer of the last run cost, and the end-of-run checks.
    QVector<MedicaoEscritor> medicoes;

    // Person and commission files.
    void PESSOAS();
    void MEMBROCONS();
    void COMISSAO();
    void MEMCOMISSAO();

    // Bid files.
    void LICITACAO();
    void LICITANTE();
    void DOTACAO_LIC();
    void EVENTO_LIC();
    void DOCUMENTO_LIC();
    // Lot, item and proposal files.
    void LOTE();
    void ITEM();
    void PROPOSTA();
    void LOTE_PROP();
    void ITEM_PROP();
    // Contract files.
    void CONTRATO();
    void DOTACAO_CON();
    void EVENTO_CON();
    void DOCUMENTO_CON();
    void RESPONSAVEL_CON();
    void LOTE_CON();
    void ITEM_CON();
    void ALTERACAO();

    // The names the run's exported documents took; cleared at the start of every run.
    NomesDocumentosLic DocumentosExportados;
    // An empty error list, on screen and in the log.
    void ReiniciaErros();
    // Saves a row's document beside the files under its safe, unused name and returns the
    // name the record must carry; without a document nothing is saved and the safe name is
    // returned as it is.
    QString ExportaDocumento(const QByteArray &conteudo, const QString &nome);
    // Saves a document under a name already reserved. It takes that name just before the
    // file that lists it is written; a file that is not finished leaves none of its documents.
    void SalvaDocumento(const QString &nome, const QByteArray &conteudo);

    // The files of the run so far, for the overall progress.
    int arquivosFeitos = 0;
    int totalArquivos = 22;

private:
    ResultadoGeracao Gera(const EscolhasLicitacon &escolhas);

    Tdm &m_dm;
    InterfaceGeracao m_semInterface;
    InterfaceGeracao *m_ui = &m_semInterface;
    bool m_erroNoArquivo = false;
    LoteArquivos *m_documentos = nullptr; // those of the file at work
    QString m_consultaAtual;              // the main query of the file at work
    int m_linhasAtual = 0;
    std::unique_ptr<LeitorParalelo> m_leitor; // one per run, with its own connection
};

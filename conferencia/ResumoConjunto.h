#pragma once
// The figures of a set of court files on one page, read from the files themselves with the
// viewer's reader and totals, so that the summary shows what was packed and not what the
// database holds now. Amounts are cents.
#include "conferencia/RegraConferencia.h"

#include <QMap>
#include <QVector>

#include <array>
#include <optional>

struct TotalColunaResumo
{
    QString coluna;
    qint64 centavos = 0;
    bool exato = true; // false: some value did not read, or the sum does not fit
};

struct ArquivoResumo
{
    QString arquivo; // as the program names it
    bool lido = false;
    qint64 registros = 0;
    QVector<TotalColunaResumo> totais; // the amount columns, in record order
};

struct ReceitaResumo
{
    qint64 prevista = 0, atualizada = 0, arrecadada = 0;
};

struct DespesaResumo
{
    qint64 dotacaoInicial = 0, dotacaoAtualizada = 0, empenhado = 0, liquidado = 0, pago = 0;
};

struct RegraResumo
{
    QString codigo, mensagem;
    int achados = 0;
};

using MesesResumo = std::array<qint64, 12>;

struct ResumoConjunto
{
    FamiliaArquivo familia = FamiliaArquivo::Nenhuma;
    // From the headers (PAD's generation date and submission number: CADASTRO.txt's).
    QString cnpj, entidade, remessa;
    QDate inicio, fim, geracao;
    QString contabilista, crc; // CADASTRO.txt: who signs
    QVector<ArquivoResumo> arquivos;

    // PAD; each unset when the set lacks its file.
    std::optional<ReceitaResumo> receita;  // BAL_REC: the level-1 revenue codes
    std::optional<ReceitaResumo> deducoes; // BAL_REC: the deduction total (negative)
    std::optional<DespesaResumo> despesa;  // BAL_DESP
    // The movements of EMPENHO, LIQUIDAC and PAGAMENT dated in the set's year (the files list
    // earlier years' commitments too).
    std::optional<qint64> empenhadoAno, liquidadoAno, pagoAno;
    // BAL_VER: the closing balance of the analytic accounts by class, debit positive.
    std::optional<QMap<QChar, qint64>> saldosPorClasse;
    std::optional<MesesResumo> receitaPorMes; // RECEITA: level-1 codes, deductions netted
    std::optional<MesesResumo> pagoPorMes;    // PAGAMENT, dated in the set's year

    // LicitaCon.
    std::optional<qint64> licitacoes, lotes, itens, contratos, documentos;
    std::optional<qint64> homologado; // LOTE.txt
    std::optional<qint64> contratado; // CONTRATO.txt

    // The checks of the set.
    int regrasConferidas = 0, regrasComAchados = 0, regrasNaoConferidas = 0, achados = 0;
    QList<RegraResumo> regrasComProblemas;
};

// Reads every court file of the set once and runs the checks on it.
ResumoConjunto ResumeConjunto(const ConjuntoArquivos &conjunto);

// The window program draws RESUMO.pdf for the command line, which does not link the chart:
// tcers --resumo-pdf RESUMO.json RESUMO.pdf ORIGEM -platform offscreen.
inline constexpr char kOpcaoDesenhaResumo[] = "--resumo-pdf";

// The summary as JSON (amounts as decimal strings of cents, exact), for a program that draws
// the page without reading the files again; empty optional for a text that is no summary.
QByteArray ResumoParaJson(const ResumoConjunto &resumo);
std::optional<ResumoConjunto> ResumoDeJson(const QByteArray &json);

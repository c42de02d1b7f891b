#pragma once
// A comparison of two sets as the user reads it: the text of the command line, and one flat
// list of rows that the window's grid filters and the CSV writes.
#include "conferencia/ComparacaoConjuntos.h"

#include <QStringList>

struct LinhaComparacao
{
    // The kinds of change the grid filters by.
    enum Tipo { Arquivo, Cabecalho, Incluido, Excluido, Alterado, Total };
    Tipo tipo = Arquivo;
    QString arquivo;
    QString mudanca; // "arquivo incluído", "só cabeçalho", "registro alterado", "total", ...
    QString chave;
    QString campo;
    QString antes, depois;
    int linhaA = 0, linhaB = 0;
    bool jaNoTribunal = false;
};

// The rows of a comparison, file by file: the file's situation, its header's differences, its
// records (one row per changed field), its totals.
std::vector<LinhaComparacao> LinhasComparacao(const ComparacaoConjuntos &comparacao);
// The kind's name in the grid's filter and in the CSV ("Incluídos", ...).
QString NomeTipo(LinhaComparacao::Tipo tipo);
QString NomeSituacao(ArquivoComparado::Situacao situacao);

// The column names of the CSV (and the grid).
const QStringList &ColunasComparacao();
// A row's values in those columns.
QStringList ValoresLinha(const LinhaComparacao &linha);

// The comparison as text lines: the sets, a line per file, the header-only differences apart,
// then each changed file's records and totals.
QStringList TextoComparacao(const ComparacaoConjuntos &comparacao);

// The whole comparison as CSV with the viewer's rules, into `destino` (appears only complete).
// Throws Erro.
void GravaCsvComparacao(const ComparacaoConjuntos &comparacao, const QString &destino);

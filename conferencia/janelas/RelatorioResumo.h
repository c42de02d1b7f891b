#pragma once
// The summary of a set of court files on one page of the house report: who and when, the
// files with their totals, the key figures, revenue collected against expense paid by month
// (Qt Charts), the checks, and a line for the accountant's signature.
#include "conferencia/ResumoConjunto.h"
#include "janelas/ImprimeRelatorio.h"
#include "pacote/PacoteEnvio.h"

#include <QSizeF>

// `origem`: what the page is about, a package's name or a folder.
Relatorio RelatorioResumo(const ResumoConjunto &resumo, const QString &origem);
// The chart of revenue collected against expense paid, month by month to the set's last
// month, drawn for that size in millimetres.
QImage GraficoResumo(const ResumoConjunto &resumo, const QSizeF &milimetros);
// RESUMO.pdf's bytes.
QByteArray PdfResumo(const ResumoConjunto &resumo, const QString &origem);
// Preview, print and PDF of the summary.
void MostraResumo(const ResumoConjunto &resumo, const QString &origem, QWidget *pai = nullptr);
// The window program's drawing for the command line (kOpcaoDesenhaResumo): the summary's
// JSON in, the PDF out; 0 when written, 2 otherwise (the reason on stderr).
int DesenhaResumoPdf(int argc, char **argv);

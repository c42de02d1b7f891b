#pragma once
// A court file as the table accountants open in a spreadsheet: one row per record, a column
// per field, amounts as signed decimals and dates as dd/mm/yyyy, read through the same
// reader (and so the same record descriptions) as every other consumer of the files.
#include "conferencia/LeitorArquivo.h"

#include <QIODevice>
#include <QStringList>

// The columns of a format as the export (and a listing) shows them: fillers and PAD sign
// fields left out, the sign being part of its amount.
class ColunasExportadas
{
public:
    explicit ColunasExportadas(const FormatoRegistro &formato);

    const QStringList &nomes() const { return m_nomes; }
    int colunas() const { return int(m_campos.size()); }
    // The record field shown in column c, and its kind.
    int campo(int c) const { return m_campos[size_t(c)]; }
    NaturezaCampo natureza(int c) const { return m_naturezas[size_t(c)]; }
    // The values of one record in those columns: an amount "-1234,56", a date dd/mm/yyyy
    // (empty for PAD's empty date 30121899), any other field as written without its trailing
    // blanks. A value that does not read as its kind is given as written and reported.
    QStringList valores(const RegistroLido &registro, QList<Achado> *achados, const QString &arquivo) const;

private:
    std::vector<int> m_campos; // field index of each column
    std::vector<NaturezaCampo> m_naturezas;
    QStringList m_nomes;
};

struct ResultadoCsv
{
    bool lido = false;      // false: no court file, or unreadable; nothing was written
    qint64 registros = 0;   // rows written after the names
    QList<Achado> achados;  // the reader's, then the values that did not read as their kind
    QString erroGravacao;   // the output could not be written (device version)
};

// Amount in cents as the export writes it: "-1234,56".
QString DecimalCsv(qint64 centavos);
// The start of a CSV: the byte order mark and the row of column names.
QByteArray InicioCsv(const QStringList &nomes);
// One CSV row: fields joined by ";", quoted when they hold ";", a quote or a line break.
QByteArray LinhaCsv(const QStringList &campos);

// Streams the CSV of `arquivo` into `saida`. Files the reader finds malformed are exported
// as far as they read, with their findings.
ResultadoCsv ExportaCsv(const QString &arquivo, QIODevice &saida, const ContextoPAD &pad = {});
// The same into the file `destino`, which appears only once complete and never through a
// link. Refuses (throws Erro) a destination that is the court file itself; throws Erro when it
// cannot be written. An unreadable court file leaves `destino` untouched.
ResultadoCsv ExportaCsvArquivo(const QString &arquivo, const QString &destino, const ContextoPAD &pad = {});

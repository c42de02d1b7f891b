#pragma once
// The package of a completed run: a zip of the run's files (and LicitaCon's exported
// documents) with a manifest, written into the output folder and kept in the archive of
// packages, which is never overwritten.
//
// Names (CNPJ: the entity's 14 digits; ANO: four digits):
//   SIAPC/PAD  PAD_<CNPJ>_<ANO>_B<bimestre>.zip        PAD_87913452000142_2018_B6.zip
//   LicitaCon  LICITACON_<CNPJ>_<ANO>_<aaaammdd>.zip   LICITACON_87913452000142_2018_20181231.zip
// A run by group of entities has _G<grupo> after the CNPJ (PAD_87913452000142_G1_2018_B6.zip).
// In the output folder a new package of the same period replaces the earlier one, as the
// run replaced its files. The archive is <parent of the output folder>/pacotes/<ANO>/: a
// package whose name is taken there gets the time it was made, <nome>_<aaaammdd-hhmmss>.zip
// (and _2, _3, ... after that), so every package made stays as it was; a package holding
// the very files of one already there is not kept twice.
//
// The manifest, MANIFESTO.txt inside the zip (UTF-8, CR LF): the package, the system, the
// entity, the period, when it was made and how many errors the run listed, then one line
// per file: ARQUIVO;LINHAS;BYTES;SHA256 (LINHAS as the status list counts them, "-" for a
// document and for RESUMO.pdf).
//
// RESUMO.pdf, the one-page summary of the packed files, is drawn by whoever packs: drawing it
// takes the window side's chart, which the core does not link.
#include "formatos/RegistrosPAD.h"
#include "pacote/ExecucaoGerada.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

struct ResumoConjunto;

inline const QString kNomeManifesto = QStringLiteral("MANIFESTO.txt");
inline const QString kNomeResumo = QStringLiteral("RESUMO.pdf");

// The PDF of the summary of the files being packed, under the package's name; empty when it
// could not be drawn.
using DesenhaResumo = std::function<QByteArray(const ResumoConjunto &resumo, const QString &pacote)>;

// The package's name. Throws Erro when the run has no valid year.
QString NomePacote(const ExecucaoGerada &execucao);
// The archive of the packages made from an output folder: "pacotes" beside it (the
// folder keeps what was packed; whether it was sent is the user's to say).
QString PastaPacotes(const QString &pastaSaida);

struct PacoteGerado
{
    QString nome;
    QString caminho;   // in the output folder
    QString arquivado; // the archive's copy
    QByteArray manifesto;
};

// Makes the package of a completed run from its files as the run left them: a file changed
// or removed since is refused, so that the package is what the run wrote. With `resumo`, the
// package holds RESUMO.pdf of those files. Throws Erro.
PacoteGerado Empacota(const ExecucaoGerada &execucao, const QDateTime &agora = QDateTime::currentDateTime(),
                      const DesenhaResumo &resumo = {});

// The summary of an archived package's files, read from a copy taken out of the zip with the
// installation's PAD layout. Throws Erro when the package cannot be read.
ResumoConjunto ResumoDoPacote(const QString &zip, const ContextoPAD &pad = {});

struct PacoteArquivado
{
    QString caminho;
    QString nome;
    QString ano;
    QDateTime data;    // when it was made (from its manifest; else the file's time)
    QString manifesto; // its text, or why it could not be read
};

// The archived packages of a system, newest first.
QVector<PacoteArquivado> PacotesArquivados(const QString &pastaSaida, SistemaPacote sistema);

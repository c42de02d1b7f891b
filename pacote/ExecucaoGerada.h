#pragma once
// What a generation run wrote, kept by its data module for the run's package.
#include "formatos/RegistrosPAD.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

enum class SistemaPacote { PAD, LicitaCon };

// A file of the run as it was when the run finished with it.
struct ArquivoExecucao
{
    QString nome;        // name in the output folder
    int linhas = -1;     // lines as the status list counts them; -1 for an exported document
    qint64 tamanho = -1; // bytes
    QDateTime modificado;
};

struct ExecucaoGerada
{
    SistemaPacote sistema = SistemaPacote::PAD;
    // Went through every file and ended with files to send: only such a run is packaged.
    bool completa = false;
    QString pasta; // output folder, native, without a final separator
    QString cnpj;
    QString entidade;
    QString grupo; // the group of entities of a run by group; empty for one entity
    QString ano;      // exercise year (PAD) or year of the end date (LicitaCon)
    int bimestre = 0; // PAD
    QDate inicio, fim;
    int erros = 0; // rows of the run's error list
    ContextoPAD pad; // how the run laid its PAD records out: the package's summary reads them so
    QVector<ArquivoExecucao> arquivos;

    // A run starting in that output folder (as the run writes it, with its final separator).
    void inicia(SistemaPacote sistemaRun, const QString &pastaSaida);
    // A file the run has just finished, as it is now on disk; `linhas` -1 for a document.
    // The same name again (any case: the court's folders are Windows folders) replaces it.
    void registra(const QString &nome, int linhas);

private:
    // Case-folded name -> row of `arquivos`: a run registers thousands of documents. Rebuilt
    // when `arquivos` was filled without it.
    QHash<QString, qsizetype> m_indice;
};

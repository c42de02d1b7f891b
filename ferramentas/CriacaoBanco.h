#pragma once
#include <QString>
#include <QStringList>

// Builds development and demo databases from the SQL scripts compiled into the program.

// The schema's script number: what VERSAO holds in a database created here.
constexpr int kScriptSchema = 10980;

// Creates an empty database with every table of the schema. Throws Erro on failure
// (an existing file is an error unless substituir is set).
void CriaBancoVazio(const QString &arquivo, bool substituir);
// Runs the demo data scripts on a database created by CriaBancoVazio.
void CarregaDadosDemo(const QString &arquivo);
// Lays out a demo installation in the folder: Kova.ini in local mode, the year's database
// (ARQ2018), the previous year's (ARQ2017: the same municipality a year earlier) and the
// empty budget-table files of the year before (ARQ2016/PAD), which the previous year's
// December run merges. Returns the path of the year's database.
QString CriaInstalacaoDemo(const QString &pasta);

// The demo installation with its year of commitments, settlements, invoices and payments
// repeated `fator` times: a large municipality for measuring the writers.
QString CriaInstalacaoGrande(const QString &pasta, int fator);

// Runs SQL statements (separated by ';' at line ends) on a database through isql.
void ExecutaScript(const QString &arquivo, const QString &sql);

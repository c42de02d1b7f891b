#pragma once
#include <QString>

// The December files of the year before an installation's first year with this program: the
// seven budget-table files whose last-year lines the first year merges, with header and
// trailer only. The header names the entity as a run for it would (CNPJ without punctuation).
void GravaTabelasSemAnoAnterior(const QString &pasta, int ano, const QString &cnpj, const QString &nome);

#pragma once
// Which file, and which line of it, a row of a run's error list points to.
#include <QString>

#include <optional>

struct LocalErro
{
    QString arquivo; // a plain file name, found in the output folder whatever its case
    int linha = 0;   // from 1; 0 when the row names no line
};

// Rows of file "CONFERENCIA" carry their place in the key as "ARQUIVO.TXT:LINHA" (see
// ChaveAchado: line 0 for the file as a whole, "#n" after a repeated place); any other
// row names its file by TIPO (the name without ".TXT"). Nothing for a key or a file name that
// is not a plain name in the folder.
std::optional<LocalErro> LocalDoErro(const QString &tipo, const QString &id);

// A row's key as a person reads it: a check's place as "BAL_DESP.txt, linha 2" (or "o arquivo
// todo"); any other key as it is.
QString ChaveLegivel(const QString &tipo, const QString &id);

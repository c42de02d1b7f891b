#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the court's files and of the suite's INI files.
// Encoding maps a character cp1252 cannot hold to '?'.
QByteArray ParaCp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);
// True when every character of the text exists in cp1252.
bool CabeEmCp1252(const QString &texto);

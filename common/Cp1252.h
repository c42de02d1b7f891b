#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the court's files and of the suite's INI files.
// Encoding maps a character cp1252 cannot hold to '?'.
QByteArray ParaCp1252(const QString &texto);
QString DeCp1252(const QByteArray &bytes);
// True when every character of the text exists in cp1252.
bool CabeEmCp1252(const QString &texto);
// The cp1252 byte of one UTF-16 unit, or -1 when cp1252 has no such character.
int CodigoCp1252(char16_t c);
// The byte of one character in a text field of a court file: a control character (below
// 0x20, and DEL) becomes a space, which no reader takes for a separator or an end of record;
// a character cp1252 lacks becomes '?'.
char ByteTextoCp1252(char16_t c);

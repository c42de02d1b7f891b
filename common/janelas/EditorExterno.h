#pragma once
#include <QString>

// Opens a file in the editor of Kova.ini's BLOCO_NOTAS (section TCERS), started directly and
// never through a shell; without that editor, in the desktop's program for the file. Errors
// are ignored: opening the file is a convenience.
void AbreNoEditor(const QString &arquivo);

#pragma once
#include <QString>

// Opens a file in the editor of Kova.ini's BLOCO_NOTAS (section TCERS), started directly and
// never through a shell; without that editor, in the desktop's program for the file. When
// neither opens it the user is told how to name an editor.
void AbreNoEditor(const QString &arquivo);

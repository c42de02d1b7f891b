/*
 * Opens a file in a configured editor or in the desktop default, swallowing every exception.
 */
#include "common/janelas/EditorExterno.h"

#include "data/Configuracao.h"
#include "data/IniWindows.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void AbreNoEditor(const QString &arquivo)
{
    try {
        if (arquivo.trimmed().isEmpty() || !QFileInfo::exists(arquivo))
            return;
        IniWindows kova;
        kova.carrega(CaminhoNativo(PastaPrograma() + QStringLiteral("Kova.ini")));
        const QString editor = kova.le(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS")).trimmed();
        // The configured editor is used only when its path exists, and the file goes to it as one
        // argument.
        if (!editor.isEmpty() && QFileInfo::exists(CaminhoNativo(editor)))
            QProcess::startDetached(CaminhoNativo(editor), {arquivo});
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    } catch (...) {
    }
}

/*
 * Opens a text file in the program named by BLOCO_NOTAS in the [TCERS] section of Kova.ini in the
 * program folder. When that entry is empty or names no existing file, the desktop's default
 * application opens the file instead, and a message tells the user when neither start succeeds.
 */
#include "janelas/EditorExterno.h"

#include "common/funcoes.h"
#include "data/Configuracao.h"
#include "common/Mensagens.h"
#include "data/IniWindows.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void AbreNoEditor(const QString &arquivo)
{
    // A blank or missing path returns silently, with no message.
    if (arquivo.trimmed().isEmpty() || !QFileInfo::exists(arquivo))
        return;
    IniWindows kova;
    kova.carrega(CaminhoNativo(PastaPrograma() + QStringLiteral("Kova.ini")));
    const QString editor = kova.le(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS")).trimmed();
    const bool aberto = !editor.isEmpty() && QFileInfo::exists(CaminhoNativo(editor))
                            ? QProcess::startDetached(CaminhoNativo(editor), {arquivo})
                            : QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    if (!aberto)
        MostraMensagem(QStringLiteral("Abrir no editor"),
                       QStringLiteral("Nenhum editor de texto abriu o arquivo %1. Informe o programa em BLOCO_NOTAS, na "
                                      "seção [TCERS] do Kova.ini.")
                           .arg(QDir::toNativeSeparators(arquivo)),
                       Icone::Aviso);
}

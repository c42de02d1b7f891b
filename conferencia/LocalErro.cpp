#include "conferencia/LocalErro.h"

#include <QRegularExpression>

namespace {
// A file name only: the error list must never lead the viewer out of the output folder.
bool NomeSimples(const QString &nome)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return forma.match(nome).hasMatch() && !nome.contains(QLatin1String(".."));
}
} // namespace

std::optional<LocalErro> LocalDoErro(const QString &tipo, const QString &id)
{
    const QString arquivo = tipo.trimmed();
    if (arquivo.compare(QLatin1String("CONFERENCIA"), Qt::CaseInsensitive) != 0) {
        if (!NomeSimples(arquivo))
            return std::nullopt;
        return LocalErro{arquivo + QStringLiteral(".TXT"), 0};
    }
    // Line 0 is the file as a whole; "#2", "#3"... tell apart findings of the same place.
    static const QRegularExpression chave(
        QStringLiteral("^\\s*([^:]+?)\\s*(?::\\s*([0-9]{1,9}))?(?:#[0-9]+)?\\s*$"));
    const QRegularExpressionMatch m = chave.match(id);
    if (!m.hasMatch() || !NomeSimples(m.captured(1)))
        return std::nullopt;
    return LocalErro{m.captured(1), m.captured(2).toInt()};
}

QString ChaveLegivel(const QString &tipo, const QString &id)
{
    if (tipo.trimmed().compare(QLatin1String("CONFERENCIA"), Qt::CaseInsensitive) != 0)
        return id;
    const std::optional<LocalErro> local = LocalDoErro(tipo, id);
    if (!local)
        return id;
    return local->arquivo + (local->linha > 0 ? QStringLiteral(", linha %1").arg(local->linha)
                                              : QStringLiteral(", o arquivo todo"));
}

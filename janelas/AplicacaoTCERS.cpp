#include "janelas/AplicacaoTCERS.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "data/TratadorExcecoes.h"
#include "janelas/Icones.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace {
void EncerraAplicacao()
{
    // Deferred: a box or a nested loop may be running when the request comes.
    QTimer::singleShot(0, qApp, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}
} // namespace

bool CarregaPortugues(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Debian's qt6-translations-l10n puts them in Qt's folder; an installation without Qt's
    // folder carries them beside the program.
    auto *traducao = new QTranslator(&app);
    for (const QString &pasta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")})
        if (traducao->load(QStringLiteral("qtbase_pt_BR"), pasta))
            return QCoreApplication::installTranslator(traducao);
    delete traducao;
    return false;
}

AplicacaoTCERS::AplicacaoTCERS(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TCE-RS"));
    setWindowIcon(IconePrograma());
    CarregaPortugues(*this);
    DefineAcaoTermino(&EncerraAplicacao);
}

bool AplicacaoTCERS::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const AbortoSilencioso &) {
        // The check already said what was wrong.
    } catch (...) {
        Tratador().trata(std::current_exception());
    }
    return false;
}

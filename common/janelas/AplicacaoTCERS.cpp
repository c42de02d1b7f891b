#include "common/janelas/AplicacaoTCERS.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/uAppException.h"

#include <QTimer>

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

AplicacaoTCERS::AplicacaoTCERS(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TCE-RS"));
    DefineAcaoTermino(&EncerraAplicacao);
}

bool AplicacaoTCERS::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const AbortoSilencioso &) {
        // The check already said what was wrong.
    } catch (...) {
        frmAppException().AppException(std::current_exception());
    }
    return false;
}

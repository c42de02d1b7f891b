#pragma once
#include <QApplication>

// Brazilian dates and numbers, and Qt's own dialogs and buttons in Portuguese (qtbase_pt_BR).
// False when Qt's translation was not found: its dialogs then speak English.
bool CarregaPortugues(QCoreApplication &app);

// The program's application object: every exception that escapes an event handler
// reaches the application-wide handler here instead of ending the program.
class AplicacaoTCERS : public QApplication
{
    Q_OBJECT
public:
    // Starts in Portuguese (CarregaPortugues).
    AplicacaoTCERS(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

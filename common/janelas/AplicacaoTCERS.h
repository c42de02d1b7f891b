#pragma once
#include <QApplication>

// The program's application object: every exception that escapes an event handler
// reaches the application-wide handler here instead of ending the program.
class AplicacaoTCERS : public QApplication
{
    Q_OBJECT
public:
    AplicacaoTCERS(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

#pragma once
// The command line of tcers-gerar: the help text and the options of the database commands.
#include <QString>
#include <QStringList>

namespace cli {

extern const char *const kAjuda;

struct Opcoes
{
    QString comando;
    int bimestre = 0;
    int mes = 0;
    QString entidade, grupo, saida, anterior, exercicio, fim;
    QStringList arquivos;
    bool medir = false;
    bool semMarcar = false;
    bool pacote = false;
    QString consultas, sql;
};

// False, with the message for the user, when the arguments make no command.
bool LeOpcoes(const QStringList &args, Opcoes &o, QString &erro);

} // namespace cli

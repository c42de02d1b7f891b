#pragma once
#include <QString>

class Conexao;

// Translates a database server message into the program's messages; true when at least
// one message was shown. `conexao`: the database whose maintenance lock explains a refusal.
bool TraduzErroBanco(const QString &mensagem, Conexao *conexao);

// A line feed followed by the text from the 1-based start position up to and including
// the next double quote (or to the end).
QString TrechoAteAspas(int posicao, const QString &texto);

// Upper-cases a-z only and keeps every other character (accented letters too), so that
// positions found in the result are positions in the original text.
QString MaiusculaAscii(const QString &texto);

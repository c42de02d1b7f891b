/*
 * Applies two rules of the court's chart of accounts: an account's level, read from where the
 * trailing zeros of its zero-padded first 13 characters begin, and a balance's net, placed on
 * whichever side prevails.
 */
#include "formatos/ContasTribunal.h"

int NivelConta13(const QString &balco)
{
    const QString conta = balco.left(13).leftJustified(13, QLatin1Char('0'));
    // Position (1-based) from which the characters through the 13th are all "0".
    struct Nivel
    {
        int desde;
        int nivel;
    };
    // The first entry whose zeros run from its position through the 13th wins: "1110000000000"
    // fails at positions 2 and 3 and gives level 3; no match gives 9.
    static const Nivel kNiveis[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {8, 6}, {10, 7}, {12, 8}};
    for (const Nivel &n : kNiveis) {
        bool zeros = true;
        for (int i = n.desde - 1; i < 13 && zeros; ++i)
            zeros = conta[i] == QLatin1Char('0');
        if (zeros)
            return n.nivel;
    }
    return 9;
}

QPair<qint64, qint64> SaldoLiquido(qint64 somaDevedora, qint64 somaCredora)
{
    return {somaDevedora > somaCredora ? somaDevedora - somaCredora : 0,
            somaCredora >= somaDevedora ? somaCredora - somaDevedora : 0};
}

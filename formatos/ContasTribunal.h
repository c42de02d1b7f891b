#pragma once
// Rules of the court's chart of accounts that the trial balance records apply.
#include <QPair>
#include <QString>

// Level of a court account code by its trailing zeros, over its first 13 characters. A code
// shorter than that counts as if completed with zeros on the right (a shorter code names a
// higher account).
int NivelConta13(const QString &balco);

// A balance given as its debit-side and credit-side sums, as the debit and credit columns
// write it: only the side that prevails holds the difference; a net of zero is zero in both.
QPair<qint64, qint64> SaldoLiquido(qint64 somaDevedora, qint64 somaCredora);

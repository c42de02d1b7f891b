#pragma once
#include <QDate>
#include <QString>

// The period a run reports, its first and last day; formatted only where it goes into SQL.
struct Periodo
{
    QDate inicio;
    QDate fim;

    // The engine's date literal, "dd.mm.yyyy" (empty for a date not set).
    QString sqlInicio() const { return inicio.toString(QStringLiteral("dd.MM.yyyy")); }
    QString sqlFim() const { return fim.toString(QStringLiteral("dd.MM.yyyy")); }
    // 0 for a date not set.
    int mesInicio() const { return inicio.month(); }
    int mesFim() const { return fim.month(); }
};

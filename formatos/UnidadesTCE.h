#pragma once
// The court's units of measure, as its LicitaCon tables publish them.
#include <QPair>
#include <QString>
#include <QStringList>

// The drop-down list of the court's unit codes: an empty first entry, then the 97 codes.
QStringList CodigosUnidadeTCE();
// Code and name of every unit of the legend: the drop-down list's codes plus BOT and KCAL.
QList<QPair<QString, QString>> UnidadesTCE();
// The legend beside the grid: two lines of guidance, an empty line, then code TAB name.
QString LegendaUnidadesTCE();

#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Consulta;

// A fixed-width record layout as data: each field names its column, its kind and width.
enum class TipoCampo {
    Texto,        // left-aligned, space-filled, cut at the width
    TextoAparado, // the same after trimming both ends
    Numerico,     // digits only, zero-filled on the left, rightmost digits kept
    Valor,        // amount: unsigned cents, zero-filled
    Data,         // ddmmyyyy; an empty date is 30121899
    Zeros,        // a zero filler
};

struct CampoLayout
{
    QString coluna;    // column of the query (ignored when `calculo` is set or for Zeros)
    TipoCampo tipo;
    int largura;
    // A value computed from the row instead of read from one column.
    std::function<QString(const Consulta &)> calculo = {};
};

using LayoutPAD = std::vector<CampoLayout>;

int TamanhoLayout(const LayoutPAD &layout);
QString MontaLinha(const LayoutPAD &layout, const Consulta &linha);
// One field formatted by its kind (the value as text: a date as dd/mm/yyyy, an amount as
// an exact decimal text).
QString FormataCampo(TipoCampo tipo, int largura, const QString &valor);

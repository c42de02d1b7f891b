#pragma once
// The LicitaCon record: fields joined by "|", one line per record, as data like the PAD
// layouts.
#include "formatos/DominioCampo.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class ColunasConsulta;
class RegistroConsulta;

// How a field's value is made from its column.
enum class TipoCampoLic {
    Texto,         // the column's text as the query returns it; null is empty
    Data,          // dd/mm/yyyy; null is empty
    Decimal,       // two decimals, comma, "-" when negative; null is empty
    Constante,     // the literal in `coluna`
    Digitos,       // digits only
    SemEspacos,    // every space removed
    SemQuebras,    // carriage returns and line feeds removed
    CodigoLimpo,   // no punctuation, spaces or accents, upper case
    DigitosZeros,  // cleaned, digits only, zero-filled on the left to `largura` (rightmost kept)
    ZerosEsquerda, // cut to `largura`, zero-filled on the left
};

struct CampoLicitacon
{
    QString coluna; // column of the query, or the literal of a constant
    TipoCampoLic tipo = TipoCampoLic::Texto;
    int largura = 0;
    bool so14 = false; // written only under layout "1.4"
    // A value computed from the row (its text then goes through `tipo`'s routine).
    std::function<QString(const RegistroConsulta &)> calculo = {};
    bool semSeparador = false; // the last field of a layout that ends without "|"
    // Upper case, unique in its record: the file viewer's column and the checker's accessor.
    // Empty: the column's name, or "CAMPO_" and the field's position (see RegistrosLicitacon.h).
    QString nome = {};
    // An amount that `calculo` writes as decimal text: readers total and check it like a
    // Decimal field, while `tipo` stays what keeps the written bytes as they are.
    bool valor = false;
    DominioCampo dominio = {}; // what the court accepts in it (see DominiosLicitacon.cpp)
};

using LayoutLicitacon = std::vector<CampoLicitacon>;

// A value as a field of a pipe-separated record: carriage returns and line feeds removed and
// "|" turned into a space (either would split the record and shift every later field), then
// the separator. A character cp1252 cannot hold becomes "?".
void CampoSeparado(QByteArray &linha, QStringView valor);

// The text of a field from a value, by its kind (Texto and Constante unchanged).
QString ValorCampoLic(TipoCampoLic tipo, int largura, const QString &valor);

// One layout resolved against a query's columns.
class LayoutLicitaconResolvido
{
public:
    LayoutLicitaconResolvido(const LayoutLicitacon &layout, const ColunasConsulta &colunas, bool layout14);
    // Appends the record of a row, its line end included.
    void monta(const RegistroConsulta &linha, QByteArray &saida) const;

private:
    struct Campo
    {
        const CampoLicitacon *campo;
        int indice; // -1: computed or constant
    };
    std::vector<Campo> m_campos;
};

// The header of every file of a run, up to the line count: CNPJ (14, zero-filled), first
// day of the year, last day of the end date's month, today, the entity's name; each
// followed by "|".
QByteArray CabecalhoLicitacon(const QString &cnpj, const QDate &fim, const QDate &hoje, const QString &nome);
// Layout "1.4" from the end of 2017 on, "1.3" before.
QString VersaoLayoutLicitacon(const QDate &fim);

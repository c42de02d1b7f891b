#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QAnyStringView>
#include <QStringView>
#include "formatos/DominioCampo.h"
#include <functional>
#include <vector>

class ColunasConsulta;
class RegistroConsulta;

// One fixed-width record being built, already in the court's code page (cp1252): each field
// is written straight into the line's bytes.
// A date field holding no date.
inline constexpr char kDataNulaPAD[] = "30121899";

class MontadorLinha
{
public:
    explicit MontadorLinha(QByteArray &destino) : m_saida(destino) {}

    // Left-aligned, space-filled, cut at the width. A line break or other control character
    // inside the text would split or end the record: it becomes a space. A character cp1252
    // cannot hold becomes '?'.
    void texto(int largura, QStringView valor);
    // Digits only, zero-filled on the left, the rightmost digits kept.
    void numerico(int largura, QStringView valor);
    // An amount: unsigned cents, zero-filled. One that does not fit is cut to its rightmost
    // digits like any number, and marked so that the writer reports it.
    void valor(int largura, qint64 centavos);
    // The same with a negative amount's "-" in the field's first position.
    void valorComSinal(int largura, qint64 centavos);
    // ddmmyyyy; a null date is 30121899.
    void data(const QDate &data);
    void zeros(int largura);
    // Written as it is (a computed part of variable width).
    void livre(QStringView valor);

    bool valorNaoCoube() const { return m_estouro; }

private:
    QByteArray &m_saida;
    bool m_estouro = false;
};

// A fixed-width record layout as data: each field has a stable name (the file viewer's column
// and the checker's accessor), a kind and a width. The same description writes and reads a file.
enum class TipoCampo {
    Texto,         // left-aligned, space-filled, cut at the width
    TextoAparado,  // the same after trimming both ends
    Numerico,      // digits only, zero-filled on the left, rightmost digits kept
    Valor,         // amount: unsigned cents, zero-filled (its direction, if any, in a Sinal field after it)
    ValorComSinal, // amount in cents with a negative amount's "-" in the field's first position
    Sinal,         // the direction of the amount just before it: "-" below zero, otherwise "+"
    Data,          // ddmmyyyy; an empty date is 30121899
    Zeros,         // a zero filler
    Brancos,       // a space filler
    Livre,         // a computed text of exactly its width, written as it is
};

struct CampoLayout
{
    QString nome; // upper case, unique in its record: the query column where one is read
    TipoCampo tipo;
    int largura;
    QString coluna = {}; // the column read when it is not the name
    // A value computed from the row instead of read from a column.
    std::function<QString(const RegistroConsulta &)> calculo = {};
    // A field the writer writes itself (its width as described).
    std::function<void(MontadorLinha &, const RegistroConsulta &)> escreve = {};
    DominioCampo dominio = {}; // what the court accepts in it (see DominiosPAD.cpp)

    // The query column this field reads; empty for computed fields and fillers.
    QString colunaLida() const;
};

using LayoutPAD = std::vector<CampoLayout>;

// The field of that name; a writer attaches to it what only the run knows. A name missing
// from the layout is a programming error: std::logic_error.
CampoLayout &CampoDe(LayoutPAD &layout, QAnyStringView nome);
void Calcula(LayoutPAD &layout, QAnyStringView nome, std::function<QString(const RegistroConsulta &)> calculo);
void Escreve(LayoutPAD &layout, QAnyStringView nome, std::function<void(MontadorLinha &, const RegistroConsulta &)> escreve);

// A layout whose columns are resolved to positions for one query's columns.
class LayoutResolvido
{
public:
    LayoutResolvido(const LayoutPAD &layout, const ColunasConsulta &colunas);
    // Appends the record of a row; false when an amount did not fit its field.
    bool monta(const RegistroConsulta &linha, QByteArray &saida) const;

private:
    const LayoutPAD &m_layout;
    std::vector<int> m_indices; // -1 for computed fields and fillers
};

// One field of a computed value (the value as text: a date as dd/mm/yyyy, an amount as an
// exact decimal text).
void FormataCampo(MontadorLinha &linha, TipoCampo tipo, int largura, const QString &valor);

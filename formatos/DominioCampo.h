#pragma once
// What the court accepts in a field, as data beside the field's name and kind: the checker
// (and the file viewer) test every written value against it.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

enum class FormaCampo : unsigned char {
    Livre,         // any text
    Digitos,       // digits only
    Inteiro,       // a whole number: digits only, no sign
    Decimal,       // LicitaCon amount: optional "-", digits, "," and two decimals
    DataBarras,    // LicitaCon date dd/mm/yyyy that exists
    ValorPAD,      // PAD amount without sign: digits only
    ValorSinalPAD, // PAD amount with a negative amount's "-" in its first position
    SinalPAD,      // "+" or "-"
    DataPAD,       // PAD date ddmmyyyy that exists (the empty date 30121899 is refused)
    DataPADOuVazia, // the same, or the empty date 30121899 where the layout writes one
    Zeros,         // zeros only
    Brancos,       // spaces only
};

// Which document a field holds, told by the person-type field beside it.
struct DocumentoPessoa
{
    QString campoTipo;                     // the type field ("TP_DOCUMENTO")
    QString cpf = QStringLiteral("F");     // the type that makes it a CPF
    QString cnpj = QStringLiteral("J");    // the type that makes it a CNPJ
};

struct DominioCampo
{
    FormaCampo forma = FormaCampo::Livre; // Livre: the form the field's kind implies
    bool obrigatorio = false;
    QStringList valores = {}; // the values accepted when the field is not blank
    // Required when any of these fields holds one of its values.
    std::vector<std::pair<QString, QStringList>> exigidoQuando = {};
    DocumentoPessoa documento = {}; // a CPF or a CNPJ by its type field (none when campoTipo is empty)
    bool ateFimPeriodo = false;     // a date not after the end of the file's period
    QString descricao = {};         // what the field is, in the user's words
};

/*
 * Checks each field of a court file record against its domain and words the reason when a value
 * falls outside it. The constructor turns each field's DominioCampo into a Regra: allowed values
 * as Cp1252 bytes, "required when" conditions resolved to field indexes, and the document-type
 * field for CPF/CNPJ. It also lists the fields that have anything to check. problema reads one
 * field and asks esperado, which tries blank and required, then form, then allowed values, then
 * CPF/CNPJ, then the period's end, and returns the first reason found. Helpers in valores_dominio
 * work on raw bytes.
 */
#include "conferencia/DominiosConferidos.h"

#include "common/Cp1252.h"

// A named namespace: unity batches mix folders, and these short names are taken elsewhere.
namespace valores_dominio {
// Beyond this many values a list is named by its description, not spelled out.
constexpr qsizetype kValoresListados = 25;

bool Algarismo(char c)
{
    return c >= '0' && c <= '9';
}

// An empty view is not all digits, so an empty Digitos, Inteiro or ValorPAD field fails its form.
bool SoAlgarismos(QByteArrayView t)
{
    if (t.isEmpty())
        return false;
    for (const char c : t)
        if (!Algarismo(c))
            return false;
    return true;
}

// True for an empty view, so an empty Zeros or Brancos field passes.
bool SoCaractere(QByteArrayView t, char c)
{
    for (const char b : t)
        if (b != c)
            return false;
    return true;
}

// Blank as the writers' checks see it: spaces and control characters only.
bool EmBranco(QByteArrayView t)
{
    for (const char c : t)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

// The unsigned cast keeps Cp1252 bytes above 127 from reading as negative and being trimmed as
// blank.
QByteArrayView Aparado(QByteArrayView t)
{
    while (!t.isEmpty() && static_cast<unsigned char>(t.front()) <= ' ')
        t = t.sliced(1);
    while (!t.isEmpty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.chop(1);
    return t;
}

// The caller must already have checked both characters are digits; "07" gives 7.
int Dois(QByteArrayView t, int i)
{
    return (t[i] - '0') * 10 + (t[i + 1] - '0');
}

// ddmmyyyy (PAD) or dd/mm/yyyy (LicitaCon); invalid when it is not a date that exists.
QDate DataEscrita(QByteArrayView t, bool barras)
{
    // The year is built from two pairs: "25/12/2023" gives 20*100+23 = 2023. QDate yields an
    // invalid date for a day that does not exist, such as 31/02.
    if (barras) {
        if (t.size() != 10 || t[2] != '/' || t[5] != '/' || !SoAlgarismos(t.sliced(0, 2)) || !SoAlgarismos(t.sliced(3, 2))
            || !SoAlgarismos(t.sliced(6, 4)))
            return {};
        return QDate(Dois(t, 6) * 100 + Dois(t, 8), Dois(t, 3), Dois(t, 0));
    }
    if (t.size() != 8 || !SoAlgarismos(t))
        return {};
    return QDate(Dois(t, 4) * 100 + Dois(t, 6), Dois(t, 2), Dois(t, 0));
}

// Allows an optional leading "-", then exactly one comma followed by two digits, with digits
// before it. "-1234,56" becomes "1234,56", and the comma at 4 equals 7-3, so it passes. ",56"
// fails because the comma is at 0, and "1234" fails because indexOf gives -1.
bool DecimalEscrito(QByteArrayView t)
{
    if (t.startsWith('-'))
        t = t.sliced(1);
    const qsizetype virgula = t.indexOf(',');
    return virgula > 0 && virgula == t.size() - 3 && SoAlgarismos(t.first(virgula)) && SoAlgarismos(t.sliced(virgula + 1));
}

// `licitacon` picks the date layout for every date form: dd/mm/yyyy in LicitaCon, ddmmyyyy in PAD.
// DataPAD differs from DataPADOuVazia only by refusing kDataNulaPAD. A lone "-" fails
// ValorSinalPAD because nothing remains after it.
bool FormaValida(FormaCampo forma, QByteArrayView t, bool licitacon)
{
    switch (forma) {
    case FormaCampo::Livre: return true;
    case FormaCampo::Digitos:
    case FormaCampo::Inteiro:
    case FormaCampo::ValorPAD: return SoAlgarismos(t);
    case FormaCampo::Decimal: return DecimalEscrito(t);
    case FormaCampo::DataBarras: return DataEscrita(t, licitacon).isValid();
    case FormaCampo::DataPAD: return t != kDataNulaPAD && DataEscrita(t, licitacon).isValid();
    case FormaCampo::DataPADOuVazia: return DataEscrita(t, licitacon).isValid();
    case FormaCampo::ValorSinalPAD: return SoAlgarismos(t.startsWith('-') ? t.sliced(1) : t);
    case FormaCampo::SinalPAD: return t == "+" || t == "-";
    case FormaCampo::Zeros: return SoCaractere(t, '0');
    case FormaCampo::Brancos: return SoCaractere(t, ' ');
    }
    return true;
}

// Of all the forms, only DataPAD looks at the value, so that kDataNulaPAD is told apart from a
// malformed date.
QString FormaEsperada(FormaCampo forma, QByteArrayView t)
{
    switch (forma) {
    case FormaCampo::Livre: break;
    case FormaCampo::Digitos: return QStringLiteral("esperados só algarismos");
    case FormaCampo::Inteiro: return QStringLiteral("esperado um número inteiro, só algarismos");
    case FormaCampo::Decimal:
        return QStringLiteral("esperado um valor com vírgula e duas casas decimais, como 1234,56 ou -1234,56");
    case FormaCampo::DataBarras: return QStringLiteral("esperada uma data que exista, no formato dd/mm/aaaa");
    case FormaCampo::ValorPAD:
        return QStringLiteral("esperado um valor em centavos, só algarismos, sem vírgula nem sinal");
    case FormaCampo::ValorSinalPAD:
        return QStringLiteral("esperado um valor em centavos, só algarismos, com \"-\" na primeira posição quando "
                              "negativo");
    case FormaCampo::SinalPAD: return QStringLiteral("esperado \"+\" ou \"-\", o sentido do valor anterior");
    case FormaCampo::DataPADOuVazia: return QStringLiteral("esperada uma data que exista, no formato ddmmaaaa");
    case FormaCampo::DataPAD:
        return t == kDataNulaPAD ? QStringLiteral("data vazia, que este campo não aceita: esperada uma data que "
                                                  "exista, no formato ddmmaaaa")
                                 : QStringLiteral("esperada uma data que exista, no formato ddmmaaaa");
    case FormaCampo::Zeros: return QStringLiteral("esperados só zeros (campo de preenchimento)");
    case FormaCampo::Brancos: return QStringLiteral("esperados só espaços (campo de preenchimento)");
    }
    return {};
}

bool Contem(const std::vector<QByteArray> &valores, QByteArrayView t)
{
    for (const QByteArray &v : valores)
        if (t == v)
            return true;
    return false;
}

// Copies only the digits, so punctuation such as "12.345.678/0001-95" yields 14. One digit past
// `maximo` returns maximo+1 as a "too many" mark, with `saida` holding the first `maximo`.
int Digitos(QByteArrayView t, char *saida, int maximo)
{
    int n = 0;
    for (const char c : t)
        if (Algarismo(c)) {
            if (n == maximo)
                return maximo + 1;
            saida[n++] = c;
        }
    return n;
}

// Check digit of a CPF or CNPJ from its first digits and their weights.
int DigitoVerificador(QByteArrayView d, std::initializer_list<int> pesos, bool cpf)
{
    // Sums each leading digit times its weight, over as many digits as there are weights. For CPF,
    // a sum of 162 gives 1620 % 11 = 3, and a result of 10 becomes 0. For CNPJ, a remainder of 0
    // or 1 gives 0, and a remainder of 5 gives 6.
    int soma = 0, i = 0;
    for (const int p : pesos)
        soma += (d[i++] - '0') * p;
    if (cpf)
        return soma * 10 % 11 % 10;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}
} // namespace valores_dominio

// The first check digit uses the nine leading digits; the second uses ten, including the first
// check digit.
bool CpfValido(QByteArrayView d)
{
    using namespace valores_dominio;
    if (d.size() != 11 || !SoAlgarismos(d))
        return false;
    return DigitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}, true) == d[9] - '0'
           && DigitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, true) == d[10] - '0';
}

// Likewise with 12 and then 13 leading digits.
bool CnpjValido(QByteArrayView d)
{
    using namespace valores_dominio;
    if (d.size() != 14 || !SoAlgarismos(d))
        return false;
    return DigitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, false) == d[12] - '0'
           && DigitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, false) == d[13] - '0';
}

// m_formato is a reference and each Regra points into formato's domains, so formato must outlive
// this object.
DominiosConferidos::DominiosConferidos(const FormatoRegistro &formato, const QDate &fimPeriodo)
    : m_formato(formato), m_fim(fimPeriodo)
{
    using namespace valores_dominio;
    const auto bytes = [](const QStringList &lista) {
        std::vector<QByteArray> r;
        for (const QString &v : lista)
            r.push_back(ParaCp1252(v));
        return r;
    };
    m_regras.resize(size_t(formato.campos()));
    for (int i = 0; i < formato.campos(); ++i) {
        const DominioCampo &d = formato.dominio(i);
        Regra &r = m_regras[size_t(i)];
        r.dominio = &d;
        r.valores = bytes(d.valores);
        // A condition naming a field the layout lacks (indice below 0) is dropped.
        for (const auto &[campo, valores] : d.exigidoQuando)
            if (const int j = formato.indice(campo); j >= 0)
                r.exigidoQuando.emplace_back(j, bytes(valores));
        // campoTipo stays -1 without a named type field, or when the name is not in the layout;
        // either way the CPF/CNPJ check is off.
        if (!d.documento.campoTipo.isEmpty()) {
            r.campoTipo = formato.indice(d.documento.campoTipo);
            r.cpf = ParaCp1252(d.documento.cpf);
            r.cnpj = ParaCp1252(d.documento.cnpj);
        }
        // The period check only counts when the end date is valid, the same test esperado applies.
        const bool periodo = d.ateFimPeriodo && m_fim.isValid();
        if (d.forma != FormaCampo::Livre || d.obrigatorio || !r.valores.empty() || !r.exigidoQuando.empty()
            || r.campoTipo >= 0 || periodo)
            m_conferidos.push_back(i);
    }
}

bool DominiosConferidos::registroConferivel(const RegistroLido &registro) const
{
    using namespace valores_dominio;
    const QByteArray &bytes = registro.bytes();
    // A PAD record has a fixed width unless the layout allows a free length. A LicitaCon record
    // has one more piece than it has "|" separators. When partesEsperadas exceeds the field count,
    // the last piece comes from a trailing separator: "a|b|c|" gives 4 pieces.
    if (m_formato.familia() == FamiliaArquivo::PAD)
        return m_formato.tamanhoLivre() || bytes.size() == m_formato.tamanho();
    const int partes = int(bytes.count('|')) + 1;
    const bool comSeparador = m_formato.partesEsperadas() > m_formato.campos();
    return partes == m_formato.partesEsperadas() && (!comSeparador || bytes.endsWith('|'));
}

QString DominiosConferidos::problema(const RegistroLido &registro, int i) const
{
    using namespace valores_dominio;
    // An index outside the layout reports no problem.
    if (i < 0 || size_t(i) >= m_regras.size())
        return {};
    const QByteArrayView valor = registro.vista(i);
    const QString motivo = esperado(registro, m_regras[size_t(i)], valor);
    // A passing field returns here before any conversion, which keeps the passing case free of
    // allocations.
    if (motivo.isEmpty())
        return motivo;
    // Trailing spaces are dropped for display, so an all-space value is reported as blank.
    QString escrito = DeCp1252(valor.toByteArray());
    while (escrito.endsWith(QLatin1Char(' ')))
        escrito.chop(1);
    return escrito.isEmpty() ? QStringLiteral("Campo %1 em branco: %2.").arg(m_formato.nome(i), motivo)
                             : QStringLiteral("Campo %1 com \"%2\": %3.").arg(m_formato.nome(i), escrito, motivo);
}

QString DominiosConferidos::esperado(const RegistroLido &registro, const Regra &r, QByteArrayView valor) const
{
    using namespace valores_dominio;
    const DominioCampo &d = *r.dominio;
    const bool licitacon = m_formato.familia() == FamiliaArquivo::Licitacon;
    // Required wins over the "required when" conditions; among those, the first whose other field
    // matches gives the reason. A blank PAD field of another form falls through to the form check;
    // for example, a blank Digitos field gets "esperados só algarismos".
    if (EmBranco(valor)) {
        if (d.obrigatorio)
            return d.descricao.isEmpty() ? QStringLiteral("campo obrigatório, não pode ficar em branco")
                                         : QStringLiteral("campo obrigatório (%1), não pode ficar em branco").arg(d.descricao);
        for (const auto &[j, valores] : r.exigidoQuando) {
            const QByteArrayView outro = Aparado(registro.vista(j));
            if (Contem(valores, outro))
                return QStringLiteral("obrigatório quando %1 é %2").arg(m_formato.nome(j), DeCp1252(outro.toByteArray()));
        }
        // An optional LicitaCon field is written empty; a PAD field keeps its form even blank.
        if (licitacon || d.forma == FormaCampo::Livre || d.forma == FormaCampo::Brancos)
            return {};
    }
    // The form is checked on the untrimmed value, so padding spaces make a Digitos field fail.
    if (!FormaValida(d.forma, valor, licitacon))
        return FormaEsperada(d.forma, valor);
    const QByteArrayView aparado = Aparado(valor);
    // Allowed values are compared after trimming, and an empty value skips them. The message
    // quotes a single value, names the list's description beyond 25 values, and otherwise lists
    // them all.
    if (!r.valores.empty() && !aparado.isEmpty() && !Contem(r.valores, aparado))
        return r.valores.size() == 1 ? QStringLiteral("esperado \"%1\"").arg(d.valores.constFirst())
               // A table of the court's is named rather than spelled out.
               : d.valores.size() > kValoresListados && !d.descricao.isEmpty()
                   ? QStringLiteral("esperada uma %1").arg(d.descricao)
                   : QStringLiteral("esperado um destes valores: %1").arg(d.valores.join(QStringLiteral(", ")));
    // The type field's trimmed value picks CPF or CNPJ. More than 15 digits gives n = 16, which
    // fails both length tests, and the view stays within the 16-byte buffer.
    if (r.campoTipo >= 0 && !aparado.isEmpty()) {
        const QByteArrayView tipo = Aparado(registro.vista(r.campoTipo));
        char digitos[16];
        const int n = Digitos(aparado, digitos, 15);
        const QByteArrayView d(digitos, std::min(n, 15));
        if (tipo == r.cpf && (n != 11 || !CpfValido(d)))
            return QStringLiteral("CPF inválido para o tipo de documento %1: esperados 11 algarismos com os dígitos "
                                  "verificadores corretos")
                .arg(DeCp1252(r.cpf));
        if (tipo == r.cnpj && (n != 14 || !CnpjValido(d)))
            return QStringLiteral("CNPJ inválido para o tipo de documento %1: esperados 14 algarismos com os dígitos "
                                  "verificadores corretos")
                .arg(DeCp1252(r.cnpj));
    }
    // Only dates that parse are compared; the form check has already judged the rest. With the
    // period ending 31/12/2023, a date of 01012024 is reported.
    if (d.ateFimPeriodo && m_fim.isValid()) {
        const QDate data = DataEscrita(aparado, licitacon);
        if (data.isValid() && data > m_fim)
            return QStringLiteral("data depois do fim do período do arquivo (%1)").arg(m_fim.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return {};
}

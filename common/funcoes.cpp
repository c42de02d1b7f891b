#include "common/funcoes.h"

#include "common/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <limits>

namespace {
bool Digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString Corta(const QString &texto, int largura)
{
    return texto.left(std::max(largura, 0));
}

QString Filtra(const QString &texto, bool aceitaX)
{
    QString saida;
    for (const QChar c : texto)
        if (Digito(c) || (aceitaX && (c == u'x' || c == u'X')))
            saida.append(c);
    return saida;
}

QString Remove(QString texto, const QString &caracteres)
{
    texto.removeIf([&](QChar c) { return caracteres.contains(c); });
    return texto;
}

// A number as its significant digits: value = 0.digitos × 10^expoente.
struct Decimal
{
    bool negativo = false;
    QString digitos;
    int expoente = 0;
};

[[noreturn]] void NaoENumero(const QString &texto)
{
    throw ErroConversao(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
}

// "[+-]digits[.digits]", plus "e[+-]digits" in the text we make from a double.
Decimal LeDecimal(const QString &texto, bool comExpoente)
{
    Decimal d;
    const QString t = texto.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        d.negativo = t[i++] == u'-';
    int inteiros = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (Digito(c)) {
            d.digitos.append(c);
            if (!ponto)
                ++inteiros;
        } else if ((c == u'.' || c == u',') && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (d.digitos.isEmpty())
        NaoENumero(texto);
    if (i < t.size()) {
        bool ok = false;
        const int exp = comExpoente && t[i] == u'e' ? t.mid(i + 1).toInt(&ok) : 0;
        if (!ok)
            NaoENumero(texto);
        inteiros += exp;
    }
    int zeros = 0;
    while (zeros < d.digitos.size() && d.digitos[zeros] == u'0')
        ++zeros;
    d.digitos.remove(0, zeros);
    d.expoente = inteiros - zeros;
    return d;
}

QString Formata(int casas, const Decimal &d)
{
    casas = std::max(casas, 0);
    const int manter = std::min(d.expoente + casas, 18);
    QString mantidos;
    int expoente = d.expoente;
    if (manter >= 0 && !d.digitos.isEmpty()) {
        mantidos = d.digitos.left(manter);
        if (manter < d.digitos.size() && d.digitos[manter] >= u'5') {
            qsizetype k = mantidos.size() - 1;
            while (k >= 0 && mantidos[k] == u'9')
                mantidos[k--] = u'0';
            if (k >= 0) {
                mantidos[k] = QChar(mantidos[k].unicode() + 1);
            } else {
                mantidos.prepend(u'1');
                ++expoente;
            }
        }
    }
    const bool zero = mantidos.count(u'0') == mantidos.size();
    auto digito = [&](int pos) { // pos counts from the first kept digit
        return pos >= 0 && pos < mantidos.size() ? mantidos[pos] : QChar(u'0');
    };
    QString saida;
    if (d.negativo && !zero)
        saida.append(kSinalNegativo);
    if (expoente <= 0)
        saida.append(u'0');
    for (int p = 0; p < expoente; ++p)
        saida.append(digito(p));
    if (casas > 0) {
        saida.append(kSeparadorDecimal);
        for (int p = 0; p < casas; ++p)
            saida.append(digito(expoente + p));
    }
    return saida;
}

// Each of the first n characters converted on its own; a missing one is the empty text.
QList<int> Digitos(const QString &texto, int n)
{
    QList<int> digitos;
    for (int i = 0; i < n; ++i) {
        const QString c = texto.mid(i, 1);
        if (!EhDigito(c))
            throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(c));
        digitos.append(c[0].unicode() - u'0');
    }
    return digitos;
}

int Soma(const QList<int> &digitos, std::initializer_list<int> pesos)
{
    int soma = 0;
    qsizetype i = 0;
    for (const int peso : pesos)
        soma += peso * digitos[i++];
    return soma;
}

int DigitoVerificador(int soma)
{
    const int c = 11 - soma % 11;
    return c >= 10 ? 0 : c;
}
} // namespace

QString CampoTexto(int largura, const QString &texto)
{
    return Corta(texto, largura).leftJustified(largura, u' ');
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    return Corta(texto, largura).rightJustified(largura, u'0');
}

QString ZerosDireita(const QString &texto, int largura)
{
    return Corta(texto, largura).leftJustified(largura, u'0');
}

QString RepeteCaractere(int quantidade, QChar caractere)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString UltimosCaracteres(const QString &texto, int n)
{
    return texto.size() > n ? texto.right(std::max(n, 0)) : texto;
}

QString SomenteNumeros(const QString &texto)
{
    return Filtra(texto, false);
}

bool EhDigito(const QString &caractere)
{
    return caractere.size() == 1 && Digito(caractere[0]);
}

QString NumeroComZeros(const QString &texto, int largura)
{
    const QString digitos = Filtra(texto, false);
    return UltimosCaracteres(RepeteCaractere(largura - digitos.size(), u'0') + digitos, largura);
}

QString NumeroComZerosX(const QString &texto, int largura)
{
    const QString digitos = Filtra(texto, true);
    return UltimosCaracteres(RepeteCaractere(largura - digitos.size(), u'0') + digitos, largura);
}

namespace {
// What the cleaning removes: it becomes a space, deleted with every space at its end, and
// nothing it deletes can bring back another character.
constexpr QStringView kRemovidos = u"'\"\\/\r-`\u00B4\u2013_. ";

// The letter without its accent for the accented letters of Latin-1; 0 for the others.
char16_t SemAcento(char16_t c)
{
    static const char16_t kLatin1[64] = {
        u'A', u'A', u'A', u'A', u'A', u'A', 0,    u'C', u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I', // C0
        0,    u'N', u'O', u'O', u'O', u'O', u'O', 0,    0,    u'U', u'U', u'U', u'U', u'Y', 0,    0,    // D0
        u'a', u'a', u'a', u'a', u'a', u'a', 0,    u'c', u'e', u'e', u'e', u'e', u'i', u'i', u'i', u'i', // E0
        0,    u'n', u'o', u'o', u'o', u'o', u'o', 0,    0,    u'u', u'u', u'u', u'u', u'y', 0,    u'y', // F0
    };
    return c >= 0xC0 && c <= 0xFF ? kLatin1[c - 0xC0] : 0;
}

QString LimpaTextoGeral(const QString &texto)
{
    QString t;
    t.reserve(texto.size());
    for (const QChar c : texto)
        if (!kRemovidos.contains(c))
            t.append(c);
    return RemoveAcentos(t).toUpper().trimmed();
}
} // namespace

QString LimpaTexto(const QString &texto)
{
    // One pass over what histories and names hold: ASCII and the accented letters. Any
    // other character takes the general way, whose upper-casing knows all of Unicode.
    QString t(texto.size(), Qt::Uninitialized);
    QChar *saida = t.data();
    qsizetype n = 0;
    for (const QChar c : texto) {
        char16_t u = c.unicode();
        if (u >= 0x80) {
            if (u == 0x00B4 || u == 0x2013)
                continue;
            u = SemAcento(u);
            if (!u)
                return LimpaTextoGeral(texto);
        } else if (kRemovidos.contains(c)) {
            continue;
        }
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - (u'a' - u'A'));
        saida[n++] = QChar(u);
    }
    // Only ASCII white space can be left at the ends.
    auto espaco = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype inicio = 0;
    while (inicio < n && espaco(saida[inicio]))
        ++inicio;
    while (n > inicio && espaco(saida[n - 1]))
        --n;
    t.truncate(n);
    if (inicio > 0)
        t.remove(0, inicio);
    return t;
}

// The cleaning that precedes the digit filter (dots, LimpaTexto, spaces) never removes a
// digit nor turns anything into one; it only upper-cases the "x" of a check digit. The
// filter alone therefore gives the same field, without the cost of the cleaning on every
// numeric field of every record.
QString CampoNumerico(const QString &texto, int largura)
{
    return NumeroComZeros(texto, largura);
}

QString CampoNumericoX(const QString &texto, int largura)
{
    return NumeroComZerosX(texto, largura).toUpper();
}

QString RemoveAcentos(const QString &texto)
{
    static const struct
    {
        QStringView de;
        QChar para;
    } kMapa[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'}, {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
    };
    QString saida = texto;
    for (QChar &c : saida) {
        if (c.unicode() < 0xC0) // below the accented letters: most of any text
            continue;
        for (const auto &m : kMapa)
            if (m.de.contains(c)) {
                c = m.para;
                break;
            }
    }
    return saida;
}

bool CodigoInteiro(const QString &texto, qint64 *codigo)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<qint32>::max())
        return false;
    if (codigo)
        *codigo = n;
    return true;
}

QString RemoveQuebras(const QString &texto)
{
    return Remove(texto, QStringLiteral("\r\n"));
}

QString RemoveEspacos(const QString &texto)
{
    return Remove(texto, QStringLiteral(" "));
}

bool EstaEmBranco(const QString &texto)
{
    return texto.count(u' ') == texto.size();
}

QString FormataDecimal(int casas, double valor)
{
    // 18 significant digits of the binary value, then the same rounding as exact text.
    return Formata(casas, LeDecimal(QString::number(valor, 'e', 17), true));
}

QString FormataDecimal(int casas, const QString &valorExato)
{
    return Formata(casas, LeDecimal(valorExato, false));
}

QString DataSemBarras(const QDate &data)
{
    return (data.isValid() ? data : QDate(1899, 12, 30)).toString(QStringLiteral("ddMMyyyy"));
}

int UltimoDiaMes(int mes, int ano)
{
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        throw ErroConversao(QStringLiteral("Invalid argument to date encode"));
    return primeiro.daysInMonth();
}

bool ValidaCPF(const QString &cpf)
{
    QList<int> d = Digitos(cpf, 9);
    const int c1 = DigitoVerificador(Soma(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.append(c1);
    const int c2 = DigitoVerificador(Soma(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return cpf.mid(9, 2) == QString::number(c1) + QString::number(c2);
}

bool ValidaCNPJ(const QString &cnpj)
{
    QList<int> d = Digitos(cnpj, 12);
    const int c1 = DigitoVerificador(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.append(c1);
    const int c2 = DigitoVerificador(Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return cnpj.mid(12, 2) == QString::number(c1) + QString::number(c2);
}

namespace {
// The LIKE patterns of a search: split at ';', pieces before a ';' trimmed, upper case, the
// first matched as a prefix and the others anywhere.
QStringList PadroesFiltroLike(const QString &pesquisa)
{
    const QStringList pedacos = pesquisa.split(u';');
    QStringList padroes;
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        const bool ultimo = i == pedacos.size() - 1;
        const QString pedaco = (ultimo ? pedacos[i] : pedacos[i].trimmed()).toUpper();
        padroes.append(i == 0 ? pedaco + u'%' : u'%' + pedaco + u'%');
    }
    return padroes;
}
} // namespace

QString MontaFiltroLike(const QString &campo, const QString &pesquisa)
{
    QStringList termos;
    for (QString padrao : PadroesFiltroLike(pesquisa)) {
        // Doubled, an apostrophe stays inside the SQL literal.
        padrao.replace(QStringLiteral("'"), QStringLiteral("''"));
        termos.append(QStringLiteral(" (Upper(%1) like '%2')").arg(campo, padrao));
    }
    return termos.join(QStringLiteral(" AND "));
}

FiltroLike MontaFiltroLikeParametros(const QString &campo, const QString &pesquisa)
{
    FiltroLike filtro;
    QStringList termos;
    for (const QString &padrao : PadroesFiltroLike(pesquisa)) {
        // Cast: the engine would give the mark the column's length, too short for "%...%".
        termos.append(QStringLiteral(" (Upper(%1) like CAST(? AS VARCHAR(252)))").arg(campo));
        filtro.parametros.append(padrao);
    }
    filtro.condicao = termos.join(QStringLiteral(" AND "));
    return filtro;
}

bool DiretorioExiste(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    return QFileInfo(CaminhoNativo(caminho)).isDir();
}

int ContaLinhas(const QString &arquivo)
{
    QFile f(CaminhoNativo(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int linhas = 0;
    char ultimo = '\n';
    QByteArray bloco;
    while (!(bloco = f.read(1 << 16)).isEmpty()) {
        linhas += bloco.count('\n');
        ultimo = bloco.back();
    }
    // A last line without a line end still counts.
    return ultimo == '\n' ? linhas : linhas + 1;
}

QString FormataMilhar(const QString &valorExato)
{
    QString texto = FormataDecimal(2, valorExato);
    const qsizetype inicio = texto.startsWith(kSinalNegativo) ? 1 : 0;
    for (qsizetype i = texto.indexOf(kSeparadorDecimal) - 3; i > inicio; i -= 3)
        texto.insert(i, QLatin1Char('.'));
    return texto;
}

QString CaminhoNativo(const QString &caminho)
{
    QString nativo = caminho;
#ifndef Q_OS_WIN
    nativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return QDir::toNativeSeparators(nativo);
}

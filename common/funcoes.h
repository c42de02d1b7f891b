#pragma once
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Text helpers shared by the file writers and the windows. Positions count from 1;
// "digit" means '0'..'9' only.

// The program runs with Brazilian format settings.
inline constexpr QChar kSeparadorDecimal = u',';
inline constexpr QChar kSinalNegativo = u'-';

// Fixed-width fields: cut to `largura`, then pad to exactly `largura`.
QString CampoTexto(int largura, const QString &texto);      // spaces on the right
QString ZerosEsquerda(const QString &texto, int largura);   // zeros on the left
QString ZerosDireita(const QString &texto, int largura);    // zeros on the right

QString RepeteCaractere(int quantidade, QChar caractere);
QString UltimosCaracteres(const QString &texto, int n);
QString SomenteNumeros(const QString &texto);
bool EhDigito(const QString &caractere);

// Digits only, zero-filled on the left; keeps the rightmost digits when too many.
QString NumeroComZeros(const QString &texto, int largura);
QString NumeroComZerosX(const QString &texto, int largura); // 'x' and 'X' also pass

// Free text made fit for a file field: no punctuation, no spaces, no accents, upper case.
QString LimpaTexto(const QString &texto);
QString CampoNumerico(const QString &texto, int largura);
QString CampoNumericoX(const QString &texto, int largura);

QString RemoveAcentos(const QString &texto);
QString RemoveQuebras(const QString &texto);
QString RemoveEspacos(const QString &texto);
bool EstaEmBranco(const QString &texto);
// A code the user typed (entity, group): true when it is a whole number from 0 up to the
// largest INTEGER of the database; only such a code ever reaches SQL.
bool CodigoInteiro(const QString &texto, qint64 *codigo = nullptr);

// Fixed point, exactly `casas` decimals, at most 18 significant digits, rounded half
// away from zero, kSeparadorDecimal, no thousands separator.
QString FormataDecimal(int casas, double valor);
// The same from an exact decimal text ("-1234.5"; '.' or ',' as the point), without
// passing through double. Throws ErroConversao for a text that is not a number.
QString FormataDecimal(int casas, const QString &valorExato);
// The amount as the grids show it ("#,#0.00"): "1.234,56", "-0,50". Same input as above.
QString FormataMilhar(const QString &valorExato);

// "ddmmyyyy"; a null date is the date system's day zero, 30121899.
QString DataSemBarras(const QDate &data);
int UltimoDiaMes(int mes, int ano);

// Check digits. A non-digit among the examined characters, or a text too short to hold
// them, throws ErroConversao.
bool ValidaCPF(const QString &cpf);
bool ValidaCNPJ(const QString &cnpj);

// " (Upper(campo) like 'A%') AND  (Upper(campo) like '%B%')" for the search "A;B".
// `campo` is a column name of the program, never user text.
QString MontaFiltroLike(const QString &campo, const QString &pesquisa);
// The same condition with a '?' mark per piece and the patterns to bind, in order: what the
// user typed never becomes SQL text.
struct FiltroLike
{
    QString condicao;
    QVariantList parametros;
};
FiltroLike MontaFiltroLikeParametros(const QString &campo, const QString &pesquisa);

// Paths as the configuration writes them; made native here.
bool DiretorioExiste(const QString &caminho);
int ContaLinhas(const QString &arquivo); // 0 when the file cannot be read

// A path as the configuration writes it (Windows separators) made usable on this machine.
// Only here does the text of a configured path become a native path.
QString CaminhoNativo(const QString &caminho);

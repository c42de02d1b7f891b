/*
 * Thin layer over QSqlQuery: Consulta prepares a statement, binds positional parameters and
 * executes it, throwing ErroBanco with the engine's text on failure, and abre also records the
 * result's columns in ColunasConsulta. ColunasConsulta maps upper-cased column names to indices
 * and, through ajusta, cuts strings to the declared width and rewrites exponent notation for
 * double columns. RegistroConsulta reads values as text, integers, dates or cents. Money is
 * carried as integer cents: TextoParaCentavos parses decimal text after DecimalSemExpoente,
 * rounding at the third decimal, and CentavosParaTexto formats it back.
 */
#include "data/Consulta.h"

#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "data/Conexao.h"

#include <QSqlError>
#include <QSqlField>

namespace {
// Forward-only avoids caching rows; HighPrecision makes Qt return numeric values as strings, which
// TextoParaCentavos parses without floating-point rounding.
QSqlQuery NovaQuery(QSqlDatabase &banco)
{
    QSqlQuery query(banco);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return query;
}
} // namespace

QString TextoErroBanco(const QSqlError &erro)
{
    const QString servidor = erro.databaseText().trimmed();
    return servidor.isEmpty() ? erro.text().trimmed() : servidor;
}

void ColunasConsulta::define(const QSqlRecord &rec)
{
    limpa();
    m_registro = rec;
    m_larguras.resize(rec.count());
    m_decimais.fill(false, rec.count());
    m_indices.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        // The driver reports the UTF8 buffer length: four bytes per character.
        m_larguras[i] = f.metaType().id() == QMetaType::QString && f.length() > 0 ? f.length() / 4 : 0;
        m_decimais[i] = f.metaType().id() == QMetaType::Double;
        // The first of two columns with one name wins, as a look-up by name always did.
        m_indices.insert(rec.fieldName(i).toUpper(), i);
        // With two columns "ID" at 0 and 2, the insert at i = 2 first maps "ID" to 2 and this loop
        // maps it back to 0.
        for (int j = 0; j < i; ++j)
            if (rec.fieldName(j).compare(rec.fieldName(i), Qt::CaseInsensitive) == 0)
                m_indices.insert(rec.fieldName(i).toUpper(), j);
    }
}

void ColunasConsulta::limpa()
{
    m_registro.clear();
    m_indices.clear();
    m_larguras.clear();
    m_decimais.clear();
}

int ColunasConsulta::indice(const QString &campo) const
{
    // The exact key is tried first, then its upper case, since keys are stored upper-cased; an
    // unknown name throws.
    auto it = m_indices.constFind(campo);
    if (it == m_indices.constEnd())
        it = m_indices.constFind(campo.toUpper());
    if (it == m_indices.constEnd())
        throw ErroBanco(QStringLiteral("Field '%1' not found").arg(campo));
    return *it;
}

QVariant ColunasConsulta::ajusta(int i, QVariant v) const
{
    // Null values and indices beyond the recorded columns pass unchanged.
    if (v.isNull() || i >= m_larguras.size())
        return v;
    if (m_larguras[i] > 0) {
        if (v.metaType().id() == QMetaType::QString) {
            QString s = v.toString();
            // With width 3, "ABCDE" becomes "ABC".
            if (s.size() > m_larguras[i]) {
                s.truncate(m_larguras[i]);
                v = s;
            }
        }
    } else if (m_decimais[i] && v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            v = DecimalSemExpoente(s);
    }
    return v;
}

QString RegistroConsulta::textoIndice(int i) const
{
    const QVariant v = valorIndice(i);
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

qint64 RegistroConsulta::inteiro(const QString &campo) const
{
    const QVariant v = valor(campo);
    // Null reads as 0; text such as "12.0" or "abc" throws ErroConversao.
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return n;
}

qint64 RegistroConsulta::centavosIndice(int i) const
{
    const QVariant v = valorIndice(i);
    return v.isNull() ? 0 : TextoParaCentavos(v.toString());
}

QDate RegistroConsulta::dataIndice(int i) const
{
    const QVariant v = valorIndice(i);
    if (v.isNull())
        return QDate();
    // A timestamp loses its time; text is parsed as dd/mm/yyyy.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QString)
        return LeDataTexto(v.toString());
    return v.toDate();
}

Consulta::Consulta(Conexao &conexao) : m_query(NovaQuery(conexao.sql())) {}

Consulta::Consulta(QSqlDatabase &banco) : m_query(NovaQuery(banco)) {}

void Consulta::prepara(const QString &sql, const QVariantList &parametros)
{
    // The previous result set is released and its column names cleared, so that stale names cannot
    // be looked up.
    m_query.finish();
    m_colunas.limpa();
    if (!m_query.prepare(sql))
        throw ErroBanco(TextoErroBanco(m_query.lastError()));
    for (const QVariant &p : parametros)
        m_query.addBindValue(p);
    if (!m_query.exec())
        throw ErroBanco(TextoErroBanco(m_query.lastError()));
}

void Consulta::abre(const QString &sql, const QVariantList &parametros)
{
    prepara(sql, parametros);
    // record() after exec gives the columns of the result.
    m_colunas.define(m_query.record());
}

int Consulta::executa(const QString &sql, const QVariantList &parametros)
{
    prepara(sql, parametros);
    // Rows affected are read before finish releases the statement.
    const int linhas = m_query.numRowsAffected();
    m_query.finish();
    return linhas;
}

bool Consulta::proxima()
{
    if (m_query.next())
        return true;
    // next() returns false both at the end and on error; lastError tells them apart.
    if (m_query.lastError().isValid())
        throw ErroBanco(TextoErroBanco(m_query.lastError()));
    return false;
}

void Consulta::fecha()
{
    m_query.finish();
}

// "1.25e2" gives "125"; "2e3" gives "2000"; "-1.5E-3" gives digits "15", new point -2, three zeros
// prefixed, so "-0.0015".
QString DecimalSemExpoente(const QString &texto)
{
    const QString t = texto.trimmed();
    const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0)
        return t;
    bool ok = false;
    const int expoente = t.mid(e + 1).toInt(&ok);
    // An exponent that is not a number leaves the trimmed text unchanged.
    if (!ok)
        return t;
    QString mantissa = t.left(e);
    QString sinal;
    if (mantissa.startsWith(QLatin1Char('-')) || mantissa.startsWith(QLatin1Char('+'))) {
        if (mantissa.startsWith(QLatin1Char('-')))
            sinal = QStringLiteral("-");
        mantissa.remove(0, 1);
    }
    qsizetype ponto = mantissa.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        ponto = mantissa.size();
    QString digitos = mantissa;
    digitos.remove(QLatin1Char('.'));
    // Move the decimal point by the exponent, padding with zeros where needed.
    qsizetype novoPonto = ponto + expoente;
    if (novoPonto <= 0) {
        digitos.prepend(QString(-novoPonto + 1, QLatin1Char('0')));
        novoPonto = 1;
    }
    if (novoPonto >= digitos.size())
        return sinal + digitos + QString(novoPonto - digitos.size(), QLatin1Char('0'));
    return sinal + digitos.left(novoPonto) + QLatin1Char('.') + digitos.mid(novoPonto);
}

// Accepts '.' or ',' and keeps two decimals; the third rounds the magnitude half up and later
// digits are ignored: "12.345" gives 1235, "-0.005" gives -1, "1,2" gives 120, empty gives 0,
// while "1.2.3" or "." throws.
qint64 TextoParaCentavos(const QString &entrada)
{
    const QString texto = DecimalSemExpoente(entrada);
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    qsizetype i = 0;
    bool negativo = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativo = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 inteiros = 0;
    bool algum = false;
    for (; i < t.size() && t[i].isDigit(); ++i) {
        inteiros = inteiros * 10 + t[i].digitValue();
        algum = true;
    }
    qint64 fracao = 0;
    int casas = 0;
    bool arredonda = false;
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        for (++i; i < t.size() && t[i].isDigit(); ++i) {
            algum = true;
            if (casas < 2) {
                fracao = fracao * 10 + t[i].digitValue();
                ++casas;
            } else if (casas == 2) {
                arredonda = t[i].digitValue() >= 5;
                ++casas;
            }
        }
    }
    if (!algum || i != t.size())
        throw ErroConversao(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    while (casas < 2) {
        fracao *= 10;
        ++casas;
    }
    qint64 centavos = inteiros * 100 + fracao + (arredonda ? 1 : 0);
    return negativo ? -centavos : centavos;
}

QString CentavosParaTexto(qint64 centavos)
{
    // -5 gives "-0.05" and 123456 gives "1234.56"; the separator is always '.'.
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char('.')
           + QString::number(absoluto % 100).rightJustified(2, QLatin1Char('0'));
}

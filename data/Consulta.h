#pragma once
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

class Conexao;
class QSqlDatabase;

// A forward-only query over the connection. Values typed by the user are bound as
// parameters; amounts come as exact text and are read as integer cents.
// CHAR columns come back from the driver padded to four times their length: every text
// value is cut back to its declared length here, before anyone else sees it.
class Consulta
{
public:
    explicit Consulta(Conexao &conexao);
    explicit Consulta(QSqlDatabase &banco);

    // Runs a SELECT; positional parameters replace the '?' marks in order.
    void abre(const QString &sql, const QVariantList &parametros = {});
    // Runs an update statement; returns the number of rows affected.
    int executa(const QString &sql, const QVariantList &parametros = {});
    bool proxima();
    void fecha();

    int indice(const QString &campo) const;
    bool nulo(const QString &campo) const;
    QVariant valor(const QString &campo) const;
    // Text, empty for null.
    QString texto(const QString &campo) const;
    // Integer; 0 for null; throws ErroConversao for a value that is not an integer.
    qint64 inteiro(const QString &campo) const;
    // Exact amount in cents (rounded half away from zero past two decimals); 0 for null.
    qint64 centavos(const QString &campo) const;
    // Date (invalid for null).
    QDate data(const QString &campo) const;

    QSqlRecord registro() const { return m_registro; }
    QSqlQuery &query() { return m_query; }

private:
    void prepara(const QString &sql, const QVariantList &parametros);
    QVariant valorIndice(int i) const;

    QSqlQuery m_query;
    // The driver builds the record anew on every call, with a look-up in the system tables
    // for each NUMERIC column: taken once per query.
    QSqlRecord m_registro;
    QVector<int> m_larguras; // declared length of each text column, 0 for others
    QVector<bool> m_decimais; // NUMERIC/DECIMAL columns
};

// A decimal in exponent form ("2e+05", "-1.5e-3") as plain decimal text, exactly.
QString DecimalSemExpoente(const QString &texto);
// Exact decimal text ("-12.3", "1234.567", "7", "2e+05") to integer cents.
qint64 TextoParaCentavos(const QString &texto);

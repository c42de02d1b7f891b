#pragma once
#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

class Conexao;
class QSqlDatabase;

// The columns of a result: names resolved to positions once per query, and what each
// value needs before anyone sees it. CHAR columns come back from the driver padded to
// four times their length (cut back to the declared length here); the driver writes round
// NUMERIC amounts in exponent form ("2e+05").
class ColunasConsulta
{
public:
    void define(const QSqlRecord &registro);
    void limpa();
    int quantidade() const { return int(m_larguras.size()); }
    // Position of a column (names as the engine reports them, any case); throws ErroBanco.
    int indice(const QString &campo) const;
    // A value as read from the driver, made ready for use.
    QVariant ajusta(int i, QVariant valor) const;
    const QSqlRecord &registro() const { return m_registro; }

private:
    QSqlRecord m_registro;
    QHash<QString, int> m_indices;
    QVector<int> m_larguras;  // declared length of each text column, 0 for others
    QVector<bool> m_decimais; // NUMERIC/DECIMAL columns
};

// One row of a result, by column name or position. Amounts come as exact text and are read
// as integer cents.
class RegistroConsulta
{
public:
    virtual ~RegistroConsulta() = default;
    virtual const ColunasConsulta &colunas() const = 0;
    // The value at a position as the driver gave it, CHAR cut and exponents expanded.
    virtual QVariant valorIndice(int i) const = 0;

    int indice(const QString &campo) const { return colunas().indice(campo); }
    bool nulo(const QString &campo) const { return valorIndice(indice(campo)).isNull(); }
    QVariant valor(const QString &campo) const { return valorIndice(indice(campo)); }
    // Text, empty for null; a date as dd/mm/yyyy.
    QString texto(const QString &campo) const { return textoIndice(indice(campo)); }
    QString textoIndice(int i) const;
    // Integer; 0 for null; throws ErroConversao for a value that is not an integer.
    qint64 inteiro(const QString &campo) const;
    // Exact amount in cents (rounded half away from zero past two decimals); 0 for null.
    qint64 centavos(const QString &campo) const { return centavosIndice(indice(campo)); }
    qint64 centavosIndice(int i) const;
    // Date (invalid for null).
    QDate data(const QString &campo) const { return dataIndice(indice(campo)); }
    QDate dataIndice(int i) const;
};

// A forward-only query over the connection. Values typed by the user are bound as
// parameters. Its current row is read through RegistroConsulta.
class Consulta : public RegistroConsulta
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

    const ColunasConsulta &colunas() const override { return m_colunas; }
    QVariant valorIndice(int i) const override { return m_colunas.ajusta(i, m_query.value(i)); }

    const QSqlRecord &registro() const { return m_colunas.registro(); }
    QSqlQuery &query() { return m_query; }

private:
    void prepara(const QString &sql, const QVariantList &parametros);

    QSqlQuery m_query;
    // The driver builds the record anew on every call, with a look-up in the system tables
    // for each NUMERIC column: taken once per query.
    ColunasConsulta m_colunas;
};

// A decimal in exponent form ("2e+05", "-1.5e-3") as plain decimal text, exactly.
QString DecimalSemExpoente(const QString &texto);
// Exact decimal text ("-12.3", "1234.567", "7", "2e+05") to integer cents.
qint64 TextoParaCentavos(const QString &texto);
// Integer cents as exact decimal text ("-12.05").
QString CentavosParaTexto(qint64 centavos);
// The text of a database error: the server's own words when it gave any.
QString TextoErroBanco(const class QSqlError &erro);

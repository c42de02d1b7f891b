#pragma once
#include "common/Excecoes.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// An engine error with what a short transaction needs to know about it.
class ErroTransacao : public ErroBanco
{
public:
    enum Tipo { Outro, Conflito, EsperaEsgotada, Cancelado };
    ErroTransacao(QString mensagem, Tipo tipo) : ErroBanco(std::move(mensagem)), m_tipo(tipo) {}
    Tipo tipo() const { return m_tipo; }

private:
    Tipo m_tipo;
};

// Rows another session holds stayed held for the whole wait: the change was undone.
class ErroRegistroOcupado : public ErroBanco
{
public:
    using ErroBanco::ErroBanco;
};

// A short write transaction on the attachment of an open connection, started through the
// engine's API because the Qt driver starts every transaction as a snapshot that waits
// forever: this one is read committed and waits at most a few seconds for a row another
// session holds. Statements run with literal SQL (callers put only integers and dates
// read from the database into it), or with '?' marks and their values bound. Not confirmed
// by the end of its life: rolled back.
class TransacaoCurta
{
public:
    TransacaoCurta(QSqlDatabase &db, int segundosEspera);
    ~TransacaoCurta();
    TransacaoCurta(const TransacaoCurta &) = delete;
    TransacaoCurta &operator=(const TransacaoCurta &) = delete;

    void executa(const QString &sql);
    // The '?' marks take the values in order, each as text (the engine converts it to the
    // column's type); a null QString is a null. Returns the number of rows changed.
    int executa(const QString &sql, const QStringList &parametros);
    // Every value as text (dates as yyyy-mm-dd); a null is a null QString.
    QVector<QStringList> consulta(const QString &sql);
    void confirma();
    void desfaz();

private:
    unsigned m_banco = 0;     // the connection's attachment (owned by the driver)
    unsigned m_transacao = 0;
    int m_espera;
};

// How long a repair waits for rows another session holds (seconds; 5 unless set).
int EsperaRegistros();
void DefineEsperaRegistros(int segundos);

// Runs the work in a short transaction and confirms it. An update conflict with a session
// that committed meanwhile starts the work again from a fresh transaction (a few times);
// rows still held when the wait ends throw ErroRegistroOcupado. Nothing of a failed
// attempt stays in the database.
void ComTransacaoCurta(QSqlDatabase &db, const std::function<void(TransacaoCurta &)> &trabalho);

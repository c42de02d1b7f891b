#pragma once
// The court's accounting sequence (CONDIA_TCE.SEQ_SAGRES): for one entity and one month,
// the groups of journal entries numbered consecutively after the earlier months.
#include "common/Observador.h"

#include <QString>
#include <QStringList>
#include <functional>

class Conexao;

enum class ResultadoNumeracao { Sucesso, Recusado, Ocupado, Cancelado };

// Called after each group with the groups done and their total; false asks the run to stop.
// Before the first group it is called with (0, total).
using ProgressoNumeracao = std::function<bool(int feitos, int total)>;

class NumeracaoSequencia
{
public:
    explicit NumeracaoSequencia(Conexao &conexao) : m_conexao(conexao) {}
    // Told of each numbered group; none by default.
    void defineObservador(ObservadorExecucao *observador) { m_observador = observador; }

    // "01 - JANEIRO" … "12 - DEZEMBRO": entry index + 1 is the month.
    static const QStringList &ItensMes();
    // The unit-type code of the entity of alias `b` (a TABEMPRESA row), as an SQL CASE.
    static QString SqlTipoUnidade(const QString &alias);

    struct Entidade
    {
        int codigo;
        QString item; // "0007-PREFEITURA MUNICIPAL"
    };
    // The entities that were not incorporated, by name.
    QList<Entidade> entidades();

    // Numbers the month (1 to 12) of the entity in one transaction, after a lock on the
    // entity's row: a refused check, a cancel or a failure leaves every number as it was,
    // and a second session numbering the same entity waits a few seconds, then gives up
    // with a message. Shows the messages of the checks and the closing message; database
    // errors are thrown.
    ResultadoNumeracao numera(int mes, int entidade, const ProgressoNumeracao &progresso = {});

    // Of the last run that numbered: groups and the first and last numbers given.
    int grupos = 0;
    qint64 primeiro = 0;
    qint64 ultimo = 0;
    // What the last run numbered, in words: "3 grupos numerados, de 1 a 3."
    QString resumo() const;

private:
    Conexao &m_conexao;
    ObservadorExecucao *m_observador = nullptr;
};

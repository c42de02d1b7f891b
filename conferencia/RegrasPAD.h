#pragma once
// The consistency checks of a PAD file set: references between the files, the amount chain of
// each commitment, the trial balance, the journal and the budget against its execution. Each
// check reads the records of the files it needs through a `LeituraConjunto` and reports what
// it finds as rows for the run's error list.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// A record of a file of the set, its fields by their layout names.
class RegistroLido
{
public:
    virtual ~RegistroLido() = default;
    virtual QString texto(QStringView campo) const = 0; // as written, trailing blanks removed
    virtual qint64 centavos(QStringView campo) const = 0; // an amount with its direction
    virtual int linha() const = 0;                         // in its file, from 1
};

// Hands every record of a file of the set (named as the program writes it, "EMPENHO.txt") to
// the function, in file order; false when the set has no such file.
using LeituraConjunto = std::function<bool(const QString &arquivo, const std::function<void(const RegistroLido &)> &)>;

// One inconsistency, as a row of the error list (file "CONFERENCIA").
struct AchadoConferencia
{
    QString codigo;   // the rule, "CONF_05"
    QString chave;    // file, line and record key
    QString mensagem;
    QString solucao;
};

struct ResultadoRegra
{
    enum Situacao { Conferida, NaoConferida, ComAchados };
    QString codigo;
    QString nome;
    Situacao situacao = NaoConferida;
    QStringList faltam; // the files it needs that the set lacks
};

// What changes how a code is written in the files.
struct ContextoRegrasPAD
{
    QString exercicio;                          // the year of the set, "2018"
    QString rubricaZeros = QStringLiteral("0"); // the prefix of the expense rubric
};

struct RegraPAD
{
    QString codigo;
    QString nome;
    QStringList arquivos; // all needed: without any of them the rule is not checked
    std::function<void(const LeituraConjunto &, const ContextoRegrasPAD &, QList<AchadoConferencia> &)> verifica;
};

// The checks, in the order they are reported.
const QList<RegraPAD> &RegrasPAD();

// Runs every check that has its files; the results in rule order, the findings appended.
QList<ResultadoRegra> ConfereConjuntoPAD(const QStringList &arquivosPresentes, const LeituraConjunto &leitura,
                                         const ContextoRegrasPAD &contexto, QList<AchadoConferencia> &achados);

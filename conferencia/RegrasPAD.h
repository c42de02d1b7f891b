#pragma once
// The consistency checks of a PAD file set: references between the files, the amount chain of
// each commitment, the trial balance, the journal and the budget against its execution. Each
// check reads the records of the files it needs, field by layout name, and adds what it finds.
#include "conferencia/RegraConferencia.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// A record as the checks read it: its fields by their layout names.
class CamposLidos
{
public:
    virtual ~CamposLidos() = default;
    virtual QString texto(QStringView campo) const = 0;   // as written
    virtual qint64 centavos(QStringView campo) const = 0; // an amount with its direction; 0 when none
    virtual int linha() const = 0;                        // in its file, from 1
};

// Hands every record of a file of the set (named as the program writes it, "EMPENHO.txt") to
// the function, in file order; false when the set has no such file.
using LeituraConjunto = std::function<bool(const QString &arquivo, const std::function<void(const CamposLidos &)> &)>;

// What changes how a code is written in the files.
struct ContextoRegrasPAD
{
    QString exercicio;                          // the year of the set, "2018"
    QString rubricaZeros = QStringLiteral("0"); // the prefix of the expense rubric
};

// A check of a PAD set; its findings name the file and line they are about.
class RegraPAD : public RegraConferencia
{
public:
    using Verificacao = std::function<void(const LeituraConjunto &, const ContextoRegrasPAD &, QList<Achado> &)>;

    RegraPAD(QString codigo, QString mensagem, QString solucao, QStringList arquivos, Verificacao verificacao);

    QString codigo() const override { return m_codigo; }
    QString mensagem() const override { return m_mensagem; }
    QString solucao() const override { return m_solucao; }
    QStringList arquivos() const override { return m_arquivos; }
    void verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const override;
    // The same over records from elsewhere (a test's).
    void verifica(const LeituraConjunto &leitura, const ContextoRegrasPAD &contexto, QList<Achado> &achados) const;

private:
    QString m_codigo, m_mensagem, m_solucao;
    QStringList m_arquivos;
    Verificacao m_verificacao;
};

// The checks, in code order (CONF_03 on).
std::vector<std::unique_ptr<RegraPAD>> CriaRegrasPAD();

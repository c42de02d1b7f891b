#pragma once
// The checks that read the records of a set's files, field by layout name: the reading they
// share, and the reference between files that most of them make.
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
struct ContextoRegras
{
    QString exercicio;                          // the year of the set, "2018"
    QString rubricaZeros = QStringLiteral("0"); // the prefix of the expense rubric
};

// A check over the records of some files of the set; its findings name the file and line
// they are about.
class RegraRegistros : public RegraConferencia
{
public:
    using Verificacao = std::function<void(const LeituraConjunto &, const ContextoRegras &, QList<Achado> &)>;

    RegraRegistros(QString codigo, QString mensagem, QString solucao, QStringList arquivos, Verificacao verificacao);

    QString codigo() const override { return m_codigo; }
    QString mensagem() const override { return m_mensagem; }
    QString solucao() const override { return m_solucao; }
    QStringList arquivos() const override { return m_arquivos; }
    void verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const override;
    // The same over records from elsewhere (a test's).
    void verifica(const LeituraConjunto &leitura, const ContextoRegras &contexto, QList<Achado> &achados) const;

private:
    QString m_codigo, m_mensagem, m_solucao;
    QStringList m_arquivos;
    Verificacao m_verificacao;
};

// A code of one file that must be found in another.
struct Referencia
{
    QString descricao;     // "Órgão", "Credor"
    QStringList campos;    // in the referring file
    QString destino;       // the file that lists the codes
    QStringList camposDestino;
    // The code as the listing file writes it, when the referring file writes it otherwise.
    std::function<QString(const QString &)> ajusta = {};
    // A code with an empty part refers to nothing (a document not filled in).
    bool opcional = false;
    // The code as the finding shows it to a person, from the referring record's parts; unset:
    // the parts joined with ".".
    std::function<QString(const QStringList &partes)> mostra = {};
};

// The values of some fields of a record, joined with ".".
QString Chave(const CamposLidos &r, const QStringList &campos);

// Every code of the referring file missing from its list: one finding per code, with how many
// records use it and the first of them.
void ConfereReferencias(const LeituraConjunto &leitura, const QString &origem, const QList<Referencia> &referencias,
                        QList<Achado> &achados);

#pragma once
// The checks of a folder of generated files ("Conferência"): each rule names the files it
// needs and adds what it finds; a rule whose files are absent is "not checked", never
// reported as passed.
#include "conferencia/LeitorArquivo.h"

#include <QMap>
#include <QStringList>
#include <memory>
#include <vector>

// The court files of a folder, found by name whatever their case.
class ConjuntoArquivos
{
public:
    // False when the folder cannot be read. `somente`: the names of the files to take (a
    // run's own files), any case; empty: every court file of the folder.
    bool abre(const QString &pasta, const ContextoPAD &pad = {}, const QStringList &somente = {});

    const QString &pasta() const { return m_pasta; }
    const ContextoPAD &contextoPAD() const { return m_contextoPAD; }
    // The names as the program writes them ("EMPENHO.txt"), of the files present, in the
    // program's order.
    QStringList presentes(FamiliaArquivo familia) const;
    bool tem(const QString &arquivo) const { return m_caminhos.contains(arquivo.toUpper()); }
    // The path of a file by the program's name; empty when absent.
    QString caminho(const QString &arquivo) const { return m_caminhos.value(arquivo.toUpper()); }

private:
    QString m_pasta;
    ContextoPAD m_contextoPAD;
    QMap<QString, QString> m_caminhos; // upper-case name -> path
};

class RegraConferencia
{
public:
    virtual ~RegraConferencia() = default;
    virtual QString codigo() const = 0;   // "CONF_01"
    virtual QString mensagem() const = 0; // what the rule checks
    virtual QString solucao() const = 0;  // what to do about a finding
    // The files the rule needs, by the program's names; empty: the set's files, at least one.
    virtual QStringList arquivos() const = 0;
    virtual void verifica(const ConjuntoArquivos &conjunto, QList<Achado> &achados) const = 0;
};

struct ResultadoRegra
{
    enum Estado { Conferida, NaoConferida, ComAchados };
    QString codigo;
    QString mensagem;
    QString solucao;
    Estado estado = NaoConferida;
    QStringList ausentes; // NaoConferida: the files it needs that are not there
    QList<Achado> achados;
};

// Runs a rule on a set: not checked when its files are absent.
ResultadoRegra ExecutaRegra(const RegraConferencia &regra, const ConjuntoArquivos &conjunto);
// A rule not checked for want of files of a system none of whose files is in the set (the
// LicitaCon rules on a SIAPC folder): listed, it would read as something missing from the run.
bool RegraDeOutroSistema(const ResultadoRegra &resultado, const ConjuntoArquivos &conjunto);
// Every rule, in code order.
const std::vector<std::unique_ptr<RegraConferencia>> &RegrasConferencia();
// Every rule on the set, the results in code order.
QList<ResultadoRegra> ConfereConjunto(const ConjuntoArquivos &conjunto);

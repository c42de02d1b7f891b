#pragma once
// Two sets of court files compared: a folder or a package zip each. Records are matched by
// the key of their description (records of the same key in the order of their files), so that
// what moved or was mended between two submissions shows as records added, removed or changed
// field by field, and each amount column's total with its change.
#include "conferencia/LeitorArquivo.h"
#include "conferencia/RegraConferencia.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// The court files of a folder, or of a package zip: those at its top are taken out into a
// temporary folder that lasts as long as this.
class ConjuntoPastaOuPacote
{
public:
    // False, with the reason in erro(), when the path is missing, the zip or one of its court
    // files cannot be read, or the folder cannot be listed.
    bool abre(const QString &caminho, const ContextoPAD &pad = {});
    const QString &erro() const { return m_erro; }
    const ConjuntoArquivos &conjunto() const { return m_conjunto; }

private:
    std::unique_ptr<QTemporaryDir> m_extraidos;
    ConjuntoArquivos m_conjunto;
    QString m_erro;
};

struct CampoAlterado
{
    QString campo;
    QString antes, depois; // as the CSV export shows them: "-1234,56", dd/mm/yyyy, text
};

enum class MudancaRegistro { Incluido, Excluido, Alterado };

struct RegistroComparado
{
    MudancaRegistro mudanca = MudancaRegistro::Alterado;
    QString chave;              // "NUMERO_EMPENHO 0002018000001", "registro 3" for a file without key
    int linhaA = 0, linhaB = 0; // line in each file; 0 where it is absent
    QList<CampoAlterado> campos; // Alterado: the fields that differ
    // A record of the older SIAPC set of one year that the newer one lacks or whose amounts
    // changed: the court already holds it.
    bool jaNoTribunal = false;
};

struct TotalComparado
{
    QString campo;
    qint64 antes = 0, depois = 0; // cents
};

struct ArquivoComparado
{
    enum Situacao { Igual, Incluido, Excluido, SoCabecalho, Alterado, Ilegivel };
    QString nome; // as the program writes it
    Situacao situacao = Igual;
    qint64 registrosA = 0, registrosB = 0;
    QList<CampoAlterado> cabecalho;          // the header's differences
    std::vector<RegistroComparado> registros; // removed, then added, then changed; each in file order
    QList<TotalComparado> totais;            // the amount columns whose total changed
    QList<Achado> achados;                   // what the reader found in either file
};

struct ComparacaoConjuntos
{
    bool lida = false; // false: a set could not be read (`erro` says which and why)
    QString erro;
    QString origemA, origemB;
    QDate fimA, fimB; // the period's end in the first PAD header of each set
    // Two SIAPC sets of the same entity and year for different periods: which one is older.
    enum Antigo { Nenhum, A, B } antigo = Nenhum;
    std::vector<ArquivoComparado> arquivos; // PAD files then LicitaCon files, in the program's order

    bool diferentes() const;
    bool algumIlegivel() const;
};

// Compares set `a` (the earlier one, usually) with set `b`, the PAD files read with the
// installation's layout.
ComparacaoConjuntos ComparaConjuntos(const QString &a, const QString &b, const ContextoPAD &pad = {});

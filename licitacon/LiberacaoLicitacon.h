#pragma once
// Taking the sent-to-court mark off bids and contracts, so that the next LicitaCon run
// reports them again; and the searches of the release window over the loaded rows.
#include "data/Entidades.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Conexao;

// The bid page's search boxes, as typed. A null date is an empty date box.
struct PesquisaLicitacao
{
    QString codTCE;
    QString processo; // "/" alone while empty
    QString ano;
    QString modalidade; // the chosen item's text
    QString numModalidade;
    QString situacao;
    QString procAdm;
    QString anoAdm;
    QString objeto;
    QDate envioDe;
    QDate envioAte;
};

// The contract page's search boxes.
struct PesquisaContrato
{
    QString contrato;
    QString processo;
    QString objeto;
    QDate envioDe;
    QDate envioAte;
};

// A loaded row's field by name.
using CampoLinha = std::function<QVariant(const QString &campo)>;

bool AceitaLicitacao(const PesquisaLicitacao &pesquisa, const CampoLinha &campo);
bool AceitaContrato(const PesquisaContrato &pesquisa, const CampoLinha &campo);

// The modality items of the search, in order, and the code each one stands for.
const QStringList &ItensModalidade();
QString CodigoModalidade(const QString &item);
const QStringList &ItensSituacao();

// A process number box on leaving it: "12/" in 2018 becomes "000012/18". Texts that are
// only the "/" stay as they are.
QString NormalizaProcesso(const QString &texto, const QString &exercicio);
// A contract number box: "7" in 2018 becomes "0007/18".
QString NormalizaContrato(const QString &texto, const QString &exercicio);

// The sent bids and contracts of an entity filter, and the three changes to their marks.
// Each change is one short transaction; a failure leaves the database as it was and comes
// back as the message for the user (empty when the change was made).
class LiberacaoLicitacon
{
public:
    explicit LiberacaoLicitacon(Conexao &conexao) : m_conexao(conexao) {}

    // The bids and contracts of the chosen entities (all of them when none is chosen).
    static QString SqlLicitacoes(const FiltroEntidade &empresas);
    static QString SqlContratos(const FiltroEntidade &empresas);

    // Clears the sent marks of the bid in CADLICITACAO and CADLIC.
    QString liberaLicitacao(const QString &nlicitacao, const QString &numlic, const QString &enviou);
    // Marks the bid "X" in both tables, keeping its send date: reported again, never
    // marked sent again by a run.
    QString remarcaLicitacao(const QString &nlicitacao, const QString &numlic, const QString &enviou);
    QString liberaContrato(const QString &codigo, const QString &enviou);

private:
    Conexao &m_conexao;
};

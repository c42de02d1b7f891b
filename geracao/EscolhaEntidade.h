#pragma once
// The entity or entity group a generation reports (SIAPC and LicitaCon alike).
#include "data/Entidades.h"
#include "geracao/InterfaceGeracao.h"

#include <QString>

class Conexao;
class Consulta;

struct EntidadeGeracao
{
    FiltroEntidade filtro;
    QString cnpj;   // digits of the header's entity
    QString nome;
};

// A folder as typed without its final separator.
QString SemBarraFinal(const QString &texto);
// A folder text ending with a separator (the platform's, when one is added).
QString ComBarraFinal(const QString &texto);

// The typed entity or group code as the digits that reach SQL; refused (GeracaoRecusada)
// when blank or not a whole number.
QString CodigoEscolhido(bool porGrupo, const QString &empresa, const QString &grupo);

// The filter and the header's CNPJ and name of a validated code: an entity that does not
// exist, or a group without members, is refused. A group's header names its prefeitura, or
// else its first entity.
EntidadeGeracao ResolveEntidade(Conexao &conexao, bool porGrupo, const QString &codigo);


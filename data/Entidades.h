#pragma once
// Look-ups of the entities and entity groups a user types by code.
#include <QString>

class Conexao;
class Consulta;

// The entities of a group as "(pEMPRESA=1 OR pEMPRESA=3)"; empty when none.
QString FiltroGrupo(Conexao &conexao, const QString &prefixo, const QString &grupo);

// The row of a typed code (entity or group), read with the code as a parameter; false for
// a blank code, a code that is not a number or one that is not found.
bool AchaCodigo(const QString &texto, const QString &sql, Consulta &q);

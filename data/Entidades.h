#pragma once
// Look-ups of the entities and entity groups a user types by code.
#include <QList>
#include <QString>

class Conexao;
class Consulta;

// The entities a run reports, as a condition any query can append against its own alias:
// one entity (" AND a.EMPRESA = '1' ") or a group's members
// (" AND (a.EMPRESA=1 OR a.EMPRESA=3)"). Built from whole numbers only.
class FiltroEntidade
{
public:
    FiltroEntidade() = default; // none chosen yet: no condition
    static FiltroEntidade Entidade(qint64 codigo);
    // No members: no condition (vazio).
    static FiltroEntidade Grupo(const QList<qint64> &membros);

    bool vazio() const { return m_codigos.isEmpty(); }
    const QList<qint64> &codigos() const { return m_codigos; }
    // The condition against `alias`'s `coluna` (the journal names its entity UG).
    QString sql(const QString &alias = QStringLiteral("TABEMPRESA"), const QString &coluna = QStringLiteral("EMPRESA")) const;

    bool operator==(const FiltroEntidade &outro) const = default;

private:
    QList<qint64> m_codigos;
    bool m_grupo = false;
};

// The members of a group; vazio when the code is not a number or the group has none.
FiltroEntidade FiltroGrupo(Conexao &conexao, const QString &grupo);

// The row of a typed code (entity or group), read with the code as a parameter; false for
// a blank code, a code that is not a number or one that is not found.
bool AchaCodigo(const QString &texto, const QString &sql, Consulta &q);

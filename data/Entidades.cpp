/*
 * Builds entity filters as SQL text and finds the rows for codes typed by the user. FiltroGrupo
 * reads a group's members from TABEMPREL, and AchaCodigo opens the caller's query on a typed code.
 * Both first turn the text into a number with CodigoInteiro and give no result when it is not one.
 */
#include "data/Entidades.h"

#include "common/funcoes.h"
#include "data/Consulta.h"

FiltroEntidade FiltroEntidade::Entidade(qint64 codigo)
{
    FiltroEntidade f;
    f.m_codigos = {codigo};
    return f;
}

FiltroEntidade FiltroEntidade::Grupo(const QList<qint64> &membros)
{
    FiltroEntidade f;
    f.m_codigos = membros;
    f.m_grupo = true;
    return f;
}

// Example: Grupo({1, 3}).sql("a", "UG") gives " AND (a.UG=1 OR a.UG=3)", while Entidade(1) puts
// its single code in quotes. Every code is a qint64, so no typed text reaches the SQL.
QString FiltroEntidade::sql(const QString &alias, const QString &coluna) const
{
    if (m_codigos.isEmpty())
        return {};
    const QString campo = alias + QLatin1Char('.') + coluna;
    if (!m_grupo)
        return QStringLiteral(" AND ") + campo + QStringLiteral(" = '") + QString::number(m_codigos.first())
               + QStringLiteral("' ");
    QStringList termos;
    for (qint64 codigo : m_codigos)
        termos.append(campo + QLatin1Char('=') + QString::number(codigo));
    return QStringLiteral(" AND (") + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

FiltroEntidade FiltroGrupo(Conexao &conexao, const QString &grupo)
{
    qint64 codigo = 0;
    if (!CodigoInteiro(grupo, &codigo))
        return {};
    Consulta qrAux(conexao);
    qrAux.abre(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {codigo});
    QList<qint64> membros;
    while (qrAux.proxima())
        membros.append(qrAux.inteiro(QStringLiteral("EMPRESA")));
    return FiltroEntidade::Grupo(membros);
}

bool AchaCodigo(const QString &texto, const QString &sql, Consulta &q)
{
    qint64 numero = 0;
    if (!CodigoInteiro(texto, &numero))
        return false;
    // On success q stays open on the found row, so the caller can read its columns.
    q.abre(sql, {numero});
    return q.proxima();
}

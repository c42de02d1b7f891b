#include "data/Entidades.h"

#include "common/funcoes.h"
#include "data/Consulta.h"

QString FiltroGrupo(Conexao &conexao, const QString &prefixo, const QString &grupo)
{
    qint64 codigo = 0;
    if (!CodigoInteiro(grupo, &codigo))
        return QString();
    Consulta qrAux(conexao);
    qrAux.abre(QStringLiteral("select EMPRESA from TABEMPREL WHERE GRUPO = ?"), {codigo});
    QString termos;
    while (qrAux.proxima())
        termos += QStringLiteral(" OR ") + prefixo + QStringLiteral("EMPRESA=")
                  + QString::number(qrAux.inteiro(QStringLiteral("EMPRESA")));
    if (termos.isEmpty())
        return QString();
    return QLatin1Char('(') + termos.mid(3).trimmed() + QLatin1Char(')');
}

bool AchaCodigo(const QString &texto, const QString &sql, Consulta &q)
{
    qint64 numero = 0;
    if (!CodigoInteiro(texto, &numero))
        return false;
    q.abre(sql, {numero});
    return q.proxima();
}

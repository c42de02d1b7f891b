/*
 * Turns what the user typed into the entity or group a run reports. CodigoEscolhido checks the
 * typed code, and ResolveEntidade, given its result, builds the entity filter and reads the
 * header's name and CNPJ from TABEMPRESA. Each failure is thrown as GeracaoRecusada carrying the
 * window place to send the user to. Two folder helpers add or remove a typed path's final
 * separator.
 */
#include "geracao/EscolhaEntidade.h"

#include "common/Excecoes.h"
#include "common/funcoes.h"
#include "data/Entidades.h"
#include "data/Consulta.h"

#include <QDir>

QString SemBarraFinal(const QString &texto)
{
    // Only one trailing slash or backslash is removed, and the text is then returned untrimmed;
    // trimming happens only when no separator ends the text.
    if (texto.endsWith(QLatin1Char('\\')) || texto.endsWith(QLatin1Char('/')))
        return texto.left(texto.size() - 1);
    return texto.trimmed();
}

QString ComBarraFinal(const QString &texto)
{
    if (texto.endsWith(QLatin1Char('\\')) || texto.endsWith(QLatin1Char('/')))
        return texto;
    // Either kind of slash counts as a final separator; the platform's is appended only when
    // neither ends the text.
    return texto + QDir::separator();
}

QString CodigoEscolhido(bool porGrupo, const QString &empresa, const QString &grupo)
{
    qint64 codigo = 0;
    if (porGrupo) {
        if (EstaEmBranco(grupo))
            throw GeracaoRecusada(QStringLiteral("Informe o Grupo de Entidade Contábil!"), LocalGeracao::Grupo);
        if (!CodigoInteiro(grupo, &codigo))
            throw GeracaoRecusada(QStringLiteral("O código do Grupo de Entidade Contábil não é válido: ") + grupo,
                          LocalGeracao::Grupo);
    } else {
        if (EstaEmBranco(empresa))
            throw GeracaoRecusada(QStringLiteral("Informe a Entidade Contábil!"), LocalGeracao::Empresa);
        if (!CodigoInteiro(empresa, &codigo))
            throw GeracaoRecusada(QStringLiteral("O código da Entidade Contábil não é válido: ") + empresa,
                          LocalGeracao::Empresa);
    }
    // Rebuilt from the parsed number, so any padding or leading zeros the user typed do not reach
    // SQL.
    return QString::number(codigo);
}

EntidadeGeracao ResolveEntidade(Conexao &conexao, bool porGrupo, const QString &codigo)
{
    // The CNPJ comes back with '.', '-' and '/' removed, leaving its digits for the header.
    const QString consultaEntidade = QStringLiteral(
        "select NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ from TABEMPRESA ");
    Consulta q(conexao);
    auto acha = [&q](const QString &sql, const QVariantList &parametros = {}) {
        q.abre(sql, parametros);
        return q.proxima();
    };
    EntidadeGeracao e;
    bool achou = false;
    if (porGrupo) {
        e.filtro = FiltroGrupo(conexao, codigo);
        if (e.filtro.vazio())
            throw GeracaoRecusada(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"),
                          LocalGeracao::Grupo);
        // A group first looks for a member of tipo 1, then for any other member. If neither query
        // finds a row, name and CNPJ stay empty.
        achou = acha(consultaEntidade + QStringLiteral("where tipo = 1 ") + e.filtro.sql())
                || acha(consultaEntidade + QStringLiteral("where tipo <> 1 ") + e.filtro.sql());
    } else {
        // The code is bound as a number through a parameter. It must be the digits CodigoEscolhido
        // returned, since toLongLong gives 0 on text it cannot parse.
        achou = acha(consultaEntidade + QStringLiteral("where empresa = ?"), {codigo.toLongLong()});
        // Files with an empty header under an entity that does not exist would be refused.
        if (!achou)
            throw GeracaoRecusada(QStringLiteral("Entidade Contábil não encontrada: ") + codigo, LocalGeracao::Empresa);
        e.filtro = FiltroEntidade::Entidade(codigo.toLongLong());
    }
    // q still stands on the row of the last query that found one, so the header takes that row's
    // values.
    if (achou) {
        e.cnpj = q.texto(QStringLiteral("CNPJ"));
        e.nome = q.texto(QStringLiteral("NOME"));
    }
    return e;
}


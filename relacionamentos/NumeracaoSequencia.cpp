/*
 * Numbers the journal-entry groups of one entity and one month and also lists the entities and
 * months a caller can choose from. numera does all of its work inside one short transaction. It
 * locks the entity's TABEMPRESA row and checks the two lock dates. It then continues from the
 * highest number of the earlier months, reads the month's distinct groups and writes one number to
 * every entry of each group. Refusals and interruptions are thrown out of the transaction and
 * turned into a ResultadoNumeracao with a message. The public counters, which resumo reads, change
 * only when a run succeeds.
 */
#include "relacionamentos/NumeracaoSequencia.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "data/Conexao.h"
#include "data/Consulta.h"
#include "data/TransacaoCurta.h"

#include <QDate>

namespace {

// Thrown from inside the transaction so that it is rolled back.
struct Recusa
{
    // Text shown to the user as it is when the check fails.
    QString mensagem;
};
// Thrown when the progress callback returns false; caught like a cancel from the database.
struct Interrompida
{
};

void MostraCancelamento()
{
    MostraMensagem(kAtencao, QStringLiteral("Operação Cancelada!!") + kCr + QStringLiteral("Nenhum lançamento do mês foi alterado."),
                   Icone::Informacao);
}

// Only the first ten characters are parsed, so any text after them is ignored; a text that does
// not parse gives an invalid QDate.
QDate DataIso(const QString &texto)
{
    return QDate::fromString(texto.left(10), Qt::ISODate);
}
} // namespace

const QStringList &NumeracaoSequencia::ItensMes()
{
    // Built once on first call and shared by every caller.
    static const QStringList itens = {
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
    return itens;
}

// Example: with alias "b" the text is "CASE WHEN b.NOME LIKE '%FUNDEB%' THEN '03' … WHEN b.TIPO =
// 9 THEN '08' … END". The name tests come first, so such an entity gets '03' whatever its TIPO. A
// TIPO missing from the table, such as 3, falls through every WHEN and gives NULL.
QString NumeracaoSequencia::SqlTipoUnidade(const QString &alias)
{
    const QString b = alias + QLatin1Char('.');
    QString sql = QStringLiteral("CASE WHEN %1NOME LIKE '%FUNDEB%' THEN '03' WHEN %1NOME LIKE '%FUNDEF%' THEN '03' ").arg(b);
    // Types 8 and 9 cross over.
    static const int tipos[][2] = {{1, 1}, {2, 2}, {4, 4},  {5, 5},  {6, 6},  {7, 7},  {9, 8},
                                   {8, 9}, {12, 10}, {13, 11}, {14, 12}, {15, 13}, {16, 14}};
    for (const auto &t : tipos)
        sql += QStringLiteral("WHEN %1TIPO = %2 THEN '%3' ").arg(b).arg(t[0]).arg(t[1], 2, 10, QLatin1Char('0'));
    return sql + QStringLiteral("END");
}

QList<NumeracaoSequencia::Entidade> NumeracaoSequencia::entidades()
{
    QList<Entidade> lista;
    Consulta q(m_conexao);
    // A null INCORPORADO counts as 'N', so only rows marked 'S' are left out.
    q.abre(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME "));
    while (q.proxima()) {
        const int codigo = int(q.inteiro(QStringLiteral("EMPRESA")));
        // Example: code 7 with name "Câmara" gives "0007-CÂMARA".
        lista.append({codigo, QStringLiteral("%1-%2").arg(codigo, 4, 10, QLatin1Char('0'))
                                  .arg(q.texto(QStringLiteral("NOME")).toUpper())});
    }
    q.fecha();
    return lista;
}

ResultadoNumeracao NumeracaoSequencia::numera(int mes, int entidade, const ProgressoNumeracao &progresso)
{
    // Checked before any transaction starts; this error is not caught below and reaches the
    // caller.
    if (mes < 1 || mes > 12)
        throw ErroConversao(QStringLiteral("Mês inválido: %1").arg(mes));
    const QString ug = QString::number(entidade);
    const QString textoMes = QString::number(mes);
    int grupos = 0;
    qint64 primeiro = 0, n = 0;
    try {
        ComTransacaoCurta(m_conexao.sql(), [&](TransacaoCurta &t) {
            // The entity's row is the lock: two sessions never number its months at once,
            // and the lock dates read are the ones in force while numbering.
            const auto travas = t.consulta(QStringLiteral("select TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = ")
                                           + ug + QStringLiteral(" with lock"));
            // An unknown entity returns no row, so both dates are empty and the first check
            // refuses it.
            const QString trava = travas.isEmpty() ? QString() : travas[0][0];
            const QString travaDiario = travas.isEmpty() ? QString() : travas[0][1];
            // Only the months are compared, as the suite's own locks do.
            if (trava.isEmpty())
                throw Recusa{QStringLiteral("Diário Razão não lançado para a Entidade")};
            // Example: a TRAVA in month 3 refuses month 4 but allows month 3.
            if (DataIso(trava).month() < mes)
                throw Recusa{QStringLiteral("Diário Razão não Lançado para o Mês")};
            // An empty TRAVADIARIO means no diary lock, so this check is skipped.
            if (!travaDiario.isEmpty() && DataIso(travaDiario).month() > mes)
                throw Recusa{QStringLiteral("Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo "
                                            "esta travado até ")
                             + DataIso(travaDiario).toString(QStringLiteral("dd/MM/yyyy"))};

            // After the highest number of the earlier months: a month without entries
            // must not make the next one repeat the numbers already given this year.
            n = 0;
            if (mes > 1) {
                const auto maximo = t.consulta(QStringLiteral("select max(SEQ_SAGRES) from CONDIA_TCE where UG = ") + ug
                                               + QStringLiteral(" and extract(month from DATAE) < ") + textoMes);
                // With no earlier entries max is null; its text converts to 0, so numbering starts
                // at 1.
                n = maximo.isEmpty() ? 0 : maximo[0][0].toLongLong();
            }
            // Example: if the earlier months reach 57, the groups of this month get 58, 59, … in
            // the order of the five grouping columns.
            primeiro = n + 1;

            // Each distinct combination of unit type, IE (0 counted as 1), DATAE, EVENTO and CHAVE
            // is one group, and all its entries share one number.
            const auto lista = t.consulta(
                QStringLiteral("select ") + SqlTipoUnidade(QStringLiteral("b"))
                + QStringLiteral(" as TIPOUNIDADE, case when a.IE = 0 then 1 else a.IE end as IE, a.DATAE, "
                                 "coalesce(a.EVENTO, 'NC') as EVENTO, coalesce(a.CHAVE, 'NC') as CHAVE "
                                 "from CONDIA_TCE a inner join TABEMPRESA b on b.EMPRESA = a.UG "
                                 "where a.UG = ")
                + ug + QStringLiteral(" and extract(month from a.DATAE) = ") + textoMes
                + QStringLiteral(" group by 1, 2, 3, 4, 5 order by 1, 2, 3, 4, 5"));
            grupos = int(lista.size());
            // The callback is called once with zero before any update, so the caller can learn the
            // total or stop before anything is written.
            if (progresso && !progresso(0, grupos))
                throw Interrompida{};
            // Null-safe: entries of an entity without a unit-type code or without IE are
            // numbered like the others instead of keeping no number.
            const QString atualiza =
                QStringLiteral("update CONDIA_TCE a set a.SEQ_SAGRES = ? where (select ") + SqlTipoUnidade(QStringLiteral("b"))
                + QStringLiteral(" from TABEMPRESA b where b.EMPRESA = a.UG) is not distinct from ? "
                                 "and (case when a.IE = 0 then 1 else a.IE end) is not distinct from ? "
                                 "and a.DATAE = ? and coalesce(a.EVENTO, 'NC') = ? and coalesce(a.CHAVE, 'NC') = ? "
                                 "and a.UG = ? and extract(month from a.DATAE) = ?");
            int feitos = 0;
            for (const QStringList &g : lista) {
                ++n;
                // The parameters follow the order of the placeholders. DATAE is cut to ten
                // characters, as DataIso does, to match the row's date.
                t.executa(atualiza, {QString::number(n), g[0], g[1], g[2].left(10), g[3], g[4], ug, textoMes});
                ++feitos;
                if (m_observador)
                    m_observador->ponto(PontoExecucao::GrupoNumerado, QString::number(feitos));
                if (progresso && !progresso(feitos, grupos))
                    throw Interrompida{};
            }
        });
    } catch (const Recusa &r) {
        MostraMensagem(kTituloPlano, r.mensagem, Icone::Nenhum);
        // Each refusal returns here after its message is shown, and the earlier run's counters are
        // kept.
        return ResultadoNumeracao::Recusado;
    } catch (const ErroTransacao &e) {
        // A statement stopped from outside (a signal on the command line) is a cancel too.
        if (e.tipo() != ErroTransacao::Cancelado)
            throw;
        MostraCancelamento();
        return ResultadoNumeracao::Cancelado;
    } catch (const Interrompida &) {
        MostraCancelamento();
        return ResultadoNumeracao::Cancelado;
    } catch (const ErroRegistroOcupado &) {
        MostraMensagem(kAtencao,
                       QStringLiteral("Outro usuário ou sessão está numerando os lançamentos desta entidade ou "
                                      "alterando o seu cadastro (TABEMPRESA) neste momento. Nada foi alterado no banco "
                                      "de dados.")
                           + kCr + QStringLiteral("Aguarde o término dessa alteração e tente novamente."),
                       Icone::Aviso);
        // This is the lock wait giving up on the entity row held by another session; other
        // exceptions pass to the caller.
        return ResultadoNumeracao::Ocupado;
    }
    // Set only after the transaction returned normally, so a refused or cancelled run leaves the
    // last successful run's figures.
    this->grupos = grupos;
    this->primeiro = primeiro;
    ultimo = n;
    MostraMensagem(kTituloPlano, QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!") + kCr + resumo(),
                   Icone::Nenhum);
    return ResultadoNumeracao::Sucesso;
}

QString NumeracaoSequencia::resumo() const
{
    // Example: grupos 3, primeiro 58, ultimo 60 gives "3 grupos numerados, de 58 a 60.".
    if (grupos == 0)
        return QStringLiteral("Nenhum grupo de lançamentos a numerar no mês.");
    if (grupos == 1)
        return QStringLiteral("1 grupo numerado, o de número %1.").arg(primeiro);
    return QStringLiteral("%1 grupos numerados, de %2 a %3.").arg(grupos).arg(primeiro).arg(ultimo);
}

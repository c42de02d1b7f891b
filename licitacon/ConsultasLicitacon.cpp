/*
 * Builds the SQL fragments the LicitaCon writers paste into their queries, plus small text helpers
 * and the factories that make CampoLicitacon entries. The SQL helpers substitute their arguments
 * unquoted into %N markers, so the arguments must be aliases or SQL expressions. A field made by
 * Calculado, Inteiro, CampoAparado or DecimalOuZero carries a calculo that turns each row into the
 * written text. The other factories only set the column, the kind or flags.
 */
#include "licitacon/ConsultasLicitacon.h"

#include "common/Excecoes.h"
#include "common/funcoes.h"
#include "data/Consulta.h"

#include <QDate>

// The end date as a date literal. The run state holds it as typed; only a real date
// reaches the SQL text.
QString DataFinalSql(const QDate &fim)
{
    if (!fim.isValid())
        throw ErroConversao(QStringLiteral("the run has no valid end date"));
    // For example, 5 March 2024 becomes '05.03.2024'.
    return QLatin1Char('\'') + fim.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

// The first bid year, an integer or nothing.
QString AnoInicialSql(const QString &ano)
{
    qint64 n = 0;
    // A text CodigoInteiro rejects throws. Otherwise only the parsed number, rewritten by
    // QString::number, reaches the SQL.
    if (!CodigoInteiro(ano, &n))
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(ano));
    return QString::number(n);
}

// Blank as the checks mean it: nothing left once spaces and control characters are cut.
bool Branco(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() > u' ')
            return false;
    return true;
}

// Document type of a DESFOR row: J, F, E, or P (also when no row is joined).
QString NomeDocumentoSql(const QString &modelo, const QString &parte, const QString &extensao,
                         const QString &conteudo)
{
    // Without content, the name is model || '.' || extension, null when the part or the extension
    // is null, since || with null gives null. With content, a null part becomes '' and a null
    // extension drops the dot. Both are cut to 200 characters. QString::arg with several arguments
    // substitutes in one pass, so no replacement text is expanded again.
    return QStringLiteral("CAST(CASE WHEN %1 IS NULL THEN SUBSTRING(%2 || '.' || %3 FROM 1 FOR 200) "
                          "ELSE SUBSTRING(%4 || COALESCE('.' || %3, '') FROM 1 FOR 200) END AS VARCHAR(200))")
        .arg(conteudo, modelo.arg(parte), extensao, modelo.arg(QStringLiteral("COALESCE(%1, '')").arg(parte)));
}

QString TipoDocumentoSql(const QString &x)
{
    // A null ESTRANGEIRO counts as 'N'. A foreign person is E whatever CODTIP is. A domestic
    // person with another CODTIP, or a missing row (both columns null), falls to P.
    return QStringLiteral("CASE WHEN COALESCE(%1.ESTRANGEIRO, 'N') <> 'S' AND %1.CODTIP = '01' THEN 'J' "
                          "WHEN COALESCE(%1.ESTRANGEIRO, 'N') <> 'S' AND %1.CODTIP = '02' THEN 'F' "
                          "WHEN %1.ESTRANGEIRO = 'S' THEN 'E' ELSE 'P' END")
        .arg(x);
}

// Person kind: J or F, else empty (VARCHAR: a CHAR empty text would come back as a blank).
QString TipoPessoaSql(const QString &x)
{
    return QStringLiteral("CASE WHEN COALESCE(%1.ESTRANGEIRO, 'N') <> 'S' AND %1.CODTIP = '01' "
                          "THEN CAST('J' AS VARCHAR(1)) "
                          "WHEN COALESCE(%1.ESTRANGEIRO, 'N') <> 'S' AND %1.CODTIP = '02' "
                          "THEN CAST('F' AS VARCHAR(1)) ELSE CAST('' AS VARCHAR(1)) END")
        .arg(x);
}

// Not yet sent, and with at least one event that carries a document.
QString LicitacaoPendenteSql(const QString &z)
{
    // ENVIOU_TCE null, or anything but 'S', counts as not sent. The event must have a
    // TIPO_DOCUMENTO that is neither null nor ''.
    return QStringLiteral("(%1.ENVIOU_TCE IS NULL OR %1.ENVIOU_TCE <> 'S') AND EXISTS (SELECT 1 FROM "
                          "TCERS_EVENTO pe WHERE pe.TIPO = 'L' AND pe.NUMLIC = %1.NLICITACAO AND "
                          "pe.TIPO_DOCUMENTO IS NOT NULL AND pe.TIPO_DOCUMENTO <> '')")
        .arg(z);
}

QString ContratoPendenteSql(const QString &b)
{
    return QStringLiteral("(%1.ENVIOU_TCE IS NULL OR %1.ENVIOU_TCE <> 'S') AND EXISTS (SELECT 1 FROM "
                          "TCERS_EVENTO pc WHERE pc.TIPO = 'C' AND pc.CONTRATO = %1.CODIGO AND "
                          "pc.TIPO_DOCUMENTO IS NOT NULL AND pc.TIPO_DOCUMENTO <> '')")
        .arg(b);
}

QString ModalidadeSql(const QString &coluna)
{
    // The position in this array is the code: value 1 gives "CHP" and value 20 gives "ESE".
    static const char *const codigos[] = {"CHP", "CNC", "CNS", "CNV", "CPC", "LEI", "MAI", "PRE", "PRP", "PRD",
                                          "PRI", "RDC", "RPO", "RIN", "TMP", "CPP", "LEE", "RDE", "EST", "ESE"};
    QString sql = QStringLiteral("CASE ") + coluna;
    // 20 is the array's length; changing the list means changing this count.
    for (int i = 0; i < 20; ++i)
        sql += QStringLiteral(" WHEN %1 THEN CAST('%2' AS VARCHAR(3))").arg(i + 1).arg(QLatin1String(codigos[i]));
    // VARCHAR: a CHAR empty text would come back as blanks
    return sql + QStringLiteral(" ELSE CAST('' AS VARCHAR(3)) END");
}

QString CodigoEventoSql(const QString &coluna)
{
    // For example, "TAD-Termo" gives "TAD" and "___" gives ''.
    return QStringLiteral("REPLACE(SUBSTRING(%1 FROM 1 FOR 3), '___', '')").arg(coluna);
}

QString UltimaSessaoSql(const QString &numlic)
{
    return QStringLiteral("(SELECT MAX(us.SESSAO) FROM CADLIC_SESSAO us WHERE us.NUMLIC = %1)").arg(numlic);
}

QString FaseAtualSql(const QString &z, const QString &data)
{
    // Events are ranked by date, then by sequence for events of the same day. FIRST 1 keeps only
    // the top row.
    return QStringLiteral("COALESCE((SELECT FIRST 1 fa.TIPO_FASE FROM TCERS_EVENTO fa WHERE fa.TIPO = 'L' AND "
                          "fa.NUMLIC = %1.NLICITACAO AND fa.DT_EVENTO <= %2 "
                          "ORDER BY fa.DT_EVENTO DESC, fa.SQ_EVENTO DESC), 'INT')")
        .arg(z, data);
}

QString JulgamentoGlobalSql(const QString &l)
{
    // A null DISCR7 becomes '', so the condition is false rather than null.
    return QStringLiteral("COALESCE(%1.DISCR7, '') LIKE '%GLOBAL%'").arg(l);
}

QString NivelJulgamentoSql(const QString &l)
{
    // For example, a global bid whose items all carry a lot gives L. A global bid with one item
    // lacking a lot gives G. A bid that is not global gives I.
    return QStringLiteral("CASE WHEN %1 AND NOT EXISTS (SELECT 1 FROM CADPROLIC nj WHERE nj.NUMLIC = %2.NUMLIC AND "
                          "nj.LOTELIC IS NULL) THEN 'L' WHEN %1 THEN 'G' ELSE 'I' END")
        .arg(JulgamentoGlobalSql(l), l);
}

QString InteiroOrdemSql(const QString &expressao)
{
    // For example, '0042' sorts as 42. 'A1' and ten-digit texts get null and sort last, so no
    // value can overflow INTEGER.
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(%1) AS INTEGER) END NULLS LAST")
        .arg(expressao);
}

QString NumeroInteiro(const QString &texto)
{
    bool ok = false;
    // For example, " 000123 " gives "123" and "12A" fails. A failed text is returned as given,
    // untrimmed.
    const qint64 n = Aparado(texto).toLongLong(&ok);
    return ok ? QString::number(n) : texto;
}

QString Aparado(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Uses the same character rule as Branco, so an all-blank text comes back empty.
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool Em(const QString &valor, std::initializer_list<const char *> lista)
{
    for (const char *c : lista)
        if (valor == QLatin1String(c))
            return true;
    return false;
}

CampoLicitacon Calculado(std::function<QString(const RegistroConsulta &)> calculo, bool ultimo)
{
    // The field has no column; its text comes only from calculo.
    CampoLicitacon c{QString(), TipoCampoLic::Texto};
    c.calculo = std::move(calculo);
    c.semSeparador = ultimo;
    return c;
}

CampoLicitacon Campo(const char *coluna, TipoCampoLic tipo, int largura)
{
    return {QString::fromLatin1(coluna), tipo, largura};
}

CampoLicitacon Vazio()
{
    return {QString(), TipoCampoLic::Constante};
}

CampoLicitacon Ultimo(CampoLicitacon campo)
{
    campo.semSeparador = true;
    return campo;
}


CampoLicitacon Inteiro(const char *coluna)
{
    const QString nome = QString::fromLatin1(coluna);
    // The calculo reads the column at write time and passes it through NumeroInteiro.
    return {nome, TipoCampoLic::Texto, 0, false,
            [nome](const RegistroConsulta &l) { return NumeroInteiro(l.texto(nome)); }};
}

CampoLicitacon CampoAparado(const char *coluna, TipoCampoLic tipo)
{
    const QString nome = QString::fromLatin1(coluna);
    return {nome, TipoCampoLic::Texto, 0, false,
            [nome, tipo](const RegistroConsulta &l) { return Aparado(ValorCampoLic(tipo, 0, l.texto(nome))); }};
}

CampoLicitacon DecimalOuZero(const char *coluna)
{
    const QString nome = QString::fromLatin1(coluna);
    // Decimal: readers see an amount; its routine leaves the already formatted text as it is.
    return {nome, TipoCampoLic::Decimal, 0, false, [nome](const RegistroConsulta &l) {
                const QString valor = l.texto(nome);
                // A null or blank amount is formatted from "0".
                return FormataDecimal(2, valor.trimmed().isEmpty() ? QStringLiteral("0") : valor);
            }};
}

CampoLicitacon So14(CampoLicitacon campo)
{
    campo.so14 = true;
    return campo;
}

CampoLicitacon Nome(const char *nome, CampoLicitacon campo)
{
    campo.nome = QString::fromLatin1(nome);
    return campo;
}

CampoLicitacon NomeValor(const char *nome, CampoLicitacon campo)
{
    // Sets the flag, then renames through Nome.
    campo.valor = true;
    return Nome(nome, std::move(campo));
}

LayoutLicitacon LayoutLicitante(std::initializer_list<CampoLicitacon> resto)
{
    // The five shared fields come first, and resto is appended after them in the given order.
    LayoutLicitacon layout = {Campo("NR_LICITACAO"), Campo("ANO_LICITACAO"), Campo("CD_TIPO_MODALIDADE"),
                              Campo("TP_DOCUMENTO_LICITANTE"),
                              Campo("NR_DOCUMENTO_LICITANTE", TipoCampoLic::CodigoLimpo)};
    layout.insert(layout.end(), resto);
    return layout;
}

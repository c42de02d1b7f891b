// The bid files: LICITACAO, LICITANTE, DOTACAO_LIC, EVENTO_LIC and DOCUMENTO_LIC (with the
// documents of the bid events).
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "licitacon/ConsultasLicitacon.h"
#include "formatos/RegistrosLicitacon.h"
#include "licitacon/udmLicitacon.h"

#include <initializer_list>

namespace {

// Returns an empty field with so14 set and, when ultimo is true, semSeparador as well; EVENTO_LIC
// passes true only for its final 1.4 field, so that field carries no separator after it.
CampoLicitacon Vazio14(bool ultimo = false)
{
    CampoLicitacon c = Vazio();
    c.so14 = true;
    c.semSeparador = ultimo;
    return c;
}

// The legal bases a dispensation or waiver may cite, as the purchasing module stores them.
QString FundamentacaoSql(const QString &coluna)
{
    // Pairs of the full text stored in the column and the code written for it. The CASE built
    // below compares by equality, so each text must match the stored one character for character,
    // spaces, quotes and ordinal signs included.
    QList<QPair<QString, QString>> textos;
    // Each numeral gives one pair: "I" gives "A24I(Art. 24, inc. I, da Lei nº 8.666/93)" mapped to
    // "A24I".
    for (const char *r : {"I", "II", "IV", "V", "VII", "VIII", "X", "XI", "XII", "XIII", "XVI", "XX", "XXII"})
        textos.append({QStringLiteral("A24") + QLatin1String(r) + QStringLiteral("(Art. 24, inc. ") + QLatin1String(r)
                           + QStringLiteral(", da Lei nº 8.666/93)"),
                       QStringLiteral("A24") + QLatin1String(r)});
    textos.append({QStringLiteral("A28I(Art. 28, § 3º, inc. I, da Lei n° 13.303/2016)"), QStringLiteral("A28I")});
    textos.append({QStringLiteral("A28II(Art. 28, § 3º, inc. II, da Lei n° 13.303/2016)"), QStringLiteral("A28II")});
    // XV is not in this loop; it is appended on its own below because its stored text has no space
    // in "inc.XV", which this pattern would not produce.
    for (const char *r : {"I", "II", "III", "IV", "IX", "V", "VI", "VII", "VIII", "X", "XI", "XII", "XIII", "XIV",
                          "XVI", "XVII", "XVIII"})
        textos.append({QStringLiteral("A29") + QLatin1String(r) + QStringLiteral("(Art. 29, inc. ") + QLatin1String(r)
                           + QStringLiteral(", da Lei n° 13.303/2016)"),
                       QStringLiteral("A29") + QLatin1String(r)});
    textos.append({QStringLiteral("A29XV(Art. 29, inc.XV, da Lei n° 13.303/2016)"), QStringLiteral("A29XV")});
    textos.append({QStringLiteral("A30(Art. 30 da Lei nº 13.019/14)"), QStringLiteral("A30")});
    textos.append({QStringLiteral("LF13019(Lei Federal n° 13.019/14)"), QStringLiteral("LF13019")});
    // The public-call text maps to "OUTC". The LICITACAO layout tests for that code to fill
    // article 14, item 1 and law 11947/09.
    textos.append({QStringLiteral("Chamada Publica - Lei Federal 11.947/2009"), QStringLiteral("OUTC")});
    textos.append({QStringLiteral("A25CAPT(Art. 25, \"caput\", da Lei nº 8.666/93)"), QStringLiteral("A25CAPT")});
    // The quotes sit around "inc. I" itself, unlike the Art. 24 and 29 texts.
    for (const char *r : {"I", "II", "III"})
        textos.append({QStringLiteral("A25") + QLatin1String(r) + QStringLiteral("(Art. 25, \"inc. ") + QLatin1String(r)
                           + QStringLiteral("\", da Lei nº 8.666/93)"),
                       QStringLiteral("A25") + QLatin1String(r)});
    textos.append({QStringLiteral("A30I(Art. 30, inc. I da Lei n° 13.303/2016)"), QStringLiteral("A30I")});
    // The letter stays lower case inside the text and becomes upper case in the code: "a" gives
    // "...alínea \"a\"..." mapped to "A30IIA".
    for (const char *a : {"a", "b", "c", "d", "e", "f", "g"})
        textos.append({QStringLiteral("A30II") + QString::fromLatin1(a).toUpper()
                           + QStringLiteral("(Art. 30, inc. II, alínea \"") + QLatin1String(a)
                           + QStringLiteral("\" da Lei n° 13.303/2016)"),
                       QStringLiteral("A30II") + QString::fromLatin1(a).toUpper()});
    textos.append({QStringLiteral("A31(Art.31 da Lei nº 13.019/14)"), QStringLiteral("A31")});

    // A simple CASE on the column: CASE col WHEN 'text' THEN 'code' ... with one WHEN per pair, in
    // list order.
    QString sql = QStringLiteral("CASE ") + coluna;
    for (const auto &t : textos)
        sql += QStringLiteral(" WHEN '") + t.first + QStringLiteral("' THEN '") + t.second + QLatin1Char('\'');
    // A text not in the list yields an empty string rather than NULL. The VARCHAR(7) width holds
    // the longest codes, "LF13019" and "A25CAPT", which have seven characters each.
    return sql + QStringLiteral(" ELSE CAST('' AS VARCHAR(7)) END");
}

// The bid's event of type 'L' latest by date (then by sequence) up to the end date.
QString EventoAtualSql(const QString &coluna, const QString &data)
{
    // The subquery refers to alias z, so the caller's FROM must join CADLICITACAO as z; events are
    // matched on z.NLICITACAO. With two events on the same date, the higher SQ_EVENTO wins. It is
    // NULL when the bid has no such event up to the date, which the LICITACAO query turns into
    // 'INT' for the phase and 'XXX' for the event.
    return QStringLiteral("(SELECT FIRST 1 ea.%1 FROM TCERS_EVENTO ea WHERE ea.TIPO = 'L' AND ea.NUMLIC = "
                          "z.NLICITACAO AND ea.DT_EVENTO <= %2 ORDER BY ea.DT_EVENTO DESC, ea.SQ_EVENTO DESC)")
        .arg(coluna, data);
}

// The common solution text of the three DOTACAO_LIC checks, which all point to classifying the
// item's budget records.
const QString kSolucaoFichas = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > 04.04.14.ITENS > BOTÃO: CLASSIF. "
    "FICHAS > BOTÃO: INSERIR > TECLE (F3) PARA CLASSIFICAR.");

} // namespace

// Returns seven characters, "CRT.OBJ": the judging criterion, a dot, and the object kind.
// LICITACAO splits it with mid(0,3) and mid(4,3). An unlisted modality returns an empty string, so
// both halves come out empty.
QString TIPO_JULGAMENTO(const QString &modalidade, const QString &obra, const QString &criterio)
{
    // Only an exact "S" counts as works; the LICITACAO query sends only 'S' or 'N' in OBRA.
    const bool w = obra == QLatin1String("S");
    // A case-sensitive substring test. The query lower-cases and trims the criterion text, which
    // is why the phrases here are all lower case.
    const auto tem = [&criterio](const char *frase) { return criterio.contains(QLatin1String(frase)); };
    const QString objeto = w ? QStringLiteral(".OSE") : QStringLiteral(".CSE");
    // The order of the tests matters: a text holding both "melhor tecnica" and "tecnica e preco"
    // gives MTC. A text matching none gives MPR, as does the query's default 'menor preco
    // unitario'.
    const auto criterioX = [&]() {
        return tem("melhor tecnica")    ? QStringLiteral("MTC")
               : tem("menor preco")     ? QStringLiteral("MPR")
               : tem("tecnica e preco") ? QStringLiteral("TPR")
                                        : QStringLiteral("MPR");
    };
    const QString &m = modalidade;
    if (m == QLatin1String("CPC"))
        return QStringLiteral("NSA.OUS");
    if (m == QLatin1String("CPP"))
        return QStringLiteral("NSA.COM");
    // CHP always takes the services suffix, whatever the works flag.
    if (m == QLatin1String("CHP"))
        return criterioX() + QStringLiteral(".CSE");
    // CNC, not works, with "maior desconto" gives "MDE.CSE"; without that phrase it falls back to
    // criterioX, e.g. "MPR.CSE".
    if (m == QLatin1String("CNC"))
        return tem("maior desconto") ? QStringLiteral("MDE") + objeto : criterioX() + objeto;
    // CNS ignores the criterion text entirely.
    if (m == QLatin1String("CNS"))
        return w ? QStringLiteral("MTC.OSE") : QStringLiteral("MTC.OUS");
    // In this branch the criterion comes from the text and the suffix from the works flag:
    // "tecnica e preco" on a non-works bid gives "TPR.CSE".
    if (Em(m, {"CNV", "RIN", "TMP"}))
        return criterioX() + objeto;
    if (m == QLatin1String("LEI"))
        return QStringLiteral("MLO.ALB");
    if (Em(m, {"MAI", "PRD", "PRI", "RPO"}))
        return w ? QStringLiteral("NSA.OSE") : QStringLiteral("NSA.OUS");
    if (Em(m, {"PRE", "PRP"}))
        return (tem("maior desconto") ? QStringLiteral("MDE") : QStringLiteral("MPR")) + objeto;
    // RDC chooses the suffix by works first, then by criterion: RDC, not works, with "melhor
    // tecnica" gives "MTC.OUS"; the same bid with "menor preco" gives "MPR.CSE".
    if (m == QLatin1String("RDC")) {
        const QString c = tem("maior desconto") ? QStringLiteral("MDE") : criterioX();
        return c + (w ? QStringLiteral(".OSE") : c == QLatin1String("MTC") ? QStringLiteral(".OUS") : QStringLiteral(".CSE"));
    }
    return QString();
}

namespace {
// What a LICITACAO record derives from its row, worked out once by the checks.
struct DerivadosLicitacao
{
    // The layout's calculated fields hold a reference to this struct and read it when a row is
    // formatted. They show a row's values only if LICITACAO's verifica has filled the struct for
    // that row first.
    QString m, crt, obj, nivel, fase, evento, fundamentacao;
};

// Every lambda below captures r by reference, so r must outlive the returned layout. LICITACAO
// keeps it as a local for the whole export; LayoutsLicitacon::LICITACAO uses a static.
LayoutLicitacon Licitacao(const ContextoLicitacon &, const DerivadosLicitacao &r)
{
    const auto texto = [](const char *coluna) {
        return [c = QString::fromLatin1(coluna)](const RegistroConsulta &l) { return l.texto(c); };
    };
    // The condition is evaluated per row at formatting time, not when the layout is built. A false
    // condition writes an empty field, not the value.
    const auto se = [](std::function<bool()> condicao, std::function<QString(const RegistroConsulta &)> valor) {
        return Calculado([=](const RegistroConsulta &l) { return condicao() ? valor(l) : QString(); });
    };
    const auto constante = [](const char *c) {
        return [v = QString::fromLatin1(c)](const RegistroConsulta &) { return v; };
    };
    // The level comes from the query's TP_NIVEL_JULGAMENTO column; "G" is the only value treated
    // as global here.
    const auto global = [&r]() { return r.nivel == QLatin1String("G"); };
    const auto adh = [&r]() { return r.fase == QLatin1String("ADH"); };
    const auto fornecedorDireto = [&r]() { return Em(r.m, {"PRD", "PRI", "RPO"}); };
    const auto chamada = [&r]() { return r.fundamentacao == QLatin1String("OUTC"); };
    // A credential row needs both the CPC modality and a non-blank date in the column aliased
    // DT_INICIO_INSCR_CRED, which the query fills from CADLIC.DTENV.
    const auto credenciamento = [&r](const RegistroConsulta &l) {
        return r.m == QLatin1String("CPC") && !Branco(l.texto(QStringLiteral("DT_INICIO_INSCR_CRED")));
    };
    // One calculated field is shared by all four credential date fields below, so all four carry
    // the same date, or are all empty.
    const auto inscricao = Calculado([credenciamento](const RegistroConsulta &l) {
        return credenciamento(l) ? l.texto(QStringLiteral("DT_INICIO_INSCR_CRED")) : QString();
    });

    // Fields are written in list order, so a new field must be inserted at its place in the record
    // rather than appended.
    LayoutLicitacon layout = {
        Campo("NR_LICITACAO"),
        Campo("ANO_LICITACAO"),
        Nome("CD_TIPO_MODALIDADE", Calculado([&r](const RegistroConsulta &) { return r.m; })),
        Campo("CODCOMISS"),
        Campo("ANO_COMISSAO"),
        Campo("TIPO"),
        Campo("NR_PROCESSO"),
        Campo("ANO_PROCESSO"),
        Nome("TP_OBJETO", Calculado([&r](const RegistroConsulta &) { return r.obj; })),
        Campo("FASE"),
        Nome("TP_CRITERIO_JULGAMENTO", Calculado([&r](const RegistroConsulta &) { return r.crt; })),
        Campo("TP_NIVEL_JULGAMENTO"),
        Nome("DT_AUTORIZACAO_ADESAO", Vazio()),
        Campo("TP_CARACTERISTICA_OBJETO"),
        Nome("TP_NATUREZA", Calculado([&r](const RegistroConsulta &) {
            // The nature code comes from the modality alone: "N", "R" or "O", and empty for a
            // modality in none of the three lists.
            if (Em(r.m, {"CNC", "PRE", "PRP", "RDC", "CNV", "TMP", "LEI", "CON", "PRD", "PRI"}))
                return QStringLiteral("N");
            if (r.m == QLatin1String("RPO"))
                return QStringLiteral("R");
            if (Em(r.m, {"CHP", "CHC", "RIN", "MAI", "CPP", "CPC"}))
                return QStringLiteral("O");
            return QString();
        })),
        Nome("TP_REGIME_EXECUCAO", Vazio()),
        Nome("BL_PERMITE_SUBCONTRATACAO",
             se([&r]() { return Em(r.m, {"CHP", "CNC", "CNV", "CPC", "CPP", "PRE", "PRP", "RDC", "RIN", "TMP"}); },
                constante("N"))),
        Nome("TP_BENEFICIO_MICRO_EPP", se([&r, global]() {
            // The micro-company field is filled only for global-level bids. The LICITANTE layout
            // tests the same list of modalities but without the level condition.
            return global() && Em(r.m, {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"});
        },
                                          constante("N"))),
    };
    // These ten fields are always written empty.
    for (const char *nome : {"TP_FORNECIMENTO", "TP_ATUACAO_REGISTRO", "NR_LICITACAO_ORIGINAL", "ANO_LICITACAO_ORIGINAL",
                             "NR_ATA_REGISTRO_PRECO", "DT_ATA_REGISTRO_PRECO", "PC_TAXA_RISCO", "TP_EXECUCAO",
                             "TP_DISPUTA", "TP_PREQUALIFICACAO"})
        layout.push_back(Nome(nome, Vazio()));
    layout.push_back(Nome("BL_INVERSAO_FASES", Campo("N", TipoCampoLic::Constante)));
    // The global result comes from the latest event up to the end date. A bid with no event has
    // "XXX" in EVENTO, matches no case, and gets an empty field.
    layout.push_back(Nome("TP_RESULTADO_GLOBAL", Calculado([&r, global](const RegistroConsulta &) {
        if (!global())
            return QString();
        const QString &e = r.evento;
        if (e == QLatin1String("REO"))
            return QStringLiteral("R");
        if (Em(e, {"EFC", "EFH"}))
            return QStringLiteral("F");
        if (e == QLatin1String("EFI"))
            return QStringLiteral("D");
        if (Em(e, {"AND", "ANO", "ENC"}))
            return QStringLiteral("A");
        return QString();
    })));
    layout.push_back(Nome("CNPJ_ORGAO_GERENCIADOR", Vazio()));
    layout.push_back(Nome("NM_ORGAO_GERENCIADOR", Vazio()));
    layout.push_back(Campo("DESCRICAO"));
    // The legal basis is written only under the modality condition. An unrecognised basis text is
    // already empty from the query's CASE.
    layout.push_back(Nome("CD_TIPO_FUNDAMENTACAO", se([&r]() { return Em(r.m, {"PRD", "PRI"}); },
                                                      [&r](const RegistroConsulta &) { return r.fundamentacao; })));
    // These three fields are filled only for a public call, i.e. when the basis code is "OUTC".
    layout.push_back(Nome("NR_ARTIGO", se(chamada, constante("14"))));
    layout.push_back(Nome("DS_INCISO", se(chamada, constante("1"))));
    layout.push_back(Nome("DS_LEI", se(chamada, constante("11947/09"))));
    // All four fields take the same calculated value; see inscricao.
    for (const char *nome : {"DT_INICIO_INSCR_CRED", "DT_FIM_INSCR_CRED", "DT_INICIO_VIGEN_CRED", "DT_FIM_VIGEN_CRED"})
        layout.push_back(Nome(nome, inscricao));
    layout.push_back(DecimalOuZero("VALOR"));
    // "N" is written only for RDC with MPR, TPR or MOP, or PRP/PRE with MPR; every other case
    // leaves the field empty.
    layout.push_back(Nome("BL_ORCAMENTO_SIGILOSO", se([&r]() {
        return (r.m == QLatin1String("RDC") && Em(r.crt, {"MPR", "TPR", "MOP"}))
               || (Em(r.m, {"PRP", "PRE"}) && r.crt == QLatin1String("MPR"));
    },
                                                     constante("N"))));
    layout.push_back(Nome("BL_RECEBE_INSCRICAO_PER_VIG",
                          se([&r]() { return r.m == QLatin1String("CPC"); }, constante("N"))));
    layout.push_back(Nome("BL_PERMITE_CONSORCIO", Campo("N", TipoCampoLic::Constante)));
    layout.push_back(Campo("DT_ABERTURA", TipoCampoLic::Data));
    layout.push_back(Campo("DTHOM", TipoCampoLic::Data));
    layout.push_back(Campo("DTADJ", TipoCampoLic::Data));
    layout.push_back(Nome("BL_LICIT_PROPRIA_ORGAO", Campo("S", TipoCampoLic::Constante)));
    // The supplier comes from the query's first CADPRO_FINAL line with SUBEM = 1, in CODIF order.
    layout.push_back(Nome("TP_DOCUMENTO_FORNECEDOR", se(fornecedorDireto, texto("TP_DOCUMENTO_FORNECEDOR"))));
    layout.push_back(Nome("NR_DOCUMENTO_FORNECEDOR", se(fornecedorDireto, texto("NR_DOCUMENTO_FORNECEDOR"))));
    // In an ADH phase, the same supplier columns fill the winner fields instead.
    layout.push_back(Nome("TP_DOCUMENTO_VENCEDOR", se(adh, texto("TP_DOCUMENTO_FORNECEDOR"))));
    layout.push_back(Nome("NR_DOCUMENTO_VENCEDOR", se(adh, texto("NR_DOCUMENTO_FORNECEDOR"))));
    // The condition wraps only the decimal calculation, so a bid failing the condition gets an
    // empty field rather than a zero.
    layout.push_back(NomeValor(
        "VL_HOMOLOGADO",
        se([&r, global, adh]() { return global() && adh() && !Em(r.m, {"PRD", "PRI", "RPO", "CPC", "MAI"}); },
           DecimalOuZero("VL_HOMOLOGADO").calculo)));
    layout.push_back(Nome("BL_GERA_DESPESA", Campo("N", TipoCampoLic::Constante)));
    // Both fields are built by Vazio14, with the so14 flag set.
    layout.push_back(Nome("DS_OBSERVACAO", Vazio14()));
    layout.push_back(Nome("PC_TX_ESTIMADA", Vazio14()));
    return layout;
}
} // namespace

// Builds the layout with no row data. The static keeps r's reference valid after return, and every
// calculated field gives its empty-struct result: not global, no modality, empty codes.
LayoutLicitacon LayoutsLicitacon::LICITACAO(const ContextoLicitacon &contexto)
{
    static const DerivadosLicitacao nenhum;
    return Licitacao(contexto, nenhum);
}

void TdmLicitacon::LICITACAO()
{
    // The end-date expression is used three times: in the event subqueries, in the commission
    // choice and in the DATAE bound.
    const QString data = DataFinalSql(DTFINAL);
    // PROCLIC is split by position: "000012/18" gives NR_PROCESSO "000012" and ANO_PROCESSO "18".
    // %4 and %7 each appear twice, and arg replaces every occurrence. ORDER BY 7, 2, 1, 3 sorts by
    // modality, year, number and process.
    const QString sql =
        QStringLiteral(
            "SELECT a.NUMPRO AS NR_LICITACAO, a.ANO AS ANO_LICITACAO, a.PROCLIC AS PROCLIC, "
            "SUBSTRING(a.PROCLIC FROM 1 FOR 6) AS NR_PROCESSO, SUBSTRING(a.PROCLIC FROM 8 FOR 2) AS ANO_PROCESSO, "
            "SUBSTRING(a.DISCR FROM 1 FOR 500) AS DESCRICAO, %1 AS CD_TIPO_MODALIDADE, "
            "CASE WHEN a.OBRA = 'S' THEN 'S' ELSE 'N' END AS OBRA, "
            "COALESCE(TRIM(LOWER(a.DISCR7)), 'menor preco unitario') AS LICTIPO, "
            "COALESCE(%2, 'INT') AS FASE, a.VALOR AS VALOR, a.DTADJ AS DTADJ, a.DTHOM AS DTHOM, "
            "a.DTREAL AS DT_ABERTURA, c.CODCOMISS AS CODCOMISS, EXTRACT(YEAR FROM c.DATA) AS ANO_COMISSAO, "
            "c.TIPO AS TIPO, "
            "(SELECT FIRST 1 %3 FROM CADPRO_FINAL x LEFT JOIN DESFOR y ON y.CODIF = x.CODIF "
            "WHERE x.SUBEM = 1 AND x.NUMLIC = a.NUMLIC ORDER BY x.CODIF) AS TP_DOCUMENTO_FORNECEDOR, "
            "(SELECT FIRST 1 y.AUDESP_NUMERO FROM CADPRO_FINAL x LEFT JOIN DESFOR y ON y.CODIF = x.CODIF "
            "WHERE x.SUBEM = 1 AND x.NUMLIC = a.NUMLIC ORDER BY x.CODIF) AS NR_DOCUMENTO_FORNECEDOR, "
            "%4 AS TP_NIVEL_JULGAMENTO, "
            "CASE WHEN %4 = 'G' THEN 'LU' ELSE 'LT' END AS TP_CARACTERISTICA_OBJETO, "
            "%5 AS CD_TIPO_FUNDAMENTACAO, COALESCE(%6, 'XXX') AS EVENTO, a.VALOR1 AS VL_HOMOLOGADO, "
            "a.DTENV AS DT_INICIO_INSCR_CRED, a.COMP AS SITUACAO "
            "FROM CADLIC a "
            // one line per bid: of two commissions, the one designated last among those
            // COMISSAO.txt reports (designated up to the end date)
            "LEFT JOIN LICITCOMISS b ON b.NUMLIC = a.NUMLIC AND b.CODCOMISS = (SELECT FIRST 1 lc.CODCOMISS "
            "FROM LICITCOMISS lc INNER JOIN COMISSAO cc ON cc.CODCOMISS = lc.CODCOMISS WHERE lc.NUMLIC = a.NUMLIC "
            "AND cc.DATA <= %7 ORDER BY cc.DATA DESC, lc.CODCOMISS DESC) "
            "LEFT JOIN COMISSAO c ON c.CODCOMISS = b.CODCOMISS "
            "INNER JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
            "WHERE a.DATAE <= %7 AND EXTRACT(YEAR FROM a.DATAE) >= %8 AND %9 ")
            .arg(ModalidadeSql(QStringLiteral("a.ESPECIETCE")), EventoAtualSql(QStringLiteral("TIPO_FASE"), data),
                 TipoDocumentoSql(QStringLiteral("y")), NivelJulgamentoSql(QStringLiteral("a")),
                 FundamentacaoSql(QStringLiteral("a.ARTIGO_INCISO")),
                 EventoAtualSql(QStringLiteral("TIPO_EVENTO"), data), data, AnoInicialSql(ANO_INICIAL_LIC),
                 LicitacaoPendenteSql(QStringLiteral("z")))
        + Filtro(QStringLiteral("a")) + QStringLiteral(" ORDER BY 7, 2, 1, 3");

    // What the record derives from the row, worked out once by the checks.
    DerivadosLicitacao r;
    // Built once for the whole file. Its fields read r, which verifica overwrites for each row.
    const LayoutLicitacon layout = Licitacao(Contexto(), r);

    const QString tipo = QStringLiteral("LICITACAO");
    // The struct must be filled before the checks and before the row is formatted. The checks only
    // record errors; they do not change r.
    const auto verifica = [this, &tipo, &r](const RegistroConsulta &l) {
        r.m = l.texto(QStringLiteral("CD_TIPO_MODALIDADE"));
        const QString julgamento = TIPO_JULGAMENTO(r.m, l.texto(QStringLiteral("OBRA")),
                                                   l.texto(QStringLiteral("LICTIPO")))
                                       .trimmed();
        // "MDE.CSE" gives crt "MDE" and obj "CSE". An empty judging string gives two empty
        // strings.
        r.crt = julgamento.mid(0, 3);
        r.obj = julgamento.mid(4, 3);
        r.nivel = l.texto(QStringLiteral("TP_NIVEL_JULGAMENTO"));
        r.fase = l.texto(QStringLiteral("FASE")).trimmed();
        r.evento = l.texto(QStringLiteral("EVENTO")).trimmed();
        r.fundamentacao = l.texto(QStringLiteral("CD_TIPO_FUNDAMENTACAO")).trimmed();

        if (Branco(l.texto(QStringLiteral("NR_LICITACAO"))))
            INCLUI_ERRO(QStringLiteral("LIC01"), tipo, QStringLiteral("LICITAÇÃO: [vazio]"),
                        QStringLiteral("Número da Licitação não informado."),
                        QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DA LICITAÇÃO NÃO "
                                       "PODE ESTAR VAZIO."));
        if (Branco(l.texto(QStringLiteral("ANO_LICITACAO"))))
            INCLUI_ERRO(QStringLiteral("LIC02"), tipo, QStringLiteral("LICITAÇÃO: ") + l.texto(QStringLiteral("PROCLIC")),
                        QStringLiteral("Ano da Licitação não informado."),
                        QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O ANO DA LICITAÇÃO NÃO "
                                       "PODE ESTAR VAZIO."));
    };
    // Passes the layout and verifica together, so the same r serves both the checks and the
    // record.
    GravaArquivo({QStringLiteral("LICITACAO.txt"), QStringLiteral("2.1. LICITACAO "), tipo}, sql, layout, verifica);
}

LayoutLicitacon LayoutsLicitacon::LICITANTE(const ContextoLicitacon &)
{
    const auto modalidade = [](const RegistroConsulta &l) { return l.texto(QStringLiteral("CD_TIPO_MODALIDADE")); };
    return LayoutLicitante({
        Nome("TP_DOCUMENTO_REPRES", Vazio()),
        Nome("NR_DOCUMENTO_REPRES", Vazio()),
        Campo("TP_CONDICAO"),
        Nome("TP_RESULTADO_HABILITACAO", Calculado([](const RegistroConsulta &l) {
            // The column name must match the query's alias TP_NIVEL_JUGALMENTO exactly, spelling
            // and all. The habilitation result is written only for global-level bids.
            return l.texto(QStringLiteral("TP_NIVEL_JUGALMENTO")) == QLatin1String("G")
                       ? l.texto(QStringLiteral("TP_RESULTADO_HABILITACAO"))
                       : QString();
        })),
        // absent, separator and all, for the other modalities
        Nome("BL_BENEFICIO_MICRO_EPP", Calculado(
            [modalidade](const RegistroConsulta &l) {
                return Em(modalidade(l), {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"})
                           ? l.texto(QStringLiteral("BL_BENEFICIO_MICRO_EPP"))
                           : QString();
            },
            true)),
    });
}

void TdmLicitacon::LICITANTE()
{
    // DISTINCT collapses the repeated lines the item and session joins produce for one bidder.
    // Only the last session is joined. A bidder comes from PROLICS or, failing that, from the
    // winning quote's supplier. STATUS 'A' is written as 'H'. ORDER BY 8, 4, 3, 6, 2, 1 sorts by
    // modality, year, number, supplier code and document.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT %1 AS TP_DOCUMENTO_LICITANTE, c.INSMF AS NR_DOCUMENTO_LICITANTE, "
            "b.NUMPRO AS NR_LICITACAO, b.ANO AS ANO_LICITACAO, b.PROCLIC AS PROCLIC, c.CODIF AS CODIF, "
            "c.NOME AS NOME, %2 AS CD_TIPO_MODALIDADE, "
            // the purchasing module has stored the non-participant invitee both ways
            "CASE UPPER(a.IDENTIFIC) WHEN 'CONVIDADO E PARTICIPANTE' THEN 'CEP' "
            "WHEN 'CONVIDADE E NÃO PARTICIPANTE' THEN 'CNP' WHEN 'CONVIDADO E NÃO PARTICIPANTE' THEN 'CNP' "
            "WHEN 'NÃO CONVIDADO E PARTICIPANTE' THEN 'NCP' ELSE 'CEP' END AS TP_CONDICAO, "
            "CASE WHEN a.STATUS = 'A' THEN 'H' ELSE a.STATUS END AS TP_RESULTADO_HABILITACAO, "
            "CASE WHEN a.TIPO_EMPRESA IN ('EPP', 'ME', 'MEI') AND a.USA_PREFERENCIA = 'S' THEN 'S' ELSE 'N' END "
            "AS BL_BENEFICIO_MICRO_EPP, %3 AS TP_NIVEL_JUGALMENTO "
            "FROM CADPROLIC I "
            "INNER JOIN CADPROLIC_DETALHE IDX ON IDX.NUMLIC = I.NUMLIC AND IDX.ITEM_CADPROLIC = I.ITEM "
            "INNER JOIN CADLIC b ON b.NUMLIC = I.NUMLIC "
            "INNER JOIN CADLICITACAO z ON z.NUMLIC = b.NUMLIC "
            "INNER JOIN CADLIC_SESSAO SS ON SS.NUMLIC = b.NUMLIC AND SS.SESSAO = %4 "
            "INNER JOIN CADPRO_STATUS S ON S.NUMLIC = SS.NUMLIC AND S.SESSAO = SS.SESSAO "
            "INNER JOIN CADEST P ON P.CADPRO = I.CADPRO "
            "LEFT JOIN CADPROLIC_DETALHE LID ON LID.NUMLIC = I.NUMLIC AND LID.ITEM_CADPROLIC = I.ITEM "
            "LEFT JOIN VCADORC CF ON CF.ID_CADORC = LID.ID_CADORC AND CF.ITEM = LID.ITEMORC "
            "AND CAST(CF.VLRUNI AS NUMERIC(18,5)) > 0 AND CF.CODIF = CF.GANHOU "
            // the bidders as the latest stage left them: one line each
            "LEFT JOIN PROLICS a ON a.NUMLIC = I.NUMLIC AND a.SESSAO = SS.SESSAO "
            "LEFT JOIN DESFOR c ON c.CODIF = COALESCE(a.CODIF, CF.CODIF) "
            "WHERE b.DTREAL <= %5 AND EXTRACT(YEAR FROM b.DATAE) >= %6 AND %7 "
            // a bid without a modality is not one of these three either
            "AND COALESCE(b.ESPECIETCE, 0) NOT IN (10, 11, 13) ")
            .arg(TipoDocumentoSql(QStringLiteral("c")), ModalidadeSql(QStringLiteral("b.ESPECIETCE")),
                 NivelJulgamentoSql(QStringLiteral("b")), UltimaSessaoSql(QStringLiteral("b.NUMLIC")),
                 DataFinalSql(DTFINAL), AnoInicialSql(ANO_INICIAL_LIC), LicitacaoPendenteSql(QStringLiteral("z")))
        + Filtro(QStringLiteral("b")) + QStringLiteral(" ORDER BY 8, 4, 3, 6, 2, 1");

    const auto modalidade = [](const RegistroConsulta &l) { return l.texto(QStringLiteral("CD_TIPO_MODALIDADE")); };
    // The same layout function as the public one, so the written file and the layout it reports
    // cannot drift apart.
    const LayoutLicitacon layout = LayoutsLicitacon::LICITANTE(Contexto());

    const QString tipo = QStringLiteral("LICITANTE");
    // LCE05 applies to any modality; LCE08 only to CNV.
    const auto verifica = [this, &tipo, modalidade](const RegistroConsulta &l) {
        const QString codif = l.texto(QStringLiteral("CODIF"));
        const QString nome = l.texto(QStringLiteral("NOME"));
        if (Branco(l.texto(QStringLiteral("NR_DOCUMENTO_LICITANTE"))))
            INCLUI_ERRO(QStringLiteral("LCE05"), tipo,
                        QStringLiteral("FORNECEDOR: ") + codif + QStringLiteral(", NOME: ") + nome,
                        QStringLiteral("Número de Documento do Licitante não Informado."),
                        QStringLiteral("INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                                       "05.02.01.CADASTRO DE FORNECEDORES."));
        if (modalidade(l) == QLatin1String("CNV") && Branco(l.texto(QStringLiteral("TP_CONDICAO"))))
            INCLUI_ERRO(QStringLiteral("LCE08"), tipo,
                        QStringLiteral("LICITAÇÃO: ") + l.texto(QStringLiteral("PROCLIC"))
                            + QStringLiteral(", PROPONENTE: ") + codif + QStringLiteral(", NOME: ") + nome,
                        QStringLiteral("Tipo de Condição do licitante não Informado."),
                        QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > "
                                       "04.04.15.PROPONENTE / CREDENCIAMENTO > ABA: 2.DADOS ADICIONAIS, INFORME O "
                                       "CAMPO IDENTIFICAÇÃO PROPONENTE / FORNECEDOR (CONVITE)."));
    };
    GravaArquivo({QStringLiteral("LICITANTE.txt"), QStringLiteral("2.2. LICITANTE "), tipo}, sql, layout, verifica);
}

// The resource column is the source's or the linked resource's, as TCERS_PARAM.SIAPC says.
LayoutLicitacon LayoutsLicitacon::DOTACAO_LIC(const ContextoLicitacon &contexto)
{
    // The flag must agree with the one DOTACAO_LIC uses for its blank-resource check, or the check
    // would test a different column from the one written.
    const QString recurso = contexto.recursoPorFonte ? QStringLiteral("CD_RECURSO_ORCAMENTARIO")
                                                     : QStringLiteral("CD_RECURSO_ORCAMENTARIO_V");
    // Reads from the chosen column but keeps the field named CD_RECURSO_ORCAMENTARIO, so the
    // record's field name is the same either way.
    CampoLicitacon campoRecurso{recurso};
    campoRecurso.nome = QStringLiteral("CD_RECURSO_ORCAMENTARIO");
    return {
        Campo("NR_LICITACAO"),
        Campo("ANO_LICITACAO"),
        Campo("CD_TIPO_MODALIDADE"),
        Campo("CD_PROJETO_ATIVIDADE"),
        campoRecurso,
        Nome("CD_NATUREZA_DESPESA", Calculado([](const RegistroConsulta &l) {
            // The query concatenates category, group, modality and element. "3", "3", "90", "3001"
            // give "33903001", of which the first six digits, "339030", are written.
            return SomenteNumeros(l.texto(QStringLiteral("CD_NATUREZA_DESPESA"))).left(6);
        },
                  true)),
    };
}

void TdmLicitacon::DOTACAO_LIC()
{
    // Resources come by source only when TCERS_PARAM has a row whose SIAPC is exactly "F". With no
    // row, or any other value, the linked resource is used.
    bool fonte = false;
    {
        // The inner block closes the parameter query before the export opens its own.
        Consulta q(m_dm.conexao());
        q.abre(QStringLiteral("SELECT SIAPC FROM TCERS_PARAM"));
        fonte = q.proxima() && q.texto(QStringLiteral("SIAPC")) == QLatin1String("F");
    }
    const QString data = DataFinalSql(DTFINAL);
    // The text ends inside the CADPRO_STATUS join's ON clause. The three UNION branches below add
    // their conditions to that ON clause: none, lot match, or item match.
    const QString colunas = QStringLiteral(
        "SELECT l.NUMPRO AS NR_LICITACAO, l.ANO AS ANO_LICITACAO, l.PROCLIC AS PROCLIC, "
        "fi.PROJATIV AS CD_PROJETO_ATIVIDADE, fi.FONCODIGO AS CD_RECURSO_ORCAMENTARIO, "
        "SUBSTRING(fi.VINGRUPO FROM 3 FOR 1) || fi.VINCODIGO AS CD_RECURSO_ORCAMENTARIO_V, "
        "fi.CATEGORIA || fi.GRUPO || fi.MODALIDADE || I.ELEMENTO AS CD_NATUREZA_DESPESA, %1 AS CD_TIPO_MODALIDADE "
        "FROM CADPROLIC I INNER JOIN CADLIC l ON l.NUMLIC = I.NUMLIC "
        "INNER JOIN CADLICITACAO z ON z.NUMLIC = l.NUMLIC "
        "INNER JOIN CADLIC_SESSAO ss ON ss.NUMLIC = l.NUMLIC AND ss.SESSAO = %2 "
        "INNER JOIN CADPRO_STATUS s ON s.NUMLIC = ss.NUMLIC AND s.SESSAO = ss.SESSAO")
        .arg(ModalidadeSql(QStringLiteral("l.ESPECIETCE")), UltimaSessaoSql(QStringLiteral("l.NUMLIC")));
    // Requiring fi.CATEGORIA makes the budget-record join act as an inner join: items with no
    // budget record give no line.
    const QString fichas = QStringLiteral(" INNER JOIN CADEST p ON p.CADPRO = I.CADPRO "
                                          "LEFT JOIN DESDIS fi ON fi.FICHA = I.FICHA "
                                          "WHERE fi.CATEGORIA IS NOT NULL AND l.DTREAL <= %1 "
                                          "AND EXTRACT(YEAR FROM l.DATAE) >= %2 AND %3 ")
                               .arg(data, AnoInicialSql(ANO_INICIAL_LIC), LicitacaoPendenteSql(QStringLiteral("z")))
                           + Filtro(QStringLiteral("l"));
    // POSITION is case-sensitive, so only an upper-case "GLOBAL" in DISCR7 puts a bid in the first
    // two branches. The third branch requires its absence.
    const QString global = QStringLiteral(" AND POSITION('GLOBAL' IN COALESCE(l.DISCR7, '')) > 0");
    // The end date's month and year feed the same-month test in vigentes; an end date in March
    // 2018 gives month 3 and year 2018.
    const QDate &fim = DTFINAL;
    // Global bids without lots: of the period while not concluded, of the end date's month,
    // or concluded with a contract still running.
    const QString vigentes =
        QStringLiteral(
            " AND s.ITEM IS NULL AND (s.LOTELIC IS NULL OR s.LOTELIC = '') AND ("
            "(COALESCE(l.COMP, '') <> '3' AND l.DATAE <= %1) "
            "OR (EXTRACT(MONTH FROM l.DATAE) = %2 AND EXTRACT(YEAR FROM l.DATAE) = %3) "
            "OR (l.COMP = '3' AND EXISTS (SELECT 1 FROM CONTRATOS con "
            "LEFT JOIN CONTRATOSADITAMENTO cad ON cad.CONTRATO = con.CODIGO "
            "LEFT JOIN CONTRATOSAPOSTILAMENTO cap ON cap.CONTRATO = con.CODIGO WHERE con.NUMLIC = z.NLICITACAO "
            "AND (con.VIGENF IS NULL OR con.VIGENF >= %1 OR cad.DATAENCERRAMENTO >= %1 "
            "OR cap.DATAENCERRAMENTO >= %1))))")
            .arg(data)
            .arg(fim.month())
            .arg(fim.year());
    // Branches: global bids whose status has neither item nor lot (with the vigentes window);
    // global bids whose status names the item's lot; non-global bids whose status names the item.
    // UNION also drops duplicate lines across branches. The trailing ORDER BY sorts the whole
    // union.
    const QString sql = colunas + fichas + global + vigentes + QStringLiteral(" UNION ") + colunas
                        + QStringLiteral(" AND s.LOTELIC = I.LOTELIC") + fichas + global
                        + QStringLiteral(" AND s.ITEM IS NULL AND s.LOTELIC <> ''") + QStringLiteral(" UNION ")
                        + colunas + QStringLiteral(" AND s.ITEM = I.ITEM") + fichas
                        + QStringLiteral(" AND POSITION('GLOBAL' IN COALESCE(l.DISCR7, '')) = 0")
                        + QStringLiteral(" ORDER BY 7, 2, 1, 4, 5, 6");

    // Picks the column the blank-resource check reads; it must be the one the layout writes.
    const QString recurso = fonte ? QStringLiteral("CD_RECURSO_ORCAMENTARIO")
                                  : QStringLiteral("CD_RECURSO_ORCAMENTARIO_V");
    ContextoLicitacon contexto = Contexto();
    // Setting the flag in the context makes the layout read the same column as the check.
    contexto.recursoPorFonte = fonte;
    const LayoutLicitacon layout = LayoutsLicitacon::DOTACAO_LIC(contexto);

    const QString tipo = QStringLiteral("DOTACAO_LIC");
    // Each check reports the bid's PROCLIC as the key and the same record-classification solution
    // text.
    const auto verifica = [this, &tipo, &recurso](const RegistroConsulta &l) {
        const QString chave = QStringLiteral("LICITAÇÃO: ") + l.texto(QStringLiteral("PROCLIC"));
        if (Branco(l.texto(QStringLiteral("CD_PROJETO_ATIVIDADE"))))
            INCLUI_ERRO(QStringLiteral("LDT04"), tipo, chave, QStringLiteral("Projeto Atividade não informado."),
                        kSolucaoFichas);
        // the code the line carries, whichever of the two it is
        if (Branco(l.texto(recurso)))
            INCLUI_ERRO(QStringLiteral("LDT05"), tipo, chave, QStringLiteral("Recurso Orçamentário não informado."),
                        kSolucaoFichas);
        if (Branco(l.texto(QStringLiteral("CD_NATUREZA_DESPESA"))))
            INCLUI_ERRO(QStringLiteral("LDT06"), tipo, chave, QStringLiteral("Natureza da Despesa não informado."),
                        kSolucaoFichas);
    };
    GravaArquivo({QStringLiteral("DOTACAO_LIC.txt"), QStringLiteral("2.3. DOTACAO_LIC "), tipo}, sql, layout,
                 verifica);
}

// Only a version of exactly "1.4" gets the three-field ending; any other value gets the 1.3 form.
LayoutLicitacon LayoutsLicitacon::EVENTO_LIC(const ContextoLicitacon &contexto)
{
    LayoutLicitacon layout = {
        Campo("NR_LICITACAO"),
        Campo("ANO_LICITACAO"),
        Campo("CD_TIPO_MODALIDADE"),
        Campo("SQ_EVENTO"),
        Campo("CD_TIPO_FASE"),
        Campo("CD_TIPO_EVENTO"),
        Campo("DT_EVENTO", TipoCampoLic::Data),
        Nome("TP_VEICULO_PUBLICACAO",
             Calculado([](const RegistroConsulta &l) { return l.texto(QStringLiteral("TP_VEICULO_PUBLICACAO")).trimmed(); })),
        Nome("DS_PUBLICACAO", Vazio()),
        Campo("TP_DOCUMENTO_AUTOR"),
        Campo("NR_DOCUMENTO_AUTOR"),
        Campo("DT_JULGAMENTO", TipoCampoLic::Data),
    };
    // Under 1.4 the result is followed by two separators; under 1.3 the line ends with it.
    if (contexto.versao == QLatin1String("1.4")) {
        layout.push_back(Campo("TP_RESULTADO"));
        layout.push_back(Nome("DS_OBSERVACAO", Vazio14()));
        // The 1.4 line ends on this field, so it alone has no separator after it.
        layout.push_back(Nome("DS_JUSTIFICATIVA", Vazio14(true)));
    } else {
        // Under 1.3, TP_RESULTADO is the last field.
        layout.push_back(Ultimo(Campo("TP_RESULTADO")));
    }
    return layout;
}

void TdmLicitacon::EVENTO_LIC()
{
    // Events whose type code comes out empty are dropped by "%2 <> ''". DISTINCT collapses the
    // copies that several documents of one event would produce. A missing appeal gives a NULL
    // result, which is not 'Desprovido', so TP_RESULTADO comes out 'D'. ORDER BY 12 puts modality
    // first.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT c.NUMPRO AS NR_LICITACAO, c.ANO AS ANO_LICITACAO, a.DT_EVENTO AS DT_EVENTO, "
            "a.SQ_EVENTO AS SQ_EVENTO, %1 AS CD_TIPO_FASE, %2 AS CD_TIPO_EVENTO, %3 AS TP_DOCUMENTO_AUTOR, "
            "d.AUDESP_NUMERO AS NR_DOCUMENTO_AUTOR, "
            "CASE b.VEICPUB WHEN 'Diário Oficial do Estado' THEN 'E' WHEN 'Diário Oficial da União' THEN 'U' "
            "WHEN 'Diário Oficial do Município' THEN 'O' WHEN 'Diário Eletrônico' THEN 'L' "
            "WHEN 'Jornal de Grande Circulação' THEN 'J' WHEN 'Jornal Regional' THEN 'J' "
            "WHEN 'Quadro de Aviso' THEN 'M' WHEN 'Internet' THEN 'I' WHEN 'Não publicado' THEN 'N' "
            "ELSE CAST('' AS VARCHAR(1)) END AS TP_VEICULO_PUBLICACAO, "
            "CASE WHEN r.RESULTADO = 'Desprovido' THEN 'I' ELSE 'D' END AS TP_RESULTADO, "
            "r.DT_RECURSO AS DT_JULGAMENTO, %4 AS CD_TIPO_MODALIDADE "
            "FROM TCERS_EVENTO a LEFT JOIN TCERS_DOCUMENTO b ON b.CODEVENTO = a.CODEVENTO "
            "INNER JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC "
            "INNER JOIN CADLIC c ON c.NUMLIC = z.NUMLIC "
            "LEFT JOIN RECURSO_INTERPOSICAO_LIC r ON r.NUMLIC = b.NUMLIC AND r.SESSAO = b.SESSAO "
            "AND r.COD_RECURSO = b.COD_RECURSO "
            "LEFT JOIN DESFOR d ON d.CODIF = r.CODIF "
            "WHERE a.TIPO = 'L' AND %2 <> '' AND c.DATAE <= %5 AND EXTRACT(YEAR FROM c.DATAE) >= %6 AND %7 ")
            .arg(CodigoEventoSql(QStringLiteral("a.TIPO_FASE")), CodigoEventoSql(QStringLiteral("a.TIPO_EVENTO")),
                 TipoDocumentoSql(QStringLiteral("d")), ModalidadeSql(QStringLiteral("c.ESPECIETCE")),
                 DataFinalSql(DTFINAL), AnoInicialSql(ANO_INICIAL_LIC), LicitacaoPendenteSql(QStringLiteral("z")))
        + Filtro(QStringLiteral("c")) + QStringLiteral(" ORDER BY 12, 2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11");

    // No checks are passed here: every line that passes the query is written.
    const LayoutLicitacon layout = LayoutsLicitacon::EVENTO_LIC(Contexto());
    GravaArquivo({QStringLiteral("EVENTO_LIC.txt"), QStringLiteral("2.4. EVENTO_LIC "), QStringLiteral("EVENTO_LIC")},
                 sql, layout);
}

namespace {
// `nomeDocumento`: the name the row's document was saved under; `licitante`: whether the
// document is a bidder's.
LayoutLicitacon DocumentoLicitacao(const QString &nomeDocumento, const bool &licitante)
{
    const auto doLicitante = [&licitante](const char *coluna) {
        return Calculado([&licitante, c = QString::fromLatin1(coluna)](const RegistroConsulta &l) {
            // The bidder's document fields stay empty unless the row's document type marks it as a
            // bidder's.
            return licitante ? l.texto(c) : QString();
        });
    };
    LayoutLicitacon layout = {
        Campo("NR_LICITACAO"),
        Campo("ANO_LICITACAO"),
        Campo("CD_TIPO_MODALIDADE"),
        Campo("CD_TIPO_DOCUMENTO"),
        Nome("NM_ARQUIVO_DOCUMENTO", Calculado([&nomeDocumento](const RegistroConsulta &) { return nomeDocumento; })),
        Campo("CD_TIPO_FASE"),
        Campo("SQ_EVENTO"),
        Nome("TP_DOCUMENTO_LICITANTE", doLicitante("TP_DOCUMENTO_LICITANTE")),
        Nome("NR_DOCUMENTO_LICITANTE", doLicitante("NR_DOCUMENTO_LICITANTE")),
    };
    // The last field, the bidder's document number, ends the line without a separator.
    layout.back().semSeparador = true;
    return layout;
}
} // namespace

LayoutLicitacon LayoutsLicitacon::DOCUMENTO_LIC(const ContextoLicitacon &)
{
    // Static, so the references stay valid after return. The layout then has an empty file name
    // and never shows bidder documents.
    static const QString nome;
    static const bool licitante = false;
    return DocumentoLicitacao(nome, licitante);
}

void TdmLicitacon::DOCUMENTO_LIC()
{
    const QString codigoEvento = CodigoEventoSql(QStringLiteral("a.TIPO_EVENTO"));
    // The inner join on TCERS_DOCUMENTO keeps only events that have documents. SQ_EVENTO is NULL
    // where the event code is empty. ORDER BY 14 sorts by modality first, then by year, number,
    // event, event code and title.
    const QString sql =
        QStringLiteral(
            "SELECT c.NUMPRO AS NR_LICITACAO, c.ANO AS ANO_LICITACAO, c.PROCLIC AS PROCLIC, "
            "%1 AS CD_TIPO_FASE, %2 AS CD_TIPO_EVENTO, %3 AS CD_TIPO_DOCUMENTO, %4 AS TP_DOCUMENTO_LICITANTE, "
            "d.AUDESP_NUMERO AS NR_DOCUMENTO_LICITANTE, "
            "CASE WHEN %2 <> '' THEN a.SQ_EVENTO END AS SQ_EVENTO, b.ARQDIGITAL AS ARQDIGITAL, "
            "b.TPARQDIGITAL AS TPARQDIGITAL, b.TITULO AS TITULO, "
            "%9 AS NOME_ARQUIVO_DOCUMENTO, %5 AS CD_TIPO_MODALIDADE "
            "FROM TCERS_EVENTO a INNER JOIN TCERS_DOCUMENTO b ON b.CODEVENTO = a.CODEVENTO "
            "INNER JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC "
            "INNER JOIN CADLIC c ON c.NUMLIC = z.NUMLIC "
            "LEFT JOIN DESFOR d ON d.CODIF = b.CODIF "
            "WHERE a.TIPO = 'L' AND %1 <> '' AND c.DATAE <= %6 "
            // the closing events' documents go with the contracts; an event without a type is
            // not one of them
            "AND COALESCE(a.TIPO_EVENTO, '') NOT IN ('ENC', 'EFI', 'EFH', 'EFC') "
            "AND EXTRACT(YEAR FROM c.DATAE) >= %7 AND %8 ")
            .arg(CodigoEventoSql(QStringLiteral("a.TIPO_FASE")), codigoEvento,
                 CodigoEventoSql(QStringLiteral("a.TIPO_DOCUMENTO")), TipoDocumentoSql(QStringLiteral("d")),
                 ModalidadeSql(QStringLiteral("c.ESPECIETCE")), DataFinalSql(DTFINAL),
                 AnoInicialSql(ANO_INICIAL_LIC), LicitacaoPendenteSql(QStringLiteral("z")),
                 NomeDocumentoSql(QStringLiteral("'Licitacao_' || REPLACE(REPLACE(REPLACE(a.NUMLIC || '_' || %1, '.', "
                                                 "'_'), '-', '_'), '/', '_')"),
                                  QStringLiteral("a.SQ_EVENTO"), QStringLiteral("b.TPARQDIGITAL"),
                                  QStringLiteral("b.ARQDIGITAL")))
        + Filtro(QStringLiteral("c")) + QStringLiteral(" ORDER BY 14, 2, 1, a.SQ_EVENTO, a.CODEVENTO, b.TITULO");

    // The record names the document as it was saved, which only the export knows.
    QString nomeDocumento;
    bool licitante = false;
    // Both variables are locals that outlive the export; verifica rewrites them for each row
    // before the layout reads them.
    const LayoutLicitacon layout = DocumentoLicitacao(nomeDocumento, licitante);

    const auto verifica = [this, &nomeDocumento, &licitante](const RegistroConsulta &l) {
        // Spaces are removed from the type code before comparing, so a padded code still marks the
        // document as a bidder's.
        licitante = Em(RemoveEspacos(l.texto(QStringLiteral("CD_TIPO_DOCUMENTO"))),
                       {"DOH", "PPR", "PRO", "MAI", "MON", "PLT", "PFP"});
        // The export saves the file's bytes and returns the name it was saved under, which becomes
        // the row's NM_ARQUIVO_DOCUMENTO. The file must therefore be exported before the row's
        // line is written.
        nomeDocumento = ExportaDocumento(l.valor(QStringLiteral("ARQDIGITAL")).toByteArray(),
                                         l.texto(QStringLiteral("NOME_ARQUIVO_DOCUMENTO")));
    };
    GravaArquivo({QStringLiteral("DOCUMENTO_LIC.txt"), QStringLiteral("2.5. DOCUMENTO_LIC "),
                  QStringLiteral("DOCUMENTO_LIC")},
                 sql, layout, verifica);
}

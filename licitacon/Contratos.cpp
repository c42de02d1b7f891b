// The contract files: CONTRATO, DOTACAO_CON, RESPONSAVEL_CON, LOTE_CON, ITEM_CON, and what
// happened to the contracts afterwards: EVENTO_CON, DOCUMENTO_CON (with the documents
// themselves) and ALTERACAO.
#include "common/funcoes.h"
#include "data/Consulta.h"
#include "licitacon/ConsultasLicitacon.h"
#include "formatos/RegistrosLicitacon.h"
#include "licitacon/udmLicitacon.h"

#include <QDate>
#include <functional>

namespace {

// The bid a contract (alias `c`) is reported under. A bid the purchasing module registered
// (CADLIC) gives its own number, year and modality; one it never registered takes them from
// a process number and from the accounting side's record.
struct LicitacaoDoContrato
{
    // Both versions expose the bid's table as z, so a selection's columns and Filtro("z") work
    // with either; only Registrada also joins x.
    QString juncao;   // joins after the contract table; the bid's table is z
    // Empty for registered bids. For unregistered ones it starts with " AND", so it must follow a
    // complete condition.
    QString condicao; // appended to the WHERE clause
    // numero, ano and modalidade are SQL expressions placed in the SELECT list, not values.
    QString numero;
    QString ano;
    QString modalidade;
};

// The inner joins keep only contracts whose bid is in both CADLICITACAO and CADLIC.
LicitacaoDoContrato Registrada(const QString &c)
{
    return {QStringLiteral(" INNER JOIN CADLICITACAO x ON x.NLICITACAO = %1.NUMLIC "
                           "INNER JOIN CADLIC z ON z.NUMLIC = x.NUMLIC")
                .arg(c),
            QString(), QStringLiteral("z.NUMPRO"), QStringLiteral("z.ANO"), ModalidadeSql(QStringLiteral("z.ESPECIETCE"))};
}

// `processo`: the process-number column that makes the bid's number and year.
LicitacaoDoContrato NaoRegistrada(const QString &c, const QString &processo)
{
    // The NOT EXISTS keeps the halves apart: a contract whose bid is in CADLIC comes only from
    // Registrada. For a process text such as '000123/24', the number is '000123' and the year is
    // '20' || '24' = '2024'.
    return {QStringLiteral(" INNER JOIN CADLICITACAO z ON z.NLICITACAO = %1.NUMLIC").arg(c),
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CADLIC lr WHERE lr.NUMLIC = z.NUMLIC)"),
            QStringLiteral("SUBSTRING(%1 FROM 1 FOR 6)").arg(processo),
            QStringLiteral("'20' || SUBSTRING(%1 FROM 8 FOR 2)").arg(processo),
            ModalidadeSql(QStringLiteral("z.ESPECIETCE"))};
}

// The two halves of a contract query; UNION writes a row found twice once.
QString Uniao(const std::function<QString(const LicitacaoDoContrato &)> &selecao, const QString &c,
              const QString &processo)
{
    // The caller appends any ORDER BY after the whole UNION. Its column numbers refer to the
    // shared select list.
    return selecao(Registrada(c)) + QStringLiteral(" UNION ") + selecao(NaoRegistrada(c, processo));
}

// Whole days between two dates, without sign; empty when either is missing.
QString DiasEntre(const QDate &inicio, const QDate &fim)
{
    // A missing date yields an empty field rather than a number.
    if (!inicio.isValid() || !fim.isValid())
        return {};
    // For example, 2024-01-01 to 2024-12-31 gives 365, and the reversed order also gives 365.
    return QString::number(qAbs(inicio.daysTo(fim)));
}

CampoLicitacon Dias(const char *inicio, const char *fim)
{
    const QString i = QString::fromLatin1(inicio);
    const QString f = QString::fromLatin1(fim);
    // No column, kind Texto, width 0; the value is computed from the two dates, and the field is
    // named NR_DIAS_PRAZO.
    return {QString(), TipoCampoLic::Texto, 0, false,
            [i, f](const RegistroConsulta &l) { return DiasEntre(l.data(i), l.data(f)); }, false, QStringLiteral("NR_DIAS_PRAZO")};
}

QString ChaveContrato(const RegistroConsulta &l)
{
    // For example, "CONTRATO: 0012/2024", which names the row in error messages.
    return QStringLiteral("CONTRATO: ") + l.texto(QStringLiteral("NR_CONTRATO")) + QLatin1Char('/')
           + l.texto(QStringLiteral("ANO_CONTRATO"));
}

// The last field of a layout whose "1.3" line ends with it and whose "1.4" line goes on.
CampoLicitacon UltimoAte13(CampoLicitacon campo, bool layout14)
{
    // With version 1.3 the field ends the line; with 1.4 more fields follow, so it keeps its
    // separator.
    return layout14 ? campo : Ultimo(std::move(campo));
}

// The solution text shared by the three DOTACAO_CON checks.
const QString kSolucaoDotacao = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > ABA: DOTAÇÕES.");

// The contract files' first three fields, the contract's and the constant "C".
void CabecaContrato(LayoutLicitacon &layout, bool aparado)
{
    // The bid number is written whole, so "000123" becomes "123".
    layout.push_back(Inteiro("NR_LICITACAO"));
    layout.push_back(Campo("ANO_LICITACAO"));
    layout.push_back(Campo("CD_TIPO_MODALIDADE"));
    // With aparado false (EVENTO_CON and DOCUMENTO_CON), the contract number and year are written
    // as the query returns them.
    layout.push_back(aparado ? CampoAparado("NR_CONTRATO") : Campo("NR_CONTRATO"));
    layout.push_back(aparado ? CampoAparado("ANO_CONTRATO") : Campo("ANO_CONTRATO"));
    // TP_INSTRUMENTO is always "C" in these files.
    layout.push_back(Nome("TP_INSTRUMENTO", {QStringLiteral("C"), TipoCampoLic::Constante}));
}

} // namespace

LayoutLicitacon LayoutsLicitacon::CONTRATO(const ContextoLicitacon &)
{
    LayoutLicitacon layout;
    CabecaContrato(layout, true);
    const LayoutLicitacon resto = {
        CampoAparado("NR_PROCESSO"),
        Nome("ANO_PROCESSO", Calculado([](const RegistroConsulta &l) {
                 return QStringLiteral("20") + Aparado(l.texto(QStringLiteral("ANO_PROCESSO")));
             })),
        CampoAparado("TP_DOCUMENTO_CONTRATADO"),
        CampoAparado("NR_DOCUMENTO_CONTRATADO"),
        Campo("DT_INICIO_VIGENCIA", TipoCampoLic::Data),
        Campo("DT_FINAL_VIGENCIA_PRAZO", TipoCampoLic::Data),
        Campo("VL_CONTRATO", TipoCampoLic::Decimal),
        Campo("DT_ASSINATURA", TipoCampoLic::Data),
        Campo("BL_GARANTIA"),
        Dias("DT_INICIO_VIGENCIA", "DT_FINAL_VIGENCIA"),
        CampoAparado("DS_OBJETO", TipoCampoLic::SemQuebras),
        Nome("DS_JUSTIFICATIVA", Vazio()),
        Nome("BL_CONTRATACAO_EMERGENCIAL", {QStringLiteral("N"), TipoCampoLic::Constante}),
        Nome("NR_CONTRATO_ORIGINAL", Vazio()),
        Nome("ANO_CONTRATO_ORIGINAL", Vazio()),
        Nome("TP_INSTRUMENTO_ORIGINAL", Vazio()),
        Campo("BL_GERA_DESPESA"),
    };
    layout.insert(layout.end(), resto.begin(), resto.end());
    return layout;
}

void TdmLicitacon::CONTRATO()
{
    // Computed once for both halves. It throws before any SQL is built when the run has no valid
    // end date.
    const QString data = DataFinalSql(DTFINAL);
    const auto selecao = [&](const LicitacaoDoContrato &lic) {
        // DT_FINAL_VIGENCIA_PRAZO is the latest closing date among amendments entered up to the
        // end date, else the contract's own VIGENF.
        return QStringLiteral(
                   "SELECT DISTINCT a.CODIGO AS CODIGO, %1 AS NR_LICITACAO, %2 AS ANO_LICITACAO, "
                   "SUBSTRING(a.CODIGO FROM 1 FOR 4) AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, "
                   "SUBSTRING(z.PROCLIC FROM 1 FOR 6) AS NR_PROCESSO, SUBSTRING(z.PROCLIC FROM 8 FOR 2) AS ANO_PROCESSO, "
                   "%3 AS TP_DOCUMENTO_CONTRATADO, b.AUDESP_NUMERO AS NR_DOCUMENTO_CONTRATADO, "
                   "a.VIGENI AS DT_INICIO_VIGENCIA, a.VIGENF AS DT_FINAL_VIGENCIA, "
                   "COALESCE((SELECT MAX(ad.DATAENCERRAMENTO) FROM CONTRATOSADITAMENTO ad WHERE ad.CONTRATO = a.CODIGO "
                   "AND ad.DTLAN <= %4), a.VIGENF) AS DT_FINAL_VIGENCIA_PRAZO, a.VALCON AS VL_CONTRATO, "
                   "a.DTASSI AS DT_ASSINATURA, CASE WHEN a.GARANT IS NOT NULL THEN 'S' ELSE 'N' END AS BL_GARANTIA, "
                   "SUBSTRING(a.OBJETO_COMPLETO FROM 1 FOR 500) AS DS_OBJETO, "
                   "CASE WHEN a.TIPO_CONTRATO = 'R' THEN 'N' ELSE 'S' END AS BL_GERA_DESPESA, "
                   "%5 AS CD_TIPO_MODALIDADE "
                   "FROM CONTRATOS a INNER JOIN DESFOR b ON b.CODIF = a.CODIF")
                   .arg(lic.numero, lic.ano, TipoDocumentoSql(QStringLiteral("b")), data, lic.modalidade)
               + lic.juncao + QStringLiteral(" WHERE a.VIGENI <= %1 AND %2").arg(data, ContratoPendenteSql(QStringLiteral("a")))
               + lic.condicao + Filtro(QStringLiteral("a"));
    };
    // The numbers are select-list positions: 18 is CD_TIPO_MODALIDADE, 3 ANO_LICITACAO, 2
    // NR_LICITACAO and 1 CODIGO. A column added before them shifts the order.
    const QString sql = Uniao(selecao, QStringLiteral("a"), QStringLiteral("z.PROCLIC")) + QStringLiteral(" ORDER BY 18, 3, 2, 1");

    // The layout must list fields whose names match the selection's aliases.
    const LayoutLicitacon layout = LayoutsLicitacon::CONTRATO(Contexto());
    GravaArquivo({QStringLiteral("CONTRATO.txt"), QStringLiteral("5.1. CONTRATO "), QStringLiteral("CONTRATO")}, sql,
                 layout);
}

LayoutLicitacon LayoutsLicitacon::DOTACAO_CON(const ContextoLicitacon &)
{
    LayoutLicitacon layout;
    CabecaContrato(layout, true);
    layout.push_back(CampoAparado("CD_PROJETO_ATIVIDADE"));
    layout.push_back(CampoAparado("CD_RECURSO_ORCAMENTARIO"));
    layout.push_back(Nome("CD_NATUREZA_DESPESA", Ultimo(Calculado([](const RegistroConsulta &l) {
                              // The four concatenated codes are trimmed and cut to six characters.
                              return Aparado(l.texto(QStringLiteral("CD_NATUREZA_DESPESA"))).left(6);
                          }))));
    return layout;
}

void TdmLicitacon::DOTACAO_CON()
{
    const QString data = DataFinalSql(DTFINAL);
    const auto selecao = [&](const LicitacaoDoContrato &lic) {
        // The LEFT JOINs keep a contract with no allocation. Only contracts of TIPO_CONTRATO 'P'
        // are listed.
        return QStringLiteral("SELECT SUBSTRING(a.CODIGO FROM 1 FOR 4) AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, "
                              "%1 AS NR_LICITACAO, %2 AS ANO_LICITACAO, c.PROJATIV AS CD_PROJETO_ATIVIDADE, "
                              "SUBSTRING(c.VINGRUPO FROM 3 FOR 1) || c.VINCODIGO AS CD_RECURSO_ORCAMENTARIO, "
                              "c.CATEGORIA || c.GRUPO || c.MODALIDADE || c.ELEMENTO AS CD_NATUREZA_DESPESA, "
                              "%3 AS CD_TIPO_MODALIDADE FROM CONTRATOS a "
                              "LEFT JOIN CONTRATOS_DOTACAO b ON b.CONTRATO = a.CODIGO "
                              "LEFT JOIN DESDIS c ON c.FICHA = b.FICHA")
                   .arg(lic.numero, lic.ano, lic.modalidade)
               + lic.juncao
               + QStringLiteral(" WHERE a.TIPO_CONTRATO = 'P' AND a.VIGENI <= %1 AND %2")
                     .arg(data, ContratoPendenteSql(QStringLiteral("a")))
               + lic.condicao + Filtro(QStringLiteral("a"));
    };
    // the allocations' codes only make a contract's lines come out in the same order
    const QString sql =
        Uniao(selecao, QStringLiteral("a"), QStringLiteral("a.PROCLIC")) + QStringLiteral(" ORDER BY 8, 4, 3, 2, 1, 5, 6, 7");

    const LayoutLicitacon layout = LayoutsLicitacon::DOTACAO_CON(Contexto());

    const QString tipo = QStringLiteral("DOTACAO_CON");
    // Runs on each row. tipo is captured by reference and lives until GravaArquivo returns.
    const auto verifica = [this, &tipo](const RegistroConsulta &l) {
        const QString chave = ChaveContrato(l);
        // The three checks are independent, so a contract without a linked ficha can collect
        // DTC07, DTC08 and DTC09 on one row.
        if (Branco(l.texto(QStringLiteral("CD_PROJETO_ATIVIDADE"))))
            INCLUI_ERRO(QStringLiteral("DTC07"), tipo, chave,
                        QStringLiteral("Código do Projeto/Atividade não informado ou Contrato não possui ficha "
                                       "relacionada."),
                        kSolucaoDotacao);
        if (Branco(l.texto(QStringLiteral("CD_RECURSO_ORCAMENTARIO"))))
            INCLUI_ERRO(QStringLiteral("DTC08"), tipo, chave,
                        QStringLiteral("Código do Recurso Orçamentário não informado ou Contrato não possui ficha "
                                       "relacionada."),
                        kSolucaoDotacao);
        if (Branco(l.texto(QStringLiteral("CD_NATUREZA_DESPESA"))))
            INCLUI_ERRO(QStringLiteral("DTC09"), tipo, chave,
                        QStringLiteral("Código da natureza da despesa não informado ou Contrato não possui ficha "
                                       "relacionada."),
                        kSolucaoDotacao);
    };
    GravaArquivo({QStringLiteral("DOTACAO_CON.txt"), QStringLiteral("5.2. DOTACAO_CON "), tipo}, sql, layout,
                 verifica);
}

LayoutLicitacon LayoutsLicitacon::RESPONSAVEL_CON(const ContextoLicitacon &contexto)
{
    // Only the exact text "1.4" gives the longer layout; any other version writes the 1.3 line.
    const bool v14 = contexto.versao == QLatin1String("1.4");
    LayoutLicitacon layout;
    CabecaContrato(layout, true);
    const LayoutLicitacon resto = {
        Campo("TP_DOCUMENTO_RESPONSAVEL"),
        // the person's key as PESSOAS.txt writes it, foreign documents included
        CampoAparado("NR_DOCUMENTO_RESPONSAVEL"),
        Nome("TP_RESPONSABILIDADE", {QStringLiteral("F"), TipoCampoLic::Constante}),
        Campo("DT_INICIO_RESP", TipoCampoLic::Data),
        UltimoAte13(Campo("DT_FINAL_RESP", TipoCampoLic::Data), v14),
        Nome("NR_ATO_DESIGNACAO", So14(Vazio())),
        Nome("ANO_ATO_DESIGNACAO", So14(Vazio())),
    };
    layout.insert(layout.end(), resto.begin(), resto.end());
    return layout;
}

void TdmLicitacon::RESPONSAVEL_CON()
{
    const QString data = DataFinalSql(DTFINAL);
    // fim is the end-of-responsibility expression, which differs between the two halves.
    const auto selecao = [&](const LicitacaoDoContrato &lic, const QString &fim) {
        // Persons sharing the document number give one line; the key names the lowest code.
        return QStringLiteral(
                   "SELECT %1 AS NR_LICITACAO, %2 AS ANO_LICITACAO, a.VIGENI AS DT_INICIO_RESP, %3 AS DT_FINAL_RESP, "
                   "SUBSTRING(a.CODIGO FROM 1 FOR 4) AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, "
                   "%4 AS TP_DOCUMENTO_RESPONSAVEL, b.AUDESP_NUMERO AS NR_DOCUMENTO_RESPONSAVEL, "
                   "(SELECT MIN(p.CODIF) FROM DESFOR p WHERE p.AUDESP_NUMERO = a.RESPON_DOC) AS CODIF, "
                   "%5 AS CD_TIPO_MODALIDADE, (SELECT p.NOME FROM DESFOR p WHERE p.CODIF = "
                   "(SELECT MIN(q.CODIF) FROM DESFOR q WHERE q.AUDESP_NUMERO = a.RESPON_DOC)) AS NOME "
                   "FROM CONTRATOS a")
                   .arg(lic.numero, lic.ano, fim, TipoDocumentoSql(QStringLiteral("b")), lic.modalidade)
               + lic.juncao + QStringLiteral(" INNER JOIN DESFOR b ON b.AUDESP_NUMERO = a.RESPON_DOC")
               + QStringLiteral(" WHERE a.VIGENI <= %1 AND %2").arg(data, ContratoPendenteSql(QStringLiteral("a")))
               + lic.condicao + Filtro(QStringLiteral("z"));
    };
    // A registered bid's contract ends where its latest amendment puts it, whenever entered.
    const QString sql =
        selecao(Registrada(QStringLiteral("a")),
                QStringLiteral("COALESCE((SELECT MAX(ad.DATAENCERRAMENTO) FROM CONTRATOSADITAMENTO ad "
                               "WHERE ad.CONTRATO = a.CODIGO), a.VIGENF)"))
        + QStringLiteral(" UNION ")
        + selecao(NaoRegistrada(QStringLiteral("a"), QStringLiteral("a.PROCLIC")), QStringLiteral("a.VIGENF"))
        + QStringLiteral(" ORDER BY 10, 2, 1, 6, 5, 8");

    // The So14 fields are present in the layout whatever the version.
    const LayoutLicitacon layout = LayoutsLicitacon::RESPONSAVEL_CON(Contexto());

    const QString tipo = QStringLiteral("RESPONSAVEL_CON");
    const auto verifica = [this, &tipo](const RegistroConsulta &l) {
        // The key names the person by code and name, since the document number is what is missing.
        if (Branco(l.texto(QStringLiteral("NR_DOCUMENTO_RESPONSAVEL"))))
            INCLUI_ERRO(QStringLiteral("RCO08"), tipo,
                        QStringLiteral("FORNECEDOR: ") + l.texto(QStringLiteral("CODIF")) + QStringLiteral(", NOME: ")
                            + l.texto(QStringLiteral("NOME")),
                        QStringLiteral("Número de Documento do Responsável do Contrato não Informado."),
                        QStringLiteral("INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                                       "05.02.01.CADASTRO DE FORNECEDORES."));
    };
    GravaArquivo({QStringLiteral("RESPONSAVEL_CON.txt"), QStringLiteral("5.5. RESPONSAVEL_CON "), tipo}, sql, layout,
                 verifica);
}

namespace {

// The contract items of registered bids that LOTE_CON and ITEM_CON report.
QString FonteItensContrato(const QString &data, const QString &filtro)
{
    // Only bids registered in CADLIC, contracts starting after 2015 and items with a lot are
    // listed. The LOTELIC test also drops contracts without items, despite the LEFT JOIN.
    return QStringLiteral(" FROM CONTRATOS a INNER JOIN CADLICITACAO x ON x.NLICITACAO = a.NUMLIC "
                          "INNER JOIN CADLIC z ON z.NUMLIC = x.NUMLIC "
                          "LEFT JOIN CONTRATOSITEMLICIT c ON c.CONTRATO = a.CODIGO "
                          "WHERE c.LOTELIC IS NOT NULL AND EXTRACT(YEAR FROM a.VIGENI) > 2015 AND a.VIGENI <= %1 AND %2")
               .arg(data, ContratoPendenteSql(QStringLiteral("a")))
           + filtro;
}

// The item itself unless the bid is judged globally (or says nothing), then its lot.
const QString kLoteContrato = QStringLiteral(
    "CASE WHEN z.DISCR7 LIKE '%GLOBAL%' OR z.DISCR7 IS NULL THEN c.LOTELIC ELSE CAST(c.ITEM AS VARCHAR(10)) END");

} // namespace

LayoutLicitacon LayoutsLicitacon::LOTE_CON(const ContextoLicitacon &)
{
    LayoutLicitacon layout;
    CabecaContrato(layout, true);
    // A lot text that is not a whole number is written as it is.
    layout.push_back(Inteiro("NR_LOTE"));
    // A lot whose item totals are all null sums to null and is written as "0,00".
    layout.push_back(Ultimo(DecimalOuZero("VL_LOTE")));
    return layout;
}

void TdmLicitacon::LOTE_CON()
{
    // Grouping by the first six columns sums VLTOTAL per bid, lot, contract and modality. For a
    // bid judged by item, NR_LOTE is the item, so each item forms its own lot. The order runs by
    // modality, bid year, bid number, contract year, contract number and lot.
    const QString sql = QStringLiteral("SELECT z.NUMPRO AS NR_LICITACAO, z.ANO AS ANO_LICITACAO, %1 AS NR_LOTE, "
                                       "SUBSTRING(a.CODIGO FROM 1 FOR 4) AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, "
                                       "%2 AS CD_TIPO_MODALIDADE, SUM(c.VLTOTAL) AS VL_LOTE")
                            .arg(kLoteContrato, ModalidadeSql(QStringLiteral("z.ESPECIETCE")))
                        + FonteItensContrato(DataFinalSql(DTFINAL), Filtro(QStringLiteral("z")))
                        + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 6, 2, 1, 5, 4, 3");
    const LayoutLicitacon layout = LayoutsLicitacon::LOTE_CON(Contexto());
    GravaArquivo({QStringLiteral("LOTE_CON.txt"), QStringLiteral("6.1. LOTE_CON "), QStringLiteral("LOTE_CON")}, sql,
                 layout);
}

LayoutLicitacon LayoutsLicitacon::ITEM_CON(const ContextoLicitacon &)
{
    // For a works bid (OBRA 'S' after trimming), both percentage fields are "0,00"; otherwise they
    // are empty.
    const auto obra = [](const RegistroConsulta &l) {
        return l.texto(QStringLiteral("OBRA")).trimmed() == QLatin1String("S") ? QStringLiteral("0,00") : QString();
    };
    LayoutLicitacon layout;
    CabecaContrato(layout, true);
    const LayoutLicitacon resto = {
        Inteiro("NR_LOTE"),
        Inteiro("NR_ITEM"),
        DecimalOuZero("QT_ITENS"),
        DecimalOuZero("VL_ITEM"),
        DecimalOuZero("VL_TOTAL_ITEM"),
        Nome("PC_BDI", Calculado(obra)),
        Nome("PC_ENCARGOS_SOCIAIS", Ultimo(Calculado(obra))),
    };
    layout.insert(layout.end(), resto.begin(), resto.end());
    return layout;
}

void TdmLicitacon::ITEM_CON()
{
    // OBRA is selected only for the layout's percentage fields. Positions 8 to 10 only fix the
    // order of rows whose keys tie.
    const QString sql =
        QStringLiteral("SELECT DISTINCT z.NUMPRO AS NR_LICITACAO, z.ANO AS ANO_LICITACAO, z.OBRA AS OBRA, "
                       "SUBSTRING(a.CODIGO FROM 1 FOR 4) AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, c.ITEM AS NR_ITEM, "
                       "%1 AS NR_LOTE, c.QTD AS QT_ITENS, c.VLUNIT AS VL_ITEM, c.VLTOTAL AS VL_TOTAL_ITEM, "
                       "%2 AS CD_TIPO_MODALIDADE")
            .arg(kLoteContrato, ModalidadeSql(QStringLiteral("z.ESPECIETCE")))
        + FonteItensContrato(DataFinalSql(DTFINAL), Filtro(QStringLiteral("z")))
        + QStringLiteral(" ORDER BY 11, 2, 1, 5, 4, 7, 6, 8, 9, 10");

    const LayoutLicitacon layout = LayoutsLicitacon::ITEM_CON(Contexto());

    const QString tipo = QStringLiteral("ITEM_CON");
    const auto verifica = [this, &tipo](const RegistroConsulta &l) {
        // The raw NR_ITEM text is checked, before Inteiro rewrites it for the file.
        if (Branco(l.texto(QStringLiteral("NR_ITEM"))))
            INCLUI_ERRO(QStringLiteral("ICON08"), tipo, ChaveContrato(l), QStringLiteral("Número do Item não Informado."),
                        QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > "
                                       "ABA: ITENS LIC. > IMPORTE OS ITENS DE LICITAÇÃO"));
    };
    GravaArquivo({QStringLiteral("ITEM_CON.txt"), QStringLiteral("6.2. ITEM_CON "), tipo}, sql, layout, verifica);
}

namespace {

// One selection of the contract events (a) with their documents (b), their contract (e) and
// its bid (z). Its first ten columns are the same in every file; `colunas` follow them.
QString SelecaoEventos(const LicitacaoDoContrato &lic, const QString &colunas, const QString &juncoes,
                       const QString &condicao, const QString &data, const QString &filtro)
{
    // The fixed columns take positions 1 to 10, with CD_TIPO_MODALIDADE at 10, so the callers'
    // colunas start at 11 and their ORDER BY numbers count on that. The list ends in ", " and the
    // WHERE ends in "AND ", so colunas and condicao must not be empty. For code "0012/2024" and
    // event 3 with extension "pdf", the document name is "Contrato_0012_2024_3.pdf".
    return QStringLiteral(
               "SELECT DISTINCT %1 AS NR_LICITACAO, %2 AS ANO_LICITACAO, "
               "SUBSTRING(e.CODIGO FROM 1 FOR 4) AS NR_CONTRATO, e.ANO AS ANO_CONTRATO, a.DT_EVENTO AS DT_EVENTO, "
               "%3 AS CD_TIPO_EVENTO, %4 AS CD_TIPO_DOCUMENTO, b.TITULO AS TITULO, "
               "%6 AS NOME_ARQUIVO_DOCUMENTO, %5 AS CD_TIPO_MODALIDADE, ")
               .arg(lic.numero, lic.ano, CodigoEventoSql(QStringLiteral("a.TIPO_EVENTO")),
                    CodigoEventoSql(QStringLiteral("a.TIPO_DOCUMENTO")), lic.modalidade,
                    NomeDocumentoSql(QStringLiteral("'Contrato_' || REPLACE(REPLACE(REPLACE(e.CODIGO || '_' || %1, '.', "
                                                    "'_'), '-', '_'), '/', '_')"),
                                     QStringLiteral("a.SQ_EVENTO"), QStringLiteral("b.TPARQDIGITAL"),
                                     QStringLiteral("b.ARQDIGITAL")))
           + colunas
           + QStringLiteral(" FROM TCERS_EVENTO a LEFT JOIN TCERS_DOCUMENTO b ON b.CODEVENTO = a.CODEVENTO "
                            "INNER JOIN CONTRATOS e ON e.CODIGO = a.CONTRATO")
           + lic.juncao + juncoes
           + QStringLiteral(" WHERE a.TIPO = 'C' AND e.VIGENI <= %1 AND %2 AND ")
                 .arg(data, ContratoPendenteSql(QStringLiteral("e")))
           + condicao + lic.condicao + filtro;
}

// The same selection for the contracts of registered and of unregistered bids.
QString EventosDasDuas(const QString &colunas, const QString &juncoes, const QString &condicao, const QString &data,
                       const QString &filtro)
{
    // Both halves use the same column list, so the UNION lines the columns up. e is the contract
    // alias in each half.
    return SelecaoEventos(Registrada(QStringLiteral("e")), colunas, juncoes, condicao, data, filtro)
           + QStringLiteral(" UNION ")
           + SelecaoEventos(NaoRegistrada(QStringLiteral("e"), QStringLiteral("e.PROCLIC")), colunas, juncoes,
                            condicao, data, filtro);
}

// Joining on contract, term and entry date pairs an event only with the amendment it was entered
// for. kApostilamento does the same for apostilles.
const QString kAditamento = QStringLiteral(" INNER JOIN CONTRATOSADITAMENTO cad ON cad.CONTRATO = a.CONTRATO "
                                           "AND cad.TERMO = a.TERMO AND cad.DTLAN = a.DTLAN");
const QString kApostilamento = QStringLiteral(" INNER JOIN CONTRATOSAPOSTILAMENTO cap ON cap.CONTRATO = a.CONTRATO "
                                              "AND cap.TERMO = a.TERMO AND cap.DTLAN = a.DTLAN");

QString VeiculoPublicacaoSql(const QString &coluna)
{
    // Maps the publication medium's description to a one-letter code; the two newspaper kinds
    // share "J". Texts are compared exactly, so any other spelling gives empty.
    static const char *const veiculos[][2] = {
        {"Diário Oficial do Estado", "E"}, {"Diário Oficial da União", "U"}, {"Diário Oficial do Município", "O"},
        {"Diário Eletrônico", "L"},        {"Jornal de Grande Circulação", "J"}, {"Jornal Regional", "J"},
        {"Quadro de Aviso", "M"},          {"Internet", "I"},                  {"Não publicado", "N"},
    };
    QString sql = QStringLiteral("CASE ") + coluna;
    // Each pair adds one WHEN branch, in the array's order.
    for (const auto &v : veiculos)
        sql += QStringLiteral(" WHEN '%1' THEN CAST('%2' AS VARCHAR(1))")
                   .arg(QString::fromUtf8(v[0]), QString::fromLatin1(v[1]));
    // VARCHAR keeps the empty result from coming back as a blank.
    return sql + QStringLiteral(" ELSE CAST('' AS VARCHAR(1)) END");
}

} // namespace

LayoutLicitacon LayoutsLicitacon::EVENTO_CON(const ContextoLicitacon &)
{
    LayoutLicitacon layout;
    CabecaContrato(layout, false);
    const LayoutLicitacon resto = {
        Campo("SQ_EVENTO"),
        Campo("CD_TIPO_EVENTO"),
        Campo("DT_EVENTO", TipoCampoLic::Data),
        Campo("TP_VEICULO_PUBLICACAO"),
        Nome("DS_PUBLICACAO", Vazio()),
        Campo("NR_REGISTRO"),
        Nome("DS_OBSERVACAO", Vazio()),
    };
    layout.insert(layout.end(), resto.begin(), resto.end());
    return layout;
}

void TdmLicitacon::EVENTO_CON()
{
    // data, filtro and evento are shared by all three selections.
    const QString data = DataFinalSql(DTFINAL);
    const QString filtro = Filtro(QStringLiteral("z"));
    const QString evento = CodigoEventoSql(QStringLiteral("a.TIPO_EVENTO"));
    // Events whose document code is CTR or ODC are left out of this file.
    const QString condicao = QStringLiteral("a.DT_EVENTO <= %1 AND %2 NOT IN ('CTR', 'ODC')")
                                 .arg(data, CodigoEventoSql(QStringLiteral("a.TIPO_DOCUMENTO")));
    // %1 becomes NR_REGISTRO: empty for ordinary events, and for APO and TAD the term without
    // slashes, so "12/2024" becomes "122024".
    const QString colunas = QStringLiteral("a.SQ_EVENTO AS SQ_EVENTO, 'M' AS TP_VEICULO_PUBLICACAO, %1 AS NR_REGISTRO");
    // APO and TAD events go through both the amendment and the apostille selection; the inner
    // joins keep each only where its term matches.
    const QString sql =
        EventosDasDuas(colunas.arg(QStringLiteral("CAST('' AS VARCHAR(20))")), QString(),
                       condicao + QStringLiteral(" AND %1 NOT IN ('APO', 'TAD')").arg(evento), data, filtro)
        + QStringLiteral(" UNION ")
        + EventosDasDuas(colunas.arg(QStringLiteral("REPLACE(cad.TERMO, '/', '')")), kAditamento,
                         condicao + QStringLiteral(" AND %1 IN ('APO', 'TAD')").arg(evento), data, filtro)
        + QStringLiteral(" UNION ")
        + EventosDasDuas(colunas.arg(QStringLiteral("REPLACE(cap.TERMO, '/', '')")), kApostilamento,
                         condicao + QStringLiteral(" AND %1 IN ('APO', 'TAD')").arg(evento), data, filtro)
        // the sequence and the rest only make ties come out in the same order
        + QStringLiteral(" ORDER BY 12, 2, 1, 3, 6, 11, 13, 5, 7, 8");

    const LayoutLicitacon layout = LayoutsLicitacon::EVENTO_CON(Contexto());

    const QString tipo = QStringLiteral("EVENTO_CON");
    // Adding the document title tells a contract's events apart in the error list.
    const auto verifica = [this, &tipo](const RegistroConsulta &l) {
        const QString chave =
            ChaveContrato(l) + QStringLiteral(", TIPO DE DOCUMENTO: ") + l.texto(QStringLiteral("TITULO"));
        if (Branco(l.texto(QStringLiteral("SQ_EVENTO"))))
            INCLUI_ERRO(QStringLiteral("ECO07"), tipo, chave, QStringLiteral("Sequência do Evento não informado."),
                        QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A SEQUÊNCIA DO EVENTO NÃO PODE "
                                       "ESTAR VAZIO."));
        // The date is tested for null rather than blank.
        if (l.nulo(QStringLiteral("DT_EVENTO")))
            INCLUI_ERRO(QStringLiteral("ECO09"), tipo, chave, QStringLiteral("Data do Evento não informada."),
                        QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS A DATA DO EVENTO NÃO PODE "
                                       "ESTAR VAZIA."));
    };
    GravaArquivo({QStringLiteral("EVENTO_CON.txt"), QStringLiteral("5.3. EVENTO_CON "), tipo}, sql, layout, verifica);
}

namespace {
// `nomeDocumento`: the name the row's document was saved under.
LayoutLicitacon DocumentoContrato(const QString &nomeDocumento)
{
    LayoutLicitacon layout;
    CabecaContrato(layout, false);
    layout.push_back(Campo("SQ_EVENTO"));
    layout.push_back(Campo("CD_TIPO_DOCUMENTO"));
    // The lambda holds a reference, so each row's value is whatever the string holds when the
    // field is computed. The string must outlive the layout.
    layout.push_back(Nome("NM_ARQUIVO_DOCUMENTO",
                          Ultimo(Calculado([&nomeDocumento](const RegistroConsulta &) { return nomeDocumento; }))));
    return layout;
}
} // namespace

LayoutLicitacon LayoutsLicitacon::DOCUMENTO_CON(const ContextoLicitacon &)
{
    // Static, so the reference captured in the returned layout stays valid after the return; this
    // field is always empty.
    static const QString nenhum;
    return DocumentoContrato(nenhum);
}

void TdmLicitacon::DOCUMENTO_CON()
{
    const QString data = DataFinalSql(DTFINAL);
    // Columns 11 to 13 are SQ_EVENTO, ARQDIGITAL and TPARQDIGITAL. The sequence is empty when the
    // event code is empty, for example when TIPO_EVENTO starts with "___". Events whose
    // TIPO_EVENTO is exactly 'CON' are left out.
    const QString sql =
        EventosDasDuas(QStringLiteral("CASE WHEN %1 <> '' THEN CAST(a.SQ_EVENTO AS VARCHAR(11)) "
                                      "ELSE CAST('' AS VARCHAR(11)) END AS SQ_EVENTO, b.ARQDIGITAL AS ARQDIGITAL, "
                                      "b.TPARQDIGITAL AS TPARQDIGITAL")
                           .arg(CodigoEventoSql(QStringLiteral("a.TIPO_EVENTO"))),
                       QString(), QStringLiteral("a.TIPO_EVENTO <> 'CON' AND a.DT_EVENTO <= %1").arg(data), data,
                       Filtro(QStringLiteral("z")))
        + QStringLiteral(" ORDER BY 10, 2, 1, 3, 13, 11, 7, 9, 8");

    // The record names the document as it was saved, which only the export knows.
    QString nomeDocumento;
    const LayoutLicitacon layout = DocumentoContrato(nomeDocumento);

    // Runs on each row before it is written: it picks the document's name and saves its bytes.
    const auto exporta = [this, &nomeDocumento](const RegistroConsulta &l) {
        const QByteArray documento = l.valor(QStringLiteral("ARQDIGITAL")).toByteArray();
        const QString t = RemoveEspacos(l.texto(QStringLiteral("CD_TIPO_EVENTO")));
        const QString d = l.texto(QStringLiteral("CD_TIPO_DOCUMENTO")).trimmed();
        // Tests whether the event code occurs in the list text. For example, "REC" is found in the
        // first list. An empty code never matches.
        const auto em = [&t](const char *lista) { return !t.isEmpty() && QLatin1String(lista).contains(t); };
        // Events that may go without their document.
        const bool semArquivo = DocumentoEmBranco(documento)
                                && (em("ORD,SCD,SCC,SCO,REC,AOC,ADC,RES,TRD,TRP,PUC,") || (em("TAD") && d == u"TAD")
                                    || (em("APO") && d == u"APO"));
        const QString nome = l.texto(QStringLiteral("NOME_ARQUIVO_DOCUMENTO"));
        // When the document may go unsent or has no name, nothing is saved, but the record still
        // gets a name from NomeArquivoSeguro.
        if (semArquivo || Branco(nome)) {
            nomeDocumento = NomeArquivoSeguro(nome);
            return;
        }
        // When reserva returns an empty name, nothing is saved and the record's name field is
        // empty.
        nomeDocumento = DocumentosExportados.reserva(nome);
        if (!nomeDocumento.isEmpty())
            SalvaDocumento(nomeDocumento, documento);
    };
    GravaArquivo({QStringLiteral("DOCUMENTO_CON.txt"), QStringLiteral("5.4. DOCUMENTO_CON "),
                  QStringLiteral("DOCUMENTO_CON")},
                 sql, layout, exporta);
}

LayoutLicitacon LayoutsLicitacon::ALTERACAO(const ContextoLicitacon &contexto)
{
    // The operation code is trimmed, so a padded CHAR value compares equal.
    const auto operacao = [](const RegistroConsulta &l) { return l.texto(QStringLiteral("CD_TIPO_OPERACAO")).trimmed(); };
    const auto positivo = [](const RegistroConsulta &l, const QString &coluna) { return l.centavos(coluna) > 0; };
    // The amount is written for its own operation (ACA for the increase, RVS for the reduction),
    // and for REF when it is above zero; otherwise the field is empty. For example, REF with an
    // increase of 150.00 and a reduction of 0 writes "150,00" and an empty reduction.
    const auto valor = [&](const char *coluna, const char *propria) {
        const QString nome = QString::fromLatin1(coluna);
        const QString op = QString::fromLatin1(propria);
        return Calculado([=](const RegistroConsulta &l) {
            const QString o = operacao(l);
            if (o == op || (o == u"REF" && positivo(l, nome)))
                return FormataDecimal(2, l.texto(nome).isEmpty() ? QStringLiteral("0") : l.texto(nome));
            return QString();
        });
    };
    // The description is written only for the given operation, with its line breaks removed.
    const auto descricaoSe = [&](const char *op) {
        const QString o = QString::fromLatin1(op);
        return Calculado([=](const RegistroConsulta &l) {
            return operacao(l) == o ? RemoveQuebras(l.texto(QStringLiteral("DS_OUTRA_OPERACAO"))) : QString();
        });
    };
    const bool v14 = contexto.versao == QLatin1String("1.4");
    LayoutLicitacon layout;
    CabecaContrato(layout, true);
    const LayoutLicitacon resto = {
        Campo("SQ_EVENTO"),
        Campo("CD_TIPO_OPERACAO"),
        Nome("DS_OUTRA_OPERACAO", descricaoSe("OUT")),
        Nome("NR_DIAS_PRORROGACAO", Calculado([operacao](const RegistroConsulta &l) {
                 // Only extensions (PPC) get a day count, and it is empty when either date is
                 // missing.
                 return operacao(l) == u"PPC" ? DiasEntre(l.data(QStringLiteral("DATAABERTURA")),
                                                          l.data(QStringLiteral("DATAENCERRAMENTO")))
                                              : QString();
             })),
        NomeValor("VL_ACRESCIMO", valor("VL_ACRESCIMO", "ACA")),
        NomeValor("VL_REDUCAO", valor("VL_REDUCAO", "RVS")),
        Nome("PC_ACRESCIMO", Vazio()),
        Nome("PC_REDUCAO", Vazio()),
        Nome("TP_REGIME_EXECUCAO_NOVO", Vazio()),
        Nome("TP_FORNECIMENTO_NOVO", Vazio()),
        Nome("DS_JUSTIFICATIVA_REEQUILIBRIO", UltimoAte13(descricaoSe("REF"), v14)),
        Nome("DS_OBSERVACAO", So14(Vazio())),
        Nome("DT_INICIO_NOVO_PRAZO", So14(Vazio())),
        Nome("DT_FINAL_NOVO_PRAZO", So14(Vazio())),
    };
    layout.insert(layout.end(), resto.begin(), resto.end());
    return layout;
}

void TdmLicitacon::ALTERACAO()
{
    const QString data = DataFinalSql(DTFINAL);
    const QString filtro = Filtro(QStringLiteral("z"));
    // Only APO and TAD events go into this file.
    const QString condicao =
        QStringLiteral("%1 IN ('APO', 'TAD')").arg(CodigoEventoSql(QStringLiteral("a.TIPO_EVENTO")));
    // `t`: the amendment or apostille table's alias; `v`: its value.
    const auto colunas = [](const QString &t, const QString &abertura, const QString &operacao,
                            const QString &descricao, const QString &v) {
        // The value is split by sign: -250.00 gives an increase of 0.00 and a reduction of 250.00.
        // A null value makes both CASEs fall to 0.00.
        return QStringLiteral("a.SQ_EVENTO AS SQ_EVENTO, %1 AS TP_VEICULO_PUBLICACAO, %2 AS DATAABERTURA, "
                              "%3.DATAENCERRAMENTO AS DATAENCERRAMENTO, %4 AS CD_TIPO_OPERACAO, "
                              "SUBSTRING(%5 FROM 1 FOR 60) AS DS_OUTRA_OPERACAO, "
                              "CASE WHEN %6 >= 0 THEN %6 ELSE 0.00 END AS VL_ACRESCIMO, "
                              "CASE WHEN %6 < 0 THEN -%6 ELSE 0.00 END AS VL_REDUCAO")
            .arg(VeiculoPublicacaoSql(QStringLiteral("b.VEICPUB")), abertura, t, operacao, descricao, v);
    };
    // A TIPOHIST text matching none of the four gives OUT, and that text, cut to 60 characters,
    // becomes DS_OUTRA_OPERACAO.
    const QString aditamento = colunas(
        QStringLiteral("cad"), QStringLiteral("cad.DATAABERTURA"),
        QStringLiteral("CASE cad.TIPOHIST WHEN 'Acréscimo' THEN 'ACA' WHEN 'Diminuição' THEN 'RVS' "
                       "WHEN 'Equilíbrio Ec. Fin.' THEN 'REF' WHEN 'Prorrogação' THEN 'PPC' ELSE 'OUT' END"),
        QStringLiteral("cad.TIPOHIST"), QStringLiteral("cad.VALOR"));
    // An apostille's operation follows its value's sign, and OUT when the value is null. Its
    // opening date is the entry date, and its description is DESCRICAO.
    const QString apostilamento = colunas(
        QStringLiteral("cap"), QStringLiteral("cap.DTLAN"),
        QStringLiteral("CASE WHEN cap.VALOR >= 0 THEN 'ACA' WHEN cap.VALOR < 0 THEN 'RVS' ELSE 'OUT' END"),
        QStringLiteral("cap.DESCRICAO"), QStringLiteral("cap.VALOR"));
    // Each row comes from the amendment or apostille table whose inner join matched, so one event
    // is not reported twice.
    const QString sql = EventosDasDuas(aditamento, kAditamento, condicao, data, filtro) + QStringLiteral(" UNION ")
                        + EventosDasDuas(apostilamento, kApostilamento, condicao, data, filtro)
                        + QStringLiteral(" ORDER BY 12, 2, 1, 3, 6, 11, 5, 15");

    // The layout reads CD_TIPO_OPERACAO, DATAABERTURA, DATAENCERRAMENTO and both amounts by the
    // names the selection gives them.
    const LayoutLicitacon layout = LayoutsLicitacon::ALTERACAO(Contexto());
    GravaArquivo({QStringLiteral("ALTERACAO.txt"), QStringLiteral("7.1. ALTERACAO "), QStringLiteral("ALTERACAO")},
                 sql, layout);
}

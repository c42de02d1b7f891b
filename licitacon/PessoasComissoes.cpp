// The person and commission files that open every LicitaCon run: PESSOAS, MEMBROCONS,
// COMISSAO (with the designation documents) and MEMCOMISSAO.
#include "common/Excecoes.h"
#include "common/funcoes.h"
#include "data/Consulta.h"
#include "licitacon/ConsultasLicitacon.h"
#include "formatos/RegistrosLicitacon.h"
#include "licitacon/udmLicitacon.h"

#include <QDate>

namespace {

// Appended to every COMISSAO and MEMCOMISSAO solution by their erro lambdas, after the row's own
// instruction; the leading space keeps the two texts apart.
const QString kMenuComissoes =
    QStringLiteral(" MODULO COMPRAS MENU 04.LICITAÇÕES > 04.03.CADASTRO DE COMISSÕES / PORTARIAS.");

} // namespace

// The context argument is not used. Each Campo reads the query column of the same name. Each Nome
// with Vazio() writes an empty column under that name. The three DigitosZeros columns carry widths
// of 30, 5 and 8. CODIF is selected by the query but has no column here, because only verifica
// reads it.
LayoutLicitacon LayoutsLicitacon::PESSOAS(const ContextoLicitacon &)
{
    return {
        Campo("TP_DOCUMENTO"),
        Campo("NR_DOCUMENTO"),
        Campo("TP_PESSOA"),
        Campo("NM_PESSOA"),
        Nome("NM_FANTASIA", Vazio()),
        Campo("NR_INSCRICAO_ESTADUAL", TipoCampoLic::DigitosZeros, 30),
        Campo("NR_INSCRICAO_MUNICIPAL"),
        Nome("NR_CNAE", Vazio()),
        Nome("DT_INICIO_ATIVIDADE", Vazio()),
        Nome("TP_PORTE_EMPRESA", Vazio()),
        Campo("DS_EMAIL"),
        Campo("DS_PAGINA_INTERNET"),
        Campo("SG_UF"),
        Campo("CD_MUNICIPIO_IBGE"),
        Campo("LOGRADOURO"),
        Campo("NR_ENDERECO", TipoCampoLic::DigitosZeros, 5),
        Campo("COMPLEMENTO"),
        Campo("BAIRRO"),
        Campo("CEP", TipoCampoLic::DigitosZeros, 8),
        Ultimo(Campo("TELEFONE")),
    };
}

// Builds one query from five SELECTs that share `colunas` and the municipality join, so every
// branch yields the same columns in the same order, as UNION requires. The query goes to
// GravaArquivo together with the layout and the per-row check.
void TdmLicitacon::PESSOAS()
{
    const QString data = DataFinalSql(DTFINAL);
    const QString ano = AnoInicialSql(ANO_INICIAL_LIC);
    // The column order is load-bearing: ORDER BY 1, 17, 5 means NM_PESSOA, CODIF and
    // CD_MUNICIPIO_IBGE, so inserting or moving a column here changes the sort. SUBSTRING caps the
    // name at 60 characters and the complement at 150.
    const QString colunas =
        QStringLiteral("SELECT DISTINCT SUBSTRING(des.NOMEFOR FROM 1 FOR 60) AS NM_PESSOA, %1 AS TP_DOCUMENTO, "
                       "%2 AS TP_PESSOA, des.AUDESP_NUMERO AS NR_DOCUMENTO, tbm.CODIGO AS CD_MUNICIPIO_IBGE, "
                       "des.ENDER AS LOGRADOURO, des.ENDER AS NR_ENDERECO, des.UF AS SG_UF, "
                       "des.INEST AS NR_INSCRICAO_ESTADUAL, des.INSCIM AS NR_INSCRICAO_MUNICIPAL, "
                       "des.EMAIL AS DS_EMAIL, des.SITE AS DS_PAGINA_INTERNET, "
                       "SUBSTRING(des.COMPL FROM 1 FOR 150) AS COMPLEMENTO, des.BAIRRO AS BAIRRO, des.CEP AS CEP, "
                       "des.TELEF AS TELEFONE, des.CODIF AS CODIF ")
            .arg(TipoDocumentoSql(QStringLiteral("des")), TipoPessoaSql(QStringLiteral("des")));
    // LEFT JOIN keeps a person whose UF and city name (compared case-insensitively) match no
    // TABMUNICIPIO row with a COCEP; that person comes out with a null CD_MUNICIPIO_IBGE, which
    // PES14 then reports.
    const QString municipio = QStringLiteral(
        " LEFT JOIN TABMUNICIPIO tbm ON tbm.UF = des.UF AND UPPER(tbm.NOMECIDADE) = UPPER(des.CEPCI) "
        "AND tbm.COCEP IS NOT NULL ");
    // Shared by the bidder and appellant branches, so both must alias CADLIC as a and CADLICITACAO
    // as z. It keeps bids dated up to the final date, from the starting year on, and pending.
    const QString licitacoes = QStringLiteral(" WHERE a.DATAE <= %1 AND EXTRACT(YEAR FROM a.DATAE) >= %2 AND %3 ")
                                   .arg(data, ano, LicitacaoPendenteSql(QStringLiteral("z")))
                               + Filtro(QStringLiteral("a"));
    // Contracts only as CONTRATO.txt reports them (in the period, of the entity): a contract
    // of another entity must not put its people into this entity's file.
    const QString contratos =
        QStringLiteral(" WHERE %1 AND b.VIGENI <= %2 ").arg(ContratoPendenteSql(QStringLiteral("b")), data)
        + Filtro(QStringLiteral("b"));

    // The first branch is filtered only by commission date and the entity filter on y. The bidder
    // branch joins PROLICS at the highest session of the bid and quotation suppliers through
    // CADORC/FCADORC, then takes DESFOR rows matching either code. Each later branch is joined
    // with UNION, which drops rows identical across branches. A person found by several routes is
    // therefore written once only when every selected column matches.
    QString sql;
    // Commission members of the entity's bids.
    sql += colunas
           + QStringLiteral("FROM MEMBROS c INNER JOIN DESFOR des ON des.INSMF = c.CPF "
                            "INNER JOIN COMISSAO d ON d.CODCOMISS = c.CODCOMISS "
                            "INNER JOIN LICITCOMISS e ON e.CODCOMISS = d.CODCOMISS "
                            "INNER JOIN CADLIC y ON y.NUMLIC = e.NUMLIC")
           + municipio + QStringLiteral(" WHERE d.DATA <= ") + data + QLatin1Char(' ') + Filtro(QStringLiteral("y"));
    // Bidders of the latest stage and quotation suppliers.
    sql += QStringLiteral(" UNION ") + colunas
           + QStringLiteral("FROM CADLIC a INNER JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
                            "LEFT JOIN PROLICS d ON d.NUMLIC = a.NUMLIC AND d.SESSAO = "
                            "(SELECT MAX(s.SESSAO) FROM CADLIC_SESSAO s WHERE s.NUMLIC = a.NUMLIC) "
                            "LEFT JOIN CADORC o ON o.NUMLIC = a.NUMLIC "
                            "LEFT JOIN FCADORC v ON v.ID_CADORC = o.ID_CADORC "
                            "INNER JOIN DESFOR des ON des.CODIF = d.CODIF OR des.CODIF = v.CODIF")
           + municipio + licitacoes;
    // Appellants.
    sql += QStringLiteral(" UNION ") + colunas
           + QStringLiteral("FROM CADLIC a INNER JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
                            "INNER JOIN TCERS_EVENTO x ON x.NUMLIC = z.NLICITACAO AND x.TIPO = 'L' "
                            "AND x.TIPO_DOCUMENTO IS NOT NULL AND x.TIPO_DOCUMENTO <> '' "
                            "INNER JOIN TCERS_DOCUMENTO y ON y.CODEVENTO = x.CODEVENTO "
                            "INNER JOIN RECURSO_INTERPOSICAO_LIC ril ON ril.NUMLIC = y.NUMLIC "
                            "AND ril.SESSAO = y.SESSAO AND ril.COD_RECURSO = y.COD_RECURSO "
                            "INNER JOIN DESFOR des ON des.CODIF = ril.CODIF")
           + municipio + licitacoes;
    // Contractors.
    sql += QStringLiteral(" UNION ") + colunas
           + QStringLiteral("FROM CONTRATOS b INNER JOIN DESFOR des ON des.CODIF = b.CODIF") + municipio + contratos;
    // Persons responsible for contracts.
    sql += QStringLiteral(" UNION ") + colunas
           + QStringLiteral("FROM CONTRATOS b INNER JOIN DESFOR des ON des.AUDESP_NUMERO = b.RESPON_DOC") + municipio
           + contratos;
    // By name; code and municipality only make equal names come out in the same order.
    sql += QStringLiteral(" ORDER BY 1, 17, 5");

    // Built after the SQL but independent of it; the Contexto() passed is ignored by PESSOAS.
    const LayoutLicitacon layout = LayoutsLicitacon::PESSOAS(Contexto());

    // Captured by reference in verifica, so it must stay alive for as long as verifica can be
    // called.
    const QString tipo = QStringLiteral("PESSOAS");
    // Runs for each result row. The three identity checks apply to everyone; the address checks
    // apply only past the early return below.
    const auto verifica = [this, &tipo](const RegistroConsulta &l) {
        const QString codif = l.texto(QStringLiteral("CODIF"));
        const QString nome = l.texto(QStringLiteral("NM_PESSOA"));
        // Identifies the row in the error list by supplier code and name.
        const QString chave = QStringLiteral("FORNECEDOR: ") + codif + QStringLiteral(", NOME: ") + nome;
        // Uses the supplier-registration solution unless a caller passes another one, as PES14
        // does.
        const auto erro = [&](const char *seq, const QString &id, const QString &texto,
                              const QString &solucao = kSolucaoFornecedor) {
            INCLUI_ERRO(QString::fromLatin1(seq), tipo, id, texto, solucao);
        };
        if (Branco(l.texto(QStringLiteral("NR_DOCUMENTO"))))
            erro("PES02", chave, QStringLiteral("Número do Documento não Informado."));
        if (Branco(l.texto(QStringLiteral("TP_PESSOA"))))
            erro("PES03", chave,
                 QStringLiteral("Tipo de Pessoa não Informado. [Valores Válidos: C(Consórcio), F(Física), "
                                "J(Jurídica), S(Sociedade de Propósito Específico)]."));
        // The key leaves out the name here, since the name is the blank field.
        if (Branco(nome))
            erro("PES04", QStringLiteral("FORNECEDOR: ") + codif, QStringLiteral("Nome da Pessoa não Informado."));
        // Returns unless TP_PESSOA is F or TP_DOCUMENTO is J. For example, TP_PESSOA 'J' with
        // TP_DOCUMENTO 'F' skips the address checks, while TP_PESSOA 'F' with any document type
        // runs them.
        if (l.texto(QStringLiteral("TP_PESSOA")).trimmed() != QLatin1String("F")
            && l.texto(QStringLiteral("TP_DOCUMENTO")).trimmed() != QLatin1String("J"))
            return;
        if (Branco(l.texto(QStringLiteral("SG_UF"))))
            erro("PES13", chave, QStringLiteral("Sigla da UF do Endereço da Pessoa não Informado."));
        if (Branco(l.texto(QStringLiteral("CD_MUNICIPIO_IBGE"))))
            erro("PES14", chave, QStringLiteral("Código do IBGE do Município não informado ou não encontrado."),
                 QStringLiteral("INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > "
                                "05.02.01.CADASTRO DE FORNECEDORES. OBS: ALTERE O FORNECEDOR E INFORME UMA "
                                "CIDADE VÁLIDA, OU VERIFIQUE SE O CAMPO UF ESTÁ SEM PREENCHER."));
        if (Branco(l.texto(QStringLiteral("LOGRADOURO"))))
            erro("PES15", chave, QStringLiteral("Nome do Logradouro não Informado."));
        // Kept in a variable because PES17 depends on it as well.
        const bool semNumero = Branco(l.texto(QStringLiteral("NR_ENDERECO")));
        if (semNumero)
            erro("PES16", chave, QStringLiteral("Número do endereço do Logradouro não Informado."));
        // A complement is demanded only when the number is missing. A blank number with complement
        // "LOTE 3" raises PES16 alone; a blank number with a blank complement raises both.
        if (semNumero && Branco(l.texto(QStringLiteral("COMPLEMENTO"))))
            erro("PES17", chave, QStringLiteral("Complemento do Endereço não Informado."));
    };
    // The triple is the file name, the section title and the error type; `tipo` is the same string
    // verifica reports under.
    GravaArquivo({QStringLiteral("PESSOAS.txt"), QStringLiteral("1.1. PESSOAS "), tipo}, sql, layout, verifica);
}

// No source: the header alone.
LayoutLicitacon LayoutsLicitacon::MEMBROCONS(const ContextoLicitacon &)
{
    // An empty layout, so no data columns are defined for this file.
    return {};
}

void TdmLicitacon::MEMBROCONS()
{
    // Passes an empty query and no check lambda, so this step raises no MEMBROCONS errors of its
    // own.
    GravaArquivo({QStringLiteral("MEMBROCONS.txt"), QStringLiteral("1.2. MEMBROCONS "), QStringLiteral("MEMBROCONS")},
                 QString(), LayoutsLicitacon::MEMBROCONS(Contexto()));
}

namespace {
// `nomeDocumento`: the name the row's document was saved under.
LayoutLicitacon Comissao(const QString &nomeDocumento)
{
    // NM_ARQUIVO_DOCUMENTO captures `nomeDocumento` by reference, so it yields whatever the string
    // holds when a row is formatted, not when the layout is built. The referenced string must
    // outlive the returned layout.
    return {
        Campo("NR_COMISSAO"),
        Campo("ANO_COMISSAO"),
        Campo("TP_COMISSAO"),
        Campo("DT_DESIGNACAO", TipoCampoLic::Data),
        Campo("DT_INICIO_VIGENCIA", TipoCampoLic::Data),
        Campo("DT_FINAL_VIGENCIA", TipoCampoLic::Data),
        Nome("NM_ARQUIVO_DOCUMENTO",
             Ultimo(Calculado([&nomeDocumento](const RegistroConsulta &) { return nomeDocumento; }))),
    };
}
} // namespace

LayoutLicitacon LayoutsLicitacon::COMISSAO(const ContextoLicitacon &)
{
    // Static because Comissao keeps a reference. A local here would leave the layout pointing at a
    // destroyed string once this function returns. Through this layout the document column is
    // always empty.
    static const QString nenhum;
    return Comissao(nenhum);
}

// Writes one row per commission. The check lambda exports each row's document and stores its saved
// name in `nomeDocumento`, which the layout then reads. The written name is therefore right only
// if GravaArquivo calls verifica on a row before it formats that row.
void TdmLicitacon::COMISSAO()
{
    // EXISTS instead of a join keeps one row per commission even when it judges several bids. The
    // entity filter on c is appended inside the subquery, and the EXISTS parenthesis is closed
    // after it. NOME_ARQUIVO_DOCUMENTO starts as 'Comissao_' plus the code, with '/' turned into
    // '-' and '.' removed.
    const QString sql =
        QStringLiteral("SELECT e.CODCOMISS AS NR_COMISSAO, e.DATA AS DT_DESIGNACAO, "
                       "EXTRACT(YEAR FROM e.DATA) AS ANO_COMISSAO, e.TIPO AS TP_COMISSAO, "
                       "e.DT_INI_PI AS DT_INICIO_VIGENCIA, e.DT_FIM_PI AS DT_FINAL_VIGENCIA, "
                       "e.ARQDIGITAL AS ARQDIGITAL, e.TPARQDIGITAL AS TPARQDIGITAL, "
"%3 AS NOME_ARQUIVO_DOCUMENTO "
                       "FROM COMISSAO e WHERE e.DATA <= %1 "
                       // once per commission however many pending bids it judges
                       "AND EXISTS (SELECT 1 FROM LICITCOMISS d INNER JOIN CADLIC c ON c.NUMLIC = d.NUMLIC "
                       "INNER JOIN CADLICITACAO z ON z.NUMLIC = c.NUMLIC WHERE d.CODCOMISS = e.CODCOMISS AND %2 ")
            .arg(DataFinalSql(DTFINAL), LicitacaoPendenteSql(QStringLiteral("z")),
                 NomeDocumentoSql(QStringLiteral("REPLACE(REPLACE('Comissao_' || e.CODCOMISS || '_' || %1, '/', '-'), '.', '')"),
                                  QStringLiteral("e.PORTARIA"), QStringLiteral("e.TPARQDIGITAL"),
                                  QStringLiteral("e.ARQDIGITAL")))
        + Filtro(QStringLiteral("c")) + QStringLiteral(") ORDER BY 1");

    // The record names the document as it was saved, which only the export knows.
    QString nomeDocumento;
    // `nomeDocumento` is declared first because the layout holds a reference to it; it is empty
    // until the first row is checked.
    const LayoutLicitacon layout = Comissao(nomeDocumento);

    const QString tipo = QStringLiteral("COMISSAO");
    // Takes `nomeDocumento` by reference so that each row's export overwrites the name the layout
    // will write.
    const auto verifica = [this, &tipo, &nomeDocumento](const RegistroConsulta &l) {
        const QString numero = l.texto(QStringLiteral("NR_COMISSAO"));
        const QString chave = QStringLiteral("COMISSÃO: ") + numero;
        // The stored document is read as raw bytes, both for the emptiness test and for the
        // export.
        const QByteArray documento = l.valor(QStringLiteral("ARQDIGITAL")).toByteArray();
        const auto erro = [&](const char *seq, const QString &id, const QString &texto, const QString &inicio) {
            INCLUI_ERRO(QString::fromLatin1(seq), tipo, id, texto, inicio + kMenuComissoes);
        };
        // Reporting COM00 does not stop the row; it is still checked and still passed to
        // ExportaDocumento.
        if (DocumentoEmBranco(documento))
            erro("COM00", chave, QStringLiteral("Comissão sem Documento informado."),
                 QStringLiteral("RELACIONE UM DOCUMENTO COM A COMISSÃO QUE ESTÁ SENDO GERADA."));
        // The key shows "[vazio]" because the number it would carry is the blank field.
        if (Branco(numero))
            erro("COM01", QStringLiteral("COMISSÃO: [vazio]"), QStringLiteral("Número da comissão não informado."),
                 QStringLiteral("INFORME O NÚMERO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        if (Branco(l.texto(QStringLiteral("ANO_COMISSAO"))))
            erro("COM02", chave, QStringLiteral("Ano da Comissão não informado."),
                 QStringLiteral("INFORME O ANO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        if (Branco(l.texto(QStringLiteral("TP_COMISSAO"))))
            erro("COM03", chave,
                 QStringLiteral("Tipo de Comissão não informado. [Valores Válidos: E(Especial), G(Pregão), "
                                "P(Permanente), S(Servidor Designado)]"),
                 QStringLiteral("INFORME O TIPO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        // Dates are tested for null rather than with Branco. DT_FINAL_VIGENCIA has no check.
        if (l.nulo(QStringLiteral("DT_DESIGNACAO")))
            erro("COM04", chave, QStringLiteral("Data de Designação não informada."),
                 QStringLiteral("INFORME A DATA DE DESIGNAÇÃO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        if (l.nulo(QStringLiteral("DT_INICIO_VIGENCIA")))
            erro("COM05", chave, QStringLiteral("Data de Inicio de Vigência não informada."),
                 QStringLiteral("INFORME A DATA DE INICIO DA VIGÊNCIA DA COMISSÃO QUE ESTÁ SENDO GERADA."));

        // Runs after every check and on every row, so one commission's document name never carries
        // over to the next.
        nomeDocumento = ExportaDocumento(documento, l.texto(QStringLiteral("NOME_ARQUIVO_DOCUMENTO")));
    };
    GravaArquivo({QStringLiteral("COMISSAO.txt"), QStringLiteral("1.3. COMISSAO "), tipo}, sql, layout, verifica);
}

// NR_DOCUMENTO_MEMBRO is typed Digitos and DS_CARGO SemQuebras; the last three columns are written
// empty. CODIF, NOME and CARGO_ENTIDADE are selected only for the error keys.
LayoutLicitacon LayoutsLicitacon::MEMCOMISSAO(const ContextoLicitacon &)
{
    return {
        Campo("NR_COMISSAO"),
        Campo("ANO_COMISSAO"),
        Campo("TP_COMISSAO"),
        Campo("TP_DOCUMENTO_MEMBRO"),
        Campo("NR_DOCUMENTO_MEMBRO", TipoCampoLic::Digitos),
        Campo("DS_CARGO", TipoCampoLic::SemQuebras),
        Campo("TP_CARGO"),
        Campo("TP_ATRIBUICAO"),
        Campo("DT_DESIGNACAO", TipoCampoLic::Data),
        Campo("NR_ATO_DESIGNACAO"),
        Campo("ANO_ATO_DESIGNACAO"),
        Nome("DT_INICIO_VIGENCIA", Vazio()),
        Nome("DT_FINAL_VIGENCIA", Vazio()),
        Nome("DS_OBSERVACAO", Vazio()),
    };
}

// Writes one row per member of each commission that judges a pending bid of the entity.
void TdmLicitacon::MEMCOMISSAO()
{
    // Joining through LICITCOMISS repeats a member once per bid, and DISTINCT collapses those
    // repeats. The LEFT JOIN keeps members with no DESFOR row, whose c columns are then null.
    // PORTARIA "15/2023" (length 7) gives act number "15" and year "2023", while "2023" gives an
    // empty number and year "2023". TP_CARGO comes from CARGOTP, and TP_ATRIBUICAO from the same
    // CARGO text as DS_CARGO. Both compare exact strings, so any other spelling yields '' and
    // raises MCS07 or MCS08. The ORDER BY positions are TP_DOCUMENTO_MEMBRO, NR_COMISSAO,
    // NR_DOCUMENTO_MEMBRO, DS_CARGO and CODIF.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT %1 AS TP_DOCUMENTO_MEMBRO, b.CODCOMISS AS NR_COMISSAO, "
            "EXTRACT(YEAR FROM b.DATA) AS ANO_COMISSAO, b.DATA AS DT_DESIGNACAO, b.TIPO AS TP_COMISSAO, "
            "a.CPF AS NR_DOCUMENTO_MEMBRO, a.CARGO AS DS_CARGO, a.CARGO_ENTIDADE AS CARGO_ENTIDADE, "
            "c.CODIF AS CODIF, c.NOME AS NOME, "
            // an act shorter than its "/yyyy" has no number (and no negative length reaches SUBSTRING)
            "CASE WHEN CHAR_LENGTH(b.PORTARIA) > 5 "
            "THEN SUBSTRING(b.PORTARIA FROM 1 FOR CHAR_LENGTH(b.PORTARIA) - 5) "
            "ELSE CAST('' AS VARCHAR(20)) END AS NR_ATO_DESIGNACAO, "
            "RIGHT(b.PORTARIA, 4) AS ANO_ATO_DESIGNACAO, "
            "CASE a.CARGOTP WHEN 'Agente Político' THEN CAST('A' AS VARCHAR(1)) "
            "WHEN 'Cargo Comissão' THEN CAST('C' AS VARCHAR(1)) "
            "WHEN 'Emprego Temporário' THEN CAST('T' AS VARCHAR(1)) "
            "WHEN 'Servidor Efetivo' THEN CAST('E' AS VARCHAR(1)) "
            "WHEN 'Outra' THEN CAST('O' AS VARCHAR(1)) ELSE CAST('' AS VARCHAR(1)) END AS TP_CARGO, "
            "CASE a.CARGO WHEN 'Leiloeiro' THEN CAST('L' AS VARCHAR(1)) "
            "WHEN 'Membro' THEN CAST('M' AS VARCHAR(1)) "
            "WHEN 'Suplente' THEN CAST('M' AS VARCHAR(1)) "
            "WHEN 'Presidente' THEN CAST('P' AS VARCHAR(1)) "
            "WHEN 'Secretario' THEN CAST('S' AS VARCHAR(1)) "
            "WHEN 'Servidor Designado' THEN CAST('D' AS VARCHAR(1)) "
            "WHEN 'Pregoeiro' THEN CAST('G' AS VARCHAR(1)) "
            "WHEN 'Equipe de Apoio' THEN CAST('A' AS VARCHAR(1)) ELSE CAST('' AS VARCHAR(1)) END AS TP_ATRIBUICAO "
            "FROM MEMBROS a INNER JOIN COMISSAO b ON b.CODCOMISS = a.CODCOMISS "
            "INNER JOIN LICITCOMISS d ON d.CODCOMISS = a.CODCOMISS "
            "INNER JOIN CADLIC y ON y.NUMLIC = d.NUMLIC "
            "INNER JOIN CADLICITACAO z ON z.NUMLIC = y.NUMLIC "
            "LEFT JOIN DESFOR c ON c.INSMF = a.CPF "
            "WHERE b.DATA <= %2 AND %3 ")
            .arg(TipoDocumentoSql(QStringLiteral("c")), DataFinalSql(DTFINAL),
                 LicitacaoPendenteSql(QStringLiteral("z")))
        + Filtro(QStringLiteral("y"))
        // by document type; the rest only makes ties come out in the same order
        + QStringLiteral(" ORDER BY 1, 2, 6, 7, 9");

    const LayoutLicitacon layout = LayoutsLicitacon::MEMCOMISSAO(Contexto());

    const QString tipo = QStringLiteral("MEMCOMISSAO");
    const auto verifica = [this, &tipo](const RegistroConsulta &l) {
        const QString nome = l.texto(QStringLiteral("NOME"));
        const QString cargo = l.texto(QStringLiteral("DS_CARGO"));
        // Key for the member's document error, built from supplier code and name.
        const QString k5 = QStringLiteral("FORNECEDOR: ") + l.texto(QStringLiteral("CODIF")) + QStringLiteral(", NOME: ")
                           + nome;
        // Key for the other member errors, naming the commission, function, entity post and name.
        const QString k6 = QStringLiteral("COMISSÃO: ") + l.texto(QStringLiteral("NR_COMISSAO"))
                           + QStringLiteral(", FUNÇÃO: ") + cargo + QStringLiteral(", CARGO:")
                           + l.texto(QStringLiteral("CARGO_ENTIDADE")) + QStringLiteral(", NOME:") + nome;
        const auto erro = [&](const char *seq, const QString &id, const QString &texto, const QString &inicio) {
            INCLUI_ERRO(QString::fromLatin1(seq), tipo, id, texto, inicio + kMenuComissoes);
        };
        // Calls INCLUI_ERRO directly with the supplier solution, so the commission menu is not
        // appended to this one.
        if (Branco(l.texto(QStringLiteral("NR_DOCUMENTO_MEMBRO"))))
            INCLUI_ERRO(QStringLiteral("MCS05"), tipo, k5,
                        QStringLiteral("Número de Documento do Membro da comissão não Informado."),
                        kSolucaoFornecedor);
        if (Branco(cargo))
            erro("MCS06", k6, QStringLiteral("Cargo do membro da comissão nâo informado."),
                 QStringLiteral("INFORME O CARGO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        // Also raised when CARGOTP matched none of the CASE texts.
        if (Branco(l.texto(QStringLiteral("TP_CARGO"))))
            erro("MCS07", k6,
                 QStringLiteral("Tipo de cargo do membro da comissão nâo informado. [Valores Válidos: A(Agente "
                                "Político), C(Comissionado), E(Efetivo), O(Outros), P(Empregado Público), "
                                "T(Empregado Temporário)]"),
                 QStringLiteral("INFORME O TIPO DE CARGO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        if (Branco(l.texto(QStringLiteral("TP_ATRIBUICAO"))))
            erro("MCS08", k6,
                 QStringLiteral("Tipo de Atribuição do membro da comissão nâo informado. [Valores Válidos:  "
                                "A(Equipe de Apoio), D(Servidor Designado), G(Pregoeiro), L(Leiloeiro), "
                                "M(Membro/Suplente), P(Presidente), S(Secretário)]"),
                 QStringLiteral("INFORME O TIPO DE ATRIBUIÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        if (l.nulo(QStringLiteral("DT_DESIGNACAO")))
            erro("MCS09", k6, QStringLiteral("Data de Designação do membro da comissão nâo informado."),
                 QStringLiteral("INFORME A DATA DE DESIGNAÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        // Blank when PORTARIA has five characters or fewer, as the CASE in the query returns ''
        // then.
        if (Branco(l.texto(QStringLiteral("NR_ATO_DESIGNACAO"))))
            erro("MCS10", k6, QStringLiteral("Nr. do Ato de Designação do membro da comissão nâo informado."),
                 QStringLiteral("INFORME O NÚMERO DO ATO DE DESIGNAÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
        if (Branco(l.texto(QStringLiteral("ANO_ATO_DESIGNACAO"))))
            erro("MCS11", k6, QStringLiteral("Ano do Ato de Designação do membro da comissão nâo informado."),
                 QStringLiteral("INFORME O ANO DO ATO DE DESIGNAÇÃO DO MEMBRO DA COMISSÃO QUE ESTÁ SENDO GERADA."));
    };
    // The triple is the file name, the section title and the error type.
    GravaArquivo({QStringLiteral("MEMCOMISSAO.txt"), QStringLiteral("1.4. MEMCOMISSAO "), tipo}, sql, layout,
                 verifica);
}

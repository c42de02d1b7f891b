/*
 * Gives each field of a LicitaCon file description the domain the court accepts for it. A table
 * built once maps file names to rules, each pairing a field name with a DominioCampo made by small
 * helper builders. AplicaDominiosLicitacon copies the rules of the matching file onto the fields
 * found by name. It then gives every field whose form is still Livre the form its kind implies,
 * and limits constants to their own literal. Fields that no rule names keep the domain they had,
 * apart from that second pass.
 */
#include "formatos/RegistrosLicitacon.h"
#include "formatos/UnidadesTCE.h"

// A named namespace: unity batches mix folders, and these short names are taken elsewhere.
namespace dominios_licitacon {
using D = DominioCampo;

// Modality codes, shared by every file's CD_TIPO_MODALIDADE rule.
const QStringList kModalidades = {"CHP", "CNC", "CNS", "CNV", "CPC", "LEI", "MAI", "PRE", "PRP", "PRD",
                                  "PRI", "RDC", "RPO", "RIN", "TMP", "CPP", "LEE", "RDE", "EST", "ESE"};
// The document type of a person; a contract's has no foreign kind.
const QStringList kTiposDocumento = {"J", "F", "E", "P"};
const QStringList kTiposDocumentoContrato = {"J", "F", "P"};
// Publication vehicle codes, accepted in TP_VEICULO_PUBLICACAO of both bid and contract events.
const QStringList kVeiculos = {"E", "U", "O", "L", "J", "M", "I", "N"};
// Lot result codes, shared by TP_RESULTADO_LOTE in LOTE.txt and ITEM.txt.
const QStringList kResultadosLote = {"D", "F", "R", "A"};

// Required with no list and no form: forma stays Livre, so the second pass of
// AplicaDominiosLicitacon gives it the form of the field's kind.
D Obrigatorio(const char *descricao)
{
    return {.obrigatorio = true, .descricao = QString::fromUtf8(descricao)};
}

// Values are optional unless the flag is set, and they are only checked when the field is not
// blank.
D Lista(QStringList valores, bool obrigatorio = false, const char *descricao = "")
{
    return {.obrigatorio = obrigatorio, .valores = std::move(valores), .descricao = QString::fromUtf8(descricao)};
}

// The court's unit of measure: a code of its table (the relation of units fills it).
D Unidade()
{
    // Built from the codes of UnidadesTCE on each call; the unit names are dropped.
    QStringList codigos;
    for (const auto &[codigo, nome] : UnidadesTCE())
        codigos.append(codigo);
    return Lista(codigos, false, "sigla de unidade de medida da tabela do TCE");
}

D Documento(const QString &campoTipo, bool obrigatorio = false)
{
    // Only campoTipo is set here, so a CPF or a CNPJ is told apart by the default types "F" and
    // "J".
    return {.obrigatorio = obrigatorio, .documento = {campoTipo}, .descricao = QStringLiteral("CPF, CNPJ ou documento da pessoa")};
}

D Inteiro(const char *descricao)
{
    // Sets both the Inteiro form and required, unlike Obrigatorio, which leaves the form to the
    // field's kind.
    return {.forma = FormaCampo::Inteiro, .obrigatorio = true, .descricao = QString::fromUtf8(descricao)};
}

D DataNoPeriodo(bool obrigatorio, const char *descricao)
{
    // Adds the limit that the date fall no later than the end of the file's period; whether it is
    // required is left to the caller.
    return {.obrigatorio = obrigatorio, .ateFimPeriodo = true, .descricao = QString::fromUtf8(descricao)};
}

// The address a person of CPF or a company of CNPJ must have.
D ComEndereco()
{
    // Not required on its own: the field becomes required when TP_PESSOA is "F" or TP_DOCUMENTO is
    // "J", as either one suffices.
    return {.exigidoQuando = {{QStringLiteral("TP_PESSOA"), {"F"}}, {QStringLiteral("TP_DOCUMENTO"), {"J"}}}};
}

// One field's domain, matched to a description field by its exact name.
struct Regra
{
    QString campo;
    D dominio;
};

struct DominiosArquivo
{
    // Compared to the description's file name exactly, case included.
    const char *arquivo;
    std::vector<Regra> regras;
};

// Joins the parts in the order given; if two rules name the same field, the later one replaces the
// earlier when they are applied.
std::vector<Regra> Junta(std::initializer_list<std::vector<Regra>> partes)
{
    std::vector<Regra> r;
    for (const std::vector<Regra> &p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// A person's document type and number under their suffix ("LICITANTE": TP_DOCUMENTO_LICITANTE).
std::vector<Regra> Pessoa(const char *sufixo, bool obrigatorio = false, const QStringList &tipos = kTiposDocumento)
{
    // E.g. Pessoa("LICITANTE", true) yields TP_DOCUMENTO_LICITANTE, limited to the types, and
    // NR_DOCUMENTO_LICITANTE, required and checked by that type field; the type itself is never
    // required.
    const QString tipo = QStringLiteral("TP_DOCUMENTO_") + QLatin1String(sufixo);
    return {{tipo, Lista(tipos)}, {QStringLiteral("NR_DOCUMENTO_") + QLatin1String(sufixo), Documento(tipo, obrigatorio)}};
}

// The contract files open with the bid as a whole number, its modality and the instrument "C".
std::vector<Regra> Contrato()
{
    // Put first in every contract file by Junta, so a rule that follows it for the same field
    // would win.
    return {{"NR_LICITACAO", Inteiro("número da licitação")},
            {"CD_TIPO_MODALIDADE", Lista(kModalidades)},
            {"TP_INSTRUMENTO", Lista({"C"}, true)}};
}

std::vector<DominiosArquivo> Tabela()
{
    const D modalidade = Lista(kModalidades);
    // An optional amount; the date below is likewise optional and only forces the form.
    const D decimal = {.forma = FormaCampo::Decimal};
    // Dates the writer formats itself: the kind of their field does not say so.
    const D data = {.forma = FormaCampo::DataBarras};
    const D resultadoProposta = Lista({"C", "D"});
    // Most rules only list codes or mark fields as required. TP_CONDICAO in LICITANTE.txt is
    // required only when the modality is "CNV". The same field name can carry different domains in
    // different files: CD_NATUREZA_DESPESA must be digits in DOTACAO_LIC.txt but is only required
    // in DOTACAO_CON.txt.
    return {
        {"PESSOAS.txt",
         {{"TP_DOCUMENTO", Lista(kTiposDocumento)},
          {"NR_DOCUMENTO", Documento(QStringLiteral("TP_DOCUMENTO"), true)},
          {"TP_PESSOA", Lista({"C", "F", "J", "S"}, true, "tipo de pessoa")},
          {"NM_PESSOA", Obrigatorio("nome da pessoa")},
          {"SG_UF", ComEndereco()},
          {"CD_MUNICIPIO_IBGE", ComEndereco()},
          {"LOGRADOURO", ComEndereco()}}},
        {"COMISSAO.txt",
         {{"NR_COMISSAO", Obrigatorio("número da comissão")},
          {"ANO_COMISSAO", Obrigatorio("ano da comissão")},
          {"TP_COMISSAO", Lista({"E", "G", "P", "S"}, true, "tipo de comissão")},
          {"DT_DESIGNACAO", DataNoPeriodo(true, "data de designação")},
          {"DT_INICIO_VIGENCIA", Obrigatorio("início da vigência")}}},
        {"MEMCOMISSAO.txt",
         {{"TP_COMISSAO", Lista({"E", "G", "P", "S"})},
          {"TP_DOCUMENTO_MEMBRO", Lista(kTiposDocumento)},
          {"NR_DOCUMENTO_MEMBRO", Documento(QStringLiteral("TP_DOCUMENTO_MEMBRO"), true)},
          {"DS_CARGO", Obrigatorio("cargo do membro")},
          {"TP_CARGO", Lista({"A", "C", "E", "O", "P", "T"}, true, "tipo de cargo do membro")},
          {"TP_ATRIBUICAO", Lista({"A", "D", "G", "L", "M", "P", "S"}, true, "tipo de atribuição do membro")},
          {"DT_DESIGNACAO", DataNoPeriodo(true, "data de designação")},
          {"NR_ATO_DESIGNACAO", Obrigatorio("número do ato de designação")},
          {"ANO_ATO_DESIGNACAO", Obrigatorio("ano do ato de designação")}}},
        {"LICITACAO.txt",
         Junta({{{"NR_LICITACAO", Obrigatorio("número da licitação")},
                 {"ANO_LICITACAO", Obrigatorio("ano da licitação")},
                 {"CD_TIPO_MODALIDADE", modalidade},
                 {"TP_OBJETO", Lista({"OSE", "CSE", "OUS", "COM", "ALB"})},
                 {"TP_CRITERIO_JULGAMENTO", Lista({"MTC", "MPR", "TPR", "MDE", "NSA", "MLO"})},
                 {"TP_NIVEL_JULGAMENTO", Lista({"L", "G", "I"})},
                 {"TP_CARACTERISTICA_OBJETO", Lista({"LU", "LT"})},
                 {"TP_NATUREZA", Lista({"N", "R", "O"})},
                 {"BL_PERMITE_SUBCONTRATACAO", Lista({"N"})},
                 {"TP_BENEFICIO_MICRO_EPP", Lista({"N"})},
                 {"TP_RESULTADO_GLOBAL", Lista({"R", "F", "D", "A"})},
                 {"BL_ORCAMENTO_SIGILOSO", Lista({"N"})},
                 {"BL_RECEBE_INSCRICAO_PER_VIG", Lista({"N"})},
                 {"DT_INICIO_INSCR_CRED", data},
                 {"DT_FIM_INSCR_CRED", data},
                 {"DT_INICIO_VIGEN_CRED", data},
                 {"DT_FIM_VIGEN_CRED", data}},
                Pessoa("FORNECEDOR"), Pessoa("VENCEDOR")})},
        {"LICITANTE.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade},
                 {"TP_CONDICAO", {.valores = {"CEP", "CNP", "NCP"}, .exigidoQuando = {{"CD_TIPO_MODALIDADE", {"CNV"}}}}},
                 {"BL_BENEFICIO_MICRO_EPP", Lista({"S", "N"})}},
                Pessoa("LICITANTE", true)})},
        {"DOTACAO_LIC.txt",
         {{"CD_TIPO_MODALIDADE", modalidade},
          {"CD_PROJETO_ATIVIDADE", Obrigatorio("projeto/atividade")},
          {"CD_RECURSO_ORCAMENTARIO", Obrigatorio("recurso orçamentário")},
          {"CD_NATUREZA_DESPESA", {.forma = FormaCampo::Digitos, .obrigatorio = true, .descricao = "natureza da despesa"}}}},
        {"EVENTO_LIC.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade},
                 {"CD_TIPO_EVENTO", Obrigatorio("tipo de evento")},
                 {"TP_VEICULO_PUBLICACAO", Lista(kVeiculos)},
                 {"TP_RESULTADO", Lista({"I", "D"})}},
                Pessoa("AUTOR")})},
        {"DOCUMENTO_LIC.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade}, {"CD_TIPO_FASE", Obrigatorio("fase")}}, Pessoa("LICITANTE")})},
        {"LOTE.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade},
                 {"NR_LOTE", Inteiro("número do lote")},
                 {"TP_RESULTADO_LOTE", Lista(kResultadosLote)},
                 {"TP_BENEFICIO_MICRO_EPP", Lista({"N"})}},
                Pessoa("FORNECEDOR"), Pessoa("VENCEDOR")})},
        {"ITEM.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade},
                 {"NR_LOTE", Inteiro("número do lote")},
                 {"NR_ITEM", Inteiro("número do item")},
                 {"NR_ITEM_ORIGINAL", Inteiro("número do item")},
                 {"SG_UNIDADE_MEDIDA", Unidade()},
                 {"PC_BDI_ESTIMADO", decimal},
                 {"CD_FONTE_REFERENCIA", Lista({"1"})},
                 {"DS_FONTE_REFERENCIA", Lista({"COTACAO"})},
                 {"DT_REF_VALOR_ESTIMADO", data},
                 {"TP_RESULTADO_LOTE", Lista(kResultadosLote)},
                 {"PC_BDI_HOMOLOGADO", decimal},
                 {"PC_ENCARGOS_SOCIAIS_HOMOLOGADO", decimal},
                 {"TP_ORCAMENTO", Lista({"E", "S", "M"})},
                 {"TP_BENEFICIO_MICRO_EPP", Lista({"N"})}},
                Pessoa("FORNECEDOR"), Pessoa("VENCEDOR")})},
        {"PROPOSTA.txt", Junta({{{"CD_TIPO_MODALIDADE", modalidade}}, Pessoa("LICITANTE")})},
        {"LOTE_PROP.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade},
                 {"NR_LOTE", Inteiro("número do lote")},
                 {"PC_BDI", decimal},
                 {"DT_HOMOLOGACAO", data},
                 {"TP_RESULTADO_PROPOSTA", resultadoProposta}},
                Pessoa("LICITANTE")})},
        {"ITEM_PROP.txt",
         Junta({{{"CD_TIPO_MODALIDADE", modalidade},
                 {"NR_LOTE", Inteiro("número do lote")},
                 {"NR_ITEM", Inteiro("número do item")},
                 {"SG_UNIDADE_MEDIDA", Unidade()},
                 {"PC_BDI", decimal},
                 {"PC_ENCARGOS_SOCIAIS", decimal},
                 {"PC_DESCONTO_BDI", decimal},
                 {"DT_HOMOLOGACAO", data},
                 {"TP_RESULTADO_PROPOSTA", resultadoProposta}},
                Pessoa("LICITANTE")})},
        {"CONTRATO.txt",
         Junta({Contrato(),
                {{"DT_INICIO_VIGENCIA", DataNoPeriodo(false, "início da vigência")},
                 {"BL_GARANTIA", Lista({"S", "N"})},
                 {"BL_GERA_DESPESA", Lista({"S", "N"})}},
                Pessoa("CONTRATADO", false, kTiposDocumentoContrato)})},
        {"DOTACAO_CON.txt",
         Junta({Contrato(),
                {{"CD_PROJETO_ATIVIDADE", Obrigatorio("projeto/atividade")},
                 {"CD_RECURSO_ORCAMENTARIO", Obrigatorio("recurso orçamentário")},
                 {"CD_NATUREZA_DESPESA", Obrigatorio("natureza da despesa")}}})},
        {"RESPONSAVEL_CON.txt",
         Junta({Contrato(),
                {{"NR_DOCUMENTO_RESPONSAVEL", Documento(QStringLiteral("TP_DOCUMENTO_RESPONSAVEL"), true)},
                 {"TP_RESPONSABILIDADE", Lista({"F"}, true)}}})},
        {"LOTE_CON.txt", Junta({Contrato(), {{"NR_LOTE", Inteiro("número do lote")}}})},
        {"ITEM_CON.txt",
         Junta({Contrato(),
                {{"NR_LOTE", Inteiro("número do lote")},
                 {"NR_ITEM", Inteiro("número do item")},
                 {"PC_BDI", decimal},
                 {"PC_ENCARGOS_SOCIAIS", decimal}}})},
        {"EVENTO_CON.txt",
         Junta({Contrato(),
                {{"SQ_EVENTO", Obrigatorio("sequência do evento")},
                 {"DT_EVENTO", DataNoPeriodo(true, "data do evento")},
                 {"TP_VEICULO_PUBLICACAO", Lista(kVeiculos)}}})},
        {"DOCUMENTO_CON.txt", Contrato()},
        {"ALTERACAO.txt",
         Junta({Contrato(),
                {{"CD_TIPO_OPERACAO", Lista({"ACA", "RVS", "REF", "PPC", "OUT"}, true, "tipo de operação")},
                 {"NR_DIAS_PRORROGACAO", {.forma = FormaCampo::Digitos}}}})},
    };
}

const std::vector<DominiosArquivo> &Dominios()
{
    // A function-local static, so the table is built on the first call only, and C++ makes that
    // first build happen once even across threads.
    static const std::vector<DominiosArquivo> t = Tabela();
    return t;
}

// The form a field's kind already implies when its rule names none.
FormaCampo FormaDoTipo(const CampoLicitacon &c)
{
    // E.g. a Digitos or DigitosZeros kind gives Digitos; a kind with no case here gives Decimal
    // when c.valor holds and Livre otherwise.
    switch (c.tipo) {
    case TipoCampoLic::Data: return FormaCampo::DataBarras;
    case TipoCampoLic::Decimal: return FormaCampo::Decimal;
    case TipoCampoLic::Digitos:
    case TipoCampoLic::DigitosZeros: return FormaCampo::Digitos;
    default: return c.valor ? FormaCampo::Decimal : FormaCampo::Livre;
    }
}
} // namespace dominios_licitacon

void AplicaDominiosLicitacon(DescricaoLicitacon &d)
{
    using namespace dominios_licitacon;
    // Every entry is scanned with no early stop, so a file named twice in the table would get both
    // sets of rules, the later ones applied last.
    for (const DominiosArquivo &a : Dominios()) {
        if (d.arquivo != QLatin1String(a.arquivo))
            continue;
        // A rule replaces the field's whole domain, and a rule whose field the description lacks,
        // which gives a negative index, is skipped.
        for (const Regra &r : a.regras)
            if (const int i = d.indice(r.campo); i >= 0)
                d.campos[size_t(i)].dominio = r.dominio;
    }
    // Runs over every field, including those that no rule named.
    for (CampoLicitacon &c : d.campos) {
        // Livre is taken to mean that no form was set, so a rule cannot keep Livre on a field
        // whose kind implies another form.
        if (c.dominio.forma == FormaCampo::Livre)
            c.dominio.forma = FormaDoTipo(c);
        // A constant is written as its literal and nothing else.
        if (c.tipo == TipoCampoLic::Constante && !c.calculo && c.dominio.valores.isEmpty()) {
            c.dominio.valores = {c.coluna};
            // Required only when the literal is not empty, so an empty constant may also be left
            // blank.
            c.dominio.obrigatorio = !c.coluna.isEmpty();
        }
    }
}

/*
 * Gives the PAD file layouts the court's accepted values per field. A static table maps an
 * upper-case file name to rules, each pairing a field name with a DominioCampo. AplicaDominiosPAD
 * copies each matching rule onto the field of that name in a DescricaoPAD. It then gives every
 * field still of form Livre the form its TipoCampo implies, so fields with no rule are covered as
 * well.
 */
#include "formatos/RegistrosPAD.h"

// A named namespace: unity batches mix folders, and these short names are taken elsewhere.
namespace dominios_pad {
using D = DominioCampo;

// One field's domain, looked up by field name in the layout being described.
struct Regra
{
    const char *campo;
    D dominio;
};

// The rules of one file; matched by comparison against the layout's file name after it is
// upper-cased.
struct DominiosArquivo
{
    const char *arquivo; // upper case
    std::vector<Regra> regras;
};

// A closed set of accepted values, optionally required; the form stays Livre, so AplicaDominiosPAD
// later takes it from the field's type.
D Lista(QStringList valores, bool obrigatorio = false)
{
    // Designated initializers must follow DominioCampo's declaration order, so a new member must
    // be placed accordingly.
    return {.obrigatorio = obrigatorio, .valores = std::move(valores)};
}

D Obrigatorio(const char *descricao)
{
    // Read as UTF-8 so the accented descriptions keep their characters.
    return {.obrigatorio = true, .descricao = QString::fromUtf8(descricao)};
}

// The dates the register writes as digits.
D DataNumerica()
{
    return {.forma = FormaCampo::DataPAD};
}

const std::vector<DominiosArquivo> &Dominios()
{
    // Built once on the first call, a function-local static; the shared domains below are copied
    // into every rule that uses them.
    static const std::vector<DominiosArquivo> t = [] {
        const D balancete = Lista({"S", "N"}, true);
        const D superavit = Lista({"F", "P"});
        const D deducao = Lista({"000", "101", "102", "103", "105", "106", "108", "109"}, true);
        return std::vector<DominiosArquivo>{
            {"EMPENHO.TXT", {{"NSA", Lista({"NSA"}, true)}}},
            {"LIQUIDAC.TXT", {{"X", Lista({"X"}, true)}, {"EXISTE_NOTA", Lista({"S", "N"}, true)}}},
            {"CREDOR.TXT", {{"TIPO_CREDOR", Lista({"01"}, true)}}},
            {"PROJATIV.TXT", {{"TIPO", Lista({"02"}, true)}}},
            // The court's identifier of the unit, kept by the budget-unit relation.
            {"UNIORCAM.TXT", {{"CODTCE", Lista({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"},
                                               true)}}},
            {"CTA_DISP.TXT", {{"CLASSIF", Lista({"1", "2", "3"}, true)}}},
            // The decree's layout writes a missing date as the empty date (its own check names it).
            {"DECRETO.TXT",
             {{"DTLEI", {.forma = FormaCampo::DataPADOuVazia}},
              {"DTLAN", {.forma = FormaCampo::DataPADOuVazia}},
              {"LEI", Obrigatorio("número da lei")},
              {"DECRETO", Obrigatorio("número do decreto")},
              {"TIPO", Lista({"1", "2", "3"}, true)},
              {"RECURSO", Lista({"1", "2", "3", "4", "5", "6"}, true)}}},
            {"RD_EXTRA.TXT", {{"IDENT", Lista({"R", "D"}, true)}, {"TIPO", Lista({"07"}, true)}}},
            {"TCE_4111.TXT", {{"D_C", Lista({"D", "C"}, true)}, {"TIPO_DOC", Lista({"0", "1", "2", "3"}, true)}}},
            {"CADASTRO.TXT",
             {{"DATA_INICIO", DataNumerica()}, {"DATA_FIM", DataNumerica()}, {"DATA_GERACAO", DataNumerica()}}},
            {"BAL_REC.TXT", {{"TIPO_DEDUCAO", deducao}}},
            {"RECEITA.TXT", {{"TIPO_DEDUCAO", deducao}}},
            {"BREC_ANT.TXT", {{"TIPO_DEDUCAO", deducao}}},
            {"REC_ANT.TXT", {{"TIPO_DEDUCAO", deducao}}},
            {"BAL_VER.TXT", {{"ANALITICA", balancete}, {"ISF", superavit}}},
            {"BVER_ENC.TXT", {{"ANALITICA", balancete}, {"ISF", superavit}}},
            {"BVER_ANT.TXT", {{"ANALITICA", balancete}, {"ISF", superavit}}},
        };
    }();
    // Returned by reference, valid for the whole program.
    return t;
}

// The form a field's kind already implies when its rule names none.
FormaCampo FormaDoTipo(TipoCampo tipo)
{
    // Every enumerator is handled; the return after the switch only catches a value outside the
    // enumeration.
    switch (tipo) {
    case TipoCampo::Numerico: return FormaCampo::Digitos;
    case TipoCampo::Valor: return FormaCampo::ValorPAD;
    case TipoCampo::ValorComSinal: return FormaCampo::ValorSinalPAD;
    case TipoCampo::Sinal: return FormaCampo::SinalPAD;
    case TipoCampo::Data: return FormaCampo::DataPAD;
    case TipoCampo::Zeros: return FormaCampo::Zeros;
    case TipoCampo::Brancos: return FormaCampo::Brancos;
    case TipoCampo::Texto:
    case TipoCampo::TextoAparado:
    case TipoCampo::Livre: return FormaCampo::Livre;
    }
    return FormaCampo::Livre;
}
} // namespace dominios_pad

void AplicaDominiosPAD(DescricaoPAD &d)
{
    using namespace dominios_pad;
    // Upper-cased so a lower-case file name still finds its entry.
    const QString nome = d.arquivo.toUpper();
    // The loop does not stop at a match, so a later entry for the same name would also apply, its
    // rules written over earlier ones.
    for (const DominiosArquivo &a : Dominios()) {
        if (nome != QLatin1String(a.arquivo))
            continue;
        // A rule whose field is absent from this layout (index below zero) is skipped; a present
        // field's whole domain is replaced, not merged.
        for (const Regra &r : a.regras)
            if (const int i = d.indice(QLatin1String(r.campo)); i >= 0)
                d.campos[size_t(i)].dominio = r.dominio;
    }
    // Runs after the rules, so a rule that set only values (form Livre) still gets its type's
    // form; e.g. a Numerico field with Lista({"01"}) ends as Digitos with that list.
    for (CampoLayout &c : d.campos)
        if (c.dominio.forma == FormaCampo::Livre)
            c.dominio.forma = FormaDoTipo(c.tipo);
}

/*
 * Keeps the court's unit-of-measure table as one ordered list of code and name pairs, and builds
 * both the drop-down list and the legend text from it. UnidadesTCE returns the whole table.
 * CodigosUnidadeTCE leaves out the codes ForaDaLista names and puts an empty entry first.
 * LegendaUnidadesTCE writes every pair, those codes included, under a fixed heading. All three
 * read the same constant, so a unit added to the table shows in both the list and the legend
 * unless ForaDaLista also names it.
 */
#include "formatos/UnidadesTCE.h"

namespace {
// In the court's order; BOT and KCAL are in its table but not in the drop-down list.
const QList<QPair<QString, QString>> kUnidades = {
    {"ADES", "adesivo"},
    {"AMP", "ampola"},
    {"ANO", "ano"},
    {"BAND", "bandeja"},
    {"BAST", "bastão"},
    {"BG", "bisnaga"},
    {"BL", "bloco"},
    {"BLD", "balde"},
    {"BLI", "blister"},
    {"BLS", "bolsa"},
    {"BOB", "bobina"},
    {"BOMB", "bombona"},
    {"BOT", "Botijão"},
    {"BRR", "barra"},
    {"CAP", "cápsula"},
    {"CARR", "carretel"},
    {"CART", "cartela"},
    {"CENTO", "cento"},
    {"CH", "chapa"},
    {"CJ", "conjunto"},
    {"CM", "centímetro"},
    {"CMCOL", "centímetro.coluna"},
    {"CN", "cone"},
    {"COL", "coleção"},
    {"COM", "comprimido"},
    {"CRG", "carga"},
    {"CX", "caixa"},
    {"DIA", "dia"},
    {"DOSE", "dose"},
    {"DRG", "drágea"},
    {"DZ", "dúzia"},
    {"EMB", "embalagem"},
    {"ENV", "envelope"},
    {"ES", "estojo"},
    {"FA", "frasco-ampola"},
    {"FD", "fardo"},
    {"FITA", "fita"},
    {"FL", "folha"},
    {"FLAC", "flaconete"},
    {"FR", "frasco"},
    {"G", "grama"},
    {"GAL", "galão"},
    {"GFA", "garrafa"},
    {"H", "hora"},
    {"HA", "hectare"},
    {"JG", "jogo"},
    {"KCAL", "Quilocaloria"},
    {"KG", "quilograma"},
    {"KIT", "kit"},
    {"KM", "quilômetro"},
    {"KM2", "quilômetro quadrado"},
    {"KMROD", "quilômetro rodado"},
    {"KWH", "quilowatt-hora"},
    {"L", "litro"},
    {"LB", "libra"},
    {"LDIL", "litro diluído"},
    {"LT", "lata"},
    {"M", "metro"},
    {"M2", "metro quadrado"},
    {"M3", "metro cúbico"},
    {"M3XKM", "cubico.quilometro"},
    {"MB", "megabyte"},
    {"MD", "módulo"},
    {"MES", "mês"},
    {"MIL", "milheiro"},
    {"MIN", "minuto"},
    {"ML", "mililitro"},
    {"MOL", "molho"},
    {"NOV", "novelo"},
    {"PAC", "pacote"},
    {"PAR", "par"},
    {"PC", "peça"},
    {"PG", "página"},
    {"POS", "posto"},
    {"POT", "pote"},
    {"PT", "ponto"},
    {"RD", "rodada"},
    {"REF", "refil"},
    {"RL", "rolo"},
    {"RLT", "relatório"},
    {"SC", "saco"},
    {"SCH", "sachê"},
    {"SECAO", "seção"},
    {"SEM", "semana"},
    {"SER", "serviço"},
    {"SUP", "supositório"},
    {"T", "tonelada"},
    {"TB", "tubo"},
    {"TBT", "tablete"},
    {"TIRA", "tira"},
    {"TL", "tela"},
    {"TM", "tambor"},
    {"TST", "teste"},
    {"TX", "taxa"},
    {"TXKM", "Tonelada.quilometro"},
    {"UN", "unidade"},
    {"UNMES", "unidade.mês"},
    {"VD", "vidro"},
    {"VG", "viagem"},
};

// The comparison is exact and case-sensitive, so a lower-case "bot" would not be held back. A code
// to hide from the drop-down must be named here as well as kept in the table.
bool ForaDaLista(const QString &codigo)
{
    return codigo == QLatin1String("BOT") || codigo == QLatin1String("KCAL");
}
} // namespace

// Returns the whole table by value, including the codes the drop-down list leaves out.
QList<QPair<QString, QString>> UnidadesTCE()
{
    return kUnidades;
}

QStringList CodigosUnidadeTCE()
{
    // The empty first entry lets a grid cell be left without a unit. The kept codes follow in
    // table order, so the list's second entry is "ADES".
    QStringList codigos{QString()};
    for (const auto &[codigo, nome] : kUnidades)
        if (!ForaDaLista(codigo))
            codigos.append(codigo);
    return codigos;
}

QString LegendaUnidadesTCE()
{
    // The third, empty entry becomes the blank line between the guidance and the table once the
    // lines are joined with '\n'.
    QStringList linhas = {QStringLiteral("Informar a sigla da Unidade de Medidade "),
                          QStringLiteral("conforme padrão disponibilizado pelo TCE."), QString()};
    // Each line is code, tab, name, e.g. "AMP\tampola", with the table's own capitalisation of the
    // name.
    for (const auto &[codigo, nome] : kUnidades)
        linhas.append(codigo + QLatin1Char('\t') + nome);
    return linhas.join(QLatin1Char('\n'));
}

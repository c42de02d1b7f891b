/*
 * Builds a ResumoConjunto with the summary figures of a file set, and converts it to and from
 * compact JSON. ResumeConjunto picks the set's family, then opens each present file for its header
 * and format and sums it with SomaArquivo. That pass uses a per-file record reader from
 * LeitorResumo, which accumulates revenue, expense, monthly and balance figures directly into the
 * summary. After the loop, FigurasDosTotais derives further figures from the column totals stored
 * per file, and ConferenciaDoResumo counts the outcomes of the set's checks. ResumoParaJson and
 * ResumoDeJson write and read the same fields, with amounts as strings and absent optional figures
 * as null.
 */
#include "conferencia/ResumoConjunto.h"

#include "conferencia/ModeloArquivo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace {
// Month suffixes of RECEITA.txt's REALIZADA_ columns, January first, so index m holds month m + 1.
const char *const kMesesResumo[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// A missing or unreadable value counts as zero in the sums.
qint64 CentavosResumo(const RegistroLido &r, QAnyStringView campo)
{
    return r.centavos(campo).value_or(0);
}

// A revenue code of level 1: one digit and zeros ("1000.00..." and the deduction total
// "9000.00..."), the file's zeros on the left aside. RECEITA.txt has no level field.
bool CodigoNivelUmResumo(const QString &codigo)
{
    // Skips the leading zeros, then requires only zeros after the first other digit. For example,
    // "0001000" passes at its "1", while "1100" fails. An all-zero or empty code also fails.
    qsizetype i = 0;
    while (i < codigo.size() && codigo.at(i) == QLatin1Char('0'))
        ++i;
    if (i >= codigo.size())
        return false;
    for (qsizetype j = i + 1; j < codigo.size(); ++j)
        if (codigo.at(j) != QLatin1Char('0'))
            return false;
    return true;
}

bool CodigoDeducaoResumo(const QString &codigo)
{
    // The first digit that is not zero decides: "0009100" is a deduction, "0001000" is not, and an
    // all-zero code is not.
    for (QChar c : codigo)
        if (c != QLatin1Char('0'))
            return c == QLatin1Char('9');
    return false;
}

QChar ClasseContaResumo(const QString &conta)
{
    // An account's class is its first non-zero character, or "0" when there is none; for example,
    // "0021100" is class "2".
    for (QChar c : conta)
        if (c != QLatin1Char('0'))
            return c;
    return QLatin1Char('0');
}

qint64 TotalDaColunaResumo(const ArquivoResumo &a, const QString &coluna)
{
    // Returns the first total with that column name. A missing column, or a file with no totals,
    // gives 0.
    for (const TotalColunaResumo &t : a.totais)
        if (t.coluna == coluna)
            return t.centavos;
    return 0;
}

// What the summary reads from one file's records beside its totals.
using LeituraResumo = std::function<void(const RegistroLido &)>;

// Hands out per-file record readers that write into one ResumoConjunto. The readers capture this
// and references into the summary, so both the LeitorResumo and the summary must outlive every
// reader it returns.
class LeitorResumo
{
public:
    explicit LeitorResumo(ResumoConjunto &resumo) : m_r(resumo) {}

    // The record reader of a file, none for a file read for its totals alone.
    LeituraResumo para(const QString &arquivo, int ano)
    {
        // File names compare in upper case, so "bal_rec.txt" matches too. Each branch first
        // emplaces the figures its file feeds. A figure is therefore present, even at zero, when
        // its file is in the set, and absent otherwise.
        const QString nome = arquivo.toUpper();
        if (nome == QLatin1String("BAL_REC.TXT")) {
            m_r.receita.emplace();
            m_r.deducoes.emplace();
            return [this](const RegistroLido &r) {
                // Only level-1 records are summed. A code whose first non-zero digit is 9 goes to
                // the deductions instead of the revenue.
                if (r.texto("NIVEL").trimmed().toInt() != 1)
                    return;
                ReceitaResumo &alvo = CodigoDeducaoResumo(r.texto("CODRE")) ? *m_r.deducoes : *m_r.receita;
                alvo.prevista += CentavosResumo(r, "ORCADA");
                alvo.atualizada += CentavosResumo(r, "ATUALIZADA");
                alvo.arrecadada += CentavosResumo(r, "REALIZADA");
            };
        }
        if (nome == QLatin1String("RECEITA.TXT")) {
            m_r.receitaPorMes.emplace();
            m_r.receitaPorMes->fill(0);
            return [this](const RegistroLido &r) {
                // Here the level is judged from the code, and each of the twelve REALIZADA_
                // columns adds to its own month.
                if (!CodigoNivelUmResumo(r.texto("CODRE")))
                    return;
                for (int m = 0; m < 12; ++m)
                    (*m_r.receitaPorMes)[size_t(m)] +=
                        CentavosResumo(r, QString(QStringLiteral("REALIZADA_") + QLatin1String(kMesesResumo[m])));
            };
        }
        if (nome == QLatin1String("EMPENHO.TXT"))
            return noAno(m_r.empenhadoAno, "DATAE", "VADEM", ano, nullptr);
        if (nome == QLatin1String("LIQUIDAC.TXT"))
            return noAno(m_r.liquidadoAno, "DATAE", "VAPAG", ano, nullptr);
        if (nome == QLatin1String("PAGAMENT.TXT")) {
            m_r.pagoPorMes.emplace();
            m_r.pagoPorMes->fill(0);
            return noAno(m_r.pagoAno, "DTLAN", "VALOR", ano, &*m_r.pagoPorMes);
        }
        if (nome == QLatin1String("BAL_VER.TXT")) {
            m_r.saldosPorClasse.emplace();
            // Only analytic accounts (ANALITICA "S") count. Each adds its debit balance minus its
            // credit balance to its class, so a class with credit balances sums negative. A class
            // not yet in the map starts at 0 through operator[].
            return [this](const RegistroLido &r) {
                if (r.texto("ANALITICA") != QLatin1String("S"))
                    return;
                (*m_r.saldosPorClasse)[ClasseContaResumo(r.texto("BALCO"))] +=
                    CentavosResumo(r, "SALDO_ATUAL_DEVEDOR") - CentavosResumo(r, "SALDO_ATUAL_CREDOR");
            };
        }
        if (nome == QLatin1String("CADASTRO.TXT"))
            return [this](const RegistroLido &r) {
                // An invalid or missing DATA_GERACAO keeps the date taken from the header. The
                // accountant's name and CRC are overwritten by each record, so the last record
                // wins.
                const QDate geracao = QDate::fromString(r.texto("DATA_GERACAO"), QStringLiteral("ddMMyyyy"));
                if (geracao.isValid())
                    m_r.geracao = geracao;
                m_r.contabilista = r.texto("NOME_CONTABILISTA").trimmed();
                m_r.crc = r.texto("CRCINSC_CONTABILISTA").trimmed();
            };
        return {};
    }

private:
    // Sets the total to 0 at once, so a file with no record in the year still shows a figure of
    // zero. The reader keeps the reference and the months pointer, so that optional must not be
    // reset while the reader lives. For example, a payment dated 15/03 of the year adds v to the
    // total and to meses[2]. A record that is undated or from another year is ignored.
    LeituraResumo noAno(std::optional<qint64> &total, const char *data, const char *valor, int ano, MesesResumo *meses)
    {
        total = 0;
        return [&total, data, valor, ano, meses](const RegistroLido &r) {
            const QDate d = r.data(QLatin1String(data));
            if (!d.isValid() || d.year() != ano)
                return;
            const qint64 v = CentavosResumo(r, QLatin1String(valor));
            *total += v;
            if (meses)
                (*meses)[size_t(d.month() - 1)] += v;
        };
    }

    ResumoConjunto &m_r;
};

// The figures that are column totals of one file.
void FigurasDosTotais(ResumoConjunto &r)
{
    // Runs after every file has its totals. A file that could not be read has none, so its figures
    // come out 0.
    for (const ArquivoResumo &a : std::as_const(r.arquivos)) {
        const QString nome = a.arquivo.toUpper();
        if (nome == QLatin1String("BAL_DESP.TXT")) {
            DespesaResumo d;
            d.dotacaoInicial = TotalDaColunaResumo(a, QStringLiteral("DOTAC"));
            // Example: DOTAC 1000.00, SUPLPOSITIVO 200.00 and SUPLNEGATIVO 50.00 give an updated
            // appropriation of 1150.00.
            d.dotacaoAtualizada = d.dotacaoInicial;
            // The reductions are written without their sign.
            for (const char *mais : {"SUPLPOSITIVO", "SUPLESPECIAL", "SUPLEXTRA", "REMANEJAPOSITIVO"})
                d.dotacaoAtualizada += TotalDaColunaResumo(a, QLatin1String(mais));
            for (const char *menos : {"SUPLNEGATIVO", "REMANEJANEGATIVO"})
                d.dotacaoAtualizada -= TotalDaColunaResumo(a, QLatin1String(menos));
            d.empenhado = TotalDaColunaResumo(a, QStringLiteral("EMPENHADO"));
            d.liquidado = TotalDaColunaResumo(a, QStringLiteral("LIQUIDADO"));
            d.pago = TotalDaColunaResumo(a, QStringLiteral("PAGO"));
            r.despesa = d;
        } else if (nome == QLatin1String("LICITACAO.TXT")) {
            // These figures are record counts, except homologado and contratado, which are column
            // totals.
            r.licitacoes = a.registros;
        } else if (nome == QLatin1String("LOTE.TXT")) {
            r.lotes = a.registros;
            r.homologado = TotalDaColunaResumo(a, QStringLiteral("VL_HOMOLOGADO"));
        } else if (nome == QLatin1String("ITEM.TXT")) {
            r.itens = a.registros;
        } else if (nome == QLatin1String("CONTRATO.TXT")) {
            r.contratos = a.registros;
            r.contratado = TotalDaColunaResumo(a, QStringLiteral("VL_CONTRATO"));
        } else if (nome == QLatin1String("DOCUMENTO_LIC.TXT") || nome == QLatin1String("DOCUMENTO_CON.TXT")) {
            // Both document files add to one count, which starts at 0 when the first of them
            // appears.
            r.documentos = r.documentos.value_or(0) + a.registros;
        }
    }
}

void ConferenciaDoResumo(ResumoConjunto &r, const ConjuntoArquivos &conjunto)
{
    // Reruns every check on the set; results for which RegraDeOutroSistema is true are left out of
    // all counts.
    for (const ResultadoRegra &resultado : ConfereConjunto(conjunto)) {
        if (RegraDeOutroSistema(resultado, conjunto))
            continue;
        switch (resultado.estado) {
        case ResultadoRegra::Conferida: ++r.regrasConferidas; break;
        case ResultadoRegra::NaoConferida: ++r.regrasNaoConferidas; break;
        // Only rules with findings are listed, each with its own finding count; achados sums those
        // counts.
        case ResultadoRegra::ComAchados:
            ++r.regrasComAchados;
            r.achados += int(resultado.achados.size());
            r.regrasComProblemas.append({resultado.codigo, resultado.mensagem, int(resultado.achados.size())});
            break;
        }
    }
}
} // namespace

ResumoConjunto ResumeConjunto(const ConjuntoArquivos &conjunto)
{
    ResumoConjunto r;
    // Any PAD file makes the set PAD; otherwise the set is read as Licitacon. If neither family is
    // present, the summary stays empty with family Nenhuma.
    r.familia = conjunto.presentes(FamiliaArquivo::PAD).isEmpty() ? FamiliaArquivo::Licitacon : FamiliaArquivo::PAD;
    const QStringList arquivos = conjunto.presentes(r.familia);
    if (arquivos.isEmpty()) {
        r.familia = FamiliaArquivo::Nenhuma;
        return r;
    }
    LeitorResumo leitura(r);
    // Never set here; SomaArquivo receives it for each file of the loop.
    const std::atomic_bool nunca{false};
    for (const QString &arquivo : arquivos) {
        ArquivoResumo a;
        a.arquivo = arquivo;
        const QString caminho = conjunto.caminho(arquivo);
        LeitorArquivo leitor(caminho, conjunto.contextoPAD());
        // abriu requires both the open and a recognised format. The header is consulted even when
        // they fail, guarded by its lido flag.
        const bool abriu = leitor.abre() && leitor.formato();
        const CabecalhoArquivo &c = leitor.cabecalho();
        // The set's header is the first that reads; the submission number is in the
        // complementary files' longer header.
        if (c.lido && r.cnpj.isEmpty()) {
            r.cnpj = c.cnpj;
            r.entidade = c.nome;
            r.inicio = c.inicio;
            r.fim = c.fim;
            r.geracao = c.geracao;
        }
        // The remessa comes from the first header with a non-blank one, independently of the CNPJ,
        // so it may come from a later file.
        if (c.lido && r.remessa.isEmpty())
            r.remessa = c.remessa.trimmed();
        // The summing pass reopens the file by path and feeds each record to this file's reader,
        // if it has one. c.ano is the year from this file's header, which is what noAno filters
        // by.
        const TotaisArquivo t =
            SomaArquivo(caminho, conjunto.contextoPAD(), QString(), nunca, leitura.para(arquivo, c.ano));
        // A file counts as read only if both passes succeeded. Its totals then cover just the
        // value columns, indexed by the export's column position into t's vectors. A total is
        // exact when its column had no unreadable value and did not overflow.
        a.lido = t.lido && abriu;
        a.registros = t.registros;
        if (a.lido) {
            const ColunasExportadas colunas(*leitor.formato());
            for (int col = 0; col < colunas.colunas(); ++col)
                if (colunas.natureza(col) == NaturezaCampo::Valor)
                    a.totais.append({colunas.nomes().at(col), t.centavos[size_t(col)],
                                     t.ilegiveis[size_t(col)] == 0 && !t.estouro[size_t(col)]});
        }
        r.arquivos.append(a);
    }
    // Needs r.arquivos to be complete, so it runs after the loop; the check counts come from a
    // separate pass over the set.
    FigurasDosTotais(r);
    ConferenciaDoResumo(r, conjunto);
    return r;
}

namespace {
// Cents as text: a JSON number is a double.
QJsonValue JsonCentavos(qint64 v)
{
    return QString::number(v);
}

qint64 CentavosJson(const QJsonValue &v)
{
    // A missing, non-string or non-numeric value reads as 0, because toString gives an empty
    // string and toLongLong returns 0 on failure.
    return v.toString().toLongLong();
}

QJsonValue JsonOpcional(const std::optional<qint64> &v)
{
    // Null marks an absent figure, so absent and zero stay distinct through a round trip.
    return v ? JsonCentavos(*v) : QJsonValue();
}

std::optional<qint64> OpcionalJson(const QJsonValue &v)
{
    // Only a string yields a value; null or a missing key gives nullopt.
    return v.isString() ? std::optional<qint64>(CentavosJson(v)) : std::nullopt;
}

QJsonValue JsonMeses(const std::optional<MesesResumo> &m)
{
    if (!m)
        return {};
    QJsonArray a;
    for (qint64 v : *m)
        a.append(JsonCentavos(v));
    return a;
}

std::optional<MesesResumo> MesesJson(const QJsonValue &v)
{
    // An array of any length other than twelve is dropped as a whole.
    if (!v.isArray() || v.toArray().size() != 12)
        return std::nullopt;
    MesesResumo m;
    for (int i = 0; i < 12; ++i)
        m[size_t(i)] = CentavosJson(v.toArray().at(i));
    return m;
}

QJsonValue JsonReceita(const std::optional<ReceitaResumo> &r)
{
    if (!r)
        return {};
    return QJsonObject{{"prevista", JsonCentavos(r->prevista)},
                       {"atualizada", JsonCentavos(r->atualizada)},
                       {"arrecadada", JsonCentavos(r->arrecadada)}};
}

std::optional<ReceitaResumo> ReceitaJson(const QJsonValue &v)
{
    // A missing field inside the object reads as 0.
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    return ReceitaResumo{CentavosJson(o["prevista"]), CentavosJson(o["atualizada"]), CentavosJson(o["arrecadada"])};
}

// Parallel to kMembrosDespesa: the name at index i is written and read for the member at index i,
// so a new field must go into both arrays at the same place.
const char *const kCamposDespesa[] = {"dotacaoInicial", "dotacaoAtualizada", "empenhado", "liquidado", "pago"};
qint64 DespesaResumo::*const kMembrosDespesa[] = {&DespesaResumo::dotacaoInicial, &DespesaResumo::dotacaoAtualizada,
                                                   &DespesaResumo::empenhado, &DespesaResumo::liquidado,
                                                   &DespesaResumo::pago};

// The optional counts and amounts, by name, both ways.
template <typename Resumo, typename Faz>
void CadaOpcional(Resumo &r, Faz faz)
{
    // Taking the summary as a template type lets the writer pass a const summary and the reader a
    // mutable one. Both then walk this single list, so the JSON names cannot drift apart.
    faz("empenhadoAno", r.empenhadoAno);
    faz("liquidadoAno", r.liquidadoAno);
    faz("pagoAno", r.pagoAno);
    faz("licitacoes", r.licitacoes);
    faz("lotes", r.lotes);
    faz("itens", r.itens);
    faz("contratos", r.contratos);
    faz("documentos", r.documentos);
    faz("homologado", r.homologado);
    faz("contratado", r.contratado);
}
} // namespace

QByteArray ResumoParaJson(const ResumoConjunto &r)
{
    QJsonObject o;
    // The family is stored as its enum's integer, so ResumoDeJson depends on those values staying
    // unchanged.
    o["familia"] = int(r.familia);
    o["cnpj"] = r.cnpj;
    o["entidade"] = r.entidade;
    o["remessa"] = r.remessa;
    o["inicio"] = r.inicio.toString(Qt::ISODate);
    o["fim"] = r.fim.toString(Qt::ISODate);
    o["geracao"] = r.geracao.toString(Qt::ISODate);
    o["contabilista"] = r.contabilista;
    o["crc"] = r.crc;
    QJsonArray arquivos;
    for (const ArquivoResumo &a : r.arquivos) {
        QJsonArray totais;
        for (const TotalColunaResumo &t : a.totais)
            totais.append(QJsonObject{{"coluna", t.coluna}, {"centavos", JsonCentavos(t.centavos)}, {"exato", t.exato}});
        // The record count also goes through JsonCentavos, so it is stored as text like the
        // amounts.
        arquivos.append(QJsonObject{{"arquivo", a.arquivo},
                                    {"lido", a.lido},
                                    {"registros", JsonCentavos(a.registros)},
                                    {"totais", totais}});
    }
    o["arquivos"] = arquivos;
    o["receita"] = JsonReceita(r.receita);
    o["deducoes"] = JsonReceita(r.deducoes);
    if (r.despesa) {
        QJsonObject d;
        // Member pointers pick each field by the same index as its name.
        for (size_t i = 0; i < std::size(kCamposDespesa); ++i)
            d[QLatin1String(kCamposDespesa[i])] = JsonCentavos((*r.despesa).*kMembrosDespesa[i]);
        o["despesa"] = d;
    }
    CadaOpcional(r, [&o](const char *nome, const std::optional<qint64> &v) { o[QLatin1String(nome)] = JsonOpcional(v); });
    if (r.saldosPorClasse) {
        QJsonObject classes;
        // Each class character becomes a one-character key.
        for (auto it = r.saldosPorClasse->cbegin(); it != r.saldosPorClasse->cend(); ++it)
            classes[QString(it.key())] = JsonCentavos(it.value());
        o["saldosPorClasse"] = classes;
    }
    o["receitaPorMes"] = JsonMeses(r.receitaPorMes);
    o["pagoPorMes"] = JsonMeses(r.pagoPorMes);
    o["regrasConferidas"] = r.regrasConferidas;
    o["regrasComAchados"] = r.regrasComAchados;
    o["regrasNaoConferidas"] = r.regrasNaoConferidas;
    o["achados"] = r.achados;
    QJsonArray regras;
    for (const RegraResumo &regra : r.regrasComProblemas)
        regras.append(QJsonObject{{"codigo", regra.codigo}, {"mensagem", regra.mensagem}, {"achados", regra.achados}});
    o["regrasComProblemas"] = regras;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<ResumoConjunto> ResumoDeJson(const QByteArray &json)
{
    const QJsonDocument documento = QJsonDocument::fromJson(json);
    // Text that is not a JSON object, or an object without "familia", is rejected. Any other
    // missing field keeps its default, and a missing or malformed date reads as an invalid QDate.
    if (!documento.isObject() || !documento.object().contains(QLatin1String("familia")))
        return std::nullopt;
    const QJsonObject o = documento.object();
    ResumoConjunto r;
    r.familia = FamiliaArquivo(o["familia"].toInt());
    r.cnpj = o["cnpj"].toString();
    r.entidade = o["entidade"].toString();
    r.remessa = o["remessa"].toString();
    r.inicio = QDate::fromString(o["inicio"].toString(), Qt::ISODate);
    r.fim = QDate::fromString(o["fim"].toString(), Qt::ISODate);
    r.geracao = QDate::fromString(o["geracao"].toString(), Qt::ISODate);
    r.contabilista = o["contabilista"].toString();
    r.crc = o["crc"].toString();
    for (const QJsonValue &v : o["arquivos"].toArray()) {
        const QJsonObject a = v.toObject();
        ArquivoResumo arquivo{a["arquivo"].toString(), a["lido"].toBool(), CentavosJson(a["registros"]), {}};
        for (const QJsonValue &t : a["totais"].toArray())
            arquivo.totais.append({t["coluna"].toString(), CentavosJson(t["centavos"]), t["exato"].toBool()});
        r.arquivos.append(arquivo);
    }
    r.receita = ReceitaJson(o["receita"]);
    r.deducoes = ReceitaJson(o["deducoes"]);
    if (o["despesa"].isObject()) {
        DespesaResumo d;
        for (size_t i = 0; i < std::size(kCamposDespesa); ++i)
            d.*kMembrosDespesa[i] = CentavosJson(o["despesa"][QLatin1String(kCamposDespesa[i])]);
        r.despesa = d;
    }
    CadaOpcional(r, [&o](const char *nome, std::optional<qint64> &v) { v = OpcionalJson(o[QLatin1String(nome)]); });
    if (o["saldosPorClasse"].isObject()) {
        const QJsonObject classes = o["saldosPorClasse"].toObject();
        r.saldosPorClasse.emplace();
        // Keys are cut to their first character, and an empty key is skipped.
        for (auto it = classes.begin(); it != classes.end(); ++it)
            if (!it.key().isEmpty())
                r.saldosPorClasse->insert(it.key().at(0), CentavosJson(it.value()));
    }
    r.receitaPorMes = MesesJson(o["receitaPorMes"]);
    r.pagoPorMes = MesesJson(o["pagoPorMes"]);
    r.regrasConferidas = o["regrasConferidas"].toInt();
    r.regrasComAchados = o["regrasComAchados"].toInt();
    r.regrasNaoConferidas = o["regrasNaoConferidas"].toInt();
    r.achados = o["achados"].toInt();
    for (const QJsonValue &v : o["regrasComProblemas"].toArray())
        r.regrasComProblemas.append({v["codigo"].toString(), v["mensagem"].toString(), v["achados"].toInt()});
    return r;
}

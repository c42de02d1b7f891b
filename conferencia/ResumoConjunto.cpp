#include "conferencia/ResumoConjunto.h"

#include "conferencia/ModeloArquivo.h"

#include <functional>

namespace {
const char *const kMesesResumo[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

qint64 CentavosDe(const RegistroLido &r, QAnyStringView campo)
{
    return r.centavos(campo).value_or(0);
}

// A revenue code of level 1: one digit and zeros ("1000.00..." and the deduction total
// "9000.00..."), the file's zeros on the left aside. RECEITA.txt has no level field.
bool CodigoNivelUm(const QString &codigo)
{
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

bool CodigoDeducao(const QString &codigo)
{
    for (QChar c : codigo)
        if (c != QLatin1Char('0'))
            return c == QLatin1Char('9');
    return false;
}

QChar ClasseConta(const QString &conta)
{
    for (QChar c : conta)
        if (c != QLatin1Char('0'))
            return c;
    return QLatin1Char('0');
}

qint64 TotalDaColuna(const ArquivoResumo &a, const QString &coluna)
{
    for (const TotalColunaResumo &t : a.totais)
        if (t.coluna == coluna)
            return t.centavos;
    return 0;
}

// What the summary reads from one file's records beside its totals.
using LeituraResumo = std::function<void(const RegistroLido &)>;

class LeitorResumo
{
public:
    explicit LeitorResumo(ResumoConjunto &resumo) : m_r(resumo) {}

    // The record reader of a file, none for a file read for its totals alone.
    LeituraResumo para(const QString &arquivo, int ano)
    {
        const QString nome = arquivo.toUpper();
        if (nome == QLatin1String("BAL_REC.TXT")) {
            m_r.receita.emplace();
            m_r.deducoes.emplace();
            return [this](const RegistroLido &r) {
                if (r.texto("NIVEL").trimmed().toInt() != 1)
                    return;
                ReceitaResumo &alvo = CodigoDeducao(r.texto("CODRE")) ? *m_r.deducoes : *m_r.receita;
                alvo.prevista += CentavosDe(r, "ORCADA");
                alvo.atualizada += CentavosDe(r, "ATUALIZADA");
                alvo.arrecadada += CentavosDe(r, "REALIZADA");
            };
        }
        if (nome == QLatin1String("RECEITA.TXT")) {
            m_r.receitaPorMes.emplace();
            m_r.receitaPorMes->fill(0);
            return [this](const RegistroLido &r) {
                if (!CodigoNivelUm(r.texto("CODRE")))
                    return;
                for (int m = 0; m < 12; ++m)
                    (*m_r.receitaPorMes)[size_t(m)] +=
                        CentavosDe(r, QString(QStringLiteral("REALIZADA_") + QLatin1String(kMesesResumo[m])));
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
            return [this](const RegistroLido &r) {
                if (r.texto("ANALITICA") != QLatin1String("S"))
                    return;
                (*m_r.saldosPorClasse)[ClasseConta(r.texto("BALCO"))] +=
                    CentavosDe(r, "SALDO_ATUAL_DEVEDOR") - CentavosDe(r, "SALDO_ATUAL_CREDOR");
            };
        }
        if (nome == QLatin1String("CADASTRO.TXT"))
            return [this](const RegistroLido &r) {
                const QDate geracao = QDate::fromString(r.texto("DATA_GERACAO"), QStringLiteral("ddMMyyyy"));
                if (geracao.isValid())
                    m_r.geracao = geracao;
                m_r.contabilista = r.texto("NOME_CONTABILISTA").trimmed();
                m_r.crc = r.texto("CRCINSC_CONTABILISTA").trimmed();
            };
        return {};
    }

private:
    LeituraResumo noAno(std::optional<qint64> &total, const char *data, const char *valor, int ano, MesesResumo *meses)
    {
        total = 0;
        return [&total, data, valor, ano, meses](const RegistroLido &r) {
            const QDate d = r.data(QLatin1String(data));
            if (!d.isValid() || d.year() != ano)
                return;
            const qint64 v = CentavosDe(r, QLatin1String(valor));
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
    for (const ArquivoResumo &a : std::as_const(r.arquivos)) {
        const QString nome = a.arquivo.toUpper();
        if (nome == QLatin1String("BAL_DESP.TXT")) {
            DespesaResumo d;
            d.dotacaoInicial = TotalDaColuna(a, QStringLiteral("DOTAC"));
            d.dotacaoAtualizada = d.dotacaoInicial;
            // The reductions are written without their sign.
            for (const char *mais : {"SUPLPOSITIVO", "SUPLESPECIAL", "SUPLEXTRA", "REMANEJAPOSITIVO"})
                d.dotacaoAtualizada += TotalDaColuna(a, QLatin1String(mais));
            for (const char *menos : {"SUPLNEGATIVO", "REMANEJANEGATIVO"})
                d.dotacaoAtualizada -= TotalDaColuna(a, QLatin1String(menos));
            d.empenhado = TotalDaColuna(a, QStringLiteral("EMPENHADO"));
            d.liquidado = TotalDaColuna(a, QStringLiteral("LIQUIDADO"));
            d.pago = TotalDaColuna(a, QStringLiteral("PAGO"));
            r.despesa = d;
        } else if (nome == QLatin1String("LICITACAO.TXT")) {
            r.licitacoes = a.registros;
        } else if (nome == QLatin1String("LOTE.TXT")) {
            r.lotes = a.registros;
            r.homologado = TotalDaColuna(a, QStringLiteral("VL_HOMOLOGADO"));
        } else if (nome == QLatin1String("ITEM.TXT")) {
            r.itens = a.registros;
        } else if (nome == QLatin1String("CONTRATO.TXT")) {
            r.contratos = a.registros;
            r.contratado = TotalDaColuna(a, QStringLiteral("VL_CONTRATO"));
        } else if (nome == QLatin1String("DOCUMENTO_LIC.TXT") || nome == QLatin1String("DOCUMENTO_CON.TXT")) {
            r.documentos = r.documentos.value_or(0) + a.registros;
        }
    }
}

void ConferenciaDoResumo(ResumoConjunto &r, const ConjuntoArquivos &conjunto)
{
    for (const auto &regra : RegrasConferencia()) {
        const ResultadoRegra resultado = ExecutaRegra(*regra, conjunto);
        switch (resultado.estado) {
        case ResultadoRegra::Conferida: ++r.regrasConferidas; break;
        case ResultadoRegra::NaoConferida: ++r.regrasNaoConferidas; break;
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
    r.familia = conjunto.presentes(FamiliaArquivo::PAD).isEmpty() ? FamiliaArquivo::Licitacon : FamiliaArquivo::PAD;
    const QStringList arquivos = conjunto.presentes(r.familia);
    if (arquivos.isEmpty()) {
        r.familia = FamiliaArquivo::Nenhuma;
        return r;
    }
    LeitorResumo leitura(r);
    const std::atomic_bool nunca{false};
    for (const QString &arquivo : arquivos) {
        ArquivoResumo a;
        a.arquivo = arquivo;
        const QString caminho = conjunto.caminho(arquivo);
        LeitorArquivo leitor(caminho, conjunto.contextoPAD());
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
        if (c.lido && r.remessa.isEmpty())
            r.remessa = c.remessa.trimmed();
        const TotaisArquivo t =
            SomaArquivo(caminho, conjunto.contextoPAD(), QString(), nunca, leitura.para(arquivo, c.ano));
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
    FigurasDosTotais(r);
    ConferenciaDoResumo(r, conjunto);
    return r;
}

// The extra-budgetary balances, the general journal, the register of the persons responsible
// and the read-me file that goes with them.
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

#include <QHash>

namespace {
// The budget unit of an account line: the entity's own for analytic accounts.
const QString kUnidadeOrcamentaria = QStringLiteral("CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END AS UNIORCAM");

QString Lista(const QStringList &eventos)
{
    return QStringLiteral("'") + eventos.join(QStringLiteral("', '")) + QStringLiteral("'");
}

// Events whose document number carries the document's year.
const QStringList kEventosDocumentoAno = {
    QStringLiteral("2.R.001"), QStringLiteral("2.R.002"),   QStringLiteral("2.R.005"),   QStringLiteral("2.R.007"),
    QStringLiteral("2.R.009"), QStringLiteral("2.R.055.1"), QStringLiteral("2.R.055.2"),
};
const QStringList kEventosTipo2 = {
    QStringLiteral("3.R.040"), QStringLiteral("3.R.041"), QStringLiteral("3.R.044"),  QStringLiteral("3.R.046"),
    QStringLiteral("3.R.047"), QStringLiteral("3.R.048"), QStringLiteral("3.R.049"),  QStringLiteral("3.R.510"),
    QStringLiteral("3.R.0511"), QStringLiteral("3.R.052"), QStringLiteral("3.R.055"), QStringLiteral("4.R.27"),
};
const QStringList kEventosTipo3 = {
    QStringLiteral("3.R.004"), QStringLiteral("3.R.009"),   QStringLiteral("3.R.013"), QStringLiteral("3.R.014"),
    QStringLiteral("3.R.016"), QStringLiteral("3.R.018"),   QStringLiteral("3.R.020"), QStringLiteral("3.R.020.1"),
    QStringLiteral("3.R.021"), QStringLiteral("3.R.022"),   QStringLiteral("3.R.023"), QStringLiteral("3.R.025"),
    QStringLiteral("3.R.030"), QStringLiteral("3.R.054"),
};

QString DataNumerica(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}
} // namespace

void TdmPAD::RD_EXTRA()
{
    // Ordered so that two runs give the same file.
    const QString sql = QStringLiteral("SELECT ") + kUnidadeOrcamentaria
                        + QStringLiteral(", CASE WHEN A.SALDO_FINAL > 0.00 THEN 'R' ELSE 'D' END AS IDENT, '07' AS TIPO, "
                                         "A.BALCO, CAST(A.SALDO_FINAL AS VARCHAR(24)) AS SALDO_FINAL "
                                         "FROM CONPLA_TCE_MES A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
                                         "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
                                         "INNER JOIN EXTRA D ON D.BALCO = A.BALCO "
                                         "WHERE A.MES = 12 AND A.SALDO_FINAL <> 0.00")
                        + Filtro(QStringLiteral("B")) + QStringLiteral(" ORDER BY A.BALCO, A.UG");
    const DescricaoPAD d = Descricao(u"RD_EXTRA.txt");
    GravaArquivo(ArquivoDe(d,
                           QStringLiteral("1.9. INGRESSOS E DISPÊNDIOS EXTRA-ORÇAMENTÁRIOS - APLICÁVEL SOMENTE NO 6º "
                                          "BIMESTRE "),
                           [](const RegistroConsulta &l) { return QStringLiteral("CONTA: ") + l.texto(QStringLiteral("BALCO")); }),
                 sql, d.campos);
}

void TdmPAD::TCE_4111()
{
    // The histories of this run: loaded again each run, so that texts changed meanwhile are
    // seen. Of several texts of one sequence the lowest is taken, the same every run; its line
    // breaks are taken out, joining its lines.
    QHash<qint64, QString> historicos;
    PercorreLinhas(QStringLiteral("select SEQ_SAGRES, DISCRI from CONDIA_TCE where SEQ_SAGRES is not null "
                                  "group by SEQ_SAGRES, DISCRI order by SEQ_SAGRES, DISCRI"),
                   [&historicos](const RegistroConsulta &l) {
                       const qint64 seq = l.inteiro(QStringLiteral("SEQ_SAGRES"));
                       if (!historicos.contains(seq))
                           historicos.insert(seq, RemoveQuebras(l.texto(QStringLiteral("DISCRI"))));
                   });

    const QString documento = QStringLiteral("case when a.EVENTO in (") + Lista(kEventosDocumentoAno)
                              + QStringLiteral(") then a.ANO_DOC||a.NDOC else a.NDOC end as NDOC");
    const QString tipoDocumento = QStringLiteral("case when a.EVENTO in (") + Lista(kEventosDocumentoAno)
                                  + QStringLiteral(") then '1' when a.EVENTO in (") + Lista(kEventosTipo2)
                                  + QStringLiteral(") then '2' when a.EVENTO in (") + Lista(kEventosTipo3)
                                  + QStringLiteral(") then '3' else '0' end as TIPO_DOC");
    const QString origem = QStringLiteral(" from CONDIA_TCE a inner join TABEMPRESA b on b.EMPRESA = a.UG "
                                          "inner join CONPLA_TCE c on c.BALCO = a.BALCO "
                                          "where a.SEQ_SAGRES is not null and (a.DATAE <= '")
                           + periodo.sqlFim() + QStringLiteral("')") + Filtro(QStringLiteral("b"))
                           + QStringLiteral(" group by 1,2,3,4,5,6,7 ");
    // Credit lines carry "C": with the debit's "D" a credit equal to a debit line would be
    // merged away by the union and the journal would lose an entry.
    const auto selecao = [&](const QString &dc, const QString &coluna) {
        return QStringLiteral("select a.BALCO, '") + dc + QStringLiteral("' as D_C, a.SEQ_SAGRES, a.DATAE, ")
               + kUnidadeOrcamentaria
               + QStringLiteral(", ") + documento + QStringLiteral(", ") + tipoDocumento
               + QStringLiteral(", cast(sum(a.") + coluna + QStringLiteral(") as varchar(24)) as VALOR") + origem
               + QStringLiteral("having cast(sum(a.") + coluna + QStringLiteral(") as numeric(14,2)) > 0 ");
    };
    // In journal order: sequence, date, debits before credits.
    const QString sql = selecao(QStringLiteral("D"), QStringLiteral("DEBIT")) + QStringLiteral(" union ")
                        + selecao(QStringLiteral("C"), QStringLiteral("CREDI"))
                        + QStringLiteral(" order by 3, 4, 2 desc, 1, 5, 6, 7");

    DescricaoPAD d = Descricao(u"TCE_4111.txt");
    Calcula(d.campos, u"HISTORICO", [&historicos](const RegistroConsulta &l) {
        return historicos.value(l.inteiro(QStringLiteral("SEQ_SAGRES")));
    });
    GravaArquivo(ArquivoDe(d, QStringLiteral("3.1. LIVRO DIÁRIO GERAL(ARQUIVOS COMPLEMENTARES) "),
                           [](const RegistroConsulta &l) {
                               return QStringLiteral("SEQUENCIAL: ") + l.texto(QStringLiteral("SEQ_SAGRES"))
                                      + QStringLiteral(", CONTA: ") + l.texto(QStringLiteral("BALCO"));
                           }),
                 sql, d.campos);
}

void TdmPAD::CADASTRO()
{
    struct Pessoa
    {
        const char *alias;
        const char *coluna;
        const char *nome;
        const char *segundo; // second column of the person, with its name; null: none
        const char *segundoNome;
    };
    static const Pessoa pessoas[] = {
        {"b", "CODIF_RESPENTE", "NOME_RESPENTE", "CARGO", "CARGO_RESPENTE"},
        {"c", "CODIF_RESPENTE_EPOCA", "NOME_RESPENTE_EPOCA", "CARGO", "CARGO_RESPENTE_EPOCA"},
        {"d", "CODIF_EMPRESA_PREST", "NOME_EMPRESA_PREST", "TELEF", "TELEF_EMPRESA_PREST"},
        {"e", "CODIF_RESPEMP_PREST", "NOME_RESPEMP_PREST", nullptr, nullptr},
        {"f", "CODIF_RESPGERADADOS", "NOME_RESPGERADADOS", "CARGO", "CARGO_RESPGERADADOS"},
        {"g", "CODIF_CONTABILISTA", "NOME_CONTABILISTA", "CRCINSC", "CRCINSC_CONTABILISTA"},
        {"h", "CODIF_CONTRINT", "NOME_CONTRINT", "CARGO", "CARGO_CONTRINT"},
    };
    QString colunas = QStringLiteral("select a.SEQUENCIA, a.OBS, a.OBS30");
    QString juncoes;
    for (const Pessoa &p : pessoas) {
        const QString alias = QLatin1String(p.alias);
        colunas += QStringLiteral(", ") + alias + QStringLiteral(".NOME as ") + QLatin1String(p.nome);
        if (p.segundo)
            colunas += QStringLiteral(", ") + alias + QLatin1Char('.') + QLatin1String(p.segundo) + QStringLiteral(" as ")
                       + QLatin1String(p.segundoNome);
        juncoes += QStringLiteral(" left join DESFOR ") + alias + QStringLiteral(" on ") + alias
                   + QStringLiteral(".CODIF = a.") + QLatin1String(p.coluna);
    }
    // In register order, so that the read-me takes the observation of a known row.
    const QString sql = colunas + QStringLiteral(" from TCERS_CADASTRO a") + juncoes
                        + QStringLiteral(" where a.SEQUENCIA is not null ") + Filtro(QStringLiteral("a"))
                        + QStringLiteral(" order by a.SEQUENCIA");

    const QString inicio = DataNumerica(periodo.inicio), fim = DataNumerica(periodo.fim);
    const auto fixo = [](const QString &valor) { return [valor](const RegistroConsulta &) { return valor; }; };
    DescricaoPAD d = Descricao(u"CADASTRO.txt");
    Calcula(d.campos, u"DATA_INICIO", fixo(inicio));
    Calcula(d.campos, u"DATA_FIM", fixo(fim));
    Calcula(d.campos, u"DATA_GERACAO", [](const RegistroConsulta &) { return DataNumerica(QDate::currentDate()); });
    Calcula(d.campos, u"CNPJ", fixo(CNPJ));
    Calcula(d.campos, u"NOME_ENTIDADE", fixo(NOMEENTIDADE));
    m_obsLeiame.clear();
    GravaArquivo(ArquivoDe(d, QStringLiteral("4.1. CADASTRO(ARQUIVOS SUPLEMENTARES) "),
                           [](const RegistroConsulta &l) {
                               return QStringLiteral("SEQUENCIA: ") + l.texto(QStringLiteral("SEQUENCIA"));
                           }),
                 sql, [this, &d](const RegistroConsulta &l, SaidaPAD &saida) {
                     m_obsLeiame = l.texto(QStringLiteral("OBS"));
                     saida.registro(d.campos);
                 });
}

void TdmPAD::LEIAME()
{
    // One record: the register's long observation, or a short text when it has none.
    const DescricaoPAD d = Descricao(u"LEIAME.txt");
    const int largura = d.campos.front().largura;
    GravaArquivo(ArquivoDe(d, QStringLiteral("4.2. LEIAME(ARQUIVOS SUPLEMENTARES) ")),
                 [this, largura](SaidaPAD &saida, const std::function<void()> &) {
                     const bool temObs = !m_obsLeiame.trimmed().isEmpty();
                     saida.monta([&](MontadorLinha &m) {
                         if (temObs)
                             m.texto(largura, m_obsLeiame);
                         else
                             m.texto(100, QStringLiteral("Sem Informações"));
                     });
                     return true;
                 });
}

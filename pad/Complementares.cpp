// The extra-budgetary balances, the general journal, the register of the persons responsible
// and the read-me file that goes with them.
#include "common/Cp1252.h"
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

#include <QHash>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
// The budget unit of an account line: the entity's own for analytic accounts.
const QString kUnidadeOrcamentaria = QStringLiteral("CASE WHEN C.TIPO = 'A' THEN B.TIPO_TCE4 ELSE '0000' END AS UNIORCAM");

// Events whose document number carries the document's year.
const QStringList kEventosDocumentoAno = {
    QStringLiteral("2.R.001"), QStringLiteral("2.R.002"),   QStringLiteral("2.R.005"),   QStringLiteral("2.R.007"),
    QStringLiteral("2.R.009"), QStringLiteral("2.R.055.1"), QStringLiteral("2.R.055.2"),
};
// Events of document type '2'; TipoDocumento looks at this list only for events missing from
// kEventosDocumentoAno.
const QStringList kEventosTipo2 = {
    QStringLiteral("3.R.040"), QStringLiteral("3.R.041"), QStringLiteral("3.R.044"),  QStringLiteral("3.R.046"),
    QStringLiteral("3.R.047"), QStringLiteral("3.R.048"), QStringLiteral("3.R.049"),  QStringLiteral("3.R.510"),
    QStringLiteral("3.R.0511"), QStringLiteral("3.R.052"), QStringLiteral("3.R.055"), QStringLiteral("4.R.27"),
};
// Events of document type '3', consulted last; an event in none of the three lists gets '0'.
const QStringList kEventosTipo3 = {
    QStringLiteral("3.R.004"), QStringLiteral("3.R.009"),   QStringLiteral("3.R.013"), QStringLiteral("3.R.014"),
    QStringLiteral("3.R.016"), QStringLiteral("3.R.018"),   QStringLiteral("3.R.020"), QStringLiteral("3.R.020.1"),
    QStringLiteral("3.R.021"), QStringLiteral("3.R.022"),   QStringLiteral("3.R.023"), QStringLiteral("3.R.025"),
    QStringLiteral("3.R.030"), QStringLiteral("3.R.054"),
};

// A byte of the database's code page, whose order its texts sort in.
int ByteBanco(QChar c)
{
    // ASCII characters are their own byte; any other character is looked up in the code page.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    const int b = CodigoCp1252(u);
    // A character the code page cannot hold sorts as '?'.
    return b < 0 ? '?' : b;
}

// Two texts as the database compares them: the shorter padded with spaces ("A" equals "A ").
int ComparaTexto(QStringView a, QStringView b)
{
    // The shorter text is padded with spaces, so a character below space sorts before the end of a
    // text. For example, "A" against "A" followed by a tab compares a space (32) with the tab (9),
    // so "A" comes second.
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < a.size() ? ByteBanco(a[i]) : ' ';
        const int y = i < b.size() ? ByteBanco(b[i]) : ' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// A null before any text.
int ComparaTexto(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return ComparaTexto(QStringView(*a), QStringView(*b));
}

// The document type of an event ('0' for none of the lists), the first list that holds it.
char TipoDocumento(QString evento)
{
    // Built once, on first use. Lists are read in type order and existing entries are never
    // replaced, so an event listed twice keeps the lower type.
    static const QHash<QString, char> tipos = [] {
        QHash<QString, char> t;
        const std::pair<const QStringList *, char> listas[] = {
            {&kEventosDocumentoAno, '1'}, {&kEventosTipo2, '2'}, {&kEventosTipo3, '3'}};
        for (const auto &[lista, tipo] : listas)
            for (const QString &e : *lista)
                if (!t.contains(e))
                    t.insert(e, tipo);
        return t;
    }();
    // The database's IN compares with trailing spaces ignored.
    while (evento.endsWith(QLatin1Char(' ')))
        evento.chop(1);
    // Only trailing spaces are removed; an event with leading spaces falls back to '0'.
    return tipos.value(evento, '0');
}

// One line of the journal as the file writes it.
class RegistroDiario : public RegistroConsulta
{
public:
    // Indices into valores; their order matches the field list built in the constructor, which is
    // how valorIndice answers by name lookups.
    enum Coluna { Conta, DebitoCredito, Sequencia, Data, Unidade, Documento, Tipo, Valor, Total };
    RegistroDiario()
    {
        // One column set shared by all instances, built on the first construction. Valor is
        // declared as text because the merged amount is written through CentavosParaTexto.
        static const ColunasConsulta colunas = [] {
            QSqlRecord r;
            for (const auto &[nome, tipo] : {std::pair{"BALCO", QMetaType::QString}, {"D_C", QMetaType::QString},
                                             {"SEQ_SAGRES", QMetaType::LongLong}, {"DATAE", QMetaType::QDate},
                                             {"UNIORCAM", QMetaType::QString}, {"NDOC", QMetaType::QString},
                                             {"TIPO_DOC", QMetaType::QString}, {"VALOR", QMetaType::QString}})
                r.append(QSqlField(QLatin1String(nome), QMetaType(tipo)));
            ColunasConsulta c;
            c.define(r);
            return c;
        }();
        // A pointer to the static set, so copies of the record share it.
        m_colunas = &colunas;
    }
    const ColunasConsulta &colunas() const override { return *m_colunas; }
    QVariant valorIndice(int i) const override { return valores[i]; }
    QVariant valores[Total];

private:
    const ColunasConsulta *m_colunas;
};

// The lines of one journal entry (a sequence on a date) merged as the court reads them: one
// line per account, budget unit, document and document type, debits before credits, each
// side only where its sum is above zero.
class LancamentosDiario
{
public:
    // Always false before the first inicia, so the first row starts a new entry.
    bool mesmoLancamento(qint64 sequencia, const QDate &data) const
    {
        return m_iniciado && sequencia == m_sequencia && data == m_data;
    }
    // Discards any lines not yet written; the caller must call escreve first.
    void inicia(qint64 sequencia, const QDate &data)
    {
        m_iniciado = true;
        m_sequencia = sequencia;
        m_data = data;
        m_linhas.clear();
    }
    // The document type is derived from the event here, so lines with different events but the
    // same type can still merge.
    void inclui(const QString &conta, std::optional<QString> unidade, const QString &evento,
                const std::optional<QString> &ano, std::optional<QString> documento, qint64 debito, qint64 credito)
    {
        const char tipo = TipoDocumento(evento);
        // For type '1' the document becomes the year text followed directly by the number, and it
        // becomes null when either part is null.
        if (tipo == '1')
            documento = ano && documento ? std::optional(*ano + *documento) : std::nullopt;
        m_linhas.push_back({conta, std::move(unidade), std::move(documento), tipo, debito, credito});
    }
    // The merged lines, in the file's order; the entry is then empty.
    template <typename Escreve> void escreve(Escreve &&escreveRegistro)
    {
        if (m_linhas.empty())
            return;
        // The sort brings equal keys next to each other for the merge, with nulls first as
        // ComparaTexto orders them.
        std::stable_sort(m_linhas.begin(), m_linhas.end(),
                         [](const Linha &a, const Linha &b) { return Compara(a, b) < 0; });
        // In-place compaction: n counts the merged lines kept so far. A line equal to the last
        // kept one adds its debit and credit to that line; for example, debits 100 and 50 on one
        // key become a single debit of 150.
        std::size_t n = 0;
        for (std::size_t i = 0; i < m_linhas.size(); ++i) {
            if (n > 0 && Compara(m_linhas[n - 1], m_linhas[i]) == 0) {
                m_linhas[n - 1].debito += m_linhas[i].debito;
                m_linhas[n - 1].credito += m_linhas[i].credito;
            } else {
                m_linhas[n++] = std::move(m_linhas[i]);
            }
        }
        // The merged lines replace the originals in place; the debit and credit passes below only
        // read them.
        m_linhas.resize(n);
        // One record is reused for every line; sequence and date are the same for the whole entry.
        RegistroDiario r;
        r.valores[RegistroDiario::Sequencia] = m_sequencia;
        r.valores[RegistroDiario::Data] = m_data;
        // All debits are written first, then all credits. A line keeps both sums without netting:
        // debit 100 and credit 30 give a D line of 100 and a C line of 30.
        for (const bool debito : {true, false}) {
            r.valores[RegistroDiario::DebitoCredito] = debito ? QStringLiteral("D") : QStringLiteral("C");
            for (const Linha &l : m_linhas) {
                const qint64 valor = debito ? l.debito : l.credito;
                // Sums of zero or below are skipped.
                if (valor <= 0)
                    continue;
                r.valores[RegistroDiario::Conta] = l.conta;
                r.valores[RegistroDiario::Unidade] = l.unidade ? QVariant(*l.unidade) : QVariant();
                r.valores[RegistroDiario::Documento] = l.documento ? QVariant(*l.documento) : QVariant();
                r.valores[RegistroDiario::Tipo] = QString(QLatin1Char(l.tipo));
                r.valores[RegistroDiario::Valor] = CentavosParaTexto(valor);
                escreveRegistro(r);
                // Counts across every entry; inicia does not reset it.
                ++m_escritas;
            }
        }
        m_linhas.clear();
    }
    int escritas() const { return m_escritas; }

private:
    struct Linha
    {
        QString conta;
        std::optional<QString> unidade, documento;
        char tipo;
        qint64 debito, credito;
    };
    // Orders by account, then budget unit, then document, each compared the way the database
    // compares text, and then by type character.
    static int Compara(const Linha &a, const Linha &b)
    {
        if (const int c = ComparaTexto(QStringView(a.conta), QStringView(b.conta)))
            return c;
        if (const int c = ComparaTexto(a.unidade, b.unidade))
            return c;
        if (const int c = ComparaTexto(a.documento, b.documento))
            return c;
        return a.tipo == b.tipo ? 0 : (a.tipo < b.tipo ? -1 : 1);
    }

    bool m_iniciado = false;
    qint64 m_sequencia = 0;
    QDate m_data;
    std::vector<Linha> m_linhas;
    int m_escritas = 0;
};

// Day, month and year as eight digits with no separators.
QString DataNumerica(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}
} // namespace

// Closing balances of the twelfth month for extra-budgetary accounts, skipping zero balances.
// IDENT is 'R' for a positive balance and 'D' for a negative one, and the balance is passed as
// text.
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
    // seen. Of several texts of one sequence the lowest is taken, the same every run (a null
    // one sorts first: no text); its line breaks are taken out, joining its lines.
    QHash<qint64, QString> historicos;
    PercorreLinhas(QStringLiteral("select SEQ_SAGRES, min(DISCRI) as DISCRI, count(*) - count(DISCRI) as NULOS "
                                  "from CONDIA_TCE where SEQ_SAGRES is not null group by SEQ_SAGRES"),
                   [&historicos](const RegistroConsulta &l) {
                       // NULOS counts a sequence's null texts; any null at all makes its history
                       // empty, even when other rows have text.
                       historicos.insert(l.inteiro(QStringLiteral("SEQ_SAGRES")),
                                         l.inteiro(QStringLiteral("NULOS")) > 0
                                             ? QString()
                                             : RemoveQuebras(l.texto(QStringLiteral("DISCRI"))));
                   });

    // The entries as they are, in sequence and date order: classifying the events inside the
    // engine's grouping cost several times the query itself, so each sequence's lines are
    // classified, merged and ordered here.
    const QString sql = QStringLiteral("select a.SEQ_SAGRES, a.DATAE, a.BALCO, ") + kUnidadeOrcamentaria
                        + QStringLiteral(", a.EVENTO, a.ANO_DOC, a.NDOC, a.DEBIT, a.CREDI "
                                         "from CONDIA_TCE a inner join TABEMPRESA b on b.EMPRESA = a.UG "
                                         "inner join CONPLA_TCE c on c.BALCO = a.BALCO "
                                         "where a.SEQ_SAGRES is not null and (a.DATAE <= '")
                        + periodo.sqlFim() + QStringLiteral("')") + Filtro(QStringLiteral("b"))
                        + QStringLiteral(" order by 1, 2");
    m_consultaAtual = sql;

    DescricaoPAD d = Descricao(u"TCE_4111.txt");
    // A sequence with no loaded history gets an empty text, which is QHash::value's default.
    Calcula(d.campos, u"HISTORICO", [&historicos](const RegistroConsulta &l) {
        return historicos.value(l.inteiro(QStringLiteral("SEQ_SAGRES")));
    });
    const ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("3.1. LIVRO DIÁRIO GERAL(ARQUIVOS COMPLEMENTARES) "),
                                         [](const RegistroConsulta &l) {
                                             return QStringLiteral("SEQUENCIAL: ") + l.texto(QStringLiteral("SEQ_SAGRES"))
                                                    + QStringLiteral(", CONTA: ") + l.texto(QStringLiteral("BALCO"));
                                         });
    // The producer reports a file with content only when the query returned rows and at least one
    // merged line was written.
    GravaArquivo(arquivo, [&](SaidaPAD &saida, const std::function<void()> &grava) {
        LancamentosDiario diario;
        // A column index of -1 marks that no row has been read yet; the indices are looked up
        // once, on the first row.
        int iSeq = -1, iData, iConta, iUnidade, iEvento, iAno, iDoc, iDebito, iCredito;
        // The output is pointed at the merged record only while it is written, because that record
        // is local to LancamentosDiario::escreve.
        const auto escreve = [&] {
            diario.escreve([&](const RegistroConsulta &registro) {
                saida.defineAtual(&registro);
                saida.registro(d.campos);
                saida.defineAtual(nullptr);
            });
        };
        const bool temLinhas = PercorreLinhas(
            sql,
            [&](const RegistroConsulta &l) {
                if (iSeq < 0) {
                    iSeq = l.indice(QStringLiteral("SEQ_SAGRES"));
                    iData = l.indice(QStringLiteral("DATAE"));
                    iConta = l.indice(QStringLiteral("BALCO"));
                    iUnidade = l.indice(QStringLiteral("UNIORCAM"));
                    iEvento = l.indice(QStringLiteral("EVENTO"));
                    iAno = l.indice(QStringLiteral("ANO_DOC"));
                    iDoc = l.indice(QStringLiteral("NDOC"));
                    iDebito = l.indice(QStringLiteral("DEBIT"));
                    iCredito = l.indice(QStringLiteral("CREDI"));
                }
                const qint64 seq = l.valorIndice(iSeq).toLongLong();
                const QDate data = l.dataIndice(iData);
                // A change of sequence or date closes the entry. This relies on the query's
                // ordering by sequence and date, which keeps each entry's rows together.
                if (!diario.mesmoLancamento(seq, data)) {
                    escreve();
                    diario.inicia(seq, data);
                }
                const QVariant ano = l.valorIndice(iAno), documento = l.valorIndice(iDoc);
                const QVariant unidade = l.valorIndice(iUnidade);
                diario.inclui(l.textoIndice(iConta), unidade.isNull() ? std::nullopt : std::optional(unidade.toString()),
                              l.textoIndice(iEvento), ano.isNull() ? std::nullopt : std::optional(ano.toString()),
                              documento.isNull() ? std::nullopt : std::optional(documento.toString()),
                              l.centavosIndice(iDebito), l.centavosIndice(iCredito));
            },
            grava);
        // The last entry is written here, because no later row triggers it.
        escreve();
        return temLinhas && diario.escritas() > 0;
    });
}

void TdmPAD::CADASTRO()
{
    // One person of the register: a DESFOR join under alias, linked through coluna, with NOME
    // selected under nome.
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
    // Left joins keep a register row even when any of its persons has no DESFOR record; the fields
    // of that person are then null.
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

    // Both period dates are computed once and written unchanged on every record.
    const QString inicio = DataNumerica(periodo.inicio), fim = DataNumerica(periodo.fim);
    // Makes a field writer that returns the captured value for every row.
    const auto fixo = [](const QString &valor) { return [valor](const RegistroConsulta &) { return valor; }; };
    DescricaoPAD d = Descricao(u"CADASTRO.txt");
    Calcula(d.campos, u"DATA_INICIO", fixo(inicio));
    Calcula(d.campos, u"DATA_FIM", fixo(fim));
    // Evaluated for each record as it is written, so the current date is used rather than a value
    // fixed in advance.
    Calcula(d.campos, u"DATA_GERACAO", [](const RegistroConsulta &) { return DataNumerica(QDate::currentDate()); });
    Calcula(d.campos, u"CNPJ", fixo(CNPJ));
    Calcula(d.campos, u"NOME_ENTIDADE", fixo(NOMEENTIDADE));
    // Cleared first, so that a run with no register rows leaves no observation for LEIAME.
    m_obsLeiame.clear();
    GravaArquivo(ArquivoDe(d, QStringLiteral("4.1. CADASTRO(ARQUIVOS SUPLEMENTARES) "),
                           [](const RegistroConsulta &l) {
                               return QStringLiteral("SEQUENCIA: ") + l.texto(QStringLiteral("SEQUENCIA"));
                           }),
                 sql, [this, &d](const RegistroConsulta &l, SaidaPAD &saida) {
                     // Each row overwrites the previous one, so the last row in SEQUENCIA order is
                     // the one kept. LEIAME reads this value, so CADASTRO must run before it.
                     m_obsLeiame = l.texto(QStringLiteral("OBS"));
                     saida.registro(d.campos);
                 });
}

void TdmPAD::LEIAME()
{
    // One record: the register's long observation, or a short text when it has none.
    const DescricaoPAD d = Descricao(u"LEIAME.txt");
    // The observation takes the width of the file's first field; the fallback text below uses a
    // fixed width of 100.
    const int largura = d.campos.front().largura;
    GravaArquivo(ArquivoDe(d, QStringLiteral("4.2. LEIAME(ARQUIVOS SUPLEMENTARES) ")),
                 [this, largura](SaidaPAD &saida, const std::function<void()> &) {
                     // An observation of only spaces counts as none.
                     const bool temObs = !m_obsLeiame.trimmed().isEmpty();
                     saida.monta([&](MontadorLinha &m) {
                         if (temObs)
                             m.texto(largura, m_obsLeiame);
                         else
                             m.texto(100, QStringLiteral("Sem Informações"));
                     });
                     // Always reports content, so the file gets its one record even when the
                     // observation is empty.
                     return true;
                 });
}

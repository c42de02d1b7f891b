// The revenue balance (forecasts and receipts to date per revenue code, then the tree of
// deductions) and the monthly revenue file (receipts per month, forecasts per bimonth).
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace {
// The part of a code that a revenue code of the row's level stands for: codes sharing it
// are summed into the row. Level 11 compares whole codes; a level outside 1 to 11 matches
// nothing, so its amounts are zero.
QString Prefixo(const QString &alias)
{
    return QStringLiteral("DECODE(") + alias
           + QStringLiteral(".NIVEL, 1, 1, 2, 2, 3, 3, 4, 4, 5, 7, 6, 10, 7, 13, 8, 16, 9, 19, 10, 22, 11, 26)");
}

// `x.CODRE` matches revenue row `a` at `a`'s level. The STARTING WITH lets the database walk
// the code index instead of reading every row for every revenue code.
QString Casa(const QString &x, const QString &a)
{
    const QString parte = QStringLiteral("SUBSTRING(") + a + QStringLiteral(".CODRE FROM 1 FOR ") + Prefixo(a)
                          + QStringLiteral(")");
    return x + QStringLiteral(".CODRE STARTING WITH ") + parte + QStringLiteral(" AND SUBSTRING(") + x
           + QStringLiteral(".CODRE FROM 1 FOR ") + Prefixo(a) + QStringLiteral(") = ") + parte;
}


QString Data(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}

const QString kCodigoDeducoes = QStringLiteral("90000.00.00.00.00.00.00");
const char *const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char *const kPrevisaoMensal[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                       "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

// Synthetic codes are always written; analytic ones only with an account sheet's resource.
bool LinhaEscrita(const RegistroConsulta &l)
{
    const QString tipo = l.texto(QStringLiteral("TIPO")).trimmed();
    return tipo == QLatin1String("S")
           || (tipo == QLatin1String("A") && l.texto(QStringLiteral("RECURSO_VINCULADO")) != QLatin1String("0000"));
}

// The four columns that tie a monthly amount to its line.
QString ChaveReceita(const RegistroConsulta &l)
{
    return l.texto(QStringLiteral("CODRE")).trimmed() + QChar(0x1f) + l.texto(QStringLiteral("UNIORCAM")).trimmed()
           + QChar(0x1f) + l.texto(QStringLiteral("RECURSO_VINCULADO")).trimmed() + QChar(0x1f)
           + l.texto(QStringLiteral("CODRE_REF")).trimmed();
}

// The number of leading characters of a code that a chart row of that level stands for, as
// Prefixo writes it; 0 for a level outside 1 to 11, which matches nothing.
int TamanhoPrefixo(const RegistroConsulta &l)
{
    static const int tamanhos[] = {1, 2, 3, 4, 7, 10, 13, 16, 19, 22, 26};
    if (l.nulo(QStringLiteral("NIVEL")))
        return 0;
    const qint64 nivel = l.inteiro(QStringLiteral("NIVEL"));
    return nivel >= 1 && nivel <= 11 ? tamanhos[nivel - 1] : 0;
}

// Casa() on texts: `codigo` starts with the chart code's first `tamanho` characters, and its
// own first `tamanho` equal them as the database compares (trailing spaces ignored).
bool CasaCodigo(const QString &codigo, const QString &receita, int tamanho)
{
    if (tamanho <= 0)
        return false;
    const QStringView parte = QStringView(receita).left(tamanho);
    if (!codigo.startsWith(parte))
        return false;
    for (qsizetype i = parte.size(); i < std::min<qsizetype>(tamanho, codigo.size()); ++i)
        if (codigo[i] != QLatin1Char(' '))
            return false;
    return true;
}
} // namespace

// The pieces shared by the revenue statements: the revenue rows of the chart and the
// deduction rows of the procedure, each with its budget unit and resource.
struct TdmPAD::ConsultasReceita
{
    const TdmPAD &pad;

    // The revenue rows: `colunas` after the code, `A` the chart row.
    QString receitas(const QString &colunas) const
    {
        return QStringLiteral("SELECT A.CODRE, ") + colunas
               + QStringLiteral(" FROM RECTAB A WHERE A.CODRE NOT STARTING WITH '9'");
    }
    // The sheet of an analytic revenue code: the lowest one when several match.
    QString daFicha(const QString &coluna) const
    {
        return QStringLiteral("CASE WHEN A.TIPO = 'A' THEN COALESCE((SELECT FIRST 1 ") + coluna
               + QStringLiteral(" FROM RECDIS D WHERE ") + Casa(QStringLiteral("D"), QStringLiteral("A"))
               + QStringLiteral(" ORDER BY D.FICHA), '0000') ELSE '0000' END");
    }
    QString unidade() const { return daFicha(QStringLiteral("D.TIPO_TCE")); }
    QString recurso() const { return daFicha(pad.RecursoFicha(QStringLiteral("D"))); }

    // The procedure's rows for a range, with their sheet `D`.
    static QString deducoes(const QDate &inicio, const QDate &fim)
    {
        return QStringLiteral(" FROM RECEITA_NIVEL_DEDUCOES_TCE(") + Data(inicio) + QStringLiteral(", ") + Data(fim)
               + QStringLiteral(") P INNER JOIN RECDIS D ON D.FICHA = P.FICHA");
    }
    // The eleven levels of each of those rows, each with the chart row `T` of its code: the
    // procedure runs once for all of them.
    static QString niveis(const QDate &inicio, const QDate &fim)
    {
        QStringList k;
        for (int n = 1; n <= 11; ++n)
            k << QStringLiteral("SELECT %1 AS K FROM RDB$DATABASE").arg(n);
        return deducoes(inicio, fim) + QStringLiteral(" CROSS JOIN (") + k.join(QStringLiteral(" UNION ALL "))
               + QStringLiteral(") K INNER JOIN RECTAB T ON ") + codigo() + QStringLiteral(" STARTING WITH '9' AND T.CODRE = SUBSTRING(")
               + codigo() + QStringLiteral(" FROM 2) WHERE ") + codigo() + QStringLiteral(" IS NOT NULL");
    }
    // The level's code and name.
    static QString codigo() { return porNivel(QStringLiteral("P.N")); }
    static QString nome() { return porNivel(QStringLiteral("P.NOME")); }
    static QString porNivel(const QString &coluna)
    {
        QString decode = QStringLiteral("DECODE(K.K");
        for (int n = 1; n <= 11; ++n)
            decode += QStringLiteral(", %1, ").arg(n) + coluna + QString::number(n);
        return decode + QLatin1Char(')');
    }
    static QString referencia() { return QStringLiteral("CASE WHEN T.TIPO = 'A' THEN COALESCE(P.CODRE_REF, '0') ELSE '0' END"); }
    static QString unidadeDeducao()
    {
        return QStringLiteral("CASE WHEN T.TIPO = 'A' THEN COALESCE(D.TIPO_TCE, '0000') ELSE '0000' END");
    }
};

// The amounts of each code of an account sheet, a forecast or a budget line, before they are
// summed into the chart rows: one pass over each table, instead of subqueries that read the
// receipts again for every chart row and every month.
struct TdmPAD::SomasReceita
{
    struct Valores
    {
        std::array<qint64, 12> realizadoMes{}; // the entity's receipts in each month of the year
        qint64 realizadoAte = 0;               // the entity's receipts up to the period's end
        qint64 orcado = 0;                     // the entity's initial forecast
        qint64 alteradoAte = 0;                // the entity's forecast changes up to the period's end
        std::array<qint64, 12> alteradoMes{};  // every sheet's forecast changes by month, any year
        std::array<qint64, 12> previsaoMes{};  // the monthly forecast
    };
    QHash<QString, Valores> porCodigo;

    // The sum of one amount over the codes the chart row matches at its level.
    template <typename Campo> qint64 soma(const RegistroConsulta &receita, Campo &&campo) const
    {
        const int tamanho = TamanhoPrefixo(receita);
        const QString codigo = receita.texto(QStringLiteral("CODRE"));
        qint64 total = 0;
        for (auto it = porCodigo.cbegin(); it != porCodigo.cend(); ++it)
            if (CasaCodigo(it.key(), codigo, tamanho))
                total += campo(*it);
        return total;
    }
};

const TdmPAD::SomasReceita &TdmPAD::SomasDaReceita()
{
    if (m_somasReceita)
        return *m_somasReceita;
    auto somas = std::make_shared<SomasReceita>();
    auto &porCodigo = somas->porCodigo;
    const int ano = ANO.toInt();
    const QDate fim = periodo.fim;
    // A null code matches no chart row; receipts and changes without a date count nowhere.
    // The receipts summed per sheet and day before the sheets are joined: the engine groups
    // the large table along its index.
    PercorreLinhas(QStringLiteral("SELECT D.CODRE, R.DTREC, ") + Exato(QStringLiteral("R.VALOR"), QStringLiteral("VALOR"))
                       + QStringLiteral(" FROM (SELECT FICHA, DTREC, SUM(VAREC) AS VALOR FROM RECEIT WHERE DTREC IS NOT "
                                        "NULL GROUP BY FICHA, DTREC) R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                                        "WHERE D.CODRE IS NOT NULL")
                       + Filtro(QStringLiteral("D")),
                   [&](const RegistroConsulta &l) {
                       SomasReceita::Valores &v = porCodigo[l.texto(QStringLiteral("CODRE"))];
                       const QDate data = l.data(QStringLiteral("DTREC"));
                       const qint64 valor = l.centavos(QStringLiteral("VALOR"));
                       if (data.year() == ano)
                           v.realizadoMes[data.month() - 1] += valor;
                       if (data <= fim)
                           v.realizadoAte += valor;
                   });
    PercorreLinhas(QStringLiteral("SELECT O.CODRE, ") + Exato(QStringLiteral("O.TOTOR"), QStringLiteral("VALOR"))
                       + QStringLiteral(" FROM RECORC O WHERE O.CODRE IS NOT NULL") + Filtro(QStringLiteral("O")),
                   [&](const RegistroConsulta &l) {
                       porCodigo[l.texto(QStringLiteral("CODRE"))].orcado += l.centavos(QStringLiteral("VALOR"));
                   });
    PercorreLinhas(QStringLiteral("SELECT D.CODRE, L.DTLAN, ") + Exato(QStringLiteral("SUM(L.VALOR)"), QStringLiteral("VALOR"))
                       + QStringLiteral(" FROM RECDIS D INNER JOIN RECALP L ON L.FICHA = D.FICHA WHERE D.CODRE IS NOT NULL "
                                        "AND L.DTLAN IS NOT NULL")
                       + Filtro(QStringLiteral("D")) + QStringLiteral(" GROUP BY D.FICHA, D.CODRE, L.DTLAN"),
                   [&](const RegistroConsulta &l) {
                       if (l.data(QStringLiteral("DTLAN")) <= fim)
                           porCodigo[l.texto(QStringLiteral("CODRE"))].alteradoAte += l.centavos(QStringLiteral("VALOR"));
                   });
    // The bimonths' forecast changes are every entity's, as the monthly file always took them.
    PercorreLinhas(QStringLiteral("SELECT D.CODRE, EXTRACT(MONTH FROM L.DTLAN) AS MES, ")
                       + Exato(QStringLiteral("SUM(L.VALOR)"), QStringLiteral("VALOR"))
                       + QStringLiteral(" FROM RECDIS D INNER JOIN RECALP L ON L.FICHA = D.FICHA WHERE D.CODRE IS NOT NULL "
                                        "AND L.DTLAN IS NOT NULL GROUP BY D.FICHA, D.CODRE, 2"),
                   [&](const RegistroConsulta &l) {
                       porCodigo[l.texto(QStringLiteral("CODRE"))].alteradoMes[l.inteiro(QStringLiteral("MES")) - 1] +=
                           l.centavos(QStringLiteral("VALOR"));
                   });
    QString colunas;
    for (const char *coluna : kPrevisaoMensal)
        colunas += QStringLiteral(", ") + Exato(QLatin1String(coluna), QLatin1String(coluna));
    PercorreLinhas(QStringLiteral("SELECT PR.CODRE") + colunas + QStringLiteral(" FROM PREREC PR WHERE PR.CODRE IS NOT NULL"),
                   [&](const RegistroConsulta &l) {
                       SomasReceita::Valores &v = porCodigo[l.texto(QStringLiteral("CODRE"))];
                       for (int m = 0; m < 12; ++m)
                           v.previsaoMes[m] += l.centavos(QLatin1String(kPrevisaoMensal[m]));
                   });
    m_somasReceita = somas;
    return *m_somasReceita;
}

QString TdmPAD::RecursoFicha(const QString &alias) const
{
    return ParamSIAPC == QLatin1String("F") ? alias + QStringLiteral(".FONCODIGO")
                                            : QStringLiteral("SUBSTRING(") + alias
                                                  + QStringLiteral(".VINGRUPO FROM 3 FOR 1) || ") + alias
                                                  + QStringLiteral(".VINCODIGO");
}

void TdmPAD::DefineRecursosReceita()
{
    const ConsultasReceita c{*this};
    campo_RECURSO_VINCULADO = c.recurso() + QStringLiteral(" AS RECURSO_VINCULADO");
    campo_RECURSO_VINCULADO_EXTRA = QStringLiteral("CASE WHEN T.TIPO = 'A' THEN COALESCE(") + RecursoFicha(QStringLiteral("D"))
                                    + QStringLiteral(", '0000') ELSE '0000' END AS RECURSO_VINCULADO");
}

void TdmPAD::VerificaReceitas(const QString &arquivo)
{
    const QString solucaoPlano =
        QStringLiteral("Corrija o código de receita no módulo Contas, no plano de contas da receita.");
    Consulta q(m_dm.conexao());
    q.abre(QStringLiteral("SELECT CODRE, NIVEL FROM RECTAB WHERE CODRE NOT STARTING WITH '9' ORDER BY CODRE"));
    while (q.proxima()) {
        const QString codigo = q.texto(QStringLiteral("CODRE"));
        const auto invalido = [](QChar c) { return !c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(' '); };
        if (std::any_of(codigo.cbegin(), codigo.cend(), invalido))
            cdsXML_Erros.IncluiErro(QStringLiteral("REC_02"), solucaoPlano,
                                    QStringLiteral("Código de receita com caracteres que não são algarismos: o "
                                                   "arquivo leva só os seus algarismos."),
                                    QStringLiteral("RECEITA: ") + codigo, arquivo);
        const qint64 nivel = q.nulo(QStringLiteral("NIVEL")) ? 0 : q.inteiro(QStringLiteral("NIVEL"));
        if (nivel < 1 || nivel > 11)
            cdsXML_Erros.IncluiErro(QStringLiteral("REC_03"), solucaoPlano,
                                    QStringLiteral("Código de receita sem nível de 1 a 11: os seus valores vão zerados."),
                                    QStringLiteral("RECEITA: ") + codigo, arquivo);
    }
    q.fecha();

    q.abre(QStringLiteral("SELECT DISTINCT L.FICHA FROM RECALP L INNER JOIN RECDIS D ON D.FICHA = L.FICHA WHERE "
                          "L.DTLAN IS NULL")
           + Filtro(QStringLiteral("D")) + QStringLiteral(" ORDER BY 1"));
    while (q.proxima())
        cdsXML_Erros.IncluiErro(QStringLiteral("REC_04"),
                                QStringLiteral("Informe a data da alteração de previsão da ficha de receita no módulo "
                                               "Contas."),
                                QStringLiteral("Alteração de previsão sem data: fica fora da previsão atualizada e da "
                                               "previsão dos bimestres."),
                                QStringLiteral("FICHA: ") + q.texto(QStringLiteral("FICHA")), arquivo);
    q.fecha();

    // Analytic codes that several account sheets match.
    q.abre(QStringLiteral("SELECT A.CODRE, D.FICHA FROM RECTAB A INNER JOIN RECDIS D ON ")
           + Casa(QStringLiteral("D"), QStringLiteral("A"))
           + QStringLiteral(" WHERE A.TIPO = 'A' AND A.CODRE NOT STARTING WITH '9' ORDER BY A.CODRE, D.FICHA"));
    QString codigo;
    QStringList fichas;
    const auto avisa = [&] {
        if (fichas.size() > 1)
            cdsXML_Erros.IncluiErro(
                QStringLiteral("REC_01"),
                QStringLiteral("Deixe uma só ficha de receita para o código no módulo Contas, ou informe o código de "
                               "receita correto nas demais fichas."),
                QStringLiteral("Código de receita com mais de uma ficha de receita: fichas ")
                    + fichas.join(QStringLiteral(", ")) + QStringLiteral("."),
                QStringLiteral("RECEITA: ") + codigo, arquivo);
    };
    while (q.proxima()) {
        const QString c = q.texto(QStringLiteral("CODRE"));
        if (c != codigo) {
            avisa();
            codigo = c;
            fichas.clear();
        }
        fichas.append(q.texto(QStringLiteral("FICHA")));
    }
    avisa();
}

void TdmPAD::BAL_REC()
{
    DefineRecursosReceita();
    const ConsultasReceita c{*this};
    const QDate inicio(ANO.toInt(), 1, 1);
    const QString somas = QStringLiteral(", ")
                          + Exato(QStringLiteral("COALESCE(SUM(P.ORCADA_INICIAL), 0)"), QStringLiteral("ORCADA"))
                          + QStringLiteral(", ") + Exato(QStringLiteral("COALESCE(SUM(P.MES), 0)"), QStringLiteral("REALIZADA"))
                          + QStringLiteral(", ")
                          + Exato(QStringLiteral("COALESCE(SUM(P.ORCADA_ATUAL), 0)"), QStringLiteral("ATUALIZADA"));

    QStringList selects;
    // The chart rows' amounts are summed here from the run's revenue sums (null: not a
    // deduction row).
    const QString semValor = QStringLiteral("CAST(NULL AS VARCHAR(24))");
    selects << c.receitas(QStringLiteral("A.NOMRE, A.TIPO, A.NIVEL, '0' AS CODRE_REF, ") + c.unidade()
                          + QStringLiteral(" AS UNIORCAM, ") + campo_RECURSO_VINCULADO + QStringLiteral(", ") + semValor
                          + QStringLiteral(" AS ORCADA, ") + semValor + QStringLiteral(" AS REALIZADA, ") + semValor
                          + QStringLiteral(" AS ATUALIZADA"));
    // The total: no row at all without deductions.
    selects << QStringLiteral("SELECT '") + kCodigoDeducoes
                   + QStringLiteral("', '(R) DEDUCOES DA RECEITA', 'S', 1, '0', '0000', '0000'") + somas
                   + c.deducoes(inicio, periodo.fim) + QStringLiteral(" WHERE P.N1 IS NOT NULL") + Filtro(QStringLiteral("D"))
                   + QStringLiteral(" HAVING COUNT(*) > 0");
    selects << QStringLiteral("SELECT ") + c.codigo() + QStringLiteral(", ") + c.nome()
                   + QStringLiteral(", T.TIPO, COALESCE(T.NIVEL, 0) + 1, ") + c.referencia() + QStringLiteral(", ")
                   + c.unidadeDeducao() + QStringLiteral(", ") + campo_RECURSO_VINCULADO_EXTRA + somas
                   + c.niveis(inicio, periodo.fim) + QStringLiteral(" AND T.VALIDO = 'S'") + Filtro(QStringLiteral("D"))
                   + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");
    // Code and name first; the other columns make the order of equal codes the same every run.
    const QString sql = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7");

    Consulta validos(m_dm.conexao());
    validos.abre(QStringLiteral("SELECT FIRST 1 CODRE FROM RECTAB WHERE VALIDO = 'S'"));
    const bool haReceita = validos.proxima();
    validos.fecha();

    const SomasReceita *daReceita = haReceita ? &SomasDaReceita() : nullptr;
    DescricaoPAD d = Descricao(u"BAL_REC.txt");
    using Valores = SomasReceita::Valores;
    const struct
    {
        const char *campo;
        qint64 (*valor)(const Valores &);
    } valores[] = {
        {"ORCADA", [](const Valores &v) { return v.orcado; }},
        {"REALIZADA", [](const Valores &v) { return v.realizadoAte; }},
        {"ATUALIZADA", [](const Valores &v) { return v.orcado + v.alteradoAte; }},
    };
    for (const auto &v : valores) {
        const QString campo = QLatin1String(v.campo);
        Calcula(d.campos, campo, [daReceita, campo, valor = v.valor](const RegistroConsulta &l) {
            return l.nulo(campo) ? CentavosParaTexto(daReceita->soma(l, valor)) : l.texto(campo);
        });
    }
    ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("1.4. BALANCETE DA RECEITA "), [](const RegistroConsulta &l) {
        return QStringLiteral("RECEITA: ") + l.texto(QStringLiteral("CODRE")).trimmed();
    });
    arquivo.verificacoes = [this] { VerificaReceitas(QStringLiteral("BAL_REC")); };
    GravaArquivo(arquivo, haReceita ? sql : QString(), [&d](const RegistroConsulta &l, SaidaPAD &saida) {
        if (LinhaEscrita(l))
            saida.registro(d.campos);
    });
}

void TdmPAD::RECEITA()
{
    DefineRecursosReceita();
    const ConsultasReceita c{*this};
    const int ano = ANO.toInt();
    const QString chave = QStringLiteral(", ") + c.unidade() + QStringLiteral(" AS UNIORCAM, ")
                          + campo_RECURSO_VINCULADO;
    const QString chaveDeducao = QStringLiteral(", ") + c.unidadeDeducao() + QStringLiteral(" AS UNIORCAM, ")
                                 + campo_RECURSO_VINCULADO_EXTRA;
    // One statement per month or bimonth: the deduction total and the eleven deduction levels,
    // each with its amount. The chart rows' amounts are summed from the run's revenue sums.
    const auto statement = [&](const QDate &inicio, const QDate &fim, const QString &deducao,
                               const QString &condicaoDeducao) {
        QStringList selects;
        selects << QStringLiteral("SELECT '") + kCodigoDeducoes
                       + QStringLiteral("' AS CODRE, '0' AS CODRE_REF, '0000' AS UNIORCAM, '0000' AS RECURSO_VINCULADO, ")
                       + Exato(deducao, QStringLiteral("VALOR")) + c.deducoes(inicio, fim)
                       + QStringLiteral(" WHERE P.N1 IS NOT NULL") + condicaoDeducao;
        selects << QStringLiteral("SELECT ") + c.codigo() + QStringLiteral(", ") + c.referencia() + chaveDeducao
                       + QStringLiteral(", ") + Exato(deducao, QStringLiteral("VALOR")) + c.niveis(inicio, fim)
                       + condicaoDeducao + QStringLiteral(" GROUP BY 1, 2, 3, 4");
        return selects.join(QStringLiteral(" UNION "));
    };

    // Eighteen amounts per line: twelve months realized, six bimonths forecast.
    using Valores = std::array<qint64, 18>;
    QHash<QString, Valores> valores;
    const auto carrega = [&](int coluna, const QString &sql) {
        PercorreLinhas(sql, [&](const RegistroConsulta &l) {
            auto it = valores.find(ChaveReceita(l));
            if (it == valores.end())
                it = valores.insert(ChaveReceita(l), Valores{});
            (*it)[coluna] = l.centavos(QStringLiteral("VALOR"));
        });
    };
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate inicio(ano, mes, 1);
        const QDate fim(ano, mes, UltimoDiaMes(mes, ano));
        carrega(mes - 1, statement(inicio, fim, QStringLiteral("COALESCE(SUM(P.MES), 0)"), QString()));
    }
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        const int m1 = 2 * bimestre - 1, m2 = 2 * bimestre;
        const QDate inicio(ano, m1, 1);
        const QDate fim(ano, m2, UltimoDiaMes(m2, ano));
        QStringList somas;
        for (const char *coluna : {"PREV_INICIAL_", "PREV_ALT_"})
            for (const int mes : {m1, m2})
                somas << QStringLiteral("COALESCE(SUM(P.") + QLatin1String(coluna) + QLatin1String(kMeses[mes - 1])
                             + QStringLiteral("), 0)");
        carrega(11 + bimestre, statement(inicio, fim, somas.join(QStringLiteral(" + ")),
                                         QStringLiteral(" AND P.N1 NOT STARTING WITH '99'")));
    }
    const SomasReceita &somas = SomasDaReceita();

    const QDate inicioAno(ano, 1, 1), fimAno(ano, 12, 31);
    QStringList selects;
    // ORIGEM: 'R' for a chart row, whose amounts are summed here.
    selects << c.receitas(QStringLiteral("A.NOMRE, A.TIPO, A.NIVEL, '0' AS CODRE_REF") + chave
                          + QStringLiteral(", 'R' AS ORIGEM"));
    selects << QStringLiteral("SELECT '") + kCodigoDeducoes
                   + QStringLiteral("', '(R) DEDUCOES DA RECEITA', 'S', 1, '0', '0000', '0000', 'D'")
                   + c.deducoes(inicioAno, fimAno) + QStringLiteral(" WHERE P.N1 IS NOT NULL");
    selects << QStringLiteral("SELECT ") + c.codigo() + QStringLiteral(", T.NOMRE, T.TIPO, COALESCE(T.NIVEL, 0) + 1, ")
                   + c.referencia() + chaveDeducao + QStringLiteral(", 'D'") + c.niveis(inicioAno, fimAno);
    // Ordered so that two runs give the same file.
    const QString sql = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7");

    // The months of the bimonths after the period are zeros; the forecasts are all written.
    const int ultimoMes = periodo.mesFim() % 2 == 0 ? periodo.mesFim() : 0;
    static const Valores nenhum{};
    // The amounts of the row being written, and whether it is a deduction.
    const Valores *atual = &nenhum;
    bool deducao = false;
    DescricaoPAD d = Descricao(u"RECEITA.txt");
    for (int mes = 1; mes <= 12; ++mes)
        Escreve(d.campos, QStringLiteral("REALIZADA_") + QLatin1String(kMeses[mes - 1]),
                [&atual, mes, ultimoMes, this](MontadorLinha &m, const RegistroConsulta &) {
                    if (mes <= 2 || mes <= ultimoMes)
                        m.valorComSinal(13, (*atual)[mes - 1]);
                    else
                        m.numerico(13, zeros);
                });
    // A deduction's forecast is written as negative whatever its amount.
    for (int b = 0; b < 6; ++b)
        Escreve(d.campos, QStringLiteral("PREV_BIM_%1").arg(b + 1),
                [&atual, &deducao, b](MontadorLinha &m, const RegistroConsulta &) {
                    if (deducao)
                        m.livre(u"-");
                    m.valor(deducao ? 11 : 12, (*atual)[12 + b]);
                });
    ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("1.5. RECEITA "), [](const RegistroConsulta &l) {
        return QStringLiteral("RECEITA: ") + l.texto(QStringLiteral("CODRE")).trimmed();
    });
    arquivo.verificacoes = [this] { VerificaReceitas(QStringLiteral("RECEITA")); };
    GravaArquivo(arquivo, sql, [&](const RegistroConsulta &l, SaidaPAD &saida) {
        if (!LinhaEscrita(l))
            return;
        Valores daReceita;
        if (l.texto(QStringLiteral("ORIGEM")) == QLatin1String("R")) {
            using Somas = SomasReceita::Valores;
            for (int m = 0; m < 12; ++m)
                daReceita[m] = somas.soma(l, [m](const Somas &v) { return v.realizadoMes[m]; });
            for (int b = 0; b < 6; ++b)
                daReceita[12 + b] = somas.soma(l, [b](const Somas &v) {
                    return v.previsaoMes[2 * b] + v.previsaoMes[2 * b + 1] + v.alteradoMes[2 * b]
                           + v.alteradoMes[2 * b + 1];
                });
            atual = &daReceita;
        } else {
            const auto it = valores.constFind(ChaveReceita(l));
            atual = it == valores.constEnd() ? &nenhum : &*it;
        }
        deducao = l.texto(QStringLiteral("CODRE")).trimmed().startsWith(QLatin1Char('9'));
        saida.registro(d.campos);
    });
}

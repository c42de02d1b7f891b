// The expense balance (appropriation and year-to-date movements per allocation key) and the
// budget decrees with their checks.
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

#include <QHash>
#include <array>

namespace {
// The amount columns of the expense balance, in file order.
enum ColunaBalanco {
    // Each enumerator indexes both ValoresBalanco and kCamposBalanco, so the two must list the
    // columns in the same order; TotalColunas, kept last, sizes both arrays and bounds the loop
    // that registers the field writers.
    SuplPositivo,
    SuplEspecial,
    SuplExtra,
    SuplNegativo,
    RemanejaPositivo,
    RemanejaNegativo,
    Empenhado,
    Liquidado,
    Pago,
    TotalColunas
};

using ValoresBalanco = std::array<qint64, TotalColunas>;

// The record's fields of those columns.
const char *const kCamposBalanco[TotalColunas] = {"SUPLPOSITIVO",     "SUPLESPECIAL",     "SUPLEXTRA",
                                                  "SUPLNEGATIVO",     "REMANEJAPOSITIVO", "REMANEJANEGATIVO",
                                                  "EMPENHADO",        "LIQUIDADO",        "PAGO"};

// The eight key columns, in the same order as the first eight columns of every select built on
// chave. agrupa groups by these positions and the final query orders by them, so this list, chave
// and those positions must change together.
const QStringList &ColunasChave()
{
    static const QStringList colunas = {QStringLiteral("ORGAO"),    QStringLiteral("UNIDADE"),
                                        QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO"),
                                        QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"),
                                        QStringLiteral("CATEC"),    QStringLiteral("FONTE")};
    return colunas;
}

// The allocation key of a row as one text; a null column differs from an empty one.
QString ChaveDotacao(const RegistroConsulta &linha)
{
    // The columns are joined in ColunasChave order, so a row from any of the queries maps to the
    // same key as long as the aliases match.
    QString chave;
    for (const QString &coluna : ColunasChave()) {
        // A null column becomes a marker character, so a null key part and an empty one give
        // different keys.
        chave += linha.nulo(coluna) ? QStringLiteral("\x01") : linha.texto(coluna);
        // A separator ends each column so that neighbouring values cannot run together: "1" then
        // "23" and "12" then "3" give different keys.
        chave += QChar(0x1f);
    }
    return chave;
}


const QString kSolucaoData = QStringLiteral(
    "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE O DECRETO E "
    "INFORME UMA DATA DE LEI VÁLIDA.");
} // namespace

void TdmPAD::BAL_DESP()
{
    // The resource column of the key: FONCODIGO when ParamSIAPC is "F"; otherwise the third
    // character of VINGRUPO followed by VINCODIGO.
    const QString fonte = ParamSIAPC == QLatin1String("F")
                              ? QStringLiteral(" y.FONCODIGO ")
                              : QStringLiteral(" SUBSTRING(y.VINGRUPO FROM 3 FOR 1)||y.VINCODIGO ");
    // The shared head of every query: the eight key columns, with CATEC built by joining four
    // columns. It ends in a comma so that each query appends its own sums.
    const QString chave = QStringLiteral("select y.ORGAO, y.UNIDADE, y.FUNCAO, y.SUBFUNCAO, y.PROGRAMA, y.PROJATIV, "
                                         "y.CATEGORIA||y.GRUPO||y.MODALIDADE||y.ELEMENTO as CATEC, ")
                          + fonte + QStringLiteral(" as FONTE, ");
    // Grouping is by position, so every query that starts with chave must keep the key as its
    // first eight columns.
    const QString agrupa = QStringLiteral(" group by 1,2,3,4,5,6,7,8");
    // A filter from the first of January of exercicio() to the end of the period, with both ends
    // inclusive; the column name is placed verbatim in both comparisons.
    auto noAno = [this](const QString &coluna) {
        return QStringLiteral(" where ") + coluna + QStringLiteral(">= '01.01.") + exercicio()
               + QStringLiteral("' and ") + coluna + QStringLiteral("<='") + this->periodo.sqlFim() + QStringLiteral("'");
    };

    // Movements of every entity, loaded once and looked up by allocation key: only the
    // appropriations below are limited to the run's entities.
    QHash<QString, ValoresBalanco> valores;
    // Finds the key's totals or inserts a zeroed set, then adds the field's cents to one column. A
    // key loaded here but missing from the appropriation query below is never written.
    const auto soma = [&](const RegistroConsulta &l, ColunaBalanco coluna, const QString &campo) {
        auto it = valores.find(ChaveDotacao(l));
        if (it == valores.end())
            it = valores.insert(ChaveDotacao(l), ValoresBalanco{});
        (*it)[coluna] += l.centavos(campo);
    };

    // Commitments, settlements and payments in one statement, each summed per account sheet
    // before the sheets meet their allocation, settlements and payments per commitment before
    // their commitment: joining every movement to its commitment and allocation was nearly
    // all of this file's time.
    const QString ordinario = QStringLiteral(" (x.REFORCO <> 'S' or x.REFORCO is null)");
    // A typed zero, so that all branches of the union give the same numeric type for each column.
    const QString zero = QStringLiteral("cast(0 as numeric(18,2))");
    // Sums the view's nonzero values per commitment within the year, then keeps only commitments
    // that pass the ordinario test in DESPES and groups them by sheet. The caller's select
    // supplies the columns before the returned text.
    const auto porEmpenho = [&](const QString &visao, const QString &valor, const QString &data) {
        return QStringLiteral("(select PKEMP, sum(") + valor + QStringLiteral(") as VALOR from ") + visao + noAno(data)
               + QStringLiteral(" and ") + valor + QStringLiteral(" <> 0.00 group by PKEMP) z inner join DESPES x on "
                                                                 "x.PKEMP = z.PKEMP where")
               + ordinario + QStringLiteral(" group by x.FICHA");
    };
    // Each union branch fills one of the three columns and zeroes the other two, so summing m per
    // key gives commitments, settlements and payments side by side. Sheets whose DESDIS row has
    // EXTRA = 'S' are dropped at the join.
    const QString movimentos =
        chave + Exato(QStringLiteral("sum(m.EMPENHADO)"), QStringLiteral("EMPENHADO")) + QStringLiteral(", ")
        + Exato(QStringLiteral("sum(m.LIQUIDADO)"), QStringLiteral("LIQUIDADO")) + QStringLiteral(", ")
        + Exato(QStringLiteral("sum(m.PAGO)"), QStringLiteral("PAGO"))
        + QStringLiteral(" from (select x.FICHA, sum(x.VADEM) as EMPENHADO, ") + zero + QStringLiteral(" as LIQUIDADO, ")
        + zero + QStringLiteral(" as PAGO from DESPES x") + noAno(QStringLiteral("x.DATAE"))
        + QStringLiteral(" and x.VADEM <> 0.00 and") + ordinario
        + QStringLiteral(" group by x.FICHA union all select x.FICHA, ") + zero + QStringLiteral(", sum(z.VALOR), ") + zero
        + QStringLiteral(" from ") + porEmpenho(QStringLiteral("VIEWLIQ"), QStringLiteral("VADEM"), QStringLiteral("DATAE"))
        + QStringLiteral(" union all select x.FICHA, ") + zero + QStringLiteral(", ") + zero
        + QStringLiteral(", sum(z.VALOR) from ")
        + porEmpenho(QStringLiteral("VIEWVAPAG"), QStringLiteral("VAPAG"), QStringLiteral("DTPAG"))
        + QStringLiteral(") m inner join DESDIS y on y.FICHA = m.FICHA where not y.EXTRA = 'S'") + agrupa;
    // Each movement row adds to all three columns of its key; the columns that the row's branch
    // set to zero add nothing.
    PercorreLinhas(movimentos, [&](const RegistroConsulta &l) {
        soma(l, Empenhado, QStringLiteral("EMPENHADO"));
        soma(l, Liquidado, QStringLiteral("LIQUIDADO"));
        soma(l, Pago, QStringLiteral("PAGO"));
    });

    // Budget alterations joined to their sheet, shared by the six alteration queries.
    const QString alteracoes = QStringLiteral(" from DESALD x inner join DESDIS y on y.FICHA = x.FICHA");
    // Alteration kinds 1 to 4 count as supplements. Kind 9 is handled separately as reallocation.
    const QString suplemento = QStringLiteral(" and x.IE in (1, 2, 3, 4)");
    // The same column name VALOR is used for all six queries, so one soma call form serves each of
    // them.
    const QString valor = Exato(QStringLiteral("sum(x.VALOR)"), QStringLiteral("VALOR"));
    struct ConsultaValor
    {
        ColunaBalanco coluna;
        QString sql;
    };
    // The split is made by sign and credit kind. Positive supplements go to SuplExtra when EXTRA =
    // 'S', to SuplEspecial when CREDITO is 'ES', and to SuplPositivo otherwise. Every negative
    // supplement goes to SuplNegativo, extra ones included. Kind 9 is split by sign, and a zero
    // VALOR matches none of the queries.
    const ConsultaValor consultas[] = {
        {SuplPositivo, chave + valor + alteracoes + noAno(QStringLiteral("x.DTLAN")) + suplemento
                           + QStringLiteral(" and (y.CREDITO is null or y.CREDITO <> 'ES') and not y.EXTRA = 'S' "
                                            "and x.VALOR > 0.00")},
        {SuplEspecial, chave + valor + alteracoes + noAno(QStringLiteral("x.DTLAN")) + suplemento
                           + QStringLiteral(" and y.CREDITO = 'ES' and not y.EXTRA = 'S' and x.VALOR > 0.00")},
        {SuplExtra, chave + valor + alteracoes + noAno(QStringLiteral("x.DTLAN")) + suplemento
                        + QStringLiteral(" and y.EXTRA = 'S' and x.VALOR > 0.00")},
        {SuplNegativo, chave + valor + alteracoes + noAno(QStringLiteral("x.DTLAN")) + suplemento
                           + QStringLiteral(" and x.VALOR < 0.00")},
        {RemanejaPositivo, chave + valor + alteracoes + noAno(QStringLiteral("x.DTLAN"))
                               + QStringLiteral(" and x.IE = 9 and x.VALOR > 0.00")},
        {RemanejaNegativo, chave + valor + alteracoes + noAno(QStringLiteral("x.DTLAN"))
                               + QStringLiteral(" and x.IE = 9 and x.VALOR < 0.00")},
    };
    // agrupa is appended here rather than in the table, so each entry holds only its own filter.
    for (const ConsultaValor &c : consultas)
        PercorreLinhas(c.sql + agrupa, [&](const RegistroConsulta &l) { soma(l, c.coluna, QStringLiteral("VALOR")); });

    // Only allocations that pass the run's filter and are not extra are written, in key order, so
    // two runs give the same order. Movements loaded above for other keys are dropped.
    const QString sql = chave + Exato(QStringLiteral("sum(y.DOTAC)"), QStringLiteral("DOTAC"))
                        + QStringLiteral(", sum(y.ALTDO) as ALTDO from DESDIS y where not y.EXTRA = 'S'")
                        + Filtro(QStringLiteral("y")) + agrupa + QStringLiteral(" order by 1,2,3,4,5,6,7,8");
    // Static zeros, so a key with no movements still writes all nine columns as zero.
    static const ValoresBalanco nenhum{};
    // The movements of the row being written.
    const ValoresBalanco *atual = &nenhum;
    // The nine writers capture atual by reference, not the row: each one reads whatever the record
    // callback pointed atual to just before the record is written.
    DescricaoPAD d = Descricao(u"BAL_DESP.txt");
    for (int k = 0; k < TotalColunas; ++k)
        Escreve(d.campos, QLatin1String(kCamposBalanco[k]),
                [&atual, k](MontadorLinha &m, const RegistroConsulta &) { m.valor(13, (*atual)[k]); });
    // The report label joins the key parts with dots; for example ORGAO "02" and UNIDADE "01"
    // begin it "DOTAÇÃO: 02.01.".
    const ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("1.6. BALANCETE DA DESPESA "), [](const RegistroConsulta &l) {
        QStringList partes;
        for (const QString &coluna : ColunasChave())
            partes.append(l.texto(coluna));
        return QStringLiteral("DOTAÇÃO: ") + partes.join(QLatin1Char('.'));
    });
    // atual must be set before saida.registro, because the column writers read it while the line
    // is being built.
    GravaArquivo(arquivo, sql, [&](const RegistroConsulta &l, SaidaPAD &saida) {
        const auto it = valores.constFind(ChaveDotacao(l));
        atual = it == valores.constEnd() ? &nenhum : &*it;
        saida.registro(d.campos);
    });
}

namespace {
// The decree checks on a blank column, in the order they are reported.
struct ChecagemDecreto
{
    // The column is tested by its trimmed text being empty.
    const char *coluna;
    // The error code passed to IncluiErro.
    const char *codigo;
    QString erro;
    QString solucao;
    bool porFicha; // the record key names the allocation too
};

// Every check that matches is reported, so one row can raise several errors. Only RECURSO names
// the sheet as well as the decree. The two date checks share kSolucaoData.
const ChecagemDecreto kChecagensBranco[] = {
    {"RECURSO", "DEC_04", QStringLiteral("Campo Origem do Recurso não é válido [1, 2, 3, 4, 5 ou 6]."),
     QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE "
                    "O DECRETO E DEPOIS ALTERE A FICHA E INFORME UMA ORIGEM DE RECURSO VÁLIDA."),
     true},
    {"LEI", "DEC_05", QStringLiteral("Campo Número da Lei não pode estar em branco."),
     QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE "
                    "O DECRETO E INFORME O NÚMERO DA LEI."),
     false},
    {"DTLEI", "DEC_06", QStringLiteral("Campo Data da Lei não é válido."), kSolucaoData, false},
    {"DECRETO", "DEC_07", QStringLiteral("Campo Número do Decreto não pode estar em branco."),
     QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ALTERE "
                    "O DECRETO E INFORME O NÚMERO DO DECRETO."),
     false},
    {"DTLAN", "DEC_08", QStringLiteral("Campo Data do Decreto não é válido."), kSolucaoData, false},
};
} // namespace

void TdmPAD::DECRETO()
{
    // A signed VALOR is split into two non-negative columns; for example, -150.00 gives CREDITO
    // 0.00 and DEBITO 150.00. RECURSO maps IE and TIPOANULA to a code. A case with no match, such
    // as IE 1 with another TIPOANULA, gives null, which raises DEC_04. The text ends in a comma so
    // that each branch appends its TIPO.
    const QString colunas =
        QStringLiteral("SELECT B.LEI, B.DTLEI, B.DECRETO, B.DTLAN, A.IE, A.FICHA, ")
        + Exato(QStringLiteral("CASE WHEN A.VALOR >= 0.00 THEN A.VALOR ELSE 0.00 END"), QStringLiteral("CREDITO"))
        + QStringLiteral(", ")
        + Exato(QStringLiteral("CASE WHEN A.VALOR < 0.00 THEN -A.VALOR ELSE 0.00 END"), QStringLiteral("DEBITO"))
        + QStringLiteral(", CASE WHEN A.IE = '1' AND (A.TIPOANULA IS NULL OR A.TIPOANULA = '1') THEN '5' "
                         "WHEN A.IE = '1' AND A.TIPOANULA IN ('2', '3') THEN '6' "
                         "WHEN A.IE = '2' THEN '2' WHEN A.IE = '3' THEN '1' WHEN A.IE = '4' THEN '3' END AS RECURSO, ");
    // A decree without a date is kept so that its check reports it, through its movements of
    // the period only: the expense trial balance counts those and no others.
    const QString resto = QStringLiteral("AND (B.DTLAN <= '%1' OR (B.DTLAN IS NULL AND A.DTLAN <= '%1')) ").arg(periodo.sqlFim())
                          + Filtro(QStringLiteral("C"));
    // Only alteration kinds up to 4 (the supplements) reach the decree file, and each alteration
    // must have its decree and its sheet.
    const QString origem = QStringLiteral(" FROM DESALD A INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO INNER JOIN "
                                          "DESDIS C ON C.FICHA = A.FICHA WHERE A.IE <= 4 ");
    // TIPO is 1 for sheets with an appropriation, or with none and CREDITO 'OR'; it is 2 for 'ES'
    // and 3 for 'EX'. A sheet with zero appropriation and any other CREDITO appears in no branch.
    // The result is ordered by the third column, the decree number.
    const QString sql =
        colunas + QStringLiteral("1 AS TIPO") + origem
        + QStringLiteral("AND ((C.DOTAC <> 0) OR (C.DOTAC = 0 AND CREDITO = 'OR'))") + resto
        + QStringLiteral(" UNION ALL ") + colunas + QStringLiteral("2 AS TIPO") + origem
        + QStringLiteral("AND (C.DOTAC = 0 AND CREDITO = 'ES') ") + resto + QStringLiteral(" UNION ALL ") + colunas
        + QStringLiteral("3 AS TIPO") + origem + QStringLiteral("AND (C.DOTAC = 0 AND CREDITO = 'EX') ") + resto
        + QStringLiteral(" ORDER BY 3");

    const DescricaoPAD d = Descricao(u"DECRETO.txt");
    // The name under which every error of this file is filed.
    const QString arquivoErro = QStringLiteral("DECRETO");
    GravaArquivo(
        ArquivoDe(d, QStringLiteral("1.7. DECRETO "),
                  [](const RegistroConsulta &l) {
                      return QStringLiteral("DECRETO: ") + l.texto(QStringLiteral("DECRETO")) + QStringLiteral(", FICHA: ")
                             + l.texto(QStringLiteral("FICHA"));
                  }),
        sql,
        [this, &arquivoErro, &d](const RegistroConsulta &l, SaidaPAD &saida) {
            // Reads the column as text and trims it, so a value of only spaces counts as blank.
            auto branco = [&l](const char *coluna) { return l.texto(QLatin1String(coluna)).trimmed().isEmpty(); };
            auto decreto = [&l] { return QStringLiteral("DECRETO: ") + l.texto(QStringLiteral("DECRETO")); };
            // The error locator that includes the sheet, used for checks where the sheet is the
            // one to correct.
            auto ficha = [&] { return decreto() + QStringLiteral(", FICHA: ") + l.texto(QStringLiteral("FICHA")); };
            for (const ChecagemDecreto &c : kChecagensBranco)
                if (branco(c.coluna))
                    cdsXML_Erros.IncluiErro(QLatin1String(c.codigo), c.solucao, c.erro,
                                            c.porFicha ? ficha() : decreto(), arquivoErro);
            // IE is trimmed and compared as text, so ' 2' still counts as kind 2. Kind 1 is left
            // out of this check.
            const QString ie = l.texto(QStringLiteral("IE")).trimmed();
            // DEBITO is above zero only when VALOR was negative; for example, IE '3' with VALOR
            // -10.00 gives 1000 cents and raises DEC_10.
            if ((ie == QLatin1String("2") || ie == QLatin1String("3") || ie == QLatin1String("4"))
                && l.centavos(QStringLiteral("DEBITO")) > 0)
                cdsXML_Erros.IncluiErro(
                    QStringLiteral("DEC_10"),
                    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - "
                                   "SUPLEMENTAÇÃO, ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME O VALOR PARA "
                                   "CRÉDITO ADICIONAL COM VALOR POSITIVO."),
                    QStringLiteral("Campo Valor de Crédito Adicional: não pode ser negativo."), ficha(), arquivoErro);
            // The record is written whether or not any check failed; the errors are only reported.
            saida.registro(d.campos);
        });
}

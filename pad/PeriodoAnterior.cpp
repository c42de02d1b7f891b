// The previous-period files: last December's revenue balance, monthly revenue and trial
// balance rebuilt into this year's layouts, and the balance by expense item rebuilt from last
// December's commitment, settlement and payment files.
#include "common/Cp1252.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "data/TransacaoCurta.h"
#include "pad/udmPAD.h"

#include <QHash>
#include <array>

namespace {
// The bytes at a position (from 1) of a line of last December's file. A short line is filled
// with spaces: every later field stays in its place.
QByteArray Trecho(const QByteArray &linha, int posicao, int largura)
{
    QByteArray trecho = linha.mid(posicao - 1, largura);
    if (trecho.size() < largura)
        trecho.append(largura - trecho.size(), ' ');
    return trecho;
}

// A code field of last December's line rewritten as digits.
void Numerico(MontadorLinha &m, const QByteArray &linha, int posicao, int largura)
{
    m.numerico(largura, QString::fromLatin1(Trecho(linha, posicao, largura)));
}

ArquivoPAD Reconstruido(const QString &arquivo, const QString &rotulo, int tamanho, int tamanhoAnterior,
                        std::function<void(const QByteArray &, QByteArray &)> reconstroi)
{
    ArquivoPAD a{arquivo, rotulo, tamanho};
    a.tamanhoAnterior = tamanhoAnterior;
    a.reconstroi = std::move(reconstroi);
    return a;
}

bool SoDigitos(const QByteArray &texto)
{
    for (const char c : texto)
        if (c < '0' || c > '9')
            return false;
    return !texto.isEmpty();
}

// A month "01" to "12" as a bimonth index 0 to 5; -1 for anything else.
int Bimestre(const QByteArray &mes)
{
    if (!SoDigitos(mes))
        return -1;
    const int m = mes.toInt();
    return m >= 1 && m <= 12 ? (m - 1) / 2 : -1;
}

// The amounts of one previous-year commitment, per bimonth, in cents.
struct EmpenhoAnterior
{
    QString orgao, unidade, funcao, subfuncao, programa, projativ, catec, recurso;
    std::array<qint64, 6> empenhado{}, liquidado{}, pago{};
};

QString Literal(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

const char *const kColunasValor[3] = {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"};
} // namespace

void TdmPAD::BREC_ANT()
{
    // Last year's revenue balance line without its updated forecast.
    GravaArquivo(Reconstruido(QStringLiteral("BREC_ANT.TXT"),
                              QStringLiteral("4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR "), 230, 243,
                              [](const QByteArray &o, QByteArray &r) {
                                  MontadorLinha m(r);
                                  Numerico(m, o, 1, 20);     // revenue code
                                  Numerico(m, o, 21, 4);     // budget unit
                                  r.append(Trecho(o, 25, 26)); // initial forecast and realized
                                  Numerico(m, o, 51, 4);     // resource
                                  r.append(Trecho(o, 55, 176)); // name, type, level, deduction type
                              }),
                 QString(), LayoutPAD{});
}

void TdmPAD::REC_ANT()
{
    // Last year's monthly revenue line without its six bimonth forecasts.
    GravaArquivo(Reconstruido(QStringLiteral("REC_ANT.txt"), QStringLiteral("4.2. RECEITA - PERÍODO ANTERIOR "), 187,
                              259,
                              [](const QByteArray &o, QByteArray &r) {
                                  MontadorLinha m(r);
                                  Numerico(m, o, 1, 20);
                                  Numerico(m, o, 21, 4);
                                  r.append(Trecho(o, 25, 156)); // realized, January to December
                                  r.append(Trecho(o, 253, 3));  // deduction type
                                  Numerico(m, o, 256, 4);       // resource
                              }),
                 QString(), LayoutPAD{});
}

void TdmPAD::BVER_ANT()
{
    // Last year's trial balance line up to its surplus indicator: the court reads position 257
    // as that indicator, so the deduction-type repetition of the old layout is not written.
    GravaArquivo(Reconstruido(QStringLiteral("BVER_ANT.txt"),
                              QStringLiteral("4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR "), 257, 261,
                              [](const QByteArray &o, QByteArray &r) {
                                  MontadorLinha m(r);
                                  Numerico(m, o, 1, 20);
                                  Numerico(m, o, 21, 4);
                                  r.append(Trecho(o, 25, 233)); // balances, title, type, level, group, indicator
                              }),
                 QString(), LayoutPAD{});
}

void TdmPAD::BRUB_ANT()
{
    // The wide layout holds the 13-character commitment number and the item after ParamRubZeros
    // "000"; the short one the number without its leading "000".
    const bool largo = ParamMunicipio == QLatin1String("TELBO") || ParamMunicipio == QLatin1String("QUEVINO")
                       || (ParamRubZeros == QLatin1String("000") && ParamSIAPC == QLatin1String("V"));
    const QByteArray anoAnterior = QByteArray::number(ExercicioAtual.toInt() - 1);
    const QString prefixoRubrica = ParamRubZeros;

    // Reads the three files, then replaces the working table's rows in one transaction: a
    // file that fails to import leaves the table as it was.
    const auto prepara = [&] {
        QHash<QByteArray, int> indice;
        QVector<EmpenhoAnterior> empenhos;
        // "+" adds, any other sign subtracts; an amount that is not digits fails the import.
        const auto valor = [this](const QByteArray &linha, int posicao) {
            const QByteArray inteiros = Trecho(linha, posicao, 11);
            const QByteArray centavos = Trecho(linha, posicao + 11, 2);
            if (!SoDigitos(inteiros) || !SoDigitos(centavos))
                FalhaImportacao();
            const qint64 v = inteiros.toLongLong() * 100 + centavos.toLongLong();
            return Trecho(linha, posicao + 13, 1) == "+" ? v : -v;
        };
        const auto passo = [this](const QString &nome, const std::function<void(const QByteArray &)> &porLinha) {
            int lidas = 0;
            if (!LeAnterior(nome, [&](const QByteArray &linha, int) {
                    porLinha(linha);
                    if (++lidas % 4096 == 0)
                        avisaProgresso();
                }))
                FalhaImportacao(); // the program never writes an empty file
            ARQUIVOEXPORTAR = true;
        };

        passo(QStringLiteral("EMPENHO.TXT"), [&](const QByteArray &l) {
            // The number is "000", the year and the number: the year at 48-51 in both layouts.
            // Commitments of older years carried over are not last year's.
            if (Trecho(l, 48, 4) != anoAnterior)
                return;
            const QByteArray numero = largo ? Trecho(l, 45, 13) : Trecho(l, 48, 10);
            const qint64 v = valor(l, 66);
            auto it = indice.constFind(numero);
            if (it == indice.constEnd()) {
                EmpenhoAnterior e;
                e.orgao = DeCp1252(Trecho(l, 1, 2));
                e.unidade = DeCp1252(Trecho(l, 3, 2));
                e.funcao = DeCp1252(Trecho(l, 5, 2));
                e.subfuncao = DeCp1252(Trecho(l, 7, 3));
                e.programa = DeCp1252(Trecho(l, 10, 4));
                e.projativ = DeCp1252(Trecho(l, 18, 4));
                e.catec = DeCp1252(Trecho(l, largo ? 25 : 23, 6)) + QStringLiteral("00000000");
                e.recurso = DeCp1252(Trecho(l, 37, 4));
                it = indice.insert(numero, int(empenhos.size()));
                empenhos.append(e);
            }
            const int bimestre = Bimestre(Trecho(l, 60, 2));
            if (bimestre >= 0)
                empenhos[*it].empenhado[bimestre] += v;
        });
        const auto movimento = [&](std::array<qint64, 6> EmpenhoAnterior::*coluna) {
            return [&, coluna](const QByteArray &l) {
                auto it = indice.constFind(largo ? Trecho(l, 1, 13) : Trecho(l, 4, 10));
                if (it == indice.constEnd())
                    return; // a commitment that is not last year's
                const qint64 v = valor(l, 42);
                // Dated in another year (the settlement of a commitment carried over): bimonth 1.
                const int bimestre = Trecho(l, 38, 4) == anoAnterior ? Bimestre(Trecho(l, 36, 2)) : 0;
                if (bimestre >= 0)
                    (empenhos[*it].*coluna)[bimestre] += v;
            };
        };
        passo(QStringLiteral("LIQUIDAC.TXT"), movimento(&EmpenhoAnterior::liquidado));
        passo(QStringLiteral("PAGAMENT.TXT"), movimento(&EmpenhoAnterior::pago));

        QString colunas = QStringLiteral("EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO");
        for (const char *c : kColunasValor)
            for (int b = 1; b <= 6; ++b)
                colunas += QStringLiteral(", ") + QLatin1String(c) + QString::number(b);
        QStringList insercoes;
        for (auto it = indice.constBegin(); it != indice.constEnd(); ++it) {
            const EmpenhoAnterior &e = empenhos[it.value()];
            QString valores = Literal(DeCp1252(it.key()));
            for (const QString *t : {&e.orgao, &e.unidade, &e.funcao, &e.subfuncao, &e.programa, &e.projativ,
                                     &e.catec, &e.recurso})
                valores += QStringLiteral(", ") + Literal(*t);
            for (const auto *bimestres : {&e.empenhado, &e.liquidado, &e.pago})
                for (const qint64 v : *bimestres)
                    valores += QStringLiteral(", ") + CentavosParaTexto(v);
            insercoes.append(QStringLiteral("INSERT INTO TCERS_BRUB_ANT (") + colunas + QStringLiteral(") VALUES (")
                             + valores + QStringLiteral(");"));
        }
        ComTransacaoCurta(m_dm.conexao().sql(), [&, this](TransacaoCurta &t) {
            // The table has no column that tells runs apart: nothing of an earlier run stays.
            t.executa(QStringLiteral("delete from TCERS_BRUB_ANT"));
            // Some forty rows per statement rather than one round trip each.
            QString bloco;
            const auto executa = [&] {
                if (!bloco.isEmpty())
                    t.executa(QStringLiteral("EXECUTE BLOCK AS BEGIN ") + bloco + QStringLiteral(" END"));
                bloco.clear();
                avisaProgresso(); // the window keeps painting through a large year
            };
            for (const QString &insercao : std::as_const(insercoes)) {
                // The engine takes statements of up to 64 KB.
                if (bloco.size() + insercao.size() > 16000)
                    executa();
                bloco += insercao;
            }
            executa();
        });
    };

    QString sql = QStringLiteral("select ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO");
    for (const char *c : kColunasValor)
        for (int b = 1; b <= 6; ++b) {
            const QString coluna = QLatin1String(c) + QString::number(b);
            sql += QStringLiteral(", ") + Exato(QStringLiteral("sum(") + coluna + QLatin1Char(')'), coluna);
        }
    sql += QStringLiteral(" from TCERS_BRUB_ANT group by ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
                          "RECURSO order by ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO");

    ArquivoPAD arquivo{QStringLiteral("BRUB_ANT.txt"), QStringLiteral("4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR "),
                       238};
    arquivo.verificacoes = prepara; // runs once the file is open and before its header
    GravaArquivo(arquivo, sql, [&](const RegistroConsulta &l, SaidaPAD &saida) {
        saida.monta([&](MontadorLinha &m) {
            ClassificacaoDespesa(m, l);
            const QString catec = l.texto(QStringLiteral("CATEC"));
            m.numerico(15, largo ? prefixoRubrica + catec.left(12) : catec);
            m.numerico(4, l.texto(QStringLiteral("RECURSO")));
            for (const char *c : kColunasValor)
                for (int b = 1; b <= 6; ++b)
                    m.valorComSinal(11, l.centavos(QLatin1String(c) + QString::number(b)));
        });
    });
}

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
#include <stdexcept>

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

// A record of this year's file rebuilt from a line of last December's file of another layout:
// each field is the field of the same name there, the code fields among them rewritten as
// digits and the others copied as they are.
std::function<void(const QByteArray &, QByteArray &)> Reconstroi(const DescricaoPAD &origem, const DescricaoPAD &destino,
                                                                 QStringList codigos)
{
    struct Parte
    {
        int posicao, largura;
        bool codigo;
    };
    std::vector<Parte> partes;
    for (const CampoLayout &c : destino.campos) {
        const int posicao = origem.posicao(c.nome);
        if (posicao < 0)
            throw std::logic_error("campo sem origem: " + c.nome.toStdString());
        partes.push_back({posicao + 1, c.largura, codigos.contains(c.nome)});
    }
    return [partes](const QByteArray &o, QByteArray &r) {
        MontadorLinha m(r);
        for (const Parte &p : partes) {
            if (p.codigo)
                m.numerico(p.largura, QString::fromLatin1(Trecho(o, p.posicao, p.largura)));
            else
                r.append(Trecho(o, p.posicao, p.largura));
        }
    };
}

ArquivoPAD Reconstruido(const DescricaoPAD &destino, const QString &rotulo, const DescricaoPAD &origem,
                        const QStringList &codigos)
{
    ArquivoPAD a = ArquivoDe(destino, rotulo);
    a.tamanhoAnterior = origem.tamanho();
    a.reconstroi = Reconstroi(origem, destino, codigos);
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
    const DescricaoPAD d = Descricao(u"BREC_ANT.TXT");
    GravaArquivo(Reconstruido(d, QStringLiteral("4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR "), Descricao(u"BAL_REC.txt"),
                              {QStringLiteral("CODRE"), QStringLiteral("UNIORCAM"), QStringLiteral("RECURSO_VINCULADO")}),
                 QString(), d.campos);
}

void TdmPAD::REC_ANT()
{
    const DescricaoPAD d = Descricao(u"REC_ANT.txt");
    GravaArquivo(Reconstruido(d, QStringLiteral("4.2. RECEITA - PERÍODO ANTERIOR "), Descricao(u"RECEITA.txt"),
                              {QStringLiteral("CODRE"), QStringLiteral("UNIORCAM"), QStringLiteral("RECURSO_VINCULADO")}),
                 QString(), d.campos);
}

void TdmPAD::BVER_ANT()
{
    // Last year's trial balance line up to its surplus indicator: the court reads position 257
    // as that indicator, so the deduction-type repetition of the old layout is not written.
    const DescricaoPAD d = Descricao(u"BVER_ANT.txt");
    GravaArquivo(Reconstruido(d, QStringLiteral("4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR "),
                              Descricao(u"BAL_VER.txt"), {QStringLiteral("BALCO"), QStringLiteral("UNIORCAM")}),
                 QString(), d.campos);
}

void TdmPAD::BRUB_ANT()
{
    // The wide layout holds the 13-character commitment number and the item after ParamRubZeros
    // "000"; the short one the number without its leading "000".
    const bool largo = ParamMunicipio == QLatin1String("TELBO") || ParamMunicipio == QLatin1String("QUEVINO")
                       || (ParamRubZeros == QLatin1String("000") && ParamSIAPC == QLatin1String("V"));
    const QByteArray anoAnterior = QByteArray::number(exercicio().toInt() - 1);
    // Positions (from 1) of the fields read from last December's files.
    const DescricaoPAD empenho = Descricao(u"EMPENHO.txt");
    const DescricaoPAD liquidacao = Descricao(u"LIQUIDAC.txt");
    const auto em = [&empenho](const char *campo) { return empenho.posicao(QLatin1String(campo)) + 1; };
    const auto li = [&liquidacao](const char *campo) { return liquidacao.posicao(QLatin1String(campo)) + 1; };
    const int numeroEmpenho = em("NUMERO_EMPENHO");
    const int numeroMovimento = li("NUMERO_EMPENHO");
    // The year after the number's "000"; the month in the ddmmyyyy date.
    const int anoEmpenho = numeroEmpenho + 3;
    const int mesEmpenho = em("DATAE") + 2;
    // The rubric after its prefix: "000" in the wide layout, "0" in the short one.
    const int rubrica = em("RUBRICA_DESPESA") + (largo ? 3 : 1);
    // Settlements and payments share the positions of their number, date and amount.
    const int dataMovimento = li("DATAE");
    const int valorMovimento = li("VAPAG");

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
            if (Trecho(l, anoEmpenho, 4) != anoAnterior)
                return;
            const QByteArray numero = largo ? Trecho(l, numeroEmpenho, 13) : Trecho(l, anoEmpenho, 10);
            const qint64 v = valor(l, em("VADEM"));
            auto it = indice.constFind(numero);
            if (it == indice.constEnd()) {
                EmpenhoAnterior e;
                e.orgao = DeCp1252(Trecho(l, em("ORGAO"), 2));
                e.unidade = DeCp1252(Trecho(l, em("UNIDADE"), 2));
                e.funcao = DeCp1252(Trecho(l, em("FUNCAO"), 2));
                e.subfuncao = DeCp1252(Trecho(l, em("SUBFUNCAO"), 3));
                e.programa = DeCp1252(Trecho(l, em("PROGRAMA"), 4));
                e.projativ = DeCp1252(Trecho(l, em("PROJATIV") + 1, 4)); // its last four digits
                e.catec = DeCp1252(Trecho(l, rubrica, 6)) + QStringLiteral("00000000");
                e.recurso = DeCp1252(Trecho(l, em("RECURSO"), 4));
                it = indice.insert(numero, int(empenhos.size()));
                empenhos.append(e);
            }
            const int bimestre = Bimestre(Trecho(l, mesEmpenho, 2));
            if (bimestre >= 0)
                empenhos[*it].empenhado[bimestre] += v;
        });
        const auto movimento = [&](std::array<qint64, 6> EmpenhoAnterior::*coluna) {
            return [&, coluna](const QByteArray &l) {
                auto it = indice.constFind(largo ? Trecho(l, numeroMovimento, 13) : Trecho(l, numeroMovimento + 3, 10));
                if (it == indice.constEnd())
                    return; // a commitment that is not last year's
                const qint64 v = valor(l, valorMovimento);
                // Dated in another year (the settlement of a commitment carried over): bimonth 1.
                const int bimestre = Trecho(l, dataMovimento + 4, 4) == anoAnterior
                                         ? Bimestre(Trecho(l, dataMovimento + 2, 2))
                                         : 0;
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

    const DescricaoPAD d = Descricao(u"BRUB_ANT.txt");
    ArquivoPAD arquivo = ArquivoDe(d, QStringLiteral("4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR "));
    arquivo.verificacoes = prepara; // runs once the file is open and before its header
    GravaArquivo(arquivo, sql, d.campos);
}

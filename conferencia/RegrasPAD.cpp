#include "conferencia/RegrasPAD.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>

namespace {
const QString kEmpenho = QStringLiteral("EMPENHO.txt");
const QString kLiquidacao = QStringLiteral("LIQUIDAC.txt");
const QString kPagamento = QStringLiteral("PAGAMENT.txt");
const QString kBalDesp = QStringLiteral("BAL_DESP.txt");
const QString kBalVer = QStringLiteral("BAL_VER.txt");
const QString kDiario = QStringLiteral("TCE_4111.txt");
const QString kNumero = QStringLiteral("NUMERO_EMPENHO");

// Formats the absolute value with the Brazilian locale and puts the sign before the currency:
// -123456 cents gives "-R$ 1.234,56".
QString Reais(qint64 centavos)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString valor = brasil.toString(double(qAbs(centavos)) / 100.0, 'f', 2);
    return (centavos < 0 ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + valor;
}

QList<Referencia> ReferenciasOrcamento(bool balancete, const QString &rubricaZeros)
{
    // Destination names differ in case ("ORGAO.TXT", "RUBRICA.txt"); the set looks files up by
    // their upper-case name, so both forms find the same file.
    QList<Referencia> r = {
        {QStringLiteral("Órgão"), {QStringLiteral("ORGAO")}, QStringLiteral("ORGAO.TXT"), {QStringLiteral("ORGAO")}},
        {QStringLiteral("Unidade orçamentária"), {QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")},
         QStringLiteral("UNIORCAM.TXT"), {QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")}},
        {QStringLiteral("Função"), {QStringLiteral("FUNCAO")}, QStringLiteral("FUNCAO.TXT"), {QStringLiteral("FUNCAO")}},
        {QStringLiteral("Subfunção"), {QStringLiteral("SUBFUNCAO")}, QStringLiteral("SUBFUNC.TXT"),
         {QStringLiteral("SUBFUNCAO")}},
        {QStringLiteral("Programa"), {QStringLiteral("PROGRAMA")}, QStringLiteral("PROGRAMA.TXT"),
         {QStringLiteral("PROGRAMA")}},
        {QStringLiteral("Projeto/atividade"), {QStringLiteral("PROJATIV")}, QStringLiteral("PROJATIV.TXT"),
         {QStringLiteral("PROJATIV")}},
    };
    if (balancete) {
        // The balance names the element (six digits); the rubric list writes it at full width.
        r.append({QStringLiteral("Elemento"), {QStringLiteral("CATEC")}, QStringLiteral("RUBRICA.txt"),
                  {QStringLiteral("CATEC")}, [rubricaZeros](const QString &v) {
                      // With prefix "0" and element "319011", the key becomes "0319011", padded
                      // with zeros to "031901100000000"; anything past 15 characters is cut.
                      return (rubricaZeros + v).leftJustified(15, QLatin1Char('0'), true);
                  }});
        // The balance's FONTE field is looked up in the RECURSO field of RECURSO.txt.
        r.append({QStringLiteral("Recurso"), {QStringLiteral("FONTE")}, QStringLiteral("RECURSO.txt"),
                  {QStringLiteral("RECURSO")}});
    } else {
        // The commitment's full rubric is compared as written, with no adjustment.
        r.append({QStringLiteral("Rubrica"), {QStringLiteral("RUBRICA_DESPESA")}, QStringLiteral("RUBRICA.txt"),
                  {QStringLiteral("CATEC")}});
        r.append({QStringLiteral("Recurso"), {QStringLiteral("RECURSO")}, QStringLiteral("RECURSO.txt"),
                  {QStringLiteral("RECURSO")}});
    }
    return r;
}

// Lists each destination once, in first-seen order, for the rule's list of needed files.
QStringList Destinos(const QList<Referencia> &referencias)
{
    QStringList r;
    for (const Referencia &ref : referencias)
        if (!r.contains(ref.destino))
            r.append(ref.destino);
    return r;
}

// Net committed, settled and paid per commitment number, with the line of its commitment.
struct Execucao
{
    // Amounts carry their direction, so a reversing record lowers these sums.
    qint64 empenhado = 0, liquidado = 0, pago = 0;
    // The movements dated in the set's year, as the expense balance sums them (earlier
    // years' commitments settled or paid this year included).
    qint64 empenhadoAno = 0, liquidadoAno = 0, pagoAno = 0;
    int linha = 0;
    QString dotacao;     // the allocation key of its commitment
    QString anoEmpenho;  // the year of its first record
};

// Whether a ddmmyyyy date field falls in the year.
bool NoAno(const CamposLidos &r, const QString &campo, const QString &ano)
{
    // Characters 4 to 7 of "15032018" are "2018".
    return r.texto(campo).mid(4, 4) == ano;
}

QString ChaveDotacao(const CamposLidos &r, const QString &elemento, const QString &recurso)
{
    return QStringList{r.texto(QStringLiteral("ORGAO")), r.texto(QStringLiteral("UNIDADE")),
                       r.texto(QStringLiteral("FUNCAO")), r.texto(QStringLiteral("SUBFUNCAO")),
                       r.texto(QStringLiteral("PROGRAMA")), r.texto(QStringLiteral("PROJATIV")), elemento, recurso}
        .join(QLatin1Char('.'));
}

QMap<QString, Execucao> LeExecucao(const LeituraConjunto &leitura, const ContextoRegras &contexto)
{
    QMap<QString, Execucao> porEmpenho;
    leitura(kEmpenho, [&](const CamposLidos &r) {
        // Every EMPENHO record of a number adds to one entry, created on first sight; the
        // commitment's line, year and allocation come from that first record only.
        Execucao &e = porEmpenho[r.texto(kNumero)];
        const qint64 valor = r.centavos(QStringLiteral("VADEM"));
        e.empenhado += valor;
        if (NoAno(r, QStringLiteral("DATAE"), contexto.exercicio))
            e.empenhadoAno += valor;
        if (e.linha == 0) {
            e.linha = r.linha();
            e.anoEmpenho = r.texto(QStringLiteral("DATAE")).mid(4, 4);
            // The element is the six characters after the rubric prefix: prefix "0" and rubric
            // "031901100000000" give "319011", the form the expense balance uses.
            e.dotacao = ChaveDotacao(r, r.texto(QStringLiteral("RUBRICA_DESPESA")).mid(contexto.rubricaZeros.size(), 6),
                                     r.texto(QStringLiteral("RECURSO")));
        }
    });
    leitura(kLiquidacao, [&](const CamposLidos &r) {
        // Settlements and payments of a number missing from EMPENHO.txt are left out here; CONF_06
        // and CONF_07 report them.
        if (auto e = porEmpenho.find(r.texto(kNumero)); e != porEmpenho.end()) {
            e->liquidado += r.centavos(QStringLiteral("VAPAG"));
            // A settlement's year is read from its DATAE field, and a payment's from DTLAN.
            if (NoAno(r, QStringLiteral("DATAE"), contexto.exercicio))
                e->liquidadoAno += r.centavos(QStringLiteral("VAPAG"));
        }
    });
    leitura(kPagamento, [&](const CamposLidos &r) {
        if (auto e = porEmpenho.find(r.texto(kNumero)); e != porEmpenho.end()) {
            e->pago += r.centavos(QStringLiteral("VALOR"));
            if (NoAno(r, QStringLiteral("DTLAN"), contexto.exercicio))
                e->pagoAno += r.centavos(QStringLiteral("VALOR"));
        }
    });
    return porEmpenho;
}

void ConfereValoresEmpenhos(const LeituraConjunto &leitura, const ContextoRegras &contexto, QList<Achado> &achados)
{
    const QMap<QString, Execucao> porEmpenho = LeExecucao(leitura, contexto);
    for (auto e = porEmpenho.cbegin(); e != porEmpenho.cend(); ++e) {
        QStringList problemas;
        // These are whole-life totals, not the year's. Committed 1000, settled 1200 and paid 1200
        // gives "liquida mais do que empenha", and all problems of a commitment are joined in one
        // finding at the line of its first record.
        if (e->empenhado < 0 || e->liquidado < 0 || e->pago < 0)
            problemas.append(QStringLiteral("tem total negativo"));
        if (e->liquidado > e->empenhado)
            problemas.append(QStringLiteral("liquida mais do que empenha"));
        if (e->pago > e->liquidado)
            problemas.append(QStringLiteral("paga mais do que liquida"));
        if (problemas.isEmpty())
            continue;
        achados.append({kEmpenho, e->linha, QStringLiteral("VALORES"),
                        QStringLiteral("O empenho ") + e.key() + QLatin1Char(' ') + problemas.join(QStringLiteral(" e "))
                            + QStringLiteral(": empenhado ") + Reais(e->empenhado) + QStringLiteral(", liquidado ")
                            + Reais(e->liquidado) + QStringLiteral(", pago ") + Reais(e->pago) + QLatin1Char('.')});
    }
}

// Debit-nature balance of a trial balance row (closing balance).
qint64 SaldoFinal(const CamposLidos &r)
{
    // Positive for a debit balance, negative for a credit one.
    return r.centavos(QStringLiteral("SALDO_ATUAL_DEVEDOR")) - r.centavos(QStringLiteral("SALDO_ATUAL_CREDOR"));
}

// The account code without the zeros the file puts on its left.
QString Conta(const CamposLidos &r)
{
    // "000112" becomes "112"; a code made only of zeros becomes empty.
    QString conta = r.texto(QStringLiteral("BALCO"));
    while (conta.startsWith(QLatin1Char('0')))
        conta.remove(0, 1);
    return conta;
}

// How many leading characters of a synthetic account of that level its accounts share.
int Prefixo(int nivel)
{
    // Only levels 1 to 8 have a prefix. Any other level, including a NIVEL that does not read as a
    // number, gives -1, and the synthetic account is not compared.
    static const int prefixos[] = {0, 1, 2, 3, 4, 5, 7, 9, 11};
    return nivel >= 1 && nivel <= 8 ? prefixos[nivel] : -1;
}

void ConfereBalancete(const LeituraConjunto &leitura, const ContextoRegras &, QList<Achado> &achados)
{
    struct Soma
    {
        qint64 debito = 0, credito = 0, saldo = 0;
        int linha = 0;
        int nivel = 0;
        bool operator!=(const Soma &o) const { return debito != o.debito || credito != o.credito || saldo != o.saldo; }
    };
    Soma total;
    QHash<QChar, qint64> porClasse;
    QMap<QString, Soma> sinteticas;
    QList<QPair<QString, Soma>> analiticas;
    QHash<QString, Soma> analiticasPorConta;
    leitura(kBalVer, [&](const CamposLidos &r) {
        const QString conta = Conta(r);
        Soma s{r.centavos(QStringLiteral("DEBITO")), r.centavos(QStringLiteral("CREDITO")), SaldoFinal(r), r.linha(),
               r.texto(QStringLiteral("NIVEL")).toInt()};
        // Analytic rows feed the debit and credit totals, the closing balance of their class (the
        // first character of the code) and the sums per account. Every other row is taken as
        // synthetic and summed under its code, keeping its first line and level.
        if (r.texto(QStringLiteral("ANALITICA")) == QLatin1String("S")) {
            total.debito += s.debito;
            total.credito += s.credito;
            if (!conta.isEmpty())
                porClasse[conta.at(0)] += s.saldo;
            Soma &a = analiticasPorConta[conta];
            a.debito += s.debito;
            a.credito += s.credito;
            a.saldo += s.saldo;
            return;
        }
        Soma &t = sinteticas[conta];
        if (t.linha == 0) {
            t.linha = s.linha;
            t.nivel = s.nivel;
        }
        t.debito += s.debito;
        t.credito += s.credito;
        t.saldo += s.saldo;
    });
    const QString codigo = QStringLiteral("BALANCETE");
    if (total.debito != total.credito)
        achados.append({kBalVer, 0, codigo,
                        QStringLiteral("Os débitos das contas analíticas (") + Reais(total.debito)
                            + QStringLiteral(") diferem dos créditos (") + Reais(total.credito) + QStringLiteral(").")});
    // Each pair: debit-nature classes against credit-nature ones.
    const QList<std::tuple<QString, QString, QString>> pares = {
        {QStringLiteral("13"), QStringLiteral("24"), QStringLiteral("das classes 1 e 3 e das classes 2 e 4")},
        {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("das classes 5 e 6")},
        {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("das classes 7 e 8")}};
    // Credit-nature classes hold negative balances, so they are subtracted: classes 1 and 3 at 500
    // and 200 against classes 2 and 4 at -600 and -100 give 700 against 700, so there is no
    // finding.
    for (const auto &[devedoras, credoras, nome] : pares) {
        qint64 d = 0, c = 0;
        for (QChar classe : devedoras)
            d += porClasse.value(classe);
        for (QChar classe : credoras)
            c -= porClasse.value(classe);
        if (d != c)
            achados.append({kBalVer, 0, codigo,
                            QStringLiteral("Os saldos finais ") + nome + QStringLiteral(" não fecham: ") + Reais(d)
                                + QStringLiteral(" contra ") + Reais(c) + QLatin1Char('.')});
    }
    for (auto s = sinteticas.cbegin(); s != sinteticas.cend(); ++s) {
        const int prefixo = Prefixo(s->nivel);
        if (prefixo < 0)
            continue;
        // A level-3 synthetic account "111000000" keeps "111" and is compared with the sum of
        // every analytic account whose code starts with it; line and level are not part of the
        // comparison.
        const QString raiz = s.key().left(prefixo);
        Soma soma;
        for (auto a = analiticasPorConta.cbegin(); a != analiticasPorConta.cend(); ++a)
            if (a.key().startsWith(raiz)) {
                soma.debito += a->debito;
                soma.credito += a->credito;
                soma.saldo += a->saldo;
            }
        if (soma != *s)
            achados.append({kBalVer, s->linha, codigo,
                            QStringLiteral("A conta sintética ") + s.key()
                                + QStringLiteral(" difere da soma das suas analíticas: débitos ") + Reais(s->debito)
                                + QStringLiteral(" e ") + Reais(soma.debito) + QStringLiteral(", créditos ")
                                + Reais(s->credito) + QStringLiteral(" e ") + Reais(soma.credito)
                                + QStringLiteral(", saldo final ") + Reais(s->saldo) + QStringLiteral(" e ")
                                + Reais(soma.saldo) + QLatin1Char('.')});
    }
}

void ConfereDiario(const LeituraConjunto &leitura, const ContextoRegras &, QList<Achado> &achados)
{
    struct Lado
    {
        qint64 debito = 0, credito = 0;
        int linha = 0;
    };
    // Keyed by the sequence as a number, so findings follow ascending sequence; a sequence that
    // does not read as a number falls under 0.
    QMap<qint64, Lado> porSequencia;
    Lado total;
    leitura(kDiario, [&](const CamposLidos &r) {
        Lado &l = porSequencia[r.texto(QStringLiteral("SEQ_SAGRES")).toLongLong()];
        if (l.linha == 0)
            l.linha = r.linha();
        const qint64 valor = r.centavos(QStringLiteral("VALOR"));
        // Any D_C other than "D" counts as a credit.
        const bool debito = r.texto(QStringLiteral("D_C")) == QLatin1String("D");
        (debito ? l.debito : l.credito) += valor;
        (debito ? total.debito : total.credito) += valor;
    });
    const QString codigo = QStringLiteral("DIARIO");
    for (auto s = porSequencia.cbegin(); s != porSequencia.cend(); ++s)
        if (s->debito != s->credito)
            achados.append({kDiario, s->linha, codigo,
                            QStringLiteral("A sequência contábil ") + QString::number(s.key()) + QStringLiteral(" debita ")
                                + Reais(s->debito) + QStringLiteral(" e credita ") + Reais(s->credito) + QLatin1Char('.')});
    // Each unbalanced sequence and the whole-file total are separate findings.
    if (total.debito != total.credito)
        achados.append({kDiario, 0, codigo,
                        QStringLiteral("O diário debita ") + Reais(total.debito) + QStringLiteral(" e credita ")
                            + Reais(total.credito) + QLatin1Char('.')});
}

// The commitments, settlements and payments dated in the year, summed per allocation key of
// their commitment, against the expense balance of the same keys.
void ConfereOrcamentoExecucao(const LeituraConjunto &leitura, const ContextoRegras &contexto,
                              QList<Achado> &achados)
{
    struct Valores
    {
        // Index 0 is committed, 1 settled and 2 paid, in every array and list below.
        qint64 v[3] = {0, 0, 0};
        // What earlier years' commitments add this year under the key of their own
        // classification: the balance sums them under the allocation's key of today, which
        // the files do not show, so they may move to another key.
        qint64 restos[3] = {0, 0, 0};
        int linha = 0;
    };
    QMap<QString, Valores> execucao, balancete;
    const QMap<QString, Execucao> porEmpenho = LeExecucao(leitura, contexto);
    for (auto e = porEmpenho.cbegin(); e != porEmpenho.cend(); ++e) {
        Valores &v = execucao[e->dotacao];
        const qint64 ano[3] = {e->empenhadoAno, e->liquidadoAno, e->pagoAno};
        for (int i = 0; i < 3; ++i) {
            v.v[i] += ano[i];
            // Years compare as four-digit text, so "2017" < "2018"; an earlier year's commitment
            // adds its amounts of this year to both arrays.
            if (e->anoEmpenho < contexto.exercicio)
                v.restos[i] += ano[i];
        }
    }
    leitura(kBalDesp, [&](const CamposLidos &r) {
        // The balance's key uses CATEC as the element and FONTE as the resource, in the same field
        // order as a commitment's key; rows with the same key are summed.
        Valores &v = balancete[ChaveDotacao(r, r.texto(QStringLiteral("CATEC")), r.texto(QStringLiteral("FONTE")))];
        if (v.linha == 0)
            v.linha = r.linha();
        v.v[0] += r.centavos(QStringLiteral("EMPENHADO"));
        v.v[1] += r.centavos(QStringLiteral("LIQUIDADO"));
        v.v[2] += r.centavos(QStringLiteral("PAGO"));
    });
    // Takes the union of both sides' keys, sorted so findings come in key order. A key present on
    // only one side reads as zeros on the other, and its balance line as 0.
    QSet<QString> chaves;
    for (auto it = execucao.cbegin(); it != execucao.cend(); ++it)
        chaves.insert(it.key());
    for (auto it = balancete.cbegin(); it != balancete.cend(); ++it)
        chaves.insert(it.key());
    QStringList ordenadas(chaves.cbegin(), chaves.cend());
    ordenadas.sort();
    // A column is consistent when its totals agree and no key lost more than the earlier
    // years' amounts it had in the files.
    bool explicada[3];
    // Key A has 100 in the files, 30 of it from earlier years, and 70 in the balance; key B has 0
    // and 30. The differences -30 and +30 sum to 0 and A's loss is within its 30, so the column is
    // explained and reports nothing. With 60 and 40 instead, A loses 40, the column is not
    // explained, and every key where it differs is reported.
    for (int i = 0; i < 3; ++i) {
        qint64 diferenca = 0;
        bool cabe = true;
        for (const QString &chave : ordenadas) {
            const Valores b = balancete.value(chave), e = execucao.value(chave);
            diferenca += b.v[i] - e.v[i];
            cabe = cabe && b.v[i] - e.v[i] >= -e.restos[i];
        }
        explicada[i] = diferenca == 0 && cabe;
    }
    const QStringList nomes = {QStringLiteral("empenhado"), QStringLiteral("liquidado"), QStringLiteral("pago")};
    const QStringList arquivos = {kEmpenho, kLiquidacao, kPagamento};
    for (const QString &chave : ordenadas) {
        const Valores b = balancete.value(chave), e = execucao.value(chave);
        QStringList diferencas;
        // A key is reported only in the columns that differ there and are not explained; one
        // finding per key lists them all.
        for (int i = 0; i < 3; ++i)
            if (b.v[i] != e.v[i] && !explicada[i])
                diferencas.append(nomes.at(i) + QLatin1Char(' ') + Reais(b.v[i]) + QStringLiteral(" no balancete e ")
                                  + Reais(e.v[i]) + QStringLiteral(" em ") + arquivos.at(i));
        if (diferencas.isEmpty())
            continue;
        achados.append({kBalDesp, b.linha, QStringLiteral("DOTACAO"),
                        QStringLiteral("Dotação ") + chave + QStringLiteral(": ") + diferencas.join(QStringLiteral("; "))
                            + QLatin1Char('.')});
    }
}

} // namespace

std::vector<std::unique_ptr<RegraRegistros>> CriaRegrasPAD()
{
    std::vector<std::unique_ptr<RegraRegistros>> r;
    // Rules are pushed in call order, which is the order of their codes.
    const auto regra = [&r](const QString &codigo, const QString &mensagem, const QString &solucao,
                            const QStringList &arquivos, const RegraRegistros::Verificacao &verificacao) {
        r.push_back(std::make_unique<RegraRegistros>(codigo, mensagem, solucao, arquivos, verificacao));
    };
    const QString solucaoReferencia =
        QStringLiteral("GERE OS ARQUIVOS DE TABELAS NA MESMA GERAÇÃO DOS QUE OS USAM, OU CORRIJA O CADASTRO DO CÓDIGO "
                       "NO MÓDULO DE ORIGEM.");
    const auto referencias = [&](const QString &codigo, const QString &mensagem, const QString &origem,
                                 const std::function<QList<Referencia>(const ContextoRegras &)> &lista) {
        // lista is called here with an empty context only to learn the destination names, which do
        // not depend on it; at run time it is called with the set's context.
        regra(codigo, mensagem, solucaoReferencia, QStringList{origem} + Destinos(lista({})),
              [origem, lista](const LeituraConjunto &l, const ContextoRegras &c, QList<Achado> &a) {
                  ConfereReferencias(l, origem, lista(c), a);
              });
    };
    referencias(QStringLiteral("CONF_03"),
                QStringLiteral("Órgão, unidade, função, subfunção, programa, projeto/atividade, rubrica e recurso de "
                               "cada empenho constam das tabelas do orçamento."),
                kEmpenho, [](const ContextoRegras &c) { return ReferenciasOrcamento(false, c.rubricaZeros); });
    referencias(QStringLiteral("CONF_04"),
                QStringLiteral("Os códigos de cada dotação do balancete da despesa constam das tabelas do orçamento."),
                kBalDesp, [](const ContextoRegras &c) { return ReferenciasOrcamento(true, c.rubricaZeros); });
    referencias(QStringLiteral("CONF_05"), QStringLiteral("O credor de cada empenho consta de CREDOR.TXT."), kEmpenho,
                [](const ContextoRegras &) {
                    return QList<Referencia>{{QStringLiteral("Credor"), {QStringLiteral("CODIF")},
                                              QStringLiteral("CREDOR.TXT"), {QStringLiteral("CODIF")}}};
                });
    referencias(QStringLiteral("CONF_06"), QStringLiteral("O empenho de cada liquidação consta de EMPENHO.txt."),
                kLiquidacao, [](const ContextoRegras &) {
                    return QList<Referencia>{{QStringLiteral("Empenho"), {kNumero}, kEmpenho, {kNumero}}};
                });
    referencias(QStringLiteral("CONF_07"), QStringLiteral("O empenho de cada pagamento consta de EMPENHO.txt."),
                kPagamento, [](const ContextoRegras &) {
                    return QList<Referencia>{{QStringLiteral("Empenho"), {kNumero}, kEmpenho, {kNumero}}};
                });
    referencias(QStringLiteral("CONF_08"), QStringLiteral("A conta de cada pagamento consta de CTA_DISP.txt."),
                kPagamento, [](const ContextoRegras &) {
                    return QList<Referencia>{{QStringLiteral("Conta"), {QStringLiteral("CREDITO")},
                                              QStringLiteral("CTA_DISP.txt"), {QStringLiteral("BALCO_TCE")}}};
                });
    // CONF_09 uses only the whole-life totals from LeExecucao, so the year read from the header of
    // EMPENHO.txt does not change its result.
    regra(QStringLiteral("CONF_09"),
          QStringLiteral("Cada empenho: empenhado ≥ liquidado ≥ pago, descontadas as anulações, nenhum negativo."),
          QStringLiteral("CONFIRA OS LANÇAMENTOS E AS ANULAÇÕES DO EMPENHO NO MÓDULO DE DESPESA E GERE OS ARQUIVOS "
                         "NOVAMENTE."),
          {kEmpenho, kLiquidacao, kPagamento}, ConfereValoresEmpenhos);
    regra(QStringLiteral("CONF_10"),
          QStringLiteral("Balancete: débitos = créditos; saldos das classes 5 e 6, 7 e 8, 1+3 e 2+4 iguais; cada "
                         "sintética igual à soma das suas analíticas."),
          QStringLiteral("CONFIRA OS SALDOS E OS LANÇAMENTOS DAS CONTAS NO MÓDULO DE CONTABILIDADE (REPROCESSE OS "
                         "SALDOS MENSAIS) E GERE OS ARQUIVOS NOVAMENTE."),
          {kBalVer}, ConfereBalancete);
    regra(QStringLiteral("CONF_11"), QStringLiteral("Diário: débitos = créditos em cada sequência contábil e no total."),
          QStringLiteral("CONFIRA OS LANÇAMENTOS DA SEQUÊNCIA NO MÓDULO DE CONTABILIDADE, NUMERE O MÊS DE NOVO "
                         "(\"SEQUÊNCIA CONTÁBIL\") E GERE OS ARQUIVOS NOVAMENTE."),
          {kDiario}, ConfereDiario);
    // BAL_DESP.txt comes first, so the year of the sums is read from its header.
    regra(QStringLiteral("CONF_12"),
          QStringLiteral("Empenhado, liquidado e pago de cada dotação no balancete da despesa iguais às somas do "
                         "exercício em EMPENHO, LIQUIDAC e PAGAMENT."),
          QStringLiteral("CONFIRA OS EMPENHOS, LIQUIDAÇÕES E PAGAMENTOS DA DOTAÇÃO NO MÓDULO DE DESPESA E GERE OS "
                         "QUATRO ARQUIVOS NA MESMA GERAÇÃO."),
          {kBalDesp, kEmpenho, kLiquidacao, kPagamento}, ConfereOrcamentoExecucao);
    return r;
}

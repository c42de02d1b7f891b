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

QString Reais(qint64 centavos)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString valor = brasil.toString(double(qAbs(centavos)) / 100.0, 'f', 2);
    return (centavos < 0 ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + valor;
}

QString Onde(const QString &arquivo, int linha)
{
    return arquivo + QStringLiteral(" linha ") + QString::number(linha);
}

// The values of some fields of a record, joined as one key.
QString Chave(const RegistroLido &r, const QStringList &campos)
{
    QStringList partes;
    for (const QString &c : campos)
        partes.append(r.texto(c));
    return partes.join(QLatin1Char('.'));
}

// A code of one file that must be found in another.
struct Referencia
{
    QString descricao;     // "Órgão", "Credor"
    QStringList campos;    // in the referring file
    QString destino;       // the file that lists the codes
    QStringList camposDestino;
    // The code as the listing file writes it, when the referring file writes it otherwise.
    std::function<QString(const QString &)> ajusta = {};
};

// Every code of the referring file missing from its list: one finding per code, with how many
// records use it and the first of them.
void ConfereReferencias(const LeituraConjunto &leitura, const QString &codigo, const QString &origem,
                        const QList<Referencia> &referencias, QList<AchadoConferencia> &achados)
{
    QList<QSet<QString>> listas;
    for (const Referencia &ref : referencias) {
        QSet<QString> codigos;
        leitura(ref.destino, [&](const RegistroLido &r) { codigos.insert(Chave(r, ref.camposDestino)); });
        listas.append(codigos);
    }
    struct Falta
    {
        int primeira = 0;
        int vezes = 0;
    };
    QList<QMap<QString, Falta>> faltas(referencias.size());
    leitura(origem, [&](const RegistroLido &r) {
        for (qsizetype i = 0; i < referencias.size(); ++i) {
            QString valor = Chave(r, referencias.at(i).campos);
            if (referencias.at(i).ajusta)
                valor = referencias.at(i).ajusta(valor);
            if (listas.at(i).contains(valor))
                continue;
            Falta &f = faltas[i][valor];
            if (f.vezes++ == 0)
                f.primeira = r.linha();
        }
    });
    for (qsizetype i = 0; i < referencias.size(); ++i) {
        const Referencia &ref = referencias.at(i);
        for (auto f = faltas.at(i).cbegin(); f != faltas.at(i).cend(); ++f)
            achados.append({codigo, Onde(origem, f->primeira) + QStringLiteral(": ") + ref.descricao + QLatin1Char(' ') + f.key(),
                            ref.descricao + QLatin1Char(' ') + f.key() + QStringLiteral(" de ") + origem
                                + QStringLiteral(" (%1 registro%2) não consta de ")
                                      .arg(f->vezes)
                                      .arg(f->vezes == 1 ? QString() : QStringLiteral("s"))
                                + ref.destino + QLatin1Char('.'),
                            QStringLiteral("Gere ") + ref.destino + QStringLiteral(" e ") + origem
                                + QStringLiteral(" na mesma execução, ou corrija o cadastro do código no módulo de "
                                                 "origem.")});
    }
}

QList<Referencia> ReferenciasOrcamento(bool balancete, const QString &rubricaZeros)
{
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
                      return (rubricaZeros + v).leftJustified(15, QLatin1Char('0'), true);
                  }});
        r.append({QStringLiteral("Recurso"), {QStringLiteral("FONTE")}, QStringLiteral("RECURSO.txt"),
                  {QStringLiteral("RECURSO")}});
    } else {
        r.append({QStringLiteral("Rubrica"), {QStringLiteral("RUBRICA_DESPESA")}, QStringLiteral("RUBRICA.txt"),
                  {QStringLiteral("CATEC")}});
        r.append({QStringLiteral("Recurso"), {QStringLiteral("RECURSO")}, QStringLiteral("RECURSO.txt"),
                  {QStringLiteral("RECURSO")}});
    }
    return r;
}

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
    qint64 empenhado = 0, liquidado = 0, pago = 0;
    int linha = 0;
    QString dotacao; // the allocation key of its commitment
};

QString ChaveDotacao(const RegistroLido &r, const QString &elemento, const QString &recurso)
{
    return QStringList{r.texto(QStringLiteral("ORGAO")), r.texto(QStringLiteral("UNIDADE")),
                       r.texto(QStringLiteral("FUNCAO")), r.texto(QStringLiteral("SUBFUNCAO")),
                       r.texto(QStringLiteral("PROGRAMA")), r.texto(QStringLiteral("PROJATIV")), elemento, recurso}
        .join(QLatin1Char('.'));
}

QMap<QString, Execucao> LeExecucao(const LeituraConjunto &leitura, const ContextoRegrasPAD &contexto)
{
    QMap<QString, Execucao> porEmpenho;
    leitura(kEmpenho, [&](const RegistroLido &r) {
        Execucao &e = porEmpenho[r.texto(kNumero)];
        e.empenhado += r.centavos(QStringLiteral("VADEM"));
        if (e.linha == 0) {
            e.linha = r.linha();
            e.dotacao = ChaveDotacao(r, r.texto(QStringLiteral("RUBRICA_DESPESA")).mid(contexto.rubricaZeros.size(), 6),
                                     r.texto(QStringLiteral("RECURSO")));
        }
    });
    leitura(kLiquidacao, [&](const RegistroLido &r) {
        if (auto e = porEmpenho.find(r.texto(kNumero)); e != porEmpenho.end())
            e->liquidado += r.centavos(QStringLiteral("VAPAG"));
    });
    leitura(kPagamento, [&](const RegistroLido &r) {
        if (auto e = porEmpenho.find(r.texto(kNumero)); e != porEmpenho.end())
            e->pago += r.centavos(QStringLiteral("VALOR"));
    });
    return porEmpenho;
}

void ConfereValoresEmpenhos(const LeituraConjunto &leitura, const ContextoRegrasPAD &contexto,
                            QList<AchadoConferencia> &achados)
{
    const QString solucao = QStringLiteral("Confira os lançamentos e as anulações do empenho no módulo de despesa e "
                                           "gere os arquivos novamente.");
    const QMap<QString, Execucao> porEmpenho = LeExecucao(leitura, contexto);
    for (auto e = porEmpenho.cbegin(); e != porEmpenho.cend(); ++e) {
        const QString chave = Onde(kEmpenho, e->linha) + QStringLiteral(": EMPENHO ") + e.key();
        QStringList problemas;
        if (e->empenhado < 0 || e->liquidado < 0 || e->pago < 0)
            problemas.append(QStringLiteral("tem total negativo"));
        if (e->liquidado > e->empenhado)
            problemas.append(QStringLiteral("liquida mais do que empenha"));
        if (e->pago > e->liquidado)
            problemas.append(QStringLiteral("paga mais do que liquida"));
        if (problemas.isEmpty())
            continue;
        achados.append({QStringLiteral("CONF_09"), chave,
                        QStringLiteral("O empenho ") + e.key() + QLatin1Char(' ') + problemas.join(QStringLiteral(" e "))
                            + QStringLiteral(": empenhado ") + Reais(e->empenhado) + QStringLiteral(", liquidado ")
                            + Reais(e->liquidado) + QStringLiteral(", pago ") + Reais(e->pago) + QLatin1Char('.'),
                        solucao});
    }
}

// Debit-nature balance of a trial balance row (closing balance).
qint64 SaldoFinal(const RegistroLido &r)
{
    return r.centavos(QStringLiteral("SALDO_ATUAL_DEVEDOR")) - r.centavos(QStringLiteral("SALDO_ATUAL_CREDOR"));
}

// The account code without the zeros the file puts on its left.
QString Conta(const RegistroLido &r)
{
    QString conta = r.texto(QStringLiteral("BALCO"));
    while (conta.startsWith(QLatin1Char('0')))
        conta.remove(0, 1);
    return conta;
}

// How many leading characters of a synthetic account of that level its accounts share.
int Prefixo(int nivel)
{
    static const int prefixos[] = {0, 1, 2, 3, 4, 5, 7, 9, 11};
    return nivel >= 1 && nivel <= 8 ? prefixos[nivel] : -1;
}

void ConfereBalancete(const LeituraConjunto &leitura, const ContextoRegrasPAD &, QList<AchadoConferencia> &achados)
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
    leitura(kBalVer, [&](const RegistroLido &r) {
        const QString conta = Conta(r);
        Soma s{r.centavos(QStringLiteral("DEBITO")), r.centavos(QStringLiteral("CREDITO")), SaldoFinal(r), r.linha(),
               r.texto(QStringLiteral("NIVEL")).toInt()};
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
    const QString codigo = QStringLiteral("CONF_10");
    const QString solucao = QStringLiteral("Confira os saldos e os lançamentos das contas no módulo de contabilidade "
                                           "(reprocesse os saldos mensais) e gere os arquivos novamente.");
    if (total.debito != total.credito)
        achados.append({codigo, kBalVer + QStringLiteral(": movimento"),
                        QStringLiteral("Os débitos das contas analíticas (") + Reais(total.debito)
                            + QStringLiteral(") diferem dos créditos (") + Reais(total.credito) + QStringLiteral(")."),
                        solucao});
    // Each pair: debit-nature classes against credit-nature ones.
    const QList<std::tuple<QString, QString, QString>> pares = {
        {QStringLiteral("13"), QStringLiteral("24"), QStringLiteral("das classes 1 e 3 e das classes 2 e 4")},
        {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("das classes 5 e 6")},
        {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("das classes 7 e 8")}};
    for (const auto &[devedoras, credoras, nome] : pares) {
        qint64 d = 0, c = 0;
        for (QChar classe : devedoras)
            d += porClasse.value(classe);
        for (QChar classe : credoras)
            c -= porClasse.value(classe);
        if (d != c)
            achados.append({codigo, kBalVer + QStringLiteral(": saldos ") + nome,
                            QStringLiteral("Os saldos finais ") + nome + QStringLiteral(" não fecham: ") + Reais(d)
                                + QStringLiteral(" contra ") + Reais(c) + QLatin1Char('.'),
                            solucao});
    }
    for (auto s = sinteticas.cbegin(); s != sinteticas.cend(); ++s) {
        const int prefixo = Prefixo(s->nivel);
        if (prefixo < 0)
            continue;
        const QString raiz = s.key().left(prefixo);
        Soma soma;
        for (auto a = analiticasPorConta.cbegin(); a != analiticasPorConta.cend(); ++a)
            if (a.key().startsWith(raiz)) {
                soma.debito += a->debito;
                soma.credito += a->credito;
                soma.saldo += a->saldo;
            }
        if (soma != *s)
            achados.append({codigo, Onde(kBalVer, s->linha) + QStringLiteral(": CONTA ") + s.key(),
                            QStringLiteral("A conta sintética ") + s.key()
                                + QStringLiteral(" difere da soma das suas analíticas: débitos ") + Reais(s->debito)
                                + QStringLiteral(" e ") + Reais(soma.debito) + QStringLiteral(", créditos ")
                                + Reais(s->credito) + QStringLiteral(" e ") + Reais(soma.credito)
                                + QStringLiteral(", saldo final ") + Reais(s->saldo) + QStringLiteral(" e ")
                                + Reais(soma.saldo) + QLatin1Char('.'),
                            solucao});
    }
}

void ConfereDiario(const LeituraConjunto &leitura, const ContextoRegrasPAD &, QList<AchadoConferencia> &achados)
{
    struct Lado
    {
        qint64 debito = 0, credito = 0;
        int linha = 0;
    };
    QMap<qint64, Lado> porSequencia;
    Lado total;
    leitura(kDiario, [&](const RegistroLido &r) {
        Lado &l = porSequencia[r.texto(QStringLiteral("SEQ_SAGRES")).toLongLong()];
        if (l.linha == 0)
            l.linha = r.linha();
        const qint64 valor = r.centavos(QStringLiteral("VALOR"));
        const bool debito = r.texto(QStringLiteral("D_C")) == QLatin1String("D");
        (debito ? l.debito : l.credito) += valor;
        (debito ? total.debito : total.credito) += valor;
    });
    const QString codigo = QStringLiteral("CONF_11");
    const QString solucao = QStringLiteral("Confira os lançamentos da sequência no módulo de contabilidade, numere o mês "
                                           "de novo (\"Sequência Contábil\") e gere os arquivos novamente.");
    for (auto s = porSequencia.cbegin(); s != porSequencia.cend(); ++s)
        if (s->debito != s->credito)
            achados.append({codigo, Onde(kDiario, s->linha) + QStringLiteral(": SEQUÊNCIA ") + QString::number(s.key()),
                            QStringLiteral("A sequência contábil ") + QString::number(s.key()) + QStringLiteral(" debita ")
                                + Reais(s->debito) + QStringLiteral(" e credita ") + Reais(s->credito) + QLatin1Char('.'),
                            solucao});
    if (total.debito != total.credito)
        achados.append({codigo, kDiario + QStringLiteral(": total"),
                        QStringLiteral("O diário debita ") + Reais(total.debito) + QStringLiteral(" e credita ")
                            + Reais(total.credito) + QLatin1Char('.'),
                        solucao});
}

// The year's commitments, settlements and payments summed per allocation key, against the
// expense balance of the same keys.
void ConfereOrcamentoExecucao(const LeituraConjunto &leitura, const ContextoRegrasPAD &contexto,
                              QList<AchadoConferencia> &achados)
{
    struct Valores
    {
        qint64 v[3] = {0, 0, 0};
        int linha = 0;
    };
    QMap<QString, Valores> execucao, balancete;
    const QMap<QString, Execucao> porEmpenho = LeExecucao(leitura, contexto);
    for (auto e = porEmpenho.cbegin(); e != porEmpenho.cend(); ++e) {
        // "000" + year + number: commitments of earlier years are not this year's budget.
        if (e.key().mid(3, 4) != contexto.exercicio)
            continue;
        Valores &v = execucao[e->dotacao];
        v.v[0] += e->empenhado;
        v.v[1] += e->liquidado;
        v.v[2] += e->pago;
    }
    leitura(kBalDesp, [&](const RegistroLido &r) {
        Valores &v = balancete[ChaveDotacao(r, r.texto(QStringLiteral("CATEC")), r.texto(QStringLiteral("FONTE")))];
        if (v.linha == 0)
            v.linha = r.linha();
        v.v[0] += r.centavos(QStringLiteral("EMPENHADO"));
        v.v[1] += r.centavos(QStringLiteral("LIQUIDADO"));
        v.v[2] += r.centavos(QStringLiteral("PAGO"));
    });
    QSet<QString> chaves;
    for (auto it = execucao.cbegin(); it != execucao.cend(); ++it)
        chaves.insert(it.key());
    for (auto it = balancete.cbegin(); it != balancete.cend(); ++it)
        chaves.insert(it.key());
    QStringList ordenadas(chaves.cbegin(), chaves.cend());
    ordenadas.sort();
    const QStringList nomes = {QStringLiteral("empenhado"), QStringLiteral("liquidado"), QStringLiteral("pago")};
    const QStringList arquivos = {kEmpenho, kLiquidacao, kPagamento};
    for (const QString &chave : ordenadas) {
        const Valores b = balancete.value(chave), e = execucao.value(chave);
        QStringList diferencas;
        for (int i = 0; i < 3; ++i)
            if (b.v[i] != e.v[i])
                diferencas.append(nomes.at(i) + QLatin1Char(' ') + Reais(b.v[i]) + QStringLiteral(" no balancete e ")
                                  + Reais(e.v[i]) + QStringLiteral(" em ") + arquivos.at(i));
        if (diferencas.isEmpty())
            continue;
        achados.append({QStringLiteral("CONF_12"),
                        (b.linha ? Onde(kBalDesp, b.linha) : kBalDesp) + QStringLiteral(": DOTAÇÃO ") + chave,
                        QStringLiteral("Dotação ") + chave + QStringLiteral(": ") + diferencas.join(QStringLiteral("; "))
                            + QLatin1Char('.'),
                        QStringLiteral("Confira os empenhos, liquidações e pagamentos da dotação no módulo de despesa "
                                       "e gere os quatro arquivos na mesma execução.")});
    }
}
} // namespace

const QList<RegraPAD> &RegrasPAD()
{
    static const QList<RegraPAD> regras = [] {
        QList<RegraPAD> r;
        const auto referencias = [&r](const QString &codigo, const QString &nome, const QString &origem,
                                      const std::function<QList<Referencia>(const ContextoRegrasPAD &)> &lista) {
            r.append({codigo, nome, QStringList{origem} + Destinos(lista({})),
                      [codigo, origem, lista](const LeituraConjunto &l, const ContextoRegrasPAD &c,
                                              QList<AchadoConferencia> &a) {
                          ConfereReferencias(l, codigo, origem, lista(c), a);
                      }});
        };
        referencias(QStringLiteral("CONF_03"), QStringLiteral("Códigos do orçamento nos empenhos"), kEmpenho,
                    [](const ContextoRegrasPAD &c) { return ReferenciasOrcamento(false, c.rubricaZeros); });
        referencias(QStringLiteral("CONF_04"), QStringLiteral("Códigos do orçamento no balancete da despesa"), kBalDesp,
                    [](const ContextoRegrasPAD &c) { return ReferenciasOrcamento(true, c.rubricaZeros); });
        referencias(QStringLiteral("CONF_05"), QStringLiteral("Credores dos empenhos"), kEmpenho,
                    [](const ContextoRegrasPAD &) {
                        return QList<Referencia>{{QStringLiteral("Credor"), {QStringLiteral("CODIF")},
                                                  QStringLiteral("CREDOR.TXT"), {QStringLiteral("CODIF")}}};
                    });
        referencias(QStringLiteral("CONF_06"), QStringLiteral("Empenhos das liquidações"), kLiquidacao,
                    [](const ContextoRegrasPAD &) {
                        return QList<Referencia>{{QStringLiteral("Empenho"), {kNumero}, kEmpenho, {kNumero}}};
                    });
        referencias(QStringLiteral("CONF_07"), QStringLiteral("Empenhos dos pagamentos"), kPagamento,
                    [](const ContextoRegrasPAD &) {
                        return QList<Referencia>{{QStringLiteral("Empenho"), {kNumero}, kEmpenho, {kNumero}}};
                    });
        referencias(QStringLiteral("CONF_08"), QStringLiteral("Contas dos pagamentos"), kPagamento,
                    [](const ContextoRegrasPAD &) {
                        return QList<Referencia>{{QStringLiteral("Conta"), {QStringLiteral("CREDITO")},
                                                  QStringLiteral("CTA_DISP.txt"), {QStringLiteral("BALCO_TCE")}}};
                    });
        r.append({QStringLiteral("CONF_09"), QStringLiteral("Valores de cada empenho"), {kEmpenho, kLiquidacao, kPagamento},
                  ConfereValoresEmpenhos});
        r.append({QStringLiteral("CONF_10"), QStringLiteral("Balancete de verificação"), {kBalVer}, ConfereBalancete});
        r.append({QStringLiteral("CONF_11"), QStringLiteral("Diário"), {kDiario}, ConfereDiario});
        r.append({QStringLiteral("CONF_12"), QStringLiteral("Despesa orçamentária e sua execução"),
                  {kBalDesp, kEmpenho, kLiquidacao, kPagamento}, ConfereOrcamentoExecucao});
        return r;
    }();
    return regras;
}

QList<ResultadoRegra> ConfereConjuntoPAD(const QStringList &arquivosPresentes, const LeituraConjunto &leitura,
                                         const ContextoRegrasPAD &contexto, QList<AchadoConferencia> &achados)
{
    QList<ResultadoRegra> resultados;
    for (const RegraPAD &regra : RegrasPAD()) {
        ResultadoRegra r{regra.codigo, regra.nome};
        for (const QString &arquivo : regra.arquivos)
            if (!arquivosPresentes.contains(arquivo, Qt::CaseInsensitive))
                r.faltam.append(arquivo);
        if (r.faltam.isEmpty()) {
            const qsizetype antes = achados.size();
            regra.verifica(leitura, contexto, achados);
            r.situacao = achados.size() > antes ? ResultadoRegra::ComAchados : ResultadoRegra::Conferida;
        }
        resultados.append(r);
    }
    return resultados;
}

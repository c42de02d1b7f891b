/*
 * Turns a ResumoConjunto into one Relatorio page. RelatorioResumo writes the header lines, then
 * each section helper appends rows through MontaResumo in a fixed order: files, revenue, expense,
 * trial balance, monthly chart, LicitaCon, checks and signature. A helper whose data is unset adds
 * nothing. GraficoResumo renders the monthly revenue and payments as a bar chart image. PdfResumo
 * and MostraResumo send the page to a PDF or to the print path. DesenhaResumoPdf is a command-line
 * entry that reads a summary back from JSON and writes its PDF.
 */
#include "conferencia/janelas/RelatorioResumo.h"

#include "common/ArquivoTexto.h"
#include "common/Excecoes.h"
#include "conferencia/ModeloArquivo.h"

#include <QApplication>
#include <QFile>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>

#include <cstdio>

// Helpers under their own name: the unity build puts this file beside other windows.
namespace {
namespace rr {
// The width under a section's header, in millimetres.
constexpr double kLargura = 186;
// The chart's height in millimetres, used both to size the image and as the height of its row.
constexpr double kAlturaGrafico = 50;
const char *const kNomesMeses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                   "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

// A column without a title. Most sections split kLargura exactly, e.g. 30+18+2+136 = 186 for the
// files.
ColunaRelatorio Coluna(double largura, bool direita = false)
{
    return {QString(), largura, direita};
}

// Appends rows to the report it references, so that report must outlive it. Each row's group is
// its section text, which places consecutive rows of one section under one header.
class MontaResumo
{
public:
    MontaResumo(Relatorio &relatorio) : m_relatorio(relatorio) {}

    // Titulos sets bold and Pequeno sets small print; Normal sets neither.
    enum Tipo { Normal, Titulos, Pequeno };

    void linha(const QString &secao, const QList<ColunaRelatorio> &colunas, const QStringList &celulas,
               Tipo tipo = Normal)
    {
        LinhaRelatorio l;
        l.grupos = {secao};
        l.colunas = colunas;
        l.celulas = celulas;
        l.negrito = tipo == Titulos;
        l.pequeno = tipo == Pequeno;
        m_relatorio.linhas.append(l);
    }

    void figura(const QString &secao, const QImage &imagem, double altura)
    {
        LinhaRelatorio l;
        l.grupos = {secao};
        l.imagem = imagem;
        l.alturaImagem = altura;
        m_relatorio.linhas.append(l);
    }

private:
    Relatorio &m_relatorio;
};

// An unset amount gives an empty cell, so a missing file reads as blank rather than 0,00.
QString Valor(const std::optional<qint64> &centavos)
{
    return centavos ? Moeda(*centavos) : QString();
}

QString Data(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// A closing balance with its side: "7.000,00 D".
QString Saldo(qint64 centavos)
{
    // Zero has no side. Positive is debit: 700000 cents gives "7.000,00 D", and -700000 gives
    // "7.000,00 C".
    if (centavos == 0)
        return Moeda(0);
    return Moeda(qAbs(centavos)) + (centavos > 0 ? QStringLiteral(" D") : QStringLiteral(" C"));
}

QString TotaisDoArquivo(const ArquivoResumo &a)
{
    if (!a.lido)
        return QStringLiteral("arquivo ilegível");
    QStringList partes;
    for (const TotalColunaResumo &t : a.totais)
        if (t.centavos != 0 || !t.exato)
            partes << t.coluna + QLatin1Char(' ') + Moeda(t.centavos) + (t.exato ? QString() : QStringLiteral(" (incompleto)"));
    return partes.join(QStringLiteral("; "));
}

void Arquivos(MontaResumo &m, const ResumoConjunto &r)
{
    const QString secao = QStringLiteral("Arquivos (totais das colunas de valor; os de total zero omitidos)");
    const QList<ColunaRelatorio> colunas = {Coluna(30), Coluna(18, true), Coluna(2), Coluna(kLargura - 50)};
    m.linha(secao, colunas, {QStringLiteral("Arquivo"), QStringLiteral("Registros"), QString(), QStringLiteral("Totais")},
            MontaResumo::Titulos);
    // The files without amounts (the tables) share one line.
    QStringList tabelas;
    for (const ArquivoResumo &a : r.arquivos) {
        // A read file with no amount columns joins the shared line. An unread file always gets its
        // own row reading "arquivo ilegível".
        if (a.lido && a.totais.isEmpty())
            tabelas << a.arquivo + QLatin1Char(' ') + QString::number(a.registros);
        else
            m.linha(secao, colunas, {a.arquivo, QString::number(a.registros), QString(), TotaisDoArquivo(a)},
                    MontaResumo::Pequeno);
    }
    if (!tabelas.isEmpty())
        m.linha(secao, colunas,
                {QStringLiteral("Sem valores"), QString(), QString(), tabelas.join(QStringLiteral("; "))},
                MontaResumo::Pequeno);
}

void Receita(MontaResumo &m, const ResumoConjunto &r)
{
    if (!r.receita)
        return;
    const QString secao = QStringLiteral("Receita (BAL_REC.txt, códigos de nível 1)");
    const QList<ColunaRelatorio> colunas = {Coluna(60), Coluna(42, true), Coluna(42, true), Coluna(42, true)};
    m.linha(secao, colunas,
            {QString(), QStringLiteral("Prevista"), QStringLiteral("Atualizada"), QStringLiteral("Arrecadada")}, MontaResumo::Titulos);
    // Deductions are stored negative, so adding them nets them: revenue 1000 plus deductions -100
    // gives 900. Missing deductions count as zero.
    const ReceitaResumo deducoes = r.deducoes.value_or(ReceitaResumo());
    const ReceitaResumo liquida{r.receita->prevista + deducoes.prevista, r.receita->atualizada + deducoes.atualizada,
                                r.receita->arrecadada + deducoes.arrecadada};
    for (const auto &[nome, v] : {std::pair{QStringLiteral("Receita"), *r.receita},
                                  std::pair{QStringLiteral("Deduções da receita"), deducoes},
                                  std::pair{QStringLiteral("Receita líquida"), liquida}})
        m.linha(secao, colunas, {nome, Moeda(v.prevista), Moeda(v.atualizada), Moeda(v.arrecadada)});
}

void Despesa(MontaResumo &m, const ResumoConjunto &r)
{
    // The section is dropped only when all four are unset; the BAL_DESP row and the year's row are
    // each shown on their own data.
    if (!r.despesa && !r.empenhadoAno && !r.liquidadoAno && !r.pagoAno)
        return;
    const QString secao = QStringLiteral("Despesa");
    const QList<ColunaRelatorio> colunas = {Coluna(34), Coluna(30, true), Coluna(32, true), Coluna(30, true),
                                            Coluna(30, true), Coluna(30, true)};
    m.linha(secao, colunas,
            {QString(), QStringLiteral("Dotação inicial"), QStringLiteral("Dotação atualizada"),
             QStringLiteral("Empenhada"), QStringLiteral("Liquidada"), QStringLiteral("Paga")},
            MontaResumo::Titulos);
    if (r.despesa)
        m.linha(secao, colunas,
                {QStringLiteral("BAL_DESP.txt"), Moeda(r.despesa->dotacaoInicial), Moeda(r.despesa->dotacaoAtualizada),
                 Moeda(r.despesa->empenhado), Moeda(r.despesa->liquidado), Moeda(r.despesa->pago)});
    if (r.empenhadoAno || r.liquidadoAno || r.pagoAno)
        m.linha(secao, colunas,
                {QStringLiteral("Movimento do ano"), QString(), QString(), Valor(r.empenhadoAno),
                 Valor(r.liquidadoAno), Valor(r.pagoAno)});
}

void Balancete(MontaResumo &m, const ResumoConjunto &r)
{
    if (!r.saldosPorClasse || r.saldosPorClasse->isEmpty())
        return;
    const QString secao = QStringLiteral("Balancete de verificação (BAL_VER.txt): saldo final das contas analíticas por classe");
    // Four classes a line.
    const QList<ColunaRelatorio> colunas(4, Coluna(kLargura / 4));
    QStringList saldos;
    for (auto it = r.saldosPorClasse->cbegin(); it != r.saldosPorClasse->cend(); ++it) {
        saldos << QStringLiteral("Classe ") + it.key() + QStringLiteral(": ") + Saldo(it.value());
        if (saldos.size() == 4) {
            m.linha(secao, colunas, saldos);
            saldos.clear();
        }
    }
    if (!saldos.isEmpty())
        m.linha(secao, colunas, saldos);
}

void Licitacon(MontaResumo &m, const ResumoConjunto &r)
{
    if (r.familia != FamiliaArquivo::Licitacon)
        return;
    const QString secao = QStringLiteral("LicitaCon");
    // An unset count prints "-" rather than 0, so a missing file is not read as an empty one.
    const auto n = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    const QList<ColunaRelatorio> contagem(5, Coluna(kLargura / 5, true));
    m.linha(secao, contagem,
            {QStringLiteral("Licitações"), QStringLiteral("Lotes"), QStringLiteral("Itens"), QStringLiteral("Contratos"),
             QStringLiteral("Documentos")},
            MontaResumo::Titulos);
    m.linha(secao, contagem, {n(r.licitacoes), n(r.lotes), n(r.itens), n(r.contratos), n(r.documentos)});
    const QList<ColunaRelatorio> valores = {Coluna(60), Coluna(63, true)};
    m.linha(secao, valores, {QStringLiteral("Valor homologado (LOTE.txt)"), Valor(r.homologado)});
    m.linha(secao, valores, {QStringLiteral("Valor contratado (CONTRATO.txt)"), Valor(r.contratado)});
}

QString Achados(int n)
{
    // Only exactly 1 takes the singular; 0 gives "0 achados".
    return n == 1 ? QStringLiteral("1 achado") : QStringLiteral("%1 achados").arg(n);
}

void Conferencia(MontaResumo &m, const ResumoConjunto &r)
{
    const QString secao = QStringLiteral("Conferência");
    m.linha(secao, {Coluna(kLargura)},
            {QStringLiteral("Regras conferidas sem achados: %1; com achados: %2 (%3); não conferidas por falta de "
                            "arquivos: %4.")
                 .arg(r.regrasConferidas)
                 .arg(r.regrasComAchados)
                 .arg(Achados(r.achados))
                 .arg(r.regrasNaoConferidas)});
    const QList<ColunaRelatorio> colunas = {Coluna(18), Coluna(22), Coluna(kLargura - 40)};
    for (const RegraResumo &regra : r.regrasComProblemas)
        m.linha(secao, colunas,
                {regra.codigo, Achados(regra.achados), regra.mensagem});
}

void Assinatura(MontaResumo &m, const ResumoConjunto &r)
{
    const QString secao = QStringLiteral("Responsável");
    const QList<ColunaRelatorio> colunas = {Coluna(90), Coluna(6), Coluna(90)};
    // Room to sign above the line.
    for (int i = 0; i < 2; ++i)
        m.linha(secao, colunas, {QString(), QString(), QString()});
    m.linha(secao, colunas,
            {QStringLiteral("Local e data: ______________________, ____/____/______"), QString(),
             QStringLiteral("____________________________________________________")});
    // Without a name, the generic title stands in for it, and the extra title row below is skipped
    // so it does not print twice.
    QString quem = r.contabilista.isEmpty() ? QStringLiteral("Contador(a) responsável") : r.contabilista;
    if (!r.crc.isEmpty())
        quem += QStringLiteral(" - CRC ") + r.crc;
    m.linha(secao, colunas, {QString(), QString(), quem});
    if (!r.contabilista.isEmpty())
        m.linha(secao, colunas, {QString(), QString(), QStringLiteral("Contador(a) responsável")});
}

QString Sistema(const ResumoConjunto &r)
{
    return r.familia == FamiliaArquivo::Licitacon ? QStringLiteral("LicitaCon") : QStringLiteral("SIAPC/PAD");
}

int UltimoMes(const ResumoConjunto &r)
{
    // The number of months to chart: fim's month when the period ends in the year it starts,
    // otherwise twelve. For example, 01/01 to 30/06 of one year gives six bars.
    return r.fim.isValid() && r.fim.year() == r.inicio.year() ? r.fim.month() : 12;
}
} // namespace rr
} // namespace

QImage GraficoResumo(const ResumoConjunto &r, const QSizeF &milimetros)
{
    const int meses = rr::UltimoMes(r);
    auto *receita = new QBarSet(QStringLiteral("Receita líquida arrecadada (RECEITA.txt)"));
    auto *paga = new QBarSet(QStringLiteral("Despesa paga (PAGAMENT.txt)"));
    receita->setColor(QColor(0x2e, 0x7d, 0x32));
    paga->setColor(QColor(0xc6, 0x28, 0x28));
    QStringList categorias;
    double minimo = 0, maximo = 0;
    for (int m = 0; m < meses; ++m) {
        // Cents become reais; a series that is unset charts as zeros.
        const double rec = r.receitaPorMes ? double((*r.receitaPorMes)[size_t(m)]) / 100.0 : 0.0;
        const double pag = r.pagoPorMes ? double((*r.pagoPorMes)[size_t(m)]) / 100.0 : 0.0;
        *receita << rec;
        *paga << pag;
        // The range starts at zero, so the axis always includes it; a negative month, such as
        // revenue netted below zero, lowers the floor.
        minimo = std::min({minimo, rec, pag});
        maximo = std::max({maximo, rec, pag});
        categorias << QLatin1String(rr::kNomesMeses[m]);
    }
    auto *series = new QBarSeries;
    series->append(receita);
    series->append(paga);
    // The chart takes ownership of the series and axes once they are added. The stack scene
    // deletes the chart when it goes out of scope after rendering.
    auto *grafico = new QChart;
    grafico->addSeries(series);
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(2, 2, 2, 2));
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(categorias);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    series->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    // When every value is zero the range would be empty, so it becomes 0..1.
    eixoY->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
    eixoY->applyNiceNumbers();
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    eixoY->setTitleText(QStringLiteral("R$"));
    grafico->addAxis(eixoY, Qt::AlignLeft);
    series->attachAxis(eixoY);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    // Amounts on the axis as the page writes them: "4.000.000".
    grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    grafico->setLocalizeNumbers(true);

    // Laid out at screen resolution, drawn three times finer for paper.
    const QSizeF logico = milimetros * (96.0 / 25.4);
    grafico->resize(logico);
    QGraphicsScene cena;
    cena.addItem(grafico);
    cena.setSceneRect(QRectF(QPointF(), logico));
    QImage imagem((logico * 3).toSize(), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    // Maps the logical scene rect onto the whole image, which scales the drawing by three.
    cena.render(&pintor, QRectF(imagem.rect()), QRectF(QPointF(), logico));
    pintor.end();
    return imagem;
}

Relatorio RelatorioResumo(const ResumoConjunto &r, const QString &origem)
{
    Relatorio relatorio;
    relatorio.titulo = QStringLiteral("Resumo dos Arquivos - ") + rr::Sistema(r);
    // The fiscal year is the start date's year, or "-" without one.
    relatorio.topo = QStringLiteral("Exercício: ") + (r.inicio.isValid() ? QString::number(r.inicio.year()) : QStringLiteral("-"));
    relatorio.cabecalho << QStringLiteral("Entidade: ") + r.cnpj + QLatin1Char(' ') + r.entidade;
    QString periodo = QStringLiteral("Período: ") + rr::Data(r.inicio) + QStringLiteral(" a ") + rr::Data(r.fim);
    if (!r.remessa.isEmpty())
        periodo += QStringLiteral("    Remessa: ") + r.remessa;
    periodo += QStringLiteral("    Gerado em: ") + rr::Data(r.geracao);
    // The PAD header has no date of its own: it comes from CADASTRO.txt.
    if (!r.geracao.isValid() && r.familia == FamiliaArquivo::PAD)
        periodo += QStringLiteral(" (sem CADASTRO.txt)");
    relatorio.cabecalho << periodo;
    if (!origem.isEmpty())
        relatorio.cabecalho << QStringLiteral("Origem: ") + origem;
    rr::MontaResumo m(relatorio);
    rr::Arquivos(m, r);
    rr::Receita(m, r);
    rr::Despesa(m, r);
    rr::Balancete(m, r);
    // The chart is added when at least one monthly series is set; the other one is drawn as zeros.
    if (r.receitaPorMes || r.pagoPorMes)
        m.figura(QStringLiteral("Receita arrecadada e despesa paga por mês"),
                 GraficoResumo(r, QSizeF(rr::kLargura, rr::kAlturaGrafico)), rr::kAlturaGrafico);
    rr::Licitacon(m, r);
    rr::Conferencia(m, r);
    rr::Assinatura(m, r);
    return relatorio;
}

QByteArray PdfResumo(const ResumoConjunto &resumo, const QString &origem)
{
    return PdfRelatorio(RelatorioResumo(resumo, origem));
}

void MostraResumo(const ResumoConjunto &resumo, const QString &origem, QWidget *pai)
{
    ImprimeRelatorio(RelatorioResumo(resumo, origem), pai);
}

// Builds its own QApplication, whose arguments() no longer holds the Qt options it handled. That
// leaves exactly five: program, option, JSON, PDF and origin. Every failure prints its reason to
// stderr and returns 2; success returns 0.
int DesenhaResumoPdf(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const auto falha = [](const QString &motivo) {
        std::fprintf(stderr, "%s\n", motivo.toLocal8Bit().constData());
        return 2;
    };
    if (args.size() != 5 || args.at(1) != QLatin1String(kOpcaoDesenhaResumo))
        return falha(QStringLiteral("Uso: tcers %1 RESUMO.json RESUMO.pdf ORIGEM").arg(QLatin1String(kOpcaoDesenhaResumo)));
    QFile entrada(args.at(2));
    if (!entrada.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("Não foi possível ler %1: %2").arg(args.at(2), entrada.errorString()));
    const std::optional<ResumoConjunto> resumo = ResumoDeJson(entrada.readAll());
    if (!resumo)
        return falha(QStringLiteral("%1 não é o resumo de um conjunto de arquivos.").arg(args.at(2)));
    const QByteArray pdf = PdfResumo(*resumo, args.at(4));
    // An empty PDF is taken as a failure to draw, and nothing is written.
    if (pdf.isEmpty())
        return falha(QStringLiteral("Não foi possível desenhar o %1.").arg(kNomeResumo));
    try {
        GravaArquivoInteiro(args.at(3), pdf);
    } catch (const Erro &erro) {
        return falha(erro.mensagem());
    }
    return 0;
}

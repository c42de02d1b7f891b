/*
 * Implements the console side of a generation run and what is printed once it ends. During the
 * run, the engine calls InterfaceTexto: it writes progress to stderr, keeps one status row per
 * file, turns a caught signal into the run's stop flag, and measures the longest gap between event
 * polls. After the run, the caller prints the table and errors with ImprimeResultado and maps the
 * result to an exit code with CodigoSaida. EmpacotaSePedido may then build the package, asking the
 * separate tcers program to draw the summary PDF. ImprimeMedicoes prints the machine-readable
 * timing lines.
 */
#include "cli/Console.h"

#include "cli/Interrupcao.h"
#include "cli/Opcoes.h"
#include "common/ArquivoTexto.h"
#include "common/Excecoes.h"
#include "conferencia/ResumoConjunto.h"
#include "common/Plataforma.h"
#include "geracao/ListaErros.h"
#include "pacote/ExecucaoGerada.h"
#include "pacote/PacoteEnvio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace cli {

namespace {
// Gives the text of the status column; a value outside the four cases prints as an empty string.
const char *TextoStatus(StatusArquivo status)
{
    switch (status) {
    case StatusArquivo::Gerado: return "Gerado com Sucesso";
    case StatusArquivo::ComErros: return "Dados incorretos no arquivo";
    case StatusArquivo::SendoPreenchido: return "Sendo Preenchido";
    case StatusArquivo::SemInformacao: return "Nenhuma Informação Encontrada";
    }
    return "";
}
} // namespace

// Text goes through the locale's 8-bit encoding so that printf's %s shows accents as the console
// expects.
QByteArray Local(const QString &texto)
{
    return texto.toLocal8Bit();
}

// m_terminal is fixed here: whether stderr is a terminal decides, for the whole run, whether
// carriage-return progress is written.
InterfaceTexto::InterfaceTexto(ObservadorExecucao *observador)
    : m_observador(observador), m_terminal(Plataforma::SaidaErrosNoTerminal())
{
}

// The row starts as SendoPreenchido, so a run stopped midway still lists the file in the final
// table.
void InterfaceTexto::adicionaStatus(const QString &arquivo)
{
    std::fprintf(stderr, "%s ...\n", Local(arquivo).constData());
    linhas.append({arquivo, StatusArquivo::SendoPreenchido});
    if (m_observador)
        m_observador->ponto(PontoExecucao::InicioArquivo, arquivo);
}

// Replaces every row with the same file name; with no matching row nothing is added, so the file
// must have been announced by adicionaStatus first.
void InterfaceTexto::completaStatus(const LinhaStatus &linha)
{
    for (LinhaStatus &l : linhas)
        if (l.arquivo == linha.arquivo)
            l = linha;
}

void InterfaceTexto::defineRotulo(const QString &rotulo)
{
    if (!rotulo.isEmpty())
        std::fprintf(stderr, "  %s\n", Local(rotulo).constData());
}

void InterfaceTexto::progressoParte(int linhasEscritas)
{
    // The leading \r rewrites the same line; it is skipped when stderr is redirected so logs do
    // not fill with counts, and zero lines print nothing.
    if (m_terminal && linhasEscritas > 0)
        std::fprintf(stderr, "\r  %d linhas", linhasEscritas);
}

void InterfaceTexto::adicionaErroMemo(const QString &linha)
{
    if (!linha.isEmpty())
        std::fprintf(stderr, "%s\n", Local(linha).constData());
}

void InterfaceTexto::processaEventos()
{
    // The mutex is needed because the run's cleanup clears the pointer under it; once cleared, a
    // late signal raises nothing here.
    if (g_interrupcao.sinal) {
        std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
        if (g_interrupcao.parar)
            *g_interrupcao.parar = true;
    }
    // Gap since the previous poll, kept as a maximum in nanoseconds: polls at 0, 30 and 250 ms
    // leave pausaMaxima at 220 ms.
    if (m_desdeUltimo.isValid())
        pausaMaxima = std::max(pausaMaxima, m_desdeUltimo.nsecsElapsed());
    m_desdeUltimo.start();
}

void InterfaceTexto::emExecucao(bool executando)
{
    // Invalidating on stop keeps idle time out of the measurement; the next poll then measures
    // nothing and just restarts the timer.
    if (executando)
        m_desdeUltimo.start();
    else
        m_desdeUltimo.invalidate();
}

void ImprimeResultado(const InterfaceTexto &ui, const ListaErros &lista, const QString &caminhoLog)
{
    // Names are padded to 16 columns and counts to 8; the size is cast because %lld needs exactly
    // long long.
    std::printf("%-16s %8s  %s\n", "Arquivo", "Linhas", "Status");
    for (const LinhaStatus &l : ui.linhas)
        std::printf("%-16s %8d  %s\n", Local(l.arquivo).constData(), l.linhas, TextoStatus(l.status));
    const auto &erros = lista.linhas();
    if (!erros.isEmpty()) {
        std::printf("\nErros (%lld):\n", static_cast<long long>(erros.size()));
        for (const LinhaErro &e : erros)
            std::printf("%s  %s  %s: %s\n  Solução: %s\n", Local(e.SEQ).constData(), Local(e.TIPO).constData(),
                        Local(e.ID).constData(), Local(e.ERRO).constData(), Local(e.SOLUCAO).constData());
    }
    if (!caminhoLog.isEmpty())
        std::printf("\nLista de erros gravada em %s\n", Local(caminhoLog).constData());
}
int CodigoSaida(ResultadoGeracao resultado)
{
    // Sucesso and NenhumArquivo give 0, ComErros 1, Cancelado and Recusado 2; any other value also
    // gives 2.
    switch (resultado) {
    case ResultadoGeracao::Sucesso:
    case ResultadoGeracao::NenhumArquivo: return 0;
    case ResultadoGeracao::ComErros: return 1;
    case ResultadoGeracao::Cancelado:
    case ResultadoGeracao::Recusado: return 2;
    }
    return 2;
}

// RESUMO.pdf drawn by the window program installed beside this one: the page's chart needs
// the window side, which this program does not link. Empty, the reason on stderr, when it
// could not be drawn.
static QByteArray DesenhaResumoNoProgramaDeJanelas(const ResumoConjunto &resumo, const QString &pacote)
{
    // The drawing program is searched for only in this executable's own folder.
    const QString programa =
        QStandardPaths::findExecutable(QStringLiteral("tcers"), {QCoreApplication::applicationDirPath()});
    if (programa.isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     Local(QStringLiteral("O programa tcers, que desenha o %1, não está em %2.")
                               .arg(kNomeResumo, QCoreApplication::applicationDirPath()))
                         .constData());
        return {};
    }
    // The temporary folder and both files in it go away when the function returns, so the PDF is
    // read into memory first.
    QTemporaryDir pasta;
    const QString json = pasta.filePath(QStringLiteral("RESUMO.json"));
    const QString pdf = pasta.filePath(kNomeResumo);
    try {
        GravaArquivoInteiro(json, ResumoParaJson(resumo));
    } catch (const Erro &erro) {
        std::fprintf(stderr, "%s\n", Local(erro.mensagem()).constData());
        return {};
    }
    QProcess desenho;
    // The child's stderr is forwarded to ours, so its reasons for failing appear; -platform
    // offscreen lets it draw without a display.
    desenho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    desenho.start(programa, {QLatin1String(kOpcaoDesenhaResumo), json, pdf, pacote, QStringLiteral("-platform"),
                             QStringLiteral("offscreen")});
    // Timeout after 120 s, a crash or a nonzero code all kill the child, wait up to 5 s for it,
    // and give the empty result.
    if (!desenho.waitForFinished(120000) || desenho.exitStatus() != QProcess::NormalExit || desenho.exitCode() != 0) {
        desenho.kill();
        desenho.waitForFinished(5000);
        return {};
    }
    QFile saida(pdf);
    // An exit code of 0 with no PDF written also ends in an empty result.
    return saida.open(QIODevice::ReadOnly) ? saida.readAll() : QByteArray();
}

int EmpacotaSePedido(const Opcoes &opcoes, ResultadoGeracao resultado, const ExecucaoGerada &execucao, int codigo)
{
    // Returns the given code unchanged except when packaging itself fails: a ComErros run, code 1,
    // that packages fine still returns 1.
    if (!opcoes.pacote)
        return codigo;
    if (resultado == ResultadoGeracao::NenhumArquivo) {
        std::fputs("Nenhum arquivo a enviar: o pacote não foi gerado.\n", stderr);
        return codigo;
    }
    if (!execucao.completa) {
        std::fputs("A geração não foi concluída: o pacote não foi gerado.\n", stderr);
        return codigo;
    }
    try {
        // The current time and the drawing function are handed to Empacota, which calls the latter
        // when it needs the PDF.
        const PacoteGerado pacote = Empacota(execucao, QDateTime::currentDateTime(), DesenhaResumoNoProgramaDeJanelas);
        std::printf("\nPacote gerado: %s\nCópia guardada em: %s\n", Local(pacote.caminho).constData(),
                    Local(pacote.arquivado).constData());
        return codigo;
    } catch (const Erro &erro) {
        std::fprintf(stderr, "[erro] Empacotar: %s\n", Local(erro.mensagem()).constData());
        return 2;
    }
}

void ImprimeMedicoes(const QVector<MedicaoEscritor> &medicoes, const InterfaceTexto &ui, const QString &pastaConsultas)
{
    std::printf("\n");
    for (const MedicaoEscritor &m : medicoes) {
        // Nanoseconds shown as milliseconds with one decimal: 2500000 becomes 2.5.
        std::printf("MEDICAO %s %d %.1f\n", Local(m.item).constData(), m.linhas, double(m.nanossegundos) / 1e6);
        if (!pastaConsultas.isEmpty() && !m.consulta.isEmpty()) {
            // Each query overwrites ITEM.sql; a file that cannot be opened is skipped without a
            // message.
            QFile f(QDir(pastaConsultas).filePath(m.item + QStringLiteral(".sql")));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(m.consulta.toUtf8());
        }
    }
    std::printf("MEMORIA %ld\n", Plataforma::MemoriaMaximaKb()); // kilobytes
    std::printf("PAUSA_MAXIMA %.1f\n", double(ui.pausaMaxima) / 1e6);
}

} // namespace cli

/*
 * Holds the process-wide message service and the request to end the program. Mensagens returns the
 * installed service, or a stderr one whose questions all answer false. MostraMensagem always goes
 * through Mensagens, so installing a service redirects every box. The end request is a flag set by
 * PedeTerminoAplicacao, which then calls the installed action, and is read or cleared by the front
 * end.
 */
#include "common/Mensagens.h"

#include <cstdio>

namespace {
// Default-constructed, so every question it asks is answered with false.
MensagensTexto g_padrao;
ServicoMensagens *g_servico = nullptr;
AcaoTermino g_acaoTermino = nullptr;
bool g_terminoPedido = false;

const char *NomeIcone(Icone icone)
{
    switch (icone) {
    case Icone::Informacao: return "informacao";
    case Icone::Aviso: return "aviso";
    case Icone::Erro: return "erro";
    case Icone::Pergunta: return "pergunta";
    case Icone::Nenhum: break;
    }
    // Icone::Nenhum yields an empty tag, printed as "[]".
    return "";
}
} // namespace

ServicoMensagens &Mensagens()
{
    return g_servico ? *g_servico : g_padrao;
}

void DefineServicoMensagens(ServicoMensagens *servico)
{
    g_servico = servico;
}

void MostraMensagem(const QString &titulo, const QString &texto, Icone icone, const QString &detalhes)
{
    Mensagens().processaEventos();
    if (detalhes.isEmpty())
        Mensagens().mostra(titulo, texto, icone);
    else
        Mensagens().mostraComDetalhes(titulo, texto, detalhes, icone);
}

void MensagensTexto::mostraComDetalhes(const QString &titulo, const QString &texto, const QString &detalhes,
                                       Icone icone)
{
    mostra(titulo, texto, icone);
    QString linhas = detalhes;
    // CR is first made LF, then every LF gains two spaces, indenting each detail line: "a\rb"
    // prints "  a" and "  b".
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "  %s\n", linhas.replace(QLatin1Char('\n'), QStringLiteral("\n  ")).toLocal8Bit().constData());
}

void MensagensTexto::mostra(const QString &titulo, const QString &texto, Icone icone)
{
    QString linha = texto;
    linha.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "[%s] %s: %s\n", NomeIcone(icone), titulo.toLocal8Bit().constData(),
                 linha.toLocal8Bit().constData());
}

bool MensagensTexto::pergunta(const QString &titulo, const QString &texto)
{
    mostra(titulo, texto, Icone::Pergunta);
    // The question is printed but nothing is read; the answer is always the constructor's default.
    return m_resposta;
}

void DefineAcaoTermino(AcaoTermino acao)
{
    g_acaoTermino = acao;
}

void PedeTerminoAplicacao()
{
    // The flag is set before the action, so the request is remembered even when no action is
    // installed.
    g_terminoPedido = true;
    if (g_acaoTermino)
        g_acaoTermino();
}

bool TerminoPedido()
{
    return g_terminoPedido;
}

void LimpaTerminoPedido()
{
    g_terminoPedido = false;
}

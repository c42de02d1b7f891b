#pragma once
#include <QString>

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

// The line break inside a message's text, as the suite's boxes take it.
inline const QString kCr = QStringLiteral("\r");
// The caption of a warning or a question.
inline const QString kAtencao = QStringLiteral("Atenção");
// The caption of the module's own boxes.
inline const QString kTituloPlano = QStringLiteral("TCE-RS");

// How the core speaks to the user. Windows show message boxes, the command line writes
// to stderr, tests record every box so that text and caption can be asserted.
class ServicoMensagens
{
public:
    virtual ~ServicoMensagens() = default;
    virtual void mostra(const QString &titulo, const QString &texto, Icone icone) = 0;
    // A box with details kept apart from the text (the cause of a failure, a path): the
    // windows show them under "Mostrar detalhes", the command line on the next line.
    virtual void mostraComDetalhes(const QString &titulo, const QString &texto, const QString &detalhes, Icone icone)
    {
        (void)detalhes;
        mostra(titulo, texto, icone);
    }
    // A Yes/No question; true for Yes.
    virtual bool pergunta(const QString &titulo, const QString &texto) = 0;
    // Lets the user interface catch up (repaint, pending clicks) before a box.
    virtual void processaEventos() {}
};

// The service in use; a plain stderr one until a front end installs its own.
ServicoMensagens &Mensagens();
// Installs a service (nullptr puts the stderr one back). The caller keeps ownership.
void DefineServicoMensagens(ServicoMensagens *servico);

// Shortcuts with the program's usual captions.
// `detalhes`, when given, go apart from the text (see mostraComDetalhes).
void MostraMensagem(const QString &titulo, const QString &texto, Icone icone, const QString &detalhes = QString());

// Writes boxes to stderr and answers every question with the given default.
class MensagensTexto : public ServicoMensagens
{
public:
    explicit MensagensTexto(bool respostaPadrao = false) : m_resposta(respostaPadrao) {}
    void mostra(const QString &titulo, const QString &texto, Icone icone) override;
    void mostraComDetalhes(const QString &titulo, const QString &texto, const QString &detalhes, Icone icone) override;
    bool pergunta(const QString &titulo, const QString &texto) override;

private:
    bool m_resposta;
};

// Asks the program to end as soon as control returns to its event loop (or to the
// command line's main). The front end installs how; the request is remembered either way.
using AcaoTermino = void (*)();
void DefineAcaoTermino(AcaoTermino acao);
void PedeTerminoAplicacao();
bool TerminoPedido();
void LimpaTerminoPedido();

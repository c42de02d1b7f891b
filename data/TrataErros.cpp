/*
 * Turns a database server message into one or more dialogs by searching for fixed markers in an
 * ASCII upper-cased copy of the message. The checks are independent, so a message that holds
 * several markers shows several dialogs, and a deadlock also asks the application to end. A
 * refusal because the database is locked is explained from the installation record that LeBloqueio
 * reads. A message that matched nothing gets a generic dialog.
 */
#include "data/TrataErros.h"

#include "common/Mensagens.h"
#include "data/Conexao.h"
#include "data/Consulta.h"

namespace {
const QString kAtencao3 = QStringLiteral("Atenção!!! ") + kCr + kCr;

// What the installation record says about a maintenance lock of the database.
struct Bloqueio
{
    bool bloqueado = false;
    QString nome;
    QString mensagem;
};

// Read on a connection of its own: the shared one may be the one in trouble.
bool LeBloqueio(Conexao *conexao, Bloqueio &bloqueio)
{
    // False for a null connection or for any exception during the read, such as a failure to open
    // the transient connection. A table with no row still gives true, with the record left
    // unblocked.
    if (!conexao)
        return false;
    try {
        ComConexaoTransitoria(conexao->banco(), [&](QSqlDatabase &db) {
            Consulta q(db);
            q.abre(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            if (q.proxima()) {
                // Only the value S, after trimming, counts as blocked.
                bloqueio.bloqueado = q.texto(QStringLiteral("BLOQBANCO")).trimmed() == QLatin1String("S");
                bloqueio.nome = q.texto(QStringLiteral("BLOQNOME"));
                bloqueio.mensagem = q.texto(QStringLiteral("BLOQMSG"));
            }
        });
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

QString MaiusculaAscii(const QString &texto)
{
    QString r = texto;
    // Only a to z change, so the result has the input's exact length and an index found in it is
    // valid in the input.
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return r;
}

QString TrechoAteAspas(int posicao, const QString &texto)
{
    // Example: posicao 3 in "a FK_X\" y" gives "\nFK_X\"". A text with no quote after the start
    // gives everything to the end, and a position of 0 is read as 1.
    QString r(QLatin1Char('\n'));
    for (qsizetype i = qMax(posicao, 1) - 1; i < texto.size(); ++i) {
        r += texto[i];
        if (texto[i] == QLatin1Char('"'))
            break;
    }
    return r;
}

bool TraduzErroBanco(const QString &mensagem, Conexao *conexao)
{
    const QString &m = mensagem;
    const QString up = MaiusculaAscii(m);
    // casou records that a check showed a message and mostrou that any dialog appeared. A message
    // matched by nothing falls to the generic dialog at the end, so the function returns true
    // whenever it returns.
    bool casou = false;
    bool mostrou = false;
    auto mostra = [&](const QString &titulo, const QString &texto, Icone icone) {
        MostraMensagem(titulo, texto, icone);
        casou = mostrou = true;
    };
    auto erro = [&](const QString &texto) { mostra(QStringLiteral("Erro"), texto, Icone::Erro); };
    // Gives a 1-based position in up, or 0 when absent; since up has the length of m, the position
    // also indexes m.
    auto pos = [&](const char *marca) { return int(up.indexOf(QLatin1String(marca))) + 1; };

    if (pos("DEADLOCK")) {
        mostra(QStringLiteral("Atenção"),
               QStringLiteral("Ocorreram Problemas e o sistema será finalizado!") + kCr + kCr
                   + QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu "
                                    "representante ou suporte técnico, informando o problema abaixo.")
                   + kCr + kCr + QStringLiteral("Descrição do problema: ") + kCr + m,
               Icone::Aviso);
        // The checks go on after the request to end, so other markers in the same message still
        // show their dialogs.
        PedeTerminoAplicacao();
    }
    if (const int p = pos("VALOR_MENOR_ANULADO"))
        erro(kAtencao3
             + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                              "existir uma anulação! ")
             + kCr + QStringLiteral("A Operação será cancelada.") + kCr + kCr + QStringLiteral(" Checagem:")
             + TrechoAteAspas(p, m));
    if (const int p = pos("FK_"))
        erro(kAtencao3
             + QStringLiteral("Existem Registros que dependem do Registro que você está tentando alterar ou "
                              "excluir...")
             + kCr + QStringLiteral("A Operação será cancelada.") + kCr + kCr
             + QStringLiteral(" Erro de chave estrangeira:") + TrechoAteAspas(p, m));
    if (pos("UNIQUE INDEX") || pos("PK_"))
        erro(kAtencao3 + QStringLiteral("Violação de Chave Primária! Registro já Existe...") + kCr + kCr
             + QStringLiteral("A Operação será cancelada.") + kCr + up);
    if (pos("MUST HAVE A VALUE"))
        erro(kAtencao3 + QStringLiteral("Campo de Preenchimento Obrigatório!!!") + kCr + kCr
             + QStringLiteral("Favor Informar um Valor"));
    if (pos("COLUMN UNKNOWN"))
        erro(kAtencao3 + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...") + kCr
             + QStringLiteral("Efetuar Atualização do MORVEL...") + kCr + kCr
             + QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior") + kCr + kCr
             + QStringLiteral("Erro Campo Não Encontrado:") + up);
    // The server's accented words survive the ASCII upper-casing in lower case.
    if (up.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || up.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        Bloqueio b;
        // When the record cannot be read, casou is cleared, so the generic dialog is shown as
        // well, even when an earlier check matched. A record that is read but not blocked shows
        // the server text as it is.
        if (!LeBloqueio(conexao, b))
            casou = false;
        else if (b.bloqueado)
            erro(kAtencao3 + QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!")
                 + kCr + kCr + QStringLiteral("A Operação será cancelada.") + kCr + kCr
                 + QStringLiteral("Usuário responsável pelo bloqueio: ") + b.nome + kCr
                 + QStringLiteral("Mensagem do usuário: ") + b.mensagem + kCr + kCr + QStringLiteral("Erro:") + m);
        else
            erro(m);
    }
    if (!casou)
        erro(QStringLiteral("Ocorreram Problemas...") + kCr + m);
    return mostrou;
}

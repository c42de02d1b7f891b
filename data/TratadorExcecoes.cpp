/*
 * Shows the user's message for an exception that reached the last handler. Each error text is
 * matched against an ordered table of rows, each with a test, a text builder, a title, an icon and
 * a reconnect flag. Aplica runs the first row whose test holds, and both tables end with a row
 * that always matches. Database errors use LinhasBanco, which borrows the table and column rows of
 * LinhasOutras, and all other errors use LinhasOutras. The text helpers use 1-based positions,
 * with 0 meaning absent, and clip every cut to the text, so a marker the message lacks gives an
 * empty piece.
 */
#include "data/TratadorExcecoes.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "data/TrataErros.h"
#include "data/Conexao.h"
#include "data/Configuracao.h"

#include <functional>
#include <vector>

namespace {
const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kH1 = QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kH2 = QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                                   "\"Correção da Estrutura\"!!!");
const QString kCaso = QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"");

// The closing sentences name the maker's download site, which is a setting.
QString Site(const QString &antes, const QString &depois = QStringLiteral(" - \"Downloads\"."))
{
    return kCaso + antes + QLatin1Char('"') + SiteDownloads() + QLatin1Char('"') + depois;
}
// The four variants differ only in the words before the site and, for S3, a trailing space after
// the closing words.
QString S1() { return Site(QStringLiteral("-\"MORVEL\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site ")); }
QString S2() { return Site(QStringLiteral(" pela internet no site ")); }
QString S3()
{
    return Site(QStringLiteral("-\"MORVEL\" pelo atualizador automático ou pela internet no site "),
                QStringLiteral(" - \"Downloads\". "));
}
QString S4()
{
    return Site(QStringLiteral("-\"MORVEL\" através do módulo \"atualizador automático via internet\" ou pelo site "));
}

// Positions are 1-based and 0 means absent, as the original's texts were cut.
int Pos(const QString &marca, const QString &texto, int desde = 1)
{
    // A desde below 1 is read as 1. Pos("b", "abc") is 2, and Pos("x", "abc") is 0 because indexOf
    // gives -1.
    return int(texto.indexOf(marca, qMax(desde, 1) - 1)) + 1;
}
// Clipped to the text: a missing marker yields an empty or shorter piece, never a crash.
QString Copy(const QString &texto, int inicio, int quantidade)
{
    // Copy("abc", 2, 5) gives "bc"; Copy("abc", 4, 1) or any count of 0 or less gives an empty
    // string.
    inicio = qMax(inicio, 1);
    if (quantidade <= 0 || inicio > texto.size())
        return QString();
    return texto.mid(inicio - 1, quantidade);
}
// What follows the marker; empty when the marker is absent.
QString Apos(const QString &texto, const QString &marca)
{
    const int p = Pos(marca, texto);
    // The piece keeps whatever follows directly, so Apos("Field: NOME", "Field:") is " NOME" with
    // its leading space.
    return p ? texto.mid(p - 1 + marca.size()) : QString();
}
// The name the server gives after a marker: on the next line ("Table unknown\nVERSAO"), or
// after the " - " with which the Qt driver joins the server's lines ("Table unknown - VERSAO -
// At line 1, column 23").
QString NomeAposMarca(const QString &m, const QString &marca)
{
    const qsizetype p = MaiusculaAscii(m).indexOf(marca);
    if (p < 0)
        return QString();
    qsizetype inicio = p + marca.size();
    while (inicio < m.size() && (m[inicio].isSpace() || m[inicio] == QLatin1Char('-')))
        ++inicio;
    const QString resto = m.mid(inicio);
    qsizetype fim = resto.size();
    for (const QString &separador : {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral(" - ")}) {
        const qsizetype k = resto.indexOf(separador);
        if (k >= 0)
            fim = qMin(fim, k);
    }
    return resto.left(fim).trimmed();
}

// «qrCliente: Field 'XYZ' not found»: the table before ": Field", the field between apostrophes.
QString TabelaDoCampo(const QString &m)
{
    // In "qrCliente: Field 'XYZ' not found", Field starts at 12, so the first 9 characters,
    // "qrCliente", are taken. Without Field the count is negative and the result is empty.
    return Copy(m, 1, Pos(QStringLiteral("Field"), m) - 3);
}
QString NomeDoCampo(const QString &m)
{
    // The first apostrophe is looked for from Field on; when Field is absent the start is 0, which
    // is read as 1. In the example above a is 18 and b is 22, so the 3 characters from 19 give
    // XYZ. Without a closing apostrophe the rest of the text is taken.
    const int a = Pos(QStringLiteral("'"), m, Pos(QStringLiteral("Field"), m));
    if (!a)
        return QString();
    const int b = Pos(QStringLiteral("'"), m, a + 1);
    return Copy(m, a + 1, b ? b - a - 1 : m.size());
}

// «150 is not a valid value for field 'X'. The allowed range is 0 to 100»
QString ForaDaFaixa(const QString &m)
{
    const QString marca = QStringLiteral("is not a valid value for field");
    const QString faixa = QStringLiteral("The allowed range is");
    // Used only by the row that already checked that the marker is present. Traced on «150 is not
    // a valid value for field 'X'. The allowed range is 0 to 100»: p is 5, so the value is "150".
    // The field is what lies between the marker and the range text, trimmed: "'X'.". limites is "
    // 0 to 100", with "to" at 4, which gives a minimum of "0" and, from index 5, a maximum of
    // "100".
    const int p = Pos(marca, m);
    const QString depois = m.mid(p - 1 + marca.size());
    const int f = Pos(faixa, depois);
    QString campo = f ? Copy(depois, 1, f - 1) : depois;
    const QString limites = f ? depois.mid(f - 1 + faixa.size()) : QString();
    const int t = Pos(QStringLiteral("to"), limites);
    const QString minimo = t ? Copy(limites, 1, t - 1) : limites;
    const QString maximo = t ? limites.mid(t + 1) : QString();
    campo = campo.trimmed();
    // Two known field names are written out in words in the message.
    campo.replace(QStringLiteral("PercConsumo"), QStringLiteral("Percentual de Consumo"));
    campo.replace(QStringLiteral("PercPerda"), QStringLiteral("Percentual da Perda"));
    return QStringLiteral("O Valor Informado de: <") + Copy(m, 1, p - 1).trimmed()
           + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo
           + QStringLiteral(">  deve estar entre  <") + minimo.trimmed() + QStringLiteral(">  e  <")
           + maximo.trimmed() + QStringLiteral("%>");
}

// casa receives the text and its upper-cased copy. An empty result from texto shows nothing but
// still ends the search.
struct Linha
{
    std::function<bool(const QString &m, const QString &up)> casa;
    std::function<QString(const QString &m)> texto; // empty: nothing is shown
    QString titulo = kAtencao;
    Icone icone = Icone::Informacao;
    bool reconecta = false;
};

// Igual compares the whole text, Contem searches m case-sensitively, and ContemMaiusc searches the
// upper-cased copy, so its marker must be upper case; each keeps the pointer it is given.
auto Igual(const char *t) { return [t](const QString &m, const QString &) { return m == QLatin1String(t); }; }
auto Contem(const char *t) { return [t](const QString &m, const QString &) { return m.contains(QLatin1String(t)); }; }
auto ContemMaiusc(const char *t) { return [t](const QString &, const QString &up) { return up.contains(QLatin1String(t)); }; }
auto Fixo(const QString &t) { return [t](const QString &) { return t; }; }

// Declared ahead because LinhasBanco copies two of its rows while it is being built.
const std::vector<Linha> &LinhasOutras();

const std::vector<Linha> &LinhasBanco()
{
    // Built once, on first use. The order matters because the first match wins: the exact "Key
    // violation" row comes before the one that only contains the phrase, and the last row shows
    // the server text unchanged.
    static const std::vector<Linha> linhas = {
        {[](const QString &m, const QString &up) { return m.contains(QLatin1String("Field")) && up.contains(QLatin1String("NOT FOUND")); },
         [](const QString &m) {
             return QStringLiteral("O Campo \"") + NomeDoCampo(m) + QStringLiteral("\" não foi encontrado na tabela ")
                    + TabelaDoCampo(m) + QStringLiteral("!! ") + kCr + kAtualize + kCr + kH1 + kCr + kCr + S1();
         },
         kEstrutura},
        {[](const QString &m, const QString &up) {
             return m.contains(QLatin1String("Field")) && up.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"));
         },
         [](const QString &m) {
             return QStringLiteral("O Tipo do Campo \"") + NomeDoCampo(m) + QStringLiteral("\" foi modificado !!  ") + kCr
                    + kAtualize + kCr + kH2 + kCr + kCr + S2();
         },
         kEstrutura},
        {Igual("Key violation"), Fixo(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")),
         kAtencao, Icone::Aviso},
        {Igual("Master has detail records. Cannot delete or modify."),
         Fixo(QStringLiteral("Não é possivel deletar este registro.") + kCr
              + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + kCr + kCr
              + QStringLiteral("Verifique e tente novamente..."))},
        {Contem("a valid date"), Fixo(QStringLiteral("Data inválida, favor redigitá-la."))},
        {Contem("must have a value"),
         [](const QString &m) {
             // The field name runs from the seventh character up to the marker, so the message's
             // first six characters are dropped.
             return QStringLiteral("O Campo ") + Copy(m, 7, Pos(QStringLiteral("must have a value"), m) - 7)
                    + QStringLiteral(" deve ser preenchido!!");
         }},
        {Contem("Record locked by another user"),
         Fixo(QStringLiteral("Acesso ao registro foi negado.") + kCr + kCr
              + QStringLiteral("O mesmo esta em uso por outro usuário.") + kCr + kCr
              + QStringLiteral("Verifique, ou tente mais tarde."))},
        {Igual("Record/Key deleted"), Fixo(QStringLiteral("Este registro foi excluído por outro usuário!!"))},
        {Contem("Field value required"),
         [](const QString &m) {
             return QStringLiteral("O Campo ") + Apos(m, QStringLiteral("Field:")) + QStringLiteral(" deve ser preenchido!!");
         }},
        {Igual("Cannot perform this operation on a closed dataset"),
         Fixo(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"))},
        {Contem("There is no default printer currently selected"),
         Fixo(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."))},
        {Contem("Table does not exist"),
         [](const QString &m) { return QStringLiteral("O Arquivo não existe. -> ") + Apos(m, QStringLiteral("File: ")); }},
        {Contem("Dataset not in edit or insert mode"), Fixo(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"))},
        {Contem("Cannot focus a disable"), Fixo(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"))},
        {Contem("empty dataset"), Fixo(QStringLiteral("Operação inválida em uma tabela vazia!!"))},
        {Contem("Circular datalinks are not"), Fixo(QStringLiteral("Ocorreu um Circular Datalink!!"))},
        {Contem("is not a valid floating point"), Fixo(QStringLiteral("Número inválido favor redigitá-lo!"))},
        {Contem("Key violation"),
         [](const QString &m) { return QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + kCr + m; }},
        {Contem("Invalid input value."),
         Fixo(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                             "conteúdo anterior"))},
        {Contem("is not a valid value for field"), ForaDaFaixa},
        {ContemMaiusc("UNABLE TO COMPLETE"),
         [](const QString &m) { return QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m; }, kAtencao,
         Icone::Informacao, true},
        // The server names a missing table or column: the structure messages, not its raw text.
        LinhasOutras()[0],
        LinhasOutras()[1],
        {[](const QString &, const QString &) { return true; }, [](const QString &m) { return m; }},
    };
    return linhas;
}

const std::vector<Linha> &LinhasOutras()
{
    // The BOUNDS or INDEX row returns an empty text, so such messages end the search with no
    // dialog. Anything else reaches the last row, which shows the text after a fixed heading.
    static const std::vector<Linha> linhas = {
        {ContemMaiusc("TABLE UNKNOWN"),
         [](const QString &m) {
             return QStringLiteral("A Tabela \"") + NomeAposMarca(m, QStringLiteral("TABLE UNKNOWN"))
                    + QStringLiteral("\" não foi encontrada no banco de dados !! ") + kCr + kAtualize + kCr + kH1
                    + kCr + kCr + S3();
         },
         kEstrutura},
        {ContemMaiusc("COLUMN UNKNOWN"),
         [](const QString &m) {
             return QStringLiteral("O Campo \"") + NomeAposMarca(m, QStringLiteral("COLUMN UNKNOWN"))
                    + QStringLiteral("\" não foi encontrado na tabela !! ") + kCr + kAtualize + kCr + kH1 + kCr + kCr
                    + S4();
         },
         kEstrutura},
        {[](const QString &, const QString &up) {
             return up.contains(QLatin1String("BOUNDS")) || up.contains(QLatin1String("INDEX"));
         },
         Fixo(QString())},
        {[](const QString &, const QString &) { return true; },
         [](const QString &m) { return QStringLiteral("O seguinte erro ocorreu.") + kCr + QStringLiteral("Erro:") + m; }},
    };
    return linhas;
}

// The shared connection is closed and opened again; a failure here is not reported further.
void Reconecta(Conexao *conexao)
{
    // A null connection does nothing. Any exception from disconnecting or connecting is swallowed,
    // so a failed reconnect leaves the message already shown as the only one.
    if (!conexao)
        return;
    try {
        Conexao &c = *conexao;
        c.tag = 1;
        c.desconecta();
        c.conecta();
    } catch (...) {
    }
}

void Aplica(const std::vector<Linha> &linhas, const QString &m, Conexao *conexao)
{
    // The upper-cased copy is made once and passed to every test.
    const QString up = MaiusculaAscii(m);
    for (const Linha &l : linhas) {
        if (!l.casa(m, up))
            continue;
        const QString texto = l.texto(m);
        if (!texto.isEmpty())
            MostraMensagem(l.titulo, texto, l.icone);
        // Reconnecting comes after the dialog, so the user sees the message first; only the UNABLE
        // TO COMPLETE row sets the flag.
        if (l.reconecta)
            Reconecta(conexao);
        return;
    }
}
} // namespace

void TratadorExcecoes::trata(std::exception_ptr excecao)
{
    // An empty exception_ptr shows nothing.
    if (!excecao)
        return;
    // The outer try catches anything thrown while a message is shown or the connection is
    // reopened, so trata itself never throws.
    try {
        try {
            // The catch clauses are tried in order, so ErroTransacao and ErroRegistroOcupado,
            // which derive from ErroBanco, take the LinhasBanco path. An exception of unknown type
            // gets an empty text and the generic heading of LinhasOutras.
            std::rethrow_exception(excecao);
        } catch (const AbortoSilencioso &) {
            // Its message was shown where the check failed.
        } catch (const ErroBanco &e) {
            Aplica(LinhasBanco(), e.mensagem(), m_conexao);
        } catch (const ErroConversao &e) {
            MostraMensagem(kAtencao,
                           QStringLiteral("Data ou Número Inválido.") + kCr
                               + QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! "
                                                "O seguinte Erro Ocorreu:")
                               + e.mensagem(),
                           Icone::Informacao);
        } catch (const ErroAcessoInvalido &) {
            // Left without trace, as the original did with access violations.
        } catch (const Erro &e) {
            Aplica(LinhasOutras(), e.mensagem(), m_conexao);
        } catch (const std::exception &e) {
            Aplica(LinhasOutras(), QString::fromUtf8(e.what()), m_conexao);
        } catch (...) {
            Aplica(LinhasOutras(), QString(), m_conexao);
        }
    } catch (...) {
        // The handler is the last stop: an error while showing a message goes nowhere.
    }
}

TratadorExcecoes &Tratador()
{
    // A function-local static, constructed on the first call; C++ runs that construction once even
    // when callers arrive together.
    static TratadorExcecoes instancia;
    return instancia;
}

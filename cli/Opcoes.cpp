/*
 * Holds the help text and turns the arguments after the program name into Opcoes. The first
 * argument is the command. The rest are read left to right: three bare flags, and otherwise
 * name-value pairs, with the range and format checks made as each value is read. After the scan,
 * the options each command requires are checked; the first problem stops parsing and its message
 * is returned for the user. conferir, ver and comparar are dispatched before this parser runs, so
 * it only ever meets the database commands.
 */
#include "cli/Opcoes.h"

#include "pad/udmPAD.h"

#include <QRegularExpression>

namespace cli {

// Printed on --help and after every parse error; besides the database commands it documents
// conferir, ver and comparar, which are parsed elsewhere.
const char *const kAjuda =
    "Uso:\n"
    "  tcers-gerar pad --pasta PASTA --bimestre N (--entidade CODIGO | --grupo CODIGO)\n"
    "                  --saida PASTA [--anterior PASTA] [--arquivos ARQ1,ARQ2,...|todos]\n"
    "                  [--exercicio AAAA] [--pacote]\n"
    "\n"
    "Gera os arquivos do SIAPC (PAD) do bimestre N (1 a 6) do exercício do banco de dados\n"
    "indicado pelo Kova.ini da PASTA do programa, para uma entidade contábil ou para um\n"
    "grupo de entidades, na pasta de saída.\n"
    "\n"
    "  --pasta PASTA      pasta do programa: onde está o Kova.ini (padrão: a do executável)\n"
    "  --bimestre N       bimestre de referência, de 1 a 6\n"
    "  --entidade CODIGO  código da entidade contábil\n"
    "  --grupo CODIGO     código do grupo de entidades contábeis\n"
    "  --saida PASTA      pasta onde os arquivos são gravados\n"
    "  --anterior PASTA   pasta dos arquivos de dezembro do ano anterior (arquivos auxiliares)\n"
    "  --arquivos LISTA   arquivos a gerar, separados por vírgula (padrão: todos os\n"
    "                     disponíveis, exceto TCE_4111; \"todos\": todos, com o TCE_4111,\n"
    "                     que usa um novo número de remessa a cada geração)\n"
    "  --exercicio AAAA   o banco de dados de outro exercício da mesma instalação (padrão:\n"
    "                     o ano do Kova.ini); por exemplo 2017 abre ARQ2017/KOVA2017.FDB\n"
    "  --medir            ao final, o tempo de cada gerador e a memória máxima do processo\n"
    "  --consultas PASTA  grava a consulta principal de cada gerador em PASTA/ARQUIVO.sql\n"
    "  --pacote           depois de uma geração concluída com arquivos a enviar, grava o\n"
    "                     pacote: um zip dos arquivos da geração com o manifesto (arquivo,\n"
    "                     linhas, bytes, SHA-256), na pasta de saída como\n"
    "                     PAD_<CNPJ>_<ANO>_B<N>.zip, e uma cópia, que nunca é substituída,\n"
    "                     em pacotes/<ANO>/ ao lado da pasta de saída\n"
    "\n"
    "  tcers-gerar licitacon --pasta PASTA --fim DD/MM/AAAA (--entidade CODIGO | --grupo CODIGO)\n"
    "                        --saida PASTA [--sem-marcar] [--exercicio AAAA] [--pacote]\n"
    "                        [--medir] [--consultas PASTA]\n"
    "\n"
    "Gera os arquivos do LicitaCon até a data final, para uma entidade contábil ou para um\n"
    "grupo de entidades, na pasta de saída, e marca como enviadas ao TCE as licitações e os\n"
    "contratos encerrados no período, como a janela faz.\n"
    "\n"
    "  --fim DD/MM/AAAA   data final do período\n"
    "  --sem-marcar       só grava os arquivos: nada é marcado como enviado (para conferir\n"
    "                     antes, ou repetir a geração com o mesmo resultado)\n"
    "  --medir, --consultas  como no pad\n"
    "  --pacote           como no pad, com os documentos exportados no zip e o nome\n"
    "                     LICITACON_<CNPJ>_<ANO>_<AAAAMMDD>.zip (a data final)\n"
    "\n"
    "  tcers-gerar numerar --pasta PASTA --mes N --entidade CODIGO [--exercicio AAAA]\n"
    "\n"
    "Numera a sequência contábil (SEQ_SAGRES) dos lançamentos do diário da entidade no mês N\n"
    "(1 a 12), como o botão \"Sequência Contábil\": os grupos de lançamentos do mês recebem\n"
    "números seguidos, depois do maior número dos meses anteriores (janeiro começa em 1),\n"
    "com as mesmas verificações das datas de trava. O mês inteiro é numerado de uma vez: um\n"
    "cancelamento (Ctrl+C) ou uma falha não deixa nenhum número alterado.\n"
    "\n"
    "  --mes N            mês de referência, de 1 a 12\n"
    "\n"
    "  tcers-gerar conferir PASTA\n"
    "\n"
    "Confere os arquivos do PAD e do LicitaCon da PASTA (os gerados numa remessa) sem abrir o\n"
    "banco de dados: mostra cada regra como \"conferida\", \"não conferida\" (faltam os arquivos\n"
    "de que ela precisa) ou \"com achados\", e depois os achados, com arquivo e linha. Código de\n"
    "saída 0 sem achados, 1 com achados, 2 pasta ilegível ou sem arquivo do PAD ou do LicitaCon.\n"
    "\n"
    "  tcers-gerar ver ARQUIVO [--csv] [--saida ARQ] [--medir]\n"
    "\n"
    "Mostra um arquivo do PAD ou do LicitaCon sem abrir o banco de dados: os dados do\n"
    "cabeçalho e, para cada registro, um bloco \"CAMPO: valor\". Valores com sinal e\n"
    "vírgula decimal (-1234,56), datas dd/mm/aaaa; os campos de preenchimento (zeros e\n"
    "brancos) não aparecem e o sinal do PAD vai no valor.\n"
    "\n"
    "  --csv              em vez da listagem, o arquivo como CSV para planilhas: UTF-8 com\n"
    "                     BOM, campos separados por \";\", linhas CR LF, a primeira com os\n"
    "                     nomes dos campos, depois uma linha por registro (sem cabeçalho\n"
    "                     nem FINALIZADOR)\n"
    "  --saida ARQ        grava o CSV em ARQ (padrão: a saída padrão); o arquivo só aparece\n"
    "                     completo\n"
    "  --medir            em vez da listagem, o tempo de abrir o arquivo no visualizador\n"
    "                     (índice e primeira tela: ABERTURA ms) e o de somar os valores\n"
    "                     (TOTAIS ms)\n"
    "\n"
    "Os problemas de leitura saem na saída de erros. Código de saída 0 arquivo lido sem\n"
    "problemas, 1 com problemas (o que pôde ser lido é mostrado ou exportado), 2 arquivo\n"
    "ilegível, que não é do PAD nem do LicitaCon, ou CSV que não pôde ser gravado.\n"
    "\n"
    "  tcers-gerar comparar A B [--csv ARQ]\n"
    "\n"
    "Compara dois conjuntos de arquivos do PAD e do LicitaCon, cada um uma pasta ou um pacote\n"
    "(zip), sem abrir o banco de dados: cada arquivo igual, incluído, excluído ou alterado; nos\n"
    "alterados, os registros incluídos, excluídos e alterados, reconhecidos pela chave do\n"
    "registro (número do empenho, conta, licitação, lote, item...), com os campos alterados\n"
    "(antes -> depois), e a variação do total de cada coluna de valor. As diferenças só de\n"
    "cabeçalho (data de geração, remessa) saem à parte. Entre bimestres do mesmo ano, os\n"
    "registros do SIAPC mais antigo que faltam no mais novo ou cujos valores mudaram saem\n"
    "marcados \"já no tribunal\".\n"
    "\n"
    "  --csv ARQ          grava também a comparação inteira em CSV, como o do ver\n"
    "\n"
    "Código de saída 0 conjuntos iguais, 1 com diferenças, 2 conjunto ou arquivo ilegível.\n"
    "\n"
    "  tcers-gerar buscar --pasta PASTA --sql ARQUIVO.sql\n"
    "\n"
    "Apenas busca as linhas da consulta do arquivo (todas as colunas de todas as linhas, sem\n"
    "formatar nada) e mostra o tempo: a referência com que scripts/bench.sh compara cada\n"
    "gerador.\n"
    "\n"
    "Saída: o andamento na saída de erros; ao final, a tabela de status dos arquivos e a\n"
    "lista de erros. Código de saída: 0 arquivos gerados (ou nenhum a exportar), 1 gerados\n"
    "com erros nos dados, 2 verificação recusada, cancelamento ou erro de banco de dados\n"
    "(ou, com --pacote, o pacote que não pôde ser gravado). O caminho do pacote e o da\n"
    "cópia guardada saem na saída padrão.\n"
    "A numeração escreve o resumo na saída padrão; código de saída 0 numerado, 2 mês\n"
    "recusado pelas travas, entidade ocupada por outra sessão, cancelamento ou erro de banco\n"
    "de dados.\n";

// Only the fields named by the arguments are set; the rest keep their defaults, which the later
// checks read as absent. Repeating an option overwrites its value, except --arquivos, which
// accumulates.
bool LeOpcoes(const QStringList &args, Opcoes &o, QString &erro)
{
    if (args.isEmpty()) {
        erro = QStringLiteral("Informe o que gerar: pad.");
        return false;
    }
    // The command is stored as given; whether it is known is checked only after all options are
    // read.
    o.comando = args.at(0);
    for (int i = 1; i < args.size(); ++i) {
        const QString nome = args.at(i);
        // The bare flags are tested before the missing-value check, so one of them may end the
        // argument list.
        if (nome == QLatin1String("--medir")) {
            o.medir = true;
            continue;
        }
        if (nome == QLatin1String("--sem-marcar")) {
            o.semMarcar = true;
            continue;
        }
        if (nome == QLatin1String("--pacote")) {
            o.pacote = true;
            continue;
        }
        // Every other name, even an unknown one, needs a following value: a trailing "--foo"
        // reports a missing value, not an unknown option.
        if (i + 1 >= args.size()) {
            erro = QStringLiteral("Falta o valor de %1.").arg(nome);
            return false;
        }
        // The next argument is consumed whatever it looks like: "--saida --pacote" sets saida to
        // "--pacote" and no package is asked for.
        const QString valor = args.at(++i);
        if (nome == QLatin1String("--bimestre")) {
            bool ok = false;
            // A non-number fails toInt, and 0 or 7 fail the range; 0 therefore stays the sign of a
            // bimester never given.
            o.bimestre = valor.toInt(&ok);
            if (!ok || o.bimestre < 1 || o.bimestre > 6) {
                erro = QStringLiteral("O bimestre deve ser um número de 1 a 6.");
                return false;
            }
        } else if (nome == QLatin1String("--mes")) {
            bool ok = false;
            // The same rule as the bimester, with 1 to 12; 0 later means --mes was not given.
            o.mes = valor.toInt(&ok);
            if (!ok || o.mes < 1 || o.mes > 12) {
                erro = QStringLiteral("O mês deve ser um número de 1 a 12.");
                return false;
            }
        } else if (nome == QLatin1String("--entidade")) {
            o.entidade = valor;
        } else if (nome == QLatin1String("--grupo")) {
            o.grupo = valor;
        } else if (nome == QLatin1String("--saida")) {
            o.saida = valor;
        } else if (nome == QLatin1String("--fim")) {
            o.fim = valor;
        } else if (nome == QLatin1String("--anterior")) {
            o.anterior = valor;
        } else if (nome == QLatin1String("--consultas")) {
            o.consultas = valor;
        } else if (nome == QLatin1String("--sql")) {
            o.sql = valor;
        } else if (nome == QLatin1String("--exercicio")) {
            // Compiled once for the process; exactly four ASCII digits pass, so "17" and "20170"
            // are refused. Whether that year's database exists is not checked here.
            static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
            if (!quatroDigitos.match(valor).hasMatch()) {
                erro = QStringLiteral("O exercício deve ter quatro dígitos (por exemplo 2017).");
                return false;
            }
            o.exercicio = valor;
        } else if (nome == QLatin1String("--arquivos") && valor.compare(QLatin1String("todos"), Qt::CaseInsensitive) == 0) {
            o.arquivos = ItensDisponiveisPAD();
        } else if (nome == QLatin1String("--arquivos")) {
            // Empty pieces are dropped, and the others trimmed and upper-cased: "a,, b" gives A
            // and B, appended to any earlier list.
            for (const QString &a : valor.split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.arquivos.append(a.trimmed().toUpper());
        } else {
            // Reached by any name not handled above, once it has a value.
            erro = QStringLiteral("Opção desconhecida: %1").arg(nome);
            return false;
        }
    }
    // buscar needs only --sql; any other options read above are accepted without further checks.
    if (o.comando == QLatin1String("buscar")) {
        if (o.sql.isEmpty()) {
            erro = QStringLiteral("Informe --sql.");
            return false;
        }
        return true;
    }
    // numerar needs a month and an entity; --grupo, --saida and the rest are not checked for it.
    if (o.comando == QLatin1String("numerar")) {
        // One to nine ASCII digits: "12a" and "0123456789" are refused, and leading zeros such as
        // "007" pass.
        static const QRegularExpression codigo(QStringLiteral("^[0-9]{1,9}$"));
        if (o.mes == 0) {
            erro = QStringLiteral("Informe --mes.");
            return false;
        }
        if (o.entidade.isEmpty()) {
            erro = QStringLiteral("Informe --entidade.");
            return false;
        }
        if (!codigo.match(o.entidade).hasMatch()) {
            erro = QStringLiteral("O código da entidade deve ser um número.");
            return false;
        }
        return true;
    }
    // The message lists conferir and ver, which never reach this point because the program
    // dispatches them first.
    if (o.comando != QLatin1String("pad") && o.comando != QLatin1String("licitacon")) {
        erro = QStringLiteral("Geração desconhecida: %1 (disponíveis: pad, licitacon, numerar, conferir, ver).").arg(o.comando);
        return false;
    }
    const bool licitacon = o.comando == QLatin1String("licitacon");
    // The date format of --fim is not checked here, only that it was given.
    if (licitacon && o.fim.isEmpty()) {
        erro = QStringLiteral("Informe --fim.");
        return false;
    }
    if (!licitacon && o.bimestre == 0) {
        erro = QStringLiteral("Informe --bimestre.");
        return false;
    }
    // Exactly one of the two: both empty or both filled compare equal and are refused.
    if (o.entidade.isEmpty() == o.grupo.isEmpty()) {
        erro = QStringLiteral("Informe --entidade ou --grupo (um dos dois).");
        return false;
    }
    if (o.saida.isEmpty()) {
        erro = QStringLiteral("Informe --saida.");
        return false;
    }
    // Every named item must be in the PAD list, whatever the command; duplicates are kept, and an
    // empty list passes.
    const QStringList disponiveis = ItensDisponiveisPAD();
    for (const QString &a : o.arquivos)
        if (!disponiveis.contains(a)) {
            erro = QStringLiteral("Arquivo desconhecido ou ainda não disponível: %1 (disponíveis: %2)")
                       .arg(a, disponiveis.join(QLatin1Char(',')));
            return false;
        }
    return true;
}

} // namespace cli

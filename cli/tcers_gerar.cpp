// tcers-gerar: runs a generation without the window, for automation and first contact.
#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "data/TratadorExcecoes.h"
#include "conferencia/ExportaCsv.h"
#include "geracao/ConferenciaExecucao.h"
#include "conferencia/ModeloArquivo.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "licitacon/udmLicitacon.h"
#include "pacote/PacoteEnvio.h"
#include "pad/udmPAD.h"
#include "relacionamentos/NumeracaoSequencia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {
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
    "\n"
    "Gera os arquivos do LicitaCon até a data final, para uma entidade contábil ou para um\n"
    "grupo de entidades, na pasta de saída, e marca como enviadas ao TCE as licitações e os\n"
    "contratos encerrados no período, como a janela faz.\n"
    "\n"
    "  --fim DD/MM/AAAA   data final do período\n"
    "  --sem-marcar       só grava os arquivos: nada é marcado como enviado (para conferir\n"
    "                     antes, ou repetir a geração com o mesmo resultado)\n"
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

QByteArray Local(const QString &texto)
{
    return texto.toLocal8Bit();
}

// SIGINT and SIGTERM stop the run as "Cancelar" does. They are blocked in every thread
// (the engine's too) and taken by one watcher thread with sigwait, so nothing runs inside
// a signal handler: the watcher raises the stop flag and cancels the statement the engine
// is running, and the run unwinds normally, restoring locks and removing partial files.
struct Interrupcao
{
    std::atomic<int> sinal = 0;
    std::atomic<bool> emGeracao = false; // false while connecting: nothing to unwind yet
    std::mutex mutex;                    // guards the two pointers below
    Tdm *tdm = nullptr;
    std::atomic<bool> *parar = nullptr; // the stop flag of the run's data module
};
Interrupcao g_interrupcao;

void BloqueiaSinais(sigset_t &sinais)
{
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

void VigiaSinais(sigset_t sinais)
{
    int sinal = 0;
    if (sigwait(&sinais, &sinal) != 0)
        return;
    g_interrupcao.sinal = sinal;
    const auto inicio = std::chrono::steady_clock::now();
    // Repeated: a cancel that arrives between two statements affects neither.
    for (;;) {
        {
            std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
            if (!g_interrupcao.tdm)
                return; // the run is over
            if (g_interrupcao.parar)
                *g_interrupcao.parar = true;
            g_interrupcao.tdm->conexao().cancelaOperacao();
        }
        if (!g_interrupcao.emGeracao && std::chrono::steady_clock::now() - inicio > std::chrono::milliseconds(800)) {
            // Still opening the database: no file or lock of the run exists yet.
            std::fputs("[erro] Gerando Arquivo: Operação Cancelada pelo Usuário!\n", stderr);
            std::fflush(stderr);
            _exit(2);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Progress on stderr and the status table kept for the end.
class InterfaceTexto : public InterfaceGeracao
{
public:
    QList<LinhaStatus> linhas;

    void adicionaStatus(const QString &arquivo) override
    {
        std::fprintf(stderr, "%s ...\n", Local(arquivo).constData());
        linhas.append({arquivo, StatusArquivo::SendoPreenchido});
        // Test hook: a pause as each file starts, so that a test can signal a run mid-way.
        if (m_pausaArquivo > 0) {
            std::fflush(stderr);
            std::this_thread::sleep_for(std::chrono::milliseconds(m_pausaArquivo));
        }
    }
    void completaStatus(const LinhaStatus &linha) override
    {
        for (LinhaStatus &l : linhas)
            if (l.arquivo == linha.arquivo)
                l = linha;
    }
    void defineRotulo(const QString &rotulo) override
    {
        if (!rotulo.isEmpty())
            std::fprintf(stderr, "  %s\n", Local(rotulo).constData());
    }
    void progressoParte(int linhasEscritas) override
    {
        if (m_terminal && linhasEscritas > 0)
            std::fprintf(stderr, "\r  %d linhas", linhasEscritas);
    }
    void adicionaErroMemo(const QString &linha) override
    {
        if (!linha.isEmpty())
            std::fprintf(stderr, "%s\n", Local(linha).constData());
    }
    // A signal is the console's "Cancelar": seen here like a pending click. These are also
    // the moments a window would repaint: the longest gap between two of them is measured.
    void processaEventos() override
    {
        if (g_interrupcao.sinal) {
            std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
            if (g_interrupcao.parar)
                *g_interrupcao.parar = true;
        }
        if (m_desdeUltimo.isValid())
            pausaMaxima = std::max(pausaMaxima, m_desdeUltimo.nsecsElapsed());
        m_desdeUltimo.start();
    }
    void emExecucao(bool executando) override
    {
        if (executando)
            m_desdeUltimo.start();
        else
            m_desdeUltimo.invalidate();
    }
    qint64 pausaMaxima = 0;

private:
    bool m_terminal = isatty(2);
    int m_pausaArquivo = qEnvironmentVariableIntValue("TCERS_PAUSA_ARQUIVO");
    QElapsedTimer m_desdeUltimo;
};

struct Opcoes
{
    QString comando;
    int bimestre = 0;
    int mes = 0;
    QString entidade, grupo, saida, anterior, exercicio, fim;
    QStringList arquivos;
    bool medir = false;
    bool semMarcar = false;
    bool pacote = false;
    QString consultas, sql;
};

bool LeOpcoes(const QStringList &args, Opcoes &o, QString &erro)
{
    if (args.isEmpty()) {
        erro = QStringLiteral("Informe o que gerar: pad.");
        return false;
    }
    o.comando = args.at(0);
    for (int i = 1; i < args.size(); ++i) {
        const QString nome = args.at(i);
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
        if (i + 1 >= args.size()) {
            erro = QStringLiteral("Falta o valor de %1.").arg(nome);
            return false;
        }
        const QString valor = args.at(++i);
        if (nome == QLatin1String("--bimestre")) {
            bool ok = false;
            o.bimestre = valor.toInt(&ok);
            if (!ok || o.bimestre < 1 || o.bimestre > 6) {
                erro = QStringLiteral("O bimestre deve ser um número de 1 a 6.");
                return false;
            }
        } else if (nome == QLatin1String("--mes")) {
            bool ok = false;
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
            static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
            if (!quatroDigitos.match(valor).hasMatch()) {
                erro = QStringLiteral("O exercício deve ter quatro dígitos (por exemplo 2017).");
                return false;
            }
            o.exercicio = valor;
        } else if (nome == QLatin1String("--arquivos") && valor.compare(QLatin1String("todos"), Qt::CaseInsensitive) == 0) {
            o.arquivos = ItensDisponiveisPAD();
        } else if (nome == QLatin1String("--arquivos")) {
            for (const QString &a : valor.split(QLatin1Char(','), Qt::SkipEmptyParts))
                o.arquivos.append(a.trimmed().toUpper());
        } else {
            erro = QStringLiteral("Opção desconhecida: %1").arg(nome);
            return false;
        }
    }
    if (o.comando == QLatin1String("buscar")) {
        if (o.sql.isEmpty()) {
            erro = QStringLiteral("Informe --sql.");
            return false;
        }
        return true;
    }
    if (o.comando == QLatin1String("numerar")) {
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
    if (o.comando != QLatin1String("pad") && o.comando != QLatin1String("licitacon")) {
        erro = QStringLiteral("Geração desconhecida: %1 (disponíveis: pad, licitacon, numerar, conferir, ver).").arg(o.comando);
        return false;
    }
    const bool licitacon = o.comando == QLatin1String("licitacon");
    if (licitacon && o.fim.isEmpty()) {
        erro = QStringLiteral("Informe --fim.");
        return false;
    }
    if (!licitacon && o.bimestre == 0) {
        erro = QStringLiteral("Informe --bimestre.");
        return false;
    }
    if (o.entidade.isEmpty() == o.grupo.isEmpty()) {
        erro = QStringLiteral("Informe --entidade ou --grupo (um dos dois).");
        return false;
    }
    if (o.saida.isEmpty()) {
        erro = QStringLiteral("Informe --saida.");
        return false;
    }
    const QStringList disponiveis = ItensDisponiveisPAD();
    for (const QString &a : o.arquivos)
        if (!disponiveis.contains(a)) {
            erro = QStringLiteral("Arquivo desconhecido ou ainda não disponível: %1 (disponíveis: %2)")
                       .arg(a, disponiveis.join(QLatin1Char(',')));
            return false;
        }
    return true;
}

// What each writer of the run cost, and the process's peak memory, for scripts/bench.sh.
void ImprimeMedicoes(const TdmPAD &pad, const InterfaceTexto &ui, const QString &pastaConsultas)
{
    std::printf("\n");
    for (const TdmPAD::MedicaoEscritor &m : pad.medicoes) {
        std::printf("MEDICAO %s %d %.1f\n", Local(m.item).constData(), m.linhas, double(m.nanossegundos) / 1e6);
        if (!pastaConsultas.isEmpty() && !m.consulta.isEmpty()) {
            QFile f(QDir(pastaConsultas).filePath(m.item + QStringLiteral(".sql")));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(m.consulta.toUtf8());
        }
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("MEMORIA %ld\n", uso.ru_maxrss); // kilobytes
    std::printf("PAUSA_MAXIMA %.1f\n", double(ui.pausaMaxima) / 1e6);
}

// The bare fetch of a query: every column of every row read from the driver, nothing else.
int Buscar(Tdm &tdm, const QString &arquivoSql)
{
    QFile f(arquivoSql);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Não foi possível ler %s\n", Local(arquivoSql).constData());
        return 2;
    }
    const QString sql = QString::fromUtf8(f.readAll());
    QElapsedTimer relogio;
    relogio.start();
    Consulta q(tdm.conexao());
    q.abre(sql);
    const int colunas = q.registro().count();
    int linhas = 0;
    while (q.proxima()) {
        for (int i = 0; i < colunas; ++i)
            (void)q.query().value(i);
        ++linhas;
    }
    q.fecha();
    std::printf("BUSCA %d %.1f\n", linhas, double(relogio.nsecsElapsed()) / 1e6);
    return 0;
}

void ImprimeResultado(const InterfaceTexto &ui, const ListaErrosPAD &lista, const QString &caminhoLog)
{
    std::printf("%-16s %8s  %s\n", "Arquivo", "Linhas", "Status");
    for (const LinhaStatus &l : ui.linhas)
        std::printf("%-16s %8d  %s\n", Local(l.arquivo).constData(), l.linhas, TextoStatus(l.status));
    const auto &erros = lista.linhas();
    if (!erros.isEmpty()) {
        std::printf("\nErros (%lld):\n", static_cast<long long>(erros.size()));
        for (const LinhaErroPAD &e : erros)
            std::printf("%s  %s  %s: %s\n  Solução: %s\n", Local(e.SEQ).constData(), Local(e.TIPO).constData(),
                        Local(e.ID).constData(), Local(e.ERRO).constData(), Local(e.SOLUCAO).constData());
    }
    if (!caminhoLog.isEmpty())
        std::printf("\nLista de erros gravada em %s\n", Local(caminhoLog).constData());
}
int CodigoSaida(ResultadoPAD resultado)
{
    switch (resultado) {
    case ResultadoPAD::Sucesso:
    case ResultadoPAD::NenhumArquivo: return 0;
    case ResultadoPAD::ComErros: return 1;
    case ResultadoPAD::Cancelado:
    case ResultadoPAD::Recusado: return 2;
    }
    return 2;
}

// The package of the run, when asked for: only a run that went to the end with files to
// send has one. A package that could not be written fails the command.
int EmpacotaSePedido(const Opcoes &opcoes, ResultadoPAD resultado, const ExecucaoGerada &execucao, int codigo)
{
    if (!opcoes.pacote)
        return codigo;
    if (resultado == ResultadoPAD::NenhumArquivo) {
        std::fputs("Nenhum arquivo a enviar: o pacote não foi gerado.\n", stderr);
        return codigo;
    }
    if (!execucao.completa) {
        std::fputs("A geração não foi concluída: o pacote não foi gerado.\n", stderr);
        return codigo;
    }
    try {
        const PacoteGerado pacote = Empacota(execucao);
        std::printf("\nPacote gerado: %s\nCópia guardada em: %s\n", Local(pacote.caminho).constData(),
                    Local(pacote.arquivado).constData());
        return codigo;
    } catch (const Erro &erro) {
        std::fprintf(stderr, "[erro] Empacotar: %s\n", Local(erro.mensagem()).constData());
        return 2;
    }
}

int GeraPAD(const Opcoes &opcoes, TdmPAD &pad, InterfaceTexto &ui)
{
    const QString exercicio = pad.dm().LeExercicioAtual();
    pad.CarregaParametros();

    EscolhasPAD escolhas;
    const QStringList arquivos = opcoes.arquivos.isEmpty() ? ItensDisponiveisPAD() : opcoes.arquivos;
    for (const QString &a : arquivos)
        if (!opcoes.arquivos.isEmpty() || a != QLatin1String("TCE_4111"))
            escolhas.itens.insert(a);
    escolhas.bimestre = opcoes.bimestre;
    bool ok = false;
    const int ano = exercicio.toInt(&ok);
    if (ok) {
        const auto periodo = PeriodoBimestre(opcoes.bimestre, ano);
        escolhas.inicio = periodo.first;
        escolhas.fim = periodo.second;
    }
    escolhas.porGrupo = !opcoes.grupo.isEmpty();
    escolhas.empresa = opcoes.entidade;
    escolhas.grupo = opcoes.grupo;
    escolhas.caminho = opcoes.saida;
    escolhas.caminhoAnt = opcoes.anterior;

    if (pad.TEM_ERRO(escolhas))
        return 2;
    const ResultadoPAD resultado = pad.GERA_PAD();
    ImprimeResultado(ui, pad.cdsXML_Erros, pad.caminhoLogErros);
    if (opcoes.medir)
        ImprimeMedicoes(pad, ui, opcoes.consultas);
    return EmpacotaSePedido(opcoes, resultado, pad.execucao, CodigoSaida(resultado));
}

int GeraLicitacon(const Opcoes &opcoes, TdmLicitacon &licitacon, InterfaceTexto &ui)
{
    EscolhasLicitacon escolhas;
    escolhas.fim = opcoes.fim;
    escolhas.porGrupo = !opcoes.grupo.isEmpty();
    escolhas.empresa = opcoes.entidade;
    escolhas.grupo = opcoes.grupo;
    escolhas.caminho = opcoes.saida;
    escolhas.marcaEnviados = !opcoes.semMarcar;
    const ResultadoPAD resultado = licitacon.GERA_LICITACON(escolhas);
    if (resultado != ResultadoPAD::Recusado)
        ImprimeResultado(ui, licitacon.cdsXML_Erros, licitacon.caminhoLogErros);
    return EmpacotaSePedido(opcoes, resultado, licitacon.execucao, CodigoSaida(resultado));
}
// The sequence numbering: the groups on stderr as they go, the summary on stdout. A signal
// is the window's "Cancelar": the month is rolled back whole.
int Numerar(const Opcoes &opcoes, Tdm &tdm, const std::atomic<bool> &parar)
{
    NumeracaoSequencia numeracao(tdm.conexao());
    const bool terminal = isatty(2);
    const int entidade = opcoes.entidade.toInt();
    const ResultadoNumeracao r = numeracao.numera(opcoes.mes, entidade, [&](int feitos, int total) {
        if (g_interrupcao.sinal)
            return false;
        if (terminal)
            std::fprintf(stderr, "\r  %d de %d grupos", feitos, total);
        return !parar;
    });
    if (terminal)
        std::fputs("\n", stderr);
    if (r != ResultadoNumeracao::Sucesso)
        return 2;
    std::printf("Entidade %d, mês %02d: %s\n", entidade, opcoes.mes, numeracao.resumo().toLocal8Bit().constData());
    return 0;
}
} // namespace

namespace {
// The checks of a folder of generated files: a table of the rules, then their findings.
int Conferir(const QStringList &args)
{
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Informe a pasta dos arquivos.")).constData(), kAjuda);
        return 2;
    }
    const QString pasta = args.at(0);
    ConjuntoArquivos conjunto;
    if (!conjunto.abre(pasta)) {
        std::fprintf(stderr, "%s\n", Local(QStringLiteral("Pasta ilegível: %1").arg(pasta)).constData());
        return 2;
    }
    if (conjunto.presentes(FamiliaArquivo::PAD).isEmpty() && conjunto.presentes(FamiliaArquivo::Licitacon).isEmpty()) {
        std::fprintf(stderr, "%s\n",
                     Local(QStringLiteral("Nenhum arquivo do PAD ou do LicitaCon em %1").arg(pasta)).constData());
        return 2;
    }
    const QList<ResultadoRegra> resultados = ConfereConjunto(conjunto);
    std::printf("%s\n", Local(QStringLiteral("Regra    Situação       Achados  O que confere")).constData());
    bool algum = false;
    for (const ResultadoRegra &r : std::as_const(resultados)) {
        static const char *const situacoes[] = {"conferida", "não conferida", "com achados"};
        const QString situacao = QString::fromUtf8(situacoes[r.estado]);
        const QString quantos = r.estado == ResultadoRegra::NaoConferida ? QStringLiteral("-")
                                                                         : QString::number(r.achados.size());
        QString texto = r.mensagem;
        if (r.estado == ResultadoRegra::NaoConferida)
            texto += QStringLiteral(" Faltam: ") + r.ausentes.join(QStringLiteral(", "));
        std::printf("%s\n", Local(r.codigo.leftJustified(9) + situacao.leftJustified(14) + quantos.rightJustified(8)
                                   + QStringLiteral("  ") + texto)
                               .constData());
        algum = algum || !r.achados.isEmpty();
    }
    if (!algum)
        return 0;
    std::printf("\nAchados:\n");
    for (const ResultadoRegra &r : std::as_const(resultados))
        for (const Achado &a : r.achados)
            std::printf("%s\n", Local(r.codigo + QStringLiteral("  ") + a.arquivo + QStringLiteral("  linha ")
                                       + QString::number(a.linha) + QStringLiteral("  ") + a.codigo
                                       + QStringLiteral("  ") + a.mensagem)
                                   .constData());
    return 1;
}
} // namespace

namespace {
void ImprimeAchados(const QList<Achado> &achados)
{
    for (const Achado &a : achados)
        std::fprintf(stderr, "%s\n",
                     Local(a.arquivo + QStringLiteral("  linha ") + QString::number(a.linha) + QStringLiteral("  ")
                           + a.codigo + QStringLiteral("  ") + a.mensagem)
                         .constData());
}

QString Data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// The header's information, then one block per record.
ResultadoCsv Lista(const QString &arquivo)
{
    ResultadoCsv resultado;
    LeitorArquivo leitor(arquivo);
    resultado.lido = leitor.abre();
    if (!resultado.lido) {
        resultado.achados = leitor.achados();
        return resultado;
    }
    const CabecalhoArquivo &c = leitor.cabecalho();
    QString texto = QStringLiteral("Arquivo: %1 (%2)\nCNPJ: %3\nEntidade: %4\nPeríodo: %5 a %6\n")
                        .arg(leitor.nomeArquivo(),
                             leitor.familia() == FamiliaArquivo::PAD ? QStringLiteral("PAD") : QStringLiteral("LicitaCon"),
                             c.cnpj, c.nome, Data(c.inicio), Data(c.fim));
    if (c.geracao.isValid())
        texto += QStringLiteral("Gerado em: %1\n").arg(Data(c.geracao));
    if (!c.remessa.isEmpty())
        texto += QStringLiteral("Remessa: %1\n").arg(c.remessa);
    if (c.linhasDeclaradas >= 0)
        texto += QStringLiteral("Linhas declaradas: %1\n").arg(c.linhasDeclaradas);
    std::fputs(Local(texto).constData(), stdout);

    const ColunasExportadas colunas(*leitor.formato());
    int largura = 0;
    for (const QString &n : colunas.nomes())
        largura = std::max(largura, int(n.size()));
    QList<Achado> proprios;
    RegistroLido r;
    while (leitor.proximo(r)) {
        ++resultado.registros;
        const QStringList valores = colunas.valores(r, &proprios, leitor.nomeArquivo());
        QString bloco = QStringLiteral("\nRegistro %1 (linha %2)\n").arg(resultado.registros).arg(r.linha());
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QString rotulo = colunas.nomes()[i] + QLatin1Char(':');
            bloco += QStringLiteral("  ")
                     + (valores[i].isEmpty() ? rotulo : rotulo.leftJustified(largura + 1) + QLatin1Char(' ') + valores[i])
                     + QLatin1Char('\n');
        }
        std::fputs(Local(bloco).constData(), stdout);
    }
    std::fputs(Local(QStringLiteral("\nRegistros: %1\n").arg(resultado.registros)).constData(), stdout);
    resultado.achados = leitor.achados() + proprios;
    return resultado;
}

// What the viewer costs on a file: the index and its first screen, then the totals pass.
int MedeVisualizador(const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    ModeloArquivo modelo;
    QEventLoop espera;
    bool prontos = false;
    QObject::connect(&modelo, &ModeloArquivo::totaisProntos, &espera, [&] {
        prontos = true;
        espera.quit();
    });
    if (!modelo.abre(arquivo)) {
        std::fprintf(stderr, "%s\n", Local(QStringLiteral("Arquivo ilegível ou que não é do PAD nem do LicitaCon.")).constData());
        return 2;
    }
    // The first screen as a grid asks for it: every cell of the first rows.
    constexpr int kTela = 40;
    int celulas = 0;
    for (int l = 0; l < std::min(kTela, modelo.rowCount()); ++l)
        for (int c = 0; c < modelo.columnCount(); ++c)
            celulas += modelo.index(l, c).data().isValid() ? 1 : 0;
    const double abertura = relogio.nsecsElapsed() / 1e6;
    if (!prontos)
        espera.exec();
    const double totais = relogio.nsecsElapsed() / 1e6;
    std::printf("REGISTROS %d\nLIDOS %d\nCELULAS %d\nABERTURA %.1f\nTOTAIS %.1f\n", modelo.rowCount(),
                modelo.registrosLidos(), celulas, abertura, totais);
    return 0;
}

// One court file shown or exported as CSV, without the database.
int Ver(const QStringList &args)
{
    QString arquivo, saida;
    bool csv = false, medir = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--medir")) {
            medir = true;
        } else if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--saida") && i + 1 < args.size()) {
            saida = args.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !arquivo.isEmpty()) {
            std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Opção desconhecida: %1").arg(a)).constData(), kAjuda);
            return 2;
        } else {
            arquivo = a;
        }
    }
    if (arquivo.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Informe o arquivo.")).constData(), kAjuda);
        return 2;
    }
    if (!saida.isEmpty() && !csv) {
        std::fprintf(stderr, "%s\n", Local(QStringLiteral("--saida só vale com --csv.")).constData());
        return 2;
    }
    if (medir)
        return MedeVisualizador(arquivo);
    ResultadoCsv resultado;
    try {
        if (!csv) {
            resultado = Lista(arquivo);
        } else if (!saida.isEmpty()) {
            resultado = ExportaCsvArquivo(arquivo, saida);
        } else {
            QFile padrao;
            if (!padrao.open(stdout, QIODevice::WriteOnly))
                return 2;
            resultado = ExportaCsv(arquivo, padrao);
            padrao.flush();
            if (!resultado.erroGravacao.isEmpty())
                throw Erro(QStringLiteral("Falha ao gravar o CSV: %1").arg(resultado.erroGravacao));
        }
    } catch (const Erro &erro) {
        std::fprintf(stderr, "%s\n", Local(erro.mensagem()).constData());
        return 2;
    }
    std::fflush(stdout);
    ImprimeAchados(resultado.achados);
    if (!resultado.lido)
        return 2;
    return resultado.achados.isEmpty() ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    // Before any thread exists, so that every thread inherits the blocked signals.
    sigset_t sinais;
    BloqueiaSinais(sinais);
    if (!ConfiguraPastaPrograma(argc, argv))
        return 2;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kAjuda, stdout);
        return 0;
    }
    // The files alone: no database.
    if (!args.isEmpty() && args.at(0) == QLatin1String("conferir"))
        return Conferir(args.mid(1));
    if (!args.isEmpty() && args.at(0) == QLatin1String("ver"))
        return Ver(args.mid(1));
    Opcoes opcoes;
    QString erro;
    if (!LeOpcoes(args, opcoes, erro)) {
        std::fprintf(stderr, "%s\n\n%s", Local(erro).constData(), kAjuda);
        return 2;
    }

    // Before the first connection: the year picks the database file.
    DefineExercicioEscolhido(opcoes.exercicio);
    MensagensTexto mensagens;
    DefineServicoMensagens(&mensagens);
    Tdm tdm;
    Tratador().defineConexao(&tdm.conexao());
    TdmPAD pad(tdm);
    TdmLicitacon licitacon(tdm);
    std::atomic<bool> pararNumeracao = false;
    InterfaceTexto ui;
    pad.defineInterface(&ui);
    licitacon.defineInterface(&ui);
    {
        std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
        g_interrupcao.tdm = &tdm;
        g_interrupcao.parar = opcoes.comando == QLatin1String("licitacon") ? &licitacon.Parar
                              : opcoes.comando == QLatin1String("numerar") ? &pararNumeracao
                                                                            : &pad.Parar;
    }
    std::thread(VigiaSinais, sinais).detach();
    struct Desliga
    {
        ~Desliga()
        {
            std::lock_guard<std::mutex> trava(g_interrupcao.mutex);
            g_interrupcao.tdm = nullptr;
            g_interrupcao.parar = nullptr;
        }
    } desliga;

    int codigo = 2;
    try {
        if (!tdm.VerificaVersaoBanco(true))
            return 2;
        if (opcoes.comando == QLatin1String("buscar"))
            return Buscar(tdm, opcoes.sql);
        g_interrupcao.emGeracao = true;
        if (opcoes.comando == QLatin1String("numerar"))
            codigo = Numerar(opcoes, tdm, pararNumeracao);
        else
            codigo = opcoes.comando == QLatin1String("licitacon") ? GeraLicitacon(opcoes, licitacon, ui)
                                                                   : GeraPAD(opcoes, pad, ui);
    } catch (const AbortoSilencioso &) {
        codigo = 2;
    } catch (...) {
        Tratador().trata(std::current_exception());
        codigo = 2;
    }
    Tratador().defineConexao(nullptr);
    DefineServicoMensagens(nullptr);
    return codigo;
}

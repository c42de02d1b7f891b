// The SIAPC data module: the files it can write, the run's parameters and context, and the
// driver of a run. The writer skeleton and the checks before a run have files of their own.
#include "pad/udmPAD.h"

#include "common/ArquivoTexto.h"
#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Consulta.h"
#include "data/Entidades.h"
#include "data/LeitorParalelo.h"
#include "data/TransacaoCurta.h"
#include "geracao/ConferenciaExecucao.h"
#include "geracao/EscolhaEntidade.h"

#include <QDir>
#include <QElapsedTimer>

// Built once, in run order. NaoCamara and SextoBimestre items are written only when SeraEscrito
// finds their condition holds. Items naming an earlier-year file rebuild their records from it.
// TCE_4111 writes CADASTRO and LEIAME right after itself; those two are not check-list items.
const QVector<ItemPAD> &ItensPAD()
{
    static const QVector<ItemPAD> itens = {
        {QStringLiteral("EMPENHO"), &TdmPAD::EMPENHO},
        {QStringLiteral("LIQUIDAC"), &TdmPAD::LIQUIDAC},
        {QStringLiteral("PAGAMENT"), &TdmPAD::PAGAMENT},
        {QStringLiteral("BAL_REC"), &TdmPAD::BAL_REC, ItemPAD::NaoCamara},
        {QStringLiteral("RECEITA"), &TdmPAD::RECEITA, ItemPAD::NaoCamara},
        {QStringLiteral("BAL_DESP"), &TdmPAD::BAL_DESP},
        {QStringLiteral("BAL_VER"), &TdmPAD::BAL_VER},
        {QStringLiteral("BVER_ENC"), &TdmPAD::BVER_ENC, ItemPAD::SextoBimestre},
        {QStringLiteral("RD_EXTRA"), &TdmPAD::RD_EXTRA, ItemPAD::SextoBimestre},
        {QStringLiteral("DECRETO"), &TdmPAD::DECRETO},
        {QStringLiteral("ORGAO"), &TdmPAD::ORGAO, ItemPAD::Sempre, QStringLiteral("ORGAO.TXT")},
        {QStringLiteral("UNIORCAM"), &TdmPAD::UNIORCAM, ItemPAD::Sempre, QStringLiteral("UNIORCAM.TXT")},
        {QStringLiteral("FUNCAO"), &TdmPAD::FUNCAO, ItemPAD::Sempre, QStringLiteral("FUNCAO.TXT")},
        {QStringLiteral("SUBFUNC"), &TdmPAD::SUBFUNC, ItemPAD::Sempre, QStringLiteral("SUBFUNC.TXT")},
        {QStringLiteral("PROGRAMA"), &TdmPAD::PROGRAMA, ItemPAD::Sempre, QStringLiteral("PROGRAMA.TXT")},
        {QStringLiteral("PROJATIV"), &TdmPAD::PROJATIV, ItemPAD::Sempre, QStringLiteral("PROJATIV.TXT")},
        {QStringLiteral("RUBRICA"), &TdmPAD::RUBRICA, ItemPAD::Sempre, QStringLiteral("RUBRICA.TXT")},
        {QStringLiteral("RECURSO"), &TdmPAD::RECURSO},
        {QStringLiteral("CREDOR"), &TdmPAD::CREDOR},
        {QStringLiteral("CTA_DISP"), &TdmPAD::CTA_DISP},
        {QStringLiteral("CTA_OPER"), &TdmPAD::CTA_OPER, ItemPAD::NaoCamara},
        {QStringLiteral("BREC_ANT"), &TdmPAD::BREC_ANT, ItemPAD::NaoCamara, QStringLiteral("BAL_REC.TXT")},
        {QStringLiteral("REC_ANT"), &TdmPAD::REC_ANT, ItemPAD::NaoCamara, QStringLiteral("RECEITA.TXT")},
        {QStringLiteral("BRUB_ANT"), &TdmPAD::BRUB_ANT, ItemPAD::Sempre, QString(),
         {QStringLiteral("EMPENHO.TXT"), QStringLiteral("LIQUIDAC.TXT"), QStringLiteral("PAGAMENT.TXT")}},
        {QStringLiteral("BVER_ANT"), &TdmPAD::BVER_ANT, ItemPAD::Sempre, QStringLiteral("BAL_VER.TXT")},
        {QStringLiteral("TCE_4111"), &TdmPAD::TCE_4111, ItemPAD::Sempre, QString(), {},
         {{QStringLiteral("CADASTRO"), &TdmPAD::CADASTRO}, {QStringLiteral("LEIAME"), &TdmPAD::LEIAME}}},
    };
    return itens;
}

// Keeps the table's order and skips entries without a writer.
QStringList ItensDisponiveisPAD()
{
    QStringList nomes;
    for (const ItemPAD &item : ItensPAD())
        if (item.escritor)
            nomes.append(item.nome);
    return nomes;
}

// Takes the name, record length and header kind from the description. The checks and the
// previous-year rebuild stay empty, for the caller to set.
ArquivoPAD ArquivoDe(const DescricaoPAD &descricao, const QString &rotulo,
                     std::function<QString(const RegistroConsulta &)> chave)
{
    return {descricao.arquivo, rotulo, descricao.tamanho(), descricao.cabecalhoRemessa, std::move(chave)};
}

// Records the end-of-run checks as a measurement named CONFERENCIA, with no query and a zero
// count, next to those of the writers.
void TdmPAD::ConfereExecucao()
{
    QElapsedTimer relogio;
    relogio.start();
    ConfereFimDaExecucao(*m_ui, execucao, Contexto(), cdsXML_Erros);
    medicoes.append({QStringLiteral("CONFERENCIA"), QString(), relogio.nsecsElapsed(), 0});
}

// recursoPorFonte is true only when ParamSIAPC is exactly "F"; CarregaParametros leaves "V"
// otherwise.
ContextoPAD TdmPAD::Contexto() const
{
    ContextoPAD c;
    c.exercicio = exercicio();
    c.municipio = ParamMunicipio;
    c.recursoPorFonte = ParamSIAPC == QLatin1String("F");
    c.rubricaZeros = ParamRubZeros;
    c.porGrupo = escolhas.porGrupo;
    return c;
}

// Uses the current context, so a change of parameters or of porGrupo can change the description
// returned.
DescricaoPAD TdmPAD::Descricao(QStringView arquivo) const
{
    return DescricaoPADObrigatoria(arquivo, Contexto());
}

// Exato("a.VALOR", "VALOR") gives "cast(a.VALOR as varchar(24)) as VALOR".
QString Exato(const QString &expressao, const QString &nome)
{
    return QStringLiteral("cast(") + expressao + QStringLiteral(" as varchar(24)) as ") + nome;
}

// An out-of-range bimonth gives a pair of null dates. Bimonth 3 gives months 5 and 6: from May 1
// to the last day of June.
QPair<QDate, QDate> PeriodoBimestre(int bimestre, int ano)
{
    if (bimestre < 1 || bimestre > 6)
        return {};
    const int mesInicio = 2 * bimestre - 1;
    const int mesFim = 2 * bimestre;
    return {QDate(ano, mesInicio, 1), QDate(ano, mesFim, UltimoDiaMes(mesFim, ano))};
}

TdmPAD::TdmPAD(Tdm &dm) : m_dm(dm) {}

TdmPAD::~TdmPAD() = default;

// Defaults are set before reading, so a TCERS_PARAM without rows leaves them. Only the first row
// is read.
void TdmPAD::CarregaParametros()
{
    CampoContaDisp = QStringLiteral("a.CONTA,");
    ParamSIAPC = QStringLiteral("V");
    ParamCadRelacFicha = QStringLiteral("N");
    ParamRubZeros = QStringLiteral("0");
    Consulta q(m_dm.conexao());
    q.abre(QStringLiteral("select * from TCERS_PARAM"));
    if (!q.proxima())
        return;
    // With "R", CONTAC is aliased as CONTA, so queries built with CampoContaDisp still read a
    // column named CONTA.
    CampoContaDisp = q.texto(QStringLiteral("CTA_DISP")).trimmed() == QLatin1String("R")
                         ? QStringLiteral("a.CONTAC as CONTA, ")
                         : QStringLiteral("a.CONTA, ");
    if (q.texto(QStringLiteral("SIAPC")).trimmed() == QLatin1String("F"))
        ParamSIAPC = QStringLiteral("F");
    if (q.texto(QStringLiteral("CAD_RELAC_FICHA")).trimmed() == QLatin1String("S"))
        ParamCadRelacFicha = QStringLiteral("S");
    ParamRubZeros = q.texto(QStringLiteral("RUBZEROS"));
    ParamMunicipio = q.texto(QStringLiteral("MUNICIPIO"));
}

QString TdmPAD::Filtro(const QString &alias) const
{
    return FILTRO_EMPRESA.sql(alias);
}

// The emptied list is saved at once, so the log on disk never shows the previous run's errors.
void TdmPAD::ReiniciaErros()
{
    cdsXML_Erros.reinicia();
    m_ui->errosAtualizados(0);
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
}

// Saves the errors found up to the stop before the window reports the cancellation.
ResultadoGeracao TdmPAD::Cancela()
{
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
    return CancelaGeracao(*m_ui);
}

ResultadoGeracao TdmPAD::GERA_PAD()
{
    // Resets the window and the run state before anything is read; m_totalArquivos still holds the
    // last run's count until the file list is rebuilt.
    ReiniciaErros();
    // The previous-year folder must end with a separator, because file names are appended to it.
    CaminhoTXTAnt = ComBarraFinal(CaminhoTXTAnt);
    m_ui->defineCaminhoAnt(CaminhoTXTAnt);
    ARQUIVOEXPORTAR = false;
    m_ui->limpaStatus();
    m_ui->progressoParte(0);
    m_ui->progressoTodos(0, m_totalArquivos);
    m_ui->defineRotulo(QString());
    m_ui->mostraImprimirErros(false);
    cdsXML_Erros.limpaIndicador();
    // Cleared here, so only a cancel pressed while events are processed below stops the run before
    // its checks.
    Parar = false;
    m_arquivosFeitos = 0;
    medicoes.clear();
    m_somasReceita.reset();
    execucao.inicia(SistemaPacote::PAD, CaminhoTXT);
    execucao.cnpj = CNPJ;
    execucao.entidade = NOMEENTIDADE;
    // The group is recorded only for a run by group, trimmed as typed.
    execucao.grupo = escolhas.porGrupo ? escolhas.grupo.trimmed() : QString();
    execucao.ano = ANO;
    execucao.bimestre = escolhas.bimestre;
    execucao.inicio = periodo.inicio;
    execucao.fim = periodo.fim;
    m_ui->emExecucao(true);
    zeros = QStringLiteral("000000");
    m_ui->processaEventos();

    // Whatever happens, the window is usable again at the end.
    struct Finaliza
    {
        TdmPAD &pad;
        // Runs on every return and on any exception that leaves the run, so progress, label,
        // buttons and the reading thread's connection are always reset.
        ~Finaliza()
        {
            pad.m_ui->progressoParte(0);
            pad.m_ui->progressoTodos(0, pad.m_totalArquivos);
            pad.m_ui->defineRotulo(QString());
            pad.m_ui->emExecucao(false);
            pad.m_itemAtual = nullptr;
            pad.m_leitor.reset(); // its connection closes with the run
        }
    } finaliza{*this};

    // A "Cancelar" pressed while the display was reset.
    if (Parar) {
        m_ui->avisa(kAtencao, QStringLiteral("Operação Cancelada!!"), Icone::Informacao);
        return ResultadoGeracao::Cancelado;
    }
    try {
        try {
            // A record locked by another session becomes a refusal, reported through the catch
            // below, before any file is written.
            ExecutaVerificacoes();
        } catch (const ErroRegistroOcupado &e) {
            throw GeracaoRecusada(QStringLiteral("Outro usuário ou sessão está alterando ") + e.mensagem()
                                      + QStringLiteral(" neste momento. A geração foi interrompida e nada foi "
                                                       "alterado no banco de dados.")
                                      + kCr + QStringLiteral("Aguarde o término dessa alteração e tente novamente."),
                                  LocalGeracao::Nenhum, kAtencao, Icone::Aviso);
        }
        if (Parar)
            return Cancela();
        // Each item to be written counts once plus one for each file written right after it, so
        // TCE_4111 adds 3 to the total.
        QVector<const ItemPAD *> itens;
        m_totalArquivos = 0;
        for (const ItemPAD &item : ItensPAD()) {
            if (!SeraEscrito(item, TIPO_ENTIDADE))
                continue;
            itens.append(&item);
            m_totalArquivos += 1 + item.seguintes.size();
        }
        m_ui->progressoTodos(0, m_totalArquivos);
        // The writer sets m_consultaAtual and vCount, so both are cleared or read around each call
        // to record its query, time and rows.
        const auto executa = [this](const QString &nome, void (TdmPAD::*escritor)()) {
            QElapsedTimer relogio;
            relogio.start();
            m_consultaAtual.clear();
            (this->*escritor)();
            medicoes.append({nome, m_consultaAtual, relogio.nsecsElapsed(), vCount});
        };
        for (const ItemPAD *item : itens) {
            // Set only while the item's own writer runs, not while its following files run.
            m_itemAtual = item;
            executa(item->nome, item->escritor);
            m_itemAtual = nullptr;
            for (const auto &[nome, escritor] : item->seguintes)
                executa(nome, escritor);
        }
    } catch (const GeracaoRecusada &recusa) {
        InformaRecusa(*m_ui, recusa);
        return ResultadoGeracao::Recusado;
    } catch (const GeracaoCancelada &) {
        return Cancela();
    } catch (const ErroBanco &) {
        // The statement a cancel request interrupted.
        if (!Parar)
            throw;
        // Only a database error raised after a cancel request ends as a cancellation; any other is
        // rethrown.
        return Cancela();
    }
    // The cross-file checks run after every file. A cancel during them is still honoured by the
    // test that follows.
    if (ConfereAoFinal)
        ConfereExecucao();
    if (Parar)
        return Cancela();
    // Saved again so the log includes the findings of the end-of-run checks.
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
    m_ui->errosAtualizados(int(cdsXML_Erros.linhas().size()));

    execucao.erros = int(cdsXML_Erros.linhas().size());
    execucao.pad = Contexto();
    // The run counts as complete only when it ended with success or with errors; a refusal or
    // cancellation leaves it incomplete.
    const ResultadoGeracao resultado = ConcluiGeracao(*m_ui, cdsXML_Erros.HouveErroPAD(), ARQUIVOEXPORTAR);
    execucao.completa = resultado == ResultadoGeracao::Sucesso || resultado == ResultadoGeracao::ComErros;
    return resultado;
}

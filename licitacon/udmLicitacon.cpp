#include "licitacon/udmLicitacon.h"

#include "geracao/ConferenciaExecucao.h"
#include "common/ArquivoTexto.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/LeitorParalelo.h"
#include "common/Mensagens.h"
#include "common/TrabalhoParalelo.h"
#include "common/funcoes.h"
#include "data/TransacaoCurta.h"
#include "licitacon/ConsultasLicitacon.h"
#include "geracao/EscolhaEntidade.h"
#include "pacote/PacoteEnvio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <optional>

const QVector<EscritorLicitacon> &EscritoresLicitacon()
{
    static const QVector<EscritorLicitacon> escritores = {
        {QStringLiteral("PESSOAS.txt"), &TdmLicitacon::PESSOAS},
        {QStringLiteral("MEMBROCONS.txt"), &TdmLicitacon::MEMBROCONS},
        {QStringLiteral("COMISSAO.txt"), &TdmLicitacon::COMISSAO},
        {QStringLiteral("MEMCOMISSAO.txt"), &TdmLicitacon::MEMCOMISSAO},
        {QStringLiteral("LICITACAO.txt"), &TdmLicitacon::LICITACAO},
        {QStringLiteral("LICITANTE.txt"), &TdmLicitacon::LICITANTE},
        {QStringLiteral("DOTACAO_LIC.txt"), &TdmLicitacon::DOTACAO_LIC},
        {QStringLiteral("EVENTO_LIC.txt"), &TdmLicitacon::EVENTO_LIC},
        {QStringLiteral("DOCUMENTO_LIC.txt"), &TdmLicitacon::DOCUMENTO_LIC},
        {QStringLiteral("LOTE.txt"), &TdmLicitacon::LOTE},
        {QStringLiteral("ITEM.txt"), &TdmLicitacon::ITEM},
        {QStringLiteral("PROPOSTA.txt"), &TdmLicitacon::PROPOSTA},
        {QStringLiteral("LOTE_PROP.txt"), &TdmLicitacon::LOTE_PROP},
        {QStringLiteral("ITEM_PROP.txt"), &TdmLicitacon::ITEM_PROP},
        {QStringLiteral("CONTRATO.txt"), &TdmLicitacon::CONTRATO},
        {QStringLiteral("DOTACAO_CON.txt"), &TdmLicitacon::DOTACAO_CON},
        {QStringLiteral("EVENTO_CON.txt"), &TdmLicitacon::EVENTO_CON},
        {QStringLiteral("DOCUMENTO_CON.txt"), &TdmLicitacon::DOCUMENTO_CON},
        {QStringLiteral("RESPONSAVEL_CON.txt"), &TdmLicitacon::RESPONSAVEL_CON},
        {QStringLiteral("LOTE_CON.txt"), &TdmLicitacon::LOTE_CON},
        {QStringLiteral("ITEM_CON.txt"), &TdmLicitacon::ITEM_CON},
        {QStringLiteral("ALTERACAO.txt"), &TdmLicitacon::ALTERACAO},
    };
    return escritores;
}

TdmLicitacon::TdmLicitacon(Tdm &dm) : m_dm(dm) {}

TdmLicitacon::~TdmLicitacon() = default;

QString TdmLicitacon::Filtro(const QString &alias) const
{
    return FILTRO_EMPRESA.sql(alias);
}

void TdmLicitacon::INCLUI_ERRO(const QString &seq, const QString &tipo, const QString &id, const QString &erro,
                               const QString &solucao)
{
    cdsXML_Erros.IncluiErro(seq, solucao, erro, id, tipo);
    m_ui->errosAtualizados(cdsXML_Erros.linhas().size());
    ERRO_LICITACON = true;
    m_erroNoArquivo = true;
}

void TdmLicitacon::ReiniciaErros()
{
    cdsXML_Erros.reinicia();
    m_ui->errosAtualizados(0);
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
}

QString TdmLicitacon::ExportaDocumento(const QByteArray &conteudo, const QString &nome)
{
    if (DocumentoEmBranco(conteudo))
        return NomeArquivoSeguro(nome);
    const QString salvo = DocumentosExportados.reserva(nome);
    if (!salvo.isEmpty())
        SalvaDocumento(salvo, conteudo);
    return salvo;
}

void TdmLicitacon::SalvaDocumento(const QString &nome, const QByteArray &conteudo)
{
    if (!m_documentos)
        throw Erro(QStringLiteral("document saved outside a file's writing: ") + nome);
    m_documentos->grava(CaminhoNativo(CaminhoTXT + nome), conteudo);
}

void TdmLicitacon::GravaArquivo(const ArquivoLicitacon &arquivo, const QString &sql, const LayoutLicitacon &layout,
                                const VerificaLinhaLic &verifica, const PulaLinhaLic &pula)
{
    AtualizaStatusArquivo(*m_ui, CaminhoTXT, arquivo.arquivo, StatusArquivo::SendoPreenchido);
    m_erroNoArquivo = false;
    m_ui->defineRotulo(arquivo.rotulo);
    m_ui->processaEventos();

    LoteArquivos documentos;
    m_documentos = &documentos;
    struct Solta
    {
        LoteArquivos *&lote;
        ~Solta() { lote = nullptr; }
    } solta{m_documentos};

    // The header counts the file's lines: the records are made first.
    QByteArray registros;
    int linhas = 0;
    m_consultaAtual = sql;
    if (!sql.isEmpty()) {
        // The rows come from the reading thread, so the window keeps painting during a long
        // sort and "Cancelar" stops the engine's statement. The run holds no transaction while
        // it writes (the sent marks come after, in their own): the second connection sees what
        // this one would. A cancel already pressed when the query began lets this file end,
        // as the run always ended the file at work.
        if (!m_leitor)
            m_leitor = std::make_unique<LeitorParalelo>(m_dm.conexao().sql());
        const bool paradoAntes = Parar;
        std::optional<LayoutLicitaconResolvido> resolvido;
        // The window needs about twenty updates a second, also while a batch is written (a
        // row may export a document); a wait that brought no rows has taken long enough.
        QElapsedTimer desdeEventos;
        desdeEventos.start();
        const auto eventos = [&](bool agora) {
            if (agora || desdeEventos.elapsed() >= 50) {
                m_ui->processaEventos();
                desdeEventos.restart();
            }
        };
        const auto porLinha = [&](const RegistroConsulta &l) {
            if (pula && pula(l))
                return;
            if (!resolvido)
                resolvido.emplace(layout, l.colunas(), Layout == QLatin1String("1.4"));
            if (verifica)
                verifica(l);
            resolvido->monta(l, registros);
            m_ui->progressoParte(++linhas);
            eventos(false);
        };
        const bool completa = m_leitor->percorre(sql, porLinha, [&](bool lote) {
            eventos(!lote);
            return paradoAntes || !Parar;
        });
        if (!completa)
            throw GeracaoCancelada();
    }
    {
        ArquivoTexto saida(CaminhoNativo(CaminhoTXT + arquivo.arquivo));
        saida.escreve(CABECALHO + QByteArray::number(linhas + 1) + "\r\n");
        saida.escreve(registros);
        // The documents on the disk in one go, off the window's thread, once their list
        // could be written.
        ExecutaAguardando([&documentos] { documentos.conclui(); }, [this] { m_ui->processaEventos(); });
        saida.conclui();
    }
    if (linhas > 0)
        ARQUIVOEXPORTAR = true;
    const StatusArquivo status = linhas == 0       ? StatusArquivo::SemInformacao
                                 : m_erroNoArquivo ? StatusArquivo::ComErros
                                                   : StatusArquivo::Gerado;
    m_ui->progressoTodos(++arquivosFeitos, totalArquivos);
    AtualizaStatusArquivo(*m_ui, CaminhoTXT, arquivo.arquivo, status, linhas + 1);
    execucao.registra(arquivo.arquivo, linhas + 1);
    m_linhasAtual = linhas;
    m_ui->processaEventos();
    if (Parar)
        throw GeracaoCancelada();
}

ResultadoGeracao TdmLicitacon::GERA_LICITACON(const EscolhasLicitacon &escolhas)
{
    // Whatever happens, the window is usable again at the end.
    struct Finaliza
    {
        TdmLicitacon &lic;
        ~Finaliza()
        {
            lic.m_ui->progressoParte(0);
            lic.m_ui->progressoTodos(0, lic.totalArquivos);
            lic.m_ui->defineRotulo(QString());
            lic.m_ui->emExecucao(false);
            lic.m_leitor.reset(); // its connection closes with the run
        }
    } finaliza{*this};
    // A run refused before it starts leaves no earlier run behind as if it were this one.
    execucao = ExecucaoGerada();
    const auto cancela = [this] {
        caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
        return CancelaGeracao(*m_ui);
    };
    try {
        return Gera(escolhas);
    } catch (const GeracaoCancelada &) {
        return cancela();
    } catch (const ErroBanco &) {
        // The statement a cancel request interrupted: the cancel, in the user's words.
        if (!Parar)
            throw;
        return cancela();
    } catch (const GeracaoRecusada &recusa) {
        InformaRecusa(*m_ui, recusa);
        return ResultadoGeracao::Recusado;
    }
}

ResultadoGeracao TdmLicitacon::Gera(const EscolhasLicitacon &escolhas)
{
    DTFINAL = QDate::fromString(escolhas.fim.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Checked before anything is touched: the end date makes every file's period.
    if (escolhas.fim.trimmed().isEmpty())
        throw GeracaoRecusada(QStringLiteral("Informe a data final (Até) da geração."), LocalGeracao::Nenhum);
    if (!DTFINAL.isValid())
        throw GeracaoRecusada(QStringLiteral("Data final inválida: ") + escolhas.fim + QStringLiteral(" não é uma data."),
                      LocalGeracao::Nenhum);
    ANO = QString::number(DTFINAL.year());
    const QString exercicio = m_dm.LeExercicioAtual();
    if (exercicio.size() != 4)
        throw GeracaoRecusada(QStringLiteral("O Exercício (") + exercicio + QStringLiteral(") não é Válido!"),
                      LocalGeracao::Nenhum);
    const QString codigo = CodigoEscolhido(escolhas.porGrupo, escolhas.empresa, escolhas.grupo);
    const QString pasta = SemBarraFinal(escolhas.caminho);
    if (const QString problema = ProblemaPasta(pasta, kPapelSaida); !problema.isEmpty())
        throw GeracaoRecusada(problema, LocalGeracao::Caminho);
    const EntidadeGeracao entidade = ResolveEntidade(m_dm.conexao(), escolhas.porGrupo, codigo);

    ARQUIVOEXPORTAR = false;
    ERRO_LICITACON = false;
    Parar = false;
    m_ui->limpaStatus();
    m_ui->progressoParte(0);
    m_ui->defineRotulo(QString());
    m_ui->mostraImprimirErros(false);
    m_ui->emExecucao(true);
    CaminhoTXT = pasta + QDir::separator();
    m_ui->defineCaminho(CaminhoTXT);
    FILTRO_EMPRESA = entidade.filtro;
    CNPJ = entidade.cnpj;
    NOMEENTIDADE = entidade.nome;
    ReiniciaErros();
    // A document never takes the name of one of the run's files, nor of a package's manifest:
    // it would overwrite that file, or be overwritten by it.
    DocumentosExportados.limpa();
    for (const EscritorLicitacon &e : EscritoresLicitacon())
        DocumentosExportados.reserva(e.arquivo);
    DocumentosExportados.reserva(kNomeManifesto);
    const qsizetype reservados = DocumentosExportados.nomes().size();
    execucao.inicia(SistemaPacote::LicitaCon, CaminhoTXT);
    execucao.cnpj = CNPJ;
    execucao.entidade = NOMEENTIDADE;
    execucao.grupo = escolhas.porGrupo ? escolhas.grupo.trimmed() : QString();
    execucao.ano = ANO;
    execucao.inicio = QDate(DTFINAL.year(), 1, 1);
    execucao.fim = DTFINAL;
    CABECALHO = CabecalhoLicitacon(CNPJ, DTFINAL, QDate::currentDate(), NOMEENTIDADE);
    Layout = VersaoLayoutLicitacon(DTFINAL);
    {
        Consulta q(m_dm.conexao());
        q.abre(QStringLiteral("SELECT LICANO FROM TCERS_PARAM"));
        const QString ano = q.proxima() ? q.texto(QStringLiteral("LICANO")).trimmed() : QString();
        ANO_INICIAL_LIC = ano.isEmpty() ? QStringLiteral("1899") : ano;
    }

    arquivosFeitos = 0;
    totalArquivos = 0;
    for (const EscritorLicitacon &e : EscritoresLicitacon())
        totalArquivos += e.escritor ? 1 : 0;
    m_ui->progressoTodos(0, totalArquivos);
    medicoes.clear();
    QElapsedTimer relogio;
    for (const EscritorLicitacon &e : EscritoresLicitacon()) {
        if (!e.escritor)
            continue;
        relogio.start();
        m_consultaAtual.clear();
        m_linhasAtual = 0;
        (this->*e.escritor)();
        medicoes.append({QFileInfo(e.arquivo).completeBaseName(), m_consultaAtual, relogio.nsecsElapsed(), m_linhasAtual});
    }
    // The run's files checked against each other: their findings join the error list.
    relogio.start();
    if (ConfereFimDaExecucao(*m_ui, execucao, {}, cdsXML_Erros) > 0)
        ERRO_LICITACON = true;
    medicoes.append({QStringLiteral("CONFERENCIA"), QString(), relogio.nsecsElapsed(), 0});
    // A cancel up to here marks nothing.
    if (Parar)
        throw GeracaoCancelada();
    const QString marcados = escolhas.marcaEnviados ? MARCA_ENVIADOS() : QString();

    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
    // Every name a writer reserved is a document it saved beside the files.
    for (const QString &documento : DocumentosExportados.nomes().mid(reservados))
        execucao.registra(documento, -1);
    execucao.erros = int(cdsXML_Erros.linhas().size());
    const ResultadoGeracao resultado = ConcluiGeracao(*m_ui, ERRO_LICITACON, ARQUIVOEXPORTAR, marcados);
    execucao.completa = resultado == ResultadoGeracao::Sucesso || resultado == ResultadoGeracao::ComErros;
    return resultado;
}

QString TdmLicitacon::MARCA_ENVIADOS()
{
    const QString data = DataFinalSql(DTFINAL);
    const QString licitacoes =
        QStringLiteral("UPDATE CADLICITACAO a SET a.CADLIC = 'S', a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = ") + data
        + QStringLiteral(" WHERE a.DTENVIO_TCE IS NULL AND EXISTS (SELECT 1 FROM TCERS_EVENTO e WHERE e.TIPO = 'L' "
                         "AND e.NUMLIC = a.NLICITACAO AND e.TIPO_EVENTO IN ('ANO', 'ENC', 'EFI', 'EFH', 'EFC', 'REO') "
                         "AND e.DT_EVENTO <= ")
        + data + QStringLiteral(")") + Filtro(QStringLiteral("a"));
    // The purchasing module reads the bid's own mark; the release clears both, so both are set.
    const QString cadastro =
        QStringLiteral("UPDATE CADLIC l SET l.ENVIOTCE = 'S', l.DTENVIO_TCE = ") + data
        + QStringLiteral(" WHERE l.ENVIOTCE IS DISTINCT FROM 'S' AND EXISTS (SELECT 1 FROM CADLICITACAO a WHERE "
                         "a.NUMLIC = l.NUMLIC AND a.ENVIOU_TCE = 'S' AND a.DTENVIO_TCE = ")
        + data + Filtro(QStringLiteral("a")) + QStringLiteral(")");
    const QString contratos =
        QStringLiteral("UPDATE CONTRATOS a SET a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = ") + data
        + QStringLiteral(" WHERE a.DTENVIO_TCE IS NULL AND EXISTS (SELECT 1 FROM TCERS_EVENTO e WHERE e.TIPO = 'C' "
                         "AND e.CONTRATO = a.CODIGO AND e.TIPO_EVENTO IN ('CON', 'RES') AND e.DT_EVENTO <= ")
        + data + QStringLiteral(")") + Filtro(QStringLiteral("a"));
    int marcadas = 0, marcados = 0;
    try {
        // Both or neither: a bid marked without its contracts would be left out of the next
        // run while its contracts were never reported.
        ComTransacaoCurta(m_dm.conexao().sql(), [&](TransacaoCurta &t) {
            marcadas = t.executa(licitacoes, {});
            t.executa(cadastro);
            marcados = t.executa(contratos, {});
        });
    } catch (const Erro &) {
        m_ui->avisa(QStringLiteral("Atenção"), QStringLiteral("Erro ao atualizar licitaçõe/Contratos enviados ao TCE!"),
                    Icone::Erro);
        throw GeracaoCancelada();
    }
    if (marcadas + marcados == 0)
        return {};
    return QStringLiteral("Marcados como enviados ao TCE: %1 licitação(ões) e %2 contrato(s).").arg(marcadas).arg(marcados);
}

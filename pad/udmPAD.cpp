#include "pad/udmPAD.h"
#include "geracao/EscolhaEntidade.h"

#include "geracao/ConferenciaExecucao.h"
#include "common/Cp1252.h"
#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "data/Entidades.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/LeitorParalelo.h"
#include "data/TransacaoCurta.h"
#include "common/ArquivoTexto.h"
#include "common/Plataforma.h"
#include "common/TrabalhoParalelo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cstdio>
#include <optional>


namespace {

// Both texts name the same existing folder.
bool MesmaPasta(const QString &a, const QString &b)
{
    const QString pasta = QFileInfo(CaminhoNativo(a)).canonicalFilePath();
    return !pasta.isEmpty() && pasta == QFileInfo(CaminhoNativo(b)).canonicalFilePath();
}

// The file an error-list row belongs to: "ORGAO" for "ORGAO.TXT".
QString TipoErro(const QString &arquivo)
{
    return arquivo.section(QLatin1Char('.'), 0, 0).toUpper();
}

// A typed code as the digits that reach SQL.
bool CodigoValido(const QString &texto, QString *normalizado)
{
    qint64 n = 0;
    if (!CodigoInteiro(texto, &n))
        return false;
    *normalizado = QString::number(n);
    return true;
}
} // namespace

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

QStringList ItensDisponiveisPAD()
{
    QStringList nomes;
    for (const ItemPAD &item : ItensPAD())
        if (item.escritor)
            nomes.append(item.nome);
    return nomes;
}

ArquivoPAD ArquivoDe(const DescricaoPAD &descricao, const QString &rotulo,
                     std::function<QString(const RegistroConsulta &)> chave)
{
    return {descricao.arquivo, rotulo, descricao.tamanho(), descricao.cabecalhoRemessa, std::move(chave)};
}

void TdmPAD::ConfereExecucao()
{
    QElapsedTimer relogio;
    relogio.start();
    ConfereFimDaExecucao(*m_ui, execucao, Contexto(), cdsXML_Erros);
    medicoes.append({QStringLiteral("CONFERENCIA"), QString(), relogio.nsecsElapsed(), 0});
}

ContextoPAD TdmPAD::Contexto() const
{
    ContextoPAD c;
    c.exercicio = ANO.trimmed();
    c.municipio = ParamMunicipio;
    c.recursoPorFonte = ParamSIAPC == QLatin1String("F");
    c.rubricaZeros = ParamRubZeros;
    c.porGrupo = escolhas.porGrupo;
    return c;
}

DescricaoPAD TdmPAD::Descricao(QStringView arquivo) const
{
    return DescricaoPADObrigatoria(arquivo, Contexto());
}

QString Exato(const QString &expressao, const QString &nome)
{
    return QStringLiteral("cast(") + expressao + QStringLiteral(" as varchar(24)) as ") + nome;
}

QPair<QDate, QDate> PeriodoBimestre(int bimestre, int ano)
{
    if (bimestre < 1 || bimestre > 6)
        return {};
    const int mesInicio = 2 * bimestre - 1;
    const int mesFim = 2 * bimestre;
    return {QDate(ano, mesInicio, 1), QDate(ano, mesFim, UltimoDiaMes(mesFim, ano))};
}

void SaidaPAD::linha(const QString &texto)
{
    monta([&texto](MontadorLinha &m) { m.livre(texto); });
}

void SaidaPAD::registro(const LayoutPAD &layout)
{
    if (m_layout != &layout) {
        m_resolvido.emplace(layout, m_atual->colunas());
        m_layout = &layout;
    }
    fecha(m_resolvido->monta(*m_atual, m_bytes));
}

void SaidaPAD::fecha(bool valoresCouberam)
{
    m_bytes.append("\r\n", 2);
    ++m_contador;
    if (valoresCouberam)
        return;
    const QString chave = m_arquivo.chave && m_atual ? m_arquivo.chave(*m_atual)
                                                     : QStringLiteral("LINHA: ") + QString::number(m_contador + 1);
    m_pad.cdsXML_Erros.IncluiErro(
        QStringLiteral("PAD_01"),
        QStringLiteral("CONFIRA OS VALORES DESSE REGISTRO NO MÓDULO CONTAS: UM VALOR DESSE TAMANHO NÃO CABE NO ARQUIVO "
                       "DO TRIBUNAL."),
        QStringLiteral("Valor maior do que o campo do arquivo comporta: o arquivo teria um valor errado."), chave,
        TipoErro(m_arquivo.arquivo));
}

TdmPAD::TdmPAD(Tdm &dm) : m_dm(dm) {}

TdmPAD::~TdmPAD() = default;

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
    QString filtro = FILTRO_EMPRESA;
    filtro.replace(QStringLiteral("TABEMPRESA"), alias);
    return filtro;
}

QString TdmPAD::FiltroGrupo(const QString &prefixo, const QString &grupo)
{
    return ::FiltroGrupo(m_dm.conexao(), prefixo, grupo);
}

void TdmPAD::Recusa(const QString &mensagem, LocalGeracao local)
{
    RecusaGeracao(*m_ui, mensagem, local);
}

bool TdmPAD::TEM_ERRO(const EscolhasPAD &escolhasUsuario)
{
    escolhas = escolhasUsuario;
    if (escolhas.itens.isEmpty())
        Recusa(QStringLiteral("Marque pelo menos um Arquivo para Gerar!"), LocalGeracao::AbaArquivos);
    m_ui->mostra(LocalGeracao::AbaGeracao);

    {
        Consulta qrCliente(m_dm.conexao());
        qrCliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
        ANO = qrCliente.proxima() ? qrCliente.texto(QStringLiteral("MEXER")) : QString();
    }
    if (escolhas.bimestre < 1 || escolhas.bimestre > 6)
        Recusa(QStringLiteral("Informe o Bimestre de Referência !"), LocalGeracao::Bimestre);
    if (ANO.trimmed().size() != 4)
        Recusa(QStringLiteral("O Exercício (") + ANO.trimmed() + QStringLiteral(") não é Válido!"), LocalGeracao::Nenhum);

    const QString codigo = CodigoEscolhido(*m_ui, escolhas.porGrupo, escolhas.empresa, escolhas.grupo);

    const QString caminho = SemBarraFinal(escolhas.caminho);
    if (const QString problema = ProblemaPasta(caminho, kPapelSaida); !problema.isEmpty())
        Recusa(problema, LocalGeracao::Caminho);
    CaminhoTXT = caminho + QDir::separator();
    escolhas.caminho = CaminhoTXT;
    m_ui->defineCaminho(CaminhoTXT);

    CaminhoTXTAnt = SemBarraFinal(escolhas.caminhoAnt);
    static const QStringList anteriores = {QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"),
                                           QStringLiteral("BRUB_ANT"), QStringLiteral("BVER_ANT")};
    bool precisaAnterior = false;
    for (const QString &item : anteriores)
        precisaAnterior = precisaAnterior || escolhas.itens.contains(item);
    if (const QString problema = precisaAnterior ? ProblemaPasta(CaminhoTXTAnt, kPapelAnterior) : QString();
        !problema.isEmpty())
        Recusa(problema, LocalGeracao::CaminhoAnt);

    DtIni = escolhas.inicio;
    DtFim = escolhas.fim;
    sDtIni = DtIni.toString(QStringLiteral("dd.MM.yyyy"));
    sDtFim = DtFim.toString(QStringLiteral("dd.MM.yyyy"));
    Mes_Inicio = sDtIni.mid(3, 2).toInt();
    Mes_Fim = sDtFim.mid(3, 2).toInt();

    const EntidadeGeracao entidade = ResolveEntidade(m_dm.conexao(), *m_ui, escolhas.porGrupo, codigo);
    FILTRO_EMPRESA = entidade.filtro;
    CNPJ = entidade.cnpj;
    NOMEENTIDADE = entidade.nome;

    Consulta q(m_dm.conexao());
    // Settlements with more than one invoice forbid the run.
    q.abre(QStringLiteral("SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, COUNT(*) as QTD FROM VIEWLIQ A   INNER JOIN DESPES P    ON "
                          "P.PKEMP = A.PKEMP   INNER JOIN DESDIS B    ON B.FICHA = P.FICHA   INNER JOIN DESFOR C    ON "
                          "C.CODIF = P.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = "
                          "B.VINCODIGO   LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB WHERE  "
                          "(A.DATAE <= '")
           + sDtFim + QStringLiteral("')")
           + QStringLiteral("AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE "
                            "'3212%')))")
           + QStringLiteral(" AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) ") + QStringLiteral(" AND (A.VADEM <> 0.00) ")
           + Filtro(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1,2,3 HAVING COUNT(*) > 1"));
    if (!q.proxima()) {
        q.fecha();
        VerificaAnteriores();
        return false;
    }
    m_ui->adicionaErroMemo(QStringLiteral("ERRO: Empenho/Liquidação: ") + q.texto(QStringLiteral("NEMPG"))
                           + QStringLiteral("/") + q.texto(QStringLiteral("NUMSUB"))
                           + QStringLiteral(" com mais de uma nota informada."));
    m_ui->adicionaErroMemo(QString());
    return true;
}

void TdmPAD::ReiniciaErros()
{
    cdsXML_Erros.reinicia();
    m_ui->errosAtualizados(0);
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
}

QByteArray TdmPAD::Cabecalho(bool comRemessa) const
{
    const QString fim = QString(sDtFim).remove(QLatin1Char('.'));
    QByteArray linha;
    MontadorLinha m(linha);
    m.livre(ZerosEsquerda(CNPJ, 14) + QStringLiteral("0101") + ANO + fim + fim);
    m.texto(80, NOMEENTIDADE);
    if (comRemessa)
        m.livre(ZerosEsquerda(CODIGO_REMESSA, 12));
    return linha;
}

QString TdmPAD::Finalizador(int contagem) const
{
    return QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(contagem), 10);
}

void TdmPAD::avisaProgresso(bool forca)
{
    // The window needs no more than about twenty updates a second.
    if (forca || !m_relogio.isValid() || m_relogio.elapsed() >= 50) {
        m_ui->progressoParte(vCount);
        m_ui->processaEventos();
        m_relogio.restart();
    }
}

void TdmPAD::AguardaComJanela(const std::function<void()> &passo)
{
    ExecutaAguardando(passo, [this] { m_ui->processaEventos(); });
}

void TdmPAD::AtualizaStatus(const QString &arquivo, StatusArquivo status, int linhas)
{
    AtualizaStatusArquivo(*m_ui, CaminhoTXT, arquivo, status, linhas);
    if (status == StatusArquivo::SendoPreenchido)
        return;
    execucao.registra(arquivo, linhas >= 0 ? linhas : ContaLinhas(CaminhoNativo(CaminhoTXT + arquivo)));
    // The writers add their rows straight to the list: the window hears of them file by file.
    m_ui->errosAtualizados(int(cdsXML_Erros.linhas().size()));
}

void TdmPAD::FalhaImportacao()
{
    MostraMensagem(QStringLiteral("Erro"), QStringLiteral("Erro ao importar arquivo."), Icone::Erro);
    throw GeracaoCancelada();
}

bool TdmPAD::LeAnterior(const QString &nomeAnterior, const std::function<void(const QByteArray &, int)> &porLinha)
{
    // Only a regular file is read: a FIFO would block the run, a device never ends.
    const QString caminho = LocalizaArquivo(CaminhoTXTAnt, nomeAnterior);
    QFile anterior;
    const Plataforma::AberturaRegular abertura = Plataforma::AbreArquivoRegular(anterior, caminho);
    if (abertura == Plataforma::AberturaRegular::NaoRegular) {
        MostraMensagem(QStringLiteral("Erro"),
                       QStringLiteral("Arquivo ") + nomeAnterior
                           + QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!"),
                       Icone::Erro);
        throw GeracaoCancelada();
    }
    if (abertura == Plataforma::AberturaRegular::Falha)
        FalhaImportacao();
    if (anterior.size() == 0)
        return false;
    m_ui->progressoParte(0);
    int lidas = 0;
    while (!anterior.atEnd()) {
        QByteArray linha = anterior.readLine();
        if (linha.endsWith('\n'))
            linha.chop(1);
        if (linha.endsWith('\r'))
            linha.chop(1);
        ++lidas;
        if (lidas == 1 || linha.startsWith("FINALIZADOR"))
            continue;
        // Control characters mean this is not one of the court's text files.
        for (const char b : linha)
            if (static_cast<unsigned char>(b) < 0x20 && b != '\t')
                FalhaImportacao();
        porLinha(linha, lidas);
    }
    if (anterior.error() != QFileDevice::NoError)
        FalhaImportacao();
    return true;
}

bool TdmPAD::MesclaAnterior(const ArquivoPAD &arquivo, const QString &nomeAnterior, ArquivoTexto &saida)
{
    const QString tipo = TipoErro(arquivo.arquivo);
    const bool reconstroi = bool(arquivo.reconstroi);
    const int tamanhoOrigem = reconstroi ? arquivo.tamanhoAnterior : arquivo.tamanhoRegistro;
    QByteArray bytes;
    const bool temConteudo = LeAnterior(nomeAnterior, [&](const QByteArray &linha, int numero) {
        // A line of another length is merged as the rule says, but the court would refuse
        // the file: the user must know which line it is.
        if (linha.size() != tamanhoOrigem)
            cdsXML_Erros.IncluiErro(
                QStringLiteral("PAD_02"),
                QStringLiteral("CORRIJA OU SUBSTITUA O ARQUIVO ") + nomeAnterior
                    + QStringLiteral(" DO DIRETÓRIO DOS ARQUIVOS AUXILIARES PELO ARQUIVO ENVIADO AO TRIBUNAL EM "
                                     "DEZEMBRO DO ANO ANTERIOR."),
                QStringLiteral("Linha do arquivo do ano anterior com %1 caracteres; o registro tem %2.")
                    .arg(linha.size())
                    .arg(tamanhoOrigem),
                nomeAnterior + QStringLiteral(", LINHA: ") + QString::number(numero), tipo);
        // cp1252 bytes go through unchanged.
        if (reconstroi)
            arquivo.reconstroi(linha, bytes);
        else
            bytes.append(linha.left(arquivo.tamanhoRegistro));
        bytes.append("\r\n", 2);
        // Counted as written: a file without its trailer still gets the right count.
        ++vCount;
        if (bytes.size() >= 1 << 16) {
            saida.escreve(bytes);
            bytes.resize(0);
            avisaProgresso();
        }
    });
    // The program never writes an empty file: a file rebuilt from one would report as
    // success a file with none of last year's records.
    if (!temConteudo && reconstroi)
        FalhaImportacao();
    if (temConteudo)
        ARQUIVOEXPORTAR = true;
    saida.escreve(bytes);
    return temConteudo;
}

void TdmPAD::VerificaCancelamento()
{
    m_ui->processaEventos();
    if (Parar)
        throw GeracaoCancelada();
}

bool TdmPAD::PercorreLinhas(const QString &sql, const std::function<void(const RegistroConsulta &)> &porLinha,
                            const std::function<void()> &aposLote)
{
    if (!m_leitor)
        m_leitor = std::make_unique<LeitorParalelo>(m_dm.conexao().sql());
    bool algumaLinha = false;
    bool completa = false;
    try {
        completa = m_leitor->percorre(sql, porLinha, [&](bool lote) {
            if (lote) {
                algumaLinha = true;
                if (aposLote)
                    aposLote();
            }
            avisaProgresso();
            return !Parar;
        });
    } catch (const ErroBanco &) {
        // A statement interrupted by a cancellation is the cancellation, not a fault.
        if (Parar)
            throw GeracaoCancelada();
        throw;
    }
    if (!completa)
        throw GeracaoCancelada();
    return algumaLinha;
}

void TdmPAD::GravaArquivo(const ArquivoPAD &arquivo, const CorpoArquivo &corpo)
{
    AtualizaStatus(arquivo.arquivo, StatusArquivo::SendoPreenchido);
    StatusArquivo status = StatusArquivo::Gerado;
    const int errosAntes = cdsXML_Erros.linhas().size();
    {
        ArquivoTexto saida(CaminhoNativo(CaminhoTXT + arquivo.arquivo));
        m_ui->defineRotulo(arquivo.rotulo);
        m_ui->processaEventos();
        vCount = 0;
        if (arquivo.verificacoes)
            arquivo.verificacoes();
        saida.escreve(Cabecalho(arquivo.cabecalhoRemessa) + "\r\n");
        bool anteriorLido = false;
        if (m_itemAtual && !m_itemAtual->anterior.isEmpty())
            anteriorLido = MesclaAnterior(arquivo, m_itemAtual->anterior, saida);

        m_ui->progressoParte(0);
        QByteArray bytes;
        SaidaPAD linhas(*this, arquivo, bytes, vCount);
        const auto grava = [&] {
            saida.escreve(bytes);
            bytes.resize(0); // keeps its capacity for the next batch
        };
        // A rebuilt file's records are last year's.
        if ((corpo && corpo(linhas, grava)) || (arquivo.reconstroi && anteriorLido))
            ARQUIVOEXPORTAR = true;
        else
            status = StatusArquivo::SemInformacao;
        grava();
        avisaProgresso(true);
        m_ui->progressoTodos(++m_arquivosFeitos, m_totalArquivos);
        saida.escreve(Finalizador(vCount));
        AguardaComJanela([&saida] { saida.conclui(); });
    }
    if (cdsXML_Erros.linhas().size() > errosAntes)
        status = StatusArquivo::ComErros;
    // Header, records and trailer: no field holds a line break.
    AtualizaStatus(arquivo.arquivo, status, vCount + 2);
    VerificaCancelamento();
}

void TdmPAD::GravaArquivo(const ArquivoPAD &arquivo, const QString &sql, const EscreveRegistro &registro)
{
    m_consultaAtual = sql;
    // A file without a query of its own has header and trailer only.
    if (sql.isEmpty()) {
        GravaArquivo(arquivo, CorpoArquivo());
        return;
    }
    GravaArquivo(arquivo, [&](SaidaPAD &linhas, const std::function<void()> &grava) {
        return PercorreLinhas(
            sql,
            [&](const RegistroConsulta &linha) {
                linhas.defineAtual(&linha);
                registro(linha, linhas);
                linhas.defineAtual(nullptr);
            },
            grava);
    });
}

void TdmPAD::GravaArquivo(const ArquivoPAD &arquivo, const QString &sql, const LayoutPAD &layout)
{
    GravaArquivo(arquivo, sql, [&layout](const RegistroConsulta &, SaidaPAD &saida) { saida.registro(layout); });
}

void TdmPAD::AvisaUnidadesSemCodigoTCE()
{
    Consulta q(m_dm.conexao());
    q.abre(QStringLiteral("SELECT ORGAO, UNIDADE FROM TABUNIDADE WHERE PODER < 90 AND CODTCE IS NULL "
                          "ORDER BY ORGAO, UNIDADE"));
    while (q.proxima())
        cdsXML_Erros.IncluiErro(
            QStringLiteral("PAD_03"),
            QStringLiteral("INFORME O CÓDIGO DO TCE (CODTCE) DA UNIDADE ORÇAMENTÁRIA NO MÓDULO CONTAS."),
            QStringLiteral("Unidade Orçamentária sem o código do TCE: ela e os seus pagamentos não são gerados."),
            QStringLiteral("ORGAO: ") + q.texto(QStringLiteral("ORGAO")) + QStringLiteral(", UNIDADE: ")
                + q.texto(QStringLiteral("UNIDADE")),
            QStringLiteral("UNIORCAM"));
}

void TdmPAD::VerificaAnteriores()
{
    // A file the run will not write needs none of last year's files (a chamber has no
    // revenue files).
    const int tipoEntidade = LeTipoEntidade();
    for (const ItemPAD &item : ItensPAD()) {
        if ((item.anterior.isEmpty() && item.fontes.isEmpty()) || !SeraEscrito(item, tipoEntidade))
            continue;
        // Recreating a file there would replace last year's file before it is read.
        if (MesmaPasta(CaminhoTXT, CaminhoTXTAnt)) {
            MostraMensagem(QStringLiteral("Erro"),
                           QStringLiteral("Os Arquivos Auxiliares não podem estar no mesmo diretório onde os arquivos "
                                          "serão gravados!"),
                           Icone::Erro);
            m_ui->mostra(LocalGeracao::CaminhoAnt);
            throw AbortoSilencioso();
        }
        QStringList nomes = item.fontes;
        if (!item.anterior.isEmpty())
            nomes.prepend(item.anterior);
        for (const QString &nome : std::as_const(nomes)) {
            const QFileInfo info(LocalizaArquivo(CaminhoTXTAnt, nome));
            if (EstaEmBranco(CaminhoTXTAnt) || !info.isFile()) {
                MostraMensagem(QStringLiteral("Erro"),
                               QStringLiteral("Arquivo ") + nome
                                   + QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!"),
                               Icone::Erro);
                m_ui->mostra(LocalGeracao::CaminhoAnt);
                throw AbortoSilencioso();
            }
        }
    }
}

QString TdmPAD::TipoEntidadeLookup(bool tentaOutrosTipos, QString *cgc)
{
    Consulta q(m_dm.conexao());
    auto acha = [&q](const QString &sql, const QVariantList &parametros = {}) {
        q.abre(sql, parametros);
        return q.proxima();
    };
    const QString consulta = QStringLiteral("SELECT TIPO, CGC FROM TABEMPRESA WHERE ");
    QString codigo;
    bool achou = escolhas.porGrupo ? acha(consulta + QStringLiteral("tipo = 1 ") + FILTRO_EMPRESA)
                                   : CodigoValido(escolhas.empresa, &codigo)
                                         && acha(consulta + QStringLiteral("EMPRESA = ?"), {codigo.toLongLong()});
    if (!achou && tentaOutrosTipos)
        achou = acha(consulta + QStringLiteral("tipo <> 1 ") + FILTRO_EMPRESA);
    if (!achou)
        return QString();
    if (cgc)
        *cgc = q.texto(QStringLiteral("CGC"));
    return q.texto(QStringLiteral("TIPO"));
}

namespace {
// Each step of the repair is told to the observer, so that a test can stop the run at a
// known point.
void EtapaReparo(ObservadorExecucao *observador, const char *etapa)
{
    if (observador)
        observador->ponto(PontoExecucao::EtapaReparo, QString::fromLatin1(etapa));
}

// A short transaction on the rows named; rows that another session keeps held end it with
// their name, for the message.
void TransacaoReparo(QSqlDatabase &db, const QString &registros, const std::function<void(TransacaoCurta &)> &trabalho)
{
    try {
        ComTransacaoCurta(db, trabalho);
    } catch (const ErroRegistroOcupado &) {
        throw ErroRegistroOcupado(registros);
    }
}

QString TextoData(const QString &iso)
{
    return iso.isNull() ? QString() : QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

void TdmPAD::CorrigeCodigos()
{
    QSqlDatabase &db = m_dm.conexao().sql();
    TransacaoReparo(db, QStringLiteral("as deduções da receita (RECORC_DEDUCOES)"), [](TransacaoCurta &t) {
        if (!t.consulta(QStringLiteral("select first 1 CODRE from RECORC_DEDUCOES where COD_TCE IS NULL")).isEmpty())
            t.executa(QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));
    });

    // The suite refuses changes to locked entities: unlock them for the one update and put
    // every lock back, all in one transaction, so that no other session ever sees an entity
    // unlocked and an interrupted run changes nothing.
    TransacaoReparo(db, QStringLiteral("o cadastro das entidades contábeis (TABEMPRESA)"), [this](TransacaoCurta &t) {
        if (t.consulta(QStringLiteral("select first 1 CODAUDESP from TABEMPRESA where CODAUDESP IS NULL")).isEmpty())
            return;
        struct Trava
        {
            QString empresa, trava, travaDiario;
        };
        QVector<Trava> travas;
        for (const QStringList &l : t.consulta(QStringLiteral(
                 "SELECT EMPRESA, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE  COALESCE(INCORPORADO,'N')<>'S'")))
            travas.append({l[0], TextoData(l[1]), TextoData(l[2])});
        for (const Trava &t2 : travas) {
            m_dm.DestravaEntidade(t, QStringLiteral("TDO"), t2.empresa);
            m_dm.DestravaEntidade(t, QStringLiteral("TRA"), t2.empresa);
            EtapaReparo(m_observador, "entidade destravada");
            // A cancel request undoes the repair: the locks were never changed for anyone else.
            if (Parar)
                throw GeracaoCancelada();
        }
        try {
            t.executa(QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
        } catch (const ErroTransacao &e) {
            if (e.tipo() != ErroTransacao::Outro)
                throw;
            // The repair is a convenience; the run goes on without it and without any change.
            t.desfaz();
            return;
        }
        EtapaReparo(m_observador, "codigos corrigidos");
        if (Parar)
            throw GeracaoCancelada();
        for (const Trava &t2 : travas) {
            m_dm.RestauraTravaEntidade(t, QStringLiteral("TDO"), t2.empresa, t2.travaDiario);
            m_dm.RestauraTravaEntidade(t, QStringLiteral("TRA"), t2.empresa, t2.trava);
        }
        EtapaReparo(m_observador, "travas restauradas");
    });
}

int TdmPAD::IncrementaRemessa()
{
    // The increment comes first: it holds the row, so two runs never take the same number.
    qint64 novo = 1;
    TransacaoReparo(m_dm.conexao().sql(), QStringLiteral("o número da remessa (TCERS_PARAM)"), [&](TransacaoCurta &t) {
        t.executa(QStringLiteral("update TCERS_PARAM set GEN_TCERS_ARQCOMPL = coalesce(GEN_TCERS_ARQCOMPL, 0) + 1"));
        const auto linhas = t.consulta(QStringLiteral("select GEN_TCERS_ARQCOMPL from TCERS_PARAM"));
        novo = linhas.isEmpty() ? 1 : linhas[0][0].toLongLong();
    });
    CODIGO_REMESSA = QString::number(novo);
    return int(novo);
}

bool TdmPAD::SeraEscrito(const ItemPAD &item, int tipoEntidade) const
{
    if (!item.escritor || !escolhas.itens.contains(item.nome))
        return false;
    if (item.condicao == ItemPAD::NaoCamara && tipoEntidade == 2)
        return false;
    return item.condicao != ItemPAD::SextoBimestre || escolhas.bimestre == 6;
}

int TdmPAD::LeTipoEntidade()
{
    Consulta q(m_dm.conexao());
    if (escolhas.porGrupo) {
        q.abre(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ") + FILTRO_EMPRESA);
    } else {
        QString codigo;
        CodigoValido(escolhas.empresa, &codigo);
        q.abre(QStringLiteral("select TIPO, EMPRESA from TABEMPRESA where EMPRESA = ?"), {codigo.toLongLong()});
    }
    return q.proxima() ? int(q.inteiro(QStringLiteral("TIPO"))) : 0;
}

// The checks before any file: false (after their message) when the run must not go on.
bool TdmPAD::ExecutaVerificacoes()
{
    CorrigeCodigos();

    TIPO_ENTIDADE = LeTipoEntidade();
    Consulta q(m_dm.conexao());

    q.abre(QStringLiteral("select coalesce(list(a.FICHA), 'X') as LISTA from RECDIS a left join PREREC b on b.CODRE = "
                          "a.CODRE left join RECALP c on c.FICHA = a.FICHA where a.FICHA < 7000 and "
                          "coalesce(b.CODRE, c.FICHA, 'X') = 'X' ")
           + Filtro(QStringLiteral("a")));
    const QString lista = q.proxima() ? q.texto(QStringLiteral("LISTA")) : QString();
    q.fecha();
    if (!lista.trimmed().isEmpty() && lista.trimmed() != QLatin1String("X")) {
        MostraMensagem(kAtencao,
                       QStringLiteral("As seguintes Fichas da Receita: ") + lista
                           + QStringLiteral(" estão sem Previsão ou Alteração de Previsão Orçamentária. Favor informar "
                                            "a Alteração de Previsão Orçamentária no módulo Contas!"),
                       Icone::Informacao);
        return false;
    }

    if (escolhas.itens.contains(QStringLiteral("TCE_4111"))) {
        QString filtro = Filtro(QStringLiteral("condia_tce"));
        filtro.replace(QStringLiteral("EMPRESA"), QStringLiteral("UG"));
        q.abre(QStringLiteral("select distinct sequencia from condia_tce where seq_sagres is null ") + filtro
               + QStringLiteral("and (DATAE <= '") + sDtFim + QStringLiteral("') "));
        if (q.proxima()) {
            MostraMensagem(kAtencao,
                           QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!") + kCr
                               + QStringLiteral("No menu RELACIONAMENTO, clique no Botão \"Acerto Seq.Contábil\"!"),
                           Icone::Informacao);
            return false;
        }
        q.fecha();
        IncrementaRemessa();
    }
    return true;
}

ResultadoGeracao TdmPAD::Cancela()
{
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
    return CancelaGeracao();
}

ResultadoGeracao TdmPAD::GERA_PAD()
{
    ReiniciaErros();
    CaminhoTXTAnt = ComBarraFinal(CaminhoTXTAnt);
    m_ui->defineCaminhoAnt(CaminhoTXTAnt);
    ARQUIVOEXPORTAR = false;
    m_ui->limpaStatus();
    m_ui->progressoParte(0);
    m_ui->progressoTodos(0, m_totalArquivos);
    m_ui->defineRotulo(QString());
    m_ui->mostraImprimirErros(false);
    cdsXML_Erros.limpaIndicador();
    Parar = false;
    m_arquivosFeitos = 0;
    medicoes.clear();
    execucao.inicia(SistemaPacote::PAD, CaminhoTXT);
    execucao.cnpj = CNPJ;
    execucao.entidade = NOMEENTIDADE;
    execucao.grupo = escolhas.porGrupo ? escolhas.grupo.trimmed() : QString();
    execucao.ano = ANO;
    execucao.bimestre = escolhas.bimestre;
    execucao.inicio = DtIni;
    execucao.fim = DtFim;
    m_ui->emExecucao(true);
    zeros = QStringLiteral("000000");
    m_ui->processaEventos();

    // Whatever happens, the window is usable again at the end.
    struct Finaliza
    {
        TdmPAD &pad;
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
        MostraMensagem(kAtencao, QStringLiteral("Operação Cancelada!!"), Icone::Informacao);
        return ResultadoGeracao::Cancelado;
    }
    try {
        try {
            if (!ExecutaVerificacoes())
                return ResultadoGeracao::Recusado;
        } catch (const ErroRegistroOcupado &e) {
            MostraMensagem(kAtencao,
                           QStringLiteral("Outro usuário ou sessão está alterando ") + e.mensagem()
                               + QStringLiteral(" neste momento. A geração foi interrompida e nada foi alterado no banco "
                                                "de dados.")
                               + kCr + QStringLiteral("Aguarde o término dessa alteração e tente novamente."),
                           Icone::Aviso);
            return ResultadoGeracao::Recusado;
        }
        if (Parar)
            return Cancela();
        QVector<const ItemPAD *> itens;
        m_totalArquivos = 0;
        for (const ItemPAD &item : ItensPAD()) {
            if (!SeraEscrito(item, TIPO_ENTIDADE))
                continue;
            itens.append(&item);
            m_totalArquivos += 1 + item.seguintes.size();
        }
        m_ui->progressoTodos(0, m_totalArquivos);
        const auto executa = [this](const QString &nome, void (TdmPAD::*escritor)()) {
            QElapsedTimer relogio;
            relogio.start();
            m_consultaAtual.clear();
            (this->*escritor)();
            medicoes.append({nome, m_consultaAtual, relogio.nsecsElapsed(), vCount});
        };
        for (const ItemPAD *item : itens) {
            m_itemAtual = item;
            executa(item->nome, item->escritor);
            m_itemAtual = nullptr;
            for (const auto &[nome, escritor] : item->seguintes)
                executa(nome, escritor);
        }
    } catch (const GeracaoCancelada &) {
        return Cancela();
    } catch (const ErroBanco &) {
        // The statement a cancel request interrupted.
        if (!Parar)
            throw;
        return Cancela();
    }
    if (ConfereAoFinal)
        ConfereExecucao();
    if (Parar)
        return Cancela();
    caminhoLogErros = cdsXML_Erros.salva(CaminhoLogErros());
    m_ui->errosAtualizados(int(cdsXML_Erros.linhas().size()));

    execucao.erros = int(cdsXML_Erros.linhas().size());
    const ResultadoGeracao resultado = ConcluiGeracao(*m_ui, cdsXML_Erros.HouveErroPAD(), ARQUIVOEXPORTAR);
    execucao.completa = resultado == ResultadoGeracao::Sucesso || resultado == ResultadoGeracao::ComErros;
    return resultado;
}

// The writer skeleton of the SIAPC files: records, header and trailer, streaming a query into
// a file, merging last December's lines, status and progress.
#include "pad/udmPAD.h"

#include "common/ArquivoTexto.h"
#include "common/Cp1252.h"
#include "common/Mensagens.h"
#include "common/Plataforma.h"
#include "common/TrabalhoParalelo.h"
#include "common/funcoes.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/Entidades.h"
#include "data/LeitorParalelo.h"
#include "data/TransacaoCurta.h"
#include "geracao/EscolhaEntidade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {
// The file an error-list row belongs to: "ORGAO" for "ORGAO.TXT".
QString TipoErro(const QString &arquivo)
{
    return arquivo.section(QLatin1Char('.'), 0, 0).toUpper();
}
} // namespace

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

QByteArray TdmPAD::Cabecalho(bool comRemessa) const
{
    const QString fim = periodo.fim.toString(QStringLiteral("ddMMyyyy"));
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
    m_ui->avisa(QStringLiteral("Erro"), QStringLiteral("Erro ao importar arquivo."), Icone::Erro);
    throw GeracaoCancelada();
}

bool TdmPAD::LeAnterior(const QString &nomeAnterior, const std::function<void(const QByteArray &, int)> &porLinha)
{
    // Only a regular file is read: a FIFO would block the run, a device never ends.
    const QString caminho = LocalizaArquivo(CaminhoTXTAnt, nomeAnterior);
    QFile anterior;
    const Plataforma::AberturaRegular abertura = Plataforma::AbreArquivoRegular(anterior, caminho);
    if (abertura == Plataforma::AberturaRegular::NaoRegular) {
        m_ui->avisa(QStringLiteral("Erro"),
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

#include "licitacon/udmLicitacon.h"

#include "common/ArquivoTexto.h"
#include "data/BaseDados.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "pad/udmPAD.h"

#include <optional>

TdmLicitacon::TdmLicitacon(Tdm &dm) : m_dm(dm) {}

QString TdmLicitacon::Filtro(const QString &alias) const
{
    return QString(FILTRO_EMPRESA).replace(QStringLiteral("TABEMPRESA."), alias + QLatin1Char('.'));
}

void TdmLicitacon::INCLUI_ERRO(const QString &seq, const QString &tipo, const QString &id, const QString &erro,
                               const QString &solucao)
{
    cdsXML_Erros.IncluiErro(seq, solucao, erro, id, tipo);
    ERRO_LICITACON = true;
    m_erroNoArquivo = true;
}

void TdmLicitacon::GravaArquivo(const ArquivoLicitacon &arquivo, const QString &sql, const LayoutLicitacon &layout,
                                const VerificaLinhaLic &verifica)
{
    AtualizaStatusArquivo(*m_ui, CaminhoTXT, arquivo.arquivo, StatusArquivo::SendoPreenchido);
    m_erroNoArquivo = false;
    m_ui->defineRotulo(arquivo.rotulo);
    m_ui->processaEventos();

    // The header counts the file's lines: the records are made first.
    QByteArray registros;
    int linhas = 0;
    if (!sql.isEmpty()) {
        Consulta q(m_dm.conexao());
        q.abre(sql);
        std::optional<LayoutLicitaconResolvido> resolvido;
        while (q.proxima()) {
            if (!resolvido)
                resolvido.emplace(layout, q.colunas(), Layout == QLatin1String("1.4"));
            if (verifica)
                verifica(q);
            resolvido->monta(q, registros);
            m_ui->progressoParte(++linhas);
        }
    }
    {
        ArquivoTexto saida(CaminhoNativo(CaminhoTXT + arquivo.arquivo));
        saida.escreve(CABECALHO + QByteArray::number(linhas + 1) + "\r\n");
        saida.escreve(registros);
        saida.conclui();
    }
    if (linhas > 0)
        ARQUIVOEXPORTAR = true;
    const StatusArquivo status = linhas == 0       ? StatusArquivo::SemInformacao
                                 : m_erroNoArquivo ? StatusArquivo::ComErros
                                                   : StatusArquivo::Gerado;
    m_ui->progressoTodos(++arquivosFeitos, totalArquivos);
    AtualizaStatusArquivo(*m_ui, CaminhoTXT, arquivo.arquivo, status, linhas + 1);
    m_ui->processaEventos();
    if (Parar)
        throw GeracaoCancelada();
}

/*
 * Holds the steps every generation front end shares, all routed through InterfaceGeracao, so the
 * window, the command line and tests behave alike. These are filling a status-list row, checking a
 * typed folder, and showing a run's closing, cancel or refusal message while returning the
 * matching ResultadoGeracao.
 */
#include "geracao/InterfaceGeracao.h"

#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "data/Configuracao.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

void AtualizaStatusArquivo(InterfaceGeracao &ui, const QString &pasta, const QString &arquivo, StatusArquivo status,
                           int linhas)
{
    // A file being filled only gets its name added and the events pumped, so its row shows before
    // the writer starts and a Cancelar click is seen. The later call with the file's final status
    // completes that row.
    if (status == StatusArquivo::SendoPreenchido) {
        ui.adicionaStatus(arquivo);
        ui.processaEventos();
        return;
    }
    LinhaStatus linha{arquivo, status};
    if (status != StatusArquivo::SemInformacao) {
        const QString caminho = CaminhoNativo(pasta + arquivo);
        // With linhas at -1 the file is counted on disk. A count of 0 turns the row into
        // SemInformacao, with no date, size or path.
        linha.linhas = linhas >= 0 ? linhas : ContaLinhas(caminho);
        if (linha.linhas == 0) {
            linha.status = StatusArquivo::SemInformacao;
        } else {
            const QFileInfo info(caminho);
            // A file missing on disk shows as 1 Kb rather than 0. A 2560-byte file shows "2,50
            // Kb", with the Brazilian decimal comma.
            const double kb = info.exists() ? double(info.size()) / 1024.0 : 1.0;
            linha.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            linha.tamanho = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kb, 'f', 2) + QStringLiteral(" Kb");
            linha.caminho = pasta + arquivo;
        }
    }
    ui.completaStatus(linha);
}

QString ProblemaPasta(const QString &pasta, const QString &papel)
{
    if (pasta.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta ") + papel + QLatin1Char('.');
    if (!DiretorioExiste(pasta))
        return QStringLiteral("Diretório não encontrado ou inacessível: ") + CaminhoNativo(pasta);
    return {};
}

ResultadoGeracao ConcluiGeracao(InterfaceGeracao &ui, bool houveErro, bool exportou, const QString &complemento)
{
    // The complement follows two kCr, and only when there is one.
    const QString resto = complemento.isEmpty() ? QString() : kCr + kCr + complemento;
    // Errors win over exporting: a run that both exported and had errors reports ComErros and
    // shows the print button.
    if (houveErro) {
        ui.avisa(QStringLiteral("Resultado..."),
                       QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!") + resto,
                       Icone::Aviso);
        ui.mostraImprimirErros(true);
        return ResultadoGeracao::ComErros;
    }
    if (exportou) {
        ui.avisa(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!") + resto,
                       Icone::Informacao);
        return ResultadoGeracao::Sucesso;
    }
    ui.avisa(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!") + resto, Icone::Aviso);
    return ResultadoGeracao::NenhumArquivo;
}

ResultadoGeracao CancelaGeracao(InterfaceGeracao &ui)
{
    ui.avisa(QStringLiteral("Gerando Arquivo"), QStringLiteral("Operação Cancelada pelo Usuário!"), Icone::Erro);
    return ResultadoGeracao::Cancelado;
}

void InformaRecusa(InterfaceGeracao &ui, const GeracaoRecusada &recusa)
{
    // An empty message skips the dialog, but the user is still moved to the refusal's place.
    if (!recusa.mensagem().isEmpty())
        ui.avisa(recusa.titulo, recusa.mensagem(), recusa.icone);
    ui.mostra(recusa.local);
}

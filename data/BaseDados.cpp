/*
 * Locates the Firebird database from the Kova.ini settings and the chosen year, checks its schema
 * script number, reads the current year, and clears and restores an entity's lock dates in
 * TABEMPRESA. The Tdm constructor registers ConexaoBeforeConnect to run before the connection
 * connects. That step checks both Kova.ini files and the database's reachability and ends the
 * application when either fails. DestravaEntidade returns the old lock as dd/MM/yyyy text that
 * RestauraTravaEntidade accepts back. Each public overload runs in its own short transaction,
 * while the overloads taking a TransacaoCurta work inside the caller's.
 */
#include "data/BaseDados.h"

#include "common/Excecoes.h"
#include "common/Mensagens.h"
#include "common/funcoes.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/IniWindows.h"
#include "data/TransacaoCurta.h"

namespace {
// pasta is joined to "Kova.ini" as is, so it must end with a separator; the key is read from the
// KOVA section.
QString LeChaveKova(const QString &pasta, const QString &chave)
{
    IniWindows ini;
    ini.carrega(CaminhoNativo(pasta + QStringLiteral("Kova.ini")));
    return ini.le(QStringLiteral("KOVA"), chave);
}

// A code that CodigoInteiro rejects throws ErroConversao, before any SQL is built.
qint64 CodigoEntidade(const QString &codigo)
{
    qint64 n = 0;
    if (!CodigoInteiro(codigo, &n))
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(codigo));
    return n;
}

// Only TDO and TRA map to a column, and any other type throws; the column name put into the SQL
// comes only from these fixed strings.
QString ColunaTrava(const QString &tipo)
{
    if (tipo == QLatin1String("TDO"))
        return QStringLiteral("TRAVADIARIO");
    if (tipo == QLatin1String("TRA"))
        return QStringLiteral("TRAVA");
    throw Erro(QStringLiteral("Tipo de trava desconhecido: %1").arg(tipo));
}
} // namespace

Tdm::Tdm()
{
    m_conexao.defineAntesConectar([this] { ConexaoBeforeConnect(); });
}

bool ModoServidor()
{
    // Server mode means a non-empty Servidor key in the ini folder's Kova.ini; it is read again on
    // every call.
    return !LeChaveKova(PastaIni(), QStringLiteral("Servidor")).isEmpty();
}

QString EnderecoBanco(const QString &caminhoConfigurado)
{
    // A server path is the server's business; only a local one becomes native here.
    return ModoServidor() ? caminhoConfigurado : CaminhoNativo(caminhoConfigurado);
}

QString NomeArquivoBanco(const QString &ano)
{
    // The year text goes between "KOVA" and ".FDB", as is.
    return QStringLiteral("KOVA") + ano + QStringLiteral(".FDB");
}

bool BaseDadosAcessivel(const QString &arquivo, const QString &codigo, QString *detalhes)
{
    PastaIni();
    QString cod = codigo;
    // The first D in either case becomes B, so the "D" passed from ConexaoBeforeConnect looks in
    // the folder configured for "B".
    const qsizetype d = cod.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
    if (d >= 0)
        cod[d] = QLatin1Char('B');
    const QString banco = EnderecoBanco(PastaConfigurada(cod) + arquivo);
    FalhaAbertura falha;
    if (TestaAbertura(banco, &falha))
        return true;
    // The reason and the engine's message are filled in only when the caller asks for them.
    if (detalhes)
        *detalhes = QStringLiteral("Banco de dados: ") + banco + QStringLiteral("\nMotivo: ") + falha.motivo
                    + QStringLiteral("\nMensagem do Firebird: ") + falha.mensagemMotor;
    return false;
}

void Tdm::ConexaoBeforeConnect()
{
    // Shows the error, asks the application to end and throws AbortoSilencioso, so the connection
    // is not attempted.
    const auto termina = [](const QString &detalhes) {
        MostraMensagem(QStringLiteral("Erro na Base de Dados"),
                       QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                       Icone::Erro, detalhes);
        PedeTerminoAplicacao();
        throw AbortoSilencioso();
    };
    // The settings that locate the database must be readable first.
    for (const QString &pasta : {PastaPrograma(), PastaIni()}) {
        const QString caminho = CaminhoNativo(pasta + QStringLiteral("Kova.ini"));
        const QString problema = IniWindows::ProblemaArquivo(caminho);
        if (!problema.isEmpty())
            termina(QStringLiteral("Arquivo de configuração: ") + caminho + QStringLiteral("\nMotivo: ") + problema);
    }
    // A year chosen for the run wins; otherwise the ano key of the program folder's Kova.ini is
    // used.
    const QString ano =
        ExercicioEscolhido().isEmpty() ? LeChaveKova(PastaPrograma(), QStringLiteral("ano")) : ExercicioEscolhido();
    QString detalhes;
    if (!BaseDadosAcessivel(NomeArquivoBanco(ano), QStringLiteral("D"), &detalhes))
        termina(detalhes);
    // The connection is dropped, then pointed at that year's file in the B folder.
    m_conexao.desconecta();
    m_conexao.defineBanco(EnderecoBanco(PastaConfigurada(QStringLiteral("B")) + NomeArquivoBanco(ano)));
}

bool Tdm::VerificaVersaoBanco(bool mostraMensagem)
{
    Consulta qrAux(m_conexao);
    qrAux.abre(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    // An empty VERSAO table counts as script 0 and so fails the check.
    const qint64 script = qrAux.proxima() ? qrAux.inteiro(QStringLiteral("NROSCRIPT")) : 0;
    qrAux.fecha();
    // This means script < kScriptMinimo: with a minimum of 100, script 99 fails and 100 passes.
    if (script <= kScriptMinimo - 1) {
        if (mostraMensagem)
            MostraMensagem(QStringLiteral("Atenção"),
                           QStringLiteral("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O MORVEL no mínimo para o script ")
                               + QString::number(kScriptMinimo) + QStringLiteral(" !") + QLatin1Char('\r')
                               + QStringLiteral("O script atual do seu banco de dados é ") + QString::number(script)
                               + QStringLiteral(".") + QLatin1Char('\r') + QStringLiteral("O módulo será finalizado!"),
                           Icone::Informacao);
        return false;
    }
    return true;
}

QString Tdm::LeExercicioAtual()
{
    return LeExercicio(m_conexao);
}

QString LeExercicio(Conexao &conexao)
{
    Consulta qrCliente(conexao);
    qrCliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
    // Only the first CADCLI row is read; an empty table gives an empty string.
    return qrCliente.proxima() ? qrCliente.texto(QStringLiteral("MEXER")).trimmed() : QString();
}

QString Tdm::DestravaEntidade(const QString &tipoTrava, const QString &codigoEntidade)
{
    QString anterior;
    // The lambda runs inside its own short transaction and writes the old date through the
    // captured reference.
    ComTransacaoCurta(m_conexao.sql(),
                      [&](TransacaoCurta &t) { anterior = DestravaEntidade(t, tipoTrava, codigoEntidade); });
    return anterior;
}

void Tdm::RestauraTravaEntidade(const QString &tipoTrava, const QString &codigoEntidade,
                                const QString &dataTexto)
{
    // A blank date means there was no lock to restore, so nothing is run.
    if (dataTexto.trimmed().isEmpty())
        return;
    ComTransacaoCurta(m_conexao.sql(),
                      [&](TransacaoCurta &t) { RestauraTravaEntidade(t, tipoTrava, codigoEntidade, dataTexto); });
}

QString Tdm::DestravaEntidade(TransacaoCurta &t, const QString &tipoTrava, const QString &codigoEntidade)
{
    const QString coluna = ColunaTrava(tipoTrava);
    const qint64 empresa = CodigoEntidade(codigoEntidade);
    const auto linhas = t.consulta(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = %2").arg(coluna).arg(empresa));
    // No row, or a NULL lock, returns an empty string and changes nothing; RestauraTravaEntidade
    // then does nothing with it.
    if (linhas.isEmpty() || linhas[0][0].isNull())
        return QString();
    // The column is read as an ISO date and returned as dd/MM/yyyy, the form LeDataTexto reads
    // back.
    const QDate anterior = QDate::fromString(linhas[0][0], Qt::ISODate);
    t.executa(QStringLiteral("UPDATE TABEMPRESA SET %1 = NULL WHERE EMPRESA = %2").arg(coluna).arg(empresa));
    return anterior.toString(QStringLiteral("dd/MM/yyyy"));
}

void Tdm::RestauraTravaEntidade(TransacaoCurta &t, const QString &tipoTrava, const QString &codigoEntidade,
                                const QString &dataTexto)
{
    if (dataTexto.trimmed().isEmpty())
        return;
    const QString coluna = ColunaTrava(tipoTrava);
    const qint64 empresa = CodigoEntidade(codigoEntidade);
    const QDate data = LeDataTexto(dataTexto);
    if (!data.isValid())
        throw ErroConversao(QStringLiteral("'%1' is not a valid date").arg(dataTexto));
    // One statement: a lock someone moved later meanwhile stays as it is. The date is
    // written from a parsed QDate, never from the text.
    const QString literal = QStringLiteral("DATE '%1'").arg(data.toString(Qt::ISODate));
    // Chained arg calls fill the lowest marker first, so %1 is the column, %2 the entity and %3
    // the literal, in both places where it appears.
    t.executa(QStringLiteral("UPDATE TABEMPRESA SET %1 = %3 WHERE EMPRESA = %2 AND (%1 IS NULL OR %1 <= %3)")
                  .arg(coluna)
                  .arg(empresa)
                  .arg(literal));
}

QDate LeDataTexto(const QString &texto)
{
    // Only the text before the first space is kept, so a trailing time is dropped; two-digit day
    // and month are tried first, then one-digit forms.
    const QString t = texto.trimmed().section(QLatin1Char(' '), 0, 0);
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

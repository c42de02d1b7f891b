#include "ferramentas/CriacaoBanco.h"

#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "data/Conexao.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/IniWindows.h"
#include "ferramentas/PrimeiroExercicio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {
const int kAnoDemo = 2018;

QString Citado(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The scripts of a folder of the resources, in name order, each followed by a COMMIT.
QString Scripts(const QString &pasta)
{
    QStringList nomes = QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QString sql;
    for (const QString &nome : nomes) {
        QFile f(pasta + QLatin1Char('/') + nome);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Script não encontrado: %1").arg(nome));
        sql += QString::fromUtf8(f.readAll()) + QStringLiteral("\nCOMMIT;\n");
    }
    return sql;
}

QString Isql()
{
    for (const QString &nome : {QStringLiteral("isql-fb"), QStringLiteral("isql")}) {
        const QString caminho = QStandardPaths::findExecutable(nome);
        if (!caminho.isEmpty())
            return caminho;
    }
    throw Erro(QStringLiteral("O utilitário isql do Firebird não foi encontrado (pacote firebird3.0-utils)."));
}

void RodaIsql(const QStringList &argumentos, const QString &entrada)
{
    QProcess isql;
    isql.setProgram(Isql());
    isql.setArguments(argumentos);
    isql.start();
    if (!isql.waitForStarted())
        throw Erro(QStringLiteral("Não foi possível executar o isql do Firebird."));
    isql.write(entrada.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    const QString erros = QString::fromLocal8Bit(isql.readAllStandardError()).trimmed();
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !erros.isEmpty())
        throw Erro(QStringLiteral("Erro ao executar o script no banco:\n%1").arg(erros));
}
} // namespace

void ExecutaScript(const QString &arquivo, const QString &sql)
{
    const ConfiguracaoAcesso acesso = AcessoBanco();
    RodaIsql({QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
              QStringLiteral("-user"), acesso.usuario, arquivo},
             sql + QStringLiteral("\nCOMMIT;\n"));
}

void CriaBancoVazio(const QString &arquivo, bool substituir)
{
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    if (QFile::exists(caminho)) {
        if (!substituir)
            throw Erro(QStringLiteral("O arquivo já existe: %1").arg(caminho));
        if (!QFile::remove(caminho))
            throw Erro(QStringLiteral("Não foi possível substituir o arquivo: %1").arg(caminho));
    }
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // Built beside the target and renamed: a failed run leaves no half database behind.
    const QString temporario = caminho + QStringLiteral(".criando");
    QFile::remove(temporario);
    const ConfiguracaoAcesso acesso = AcessoBanco();
    const QString sql = QStringLiteral("SET NAMES UTF8;\nCREATE DATABASE %1 USER %2 PASSWORD %3 "
                                       "PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n")
                            .arg(Citado(temporario), Citado(acesso.usuario), Citado(acesso.senha))
                        + Scripts(QStringLiteral(":/schema"))
                        + QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);\nCOMMIT;\n").arg(kScriptSchema);
    try {
        RodaIsql({QStringLiteral("-q"), QStringLiteral("-b")}, sql);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    if (!QFile::rename(temporario, caminho))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo: %1").arg(caminho));
}

void CarregaDadosDemo(const QString &arquivo)
{
    ExecutaScript(arquivo, Scripts(QStringLiteral(":/demo")));
}

// Loads the demo municipality into a new database of a year at the folder rule of the demo's
// Kova.ini (base + "ARQ" + year + the database file), then runs `ajuste` on it. Built under
// another name and renamed: a failure leaves no half database.
static QString CriaBancoDemo(const QString &base, int ano, const QString &ajuste)
{
    const QString texto = QString::number(ano);
    const QString banco = base + QStringLiteral("ARQ") + texto + QStringLiteral("/") + NomeArquivoBanco(texto);
    const QString temporario = banco + QStringLiteral(".demo");
    CriaBancoVazio(temporario, true);
    try {
        CarregaDadosDemo(temporario);
        if (!ajuste.isEmpty())
            ExecutaScript(temporario, ajuste);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    QFile::remove(banco);
    if (!QFile::rename(temporario, banco))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo: %1").arg(banco));
    return banco;
}

// The demo's previous year: the same municipality one year earlier. Every date of every table
// goes back a year (read from the system tables, so a new table needs nothing here), and so do
// the texts that hold a year: the exercise, the carried-over commitments' year, the journal's
// document year, bid and contract years, the year in decree and law numbers ("3.501/2018") and
// in descriptions. Codes that look like years (projects "2016", accounts) stay as they are.
// Older years go first, so that no text moves twice.
static const QString kRecuaUmAno = QStringLiteral(
    "SET TERM ^ ;\n"
    "EXECUTE BLOCK AS\n"
    "DECLARE tabela VARCHAR(63);\n"
    "DECLARE coluna VARCHAR(63);\n"
    "BEGIN\n"
    "  FOR SELECT TRIM(c.RDB$RELATION_NAME), TRIM(c.RDB$FIELD_NAME)\n"
    "      FROM RDB$RELATION_FIELDS c\n"
    "      JOIN RDB$RELATIONS t ON t.RDB$RELATION_NAME = c.RDB$RELATION_NAME\n"
    "      JOIN RDB$FIELDS d ON d.RDB$FIELD_NAME = c.RDB$FIELD_SOURCE\n"
    "      WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND t.RDB$VIEW_BLR IS NULL\n"
    "        AND d.RDB$COMPUTED_BLR IS NULL AND d.RDB$FIELD_TYPE IN (12, 35)\n"
    "      INTO :tabela, :coluna\n"
    "  DO\n"
    "    EXECUTE STATEMENT 'UPDATE \"' || tabela || '\" SET \"' || coluna || '\" = DATEADD(-1 YEAR TO \"' || coluna || '\")';\n"
    "END^\n"
    "EXECUTE BLOCK AS\n"
    "DECLARE ano INTEGER = 2000;\n"
    "DECLARE de VARCHAR(5);\n"
    "DECLARE para VARCHAR(5);\n"
    "BEGIN\n"
    "  WHILE (ano <= 2030) DO\n"
    "  BEGIN\n"
    "    de = '/' || ano;\n"
    "    para = '/' || (ano - 1);\n"
    "    UPDATE CADDECRETO SET DECRETO = REPLACE(DECRETO, :de, :para), LEI = REPLACE(LEI, :de, :para)\n"
    "      WHERE DECRETO CONTAINING :de OR LEI CONTAINING :de;\n"
    "    UPDATE DESALD SET DECRETO = REPLACE(DECRETO, :de, :para) WHERE DECRETO CONTAINING :de;\n"
    "    de = ano;\n"
    "    para = ano - 1;\n"
    "    UPDATE DESPES SET PRODU = REPLACE(PRODU, :de, :para) WHERE PRODU CONTAINING :de;\n"
    "    UPDATE CONDIA_TCE SET DISCRI = REPLACE(DISCRI, :de, :para) WHERE DISCRI CONTAINING :de;\n"
    "    UPDATE TCERS_CADASTRO SET OBS = REPLACE(OBS, :de, :para), OBS30 = REPLACE(OBS30, :de, :para)\n"
    "      WHERE OBS CONTAINING :de OR OBS30 CONTAINING :de;\n"
    "    ano = ano + 1;\n"
    "  END\n"
    "END^\n"
    "SET TERM ; ^\n"
    "UPDATE CADCLI SET MEXER = CAST(MEXER AS INTEGER) - 1 WHERE MEXER SIMILAR TO '[0-9]{4}';\n"
    "UPDATE DESPES SET ANO_RESTO = CAST(ANO_RESTO AS INTEGER) - 1 WHERE ANO_RESTO SIMILAR TO '[0-9]{4}';\n"
    "UPDATE CONDIA_TCE SET ANO_DOC = CAST(ANO_DOC AS INTEGER) - 1 WHERE ANO_DOC SIMILAR TO '[0-9]{4}';\n"
    "UPDATE CADLIC SET ANO = CAST(ANO AS INTEGER) - 1 WHERE ANO SIMILAR TO '[0-9]{4}';\n"
    "UPDATE CADLIC SET PROCESSO_ANO = CAST(PROCESSO_ANO AS INTEGER) - 1 WHERE PROCESSO_ANO SIMILAR TO '[0-9]{4}';\n"
    "UPDATE CONTRATOS SET ANO = CAST(ANO AS INTEGER) - 1 WHERE ANO SIMILAR TO '[0-9]{4}';\n");

QString CriaInstalacaoDemo(const QString &pasta)
{
    QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral(".")))
        throw Erro(QStringLiteral("Não foi possível criar a pasta: %1").arg(pasta));
    const QString base = QDir(dir.absolutePath()).absolutePath() + QLatin1Char('/');

    IniWindows kova;
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("ano"), QString::number(kAnoDemo));
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("DLL"), QString());
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("Servidor"), QString());
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("Caminho_Base_Dados"), base);
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("Diretorio_Servidor"), base);
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    kova.grava(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS"), QString());
    if (!kova.salva(base + QStringLiteral("Kova.ini")))
        throw Erro(QStringLiteral("Não foi possível gravar %1Kova.ini").arg(base));

    const QString banco = CriaBancoDemo(base, kAnoDemo, QString());
    const QString bancoAnterior = CriaBancoDemo(base, kAnoDemo - 1, kRecuaUmAno);

    // The municipality began with this program in the previous year: the year before that has
    // only the empty budget-table files its merge needs, under the prefeitura's header.
    QString nome, cnpj;
    ComConexaoTransitoria(bancoAnterior, [&](QSqlDatabase &db) {
        Consulta q(db);
        q.abre(QStringLiteral("select first 1 NOME, REPLACE(REPLACE(REPLACE(CGC,'.',''),'-',''),'/','') CNPJ "
                              "from TABEMPRESA order by case when TIPO = 1 then 0 else 1 end, EMPRESA"));
        if (!q.proxima())
            throw Erro(QStringLiteral("Nenhuma entidade no banco de demonstração."));
        nome = q.texto(QStringLiteral("NOME"));
        cnpj = q.texto(QStringLiteral("CNPJ"));
    });
    GravaTabelasSemAnoAnterior(base + QStringLiteral("ARQ") + QString::number(kAnoDemo - 2) + QStringLiteral("/PAD"),
                               kAnoDemo - 2, cnpj, nome);
    return banco;
}

// Copies of the demo's bids, with their lots, items, proposals, events and documents, and
// of its contracts, under new keys: every bid number (NUMLIC, NLICITACAO, NUMPRO), event and
// quotation key moves by k * 100000 and every contract code gets k in front, so the copies
// refer to each other as the originals do. Column lists come from the database itself.
static QString CopiasLicitacoes(const QString &banco, int fator)
{
    // Table, and the condition that picks the original rows.
    const QList<QPair<QString, QString>> tabelas = {
        {QStringLiteral("CADLIC"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADLICITACAO"), QStringLiteral("NLICITACAO < 100000")},
        {QStringLiteral("REGPRECO"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADLIC_SESSAO"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADLOTELIC"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADPROLIC"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADPROLIC_DETALHE"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADPRO_STATUS"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADPRO_PROPOSTA"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADPRO_FINAL"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("PROLIC"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("PROLICS"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CADORC"), QStringLiteral("ID_CADORC < 100000")},
        {QStringLiteral("FCADORC"), QStringLiteral("ID_CADORC < 100000")},
        {QStringLiteral("VCADORC"), QStringLiteral("ID_CADORC < 100000")},
        {QStringLiteral("LICITCOMISS"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("RECURSO_INTERPOSICAO_LIC"), QStringLiteral("NUMLIC < 100000")},
        {QStringLiteral("CONTRATOS"), QStringLiteral("CHAR_LENGTH(CODIGO) <= 7")},
        {QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("CHAR_LENGTH(CONTRATO) <= 7")},
        {QStringLiteral("CONTRATOSAPOSTILAMENTO"), QStringLiteral("CHAR_LENGTH(CONTRATO) <= 7")},
        {QStringLiteral("CONTRATOS_DOTACAO"), QStringLiteral("CHAR_LENGTH(CONTRATO) <= 7")},
        {QStringLiteral("CONTRATOSITEMLICIT"), QStringLiteral("CHAR_LENGTH(CONTRATO) <= 7")},
        {QStringLiteral("TCERS_EVENTO"), QStringLiteral("CODEVENTO < 100000")},
        {QStringLiteral("TCERS_DOCUMENTO"), QStringLiteral("CODEVENTO < 100000")},
    };
    const QStringList numeros = {QStringLiteral("NUMLIC"), QStringLiteral("NLICITACAO"), QStringLiteral("CODEVENTO"),
                                 QStringLiteral("ID_CADORC")};
    QString corpo;
    ComConexaoTransitoria(banco, [&](QSqlDatabase &db) {
        for (const auto &[tabela, originais] : tabelas) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                     "ORDER BY RDB$FIELD_POSITION"));
            q.addBindValue(tabela);
            if (!q.exec())
                throw ErroBanco(TextoErroBanco(q.lastError()));
            QStringList colunas, valores;
            while (q.next()) {
                const QString c = q.value(0).toString();
                colunas << c;
                // The bid's own number too: the copies are other bids in the files, not repeats.
                if (numeros.contains(c) || (tabela == QLatin1String("CADLIC") && c == QLatin1String("NUMPRO")))
                    valores << c + QStringLiteral(" + :k * 100000");
                else if (c == QLatin1String("CONTRATO") || (tabela == QLatin1String("CONTRATOS") && c == QLatin1String("CODIGO")))
                    valores << QStringLiteral("LPAD(CAST(:k AS VARCHAR(3)), 3, '0') || ") + c;
                else
                    valores << c;
            }
            corpo += QStringLiteral("    INSERT INTO %1 (%2)\n      SELECT %3 FROM %1 WHERE %4;\n")
                         .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), originais);
        }
    });
    return QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS\nDECLARE k INTEGER = 1;\nBEGIN\n  WHILE (k < %1) DO\n"
                          "  BEGIN\n%2    k = k + 1;\n  END\nEND^\nSET TERM ; ^\n")
        .arg(fator)
        .arg(corpo);
}

QString CriaInstalacaoGrande(const QString &pasta, int fator)
{
    const QString banco = CriaInstalacaoDemo(pasta);
    // Copies of the demo's execution and journal under new keys, in one block on the server
    // side; the journal copies keep their accounts, so the 82111 accounts of a group run grow.
    ExecutaScript(banco, QStringLiteral(
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS\n"
        "DECLARE k INTEGER = 1;\n"
        "BEGIN\n"
        "  WHILE (k < %1) DO\n"
        "  BEGIN\n"
        "    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO, CATEC, DESDOBRO, SUBDESDOBRO,\n"
        "        VINGRUPO, VINCODIGO, FRC, CPECULIAR, BALCO_CREDITO, NUMLIC, PROCLIC, ANO_RESTO, CODLO_ANT, CFPRO_ANT,\n"
        "        CATEC_ANT, PRODU)\n"
        "      SELECT PKEMP + :k * 10000, NEMPG + :k * 10000, FICHA, CODIF, DATAE, VADEM, REFORCO, CATEC, DESDOBRO,\n"
        "        SUBDESDOBRO, VINGRUPO, VINCODIGO, FRC, CPECULIAR, BALCO_CREDITO, NUMLIC, PROCLIC, ANO_RESTO, CODLO_ANT,\n"
        "        CFPRO_ANT, CATEC_ANT, PRODU FROM DESPES WHERE PKEMP < 10000;\n"
        "    INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU)\n"
        "      SELECT PKEMP + :k * 10000, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU FROM DESSUB WHERE PKEMP < 10000;\n"
        "    INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE)\n"
        "      SELECT PKEMP + :k * 10000, NUMSUB, NOTA, SERIE FROM NOTA WHERE PKEMP < 10000;\n"
        "    INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPGSEQ, DTLAN, CONTA, VALOR)\n"
        "      SELECT PKEMP + :k * 10000, NEMPG + :k * 10000, NUMSUB, ORDPGSEQ + :k * 10000, DTLAN, CONTA, VALOR\n"
        "      FROM RATEIO_PAGAMENTO WHERE PKEMP < 10000;\n"
        "    INSERT INTO RECEIT (PKREC, FICHA, DTREC, VAREC)\n"
        "      SELECT PKREC + :k * 100000, FICHA, DTREC, VAREC FROM RECEIT WHERE PKREC < 100000;\n"
        "    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, EVENTO, CHAVE, ANO_DOC, NDOC, DEBIT, CREDI,\n"
        "        FONCODIGO, ISF, DISCRI, SEQ_SAGRES)\n"
        "      SELECT SEQUENCIA + :k * 10000, UG, BALCO, DATAE, IE, EVENTO, CHAVE, ANO_DOC, NDOC, DEBIT, CREDI,\n"
        "        FONCODIGO, ISF, DISCRI, SEQ_SAGRES + :k * 10000 FROM CONDIA_TCE WHERE SEQUENCIA < 10000;\n"
        "    k = k + 1;\n"
        "  END\n"
        "END^\n"
        "SET TERM ; ^\n").arg(fator));
    ExecutaScript(banco, CopiasLicitacoes(banco, fator));
    return banco;
}

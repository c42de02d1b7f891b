/*
 * Builds Firebird database files and a demo installation by feeding SQL scripts to the isql tool
 * through its standard input. CriaBancoVazio creates a database holding the schema scripts from
 * the resources. CriaInstalacaoDemo writes a Kova.ini, builds the database, loads the demo scripts
 * and copies last year's text files. CriaInstalacaoGrande multiplies the demo rows on top of that.
 * Each database is built under a temporary name and renamed only after every script has succeeded,
 * so the final path never holds a half-built one; every failure is raised as Erro.
 */
#include "data/CriacaoBanco.h"

#include "common/Excecoes.h"
#include "data/Configuracao.h"
#include "data/IniWindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString kAnoDemo = QStringLiteral("2018");

// Quotes a value as an SQL string literal and doubles each quote inside it: a'b becomes 'a''b'.
// The path, user and password are spliced into CREATE DATABASE through it.
QString Citado(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The scripts of a folder of the resources, in name order, each followed by a COMMIT.
QString Scripts(const QString &pasta)
{
    // QDir::Name sorts by file name, so the names decide the order in which the scripts run; the
    // COMMIT after each one commits its work before the next script starts.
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

// Writes the whole script before closing the write channel, and the closed channel gives isql the
// end of its input. It then waits with no time limit. An abnormal exit, a nonzero code or any text
// on standard error counts as a failure, and that text goes into the message.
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

// Runs a script against an existing database file as the configured user. -b makes isql stop at
// the first error, and -ch UTF8 matches the toUtf8 bytes written by RodaIsql. The COMMIT added at
// the end keeps the work of the last script.
void ExecutaScript(const QString &arquivo, const QString &sql)
{
    const ConfiguracaoAcesso acesso = AcessoBanco();
    RodaIsql({QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
              QStringLiteral("-user"), acesso.usuario, arquivo},
             sql + QStringLiteral("\nCOMMIT;\n"));
}

// Creates a database holding the schema scripts and records kScriptSchema as NROSCRIPT in VERSAO.
// An existing file is an error unless substituir is set, in which case it is deleted first.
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
    // A leftover from an earlier failed run would make CREATE DATABASE fail, because Firebird does
    // not create a database over an existing file.
    QFile::remove(temporario);
    const ConfiguracaoAcesso acesso = AcessoBanco();
    // One isql session does the whole job. SET NAMES UTF8 declares the script text as UTF-8, while
    // the stored text uses WIN1252. The schema scripts then run on the attachment that CREATE
    // DATABASE opened, which is why no file argument is passed below.
    const QString sql = QStringLiteral("SET NAMES UTF8;\nCREATE DATABASE %1 USER %2 PASSWORD %3 "
                                       "PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n")
                            .arg(Citado(temporario), Citado(acesso.usuario), Citado(acesso.senha))
                        + Scripts(QStringLiteral(":/schema"))
                        + QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);\nCOMMIT;\n").arg(kScriptSchema);
    try {
        RodaIsql({QStringLiteral("-q"), QStringLiteral("-b")}, sql);
    } catch (...) {
        // Whatever isql left at the temporary path is deleted before the error is passed on.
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

// Last December's PAD files of the demo municipality, in PASTA/ARQ2017/PAD/: the folder a
// demo user gives as "Arquivos Auxiliares" so that the merged files find last year's lines.
// They are copied byte for byte from the resources (cp1252, CR LF, no line break after the
// trailer), never produced by the writers.
static void GravaArquivosAnteriores(const QString &base)
{
    // kAnoDemo 2018 gives anterior 2017, so destino is base + ARQ2017/PAD/. mkpath also creates
    // ARQ2017 when it is missing, and it succeeds when the folder already exists.
    const QString anterior = QString::number(kAnoDemo.toInt() - 1);
    const QString destino = base + QStringLiteral("ARQ") + anterior + QStringLiteral("/PAD/");
    if (!QDir().mkpath(destino))
        throw Erro(QStringLiteral("Não foi possível criar a pasta: %1").arg(destino));
    const QDir modelos(QStringLiteral(":/demo/anterior"));
    const QStringList nomes = modelos.entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
    if (nomes.isEmpty())
        throw Erro(QStringLiteral("Arquivos do exercício anterior não encontrados nos recursos."));
    for (const QString &nome : nomes) {
        QFile modelo(modelos.filePath(nome));
        QFile arquivo(destino + nome);
        // Comparing the bytes written with the model's size catches a short write. Truncate
        // replaces any file left by an earlier installation.
        if (!modelo.open(QIODevice::ReadOnly) || !arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || arquivo.write(modelo.readAll()) != modelo.size() || !arquivo.flush())
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo: %1").arg(destino + nome));
    }
}

// Turns a folder into a demo installation and returns the path of its database. Kova.ini comes
// first, then the database, then last year's files. A failure in the last step leaves the ini and
// the database already in place.
QString CriaInstalacaoDemo(const QString &pasta)
{
    QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral(".")))
        throw Erro(QStringLiteral("Não foi possível criar a pasta: %1").arg(pasta));
    // base is the absolute folder with a trailing slash, because the ini values and the paths
    // below are all built by plain concatenation.
    const QString base = QDir(dir.absolutePath()).absolutePath() + QLatin1Char('/');

    // The values are set on a fresh, empty INI, so the saved file holds only these seven keys.
    IniWindows kova;
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("ano"), kAnoDemo);
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("DLL"), QString());
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("Servidor"), QString());
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("Caminho_Base_Dados"), base);
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("Diretorio_Servidor"), base);
    kova.grava(QStringLiteral("KOVA"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    kova.grava(QStringLiteral("TCERS"), QStringLiteral("BLOCO_NOTAS"), QString());
    if (!kova.salva(base + QStringLiteral("Kova.ini")))
        throw Erro(QStringLiteral("Não foi possível gravar %1Kova.ini").arg(base));

    // The folder rule of that Kova.ini: base + "ARQ" + year + the database file.
    const QString banco = base + QStringLiteral("ARQ") + kAnoDemo + QStringLiteral("/KOVA") + kAnoDemo
                          + QStringLiteral(".FDB");
    // Example: base /x/demo/ gives banco /x/demo/ARQ2018/KOVA2018.FDB and temporario
    // KOVA2018.FDB.demo beside it, and CriaBancoVazio adds its own .criando while creating. The
    // data is loaded as a second step, so banco is replaced only once both the schema and the data
    // are in.
    const QString temporario = banco + QStringLiteral(".demo");
    // substituir is true so that a .demo left by an earlier failed run is cleared.
    CriaBancoVazio(temporario, true);
    try {
        CarregaDadosDemo(temporario);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so any earlier database at the final path
    // is removed just before the rename.
    QFile::remove(banco);
    if (!QFile::rename(temporario, banco))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo: %1").arg(banco));
    GravaArquivosAnteriores(base);
    return banco;
}

// Builds the demo installation, then multiplies its rows on the server. The block runs k from 1 to
// fator − 1, and each pass adds one copy with keys offset by k × 10000 (k × 100000 for RECEIT).
// Fator 3 gives offsets 10000 and 20000, three times the rows in all, while fator 1 or less adds
// nothing. The WHERE on the original key range copies only the demo rows, never earlier copies.
// SET TERM lets the block's own semicolons reach the server inside one statement.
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
    return banco;
}

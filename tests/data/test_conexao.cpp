// Locating and opening the year's database, the version gate and the lock dates, on real
// database files opened by the embedded engine.
#include "Fixtures.h"

#include "common/Excecoes.h"
#include "data/BaseDados.h"
#include "data/Conexao.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
// Title that every database-failure box in these tests must carry, in both the Kova.ini cases and
// the not-found cases.
const QString kTituloBase = QStringLiteral("Erro na Base de Dados");
// Main text shown for any way of not finding the database; the specific cause goes only into the
// box details, so the tests check the details on their own.
const QString kBaseNaoEncontrada = QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

// Builds the expected version-gate text for a database at script atual, with the minimum 10974
// fixed in the text and \r as the separator, matched exactly; for example Versao(9000) ends "O
// script atual do seu banco de dados é 9000.\rO módulo será finalizado!".
QString Versao(int atual)
{
    return QStringLiteral("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O MORVEL no mínimo "
                          "para o script 10974 !\rO script atual do seu banco de dados é %1.\rO módulo será finalizado!")
        .arg(atual);
}
} // namespace

class TesteConexao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function: clears the end-of-program request left by the failing cases
    // and resets the program folder, so one case's state never carries into the next case's
    // TerminoPedido() check.
    void cleanup()
    {
        LimpaTerminoPedido();
        DefinePastaPrograma(QString());
    }

    // A Kova.ini that is a pipe (reading it would wait for ever), a device (it never ends) or
    // a file too large to be one stops at once with the database message and the reason.
    void kovaIniQueNaoEArquivo_data()
    {
        // caso picks how Kova.ini is replaced in the test body: "fifo", "zero", or any other value
        // for the oversized file.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo"); // %1: the file
        const QString comum = QStringLiteral("O arquivo de configuração %1 não é um arquivo comum.");
        QTest::newRow("fifo") << "fifo" << comum;
        QTest::newRow("link para /dev/zero") << "zero" << comum;
        // The file opens with a valid section and key, so only its size, over the 1 MB named in
        // the message, can be the reason it is refused.
        QTest::newRow("grande demais") << "grande"
                                       << QStringLiteral("O arquivo de configuração %1 tem mais de 1 MB: não é um "
                                                         "arquivo de configuração.");
    }

    void kovaIniQueNaoEArquivo()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        InstalacaoTeste inst;
        const QString kova = inst.pasta() + QStringLiteral("Kova.ini");
        // The installation's own Kova.ini must go first, because mkfifo and QFile::link both fail
        // on a path that already exists.
        QVERIFY(QFile::remove(kova));
        if (caso == QLatin1String("fifo")) {
            // mkfifo must exit with 0; otherwise the test stops here instead of going on with a
            // plain file.
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {kova}), 0);
        } else if (caso == QLatin1String("zero")) {
            // A symbolic link to /dev/zero, so reading through it never reaches an end.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), kova));
        } else {
            QFile f(kova);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 2 * 1024 * 1024 = 2097152 spaces after the header, so the file is over 1 MB whatever
            // the header adds.
            f.write("[KOVA]\r\nano=2018\r\n" + QByteArray(2 * 1024 * 1024, ' '));
        }
        // Created before the call, so the box shown during it is recorded.
        GravadorMensagens msgs;
        Tdm tdm;
        // The timer turns a blocking read into a failure: a fifo with no writer, or /dev/zero,
        // would otherwise hang the test.
        QElapsedTimer relogio;
        relogio.start();
        // Failure must abort with AbortoSilencioso rather than return false.
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, tdm.VerificaVersaoBanco(true));
        QVERIFY(relogio.elapsed() < 5000);
        QCOMPARE(msgs.caixas.size(), 1);
        QCOMPARE(msgs.caixas[0].titulo, kTituloBase);
        QCOMPARE(msgs.caixas[0].texto, kBaseNaoEncontrada);
        // Details are two lines: the Kova.ini path, then the reason with its %1 filled by the same
        // path.
        QCOMPARE(msgs.caixas[0].detalhes,
                 QStringLiteral("Arquivo de configuração: ") + kova + QStringLiteral("\nMotivo: ") + motivo.arg(kova));
        // The failure also asks the program to end and leaves no connection open.
        QVERIFY(TerminoPedido());
        QVERIFY(!tdm.conexao().conectado());
    }

    void abreBancoDoAnoPelaRegraDePastas()
    {
        InstalacaoTeste inst;
        GravadorMensagens msgs;
        Tdm tdm;
        // The year's file must be reachable before the connection is tried, so a problem with the
        // installation shows here and not as a connection failure.
        QVERIFY(BaseDadosAcessivel(QStringLiteral("KOVA2018.FDB"), QStringLiteral("D")));
        QVERIFY(tdm.VerificaVersaoBanco(true));
        QVERIFY(tdm.conexao().conectado());
        // The database opened is exactly the installation's file, so the path built from Kova.ini
        // and the folder rule leads to inst.banco().
        QCOMPARE(tdm.conexao().banco(), inst.banco());
        QVERIFY(msgs.caixas.isEmpty());
    }

    // Every way of not finding the database gives the same message, asks the program to
    // end, and opens nothing; its details name the database and the real cause.
    void baseNaoEncontrada_data()
    {
        QTest::addColumn<QString>("caso");
        // Expected path on the first line of the details; where it holds %1, that is filled with
        // inst.pasta().
        QTest::addColumn<QString>("banco"); // %1: the installation folder
        QTest::addColumn<QString>("motivo");
        // Engine text that must appear somewhere in the details; it is matched with contains, not
        // on a fixed line.
        QTest::addColumn<QString>("motor"); // a line of the engine's text
        const QString naoExiste = QStringLiteral("O arquivo do banco de dados não existe.");
        const QString semArquivo = QStringLiteral("No such file or directory");
        // Without Kova.ini the path is the bare relative ARQ/KOVA.FDB with no installation folder,
        // so this row has no %1.
        QTest::newRow("sem Kova.ini") << "sem-kova" << "ARQ/KOVA.FDB" << naoExiste << semArquivo;
        // Without an ano key, neither the folder nor the file name carries a year.
        QTest::newRow("sem ano") << "sem-ano" << "%1ARQ/KOVA.FDB" << naoExiste << semArquivo;
        // Year 2031 builds ARQ2031/KOVA2031.FDB under the installation folder, a path the case
        // expects not to exist.
        QTest::newRow("pasta do ano inexistente") << "ano-errado" << "%1ARQ2031/KOVA2031.FDB" << naoExiste << semArquivo;
        QTest::newRow("arquivo ausente") << "sem-arquivo" << "%1ARQ2018/KOVA2018.FDB" << naoExiste << semArquivo;
        QTest::newRow("arquivo que nao e banco")
            << "lixo" << "%1ARQ2018/KOVA2018.FDB" << "O arquivo não é um banco de dados do Firebird desta versão."
            << "not a valid database";
        QTest::newRow("arquivo somente leitura")
            << "somente-leitura" << "%1ARQ2018/KOVA2018.FDB"
            << "O arquivo do banco de dados (ou a sua pasta) é somente leitura: o sistema precisa gravar nele."
            << "no permission for read-write access to database";
        QTest::newRow("em uso por outro programa")
            << "em-uso" << "%1ARQ2018/KOVA2018.FDB"
            << "O banco de dados está em uso por outro programa que o abriu sem servidor."
            << "Database already opened with engine instance, incompatible with current";
        QTest::newRow("servidor desligado")
            << "servidor" << "127.0.0.1/1:%1ARQ2018/KOVA2018.FDB"
            << "O servidor de banco de dados não respondeu: está desligado, o endereço ou a porta estão errados, ou "
               "a rede está fora do ar."
            << "Failed to establish a connection.";
    }

    void baseNaoEncontrada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, banco);
        QFETCH(QString, motivo);
        QFETCH(QString, motor);
        InstalacaoTeste inst;
        // Declared outside the branches, so in the em-uso case the started process lives to the
        // end of the test and holds the database while VerificaVersaoBanco runs.
        QProcess outroPrograma;
        // Removes the immutable flag in its destructor, so the file is writable again even when a
        // QVERIFY or QCOMPARE returns early; an empty arquivo means there is nothing to undo.
        struct Libera
        {
            QString arquivo;
            ~Libera()
            {
                if (!arquivo.isEmpty())
                    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), arquivo});
            }
        } libera;
        if (caso == QLatin1String("sem-kova")) {
            QVERIFY(QFile::remove(inst.pasta() + QStringLiteral("Kova.ini")));
        } else if (caso == QLatin1String("sem-ano")) {
            // Kova.ini is rewritten with the path key alone, leaving out ano.
            inst.escreveKova({{QStringLiteral("Caminho_Base_Dados"), inst.pasta()}});
        } else if (caso == QLatin1String("ano-errado")) {
            inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2031")},
                              {QStringLiteral("Caminho_Base_Dados"), inst.pasta()}});
        } else if (caso == QLatin1String("sem-arquivo")) {
            // Kova.ini stays valid; only the database file is taken away.
            QVERIFY(QFile::remove(inst.banco()));
        } else if (caso == QLatin1String("lixo")) {
            // Replaced by 40000 bytes of 'x': the file exists but is not a database.
            QVERIFY(QFile::remove(inst.banco()));
            QFile f(inst.banco());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(40000, 'x'));
        } else if (caso == QLatin1String("somente-leitura")) {
            // Even root cannot write an immutable file.
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), inst.banco()}) != 0)
                QSKIP("this file system has no immutable flag");
            // Set only after chattr +i succeeded, so the destructor undoes only what was done.
            libera.arquivo = inst.banco();
        } else if (caso == QLatin1String("em-uso")) {
            // Another program's embedded engine holds the file while it runs.
            outroPrograma.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                                            QStringLiteral("KOVAUSR8"), inst.banco()});
            QVERIFY(outroPrograma.waitForStarted());
            // A query is sent and its answer awaited, so the other engine really holds the file
            // before Tdm tries; waiting only for the start could let Tdm open it first.
            outroPrograma.write("SELECT 1 FROM RDB$DATABASE;\n");
            QVERIFY(outroPrograma.waitForReadyRead(10000));
        } else {
            // Nothing listens on this port of the loopback.
            inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                              {QStringLiteral("Servidor"), QStringLiteral("127.0.0.1/1")},
                              {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                              {QStringLiteral("Caminho_Base_Dados"), inst.pasta()}});
        }
        GravadorMensagens msgs;
        Tdm tdm;
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, tdm.VerificaVersaoBanco(true));
        QCOMPARE(msgs.caixas.size(), 1);
        QCOMPARE(msgs.caixas[0].titulo, kTituloBase);
        QCOMPARE(msgs.caixas[0].texto, kBaseNaoEncontrada);
        QCOMPARE(msgs.caixas[0].icone, Icone::Erro);
        // Details are split into lines, in this order: path, reason, engine message.
        const QStringList detalhes = msgs.caixas[0].detalhes.split(QLatin1Char('\n'));
        // Rows without %1 are used as they stand, since QString::arg on a string with no
        // placeholder warns and leaves it unchanged.
        const QString caminho = banco.contains(QLatin1String("%1")) ? banco.arg(inst.pasta()) : banco;
        QCOMPARE(detalhes.value(0), QStringLiteral("Banco de dados: ") + caminho);
        QCOMPARE(detalhes.value(1), QStringLiteral("Motivo: ") + motivo);
        // Only the prefix of the third line is fixed, because the engine's own wording follows it;
        // the motor column is checked against the whole details.
        QVERIFY2(detalhes.value(2).startsWith(QStringLiteral("Mensagem do Firebird: ")), qPrintable(detalhes.value(2)));
        QVERIFY2(msgs.caixas[0].detalhes.contains(motor), qPrintable(msgs.caixas[0].detalhes));
        QVERIFY(TerminoPedido());
        QVERIFY(!tdm.conexao().conectado());
        // Closing the input ends the other program's isql session, with up to 5 s to finish; in
        // the other cases no process was started and these calls do nothing.
        outroPrograma.closeWriteChannel();
        outroPrograma.waitForFinished(5000);
    }

    void portaoDeVersao_data()
    {
        QTest::addColumn<int>("script");
        QTest::addColumn<bool>("aprovado");
        // 10973 and 10974 sit on either side of the minimum in the message: one below is refused,
        // and the minimum itself is accepted.
        QTest::newRow("10973 recusa") << 10973 << false;
        QTest::newRow("10974 aceita") << 10974 << true;
        QTest::newRow("mais novo aceita") << 11500 << true;
        QTest::newRow("antigo recusa") << 9000 << false;
    }

    void portaoDeVersao()
    {
        QFETCH(int, script);
        QFETCH(bool, aprovado);
        InstalacaoTeste inst;
        // The database's script number is set before Tdm is built, so the gate reads this value.
        inst.executa(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = ?"), {script});
        GravadorMensagens msgs;
        Tdm tdm;
        // The result equals aprovado both with and without the flag; the flag only decides whether
        // the refusal box appears.
        QCOMPARE(tdm.VerificaVersaoBanco(true), aprovado);
        if (aprovado) {
            QVERIFY(msgs.caixas.isEmpty());
        } else {
            QCOMPARE(msgs.caixas.size(), 1);
            QCOMPARE(msgs.caixas[0].titulo, QStringLiteral("Atenção"));
            // The box text carries the database's actual script, for example 9000 through
            // Versao(9000).
            QCOMPARE(msgs.caixas[0].texto, Versao(script));
            QCOMPARE(msgs.caixas[0].icone, Icone::Informacao);
        }
        // Without the flag the gate says nothing.
        msgs.caixas.clear();
        QCOMPARE(tdm.VerificaVersaoBanco(false), aprovado);
        QVERIFY(msgs.caixas.isEmpty());
    }

    void exercicioAtual()
    {
        InstalacaoTeste inst;
        // Row with MEXER '2018', which the Tdm method and the free function LeExercicio must both
        // read on the same connection.
        inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2018', 'X')"));
        Tdm tdm;
        QCOMPARE(tdm.LeExercicioAtual(), QStringLiteral("2018"));
        QCOMPARE(LeExercicio(tdm.conexao()), QStringLiteral("2018"));
    }

    void travasDaEntidade()
    {
        InstalacaoTeste inst;
        // Entity 5 has TRAVA 2018-03-31 and TRAVADIARIO 2018-02-28, stored as dates and returned
        // as dd/MM/yyyy.
        inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO) "
                                    "VALUES (5, 'FUNDO', '2018-03-31', '2018-02-28', 3)"));
        Tdm tdm;
        // "TRA" returns and clears TRAVA, and "TDO" does the same for TRAVADIARIO; leTravas then
        // shows both empty.
        QCOMPARE(tdm.DestravaEntidade(QStringLiteral("TRA"), QStringLiteral("5")), QStringLiteral("31/03/2018"));
        QCOMPARE(tdm.DestravaEntidade(QStringLiteral("TDO"), QStringLiteral("5")), QStringLiteral("28/02/2018"));
        // Reads both lock columns of entity 5 through a new Consulta on Tdm's connection, joined
        // by '|', so "|" means neither column has a value.
        auto leTravas = [&] {
            Consulta q(tdm.conexao());
            q.abre(QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 5"));
            q.proxima();
            return q.texto(QStringLiteral("TRAVA")) + QLatin1Char('|') + q.texto(QStringLiteral("TRAVADIARIO"));
        };
        QCOMPARE(leTravas(), QStringLiteral("|"));
        // A second release has nothing to clear.
        QCOMPARE(tdm.DestravaEntidade(QStringLiteral("TRA"), QStringLiteral("5")), QString());

        // A saved date is accepted with or without a 00:00:00 time, and both come back as plain
        // dates.
        tdm.RestauraTravaEntidade(QStringLiteral("TRA"), QStringLiteral("5"), QStringLiteral("31/03/2018"));
        tdm.RestauraTravaEntidade(QStringLiteral("TDO"), QStringLiteral("5"), QStringLiteral("28/02/2018 00:00:00"));
        QCOMPARE(leTravas(), QStringLiteral("31/03/2018|28/02/2018"));

        // Someone moved the lock later meanwhile: it stays where they put it.
        inst.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2018-06-30' WHERE EMPRESA = 5"));
        // The restore leaves alone a lock that is now later than the saved date: 30/06 stays over
        // 31/03.
        tdm.RestauraTravaEntidade(QStringLiteral("TRA"), QStringLiteral("5"), QStringLiteral("31/03/2018"));
        // An empty saved date restores nothing.
        tdm.RestauraTravaEntidade(QStringLiteral("TDO"), QStringLiteral("5"), QString());
        QCOMPARE(leTravas(), QStringLiteral("30/06/2018|28/02/2018"));

        // A code that is not a number never reaches the database.
        QVERIFY_THROWS_EXCEPTION(ErroConversao, tdm.DestravaEntidade(QStringLiteral("TRA"), QStringLiteral("5 OR 1=1")));
    }

    // CHAR values come back at their declared length, accents and all; texts with an
    // apostrophe or letters outside ASCII travel as parameters, unchanged.
    void textosVoltamComoGravados()
    {
        InstalacaoTeste inst;
        // A CHAR(6) to check padding, a VARCHAR for the quoted text, and a NUMERIC(14,2) for
        // cents.
        inst.executa(QStringLiteral("CREATE TABLE T_CHAR (C CHAR(6), V VARCHAR(20), N NUMERIC(14,2))"));
        Tdm tdm;
        Consulta q(tdm.conexao());
        // Values are bound as ? parameters; the apostrophes in V would break a query built as
        // text, and the round trip checks they are stored unchanged.
        q.executa(QStringLiteral("INSERT INTO T_CHAR VALUES (?, ?, ?)"),
                  {QStringLiteral("Ação"), QStringLiteral("D'Ávila ' OR ''='"), QStringLiteral("-150.25")});
        // Round amounts come from the driver in exponent form; the data layer gives them exactly.
        q.abre(QStringLiteral("SELECT CAST(200000 AS NUMERIC(15,2)) A, CAST(-1234567000000 AS NUMERIC(18,2)) B "
                              "FROM RDB$DATABASE"));
        QVERIFY(q.proxima());
        // 200000 comes back with no exponent and no decimals; centavos gives 200000 × 100 =
        // 20000000.
        QCOMPARE(q.texto(QStringLiteral("A")), QStringLiteral("200000"));
        QCOMPARE(q.centavos(QStringLiteral("A")), qint64(20000000));
        QCOMPARE(q.texto(QStringLiteral("B")), QStringLiteral("-1234567000000"));
        q.abre(QStringLiteral("SELECT C, V, N, CAST(NULL AS CHAR(3)) X FROM T_CHAR WHERE V = ?"),
               {QStringLiteral("D'Ávila ' OR ''='")});
        QVERIFY(q.proxima());
        // "Ação" has 4 characters and is padded with 2 spaces to the declared 6, so the length
        // counts characters, not UTF-8 bytes.
        QCOMPARE(q.texto(QStringLiteral("C")), QStringLiteral("Ação  "));
        QCOMPARE(q.texto(QStringLiteral("V")), QStringLiteral("D'Ávila ' OR ''='"));
        // -150.25 read as -15025 cents.
        QCOMPARE(q.centavos(QStringLiteral("N")), qint64(-15025));
        // A null CHAR(3) reads as nulo, and texto gives an empty QString, not three spaces.
        QVERIFY(q.nulo(QStringLiteral("X")));
        QCOMPARE(q.texto(QStringLiteral("X")), QString());
        // Exactly one row matched the parameter.
        QVERIFY(!q.proxima());
    }

    void erroDoServidorViraErroBanco()
    {
        InstalacaoTeste inst;
        Tdm tdm;
        Consulta q(tdm.conexao());
        try {
            // NADA is not a column of VERSAO, so the server refuses the query.
            q.abre(QStringLiteral("SELECT NADA FROM VERSAO"));
            // Reached only when abre did not throw.
            QFAIL("no error");
        } catch (const ErroBanco &e) {
            // The server's own text reaches the caller in ErroBanco's mensagem.
            QVERIFY2(e.mensagem().contains(QStringLiteral("Column unknown")), qPrintable(e.mensagem()));
        }
    }
};

QTEST_GUILESS_MAIN(TesteConexao)
#include "test_conexao.moc"

// The system calls behind common/Plataforma on this system: only regular files are opened
// (a FIFO is refused without blocking), a rename never replaces a file already there.
#include "common/Plataforma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>

namespace {
// Writes the bytes to the path, truncating any earlier file. A QVERIFY or QCOMPARE failing here
// records the failure and returns from this helper only, so the calling test goes on to its own
// checks.
void Grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(conteudo), conteudo.size());
}

// Reads back the whole file. When it cannot be opened, it returns the text "(ilegível)" instead,
// so a missing file compares unequal to any expected content rather than failing inside the
// helper.
QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)");
}
} // namespace

class TestePlataforma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The size of 18 is the two lines "linha 1\r\n" and "linha 2\r\n" of 9 bytes each, with the CR
    // bytes kept as written.
    void arquivoRegularAberto()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("BREC_ANT.TXT"));
        Grava(caminho, "linha 1\r\nlinha 2\r\n");
        QFile f;
        QCOMPARE(Plataforma::AbreArquivoRegular(f, caminho), Plataforma::AberturaRegular::Aberta);
        QCOMPARE(f.size(), qint64(18));
        QCOMPARE(f.readAll(), QByteArray("linha 1\r\nlinha 2\r\n"));
    }

    // A missing path and a directory both come back as NaoRegular, and in neither case is the
    // QFile left open, so a caller holds no handle after a refusal.
    void ausenteOuPastaRecusados()
    {
        QTemporaryDir pasta;
        QFile ausente;
        QCOMPARE(Plataforma::AbreArquivoRegular(ausente, pasta.filePath(QStringLiteral("nada.txt"))),
                 Plataforma::AberturaRegular::NaoRegular);
        QVERIFY(!ausente.isOpen());
        QFile diretorio;
        QCOMPARE(Plataforma::AbreArquivoRegular(diretorio, pasta.path()), Plataforma::AberturaRegular::NaoRegular);
        QVERIFY(!diretorio.isOpen());
    }

    // No writer on the FIFO: an ordinary open would wait for one forever.
    void fifoRecusadoSemEsperar()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("fila"));
        // Creates the FIFO with owner-only mode 0600; mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
        QElapsedTimer relogio;
        // The timer starts just before the call, so the bound below measures only
        // AbreArquivoRegular.
        relogio.start();
        QFile f;
        QCOMPARE(Plataforma::AbreArquivoRegular(f, caminho), Plataforma::AberturaRegular::NaoRegular);
        QVERIFY(!f.isOpen());
        QVERIFY(relogio.elapsed() < 2000);
    }

    void renomeiaParaNomeLivre()
    {
        QTemporaryDir pasta;
        const QString de = pasta.filePath(QStringLiteral(".pacote.tmp"));
        const QString para = pasta.filePath(QStringLiteral("PAD.zip"));
        Grava(de, "novo");
        // erro starts at -1; after a successful rename this test does not read it.
        int erro = -1;
        QCOMPARE(Plataforma::RenomeiaSemSubstituir(de, para, erro), Plataforma::Renomeacao::Feita);
        QVERIFY(!QFile::exists(de));
        QCOMPARE(Le(para), QByteArray("novo"));
    }

    // With the destination taken, the result is NomeOcupado, and both files keep their own bytes:
    // neither one is replaced nor lost.
    void nomeOcupadoNaoESubstituido()
    {
        QTemporaryDir pasta;
        const QString de = pasta.filePath(QStringLiteral(".pacote.tmp"));
        const QString para = pasta.filePath(QStringLiteral("PAD.zip"));
        Grava(de, "novo");
        Grava(para, "guardado");
        int erro = -1;
        QCOMPARE(Plataforma::RenomeiaSemSubstituir(de, para, erro), Plataforma::Renomeacao::NomeOcupado);
        QCOMPARE(Le(de), QByteArray("novo"));
        QCOMPARE(Le(para), QByteArray("guardado"));
    }

    void renomeiaEmPastaAusenteFalha()
    {
        QTemporaryDir pasta;
        const QString de = pasta.filePath(QStringLiteral(".pacote.tmp"));
        Grava(de, "novo");
        // erro starts at 0, so the comparison with ENOENT shows the call wrote it. The missing
        // parent folders make the rename fail without touching the source.
        int erro = 0;
        QCOMPARE(Plataforma::RenomeiaSemSubstituir(de, pasta.filePath(QStringLiteral("nao/existe/PAD.zip")), erro),
                 Plataforma::Renomeacao::Falha);
        QCOMPARE(erro, ENOENT);
        QCOMPARE(Le(de), QByteArray("novo"));
    }

    void gravaNoDisco()
    {
        QTemporaryDir pasta;
        QFile f(pasta.filePath(QStringLiteral("pacote")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("conteudo"), qint64(8));
        // The flush moves Qt's buffered 8 bytes to the descriptor before GravaNoDisco is asked to
        // commit them.
        QVERIFY(f.flush());
        QVERIFY(Plataforma::GravaNoDisco(f));
    }
};

// Runs every private slot as a test without creating a GUI application.
QTEST_GUILESS_MAIN(TestePlataforma)
#include "test_plataforma.moc"

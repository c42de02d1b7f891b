// The court file writer when the disk fills up: an error, and neither the court's file
// name nor a temporary file left behind.
#include "common/Cp1252.h"
#include "common/Excecoes.h"
#include "common/ArquivoTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <csignal>
#include <sys/resource.h>

namespace {
// Files of this process cannot grow past the limit while it lives, as on a full disk.
class LimiteTamanho
{
public:
    explicit LimiteTamanho(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of the signal's default end
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        rlimit limite = m_anterior;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTamanho() { setrlimit(RLIMIT_FSIZE, &m_anterior); }

private:
    rlimit m_anterior{};
};
QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void Grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

const QByteArray kVelho = "arquivo de uma geracao anterior";
} // namespace

class TesteArquivo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The earlier run's file stays whole until the new one is complete, then the new one
    // takes its name; nothing else is left in the folder.
    void gravaComCrLfECp1252()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ORGAO.TXT"));
        Grava(caminho, kVelho);
        ArquivoTexto arquivo(caminho);
        arquivo.escreveLinha(QStringLiteral("ÓRGÃO €"));
        arquivo.escreve(QStringLiteral("FINALIZADOR0000000001"));
        QCOMPARE(Le(caminho), kVelho);
        arquivo.conclui();
        QCOMPARE(Le(caminho), QByteArray("\xd3RG\xc3O \x80\r\nFINALIZADOR0000000001"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("ORGAO.TXT")}));
    }

    // A file abandoned half way (a cancelled run, a failed query) leaves the earlier file
    // as it was and no temporary file.
    void abandonadoMantemAnterior()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("EMPENHO.txt"));
        Grava(caminho, kVelho);
        {
            ArquivoTexto arquivo(caminho);
            arquivo.escreveLinha(QString(700, QLatin1Char('9')));
        }
        QCOMPARE(Le(caminho), kVelho);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("EMPENHO.txt")}));
    }

    void discoCheio()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("EMPENHO.txt"));
        Grava(caminho, kVelho);
        QString mensagem;
        {
            LimiteTamanho limite(4096);
            try {
                ArquivoTexto arquivo(caminho);
                for (int i = 0; i < 200; ++i)
                    arquivo.escreveLinha(QString(700, QLatin1Char('9')));
                arquivo.conclui();
            } catch (const Erro &e) {
                mensagem = e.mensagem();
            }
        }
        QCOMPARE(mensagem, QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio.").arg(caminho));
        QCOMPARE(Le(caminho), kVelho);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("EMPENHO.txt")}));
    }

    // A full disk is said in the user's words wherever a file is written (the court files, the
    // archived package), whatever the system's language.
    void discoCheioEmPortugues()
    {
        for (const int erro : {ENOSPC, EDQUOT, EFBIG})
            QCOMPARE(MotivoFalhaGravacao(erro), QStringLiteral("o disco está cheio."));
    }

    // Nothing is written through a link: a link under the final name is refused, and a link
    // planted under a temporary-looking name is never opened.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("nome final") << "EMPENHO.txt" << true;
        QTest::newRow("nome parcial") << "EMPENHO.txt.parcial" << false;
    }

    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, recusado);
        QTemporaryDir dir, outro;
        const QString alvo = outro.filePath(QStringLiteral("senhas"));
        Grava(alvo, "segredo");
        QVERIFY(QFile::link(alvo, dir.filePath(link)));
        const QString caminho = dir.filePath(QStringLiteral("EMPENHO.txt"));
        QString mensagem;
        try {
            ArquivoTexto arquivo(caminho);
            arquivo.escreve(QStringLiteral("FINALIZADOR0000000000"));
            arquivo.conclui();
        } catch (const Erro &e) {
            mensagem = e.mensagem();
        }
        QCOMPARE(Le(alvo), QByteArray("segredo"));
        if (recusado) {
            QCOMPARE(mensagem, QStringLiteral("O arquivo %1 é um link simbólico e não será gravado. Remova-o e gere "
                                              "novamente.")
                                   .arg(caminho));
            QVERIFY(QFileInfo(caminho).isSymLink());
        } else {
            QCOMPARE(mensagem, QString());
            QVERIFY(!QFileInfo(caminho).isSymLink());
            QCOMPARE(Le(caminho), QByteArray("FINALIZADOR0000000000"));
        }
    }

    // A batch of documents: no final name changes before it is concluded; then each file
    // has its name and its bytes (an earlier file of that name replaced), nothing else is
    // left, and the files are readable by others like any file the program leaves.
    void loteConcluido()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("Contrato_0021_18_1.pdf"));
        const QString b = dir.filePath(QStringLiteral("Comissao 1.pdf"));
        Grava(a, kVelho);
        LoteArquivos lote;
        lote.grava(a, QByteArray("%PDF-1\x00\xff", 9));
        lote.grava(b, "segundo");
        QCOMPARE(Le(a), kVelho);
        QCOMPARE(Le(b), QByteArray("<ausente>"));
        lote.conclui();
        QCOMPARE(Le(a), QByteArray("%PDF-1\x00\xff", 9));
        QCOMPARE(Le(b), QByteArray("segundo"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Comissao 1.pdf"), QStringLiteral("Contrato_0021_18_1.pdf")}));
        QVERIFY(QFileInfo(b).permissions().testFlag(QFileDevice::ReadOther));
    }

    // A batch dropped before its end (a cancelled run) leaves the folder as it was.
    void loteAbandonado()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("ata.pdf"));
        Grava(a, kVelho);
        {
            LoteArquivos lote;
            lote.grava(a, "novo");
            lote.grava(dir.filePath(QStringLiteral("edital.pdf")), "novo");
        }
        QCOMPARE(Le(a), kVelho);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("ata.pdf")}));
    }

    // A link under a document's name is refused; what it points to is untouched.
    void loteRecusaLink()
    {
        QTemporaryDir dir, outro;
        const QString alvo = outro.filePath(QStringLiteral("senhas"));
        Grava(alvo, "segredo");
        const QString caminho = dir.filePath(QStringLiteral("ata.pdf"));
        QVERIFY(QFile::link(alvo, caminho));
        LoteArquivos lote;
        QVERIFY_THROWS_EXCEPTION(Erro, lote.grava(caminho, "novo"));
        lote.conclui();
        QCOMPARE(Le(alvo), QByteArray("segredo"));
        QVERIFY(QFileInfo(caminho).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TesteArquivo)
#include "test_arquivo.moc"

// The court file writer when the disk fills up: an error, and neither the court's file
// name nor a temporary file left behind.
#include "common/Cp1252.h"
#include "common/Excecoes.h"
#include "pad/ArquivoTexto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
} // namespace

class TesteArquivo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gravaComCrLfECp1252()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("ORGAO.TXT"));
        {
            QFile antigo(caminho);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("arquivo de uma geracao anterior");
        }
        ArquivoTexto arquivo(caminho);
        // The earlier run's file is gone as soon as the new one starts.
        QVERIFY(!QFile::exists(caminho));
        arquivo.escreveLinha(QStringLiteral("ÓRGÃO €"));
        arquivo.escreve(QStringLiteral("FINALIZADOR0000000001"));
        arquivo.conclui();
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xd3RG\xc3O \x80\r\nFINALIZADOR0000000001"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("ORGAO.TXT")}));
    }

    void abandonadoNaoDeixaArquivo()
    {
        QTemporaryDir dir;
        {
            ArquivoTexto arquivo(dir.filePath(QStringLiteral("EMPENHO.txt")));
            arquivo.escreveLinha(QStringLiteral("cabecalho"));
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void discoCheio()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("EMPENHO.txt"));
        bool falhou = false;
        {
            LimiteTamanho limite(4096);
            try {
                ArquivoTexto arquivo(caminho);
                for (int i = 0; i < 200; ++i)
                    arquivo.escreveLinha(QString(700, QLatin1Char('9')));
                arquivo.conclui();
            } catch (const Erro &e) {
                falhou = true;
                QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + caminho),
                         qPrintable(e.mensagem()));
            }
        }
        QVERIFY(falhou);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TesteArquivo)
#include "test_arquivo.moc"

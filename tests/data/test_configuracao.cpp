// Kova.ini reading, the folder rules, native paths and exact amounts: no database needed.
#include "common/funcoes.h"
#include "Fixtures.h"

#include "common/Cp1252.h"
#include "common/Excecoes.h"
#include "data/Configuracao.h"
#include "data/Consulta.h"
#include "data/IniWindows.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

class TesteConfiguracao : public QObject
{
    Q_OBJECT

private:
    // Writes raw bytes, so tests control the line ends and CP1252 bytes exactly; a failed open
    // marks the test failed but returns only from this helper.
    static void escreve(const QString &caminho, const QByteArray &conteudo)
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

private Q_SLOTS:
    // APPDATA is cleared before each test, so only the PastaIni tests, which set it themselves,
    // have a per-user folder.
    void init() { qunsetenv("APPDATA"); }
    void cleanup() { DefinePastaPrograma(QString()); }

    void iniComSemanticaWindows()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("Kova.ini"));
        // Lowercase section, uppercase key, CRLF line ends, backslashes in a value, and the CP1252
        // bytes 0xe3 and 0xe9 in Nome.
        escreve(caminho, "[kova]\r\nANO=2018\r\nCaminho_Base_Dados=C:\\KOVA_8\\Cidades\\X\\\r\n"
                         "Nome=S\xe3o Jos\xe9\r\n");
        IniWindows ini;
        QVERIFY(ini.carrega(caminho));
        // Section and key names match without regard to case: KOVA finds [kova] and ano finds ANO.
        QCOMPARE(ini.le(QStringLiteral("KOVA"), QStringLiteral("ano")), QStringLiteral("2018"));
        // The trailing backslash is kept as written.
        QCOMPARE(ini.le(QStringLiteral("Kova"), QStringLiteral("caminho_base_dados")),
                 QStringLiteral("C:\\KOVA_8\\Cidades\\X\\"));
        // The bytes 0xe3 and 0xe9 are read as ã and é.
        QCOMPARE(ini.le(QStringLiteral("KOVA"), QStringLiteral("Nome")), QStringLiteral("São José"));
        // A missing key gives the default passed as the third argument.
        QCOMPARE(ini.le(QStringLiteral("KOVA"), QStringLiteral("Servidor"), QStringLiteral("x")), QStringLiteral("x"));
    }

    void iniGravadoVoltaIgual()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("TCERSPARAM.INI"));
        IniWindows ini;
        ini.grava(QStringLiteral("TCERS"), QStringLiteral("CAMINHO"), QStringLiteral("C:\\Saída\\PAD\\"));
        QVERIFY(ini.salva(caminho));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Saved form: the section, then "key = value" with spaces round =, CRLF, and í as the
        // single CP1252 byte 0xed; the literal is split after \xed so the hex escape does not
        // swallow "da".
        QCOMPARE(f.readAll(), QByteArray("[TCERS]\r\nCAMINHO = C:\\Sa\xed" "da\\PAD\\\r\n"));
        IniWindows relido;
        QVERIFY(relido.carrega(caminho));
        // Read back with lowercase names, the value is the same.
        QCOMPARE(relido.le(QStringLiteral("tcers"), QStringLiteral("caminho")), QStringLiteral("C:\\Saída\\PAD\\"));
    }

    void pastaConfigurada_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("so");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado");
        // An empty Servidor marks a local installation.
        const QString local;
        // Locally, B and D both lead to the folder of the configured year, ARQ2018.
        QTest::newRow("B local") << local << "" << "B" << "C:\\KOVA_8\\Cidades\\X\\ARQ2018\\";
        QTest::newRow("D local") << local << "" << "D" << "C:\\KOVA_8\\Cidades\\X\\ARQ2018\\";
        // A goes back one year to ARQ2017, and a digit after A goes back that many years: BA3 →
        // 2015, DA2 → 2016; "da" shows the code is read without regard to case.
        QTest::newRow("BA local") << local << "" << "BA" << "C:\\KOVA_8\\Cidades\\X\\ARQ2017\\";
        QTest::newRow("DA local") << local << "" << "da" << "C:\\KOVA_8\\Cidades\\X\\ARQ2017\\";
        QTest::newRow("BA3 local") << local << "" << "BA3" << "C:\\KOVA_8\\Cidades\\X\\ARQ2015\\";
        QTest::newRow("DA2 local") << local << "" << "DA2" << "C:\\KOVA_8\\Cidades\\X\\ARQ2016\\";
        // With a server, B codes give "server:" plus Caminho_Base_Dados, while D codes use the
        // Diretorio_Servidor UNC path.
        QTest::newRow("B servidor") << "SRV" << "" << "B" << "SRV:D:\\Bases\\ARQ2018\\";
        QTest::newRow("BA servidor") << "SRV" << "WINDOWS" << "BA" << "SRV:D:\\Bases\\ARQ2017\\";
        QTest::newRow("D servidor") << "SRV" << "" << "D" << "\\\\SRV\\Bases\\ARQ2018\\";
        QTest::newRow("DA3 servidor") << "SRV" << "" << "DA3" << "\\\\SRV\\Bases\\ARQ2015\\";
        // With SO_Servidor LINUX, B codes end with '/' instead of '\' while keeping the Windows
        // part of Caminho_Base_Dados; D codes are unchanged.
        QTest::newRow("B linux") << "SRV" << "LINUX" << "B" << "SRV:D:\\Bases\\ARQ2018/";
        QTest::newRow("BA linux") << "SRV" << "LINUX" << "BA" << "SRV:D:\\Bases\\ARQ2017/";
        QTest::newRow("D linux") << "SRV" << "LINUX" << "D" << "\\\\SRV\\Bases\\ARQ2018\\";
    }

    void pastaConfigurada()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, so);
        QFETCH(QString, codigo);
        QFETCH(QString, esperado);
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        QMap<QString, QString> chaves{{QStringLiteral("Ano"), QStringLiteral("2018")},
                                      {QStringLiteral("Servidor"), servidor}};
        // SO_Servidor is written only when a row gives one, so rows with "" test a Kova.ini
        // without the key.
        if (!so.isEmpty())
            chaves.insert(QStringLiteral("SO_Servidor"), so);
        // Local rows use only Caminho_Base_Dados; server rows add Diretorio_Servidor, which the D
        // codes use.
        if (servidor.isEmpty()) {
            chaves.insert(QStringLiteral("Caminho_Base_Dados"), QStringLiteral("C:\\KOVA_8\\Cidades\\X\\"));
        } else {
            chaves.insert(QStringLiteral("Caminho_Base_Dados"), QStringLiteral("D:\\Bases\\"));
            chaves.insert(QStringLiteral("Diretorio_Servidor"), QStringLiteral("\\\\SRV\\Bases\\"));
        }
        inst.escreveKova(chaves);
        QCOMPARE(PastaConfigurada(codigo), esperado);
    }

    // A window's size as kept in TCERSPARAM.INI; a text that is no size is no size.
    void tamanhoGuardado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QSize>("esperado");
        QTest::newRow("guardado") << "900x500" << QSize(900, 500);
        // Spaces around the numbers and the x are accepted.
        QTest::newRow("com brancos") << " 1024 x 700 " << QSize(1024, 700);
        // Anything other than two positive numbers joined by one x gives an invalid QSize().
        QTest::newRow("uma medida") << "900" << QSize();
        QTest::newRow("letras") << "axb" << QSize();
        QTest::newRow("largura zero") << "0x500" << QSize();
        QTest::newRow("três medidas") << "900x500x2" << QSize();
        QTest::newRow("vazio") << "" << QSize();
    }

    void tamanhoGuardado()
    {
        QFETCH(QString, texto);
        QFETCH(QSize, esperado);
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        // The year's folder ARQ2018 is created first so the file can be saved there, where
        // TamanhoGuardado reads it.
        QVERIFY(QDir().mkpath(inst.pasta() + QStringLiteral("ARQ2018")));
        IniWindows ini;
        ini.grava(QStringLiteral("JANELAS"), QStringLiteral("TFrmVisualizaArquivo"), texto);
        QVERIFY(ini.salva(inst.pasta() + QStringLiteral("ARQ2018/TCERSPARAM.INI")));
        QCOMPARE(TamanhoGuardado(QStringLiteral("TFrmVisualizaArquivo")), esperado);
        // A window with no key also gives QSize().
        QCOMPARE(TamanhoGuardado(QStringLiteral("TFrmCadastro")), QSize());
    }

    // Keeping a size writes its key into the file and keeps the rest of it.
    void tamanhoGravado()
    {
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        QVERIFY(QDir().mkpath(inst.pasta() + QStringLiteral("ARQ2018")));
        const QString arquivo = inst.pasta() + QStringLiteral("ARQ2018/TCERSPARAM.INI");
        // The file already has a TCERS section with a CP1252 byte, and both must survive the
        // write.
        escreve(arquivo, "[TCERS]\r\nCAMINHO = C:\\Sa\xed" "da\\\r\n");
        GuardaTamanho(QStringLiteral("TFrmVisualizaArquivo"), QSize(900, 500));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The existing bytes are kept as they were, followed by two empty CRLF lines and the new
        // [JANELAS] section in the same "key = value" form.
        QCOMPARE(f.readAll(), QByteArray("[TCERS]\r\nCAMINHO = C:\\Sa\xed" "da\\\r\n\r\n\r\n"
                                         "[JANELAS]\r\nTFrmVisualizaArquivo = 900x500\r\n"));
        QCOMPARE(TamanhoGuardado(QStringLiteral("TFrmVisualizaArquivo")), QSize(900, 500));
    }

    void pastaIniServicosTerminal()
    {
        QTemporaryDir usuario;
        // APPDATA points at a temporary folder, which becomes the base of the per-user copy path
        // held in copia.
        qputenv("APPDATA", usuario.path().toUtf8());
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        const QString copia = usuario.path() + QStringLiteral("/Quintaro/KOVA_8/");

        // Outside terminal-services mode the program folder's file is read.
        QCOMPARE(PastaIni(), inst.pasta());
        // With the mode off, nothing is copied.
        QVERIFY(!QFile::exists(copia + QStringLiteral("Kova.ini")));

        // In that mode the file is copied to the per-user folder and read there...
        inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2018")},
                          {QStringLiteral("TERMINAL_SERVICES"), QStringLiteral(" S ")}});
        QCOMPARE(PastaIni(), copia);
        QVERIFY(QFile::exists(copia + QStringLiteral("Kova.ini")));

        // ...and an existing per-user copy is never overwritten, even when forced.
        inst.escreveKova({{QStringLiteral("ano"), QStringLiteral("2019")},
                          {QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")}});
        // Even with the second argument true, the copy made while ano was 2018 is not replaced by
        // the rewritten 2019 file.
        QCOMPARE(PastaIni(QStringLiteral("Kova.ini"), true), copia);
        IniWindows ini;
        QVERIFY(ini.carrega(copia + QStringLiteral("Kova.ini")));
        QCOMPARE(ini.le(QStringLiteral("KOVA"), QStringLiteral("ano")), QStringLiteral("2018"));
    }

    void pastaIniSemPermissaoVoltaAoPrograma()
    {
        // A per-user folder that cannot be created leaves the program folder in use.
        QTemporaryDir usuario;
        const QString arquivoNoCaminho = usuario.filePath(QStringLiteral("arquivo"));
        // APPDATA names a plain file, so no folder can be created beneath it.
        escreve(arquivoNoCaminho, "x");
        qputenv("APPDATA", arquivoNoCaminho.toUtf8());
        InstalacaoTeste inst(QStringLiteral("2018"), false);
        inst.escreveKova({{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")}});
        // PastaIni falls back to the installation folder instead of failing.
        QCOMPARE(PastaIni(), inst.pasta());
    }

    void caminhoNativo()
    {
        // Backslashes become '/', and existing forward slashes stay.
        QCOMPARE(CaminhoNativo(QStringLiteral("/srv/kova/ARQ2018\\KOVA2018.FDB")),
                 QStringLiteral("/srv/kova/ARQ2018/KOVA2018.FDB"));
    }

    void localizaArquivoSemDiferenciarCaixa()
    {
        QTemporaryDir dir;
        escreve(dir.filePath(QStringLiteral("RUBRICA.txt")), "x");
        // Asking for RUBRICA.TXT finds RUBRICA.txt on disk, and a trailing backslash on the folder
        // is accepted.
        QCOMPARE(LocalizaArquivo(dir.path() + QStringLiteral("\\"), QStringLiteral("RUBRICA.TXT")),
                 dir.filePath(QStringLiteral("RUBRICA.txt")));
        // When no file matches, the folder is joined with the name exactly as asked.
        QCOMPARE(LocalizaArquivo(dir.path(), QStringLiteral("ORGAO.TXT")), dir.filePath(QStringLiteral("ORGAO.TXT")));
    }

    void centavos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("esperado");
        // A whole number gains two zeros: 7 → 700.
        QTest::newRow("inteiro") << "7" << qint64(700);
        QTest::newRow("duas casas") << "1234.56" << qint64(123456);
        QTest::newRow("uma casa") << "-150.2" << qint64(-15020);
        QTest::newRow("negativo") << "-150.25" << qint64(-15025);
        // 0.125 is 12.5 cents and rounds up to 13; 0.1249 is 12.49 cents and gives 12.
        QTest::newRow("arredonda") << "0.125" << qint64(13);
        QTest::newRow("trunca abaixo de meio") << "0.1249" << qint64(12);
        QTest::newRow("grande") << "99999999999999.99" << qint64(9999999999999999);
        // Empty text gives 0 rather than an error.
        QTest::newRow("vazio") << "" << qint64(0);
        // Exponent form: 2e+05 = 200000 → 20000000 cents.
        QTest::newRow("expoente") << "2e+05" << qint64(20000000);
        QTest::newRow("expoente negativo") << "-3e+06" << qint64(-300000000);
        // 1.234567e+12 = 1234567000000, times 100 = 123456700000000.
        QTest::newRow("expoente com fracao") << "1.234567e+12" << qint64(123456700000000);
    }

    void centavos()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, esperado);
        QCOMPARE(TextoParaCentavos(texto), esperado);
    }

    void centavosParaTexto()
    {
        // Always two decimals, with the sign before the zero below one unit: -5 → "-0.05".
        const std::pair<qint64, const char *> casos[] = {
            {0, "0.00"}, {5, "0.05"}, {-5, "-0.05"}, {123456, "1234.56"}, {-10000, "-100.00"},
        };
        for (const auto &[centavos, texto] : casos)
            QCOMPARE(CentavosParaTexto(centavos), QLatin1String(texto));
    }

    void decimalSemExpoente_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem expoente") << "123.45" << "123.45";
        QTest::newRow("inteiro") << "2e+05" << "200000";
        QTest::newRow("fracao") << "1.2345e+02" << "123.45";
        // A negative exponent moves the point left: -1.5e-3 → -0.0015.
        QTest::newRow("pequeno") << "-1.5e-3" << "-0.0015";
        // Fraction digits past the exponent stay after the point: 1.234567e+3 → 1234.567.
        QTest::newRow("sobra fracao") << "1.234567e+3" << "1234.567";
    }

    void decimalSemExpoente()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(DecimalSemExpoente(texto), esperado);
    }

    void centavosInvalidos()
    {
        // Letters after the digits, or a sign alone, throw ErroConversao instead of giving 0 as
        // empty text does.
        QVERIFY_THROWS_EXCEPTION(ErroConversao, TextoParaCentavos(QStringLiteral("12a")));
        QVERIFY_THROWS_EXCEPTION(ErroConversao, TextoParaCentavos(QStringLiteral("-")));
    }

    void cp1252()
    {
        // The accents, the euro sign, the dash and the curly quotes each become a single CP1252
        // byte.
        QCOMPARE(ParaCp1252(QStringLiteral("Ação €–“x”")), QByteArray("A\xe7\xe3o \x80\x96\x93x\x94"));
        // Each character CP1252 lacks becomes one '?'.
        QCOMPARE(ParaCp1252(QStringLiteral("日本")), QByteArray("??"));
        QCOMPARE(DeCp1252(QByteArray("A\xe7\xe3o \x80")), QStringLiteral("Ação €"));
        // False when the text holds a letter with no CP1252 byte, such as Ł.
        QVERIFY(!CabeEmCp1252(QStringLiteral("ŁÓDŹ")));
    }
};

QTEST_GUILESS_MAIN(TesteConfiguracao)
#include "test_configuracao.moc"

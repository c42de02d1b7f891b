/*
 * Decides where the program reads its settings and data: the program folder (overridable by
 * --pasta), Kova.ini there or a per-user copy under terminal services, and the data folders
 * derived from Kova.ini's KOVA section. Process-wide state lives in file-scope globals: the cached
 * program folder, the exercise year a front end chose, and an installer run on the first PastaIni.
 * PastaConfigurada combines the year with the server settings to build folder paths;
 * ArquivoParametros, TamanhoGuardado and GuardaTamanho use it to reach TCERSPARAM.INI. AcessoBanco
 * takes the database login from the environment, then Kova.ini, then built-in defaults.
 */
#include "data/Configuracao.h"

#include "common/funcoes.h"
#include "data/IniWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cstdio>

namespace {
// Empty means not computed yet; PastaPrograma fills it on first use.
QString g_pastaPrograma;
InstaladorTratador g_instalador = nullptr;
// Reset by DefineInstaladorTratador so that a newly set installer runs on the next PastaIni.
bool g_tratadorInstalado = false;

// Either separator counts; a missing one is added as '/'.
QString ComSeparador(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Loads Kova.ini from disk on every call; nothing is cached.
QString LeKova(const QString &pasta, const QString &chave, const QString &padrao = QString())
{
    IniWindows ini;
    ini.carrega(CaminhoNativo(pasta + QStringLiteral("Kova.ini")));
    return ini.le(QStringLiteral("KOVA"), chave, padrao);
}
} // namespace

QString PastaPrograma()
{
    // Computed once; without a QCoreApplication the current directory is used.
    if (g_pastaPrograma.isEmpty()) {
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QDir::currentPath();
        g_pastaPrograma = ComSeparador(dir);
    }
    return g_pastaPrograma;
}

void DefinePastaPrograma(const QString &pasta)
{
    // An empty argument clears the cache, so the next PastaPrograma falls back to the executable's
    // folder.
    g_pastaPrograma = pasta.isEmpty() ? QString() : ComSeparador(QDir(pasta).absolutePath());
}

bool ConfiguraPastaPrograma(int &argc, char **argv)
{
    // Only the first --pasta is taken: "--pasta X" consumes two arguments, "--pasta=X" one (mid(8)
    // drops "--pasta=").
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QString valor;
        int consumidos = 0;
        if (arg == QLatin1String("--pasta") && i + 1 < argc) {
            valor = QString::fromLocal8Bit(argv[i + 1]);
            consumidos = 2;
        } else if (arg.startsWith(QLatin1String("--pasta="))) {
            valor = arg.mid(8);
            consumidos = 1;
        } else {
            continue;
        }
        // The consumed arguments are shifted out and argc reduced, so later argument parsing never
        // sees the option.
        for (int j = i; j + consumidos < argc; ++j)
            argv[j] = argv[j + consumidos];
        argc -= consumidos;
        if (!QFileInfo(valor).isDir()) {
            std::fprintf(stderr, "%s\n",
                         QStringLiteral("A pasta informada em --pasta não existe: %1").arg(valor).toLocal8Bit().constData());
            return false;
        }
        DefinePastaPrograma(valor);
        return true;
    }
    return true;
}

void DefineInstaladorTratador(InstaladorTratador instalador)
{
    g_instalador = instalador;
    g_tratadorInstalado = false;
}

QString PastaIni(const QString &nomeArquivo, bool forcaCopia)
{
    // The installer runs lazily, once per DefineInstaladorTratador.
    if (!g_tratadorInstalado && g_instalador) {
        g_instalador();
        g_tratadorInstalado = true;
    }
    const QString programa = PastaPrograma();

    QString pastaUsuario;
    const QString appData =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("APPDATA")).trimmed();
    if (!appData.isEmpty()) {
        // The per-user folder uses the same separator style as APPDATA itself.
        const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/")
                                                               : QStringLiteral("\\");
        pastaUsuario = appData + sep + QStringLiteral("Quintaro") + sep + QStringLiteral("KOVA_8") + sep;
    }
    const bool terminal =
        LeKova(programa, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed()
        == QLatin1String("S");
    // Outside terminal-services mode, or without APPDATA, the shared program folder is used.
    if (!terminal || pastaUsuario.isEmpty())
        return programa;

    const QString copia = CaminhoNativo(pastaUsuario + nomeArquivo);
    // With forcaCopia and an existing copy, the folder is ensured but nothing is copied.
    if (!QFile::exists(copia) || forcaCopia) {
        if (!QDir().mkpath(CaminhoNativo(pastaUsuario)))
            return programa;
        // An existing per-user copy is never overwritten.
        if (!QFile::exists(copia) && !QFile::copy(CaminhoNativo(programa + nomeArquivo), copia))
            return programa;
    }
    // When the copy could not be made, the program folder is used instead.
    return QFile::exists(copia) ? pastaUsuario : programa;
}

namespace {
QString g_exercicioEscolhido;
}

void DefineExercicioEscolhido(const QString &ano)
{
    g_exercicioEscolhido = ano;
}

QString ExercicioEscolhido()
{
    return g_exercicioEscolhido;
}

QString PastaConfigurada(const QString &codigo)
{
    IniWindows ini;
    ini.carrega(CaminhoNativo(PastaIni() + QStringLiteral("Kova.ini")));
    const QString kova = QStringLiteral("KOVA");
    // A year chosen by a front end overrides Kova.ini's Ano.
    const QString anoTexto =
        g_exercicioEscolhido.isEmpty() ? ini.le(kova, QStringLiteral("Ano")) : g_exercicioEscolhido;
    const QString servidor = ini.le(kova, QStringLiteral("Servidor"));
    const QString soServidor = ini.le(kova, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    const QString baseDados = ini.le(kova, QStringLiteral("Caminho_Base_Dados"));
    const QString diretorioServidor = ini.le(kova, QStringLiteral("Diretorio_Servidor"));

    const QString cod = codigo.toUpper();
    const QString letras = cod.left(2);
    QString ano = anoTexto;
    // BA and DA step back years: with year 2024, "DA" gives 2023 and "BA3" gives 2021; a suffix
    // that is not a number, such as "BAx", keeps 2024.
    if (letras == QLatin1String("BA") || letras == QLatin1String("DA")) {
        const QString resto = cod.mid(2);
        bool ok = true;
        const int anos = resto.isEmpty() ? 1 : resto.toInt(&ok);
        bool okAno = false;
        const int base = anoTexto.trimmed().toInt(&okAno);
        // A year that is not a number has no earlier year: keep the text as it is.
        if (ok && okAno)
            ano = QString::number(base - anos);
    }
    // Codes starting with B are database folders, the others data folders.
    const bool servidorDados = cod.startsWith(QLatin1Char('B'));

    // Server mode: with Servidor "srv", Caminho_Base_Dados "/dados/", SO_Servidor LINUX and year
    // 2024, "B" gives "srv:/dados/ARQ2024/"; data codes use Diretorio_Servidor and always end in a
    // backslash.
    if (!servidor.isEmpty()) {
        const QString sepServidor = soServidor == QLatin1String("LINUX") ? QStringLiteral("/")
                                                                        : QStringLiteral("\\");
        if (servidorDados)
            return servidor + QLatin1Char(':') + baseDados + QStringLiteral("ARQ") + ano + sepServidor;
        return diretorioServidor + QStringLiteral("ARQ") + ano + QStringLiteral("\\");
    }
    // Local mode: database and data folders share the same path.
    return baseDados + QStringLiteral("ARQ") + ano + QStringLiteral("\\");
}

QString ArquivoParametros()
{
    // "D" is the chosen year's data folder; the file name is matched whatever its case.
    return LocalizaArquivo(PastaConfigurada(QStringLiteral("D")), QStringLiteral("TCERSPARAM.INI"));
}

namespace {
const QString kSecaoJanelas = QStringLiteral("JANELAS");
}

QSize TamanhoGuardado(const QString &janela)
{
    IniWindows ini;
    ini.carrega(ArquivoParametros());
    // "largura x altura", as written below.
    const QStringList partes = ini.le(kSecaoJanelas, janela).split(QLatin1Char('x'));
    bool okLargura = false, okAltura = false;
    // "800x600" gives QSize(800, 600); a missing or non-numeric part, or a zero size, gives an
    // invalid QSize.
    const QSize tamanho(partes.value(0).trimmed().toInt(&okLargura), partes.value(1).trimmed().toInt(&okAltura));
    return partes.size() == 2 && okLargura && okAltura && !tamanho.isEmpty() ? tamanho : QSize();
}

void GuardaTamanho(const QString &janela, const QSize &tamanho)
{
    const QString arquivo = ArquivoParametros();
    IniWindows ini;
    // An INI that cannot be read is not overwritten with only the size in it.
    if (!ini.carrega(arquivo))
        return;
    ini.grava(kSecaoJanelas, janela, QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height()));
    // The whole file is written back with the updated key, in the "widthxheight" form
    // TamanhoGuardado reads.
    ini.salva(arquivo);
}

QString LocalizaArquivo(const QString &pasta, const QString &nome)
{
    const QString pastaNativa = CaminhoNativo(pasta);
    QDir dir(pastaNativa);
    const QString exato = dir.filePath(nome);
    // The exact name is tried first, which already finds the file on a case-insensitive file
    // system.
    if (QFile::exists(exato))
        return exato;
    // Hidden and system files are listed too; the first case-insensitive match in listing order
    // wins.
    const QStringList entradas = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entrada : entradas)
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(entrada);
    // When nothing matches, the exact path is returned so that the caller can create the file.
    return exato;
}

ConfiguracaoAcesso AcessoBanco()
{
    // The suite's login is a setting; its default is the login the suite installs.
    const auto env = QProcessEnvironment::systemEnvironment();
    ConfiguracaoAcesso acesso;
    // The environment variable wins over Usuario_Banco, which is read from the program folder's
    // Kova.ini rather than PastaIni; the password comes only from the environment or the built-in
    // default.
    acesso.usuario = env.value(QStringLiteral("TCERS_USUARIO_BANCO"));
    if (acesso.usuario.isEmpty())
        acesso.usuario = LeKova(PastaPrograma(), QStringLiteral("Usuario_Banco"), QStringLiteral("KOVAUSR8"));
    acesso.senha = env.value(QStringLiteral("TCERS_SENHA_BANCO"), QStringLiteral("tuqa"));
    return acesso;
}

QString SiteDownloads()
{
    IniWindows ini;
    // Always the program folder's Kova.ini, section TCERS.
    ini.carrega(CaminhoNativo(PastaPrograma() + QStringLiteral("Kova.ini")));
    return ini.le(QStringLiteral("TCERS"), QStringLiteral("Site_Downloads"),
                  QStringLiteral("www.quintaro.com.br"));
}

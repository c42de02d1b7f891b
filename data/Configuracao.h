#pragma once
#include <QSize>
#include <QString>

// Folder of the program: where Kova.ini is read and the error lists are saved. The
// executable's folder unless an option --pasta sets it.
QString PastaPrograma();
void DefinePastaPrograma(const QString &pasta);
// Reads --pasta DIR from the arguments (removing it) and sets the program folder;
// otherwise the executable's folder. When the folder does not exist it says so on stderr
// and returns false.
bool ConfiguraPastaPrograma(int &argc, char **argv);

// The folder (ending in a separator) where the named INI file is to be read: the program
// folder, or in terminal-services mode the per-user copy.
QString PastaIni(const QString &nomeArquivo = QStringLiteral("Kova.ini"), bool forcaCopia = false);

// The exercise whose database is opened: Kova.ini's "ano", unless a front end chose another
// one (tcers-gerar --exercicio). Empty: none chosen.
void DefineExercicioEscolhido(const QString &ano);
QString ExercicioEscolhido();

// Configured folders by code: "B", "BA", "BAn", "D", "DA", "DAn".
QString PastaConfigurada(const QString &codigo);

// TCERSPARAM.INI in the data folder: the windows' choices and sizes.
QString ArquivoParametros();

// The size a window (by its class name) was left at, kept in TCERSPARAM.INI section JANELAS;
// invalid when none was kept or the text is not a size.
QSize TamanhoGuardado(const QString &janela);
void GuardaTamanho(const QString &janela, const QSize &tamanho);


// Finds a file in a folder whatever the case of its name there (Windows semantics).
// Returns the native path of the existing file, or the plain native path when none exists.
QString LocalizaArquivo(const QString &pasta, const QString &nome);

// Called once, on the first PastaIni, to make sure the application-wide exception handler
// is in place. The window front end installs it.
using InstaladorTratador = void (*)();
void DefineInstaladorTratador(InstaladorTratador instalador);

// Settings that are not the suite's: database login and the maker's download site.
struct ConfiguracaoAcesso
{
    QString usuario;
    QString senha;
};
ConfiguracaoAcesso AcessoBanco();
QString SiteDownloads();

#pragma once
#include "data/Conexao.h"

class TransacaoCurta;

#include <QDate>
#include <QString>

// The shared data module: the one connection and the look-ups several windows use.
class Tdm
{
public:
    Tdm();

    Conexao &conexao() { return m_conexao; }

    // Locates the year's database from Kova.ini before every (re)connection. When the
    // database cannot be opened it says so, asks the program to end and aborts silently.
    void ConexaoBeforeConnect();
    // The database structure gate: false for a database below script 10974.
    bool VerificaVersaoBanco(bool mostraMensagem);
    // The exercise year of the installation (CADCLI.MEXER), read now.
    QString LeExercicioAtual();

    // Clears one lock date ("TDO": journal, "TRA": accounting) of an entity and returns the
    // value it had (dd/mm/yyyy, empty when none). Each call is a short transaction of its own.
    QString DestravaEntidade(const QString &tipoTrava, const QString &codigoEntidade);
    // Puts a saved lock date back, unless someone moved it later meanwhile.
    void RestauraTravaEntidade(const QString &tipoTrava, const QString &codigoEntidade,
                               const QString &dataTexto);
    // The same inside a transaction of the caller: nobody else sees the entity unlocked, and
    // an interrupted run leaves the locks as they were.
    QString DestravaEntidade(TransacaoCurta &t, const QString &tipoTrava, const QString &codigoEntidade);
    void RestauraTravaEntidade(TransacaoCurta &t, const QString &tipoTrava, const QString &codigoEntidade,
                               const QString &dataTexto);

private:
    Conexao m_conexao;
};

// The minimum database script this module works with.
constexpr int kScriptMinimo = 10974;

// True when Kova.ini names a database server (server mode).
bool ModoServidor();
// The text of a configured database path as the Firebird client must receive it.
QString EnderecoBanco(const QString &caminhoConfigurado);
// True when the file in the folder of the code ("D" → "B", "DA" → "BA") opens and closes.
// When it does not, the details (path and cause, never the password) for the user.
bool BaseDadosAcessivel(const QString &arquivo, const QString &codigo, QString *detalhes = nullptr);
// The database file of a year: "KOVA" + year + ".FDB".
QString NomeArquivoBanco(const QString &ano);
// The exercise year of the installation (CADCLI.MEXER).
QString LeExercicio(Conexao &conexao);
// Parses a date typed or stored as dd/mm/yyyy (a time part is ignored).
QDate LeDataTexto(const QString &texto);

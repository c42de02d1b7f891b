#pragma once
#include <QString>
#include <memory>

// An INI file with Windows semantics: case-insensitive sections and keys, values kept
// exactly as typed (backslashes included). Text is read as UTF-8 when it is valid UTF-8
// and as Windows-1252 otherwise; it is written as Windows-1252, as the suite writes it.
class IniWindows
{
public:
    IniWindows();
    ~IniWindows();
    IniWindows(const IniWindows &) = delete;
    IniWindows &operator=(const IniWindows &) = delete;

    // Reads the file; a missing file gives an empty INI. False when it exists but cannot be read
    // or is no INI file (ProblemaArquivo).
    bool carrega(const QString &caminhoNativo);
    // Why the path cannot hold an INI file: not a regular file (a pipe would block the program,
    // a device never ends), or larger than any INI file. Empty when it can, or does not exist.
    static QString ProblemaArquivo(const QString &caminhoNativo);
    // Writes the whole INI to the file through a temporary file and a rename.
    bool salva(const QString &caminhoNativo) const;

    QString le(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    void grava(const QString &secao, const QString &chave, const QString &valor);
    bool existe(const QString &secao, const QString &chave) const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

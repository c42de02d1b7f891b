#pragma once
#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>

// A file being written for the court (or any file the program leaves for the user):
// Windows-1252 bytes through a buffer into a temporary file of a unique name beside the
// final one, opened exclusively, which replaces the final name only when complete. Until
// then an earlier file of that name stays as it was; a failure or an abandoned file leaves
// no temporary file and no half file. A final name that is a symbolic link is refused:
// nothing is ever written through a link.
class ArquivoTexto
{
public:
    // Opens the temporary file. Throws Erro.
    explicit ArquivoTexto(QString caminhoFinal);
    ~ArquivoTexto();
    ArquivoTexto(const ArquivoTexto &) = delete;
    ArquivoTexto &operator=(const ArquivoTexto &) = delete;

    void escreve(const QByteArray &bytes);
    void escreve(const QString &texto);
    void escreveLinha(const QString &linha) { escreve(linha + QStringLiteral("\r\n")); }
    // Flushes, closes and gives the file its final name. Throws Erro.
    void conclui();
    const QString &caminho() const { return m_final; }

private:
    [[noreturn]] void falha(int erroSistema);
    void descarrega();

    QString m_final;
    QSaveFile m_arquivo;
    QByteArray m_buffer;
};

// Why a write failed, in the user's words: a full disk (or quota) says so; another fault is
// the system's own text.
QString MotivoFalhaGravacao(int erroSistema);

// Writes a whole file the same way (temporary file, no link, rename). Throws Erro.
void GravaArquivoInteiro(const QString &caminho, const QByteArray &conteudo);

// Many whole files of one folder written together (a run's documents): each goes to a
// temporary file beside its name; `conclui` puts them all on the disk at once and then gives
// each its name, replacing an earlier file. A sync per file would cost more than the writing.
// Until then no final name is touched; a batch dropped unconcluded removes its temporary
// files. A final name that is a symbolic link is refused, as in ArquivoTexto.
class LoteArquivos
{
public:
    LoteArquivos() = default;
    ~LoteArquivos();
    LoteArquivos(const LoteArquivos &) = delete;
    LoteArquivos &operator=(const LoteArquivos &) = delete;

    // Throws Erro.
    void grava(const QString &caminhoFinal, const QByteArray &conteudo);
    // Throws Erro; the files not yet named stay temporary and go with the batch.
    void conclui();

private:
    struct Pendente
    {
        QString temporario;
        QString final;
    };
    QList<Pendente> m_pendentes;
};

#pragma once
#include <QFile>
#include <QString>

// A court file being written: Windows-1252 bytes through a buffer into a temporary file
// beside the final one, renamed to the final name only when complete. A failure or an
// abandoned file leaves neither a stale file of an earlier run nor a half file under a
// name the court accepts.
class ArquivoTexto
{
public:
    // Deletes an existing file of that name and opens the temporary one. Throws Erro.
    explicit ArquivoTexto(QString caminhoFinal);
    ~ArquivoTexto();
    ArquivoTexto(const ArquivoTexto &) = delete;
    ArquivoTexto &operator=(const ArquivoTexto &) = delete;

    void escreve(const QString &texto);
    void escreveLinha(const QString &linha) { escreve(linha + QStringLiteral("\r\n")); }
    // Flushes, closes and gives the file its final name. Throws Erro.
    void conclui();
    const QString &caminho() const { return m_final; }

private:
    void falha(const QString &acao);

    QString m_final;
    QFile m_arquivo;
    bool m_concluido = false;
};

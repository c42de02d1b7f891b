#pragma once
// Random access to a file's records for the file viewer: one pass over the bytes keeps where
// every 16th line begins, and record N is read and parsed only when asked for, so that a model
// over a file of half a million lines parses none of them up front.
#include "conferencia/LeitorArquivo.h"

class IndiceArquivo
{
public:
    // Reads the header (for the format) and indexes the lines; false when the file is no
    // court file or cannot be read.
    bool abre(const QString &caminho, const ContextoPAD &pad = {});

    // The data records: the lines after the header, without a PAD trailer.
    int registros() const { return m_registros; }
    std::shared_ptr<const FormatoRegistro> formato() const { return m_formato; }
    const CabecalhoArquivo &cabecalho() const { return m_cabecalho; }
    // Record n (from 0); empty past the end or when the file can no longer be read.
    std::optional<RegistroLido> registro(int n) const;
    // Records n, n+1, ... up to `quantidade` of them, read in one pass (fewer at the end).
    std::vector<RegistroLido> registros(int n, int quantidade) const;
    // Lines in the file, the header and a PAD trailer included.
    qint64 linhas() const { return m_linhas; }
    // The PAD trailer line as written; empty when the file has none.
    const QByteArray &finalizador() const { return m_finalizador; }

    static constexpr int kPasso = 16;

private:
    QString m_caminho;
    std::shared_ptr<const FormatoRegistro> m_formato;
    CabecalhoArquivo m_cabecalho;
    std::vector<qint64> m_marcas; // where lines 0, 16, 32, ... begin
    int m_registros = 0;
    qint64 m_linhas = 0;
    QByteArray m_finalizador;
};

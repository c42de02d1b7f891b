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

    static constexpr int kPasso = 16;

private:
    QString m_caminho;
    std::shared_ptr<const FormatoRegistro> m_formato;
    CabecalhoArquivo m_cabecalho;
    std::vector<qint64> m_marcas; // where lines 0, 16, 32, ... begin
    int m_registros = 0;
};

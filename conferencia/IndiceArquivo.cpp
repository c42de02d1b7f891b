#include "conferencia/IndiceArquivo.h"

bool IndiceArquivo::abre(const QString &caminho, const ContextoPAD &pad)
{
    m_caminho = caminho;
    m_marcas.clear();
    m_registros = 0;
    LeitorArquivo leitor(caminho, pad);
    if (!leitor.abre() || !leitor.formato())
        return false;
    m_formato = leitor.formato();
    m_cabecalho = leitor.cabecalho();

    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    qint64 linhas = 0, posicao = 0;
    bool inicioDeLinha = true;
    QByteArray ultimaLinha; // the start of the last line: is it a trailer?
    for (;;) {
        const QByteArray bloco = arquivo.read(1 << 20);
        if (bloco.isEmpty())
            break;
        for (qsizetype i = 0; i < bloco.size(); ++i) {
            if (inicioDeLinha) {
                if (linhas % kPasso == 0)
                    m_marcas.push_back(posicao + i);
                ++linhas;
                ultimaLinha.clear();
                inicioDeLinha = false;
            }
            if (bloco[i] == '\n')
                inicioDeLinha = true;
            else if (ultimaLinha.size() < 11)
                ultimaLinha.append(bloco[i]);
        }
        posicao += bloco.size();
    }
    const bool finalizador = m_formato->familia() == FamiliaArquivo::PAD && ultimaLinha.startsWith("FINALIZADOR");
    m_registros = int(std::max<qint64>(0, linhas - 1 - (finalizador ? 1 : 0)));
    return true;
}

std::optional<RegistroLido> IndiceArquivo::registro(int n) const
{
    if (n < 0 || n >= m_registros)
        return std::nullopt;
    const int linha = n + 1; // after the header
    QFile arquivo(m_caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || !arquivo.seek(m_marcas[size_t(linha / kPasso)]))
        return std::nullopt;
    QByteArray bytes;
    for (int i = linha / kPasso * kPasso; i <= linha; ++i) {
        bytes = arquivo.readLine();
        if (bytes.isEmpty())
            return std::nullopt;
    }
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return RegistroLido::DaLinha(m_formato, bytes, linha + 1);
}

/*
 * Builds the index that IndiceArquivo keeps. The reader parses only the header, to learn the
 * format. A raw byte scan then counts the lines, records where every kPasso-th one starts, and
 * spots a PAD trailer on the last one. Later reads reopen the file by path, seek to the nearest
 * mark at or before the wanted line, and parse only the lines asked for.
 */
#include "conferencia/IndiceArquivo.h"

bool IndiceArquivo::abre(const QString &caminho, const ContextoPAD &pad)
{
    m_caminho = caminho;
    m_marcas.clear();
    m_registros = 0;
    m_linhas = 0;
    m_finalizador.clear();
    LeitorArquivo leitor(caminho, pad);
    // A file whose header still yields a format is indexed even when the reader found faults in
    // that header.
    if (!leitor.abre() || !leitor.formato())
        return false;
    m_formato = leitor.formato();
    m_cabecalho = leitor.cabecalho();

    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    qint64 linhas = 0, posicao = 0, inicioUltima = 0;
    bool inicioDeLinha = true;
    for (;;) {
        const QByteArray bloco = arquivo.read(1 << 20);
        if (bloco.isEmpty())
            break;
        qsizetype i = 0;
        while (i < bloco.size()) {
            // A line begins at the file's first byte and after each '\n'. A final '\n' with
            // nothing after it starts no line, so "H\r\nR\r\n" counts 2.
            if (inicioDeLinha) {
                if (linhas % kPasso == 0)
                    m_marcas.push_back(posicao + i);
                inicioUltima = posicao + i;
                ++linhas;
                inicioDeLinha = false;
            }
            const qsizetype nl = bloco.indexOf('\n', i);
            if (nl < 0)
                break;
            i = nl + 1;
            inicioDeLinha = true;
        }
        posicao += bloco.size();
    }
    // Only a last line that begins with "FINALIZADOR" is a trailer.
    QByteArray ultimaLinha;
    if (linhas > 0 && arquivo.seek(inicioUltima))
        ultimaLinha = arquivo.read(64);
    const bool finalizador = m_formato->familia() == FamiliaArquivo::PAD && ultimaLinha.startsWith("FINALIZADOR");
    if (finalizador) {
        const qsizetype fim = ultimaLinha.indexOf('\n');
        m_finalizador = fim < 0 ? ultimaLinha : ultimaLinha.left(fim);
        if (m_finalizador.endsWith('\r'))
            m_finalizador.chop(1);
    }
    m_linhas = linhas;
    // Header and trailer are not records: 20 lines ending in a trailer give 18 records. A file of
    // only a header gives 0.
    m_registros = int(std::max<qint64>(0, linhas - 1 - (finalizador ? 1 : 0)));
    return true;
}

std::optional<RegistroLido> IndiceArquivo::registro(int n) const
{
    std::vector<RegistroLido> lidos = registros(n, 1);
    if (lidos.empty())
        return std::nullopt;
    return std::move(lidos.front());
}

std::vector<RegistroLido> IndiceArquivo::registros(int n, int quantidade) const
{
    std::vector<RegistroLido> lidos;
    if (n < 0 || n >= m_registros || quantidade <= 0)
        return lidos;
    const int ultimo = std::min(m_registros, n + quantidade) - 1;
    const int linha = n + 1; // after the header
    QFile arquivo(m_caminho);
    if (!arquivo.open(QIODevice::ReadOnly) || !arquivo.seek(m_marcas[size_t(linha / kPasso)]))
        return lidos;
    lidos.reserve(size_t(ultimo - n + 1));
    for (int i = linha / kPasso * kPasso; i <= ultimo + 1; ++i) {
        QByteArray bytes = arquivo.readLine();
        if (bytes.isEmpty())
            break; // the file shrank since it was indexed
        if (i < linha)
            continue;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // i counts lines from 0, so i + 1 is the 1-based line number the record reports.
        lidos.push_back(RegistroLido::DaLinha(m_formato, bytes, i + 1));
    }
    return lidos;
}

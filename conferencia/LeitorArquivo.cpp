/*
 * Reads a PAD or LicitaCon court file line by line and checks it. The family comes from the file
 * name, and abre parses the header into CabecalhoArquivo and a shared FormatoRegistro. Each
 * proximo then hands out one RegistroLido, and conclui runs the end-of-file checks and closes the
 * file. Lines pass through the buffered Linhas reader, which strips line ends and caps long lines.
 * Every problem becomes an Achado, up to kMaximoAchados; the rest are only counted. A RegistroLido
 * keeps the line's bytes with the format and cuts fields on demand: by position and width for PAD,
 * by '|' parts for LicitaCon.
 */
#include "conferencia/LeitorArquivo.h"

#include "common/Cp1252.h"

#include <QFileInfo>

#include <array>

namespace {
// A line longer than this is no court record: its rest is skipped, not held in memory.
constexpr qsizetype kLinhaMaxima = 1 << 20;

// How a line ended. Nenhum is a last line with no '\n' after it.
enum class FimLinha { CRLF, LF, Nenhum };

// An empty field is not a number, so blank or missing fields fail every numeric check that goes
// through here.
bool SoDigitos(const QByteArray &t)
{
    if (t.isEmpty())
        return false;
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// PAD dates are ddmmyyyy, so "31122023" gives 31 Dec 2023. A valid-looking but impossible day
// gives an invalid QDate.
QDate DataPAD(const QByteArray &t)
{
    if (t.size() != 8 || !SoDigitos(t))
        return {};
    return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.mid(0, 2).toInt());
}

// Same day/month/year order as PAD, with '/' required at positions 2 and 5.
QDate DataBarras(const QByteArray &t)
{
    if (t.size() != 10 || t[2] != '/' || t[5] != '/' || !SoDigitos(t.mid(0, 2)) || !SoDigitos(t.mid(3, 2))
        || !SoDigitos(t.mid(6, 4)))
        return {};
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
}

// The first byte that has no place in a court text file: a control character, or one of the
// five bytes cp1252 leaves undefined. -1 when there is none.
int ByteInvalido(const QByteArray &linha)
{
    // One look-up a byte: every byte of a large city's files passes here.
    static constexpr auto kInvalido = [] {
        // Built at compile time, so each byte costs one table read indexed by its unsigned value.
        std::array<bool, 256> t{};
        for (int b = 0; b < 0x20; ++b)
            t[b] = true;
        for (int b : {0x7f, 0x81, 0x8d, 0x8f, 0x90, 0x9d})
            t[b] = true;
        return t;
    }();
    // Read as unsigned so bytes from 0x80 up index 128–255 instead of going negative.
    const auto *bytes = reinterpret_cast<const unsigned char *>(linha.constData());
    for (qsizetype i = 0; i < linha.size(); ++i)
        if (kInvalido[bytes[i]])
            return int(i);
    return -1;
}

// An optional '-' and then 1 to 18 digits. Eighteen digits always fit in qint64, so toLongLong
// cannot overflow. "-001234" gives -1234, while "-" and "12a" give nothing.
std::optional<qint64> Numero(QByteArray t)
{
    bool negativo = false;
    if (!t.isEmpty() && t[0] == '-') {
        negativo = true;
        t = t.mid(1);
    }
    // Leading zeros count toward the 18, so a zero-padded field wider than 18 does not read.
    if (!SoDigitos(t) || t.size() > 18)
        return std::nullopt;
    const qint64 v = t.toLongLong();
    return negativo ? -v : v;
}
NaturezaCampo NaturezaPAD(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Valor:
    case TipoCampo::ValorComSinal: return NaturezaCampo::Valor;
    case TipoCampo::Sinal: return NaturezaCampo::Sinal;
    case TipoCampo::Data: return NaturezaCampo::Data;
    case TipoCampo::Zeros:
    case TipoCampo::Brancos: return NaturezaCampo::Enchimento;
    case TipoCampo::Texto:
    case TipoCampo::TextoAparado:
    case TipoCampo::Numerico:
    case TipoCampo::Livre: return NaturezaCampo::Texto;
    }
    // Reached only for a value outside the listed enumerators.
    return NaturezaCampo::Texto;
}
} // namespace

// Lines of a file read through a buffer, each with how it ends.
struct LeitorArquivo::Linhas
{
    QFile arquivo;
    QByteArray buffer;
    qsizetype pos = 0;
    // Together with inicioLinha, this lets callers know the byte offset of a line without the
    // file's own position, which runs ahead by a buffer.
    qint64 consumidos = 0;    // bytes of the file before buffer[pos]
    qint64 inicioLinha = 0;   // where the last line began
    bool eof = false;
    bool erro = false;

    // Drops the consumed bytes before appending, so the buffer holds at most the unread part plus
    // one 64 KiB block. A read error counts as the end, with erro kept for conclui.
    bool enche()
    {
        if (eof)
            return false;
        if (pos > 0) {
            buffer.remove(0, pos);
            pos = 0;
        }
        const QByteArray mais = arquivo.read(1 << 16);
        if (mais.isEmpty()) {
            eof = true;
            erro = arquivo.error() != QFileDevice::NoError;
            return false;
        }
        buffer.append(mais);
        return true;
    }

    // The next line without its end; `longa` when it was cut at kLinhaMaxima.
    bool proxima(QByteArray &linha, FimLinha &fim, bool &longa)
    {
        linha.clear();
        longa = false;
        // Bytes past kLinhaMaxima are still counted here, so offsets stay exact for a cut line.
        inicioLinha = consumidos;
        bool algum = false;
        for (;;) {
            const qsizetype nl = buffer.indexOf('\n', pos);
            const qsizetype ate = nl >= 0 ? nl : buffer.size();
            const qsizetype n = ate - pos;
            // Tells a real last line without '\n' apart from the end of a file whose last byte was
            // '\n'. An empty line between two breaks still returns true.
            algum = algum || n > 0;
            // A 1,500,000-byte line keeps its first 1,048,576 bytes, sets longa, and the rest is
            // skipped without being stored.
            const qsizetype cabe = std::min(n, kLinhaMaxima - linha.size());
            if (cabe < n)
                longa = true;
            linha.append(buffer.constData() + pos, cabe);
            consumidos += n;
            pos = ate;
            if (nl >= 0) {
                ++consumidos;
                ++pos;
                fim = FimLinha::LF;
                // Only a CR right before the LF is taken as part of the line end. A cut line keeps
                // no CR because it fell in the skipped part.
                if (linha.endsWith('\r')) {
                    linha.chop(1);
                    fim = FimLinha::CRLF;
                }
                return true;
            }
            // No '\n' in the buffer yet: refill and go on. At the end, the partial line (if any)
            // is returned with fim Nenhum.
            if (!enche()) {
                fim = FimLinha::Nenhum;
                return algum;
            }
        }
    }
};

FormatoRegistro::FormatoRegistro(const DescricaoPAD &pad) : m_familia(FamiliaArquivo::PAD)
{
    // Fields sit back to back, so widths 14, 8, 8 give positions 0, 14, 22 and a record length of
    // 30.
    int posicao = 0;
    for (const CampoLayout &c : pad.campos) {
        m_nomes.push_back(c.nome);
        m_posicoes.push_back(posicao);
        m_larguras.push_back(c.largura);
        m_tipos.push_back(c.tipo);
        m_naturezas.push_back(NaturezaPAD(c.tipo));
        m_dominios.push_back(c.dominio);
        posicao += c.largura;
    }
    m_tamanho = posicao;
    m_tamanhoLivre = pad.tamanhoLivre;
    // Key names the layout does not have are left out of the key without notice.
    for (const QString &nome : pad.chave)
        if (const int i = indice(nome); i >= 0)
            m_chave.push_back(i);
}

FormatoRegistro::FormatoRegistro(const DescricaoLicitacon &licitacon) : m_familia(FamiliaArquivo::Licitacon)
{
    // A field without its "|" in the middle of a record is written glued to the next one: the
    // two are one field of the line, read under the first one's name.
    bool colado = false;
    // Fields A (semSeparador), B, C become two fields, A and C. A turns into Texto with no domain
    // because it holds two values. No positions or widths are kept for this family.
    for (const CampoLicitacon &c : licitacon.campos) {
        if (!colado) {
            m_nomes.push_back(c.nome);
            m_naturezas.push_back(c.tipo == TipoCampoLic::Decimal || c.valor ? NaturezaCampo::Valor
                                  : c.tipo == TipoCampoLic::Data  ? NaturezaCampo::Data
                                                                  : NaturezaCampo::Texto);
            m_dominios.push_back(c.dominio);
        } else {
            m_naturezas.back() = NaturezaCampo::Texto; // two values in one field
            m_dominios.back() = {};
        }
        colado = c.semSeparador;
    }
    m_separadorFinal = licitacon.terminaComSeparador();
    for (const QString &nome : licitacon.chave)
        if (const int i = indice(nome); i >= 0)
            m_chave.push_back(i);
}

// Linear search for the first field with that name, and -1 when none has it. Every accessor by
// name turns -1 into an empty result.
int FormatoRegistro::indice(QAnyStringView nome) const
{
    for (size_t i = 0; i < m_nomes.size(); ++i)
        if (QAnyStringView::compare(m_nomes[i], nome) == 0)
            return int(i);
    return -1;
}

RegistroLido RegistroLido::DaLinha(std::shared_ptr<const FormatoRegistro> formato, const QByteArray &bytes, int linha)
{
    RegistroLido r;
    r.m_formato = std::move(formato);
    r.m_bytes = bytes;
    r.m_linha = linha;
    // Each part is a (start, length) pair. "a|b|" gives (0,1), (2,1), (4,0): a trailing '|' adds
    // an empty last part. PAD records keep no parts and are cut by position when read.
    if (r.m_formato && r.m_formato->familia() == FamiliaArquivo::Licitacon) {
        int inicio = 0;
        for (;;) {
            const qsizetype barra = bytes.indexOf('|', inicio);
            if (barra < 0) {
                r.m_partes.emplace_back(inicio, int(bytes.size()) - inicio);
                break;
            }
            r.m_partes.emplace_back(inicio, int(barra) - inicio);
            inicio = int(barra) + 1;
        }
    }
    return r;
}

// Returns a copy. A field past the parts found, or past a short PAD line's end, comes back shorter
// or empty; it does not fail.
QByteArray RegistroLido::bruto(int i) const
{
    if (!m_formato || i < 0 || i >= m_formato->campos())
        return {};
    if (m_formato->familia() == FamiliaArquivo::Licitacon) {
        if (size_t(i) >= m_partes.size())
            return {};
        return m_bytes.mid(m_partes[size_t(i)].first, m_partes[size_t(i)].second);
    }
    // A free-length record's only field is the whole line.
    if (m_formato->tamanhoLivre() && m_formato->campos() == 1)
        return m_bytes;
    return m_bytes.mid(m_formato->m_posicoes[size_t(i)], m_formato->m_larguras[size_t(i)]);
}

// Like bruto but without a copy. The view points into this record's bytes and lasts only as long
// as the record. The width is clamped to what the line has.
QByteArrayView RegistroLido::vista(int i) const
{
    if (!m_formato || i < 0 || i >= m_formato->campos())
        return {};
    if (m_formato->familia() == FamiliaArquivo::Licitacon) {
        if (size_t(i) >= m_partes.size())
            return {};
        return QByteArrayView(m_bytes).sliced(m_partes[size_t(i)].first, m_partes[size_t(i)].second);
    }
    if (m_formato->tamanhoLivre() && m_formato->campos() == 1)
        return m_bytes;
    const qsizetype inicio = m_formato->m_posicoes[size_t(i)];
    if (inicio >= m_bytes.size())
        return {};
    return QByteArrayView(m_bytes).sliced(inicio, std::min<qsizetype>(m_formato->m_larguras[size_t(i)], m_bytes.size() - inicio));
}

QString RegistroLido::textoIndice(int i) const
{
    // An unknown field (index -1) decodes the empty result of bruto.
    return DeCp1252(bruto(i));
}

QString RegistroLido::texto(QAnyStringView nome) const
{
    return m_formato ? textoIndice(m_formato->indice(nome)) : QString();
}

std::optional<qint64> RegistroLido::centavos(QAnyStringView nome) const
{
    return m_formato ? centavosIndice(m_formato->indice(nome)) : std::nullopt;
}

// LicitaCon amounts are written in reais with an optional comma. "15" is 1500 cents and "-12,34"
// is -1234. Exactly two decimals are required, so "12,3" does not read.
std::optional<qint64> RegistroLido::centavosIndice(int i) const
{
    if (!m_formato || i < 0 || i >= m_formato->campos())
        return std::nullopt;
    const QByteArray t = bruto(i);
    if (m_formato->familia() == FamiliaArquivo::Licitacon) {
        const qsizetype virgula = t.indexOf(',');
        // An amount too large for cents in 64 bits does not read: it would wrap to another value.
        qint64 centavos = 0;
        if (virgula < 0) {
            const auto inteiro = Numero(t);
            if (!inteiro || __builtin_mul_overflow(*inteiro, qint64(100), &centavos))
                return std::nullopt;
            return centavos;
        }
        const auto parteInteira = Numero(t.left(virgula));
        const QByteArray decimais = t.mid(virgula + 1);
        if (!parteInteira || decimais.size() != 2 || !SoDigitos(decimais))
            return std::nullopt;
        const qint64 c = decimais.toInt();
        // The sign comes from the text, not the integer part, so "-0,50" gives -50 even though
        // that part reads as 0.
        const bool negativo = t.startsWith('-');
        if (__builtin_mul_overflow(*parteInteira, qint64(100), &centavos)
            || __builtin_add_overflow(centavos, negativo ? -c : c, &centavos))
            return std::nullopt;
        return centavos;
    }
    // A PAD amount's digits are taken as cents as they stand. A sign field read alone is no
    // amount.
    if (m_formato->m_tipos[size_t(i)] == TipoCampo::Sinal)
        return std::nullopt;
    if (t.size() != m_formato->m_larguras[size_t(i)])
        return std::nullopt; // a short line cut the field
    const auto valor = Numero(t);
    // A '-' is accepted only in a ValorComSinal field.
    if (!valor || (*valor < 0 && m_formato->m_tipos[size_t(i)] != TipoCampo::ValorComSinal))
        return std::nullopt;
    // The direction in a field of its own right after the amount.
    if (i + 1 < m_formato->campos() && m_formato->m_tipos[size_t(i) + 1] == TipoCampo::Sinal) {
        const QByteArray sinal = bruto(i + 1);
        if (sinal == "-")
            return -*valor;
        if (sinal != "+")
            return std::nullopt;
    }
    return valor;
}

QDate RegistroLido::data(QAnyStringView nome) const
{
    if (!m_formato)
        return {};
    const QByteArray t = bruto(m_formato->indice(nome));
    // An unknown name gives bruto(-1), which is empty, and so an invalid date.
    return m_formato->familia() == FamiliaArquivo::Licitacon ? DataBarras(t) : DataPAD(t);
}

std::optional<qint64> RegistroLido::inteiro(QAnyStringView nome) const
{
    if (!m_formato)
        return std::nullopt;
    const int i = m_formato->indice(nome);
    // Reads the field as Numero does, so it fails on blanks, letters or more than 18 digits.
    return i < 0 ? std::nullopt : Numero(bruto(i));
}

FamiliaArquivo ReconheceArquivo(const QString &nomeArquivo)
{
    // Decided by the name alone, and PAD is checked first.
    if (DescricaoArquivoPAD(nomeArquivo))
        return FamiliaArquivo::PAD;
    if (DescricaoArquivoLicitacon(nomeArquivo))
        return FamiliaArquivo::Licitacon;
    return FamiliaArquivo::Nenhuma;
}

LeitorArquivo::LeitorArquivo(const QString &caminho, const ContextoPAD &pad)
    : m_caminho(caminho), m_nome(QFileInfo(caminho).fileName()), m_contextoPAD(pad)
{
}

LeitorArquivo::~LeitorArquivo() = default;

qint64 LeitorArquivo::inicioUltimaLinha() const
{
    // Zero before abre and after conclui has released the line reader.
    return m_linhas ? m_linhas->inicioLinha : 0;
}

void LeitorArquivo::acha(int linha, const QString &codigo, const QString &mensagem)
{
    // Past the cap, findings are only counted, so a badly broken large file cannot fill memory.
    // conclui turns the count into one summary finding.
    if (m_achados.size() >= kMaximoAchados) {
        ++m_excedentes;
        return;
    }
    m_achados.append({m_nome, linha, codigo, mensagem});
}

bool LeitorArquivo::abre()
{
    m_familia = ReconheceArquivo(m_nome);
    // Set first so that proximo yields nothing if abre fails at any step below.
    m_fim = true;
    if (m_familia == FamiliaArquivo::Nenhuma) {
        acha(0, QStringLiteral("DESCONHECIDO"), QStringLiteral("Arquivo que não é do PAD nem do LicitaCon."));
        return false;
    }
    // Only a regular file: a FIFO would block, a device never ends.
    const QFileInfo info(m_caminho);
    // Kept in this object so that proximo can go on from the line after the header.
    m_linhas = std::make_unique<Linhas>();
    m_linhas->arquivo.setFileName(m_caminho);
    if (!info.isFile() || !m_linhas->arquivo.open(QIODevice::ReadOnly)) {
        acha(0, QStringLiteral("ILEGIVEL"), QStringLiteral("Arquivo que não pode ser lido."));
        return false;
    }
    QByteArray linha;
    FimLinha fim;
    bool longa = false;
    // Reports a file with no bytes at all; a file with only a line break still has an empty header
    // line.
    if (!m_linhas->proxima(linha, fim, longa)) {
        acha(0, QStringLiteral("VAZIO"), QStringLiteral("Arquivo vazio: falta o cabeçalho."));
        return false;
    }
    m_linha = 1;
    // The header is checked for CR LF here because proximo checks only the data lines.
    if (fim != FimLinha::CRLF)
        acha(1, QStringLiteral("FIM_LINHA"),
             fim == FimLinha::LF ? QStringLiteral("Linha terminada só com LF: o arquivo pede CR LF.")
                                 : QStringLiteral("Cabeçalho sem quebra de linha: o arquivo não tem registros."));
    // A PAD header always returns true. A LicitaCon one fails only when it does not have six
    // parts.
    const bool lido = m_familia == FamiliaArquivo::PAD ? leCabecalhoPAD(linha) : leCabecalhoLicitacon(linha);
    if (!lido)
        return false;
    // A header with no line break ends the file: the end checks run now and proximo returns
    // nothing.
    m_fim = fim == FimLinha::Nenhum;
    if (m_fim)
        conclui();
    return true;
}

bool LeitorArquivo::leCabecalhoPAD(const QByteArray &linha)
{
    // abre calls this only after ReconheceArquivo matched the name to PAD. The description also
    // decides whether a 12-character remittance field follows.
    const DescricaoPAD d = *DescricaoArquivoPAD(m_nome, m_contextoPAD);
    m_formato = std::make_shared<FormatoRegistro>(d);
    // 14 (CNPJ) + 8 + 8 + 8 (dates) + 80 (name) = 118, plus 12 for the remittance gives 130.
    const int esperado = d.cabecalhoRemessa ? 130 : 118;
    CabecalhoArquivo &c = m_cabecalho;
    if (linha.size() != esperado)
        acha(1, QStringLiteral("CABECALHO"),
             QStringLiteral("Cabeçalho com %1 caracteres; o arquivo pede %2.").arg(linha.size()).arg(esperado));
    // Below 38 characters not even the three dates are there, so the header fields stay unset but
    // the file is still read.
    if (linha.size() < 38) {
        acha(1, QStringLiteral("CABECALHO"), QStringLiteral("Cabeçalho ilegível: faltam o CNPJ e as datas."));
        return true; // the records can still be read
    }
    c.cnpj = QString::fromLatin1(linha.left(14));
    c.inicio = DataPAD(linha.mid(14, 8));
    c.fim = DataPAD(linha.mid(22, 8));
    const QDate repetida = DataPAD(linha.mid(30, 8));
    c.nome = DeCp1252(linha.mid(38, 80)).trimmed();
    if (d.cabecalhoRemessa)
        c.remessa = QString::fromLatin1(linha.mid(118, 12));
    if (!SoDigitos(linha.left(14)))
        acha(1, QStringLiteral("CABECALHO"), QStringLiteral("CNPJ do cabeçalho com caracteres que não são algarismos."));
    if (!c.inicio.isValid() || c.inicio.day() != 1 || c.inicio.month() != 1)
        acha(1, QStringLiteral("CABECALHO"), QStringLiteral("Data inicial do cabeçalho não é o primeiro dia do ano."));
    else
        c.ano = c.inicio.year();
    if (!c.fim.isValid())
        acha(1, QStringLiteral("CABECALHO"), QStringLiteral("Data final do cabeçalho não é uma data válida."));
    else if (repetida != c.fim)
        acha(1, QStringLiteral("CABECALHO"), QStringLiteral("Data final do cabeçalho não vem repetida."));
    else if (c.ano != 0 && c.fim.year() != c.ano)
        acha(1, QStringLiteral("CABECALHO"), QStringLiteral("Datas do cabeçalho de anos diferentes."));
    // The header counts as read when the CNPJ is all digits and both dates are valid, even if
    // other findings were reported.
    if (SoDigitos(linha.left(14)) && c.inicio.isValid() && c.fim.isValid())
        c.lido = true;
    return true;
}

bool LeitorArquivo::leCabecalhoLicitacon(const QByteArray &linha)
{
    CabecalhoArquivo &c = m_cabecalho;
    // Expected as CNPJ|start|end|generation|name|line count.
    const QList<QByteArray> partes = linha.split('|');
    if (partes.size() != 6) {
        acha(1, QStringLiteral("CABECALHO"),
             QStringLiteral("Cabeçalho com %1 campos; o arquivo pede 6.").arg(partes.size()));
        return false;
    }
    c.cnpj = QString::fromLatin1(partes[0]);
    c.inicio = DataBarras(partes[1]);
    c.fim = DataBarras(partes[2]);
    c.geracao = DataBarras(partes[3]);
    c.nome = DeCp1252(partes[4]);
    bool ok = false;
    // -1 when the count is not all digits. An overflow leaves ok false and the value 0, and both
    // fail the check below.
    c.linhasDeclaradas = SoDigitos(partes[5]) ? partes[5].toLongLong(&ok) : -1;
    bool valido = true;
    const auto falha = [&](const QString &mensagem) {
        acha(1, QStringLiteral("CABECALHO"), mensagem);
        valido = false;
    };
    if (partes[0].size() != 14 || !SoDigitos(partes[0]))
        falha(QStringLiteral("CNPJ do cabeçalho não tem 14 algarismos."));
    if (!c.inicio.isValid() || c.inicio.day() != 1 || c.inicio.month() != 1)
        falha(QStringLiteral("Data inicial do cabeçalho não é o primeiro dia do ano."));
    else
        c.ano = c.inicio.year();
    if (!c.fim.isValid())
        falha(QStringLiteral("Data final do cabeçalho não é uma data válida."));
    else if (c.fim.day() != c.fim.daysInMonth())
        falha(QStringLiteral("Data final do cabeçalho não é o último dia do mês."));
    if (!c.geracao.isValid())
        falha(QStringLiteral("Data de geração do cabeçalho não é uma data válida."));
    if (c.linhasDeclaradas < 1)
        falha(QStringLiteral("Número de linhas do cabeçalho não é um número."));
    // Unlike PAD, any finding here marks the header as not read, but the records are still read.
    c.lido = valido;
    // The layout version follows the period's end, as the run chose it.
    ContextoLicitacon contexto;
    if (c.fim.isValid())
        contexto.versao = VersaoLayoutLicitacon(c.fim);
    // An invalid end date leaves the default context to pick the layout.
    m_formato = std::make_shared<FormatoRegistro>(*DescricaoArquivoLicitacon(m_nome, contexto));
    return true;
}

bool LeitorArquivo::proximo(RegistroLido &registro)
{
    // Loops so that the PAD trailer line is consumed without being returned as a record.
    while (!m_fim) {
        QByteArray linha;
        FimLinha fim;
        bool longa = false;
        if (!m_linhas->proxima(linha, fim, longa)) {
            m_fim = true;
            break;
        }
        ++m_linha;
        // m_finalizador is set on the trailer, so the first line after it stops reading.
        if (m_finalizador) {
            // Anything after the trailer: reported once, not read.
            acha(m_linha, QStringLiteral("APOS_FINALIZADOR"), QStringLiteral("Conteúdo depois da linha FINALIZADOR."));
            m_fim = true;
            break;
        }
        if (longa)
            acha(m_linha, QStringLiteral("TAMANHO"), QStringLiteral("Linha longa demais para um registro."));
        if (m_familia == FamiliaArquivo::PAD && linha.startsWith("FINALIZADOR")) {
            m_finalizador = true;
            // "FINALIZADOR" is 11 characters, followed by the count in 10 digits.
            static const qsizetype tamanho = 21;
            if (linha.size() != tamanho || !SoDigitos(linha.mid(11)))
                acha(m_linha, QStringLiteral("FINALIZADOR"),
                     QStringLiteral("Linha FINALIZADOR fora do formato: \"FINALIZADOR\" e a contagem em 10 algarismos."));
            else if (linha.mid(11).toLongLong() != m_registros)
                acha(m_linha, QStringLiteral("CONTAGEM"),
                     QStringLiteral("FINALIZADOR conta %1 registros; o arquivo tem %2.")
                         .arg(QString::fromLatin1(linha.mid(11)).toLongLong())
                         .arg(m_registros));
            // A PAD file must end right after the count. Any line break there is reported.
            if (fim != FimLinha::Nenhum)
                acha(m_linha, QStringLiteral("FIM_ARQUIVO"),
                     QStringLiteral("Quebra de linha depois do FINALIZADOR: o arquivo deve terminar na contagem."));
            continue;
        }
        // A last PAD line without a break is not reported here: only the trailer line is meant to
        // end that way.
        if (fim == FimLinha::LF)
            acha(m_linha, QStringLiteral("FIM_LINHA"), QStringLiteral("Linha terminada só com LF: o arquivo pede CR LF."));
        else if (fim == FimLinha::Nenhum && m_familia == FamiliaArquivo::Licitacon)
            acha(m_linha, QStringLiteral("FIM_LINHA"), QStringLiteral("Última linha sem CR LF."));
        const int invalido = ByteInvalido(linha);
        // The position is reported 1-based.
        if (invalido >= 0)
            acha(m_linha, QStringLiteral("CARACTERE"),
                 QStringLiteral("Caractere inválido (código %1) na posição %2.")
                     .arg(static_cast<unsigned char>(linha[invalido]))
                     .arg(invalido + 1));
        if (m_familia == FamiliaArquivo::PAD) {
            const int t = int(linha.size());
            // A free-length layout takes any length from 1 to its maximum; a fixed one takes
            // exactly its length. A cut line was already reported as too long.
            const bool cabe = m_formato->tamanhoLivre() ? t > 0 && t <= m_formato->tamanho() : t == m_formato->tamanho();
            if (!cabe && !longa)
                acha(m_linha, QStringLiteral("TAMANHO"),
                     QStringLiteral("Registro com %1 caracteres; o layout tem %2.").arg(t).arg(m_formato->tamanho()));
        } else {
            // A record that ends with "|" has one part more than fields, the last one empty.
            const int partes = int(linha.count('|')) + 1;
            // A format that expects more parts than fields wants a trailing '|'. With 3 fields and
            // 4 parts, "a|b|c|" passes, while "a|b|c" is reported as 3 fields because it lacks the
            // '|'.
            const bool comSeparador = m_formato->partesEsperadas() > m_formato->campos();
            const int campos = comSeparador && linha.endsWith('|') ? partes - 1 : partes;
            if (partes != m_formato->partesEsperadas() || (comSeparador && !linha.endsWith('|')))
                acha(m_linha, QStringLiteral("CAMPOS"),
                     QStringLiteral("Registro com %1 campos; o layout tem %2.").arg(campos).arg(m_formato->campos()));
        }
        // Records with findings are still counted and returned, so checks and export see every
        // line.
        ++m_registros;
        registro = RegistroLido::DaLinha(m_formato, linha, m_linha);
        // A line without a break is the file's last, so the next call ends.
        if (fim == FimLinha::Nenhum)
            m_fim = true;
        return true;
    }
    conclui();
    return false;
}

void LeitorArquivo::conclui()
{
    // After the first run m_linhas is gone, so the checks and the summary are added only once.
    if (!m_linhas)
        return;
    if (m_linhas->erro)
        acha(m_linha, QStringLiteral("ILEGIVEL"), QStringLiteral("Falha ao ler o arquivo até o fim."));
    if (m_familia == FamiliaArquivo::PAD && !m_finalizador)
        acha(m_linha, QStringLiteral("SEM_FINALIZADOR"), QStringLiteral("Arquivo sem a linha FINALIZADOR."));
    // The declared count is compared with m_linha, which counts every line read, the header
    // included.
    if (m_familia == FamiliaArquivo::Licitacon && m_cabecalho.linhasDeclaradas >= 1
        && m_cabecalho.linhasDeclaradas != m_linha)
        acha(1, QStringLiteral("CONTAGEM"),
             QStringLiteral("Cabeçalho declara %1 linhas; o arquivo tem %2.").arg(m_cabecalho.linhasDeclaradas).arg(m_linha));
    if (m_excedentes > 0) {
        // Appended directly, past the cap that acha applies.
        m_achados.append({m_nome, 0, QStringLiteral("MAIS_ACHADOS"),
                          QStringLiteral("Mais %1 problemas no arquivo não listados.").arg(m_excedentes)});
        m_excedentes = 0;
    }
    // Closes the file; inicioUltimaLinha then gives 0.
    m_linhas.reset();
}

void LeitorArquivo::percorre()
{
    // Reads to the end only for the findings and counts that proximo and conclui gather.
    RegistroLido r;
    while (proximo(r)) {
    }
}

/*
 * Converts between UTF-16 text and Windows-1252 bytes. Units below 0x80 and from 0xA0 to 0xFF map
 * to the byte of the same value. The 0x80–0x9F range goes through the 32-entry table in both
 * directions. Every encoding function relies on CodigoCp1252 returning -1 for any unit it cannot
 * place.
 */
#include "common/Cp1252.h"

namespace {
// 0x80..0x9F; 0 marks the five positions cp1252 leaves undefined.
const char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

int CodigoCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // A reverse linear search over the 32 entries. A unit in 0x80–0x9F itself, or one above 0xFF
    // that is not in the table, ends with -1.
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] != 0 && kFaixa80[i] == c)
            return 0x80 + i;
    return -1;
}

char ByteTextoCp1252(char16_t c)
{
    // Checked before the mapping, so tab, CR and LF never reach a text field as themselves.
    if (c < 0x20 || c == 0x7F)
        return ' ';
    const int codigo = CodigoCp1252(c);
    return codigo < 0 ? '?' : static_cast<char>(codigo);
}

QByteArray ParaCp1252(const QString &texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // For a surrogate pair, i skips the low half and the high one, having no cp1252 code,
        // yields the single '?'. A lone surrogate also gives '?'.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP: one '?'
        const int codigo = CodigoCp1252(c.unicode());
        saida.append(codigo < 0 ? '?' : static_cast<char>(codigo));
    }
    return saida;
}

QString DeCp1252(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F) {
            const char16_t c = kFaixa80[u - 0x80];
            texto.append(c ? QChar(c) : QChar(u)); // undefined bytes keep their code point
        } else {
            texto.append(QChar(u));
        }
    }
    return texto;
}

bool CabeEmCp1252(const QString &texto)
{
    // Works per UTF-16 unit, so any character outside the BMP makes the result false.
    for (const QChar c : texto)
        if (CodigoCp1252(c.unicode()) < 0)
            return false;
    return true;
}

#include "licitacon/DocumentosLicitacon.h"

#include "common/funcoes.h"
#include "common/ArquivoTexto.h"
#include "data/Configuracao.h"

#include <utility>

namespace {
// A file name's length on the file systems the files go to: 255 bytes of UTF-8 here, 255
// UTF-16 units on Windows. Below both, with room for the "_N" a repeated name takes.
constexpr qsizetype kMaximoUtf8 = 240;

// Windows opens the device, not a file, for these names, whatever follows the first dot.
bool NomeDeDispositivo(const QString &nome)
{
    const QString base = nome.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList fixos = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    if (fixos.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) && base[3] >= u'1'
           && base[3] <= u'9';
}

// Windows drops a name's trailing dots and spaces: the name saved would not be the one the
// record gives, and "a." and "a" would be one file.
QString SemPontosEspacosFinais(QString nome)
{
    while (!nome.isEmpty() && (nome.back() == u'.' || nome.back() == u' '))
        nome.chop(1);
    return nome;
}

// The base and extension of a safe name, split at its last dot (a leading dot is no extension).
std::pair<QString, QString> BaseExtensao(const QString &nome)
{
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto <= 0)
        return {nome, QString()};
    return {nome.left(ponto), nome.mid(ponto)};
}

// base + extension, the base cut so that the whole fits; the extension kept when it is a
// plausible one.
QString Junta(QString base, const QString &extensao)
{
    if (extensao.toUtf8().size() > 32)
        return Junta(base + extensao, QString());
    const qsizetype espaco = kMaximoUtf8 - extensao.toUtf8().size();
    if (base.toUtf8().size() > espaco) {
        while (!base.isEmpty() && base.toUtf8().size() > espaco)
            base.chop(base.size() > 1 && base.back().isLowSurrogate() ? 2 : 1);
        base = SemPontosEspacosFinais(base);
    }
    return base + extensao;
}
} // namespace

QString NomeArquivoSeguro(const QString &nome)
{
    QString seguro;
    seguro.reserve(nome.size());
    bool soPontos = true;
    bool soBrancos = true;
    for (const QChar c : nome) {
        const bool proibido = c.category() == QChar::Other_Control
                              || QStringView(u"\\/:*?\"<>|").contains(c);
        seguro.append(proibido ? QChar(u'_') : c);
        if (c != u'.')
            soPontos = false;
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            soBrancos = false;
    }
    if (soBrancos)
        return {};
    // "." and ".." name the folder itself or its parent.
    if (soPontos)
        seguro.fill(u'_');
    seguro = SemPontosEspacosFinais(seguro);
    if (seguro.isEmpty())
        return {};
    if (NomeDeDispositivo(seguro))
        seguro.prepend(u'_');
    const auto [base, extensao] = BaseExtensao(seguro);
    return Junta(base, extensao);
}

bool DocumentoEmBranco(const QByteArray &conteudo)
{
    for (const char c : conteudo)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

QString NomesDocumentosLic::reserva(const QString &nome)
{
    const QString seguro = NomeArquivoSeguro(nome);
    if (seguro.isEmpty())
        return {};
    QString candidato = seguro;
    const auto [base, extensao] = BaseExtensao(seguro);
    // A document may itself be called "X_2.pdf": the next free number is taken.
    for (int n = 2; m_usados.contains(candidato.toLower()); ++n)
        candidato = Junta(base, QLatin1Char('_') + QString::number(n) + extensao);
    m_usados.insert(candidato.toLower());
    m_ordem.append(candidato);
    return candidato;
}


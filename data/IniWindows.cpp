/*
 * Wraps the SimpleIni library and does the text conversion itself. Names and values go in as
 * Windows-1252 bytes and come out decoded from UTF-8, or from Windows-1252 when that fails.
 * carrega replaces the whole content from a file, le, grava and existe work on that content, and
 * salva writes it back with CR LF line ends through QSaveFile.
 */
#include "data/IniWindows.h"

#include "common/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

// Bytes in and out: the text conversion is ours (UTF-8 or Windows-1252).
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct IniWindows::Dados
{
    CSimpleIniA ini{false, false, false}; // case-insensitive names, like Windows
};

namespace {
std::string Bytes(const QString &texto)
{
    return ParaCp1252(texto).toStdString();
}

// Strict UTF-8 comes first, so the bytes C3 A9 read as é. A lone E9 byte is invalid UTF-8, falls
// back to Windows-1252 and also reads as é.
QString Texto(const char *bytes)
{
    const QByteArray dados(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(dados);
    if (!utf8.hasError())
        return texto;
    return DeCp1252(dados);
}
} // namespace

IniWindows::IniWindows() : d(std::make_unique<Dados>()) {}
IniWindows::~IniWindows() = default;

namespace {
constexpr qint64 kMaximoIni = 1024 * 1024;
} // namespace

QString IniWindows::ProblemaArquivo(const QString &caminhoNativo)
{
    const QFileInfo info(caminhoNativo);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return QStringLiteral("O arquivo de configuração %1 não é um arquivo comum.").arg(caminhoNativo);
    if (info.size() > kMaximoIni)
        return QStringLiteral("O arquivo de configuração %1 tem mais de 1 MB: não é um arquivo de configuração.")
            .arg(caminhoNativo);
    return {};
}

bool IniWindows::carrega(const QString &caminhoNativo)
{
    // Resetting first means a failed or skipped load leaves an empty INI, never the content of a
    // previous file.
    d->ini.Reset();
    QFile arquivo(caminhoNativo);
    if (!arquivo.exists())
        return true;
    if (!ProblemaArquivo(caminhoNativo).isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return false;
    // Bounded even if the file changed since it was looked at.
    const QByteArray conteudo = arquivo.read(kMaximoIni);
    return d->ini.LoadData(conteudo.constData(), static_cast<size_t>(conteudo.size())) >= 0;
}

bool IniWindows::salva(const QString &caminhoNativo) const
{
    std::string conteudo;
    if (d->ini.Save(conteudo) < 0)
        return false;
    // Windows line ends, as the suite's tools expect.
    QByteArray bytes = QByteArray::fromStdString(conteudo);
    bytes.replace("\r\n", "\n");
    // Both CR LF and LF are first reduced to LF, so this second pass never produces CR CR LF.
    bytes.replace("\n", "\r\n");
    QSaveFile arquivo(caminhoNativo);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write(bytes);
    // commit puts the temporary file in place of the target only when every write succeeded;
    // otherwise the old file stays.
    return arquivo.commit();
}

QString IniWindows::le(const QString &secao, const QString &chave, const QString &padrao) const
{
    const char *valor = d->ini.GetValue(Bytes(secao).c_str(), Bytes(chave).c_str(), nullptr);
    return valor ? Texto(valor) : padrao;
}

void IniWindows::grava(const QString &secao, const QString &chave, const QString &valor)
{
    d->ini.SetValue(Bytes(secao).c_str(), Bytes(chave).c_str(), Bytes(valor).c_str());
}

bool IniWindows::existe(const QString &secao, const QString &chave) const
{
    return d->ini.GetValue(Bytes(secao).c_str(), Bytes(chave).c_str(), nullptr) != nullptr;
}

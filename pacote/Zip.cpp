/*
 * Builds a zip archive wholly in memory, and reads entries back from one on disk, both through
 * libzip. Any libzip failure becomes Erro with libzip's own message. MontaZip adds the entries to
 * a memory source, closes the archive so that it is written, then copies the source's bytes out.
 * LeitorZip keeps one read-only handle from construction to destruction.
 */
#include "pacote/Zip.h"

#include "common/Excecoes.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace {
QString TextoErro(zip_error_t *erro)
{
    return QString::fromLocal8Bit(zip_error_strerror(erro));
}

[[noreturn]] void FalhaMontagem(const QString &motivo)
{
    throw Erro(QStringLiteral("Não foi possível montar o pacote: %1").arg(motivo));
}
} // namespace

QByteArray MontaZip(const QVector<EntradaZip> &entradas)
{
    zip_error_t erro;
    zip_error_init(&erro);
    // The archive is written into a memory source, which is kept past zip_close to be read.
    zip_source_t *destino = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!destino) {
        const QString motivo = TextoErro(&erro);
        zip_error_fini(&erro);
        FalhaMontagem(motivo);
    }
    // ZIP_TRUNCATE starts an empty archive on the empty buffer. If opening fails, the source still
    // belongs to this code, so it is freed here.
    zip_t *arquivo = zip_open_from_source(destino, ZIP_TRUNCATE, &erro);
    if (!arquivo) {
        const QString motivo = TextoErro(&erro);
        zip_error_fini(&erro);
        zip_source_free(destino);
        FalhaMontagem(motivo);
    }
    zip_error_fini(&erro);
    // Without keep, zip_close would free the source with the archive, and the written bytes could
    // not be read back. The guard frees the source on every exit, including a throw.
    zip_source_keep(destino);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> guardaDestino(destino, zip_source_free);

    // Each failure after opening drops the unfinished archive before throwing.
    const auto descarta = [arquivo](const QString &motivo) {
        zip_discard(arquivo);
        FalhaMontagem(motivo);
    };
    for (const EntradaZip &e : entradas) {
        // The bytes stay with the caller until zip_close has read them.
        zip_source_t *fonte = zip_source_buffer(arquivo, e.conteudo.constData(), zip_uint64_t(e.conteudo.size()), 0);
        if (!fonte)
            descarta(QString::fromLocal8Bit(zip_strerror(arquivo)));
        const zip_int64_t indice = zip_file_add(arquivo, e.nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
        // zip_file_add does not take the source when it fails, so it is freed here.
        if (indice < 0) {
            zip_source_free(fonte);
            descarta(QString::fromLocal8Bit(zip_strerror(arquivo)));
        }
        const QDateTime quando = e.modificado.isValid() ? e.modificado : QDateTime::currentDateTime();
        // The time and the deflate method can only be set once the entry is added, because both
        // need its index.
        if (zip_file_set_mtime(arquivo, zip_uint64_t(indice), time_t(quando.toSecsSinceEpoch()), 0) < 0
            || zip_set_file_compression(arquivo, zip_uint64_t(indice), ZIP_CM_DEFLATE, 0) < 0)
            descarta(QString::fromLocal8Bit(zip_strerror(arquivo)));
    }
    // Closing is what writes the archive into the memory source.
    if (zip_close(arquivo) < 0)
        descarta(QString::fromLocal8Bit(zip_strerror(arquivo)));

    zip_stat_t info;
    zip_stat_init(&info);
    // The source now holds the finished archive, and its size sets the buffer's size. A read that
    // stops before the end is refused rather than returned truncated.
    if (zip_source_stat(destino, &info) < 0 || !(info.valid & ZIP_STAT_SIZE) || zip_source_open(destino) < 0)
        FalhaMontagem(TextoErro(zip_source_error(destino)));
    QByteArray bytes(qsizetype(info.size), Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < bytes.size()) {
        const zip_int64_t n = zip_source_read(destino, bytes.data() + lidos, zip_uint64_t(bytes.size() - lidos));
        if (n <= 0)
            break;
        lidos += qsizetype(n);
    }
    zip_source_close(destino);
    if (lidos != bytes.size())
        FalhaMontagem(QStringLiteral("leitura incompleta do arquivo montado"));
    return bytes;
}

LeitorZip::LeitorZip(const QString &arquivo) : m_arquivo(arquivo)
{
    int codigo = 0;
    // The path goes through the platform's file-name encoding. libzip reports only an error code
    // here, turned into text through a zip_error_t.
    m_zip = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &codigo);
    if (!m_zip) {
        zip_error_t erro;
        zip_error_init_with_code(&erro, codigo);
        const QString motivo = TextoErro(&erro);
        zip_error_fini(&erro);
        throw Erro(QStringLiteral("Não foi possível abrir o pacote %1: %2").arg(arquivo, motivo));
    }
}

LeitorZip::~LeitorZip()
{
    if (m_zip)
        zip_discard(m_zip);
}

QStringList LeitorZip::nomes() const
{
    QStringList r;
    const zip_int64_t total = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < total; ++i)
        if (const char *nome = zip_get_name(m_zip, zip_uint64_t(i), 0))
            r.append(QString::fromUtf8(nome));
    return r;
}

std::optional<QByteArray> LeitorZip::le(const QString &nome) const
{
    // The name must match the stored one exactly as UTF-8 bytes, the form MontaZip stores.
    const zip_int64_t indice = zip_name_locate(m_zip, nome.toUtf8().constData(), 0);
    if (indice < 0)
        return std::nullopt;
    const auto falha = [&] {
        return Erro(QStringLiteral("Não foi possível ler %1 do pacote %2: %3")
                        .arg(nome, m_arquivo, QString::fromLocal8Bit(zip_strerror(m_zip))));
    };
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(m_zip, zip_uint64_t(indice), 0, &info) < 0 || !(info.valid & ZIP_STAT_SIZE))
        throw falha();
    zip_file_t *entrada = zip_fopen_index(m_zip, zip_uint64_t(indice), 0);
    if (!entrada)
        throw falha();
    QByteArray bytes(qsizetype(info.size), Qt::Uninitialized);
    qsizetype lidos = 0;
    zip_int64_t n = 0;
    while (lidos < bytes.size() && (n = zip_fread(entrada, bytes.data() + lidos, zip_uint64_t(bytes.size() - lidos))) > 0)
        lidos += qsizetype(n);
    // A damaged entry fails its checksum on the read that reaches its end.
    char depois = 0;
    // n >= 0 means no read failed. lidos equal to the size means the entry was not shorter than
    // its stated size. The final read returning 0 means it is not longer either.
    const bool ok = n >= 0 && lidos == bytes.size() && zip_fread(entrada, &depois, 1) == 0;
    zip_fclose(entrada);
    if (!ok)
        throw falha();
    return bytes;
}

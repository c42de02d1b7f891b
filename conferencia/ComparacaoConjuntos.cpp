/*
 * Compares two sets of court files, each a folder or a zip package, file by file and record by
 * record. ComparaConjuntos opens both sides, decides from the PAD headers which side is older, and
 * calls ComparaArquivo for each listed name present on either side. ComparaArquivo reads A once,
 * keeping only each record's offset, size, line and two hashes, chained by key. It then reads B
 * and matches each B record to the next untaken A record of the same key. Only changed or
 * unmatched A records are read again by offset, and a reread that no longer matches marks the file
 * unreadable.
 */
#include "conferencia/ComparacaoConjuntos.h"

#include "common/Cp1252.h"
#include "common/Excecoes.h"
#include "conferencia/ExportaCsv.h"
#include "conferencia/RegraConferencia.h"
#include "pacote/Zip.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// A folder is opened in place. Any other existing path is treated as a zip whose top-level court
// files are extracted into a temporary folder.
bool ConjuntoPastaOuPacote::abre(const QString &caminho, const ContextoPAD &pad)
{
    const QFileInfo info(caminho);
    QString pasta = caminho;
    if (!info.exists()) {
        m_erro = QStringLiteral("%1 não existe.").arg(caminho);
        return false;
    }
    if (!info.isDir()) {
        try {
            // QTemporaryDir deletes its folder when destroyed, so holding it in the member keeps
            // the extracted files alive for m_conjunto.
            m_extraidos = std::make_unique<QTemporaryDir>();
            if (!m_extraidos->isValid())
                throw Erro(QStringLiteral("Pasta temporária não pôde ser criada."));
            pasta = m_extraidos->path();
            const LeitorZip zip(caminho);
            for (const QString &nome : zip.nomes()) {
                // Only court files at the top: the manifest and the documents are no records,
                // and a name with a folder in it is no file of a run.
                if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))
                    || ReconheceArquivo(nome) == FamiliaArquivo::Nenhuma)
                    continue;
                const std::optional<QByteArray> bytes = zip.le(nome);
                QFile saida(pasta + QLatin1Char('/') + nome);
                // A missing entry, an output file that will not open, or a short write each end
                // the extraction with an error.
                if (!bytes || !saida.open(QIODevice::WriteOnly) || saida.write(*bytes) != bytes->size())
                    throw Erro(QStringLiteral("%1 não pôde ser extraído.").arg(nome));
            }
        } catch (const Erro &e) {
            m_erro = QStringLiteral("%1: %2").arg(caminho, e.mensagem());
            return false;
        }
    }
    // Both branches reach here with pasta naming the folder to read.
    if (!m_conjunto.abre(pasta, pad)) {
        m_erro = QStringLiteral("Pasta ilegível: %1").arg(caminho);
        return false;
    }
    return true;
}

namespace {
// A set to compare: at least one court file.
class ConjuntoComparado
{
public:
    bool abre(const QString &caminho, const ContextoPAD &pad)
    {
        if (!m_lido.abre(caminho, pad)) {
            m_erro = m_lido.erro();
            return false;
        }
        // PAD names come before LicitaCon names. A set with neither family is refused.
        m_nomes = conjunto().presentes(FamiliaArquivo::PAD) + conjunto().presentes(FamiliaArquivo::Licitacon);
        if (m_nomes.isEmpty()) {
            m_erro = QStringLiteral("Nenhum arquivo do PAD ou do LicitaCon em %1").arg(caminho);
            return false;
        }
        return true;
    }

    const QString &erro() const { return m_erro; }
    const QStringList &nomes() const { return m_nomes; }
    QString caminho(const QString &nome) const { return conjunto().caminho(nome); }

    // The header of the first PAD file that reads: the period the SIAPC set reports.
    CabecalhoArquivo cabecalhoPAD() const
    {
        for (const QString &nome : conjunto().presentes(FamiliaArquivo::PAD)) {
            LeitorArquivo leitor(caminho(nome), conjunto().contextoPAD());
            // A file that opens but whose header was not read is skipped. When no file qualifies,
            // a default-constructed header is returned.
            if (leitor.abre() && leitor.cabecalho().lido)
                return leitor.cabecalho();
        }
        return {};
    }

private:
    const ConjuntoArquivos &conjunto() const { return m_lido.conjunto(); }

    ConjuntoPastaOuPacote m_lido;
    QStringList m_nomes;
    QString m_erro;
};

// One side of a file pair, read once: its header, findings, record count and the totals of
// its amount columns. Its records are handed over one at a time and not kept: a state
// capital's journal held whole on both sides took about a gigabyte.
struct LadoLido
{
    bool lido = false;
    CabecalhoArquivo cabecalho;
    std::shared_ptr<const FormatoRegistro> formato;
    std::vector<qint64> totais; // by field; amounts only
    qint64 registros = 0;
    QList<Achado> achados;
};

// Reads the whole file once. It sums each amount column in centavos, where a field without a value
// adds zero, and hands every record, with the offset where its line began, to porRegistro.
LadoLido Le(const QString &caminho, const ContextoPAD &pad,
            const std::function<void(const RegistroLido &, qint64 inicio)> &porRegistro)
{
    LadoLido l;
    LeitorArquivo leitor(caminho, pad);
    l.lido = leitor.abre();
    if (l.lido) {
        RegistroLido r;
        while (leitor.proximo(r)) {
            const FormatoRegistro &f = *r.formato();
            // Resized on each record so that a format with more fields never indexes past the end
            // of totais.
            l.totais.resize(size_t(f.campos()), 0);
            for (int i = 0; i < f.campos(); ++i)
                if (f.natureza(i) == NaturezaCampo::Valor)
                    l.totais[size_t(i)] += r.centavosIndice(i).value_or(0);
            ++l.registros;
            porRegistro(r, leitor.inicioUltimaLinha());
        }
        l.cabecalho = leitor.cabecalho();
        l.formato = leitor.formato();
        // After the loop the totals match the file's final format, or are emptied without one,
        // which is what Totais indexes by.
        l.totais.resize(l.formato ? size_t(l.formato->campos()) : 0, 0);
    }
    // Findings are kept even when the file did not open.
    l.achados = leitor.achados();
    return l;
}

// Two independent hashes of a record's bytes: equal records are told apart from changed ones
// without keeping either (a chance collision is beyond any file's size).
using Impressao = std::pair<size_t, size_t>;

// The same bytes are hashed with two seeds, and both hashes must agree for a record to count as
// unchanged.
Impressao ImpressaoDe(const QByteArray &bytes)
{
    return {qHashBits(bytes.constData(), size_t(bytes.size()), 0x9e3779b9U),
            qHashBits(bytes.constData(), size_t(bytes.size()), 0x85ebca6bU)};
}

// A's records read again by where their lines begin, for the few that the report shows.
class ReleituraA
{
public:
    ReleituraA(const QString &caminho, std::shared_ptr<const FormatoRegistro> formato)
        : m_arquivo(caminho), m_formato(std::move(formato))
    {
        // An empty path leaves the file closed, so every call to le returns nothing.
        m_aberto = !caminho.isEmpty() && m_arquivo.open(QIODevice::ReadOnly);
    }
    // The record's bytes where they were read; empty when the file no longer holds them.
    std::optional<RegistroLido> le(qint64 inicio, qsizetype tamanho, const Impressao &impressao, int linha)
    {
        if (!m_aberto || !m_formato || !m_arquivo.seek(inicio))
            return std::nullopt;
        const QByteArray bytes = m_arquivo.read(tamanho);
        // The bytes must have the size and hashes recorded on the first pass. Otherwise the file
        // has changed, and the caller treats the whole file as unreadable.
        if (bytes.size() != tamanho || ImpressaoDe(bytes) != impressao)
            return std::nullopt;
        return RegistroLido::DaLinha(m_formato, bytes, linha);
    }

private:
    QFile m_arquivo;
    std::shared_ptr<const FormatoRegistro> m_formato;
    bool m_aberto = false;
};

// The key's bytes: the key fields as written, or the record's place in a file without key.
QByteArray BytesChave(const RegistroLido &r, size_t ordem)
{
    const std::vector<int> &chave = r.formato()->chave();
    // Without key fields, the record's order in its file is the key, so records match by position:
    // B's fifth against A's fifth.
    if (chave.empty())
        return QByteArray::number(qulonglong(ordem));
    QByteArray k;
    for (size_t i = 0; i < chave.size(); ++i) {
        // The separator keeps field boundaries apart, so the fields "AB","C" and "A","BC" do not
        // share a key.
        if (i > 0)
            k += '\x1f';
        k += r.bruto(chave[i]);
    }
    return k;
}

// The key as the user reads it: "NR_LICITACAO 12, ANO_LICITACAO 2018", "#2" after a key
// repeated in its file, "(vazio)" for a blank field.
QString TextoChave(const RegistroLido &r, size_t ordem, int ocorrencia)
{
    const FormatoRegistro &f = *r.formato();
    QString texto;
    // ordem counts from zero, so the first record reads "registro 1".
    if (f.chave().empty())
        texto = QStringLiteral("registro %1").arg(ordem + 1);
    for (const int i : f.chave()) {
        if (!texto.isEmpty())
            texto += QStringLiteral(", ");
        const QString valor = r.textoIndice(i).trimmed();
        texto += f.nome(i) + QLatin1Char(' ') + (valor.isEmpty() ? QStringLiteral("(vazio)") : valor);
    }
    // The suffix appears only from a key's second record onward, for example " #2".
    if (ocorrencia > 1)
        texto += QStringLiteral(" #%1").arg(ocorrencia);
    return texto;
}

QString DataComparada(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QList<CampoAlterado> ComparaCabecalhos(const CabecalhoArquivo &a, const CabecalhoArquivo &b)
{
    const auto linhas = [](const CabecalhoArquivo &c) {
        // Each header becomes seven texts in the order of rotulos. An invalid date or a negative
        // declared count becomes empty text, so two missing values compare equal.
        return QStringList{c.cnpj,      DataComparada(c.inicio), DataComparada(c.fim),
                           DataComparada(c.geracao), c.nome,       c.remessa,
                           c.linhasDeclaradas < 0 ? QString() : QString::number(c.linhasDeclaradas)};
    };
    static const QStringList rotulos = {QStringLiteral("CNPJ"),       QStringLiteral("Data inicial"),
                                        QStringLiteral("Data final"), QStringLiteral("Data de geração"),
                                        QStringLiteral("Entidade"),   QStringLiteral("Remessa"),
                                        QStringLiteral("Linhas declaradas")};
    const QStringList va = linhas(a), vb = linhas(b);
    QList<CampoAlterado> diferencas;
    // Only the fields whose texts differ are listed, with A's value before B's.
    for (qsizetype i = 0; i < rotulos.size(); ++i)
        if (va[i] != vb[i])
            diferencas.append({rotulos[i], va[i], vb[i]});
    return diferencas;
}

// Column by column as the CSV export shows them; a record that differs only where no column
// shows (a filler, the sign of a zero) gets its raw fields compared.
QList<CampoAlterado> ComparaRegistros(const RegistroLido &a, const RegistroLido &b, const ColunasExportadas &ca,
                                      const ColunasExportadas &cb, bool &valorMudou)
{
    QList<CampoAlterado> campos;
    const QStringList va = ca.valores(a, nullptr, {}), vb = cb.valores(b, nullptr, {});
    for (int c = 0; c < ca.colunas(); ++c) {
        // B's column is found by name, so columns that moved between formats still line up. A
        // column missing from B compares against empty text.
        const qsizetype j = cb.nomes().indexOf(ca.nomes()[c]);
        const QString depois = j < 0 ? QString() : vb[j];
        if (va[c] != depois) {
            campos.append({ca.nomes()[c], va[c], depois});
            // valorMudou is only ever set, never cleared, so it ends true if any amount column
            // changed.
            valorMudou = valorMudou || ca.natureza(c) == NaturezaCampo::Valor;
        }
    }
    // Columns found only in B are listed only when they hold something.
    for (int c = 0; c < cb.colunas(); ++c)
        if (!ca.nomes().contains(cb.nomes()[c]) && !vb[c].isEmpty())
            campos.append({cb.nomes()[c], QString(), vb[c]});
    if (!campos.isEmpty())
        return campos;
    // The fallback for when no exported column differs: raw field texts are compared, matched by
    // name.
    const FormatoRegistro &fa = *a.formato(), &fb = *b.formato();
    for (int i = 0; i < fa.campos(); ++i) {
        const int j = fb.indice(fa.nome(i));
        const QString depois = j < 0 ? QString() : b.textoIndice(j);
        if (a.textoIndice(i) != depois)
            campos.append({fa.nome(i), a.textoIndice(i), depois});
    }
    // When even the raw fields agree, the two whole lines are shown, decoded with DeCp1252.
    if (campos.isEmpty())
        campos.append({QStringLiteral("LINHA"), DeCp1252(a.bytes()), DeCp1252(b.bytes())});
    return campos;
}

// The amount columns of both formats, A's first, each with its total on each side.
QList<TotalComparado> Totais(const LadoLido &a, const LadoLido &b)
{
    QList<TotalComparado> totais;
    // A's amount columns are inserted first. B's then fill in "depois" or are appended, and a
    // column present on only one side keeps 0 on the other.
    const auto soma = [&totais](const LadoLido &lado, bool depois) {
        if (!lado.formato)
            return;
        const FormatoRegistro &f = *lado.formato;
        for (int i = 0; i < f.campos(); ++i) {
            if (f.natureza(i) != NaturezaCampo::Valor)
                continue;
            auto it = std::find_if(totais.begin(), totais.end(), [&](const TotalComparado &t) { return t.campo == f.nome(i); });
            if (it == totais.end())
                it = totais.insert(totais.end(), {f.nome(i), 0, 0});
            (depois ? it->depois : it->antes) = lado.totais[size_t(i)];
        }
    };
    soma(a, false);
    soma(b, true);
    // Columns whose two totals match are dropped, so only changed totals reach the report.
    totais.removeIf([](const TotalComparado &t) { return t.antes == t.depois; });
    return totais;
}

// Compares one file name across both sides, where an empty path means the file is absent on that
// side.
ArquivoComparado ComparaArquivo(const QString &nome, const QString &caminhoA, const QString &caminhoB,
                                ComparacaoConjuntos::Antigo antigo, const ContextoPAD &pad)
{
    ArquivoComparado r;
    r.nome = nome;
    const bool ambos = !caminhoA.isEmpty() && !caminhoB.isEmpty();

    // A's records by key, each key's records chained in file order: B's n-th record of a key
    // takes A's n-th.
    struct RegistroA
    {
        qint64 inicio;
        qsizetype tamanho;
        int linha;
        Impressao impressao;
        // seguinte links to A's next record of the same key, and ocorrencia numbers the record
        // within its key, starting at 1.
        int seguinte = -1, ocorrencia = 1;
        bool casado = false;
    };
    struct Cadeia
    {
        // proximo is the first record of the key not yet taken by B, ultimo is the last one
        // appended, and vistos counts the A records carrying the key.
        int proximo = -1, ultimo = -1, vistos = 0;
    };
    std::vector<RegistroA> registrosA;
    QHash<QByteArray, Cadeia> cadeias;
    const LadoLido a = caminhoA.isEmpty() ? LadoLido{} : Le(caminhoA, pad, [&](const RegistroLido &ra, qint64 inicio) {
        // With one side missing, nothing is matched, so no A record is kept.
        if (!ambos)
            return;
        const size_t i = registrosA.size();
        registrosA.push_back({inicio, ra.bytes().size(), ra.linha(), ImpressaoDe(ra.bytes())});
        Cadeia &c = cadeias[BytesChave(ra, i)];
        // Appends i to the key's chain. For example, key K at A records 3 and 7 gives proximo 3,
        // record 3's seguinte 7, and ocorrencias 1 and 2.
        if (c.ultimo < 0)
            c.proximo = int(i);
        else
            registrosA[size_t(c.ultimo)].seguinte = int(i);
        c.ultimo = int(i);
        registrosA[i].ocorrencia = ++c.vistos;
    });

    // Matching needs both paths and an opened A. If A failed to open, the file ends Ilegivel
    // anyway.
    const bool casa = ambos && a.lido;
    // Given an empty path when not matching, so that A is never opened for rereading.
    ReleituraA releitura(casa ? caminhoA : QString(), a.formato);
    bool releituraFalhou = false;
    std::optional<ColunasExportadas> colunasA, colunasB;
    if (casa && a.formato)
        colunasA.emplace(*a.formato);
    std::vector<RegistroComparado> incluidos, alterados;
    QHash<QByteArray, int> vistosB;
    size_t j = 0;
    const LadoLido b = caminhoB.isEmpty() ? LadoLido{} : Le(caminhoB, pad, [&](const RegistroLido &rb, qint64) {
        if (!casa)
            return;
        const size_t ordem = j++;
        const QByteArray chave = BytesChave(rb, ordem);
        // vistosB numbers B's records per key, for the key text shown with an inclusion.
        const int ocorrencia = ++vistosB[chave];
        const auto it = cadeias.find(chave);
        // When the key has no A record, or all of its A records are already taken, B's record
        // counts as included. The last flag is set when B is the older set.
        if (it == cadeias.end() || it->proximo < 0) {
            incluidos.push_back({MudancaRegistro::Incluido, TextoChave(rb, ordem, ocorrencia), 0, rb.linha(), {},
                                 antigo == ComparacaoConjuntos::B});
            return;
        }
        const size_t i = size_t(it->proximo);
        RegistroA &ra = registrosA[i];
        // Advances the chain head, so B's next record with this key takes A's next one in file
        // order.
        it->proximo = ra.seguinte;
        ra.casado = true;
        // Equal hashes mean an unchanged record, which is not reread.
        if (ra.impressao == ImpressaoDe(rb.bytes()))
            return;
        // For a changed record, A's bytes are reread by offset. Any failure, or a missing A
        // format, stops the comparison of this file.
        const std::optional<RegistroLido> lidoA = releitura.le(ra.inicio, ra.tamanho, ra.impressao, ra.linha);
        if (!lidoA || !colunasA) {
            releituraFalhou = true;
            return;
        }
        // B's columns are built from the format of the first changed B record.
        if (!colunasB)
            colunasB.emplace(*rb.formato());
        bool valorMudou = false;
        QList<CampoAlterado> campos = ComparaRegistros(*lidoA, rb, *colunasA, *colunasB, valorMudou);
        // The flag is set only when an amount changed and the older side is known.
        alterados.push_back({MudancaRegistro::Alterado, TextoChave(*lidoA, i, ra.ocorrencia), ra.linha, rb.linha(),
                             std::move(campos), valorMudou && antigo != ComparacaoConjuntos::Nenhum});
    });

    // Counts and findings are filled in before any early return, so an unreadable file still
    // reports them.
    r.achados = a.achados + b.achados;
    r.registrosA = a.registros;
    r.registrosB = b.registros;
    // A side that was named but could not be read makes the whole file unreadable, with no totals.
    if ((!caminhoA.isEmpty() && !a.lido) || (!caminhoB.isEmpty() && !b.lido)) {
        r.situacao = ArquivoComparado::Ilegivel;
        return r;
    }
    r.totais = Totais(a, b);
    // With one side absent, the file is Incluido when A lacks it and Excluido when B lacks it, and
    // only its totals are given.
    if (!ambos) {
        r.situacao = caminhoA.isEmpty() ? ArquivoComparado::Incluido : ArquivoComparado::Excluido;
        return r;
    }
    r.cabecalho = ComparaCabecalhos(a.cabecalho, b.cabecalho);
    // A records that no B record took are exclusions, reread to show their key. The loop stops at
    // the first failed reread.
    for (size_t i = 0; i < registrosA.size() && !releituraFalhou; ++i) {
        if (registrosA[i].casado)
            continue;
        const RegistroA &ra = registrosA[i];
        const std::optional<RegistroLido> lidoA = releitura.le(ra.inicio, ra.tamanho, ra.impressao, ra.linha);
        if (!lidoA) {
            releituraFalhou = true;
            break;
        }
        r.registros.push_back({MudancaRegistro::Excluido, TextoChave(*lidoA, i, ra.ocorrencia), ra.linha, 0, {},
                               antigo == ComparacaoConjuntos::A});
    }
    // The file changed under the comparison: what was found of it cannot be trusted.
    if (releituraFalhou) {
        r.registros.clear();
        r.achados.append({nome, 0, QStringLiteral("RELEITURA"),
                          QStringLiteral("%1 mudou durante a comparação: compare de novo.").arg(caminhoA)});
        r.situacao = ArquivoComparado::Ilegivel;
        return r;
    }
    // The report order is exclusions, then inclusions, then changes, each group in its file's
    // order.
    std::move(incluidos.begin(), incluidos.end(), std::back_inserter(r.registros));
    std::move(alterados.begin(), alterados.end(), std::back_inserter(r.registros));
    // Record changes outrank a header-only difference, and with neither the file is Igual.
    r.situacao = !r.registros.empty()   ? ArquivoComparado::Alterado
                 : !r.cabecalho.isEmpty() ? ArquivoComparado::SoCabecalho
                                          : ArquivoComparado::Igual;
    return r;
}
} // namespace

bool ComparacaoConjuntos::diferentes() const
{
    // A set that failed to open has no files, so this gives false for it.
    return std::any_of(arquivos.begin(), arquivos.end(),
                       [](const ArquivoComparado &a) { return a.situacao != ArquivoComparado::Igual; });
}

bool ComparacaoConjuntos::algumIlegivel() const
{
    // A set that was not read counts as unreadable even though it has no files.
    return !lida || std::any_of(arquivos.begin(), arquivos.end(),
                                [](const ArquivoComparado &a) { return a.situacao == ArquivoComparado::Ilegivel; });
}

ComparacaoConjuntos ComparaConjuntos(const QString &a, const QString &b, const ContextoPAD &pad)
{
    ComparacaoConjuntos c;
    c.origemA = a;
    c.origemB = b;
    ConjuntoComparado ca, cb;
    // B is opened only when A opened, so an error from A is the one reported.
    if (!ca.abre(a, pad) || !cb.abre(b, pad)) {
        c.erro = ca.erro().isEmpty() ? cb.erro() : ca.erro();
        return c;
    }
    c.lida = true;
    const CabecalhoArquivo pa = ca.cabecalhoPAD(), pb = cb.cabecalhoPAD();
    c.fimA = pa.fim;
    c.fimB = pb.fim;
    // The older side is decided only when both PAD headers were read, share CNPJ and year, and end
    // on different dates. For example, an end of 30/04 against 31/08 makes A the older.
    if (pa.lido && pb.lido && pa.cnpj == pb.cnpj && pa.ano == pb.ano && pa.fim != pb.fim)
        c.antigo = pa.fim < pb.fim ? ComparacaoConjuntos::A : ComparacaoConjuntos::B;

    // The program's order: PAD, then LicitaCon.
    QStringList nomes;
    // Names come from the program's lists, so each name is compared once and a file absent from
    // the lists is never compared.
    for (const FamiliaArquivo familia : {FamiliaArquivo::PAD, FamiliaArquivo::Licitacon})
        for (const QString &n : familia == FamiliaArquivo::PAD ? ArquivosPAD() : ArquivosLicitacon())
            if (ca.nomes().contains(n) || cb.nomes().contains(n))
                nomes << n;
    for (const QString &nome : std::as_const(nomes))
        c.arquivos.push_back(ComparaArquivo(nome, ca.caminho(nome), cb.caminho(nome), c.antigo, pad));
    return c;
}

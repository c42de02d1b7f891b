/*
 * Builds a run's zip package and keeps an archive of packages. Each registered file is reread,
 * checked against the size and time the run recorded, hashed with SHA-256 and listed in a UTF-8
 * manifest that becomes the zip's first entry, optionally followed by a drawn summary PDF. The zip
 * is written into the output folder under its fixed name, then archived under a year folder in the
 * sibling "pacotes" folder, unless a package there already lists the same files. Archiving goes
 * through a temporary file that is renamed without replacing anything. PacotesArquivados reads
 * back both archive roots and orders the packages newest first by their manifest's "Gerado em"
 * line.
 */
#include "pacote/PacoteEnvio.h"

#include "common/ArquivoTexto.h"
#include "common/Excecoes.h"
#include "common/funcoes.h"
#include "common/Plataforma.h"
#include "conferencia/ComparacaoConjuntos.h"
#include "conferencia/ResumoConjunto.h"
#include "data/Configuracao.h"
#include "geracao/ConferenciaExecucao.h"
#include "pacote/Zip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoMomento = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString kGeradoEm = QStringLiteral("Gerado em: ");
const QString kCrLf = QStringLiteral("\r\n");

QString Prefixo(SistemaPacote sistema)
{
    // The prefix starts the package name and is also the filter when the archive is listed, so PAD
    // and LicitaCon packages in one folder never mix.
    return sistema == SistemaPacote::PAD ? QStringLiteral("PAD_") : QStringLiteral("LICITACON_");
}

bool AnoValido(const QString &ano)
{
    // Anchored at both ends: only exactly four ASCII digits match, so a sign, a space or a fifth
    // digit fails.
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    return quatroDigitos.match(ano).hasMatch();
}

// Gives the temporary file the name without ever replacing a file (or a link) already
// there. False when the name is taken.
bool RenomeiaSemSubstituir(const QString &de, const QString &para)
{
    int erro = 0;
    // Only a failure other than a taken name throws, with the reason built from the error number
    // the platform call filled in.
    switch (Plataforma::RenomeiaSemSubstituir(de, para, erro)) {
    case Plataforma::Renomeacao::Feita: return true;
    case Plataforma::Renomeacao::NomeOcupado: return false;
    case Plataforma::Renomeacao::Falha: break;
    }
    throw Erro(QStringLiteral("Não foi possível arquivar o pacote %1: %2").arg(para, MotivoFalhaGravacao(erro)));
}

// Writes the bytes into the folder under the first free name of the list; returns its path.
QString GravaSemSobrescrever(const QString &pasta, const QStringList &nomes, const QByteArray &conteudo)
{
    // Creates any missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta dos pacotes %1.").arg(pasta));
    // A new file of a name no one else uses, created as any new file of the user is (the
    // umask gives its mode), removed unless it becomes the package.
    QFile temporario;
    // Guard that deletes the temporary file on every exit, including the throws below, unless the
    // rename made it the package; an empty file name means there is nothing of this call's to
    // delete.
    struct Remove
    {
        QFile &arquivo;
        bool manter = false;
        ~Remove()
        {
            if (!manter && !arquivo.fileName().isEmpty())
                QFile::remove(arquivo.fileName());
        }
    } remove{temporario};
    // Only a clash with an existing name retries, with a new random name; any other failure, or
    // the clash at attempt 100 (the 101st open), throws.
    for (int tentativa = 0;; ++tentativa) {
        // A hidden name with the 64-bit random number as sixteen zero-padded hex digits.
        temporario.setFileName(QDir(pasta).filePath(
            QStringLiteral(".pacote-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
        // Cleared so that a failure without a system error falls back to Qt's own error text.
        errno = 0;
        // NewOnly refuses an existing path, so a file or link already there is never opened or
        // truncated.
        if (temporario.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        const int erro = errno;
        if (erro != EEXIST || tentativa >= 100) {
            // Emptied so the guard does not delete a file this call did not create.
            temporario.setFileName(QString());
            throw Erro(QStringLiteral("Não foi possível gravar na pasta dos pacotes %1: %2")
                           .arg(pasta, erro ? MotivoFalhaGravacao(erro) : temporario.errorString()));
        }
    }
    // A short write, a failed flush or a failed push to the disk throws, and the guard then
    // removes the partial file.
    if (temporario.write(conteudo) != conteudo.size() || !temporario.flush() || !Plataforma::GravaNoDisco(temporario))
        throw Erro(QStringLiteral("Não foi possível gravar o pacote na pasta %1: %2")
                       .arg(pasta, errno ? MotivoFalhaGravacao(errno) : temporario.errorString()));
    // Closed before the rename so the file is complete under its new name.
    temporario.close();
    // The names are tried in order and the first free one wins; when none is free the throw below
    // lets the guard remove the temporary file.
    for (const QString &nome : nomes) {
        const QString caminho = QDir(pasta).filePath(nome);
        if (RenomeiaSemSubstituir(temporario.fileName(), caminho)) {
            remove.manter = true;
            return caminho;
        }
    }
    throw Erro(QStringLiteral("Não foi possível arquivar o pacote na pasta %1: todos os nomes estão em uso.").arg(pasta));
}

// The file lines of a manifest: what a package holds, whenever it was made. The summary's
// PDF is left out: drawn again from the same files it differs only in its creation time.
QStringList ArquivosDoManifesto(const QString &manifesto)
{
    // Everything after the column header; a manifest without that header yields an empty list.
    const QStringList linhas = manifesto.split(kCrLf);
    const qsizetype cabecalho = linhas.indexOf(QStringLiteral("ARQUIVO;LINHAS;BYTES;SHA256"));
    QStringList arquivos = cabecalho < 0 ? QStringList() : linhas.mid(cabecalho + 1);
    // The summary line is recognized by its name followed by the field separator.
    arquivos.removeIf([](const QString &l) { return l.startsWith(kNomeResumo + QLatin1Char(';')); });
    return arquivos;
}

// An archived package of that base name holding the very files of the manifest, if any.
QString ArquivadoComOsMesmosArquivos(const QString &pasta, const QString &base, const QByteArray &manifesto)
{
    // Only file lines are compared, so packages made at different times, with different error
    // counts in the header or a newly drawn summary, still match when every file's name, lines,
    // bytes and hash agree.
    const QStringList arquivos = ArquivosDoManifesto(QString::fromUtf8(manifesto));
    for (const QFileInfo &info :
         QDir(pasta).entryInfoList({base + QStringLiteral("*.zip")}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        // A zip that cannot be opened or read throws, and is passed over.
        try {
            const std::optional<QByteArray> outro = LeitorZip(info.filePath()).le(kNomeManifesto);
            if (outro && ArquivosDoManifesto(QString::fromUtf8(*outro)) == arquivos)
                return info.filePath();
        } catch (const Erro &) {
            // a damaged package is no copy of this one
        }
    }
    return {};
}

QString Periodo(const ExecucaoGerada &e)
{
    return e.inicio.toString(kFormatoData) + QStringLiteral(" a ") + e.fim.toString(kFormatoData);
}

// The header lines, a blank line, then the column header and one line per hashed file; a document
// shows "-" for lines. The result is joined with CRLF, ends with one, and is UTF-8.
QByteArray Manifesto(const ExecucaoGerada &e, const QString &nome, const QDateTime &agora,
                     const QVector<QPair<const ArquivoExecucao *, QByteArray>> &hashes)
{
    QStringList linhas;
    linhas << QStringLiteral("MANIFESTO DO PACOTE ") + nome;
    linhas << QStringLiteral("Sistema: ")
                  + (e.sistema == SistemaPacote::PAD ? QStringLiteral("SIAPC/PAD") : QStringLiteral("LicitaCon"));
    // The CNPJ is reduced to its digits and padded to fourteen, as in the package name.
    linhas << QStringLiteral("Entidade: ") + ZerosEsquerda(SomenteNumeros(e.cnpj), 14) + QLatin1Char(' ')
                  + e.entidade.trimmed();
    linhas << QStringLiteral("Exercício: ") + e.ano;
    if (e.sistema == SistemaPacote::PAD)
        linhas << QStringLiteral("Bimestre: ") + QString::number(e.bimestre);
    linhas << QStringLiteral("Período: ") + Periodo(e);
    linhas << kGeradoEm + agora.toString(kFormatoMomento);
    linhas << QStringLiteral("Erros na geração: ") + QString::number(e.erros);
    // Counts the hashed entries, the summary included when drawn; the manifest never counts
    // itself.
    linhas << QStringLiteral("Arquivos: ") + QString::number(hashes.size());
    linhas << QString();
    linhas << QStringLiteral("ARQUIVO;LINHAS;BYTES;SHA256");
    for (const auto &[arquivo, hash] : hashes)
        linhas << arquivo->nome + QLatin1Char(';')
                      + (arquivo->linhas < 0 ? QStringLiteral("-") : QString::number(arquivo->linhas))
                      + QLatin1Char(';') + QString::number(arquivo->tamanho) + QLatin1Char(';')
                      + QString::fromLatin1(hash);
    return (linhas.join(kCrLf) + kCrLf).toUtf8();
}

// The bytes of a run's file, provided it is still what the run left.
QByteArray LeArquivoDaExecucao(const QString &pasta, const ArquivoExecucao &a)
{
    const QString caminho = QDir(pasta).filePath(a.nome);
    const QString alterado =
        QStringLiteral("O arquivo %1 foi alterado ou removido depois da geração. Gere os arquivos novamente antes "
                       "de empacotar.")
            .arg(caminho);
    const QFileInfo info(caminho);
    // A link, a non-file, or a size or time differing from what registra saw means the file
    // changed after the run finished with it.
    if (info.isSymLink() || !info.isFile() || info.size() != a.tamanho || info.lastModified() != a.modificado)
        throw Erro(alterado);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    QByteArray bytes = f.readAll();
    // Checked again on the bytes read, for a change between the look at the file and the read.
    if (bytes.size() != a.tamanho)
        throw Erro(alterado);
    return bytes;
}
} // namespace

QString NomePacote(const ExecucaoGerada &e)
{
    if (!AnoValido(e.ano))
        throw Erro(QStringLiteral("O Exercício (") + e.ano + QStringLiteral(") não é Válido!"));
    // A group's package is not the entity's of the same CNPJ.
    const QString grupo = SomenteNumeros(e.grupo);
    // For example a LicitaCon run for CNPJ digits 1234 by group 07 becomes
    // LICITACON_00000000001234_G07_ then the year, an underscore and the end date as yyyyMMdd,
    // then ".zip"; a PAD run ends in B and its two-month period number instead.
    const QString base = Prefixo(e.sistema) + ZerosEsquerda(SomenteNumeros(e.cnpj), 14)
                         + (grupo.isEmpty() ? QString() : QStringLiteral("_G") + grupo) + QLatin1Char('_') + e.ano
                         + QLatin1Char('_');
    if (e.sistema == SistemaPacote::PAD)
        return base + QLatin1Char('B') + QString::number(e.bimestre) + QStringLiteral(".zip");
    return base + e.fim.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip");
}

QString PastaPacotes(const QString &pastaSaida)
{
    // Without a folder, or with ".", there is no archive; cleanPath drops the final separator, so
    // the parent is taken: a folder ".../saida/" gives ".../pacotes".
    const QString saida = QDir::cleanPath(CaminhoNativo(pastaSaida.trimmed()));
    if (saida.isEmpty() || saida == QLatin1String("."))
        return QString();
    return QDir(QFileInfo(saida).absolutePath()).filePath(QStringLiteral("pacotes"));
}

PacoteGerado Empacota(const ExecucaoGerada &e, const QDateTime &agora, const DesenhaResumo &resumo)
{
    // A run that stopped early, or wrote nothing to send, is refused.
    if (!e.completa || e.arquivos.isEmpty())
        throw Erro(QStringLiteral("Só uma geração concluída, com arquivos a enviar, pode ser empacotada. Gere os "
                                  "arquivos novamente."));
    PacoteGerado pacote;
    pacote.nome = NomePacote(e);

    // Each file read once: the manifest's hash is of the very bytes the zip holds.
    QVector<EntradaZip> entradas;
    QVector<QPair<const ArquivoExecucao *, QByteArray>> hashes;
    // The manifest's slot comes first but its bytes are filled in below, once every hash is known.
    entradas.append({kNomeManifesto, {}, agora});
    for (const ArquivoExecucao &a : e.arquivos) {
        // Compared without case: such a file would be a second entry with the manifest's name.
        if (a.nome.compare(kNomeManifesto, Qt::CaseInsensitive) == 0)
            throw Erro(QStringLiteral("O arquivo %1 tem o nome do manifesto do pacote.").arg(a.nome));
        QByteArray bytes = LeArquivoDaExecucao(e.pasta, a);
        hashes.append({&a, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()});
        entradas.append({a.nome, std::move(bytes), a.modificado});
    }
    // The summary's row carries no line count and the package's time; its size is set once it is
    // drawn.
    ArquivoExecucao arquivoResumo{kNomeResumo, -1, -1, agora};
    if (resumo) {
        for (const ArquivoExecucao &a : e.arquivos)
            if (a.nome.compare(kNomeResumo, Qt::CaseInsensitive) == 0)
                throw Erro(QStringLiteral("O arquivo %1 tem o nome do resumo do pacote.").arg(a.nome));
        // The PDF is drawn from the run's own set of files, under the package's name; an empty
        // result throws.
        QByteArray pdf = resumo(ResumeConjunto(ConjuntoDaExecucao(e, e.pad)), pacote.nome);
        if (pdf.isEmpty())
            throw Erro(QStringLiteral("Não foi possível gerar o %1 do pacote %2.").arg(kNomeResumo, pacote.nome));
        arquivoResumo.tamanho = pdf.size();
        // The pointer is to a local that outlives its use in Manifesto just below.
        hashes.append({&arquivoResumo, QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()});
        entradas.append({kNomeResumo, std::move(pdf), agora});
    }
    pacote.manifesto = Manifesto(e, pacote.nome, agora, hashes);
    entradas.first().conteudo = pacote.manifesto;
    const QByteArray zip = MontaZip(entradas);

    // The copy in the output folder always takes the fixed name.
    pacote.caminho = QDir(e.pasta).filePath(pacote.nome);
    GravaArquivoInteiro(pacote.caminho, zip);
    // The name without ".zip": the prefix shared by all archived copies of this package.
    const QString base = pacote.nome.chopped(4);
    const QString momento = base + QLatin1Char('_') + agora.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Candidates in order: the fixed name, then with the moment, then with the moment and _2 up to
    // _999, a thousand names in all.
    QStringList nomes = {pacote.nome, momento + QStringLiteral(".zip")};
    for (int n = 2; n <= 999; ++n)
        nomes << momento + QLatin1Char('_') + QString::number(n) + QStringLiteral(".zip");
    // The archive of a package is the "pacotes" folder's subfolder named after the run's year.
    const QString arquivo = QDir(PastaPacotes(e.pasta)).filePath(e.ano);
    // The same files packed again (another click, the same run) are kept once.
    pacote.arquivado = ArquivadoComOsMesmosArquivos(arquivo, base, pacote.manifesto);
    if (pacote.arquivado.isEmpty())
        pacote.arquivado = GravaSemSobrescrever(arquivo, nomes, zip);
    return pacote;
}

QVector<PacoteArquivado> PacotesArquivados(const QString &pastaSaida, SistemaPacote sistema)
{
    QVector<PacoteArquivado> pacotes;
    const QString arquivo = PastaPacotes(pastaSaida);
    // No output folder means no archive, so nothing is listed.
    if (arquivo.isEmpty())
        return pacotes;
    const QString prefixo = Prefixo(sistema);
    // The archive's earlier name is read too: packages made before it was renamed stay listed.
    for (const QDir &raiz : {QDir(arquivo), QDir(QFileInfo(arquivo).dir().filePath(QStringLiteral("enviados")))}) {
        for (const QString &ano : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            // Only four-digit folder names are read as years; others are skipped.
            if (!AnoValido(ano))
                continue;
            const QDir pasta(raiz.filePath(ano));
            for (const QFileInfo &info :
                 pasta.entryInfoList({prefixo + QStringLiteral("*.zip")}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
                // The file's time stands as the package's date until its manifest gives a readable
                // one.
                PacoteArquivado p{info.filePath(), info.fileName(), ano, info.lastModified(), QString()};
                try {
                    const LeitorZip zip(info.filePath());
                    const std::optional<QByteArray> manifesto = zip.le(kNomeManifesto);
                    // A zip without a manifest keeps a note saying so as its manifest text.
                    p.manifesto = manifesto ? QString::fromUtf8(*manifesto)
                                            : QStringLiteral("(o pacote não tem o %1)").arg(kNomeManifesto);
                } catch (const Erro &erro) {
                    // An unreadable zip is still listed, with the error message as its manifest
                    // text.
                    p.manifesto = erro.mensagem();
                }
                // Each "Gerado em" line that parses replaces the date, so the last one found wins.
                for (const QString &linha : p.manifesto.split(kCrLf))
                    if (linha.startsWith(kGeradoEm)) {
                        const QDateTime data = QDateTime::fromString(linha.mid(kGeradoEm.size()), kFormatoMomento);
                        if (data.isValid())
                            p.data = data;
                    }
                pacotes.append(p);
            }
        }
    }
    // Newest first; equal dates fall back to name, descending, and the stable sort keeps the
    // package from "pacotes" before one of the same date and name from "enviados".
    std::stable_sort(pacotes.begin(), pacotes.end(), [](const PacoteArquivado &a, const PacoteArquivado &b) {
        return a.data != b.data ? a.data > b.data : a.nome > b.nome;
    });
    return pacotes;
}

ResumoConjunto ResumoDoPacote(const QString &zip, const ContextoPAD &pad)
{
    ConjuntoPastaOuPacote pacote;
    // A package that cannot be opened throws with the reason its reader gives.
    if (!pacote.abre(zip, pad))
        throw Erro(pacote.erro());
    return ResumeConjunto(pacote.conjunto());
}

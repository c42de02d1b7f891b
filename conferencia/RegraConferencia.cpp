/*
 * Gathers the court files of a folder, runs each check rule over them, and runs the whole rule
 * list on a few worker threads. ConjuntoArquivos::abre keeps the recognised files by upper-cased
 * name; ExecutaRegra first looks for the files a rule needs, leaving it unchecked with the missing
 * names, and only then calls verifica. ConfereConjunto hands rules out through an atomic counter
 * and stores each result at its rule's index, so results follow RegrasConferencia's order:
 * reading, headers, PAD, LicitaCon, domains.
 */
#include "conferencia/RegraConferencia.h"

#include "conferencia/RegrasCabecalho.h"
#include "conferencia/RegraDominios.h"
#include "conferencia/RegrasLicitacon.h"
#include "conferencia/RegrasPAD.h"
#include "common/Plataforma.h"
#include "formatos/RegistrosLicitacon.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

bool ConjuntoArquivos::abre(const QString &pasta, const ContextoPAD &pad, const QStringList &somente)
{
    m_pasta = pasta;
    m_contextoPAD = pad;
    m_caminhos.clear();
    QDir dir(pasta);
    // A missing or unreadable folder leaves an empty set but keeps the folder and context.
    if (!dir.exists() || !dir.isReadable())
        return false;
    // Hidden and system files are listed too; an empty `somente` takes every recognised file, and
    // names are keyed in upper case so lookups ignore case.
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &info : arquivos)
        if (ReconheceArquivo(info.fileName()) != FamiliaArquivo::Nenhuma
            && (somente.isEmpty() || somente.contains(info.fileName(), Qt::CaseInsensitive)))
            m_caminhos.insert(info.fileName().toUpper(), info.filePath());
    return true;
}

QStringList ConjuntoArquivos::presentes(FamiliaArquivo familia) const
{
    QStringList nomes;
    // Any family other than PAD uses the LicitaCon list; names follow the list's order, not the
    // folder's.
    const QStringList &todos = familia == FamiliaArquivo::PAD ? ArquivosPAD() : ArquivosLicitacon();
    for (const QString &nome : todos)
        if (tem(nome))
            nomes.append(nome);
    return nomes;
}

bool RegraDeOutroSistema(const ResultadoRegra &resultado, const ConjuntoArquivos &conjunto)
{
    const auto ausenteSeuSistema = [&conjunto](const QString &arquivo) {
        const FamiliaArquivo familia = ArquivosLicitacon().contains(arquivo, Qt::CaseInsensitive)
                                           ? FamiliaArquivo::Licitacon
                                           : FamiliaArquivo::PAD;
        return conjunto.presentes(familia).isEmpty();
    };
    // True when every missing file belongs to a system with no file in the folder: a LicitaCon
    // rule unchecked in a PAD-only folder. A name outside the LicitaCon list counts as PAD.
    return resultado.estado == ResultadoRegra::NaoConferida && !resultado.ausentes.isEmpty()
           && std::all_of(resultado.ausentes.cbegin(), resultado.ausentes.cend(), ausenteSeuSistema);
}

ResultadoRegra ExecutaRegra(const RegraConferencia &regra, const ConjuntoArquivos &conjunto)
{
    ResultadoRegra r{regra.codigo(), regra.mensagem(), regra.solucao()};
    const QStringList necessarios = regra.arquivos();
    // A rule that names no files runs when either system has a file; otherwise it stays unchecked
    // with a placeholder.
    if (necessarios.isEmpty()) {
        if (conjunto.presentes(FamiliaArquivo::PAD).isEmpty() && conjunto.presentes(FamiliaArquivo::Licitacon).isEmpty()) {
            r.ausentes.append(QStringLiteral("(nenhum arquivo do PAD ou do LicitaCon)"));
            return r;
        }
    } else {
        for (const QString &nome : necessarios)
            if (!conjunto.tem(nome))
                r.ausentes.append(nome);
        if (!r.ausentes.isEmpty())
            return r;
    }
    regra.verifica(conjunto, r.achados);
    r.estado = r.achados.isEmpty() ? ResultadoRegra::Conferida : ResultadoRegra::ComAchados;
    return r;
}

const std::vector<std::unique_ptr<RegraConferencia>> &RegrasConferencia()
{
    // Built once on first call; the static's initialisation is thread-safe, and the order here is
    // the results' order.
    static const std::vector<std::unique_ptr<RegraConferencia>> regras = [] {
        std::vector<std::unique_ptr<RegraConferencia>> v;
        v.push_back(std::make_unique<RegraLeitura>());
        v.push_back(std::make_unique<RegraCabecalhos>());
        for (auto &regra : CriaRegrasPAD())
            v.push_back(std::move(regra));
        for (auto &regra : CriaRegrasLicitacon())
            v.push_back(std::move(regra));
        v.push_back(std::make_unique<RegraDominios>());
        return v;
    }();
    return regras;
}

QList<ResultadoRegra> ConfereConjunto(const ConjuntoArquivos &conjunto)
{
    // The rules only read the files and each keeps its own findings: they run on as many
    // threads as the machine has cores (up to four, for memory), below the window's priority,
    // the results in rule order.
    const auto &regras = RegrasConferencia();
    const int total = int(regras.size());
    QList<ResultadoRegra> resultados(total);
    std::vector<std::exception_ptr> erros(total);
    std::atomic<int> proxima = 0;
    const auto trabalha = [&] {
        Plataforma::BaixaPrioridadeDestaThread();
        // Each index is taken exactly once by the atomic increment, and each result slot is
        // written by one thread, so no lock is needed.
        for (int i = proxima++; i < total; i = proxima++) {
            try {
                resultados[i] = ExecutaRegra(*regras[i], conjunto);
            } catch (...) {
                erros[i] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may report 0; the clamp still gives one thread.
    const int linhas = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> threads;
    for (int t = 0; t < linhas; ++t)
        threads.emplace_back(trabalha);
    for (std::thread &t : threads)
        t.join();
    // Exceptions are rethrown only after every thread has joined, the first in rule order; any
    // later ones are not reported.
    for (const std::exception_ptr &erro : erros)
        if (erro)
            std::rethrow_exception(erro);
    return resultados;
}

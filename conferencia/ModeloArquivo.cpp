/*
 * Turns records read by LeitorArquivo into displayed cells and column totals, and backs a Qt table
 * model that parses records on demand through an index while totals and filters run on worker
 * threads. Celulas formats each column (amounts through Moeda, dates as dd/MM/yyyy) and notes
 * unreadable values, domain problems and a line of the wrong shape. SomaArquivo streams the whole
 * file through it to sum the amount columns and keep the lines a filter lets through.
 * ModeloArquivo::abre indexes the file and starts an unfiltered pass, defineFiltro starts filtered
 * ones, and conclui installs a pass's result on the model's thread only while that pass is still
 * current.
 */
#include "conferencia/ModeloArquivo.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {
// Only trailing spaces go: a PAD field padded on the right, "ABC   ", shows as "ABC"; leading
// spaces and other whitespace stay.
QString SemBrancosFinais(QString t)
{
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    return t;
}

// Cells of a record and, for the totals, the cents of each amount column that reads.
// `soValores`: only the amount and date columns are read (the totals pass without a filter
// needs nothing else; the texts are most of the bytes).
CelulasRegistro Celulas(const ColunasExportadas &colunas, const RegistroLido &registro,
                        std::vector<std::optional<qint64>> *centavos, bool soValores = false,
                        const DominiosConferidos *dominios = nullptr)
{
    const FormatoRegistro &formato = *registro.formato();
    const bool licitacon = formato.familia() == FamiliaArquivo::Licitacon;
    CelulasRegistro c;
    const int n = colunas.colunas();
    c.valores.reserve(n);
    c.problemas.reserve(n);
    if (centavos)
        centavos->assign(size_t(n), std::nullopt);
    // A line of the wrong length or field count is marked as a whole, not field by field.
    const bool conferivel = dominios && dominios->registroConferivel(registro);
    for (int col = 0; col < n; ++col) {
        const int i = colunas.campo(col);
        const QString &nome = formato.nome(i);
        // Skipped columns still get an empty value and problem, so both lists keep one entry per
        // column and SomaArquivo can index them by col.
        if (soValores && colunas.natureza(col) == NaturezaCampo::Texto) {
            c.valores << QString();
            c.problemas << QString();
            continue;
        }
        const QString escrito = registro.textoIndice(i);
        const QString aparado = SemBrancosFinais(escrito);
        QString valor = aparado, problema;
        switch (colunas.natureza(col)) {
        case NaturezaCampo::Valor:
            // An empty LicitaCon amount is blank and uncounted; an empty PAD amount still goes
            // through centavos and becomes a problem if it does not read.
            if (aparado.isEmpty() && licitacon) {
                valor.clear(); // LicitaCon writes no amount as an empty field
            } else if (const auto v = registro.centavos(nome)) {
                valor = Moeda(*v);
                // Only an amount that reads fills its slot; the others stay nullopt, and
                // SomaArquivo adds nothing for them.
                if (centavos)
                    (*centavos)[size_t(col)] = v;
            } else {
                problema = QStringLiteral("Valor ilegível no campo %1: \"%2\".").arg(nome, escrito);
            }
            break;
        case NaturezaCampo::Data:
            // The unfilled date, or PAD's null-date text compared with the field as written (not
            // trimmed), shows blank with no problem.
            if (aparado.isEmpty() || (!licitacon && escrito == QLatin1String(kDataNulaPAD))) {
                valor.clear();
            } else if (const QDate d = registro.data(nome); d.isValid()) {
                valor = d.toString(QStringLiteral("dd/MM/yyyy"));
            } else {
                problema = QStringLiteral("Data ilegível no campo %1: \"%2\".").arg(nome, escrito);
            }
            break;
        case NaturezaCampo::Texto:
        case NaturezaCampo::Sinal:
        case NaturezaCampo::Enchimento: break;
        }
        // A value that does not read keeps that message; the domain is asked only when it reads
        // and the line has the right shape.
        if (problema.isEmpty() && conferivel)
            problema = dominios->problema(registro, i);
        c.valores << valor;
        c.problemas << problema;
    }
    const QByteArray &bytes = registro.bytes();
    if (licitacon) {
        // Parts are counted by "|": with three fields and a final separator expected,
        // partesEsperadas is 4; "a|b|c|" has 4 parts and passes, "a|b|c" has 3 and is reported as
        // 3 fields against 3.
        const int partes = int(bytes.count('|')) + 1;
        const bool comSeparador = formato.partesEsperadas() > formato.campos();
        // When the layout and the line both end in "|", the empty part after it is not a field, so
        // the reported count drops it.
        const int campos = comSeparador && bytes.endsWith('|') ? partes - 1 : partes;
        if (partes != formato.partesEsperadas() || (comSeparador && !bytes.endsWith('|')))
            c.problemaRegistro =
                QStringLiteral("Registro com %1 campos; o layout tem %2.").arg(campos).arg(formato.campos());
    } else {
        const int t = int(bytes.size());
        // A free-length record may be any non-empty length up to the widest; any other must be
        // exactly the layout's length.
        const bool cabe = formato.tamanhoLivre() ? t > 0 && t <= formato.tamanho() : t == formato.tamanho();
        if (!cabe)
            c.problemaRegistro =
                QStringLiteral("Registro com %1 caracteres; o layout tem %2.").arg(t).arg(formato.tamanho());
    }
    return c;
}
} // namespace

QString Moeda(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // Negated in unsigned arithmetic, so even the most negative qint64 yields its magnitude
    // without overflow.
    const quint64 absoluto = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    QString inteiros = QString::number(absoluto / 100);
    // Dots go in from the right every three digits: 123456789 cents gives "1234567", then
    // "1.234.567", and the result "1.234.567,89"; -5 gives "-0,05".
    for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
        inteiros.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiros + QLatin1Char(',')
           + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

CelulasRegistro CelulasDe(const ColunasExportadas &colunas, const RegistroLido &registro,
                          const DominiosConferidos *dominios)
{
    return Celulas(colunas, registro, nullptr, false, dominios);
}

// When the file does not open or has no format, the result keeps lido false and only the reader's
// findings.
TotaisArquivo SomaArquivo(const QString &caminho, const ContextoPAD &pad, const QString &filtro,
                          const std::atomic_bool &cancela, const std::function<void(const RegistroLido &)> &cadaRegistro)
{
    TotaisArquivo t;
    LeitorArquivo leitor(caminho, pad);
    if (!leitor.abre() || !leitor.formato()) {
        t.achados = leitor.achados();
        return t;
    }
    const ColunasExportadas colunas(*leitor.formato());
    const size_t n = size_t(colunas.colunas());
    t.lido = true;
    t.centavos.assign(n, 0);
    t.ilegiveis.assign(n, 0);
    t.estouro.assign(n, false);
    QList<Achado> proprios;
    std::vector<std::optional<qint64>> centavos;
    RegistroLido r;
    while (leitor.proximo(r)) {
        // Cancellation is checked once per record; the partial result returned is marked
        // cancelado, and conclui drops it.
        if (cancela.load(std::memory_order_relaxed)) {
            t.cancelado = true;
            return t;
        }
        // Without a filter only amounts and dates are read; a filter needs the texts too. No
        // domains are passed, so the problems here are only values that do not read.
        const CelulasRegistro c = Celulas(colunas, r, &centavos, filtro.isEmpty());
        // The filter is matched against the shown values, so "1.234,56" or "31/12/2023" match as
        // displayed, not as the file writes them.
        if (!filtro.isEmpty()) {
            const bool passa = std::any_of(c.valores.cbegin(), c.valores.cend(), [&filtro](const QString &v) {
                return v.contains(filtro, Qt::CaseInsensitive);
            });
            if (!passa)
                continue;
            // The reader goes forward, so these file lines are increasing; linhaTabela's binary
            // search relies on that.
            t.linhas.push_back(r.linha());
        }
        ++t.registros;
        if (cadaRegistro)
            cadaRegistro(r);
        for (size_t col = 0; col < n; ++col) {
            if (colunas.natureza(int(col)) != NaturezaCampo::Valor)
                continue;
            // An unreadable amount is left out of its column's sum and counted; VALOR and DATA
            // findings share one cap of kMaximoAchados, and past it only the counts grow.
            if (!c.problemas[qsizetype(col)].isEmpty()) {
                ++t.ilegiveis[col];
                if (proprios.size() < LeitorArquivo::kMaximoAchados)
                    proprios.append({leitor.nomeArquivo(), r.linha(), QStringLiteral("VALOR"), c.problemas[qsizetype(col)]});
            } else if (centavos[col] && __builtin_add_overflow(t.centavos[col], *centavos[col], &t.centavos[col])) {
                // On overflow the builtin still stores the wrapped sum, so the flag, once set,
                // marks the column as having no total to show.
                t.estouro[col] = true;
            }
        }
        for (size_t col = 0; col < n; ++col)
            if (colunas.natureza(int(col)) == NaturezaCampo::Data && !c.problemas[qsizetype(col)].isEmpty()
                && proprios.size() < LeitorArquivo::kMaximoAchados)
                proprios.append({leitor.nomeArquivo(), r.linha(), QStringLiteral("DATA"), c.problemas[qsizetype(col)]});
    }
    // The reader's findings come first, then the values that did not read.
    t.achados = leitor.achados() + proprios;
    return t;
}

// Shared by the model and one worker thread: the worker writes only resultado, the model reads it
// after the thread finishes, and cancela is the one field both touch while it runs.
struct ModeloArquivo::Passagem
{
    QString filtro;
    std::atomic_bool cancela{false};
    TotaisArquivo resultado;
    QThread *thread = nullptr;
};

// Each insert has QCache's default cost of 1, so at most kGuardados records stay parsed.
ModeloArquivo::ModeloArquivo(QObject *pai) : QAbstractTableModel(pai), m_cache(kGuardados) {}

ModeloArquivo::~ModeloArquivo()
{
    paraPassagens();
}

void ModeloArquivo::paraPassagens()
{
    // Every pass is told to stop and disconnected before any is waited on, so the threads wind
    // down together and none calls conclui on a model being torn down.
    for (const auto &p : m_passagens) {
        p->cancela = true;
        QObject::disconnect(p->thread, nullptr, this, nullptr);
    }
    for (const auto &p : m_passagens) {
        p->thread->wait();
        // Deleted here rather than with deleteLater, since no finished signal will reach conclui
        // any more.
        delete p->thread;
    }
    m_passagens.clear();
    m_passagemFiltro.reset();
}

bool ModeloArquivo::abre(const QString &caminho, const ContextoPAD &pad)
{
    // Passes of the previous file are stopped first, so none can deliver into the new file's
    // state.
    paraPassagens();
    beginResetModel();
    m_caminho = caminho;
    m_pad = pad;
    m_cache.clear();
    m_lidos = 0;
    m_filtro.clear();
    m_filtroPendente = false;
    m_filtrado = false;
    m_geral = {};
    m_geralPronto = false;
    m_doFiltro = {};
    m_colunas.reset();
    m_dominios.reset();
    // Columns and domains exist only for an opened index; while they are null, rowCount and
    // columnCount are 0 and defineFiltro does nothing. Domains depend on the header's end date.
    const bool aberto = m_indice.abre(caminho, pad);
    if (aberto) {
        m_colunas = std::make_unique<ColunasExportadas>(*m_indice.formato());
        m_dominios = std::make_unique<DominiosConferidos>(*m_indice.formato(), m_indice.cabecalho().fim);
    }
    endResetModel();
    if (aberto)
        inicia(QString());
    return aberto;
}

void ModeloArquivo::inicia(const QString &filtro)
{
    auto p = std::make_shared<Passagem>();
    p->filtro = filtro;
    // The worker gets a raw pointer plus copies of the path and context, never the model; the
    // Passagem outlives it because m_passagens and the finished lambda hold the shared_ptr.
    Passagem *bruta = p.get();
    const QString caminho = m_caminho;
    const ContextoPAD pad = m_pad;
    // Not ExecutaAguardando: no caller waits here. The viewer stays usable while the pass
    // runs, several may be alive (a filter typed over another), and the result reaches the
    // model through the event loop when the thread finishes.
    p->thread = QThread::create([bruta, caminho, pad] {
        bruta->resultado = SomaArquivo(caminho, pad, bruta->filtro, bruta->cancela);
    });
    // With this as context, the connection crosses threads, so conclui runs in the model's
    // thread's event loop after the worker ends.
    connect(p->thread, &QThread::finished, this, [this, p] { conclui(p); });
    m_passagens.push_back(p);
    // Only a filtered pass becomes current; the unfiltered one is known by its empty filter.
    if (!filtro.isEmpty())
        m_passagemFiltro = p;
    p->thread->start(QThread::LowPriority);
}

void ModeloArquivo::conclui(const std::shared_ptr<Passagem> &p)
{
    m_passagens.erase(std::remove(m_passagens.begin(), m_passagens.end(), p), m_passagens.end());
    // deleteLater, since this runs from the thread's own finished signal.
    p->thread->deleteLater();
    if (p->cancela)
        return;
    if (p->filtro.isEmpty()) {
        m_geral = std::move(p->resultado);
        m_geralPronto = true;
        Q_EMIT totaisProntos();
        return;
    }
    // A result for a filter that has been replaced is dropped.
    if (p != m_passagemFiltro)
        return;
    m_passagemFiltro.reset();
    // The rows and their mapping to file lines change together, so the whole model resets.
    beginResetModel();
    m_doFiltro = std::move(p->resultado);
    m_filtrado = true;
    m_filtroPendente = false;
    endResetModel();
    Q_EMIT filtroAplicado();
    Q_EMIT totaisProntos();
}

void ModeloArquivo::defineFiltro(const QString &texto)
{
    const QString filtro = texto.trimmed();
    // The same trimmed text, or no file open, changes nothing: "abc " after "abc" starts no pass.
    if (filtro == m_filtro || !m_colunas)
        return;
    m_filtro = filtro;
    // The replaced pass keeps running until it next checks cancela; conclui then drops its result.
    if (m_passagemFiltro) {
        m_passagemFiltro->cancela = true;
        m_passagemFiltro.reset();
    }
    if (!filtro.isEmpty()) {
        m_filtroPendente = true;
        inicia(filtro);
        return;
    }
    // Clearing the filter needs no pass: all rows return at once and totais falls back to the
    // whole-file totals.
    beginResetModel();
    m_filtrado = false;
    m_filtroPendente = false;
    m_doFiltro = {};
    endResetModel();
    Q_EMIT filtroAplicado();
    Q_EMIT totaisProntos();
}

const TotaisArquivo *ModeloArquivo::totais() const
{
    // While a filter pass is pending, even the earlier filter's totals are withheld.
    if (m_filtro.isEmpty())
        return m_geralPronto ? &m_geral : nullptr;
    return m_filtrado && !m_filtroPendente ? &m_doFiltro : nullptr;
}

int ModeloArquivo::registroDaLinha(int linhaTabela) const
{
    return m_filtrado ? m_doFiltro.linhas[size_t(linhaTabela)] - 2 : linhaTabela;
}

int ModeloArquivo::linhaArquivo(int linhaTabela) const
{
    if (linhaTabela < 0 || linhaTabela >= rowCount())
        return -1;
    return registroDaLinha(linhaTabela) + 2; // after the header, from 1
}

int ModeloArquivo::linhaTabela(int linhaArquivo) const
{
    if (!m_filtrado) {
        const int linha = linhaArquivo - 2;
        return linha >= 0 && linha < rowCount() ? linha : -1;
    }
    const auto &linhas = m_doFiltro.linhas;
    // Binary search is valid because the filtered lines are stored in increasing order.
    const auto it = std::lower_bound(linhas.begin(), linhas.end(), linhaArquivo);
    return it != linhas.end() && *it == linhaArquivo ? int(it - linhas.begin()) : -1;
}

const CelulasRegistro *ModeloArquivo::celulas(int registro) const
{
    if (const CelulasRegistro *c = m_cache.object(registro))
        return c;
    // The whole aligned block is read: record 130 loads records 128 to 191, each cached under its
    // own record number.
    const int inicio = registro / kBloco * kBloco;
    for (const RegistroLido &r : m_indice.registros(inicio, kBloco)) {
        m_cache.insert(r.linha() - 2, new CelulasRegistro(Celulas(*m_colunas, r, nullptr, false, m_dominios.get())));
        // Records re-read after eviction count again.
        ++m_lidos;
    }
    // Null when the index yields no record with that number; data then shows nothing.
    return m_cache.object(registro);
}

int ModeloArquivo::rowCount(const QModelIndex &pai) const
{
    if (pai.isValid() || !m_colunas)
        return 0;
    return m_filtrado ? int(m_doFiltro.linhas.size()) : m_indice.registros();
}

int ModeloArquivo::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() || !m_colunas ? 0 : m_colunas->colunas();
}

QVariant ModeloArquivo::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    const int col = indice.column();
    // Alignment is answered without parsing the record.
    if (papel == Qt::TextAlignmentRole)
        return m_colunas->natureza(col) == NaturezaCampo::Valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole && papel != kPapelProblema)
        return {};
    const CelulasRegistro *c = celulas(registroDaLinha(indice.row()));
    if (!c)
        return {};
    if (papel == Qt::DisplayRole)
        return c->valores.value(col);
    // A field's own problem wins; otherwise the line's problem shows in every cell of a malformed
    // line. kPapelProblema gets an empty string, the tooltip no value.
    const QString problema = c->problemas.value(col);
    if (!problema.isEmpty())
        return problema;
    if (!c->problemaRegistro.isEmpty())
        return c->problemaRegistro;
    return papel == kPapelProblema ? QVariant(QString()) : QVariant();
}

QVariant ModeloArquivo::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (orientacao == Qt::Horizontal)
        return m_colunas && secao >= 0 && secao < m_colunas->colunas() ? QVariant(m_colunas->nomes().at(secao))
                                                                      : QVariant();
    // Rows are numbered by their line in the file, as the findings and the error list say.
    const int linha = linhaArquivo(secao);
    // Rows out of range get no header.
    return linha > 0 ? QVariant(linha) : QVariant();
}

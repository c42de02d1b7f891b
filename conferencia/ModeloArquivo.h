#pragma once
// A court file as a table for the file viewer: one row per data record, the columns of the
// CSV export. Records are parsed when a view asks for them (a few hundred kept); the column
// totals and a filter come from a streaming pass on a worker thread, so that a file of half
// a million lines opens at once and the window never waits for a pass.
#include "conferencia/DominiosConferidos.h"
#include "conferencia/ExportaCsv.h"
#include "conferencia/IndiceArquivo.h"

#include <QAbstractTableModel>
#include <QCache>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThread;

// One record as the viewer shows it: a text per column and, for a value that does not read
// as its kind or lies outside its field's domain, why (empty when it reads).
struct CelulasRegistro
{
    QStringList valores;
    QStringList problemas;
    QString problemaRegistro; // the whole line: wrong length or wrong number of fields
};

// Amount in cents in the Brazilian form: "-1.234,56".
QString Moeda(qint64 centavos);
// `dominios`: also mark the values outside their field's domain.
CelulasRegistro CelulasDe(const ColunasExportadas &colunas, const RegistroLido &registro,
                          const DominiosConferidos *dominios = nullptr);

// The totals of the amount columns over the records that pass a filter.
struct TotaisArquivo
{
    bool lido = false;             // false: the file could not be read again; no totals
    std::vector<qint64> centavos;  // per column (0 for a column that holds no amount)
    std::vector<int> ilegiveis;    // amounts left out because they do not read
    std::vector<bool> estouro;     // the sum does not fit: no total to show
    std::vector<int> linhas;       // file lines of the records that passed (filter only)
    qint64 registros = 0;          // records that passed
    QList<Achado> achados;         // the reader's findings, then the values that did not read
    bool cancelado = false;
};

// A record passes when a shown value contains the filter, ignoring case; an empty filter
// passes everything and keeps no lines. `cadaRegistro`, when given, sees every record that
// passed (what a summary reads beside the totals, in the same pass).
TotaisArquivo SomaArquivo(const QString &caminho, const ContextoPAD &pad, const QString &filtro,
                          const std::atomic_bool &cancela,
                          const std::function<void(const RegistroLido &)> &cadaRegistro = {});

class ModeloArquivo : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Why a cell's value does not read (Qt::ToolTipRole gives the same text); empty otherwise.
    static constexpr int kPapelProblema = Qt::UserRole + 1;
    // Records read and parsed at a time when a view asks for one that is not kept.
    static constexpr int kBloco = 64;
    static constexpr int kGuardados = 512;

    explicit ModeloArquivo(QObject *pai = nullptr);
    ~ModeloArquivo() override;

    // Indexes the file and starts the totals pass; false when it is no readable court file.
    bool abre(const QString &caminho, const ContextoPAD &pad = {});
    const QString &caminho() const { return m_caminho; }
    const IndiceArquivo &indice() const { return m_indice; }
    const ColunasExportadas *colunas() const { return m_colunas.get(); }
    // Records parsed since the file was opened (each block read counts its records).
    int registrosLidos() const { return m_lidos; }

    // Shows only the records with a value containing `texto` (ignoring case); the pass runs
    // on a worker thread and the rows change when it ends (`filtroAplicado`).
    void defineFiltro(const QString &texto);
    const QString &filtro() const { return m_filtro; }
    bool filtrando() const { return m_filtroPendente; }

    // Totals of what is shown; nullptr while they are being computed.
    const TotaisArquivo *totais() const;
    // The reader's findings over the whole file, once the first pass has ended.
    const QList<Achado> &achados() const { return m_geral.achados; }
    bool achadosProntos() const { return m_geralPronto; }

    // File line of a row, and the row showing a file line (-1 when it is not shown).
    int linhaArquivo(int linhaTabela) const;
    int linhaTabela(int linhaArquivo) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

Q_SIGNALS:
    void totaisProntos();
    void filtroAplicado();

private:
    struct Passagem;
    void inicia(const QString &filtro);
    void conclui(const std::shared_ptr<Passagem> &passagem);
    void paraPassagens();
    const CelulasRegistro *celulas(int registro) const;
    int registroDaLinha(int linhaTabela) const;

    QString m_caminho;
    ContextoPAD m_pad;
    IndiceArquivo m_indice;
    std::unique_ptr<ColunasExportadas> m_colunas;
    std::unique_ptr<DominiosConferidos> m_dominios;
    mutable QCache<int, CelulasRegistro> m_cache;
    mutable int m_lidos = 0;

    QString m_filtro;
    bool m_filtroPendente = false;
    bool m_filtrado = false;   // rows are m_filtro's lines
    TotaisArquivo m_geral;     // the whole file
    bool m_geralPronto = false;
    TotaisArquivo m_doFiltro;  // what the filter shows
    std::shared_ptr<Passagem> m_passagemFiltro;
    std::vector<std::shared_ptr<Passagem>> m_passagens;
};

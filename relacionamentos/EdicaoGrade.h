#pragma once
// Editing the rows of one table in a grid: the rows as read, the user's edits cached beside
// them, and one save that applies every edit in a single short transaction.
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class Conexao;

// What is edited: the table, how a row is identified, what the user may change.
struct DefinicaoEdicao
{
    QString tabela;
    // Identify a row to the user and may be typed only in a new row.
    QStringList chaves;
    // Columns the user changes in rows already saved.
    QStringList editaveis;
    // Columns whose values, as read, locate a changed row on save; empty: every column read.
    // A row whose values differ by then was changed by someone else and is not overwritten.
    QStringList localizacao;
    // Largest text a column takes (the editors stop there).
    QHash<QString, int> tamanhos;
    bool permiteInclusao = false;
};

// The outcome of a save.
struct ResultadoGravacao
{
    enum Situacao {
        Gravado,        // every edit applied and committed
        SemAlteracoes,  // nothing to apply
        Recusado,       // the database refused a statement (its message in `mensagem`)
        Conflito,       // the row was changed or deleted by another user since it was read
        Ocupado,        // another user holds the row and did not let go in time
        VariasLinhas,   // the values as read locate more than one row
    };
    Situacao situacao = SemAlteracoes;
    int linha = -1;     // row of the model that failed
    QString chave;      // its key values, for the message
    QString mensagem;   // the server's text
    int aplicadas = 0;  // rows written by a successful save

    bool ok() const { return situacao == Gravado || situacao == SemAlteracoes; }
};

// The model of an editable grid. Field names are the headers (the grid shows titles through
// a proxy); an empty text typed into a cell is a null.
class EdicaoGrade : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit EdicaoGrade(DefinicaoEdicao definicao, QObject *pai = nullptr);

    // Decides on each value typed into a cell (row, field, new value): false keeps the old one.
    using Validador = std::function<bool(int linha, const QString &campo, const QVariant &novo)>;
    void defineValidador(Validador validador) { m_validador = std::move(validador); }

    const DefinicaoEdicao &definicao() const { return m_def; }

    // Reads the rows of a SELECT over the table (bound parameters for typed texts); pending
    // edits are dropped.
    void carrega(Conexao &conexao, const QString &sql, const QVariantList &parametros = {});
    bool aberta() const { return m_aberta; }
    // Reads the rows again and puts back the pending edits of the rows `mantem` accepts
    // (rows as they are now), found again by their key; the other edits are dropped, and so
    // is an edit of a cell another user changed since it was read.
    void recarregaMantendo(Conexao &conexao, const QString &sql, const QVariantList &parametros,
                           const std::function<bool(int linha)> &mantem);

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    int coluna(const QString &campo) const;
    QString campo(int coluna) const { return m_campos.value(coluna); }
    QVariant valor(int linha, const QString &campo) const;
    QVariant valorLido(int linha, const QString &campo) const;
    bool defineValor(int linha, const QString &campo, const QVariant &valor);

    bool nova(int linha) const;
    bool alterada(int linha) const;
    bool temAlteracoes() const;
    // Appends an empty row (only when the definition allows new rows); its index or -1.
    int adicionaLinha();
    // Marks a saved row for deletion on the next save (a new row just goes); false when
    // there is no such row.
    bool excluiLinha(int linha);
    bool excluida(int linha) const;
    // Back to the values as read; new rows go.
    void descartaAlteracoes();
    // The key values of a row as the user knows it ("KG", "1 / 101").
    QString chave(int linha) const;

    // Applies every edit in one short transaction on the database: committed when all of
    // them apply, otherwise rolled back with the edits kept, so the user can fix and retry.
    ResultadoGravacao grava(QSqlDatabase &banco);

Q_SIGNALS:
    // A cell took a new value typed by the user (not by a reload).
    void valorEditado(int linha, const QString &campo);

private:
    struct Linha
    {
        QVariantList lidos; // empty for a new row
        QVariantList atuais;
        bool excluida = false;
    };
    bool vazia(const Linha &linha) const;
    bool editavel(int linha, int coluna) const;
    QStringList colunasLocalizacao() const;
    // " AND "-joined conditions that find the row by its values as read (null-safe).
    QString condicoesLocalizacao(const Linha &linha, QStringList &parametros) const;

    DefinicaoEdicao m_def;
    QStringList m_campos;
    QVector<Linha> m_linhas;
    bool m_aberta = false;
    Validador m_validador;
};

// Tells the user why a save failed: the database's refusal through the translator of server
// messages, the other cases in plain words naming the row. `comoReler` tells how to see the
// current values after a conflict (the window's own words); empty: filter again.
void ReportaFalhaGravacao(const ResultadoGravacao &resultado, Conexao *conexao, const QString &comoReler = QString());

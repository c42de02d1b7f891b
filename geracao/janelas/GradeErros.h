#pragma once
// The run's error list on screen: one row per error, in the order they were found.
#include <QAbstractTableModel>

class ListaErros;
struct LinhaErro;
class QLabel;
class QTableView;

class ModeloErros : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloErros(const ListaErros &lista, QObject *pai = nullptr);

    // Takes in the rows added to the list since the last call (all of them after a restart).
    void atualiza();
    // Data role of a row: its message and solution as DetalheErro writes them.
    static constexpr int kPapelDetalhe = Qt::UserRole + 1;
    // Data role of the key column: the key as stored (the display reads it for a person).
    static constexpr int kPapelChave = Qt::UserRole + 2;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const ListaErros &m_lista;
    int m_linhas = 0;
};

// Columns, row colours and selection of an error grid. The grid keeps a row selected once
// there are rows, and `detalhe` shows that row's message and solution whole.
void ConfiguraGradeErros(QTableView *grade, ModeloErros *modelo, QLabel *detalhe);
// The detail of an error as `detalhe` shows it (rich text).
QString DetalheErro(const LinhaErro &erro);

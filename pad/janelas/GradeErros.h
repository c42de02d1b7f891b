#pragma once
// The run's error list on screen: one row per error, in the order they were found.
#include <QAbstractTableModel>

class ListaErrosPAD;
class QTableView;

class ModeloErros : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloErros(const ListaErrosPAD &lista, QObject *pai = nullptr);

    // Takes in the rows added to the list since the last call (all of them after a restart).
    void atualiza();

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const ListaErrosPAD &m_lista;
    int m_linhas = 0;
};

// Columns, row colours and selection of an error grid.
void ConfiguraGradeErros(QTableView *grade, ModeloErros *modelo);

#pragma once
// The budget-unit relationship editors: one window design in which the user attaches a court
// code to each row of a suite table (budget units, revenue sheets, entities) directly in a grid.
#include "janelas/ImprimeRelatorio.h"
#include "relacionamentos/EdicaoGrade.h"

#include <QDialog>
#include <memory>

namespace Ui {
class URelacionaUniOrcam;
}
class Conexao;

// A column of the printed listing: its title, the fields it shows (joined by a space), its width.
struct ColunaListagem
{
    QString titulo;
    QStringList campos;
    double largura;
};

// What tells the editors apart.
struct DescricaoRelacionamento
{
    QString legenda;         // window caption
    QString titulo;          // title panel
    QString consulta;        // the grid's SELECT, "%1" where the filter goes
    QString filtroPadrao;    // filter with the check box clear
    QString filtroVazios;    // filter with the check box set: rows without a code
    DefinicaoEdicao definicao;
    QList<QPair<QString, QString>> colunas; // field, title, in grid order
    QString campoCodigo;     // the edited code
    QStringList lista;       // the code's drop-down, if it has one
    QString tituloRelatorio;
    QList<ColunaListagem> listagem;
};

class RelacionamentoUnidade : public QDialog
{
    Q_OBJECT
public:
    ~RelacionamentoUnidade() override;

    EdicaoGrade *CdsGrid() const { return m_edicao; }
    const DescricaoRelacionamento &descricao() const { return m_desc; }

    // Background of a cell: record number from 1 in the grid's order, whether it is the code's
    // column, its value, whether the cell is current.
    static QColor CorCelula(int registro, bool codigo, const QVariant &valor, bool selecionada);

    // The listing of the rows as the grid holds them, under the installation's header (which
    // says so when some are not saved).
    Relatorio relatorio() const;

protected:
    RelacionamentoUnidade(DescricaoRelacionamento descricao, Conexao &conexao, QWidget *pai);

    Conexao &conexao() const { return *m_conexao; }
    // The lines of the legend beside the grid.
    virtual QStringList legendaCodigos() = 0;
    // A code typed into a row; false keeps the previous one.
    virtual bool aceitaCodigo(int linha, const QVariant &valor);
    // A code the grid accepted.
    virtual void codigoAlterado(int linha);
    // Reads the rows again with the current filter; pending edits of the rows `mantem`
    // accepts are kept (by default all: a change of filter loses nothing typed).
    void Carrega(const std::function<bool(int linha)> &mantem = [](int) { return true; });
    void showEvent(QShowEvent *evento) override;
    // "Voltar", Esc or the window's close: edits not saved are lost only when the user says so.
    void reject() override;

    std::unique_ptr<Ui::URelacionaUniOrcam> ui;

private:
    void FormShow();
    void CheckVaziosClick();
    void BtnOKClick();
    void BtnImprimirClick();

    DescricaoRelacionamento m_desc;
    Conexao *m_conexao;
    EdicaoGrade *m_edicao;
    QString m_filtro;
    bool m_mostrada = false;
};

// Budget units and the kind of body each belongs to (the court's identifier).
class TFrmRelacionaUniOrcam : public RelacionamentoUnidade
{
    Q_OBJECT
public:
    explicit TFrmRelacionaUniOrcam(Conexao &conexao, QWidget *pai = nullptr);

protected:
    QStringList legendaCodigos() override;
    bool aceitaCodigo(int linha, const QVariant &valor) override;
};

// Each revenue sheet of an entity and the budget unit it is reported under.
class TFrmRelacionaRecUniOrcam : public RelacionamentoUnidade
{
    Q_OBJECT
public:
    explicit TFrmRelacionaRecUniOrcam(Conexao &conexao, QWidget *pai = nullptr);

protected:
    QStringList legendaCodigos() override;
    bool aceitaCodigo(int linha, const QVariant &valor) override;
    void codigoAlterado(int linha) override;

private:
    void Replica(int linha);
};

// Each entity and its budget unit.
class TFrmRelacionaEntUniOrcam : public RelacionamentoUnidade
{
    Q_OBJECT
public:
    explicit TFrmRelacionaEntUniOrcam(Conexao &conexao, QWidget *pai = nullptr);

protected:
    QStringList legendaCodigos() override;
};

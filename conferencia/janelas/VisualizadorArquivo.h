#pragma once
// The file viewer: a generated court file as a grid, with its header, trailer, reading
// problems, amount totals and a filter, opened from the generation windows.
#include "conferencia/ModeloArquivo.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;
namespace Ui {
class VisualizadorArquivo;
}

class VisualizadorArquivo : public QDialog
{
    Q_OBJECT
public:
    // A cell whose value does not read as its kind.
    static const QColor kCorProblema;

    explicit VisualizadorArquivo(QWidget *pai = nullptr);
    ~VisualizadorArquivo() override;

    QLabel *lblArquivo = nullptr;
    QLabel *lblCabecalho = nullptr;
    QLineEdit *edFiltro = nullptr;
    QLabel *lblRegistros = nullptr;
    QSpinBox *spLinha = nullptr;
    QPushButton *btnIrLinha = nullptr;
    QTableView *gradeArquivo = nullptr;
    QLabel *lblTotais = nullptr;
    QLabel *lblRodape = nullptr;
    QLabel *lblAchados = nullptr;
    QPushButton *btnExportarCsv = nullptr;
    QPushButton *btnAbrirEditor = nullptr;
    QPushButton *btnFechar = nullptr;

    // False when the file is no court file the reader can show.
    // `pad`: what changes a PAD layout (the run's parameters; LicitaCon reads its version from the header).
    bool abre(const QString &caminho, const ContextoPAD &pad = {});
    ModeloArquivo *modelo() const { return m_modelo; }

    // Selects and shows the record at that line of the file (clearing a filter that hides
    // it); false when no record is at that line.
    bool mostraLinha(int linhaArquivo);
    // The CSV export into `destino`, without the file dialog; reports the result in a box.
    void exportaCsv(const QString &destino);

    // Handlers.
    void btnExportarCsvClick();
    void btnAbrirEditorClick();
    void btnIrLinhaClick();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizaRegistros();
    void atualizaTotais();
    void atualizaAchados();
    void ajustaColunas();

    Ui::VisualizadorArquivo *m_ui;
    ModeloArquivo *m_modelo;
    QTimer *m_filtro;
    bool m_ajustada = false;
};

// Opens the viewer modally on a court file, at a line when `linha` > 0. False, and nothing
// shown, when the file is not one the reader recognises or it cannot be read.
bool VisualizaArquivo(const QString &caminho, int linha, QWidget *pai, const ContextoPAD &pad = {});
// Whether the viewer shows this file (a court file by its name).
bool ArquivoVisualizavel(const QString &caminho);

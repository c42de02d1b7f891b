#pragma once
// The run on screen (its output folder) compared with a package kept earlier: one row per
// change in a grid that a filter narrows to one kind of change, and the whole comparison as
// CSV.
#include "conferencia/RelatorioComparacao.h"
#include "pacote/ExecucaoGerada.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class ModeloComparacao;
class ProxyGradePesquisa;
namespace Ui {
class DialogoComparacao;
}

class DialogoComparacao : public QDialog
{
    Q_OBJECT
public:
    // Lists the packages kept for that folder and compares the newest with the folder, the PAD
    // files read with the installation's layout.
    DialogoComparacao(const QString &pastaSaida, SistemaPacote sistema, QWidget *pai = nullptr,
                      const ContextoPAD &pad = {});
    ~DialogoComparacao() override;

    // Compares the folder with `pacote` (a zip or a folder) and shows the result.
    void compara(const QString &pacote);
    // Writes the whole comparison as CSV; false (after saying why) when it could not.
    bool exportaCsv(const QString &destino);
    const ComparacaoConjuntos &comparacao() const { return m_comparacao; }

    QLabel *lblGeracao = nullptr;
    QComboBox *cbPacote = nullptr;
    QPushButton *btnOutro = nullptr;
    QPushButton *btnComparar = nullptr;
    QLabel *lblResumo = nullptr;
    // "Todas as mudanças", then each kind of change, then "Já no tribunal".
    QComboBox *cbFiltro = nullptr;
    QTableView *gradeComparacao = nullptr;
    QPushButton *btnExportarCsv = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void aplicaFiltro();
    void btnOutroClick();
    void btnExportarCsvClick();

    Ui::DialogoComparacao *m_ui;
    QString m_pasta;
    ContextoPAD m_pad;
    ComparacaoConjuntos m_comparacao;
    ModeloComparacao *m_modelo;
    ProxyGradePesquisa *m_proxy;
};

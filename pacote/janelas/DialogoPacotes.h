#pragma once
// The packages made earlier from an output folder, newest first: when each was made and
// its name; the manifest of the one selected beside them, and its one-page summary.
#include "formatos/RegistrosPAD.h"
#include "pacote/ExecucaoGerada.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
namespace Ui {
class DialogoPacotes;
}

class DialogoPacotes : public QDialog
{
    Q_OBJECT
public:
    // `pad`: the installation's PAD layout, with which an archived package is read.
    DialogoPacotes(const QString &pastaSaida, SistemaPacote sistema, QWidget *pai = nullptr,
                   const ContextoPAD &pad = {});
    ~DialogoPacotes() override;

    QLabel *lblPasta = nullptr;
    QTreeWidget *lstPacotes = nullptr;
    QPlainTextEdit *mManifesto = nullptr;
    QPushButton *btnResumo = nullptr;

    // Data role of a row's first column: the package's path.
    static constexpr int kPapelCaminho = Qt::UserRole + 1;

private:
    void mostraManifesto();
    void mostraResumo();

    Ui::DialogoPacotes *m_ui;
    ContextoPAD m_pad;
};

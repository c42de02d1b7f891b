#pragma once
// The list of bids and contracts already sent to the court, where the user takes the sent
// mark off ("Desbloquear") so that the next LicitaCon run reports them again.
#include "janelas/GradePesquisa.h"
#include "licitacon/LiberacaoLicitacon.h"

#include <QDialog>
#include <QIcon>
#include <memory>

namespace Ui {
class TFrmSelecaoLicit;
}
class Conexao;
class QAction;
class QLabel;
class QMenu;

// The house colours, the text colour of each row and the status icon in its cell.
class DelegadoSelecaoLicit : public DelegadoGradePesquisa
{
    Q_OBJECT
public:
    enum Lista { Licitacoes, Contratos };
    DelegadoSelecaoLicit(GradePesquisa *grade, Lista lista);
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    QString campo(const QModelIndex &indice) const;
    QVariant valor(const QModelIndex &indice, const QString &campo) const;

    GradePesquisa *m_grade;
    Lista m_lista;
};

class TFrmSelecaoLicit : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSelecaoLicit(Conexao &conexao, QWidget *pai = nullptr);
    ~TFrmSelecaoLicit() override;

    // The chosen entities, set before the window is shown.
    void defineEmpresa(const FiltroEntidade &empresas);

    // The window's image list: 0 not sent, 1 sent again ("X"), 2 sent.
    static QIcon IconeEnvio(int indice);

    QMenu *PopupMenu1 = nullptr; // contracts
    QMenu *PopupMenu2 = nullptr; // bids
    QAction *MenuItem1 = nullptr;
    QAction *MenuItem3 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<Ui::TFrmSelecaoLicit> ui;

    void FormShow();
    void AbreLicitacoes();
    void AbreContratos();
    void btnPesquisaClick();
    void btnPesquisaCClick();
    void edtlicitacaoExit();
    void MaskEdit4Exit();
    void edContratoExit();
    void DBGrid3CellClick(const QModelIndex &indice);
    void MenuItem3Click();
    void MenuItem1Click();
    // Asks before releasing a row sent to the court (`oque`: "a licitação 101").
    bool ConfirmaLiberacao(GradePesquisa *grade, const QString &oque);
    void MostraResultadoLiberacao(const QString &oque);
    void AtualizaStatus(GradePesquisa *grade, QLabel *status);
    // Applies a search to the loaded rows of a grid.
    void Filtra(GradePesquisa *grade, QLabel *status, const std::function<bool(const CampoLinha &)> &aceita);
    void MostraErroLiberacao();
    void RodaLinha(GradePesquisa *grade, int passo);
    QString exercicio() const;

    Conexao &m_conexao;
    mutable QString m_exercicio; // read on first use
    FiltroEntidade _empresa;
    QString MsgErro;
    bool m_mostrada = false;
};

#pragma once
// The unit-of-measure relation: each unit of the materials register (CADUNIMEDIDA) gets the
// court's unit code, typed or picked in a grid beside the legend of the court's codes.
#include "janelas/ImprimeRelatorio.h"
#include "relacionamentos/EdicaoGrade.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmCadastroMaterial;
}
class Conexao;

class TFrmCadastroMaterial : public QDialog
{
    Q_OBJECT
public:
    // Works on the program's connection unless given another one.
    explicit TFrmCadastroMaterial(Conexao &conexao, QWidget *pai = nullptr);
    ~TFrmCadastroMaterial() override;

    EdicaoGrade *CdsUnidMed() const { return m_edicao; }

    static QColor CorCelula(const QString &campo, bool selecionada);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    void Carrega();
    void BtFiltrarClick();
    void BtnConfirmaClick();
    void BtnFecharClick();
    void BtnImprimirClick();

    std::unique_ptr<Ui::TFrmCadastroMaterial> ui;
    Conexao *m_conexao;
    EdicaoGrade *m_edicao;
    bool m_mostrada = false;
};

// The listing of the units as the grid holds them, grouped by the court's code.
Relatorio RelatorioUnidadesMedida(const EdicaoGrade &unidades, const QString &exercicio);

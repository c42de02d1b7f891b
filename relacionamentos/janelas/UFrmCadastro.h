#pragma once
// Register of the persons responsible for the supplementary files (TCERS_CADASTRO): one row
// per entity, edited in a panel above the grid; each confirmation or deletion is one short
// transaction.
#include "relacionamentos/CadastroSuplementar.h"

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <memory>

namespace Ui {
class TFrmCadastro;
}
class Conexao;
class QLineEdit;
class QPushButton;

class TFrmCadastro : public QDialog
{
    Q_OBJECT
public:
    // Works on the program's connection unless given another one.
    explicit TFrmCadastro(Conexao &conexao, QWidget *pai = nullptr);
    ~TFrmCadastro() override;

    EdicaoGrade *cdsCadastro() const { return m_edicao; }
    bool editando() const { return m_editando; }
    // Row of the register the panel shows; -1 when none.
    int linhaAtual() const;
    void vaiParaLinha(int linha);

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnSairClick();
    void btnEntidadeClick();
    void edEmpresaExit();
    void btnPesqClick(int pessoa);

    // Reads the register again, keeping the row of this sequence current when it is there.
    void carrega(const QVariant &sequencia = QVariant());
    void mostraValores();
    void leTela();
    // The values as the edit began, to tell whether anything has been changed since.
    void guardaInicio();
    // True when nothing was changed, or the user agrees to lose what was.
    bool descartaComPermissao();
    QHash<QString, QVariant> valoresLinha(int linha) const;
    void linhaEscolhida();

    std::unique_ptr<Ui::TFrmCadastro> ui;
    Conexao *m_conexao;
    EdicaoGrade *m_edicao;
    NomesCadastro m_nomes;
    ModeloCadastro *m_modelo;
    QList<QPushButton *> m_botoesPesquisa;
    bool m_mostrada = false;
    bool m_editando = false;
    // The row being edited: in the register (-1 for a new row not posted yet).
    int m_linhaEdicao = -1;
    bool m_inserindo = false;
    // The stored values of the row on screen while editing.
    QHash<QString, QVariant> m_valores;
    QHash<QString, QVariant> m_inicio;
};

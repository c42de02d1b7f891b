#pragma once
// The register of the persons responsible for the supplementary files (TCERS_CADASTRO): what
// each row holds, the names shown beside its codes, and the grid's view of the rows.
#include "relacionamentos/EdicaoGrade.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

class Conexao;

// One of the seven persons of a row: the DESFOR code it keeps and what the window shows of it.
struct PessoaCadastro
{
    QString botao;         // its search button
    QString campoCodigo;   // the stored DESFOR code
    QString rotulo;        // label of the name
    QString campoNome;     // shown name (DESFOR NOME)
    QString campoSegundo;  // shown second field; empty when none
    QString origemSegundo; // its DESFOR column (CARGO, TELEF, CRCINSC)
    QString tituloSegundo; // its label
    QString aviso;         // the warning when the code is missing
};
const QList<PessoaCadastro> &PessoasCadastro();

// The stored columns, in the order the required-field checks go through the first nine.
const QStringList &ColunasCadastro();
// The warning of a required column, empty for the optional ones.
QString AvisoObrigatorio(const QString &coluna);
// The first required column without a value, empty when none is missing.
QString PrimeiroObrigatorioVazio(const QHash<QString, QVariant> &valores);

DefinicaoEdicao DefinicaoCadastro();
QString SelectCadastro();

// The names the register shows: every entity, and the DESFOR rows its codes point to,
// read once per load; a code picked afterwards is read when it is first needed.
class NomesCadastro
{
public:
    struct Pessoa
    {
        QString nome, cargo, telef, crcinsc;
        QString campo(const QString &origem) const;
    };

    void carrega(Conexao &conexao);
    // Reads a DESFOR row not read yet.
    void garantePessoa(Conexao &conexao, const QVariant &codif);
    QString nomeEmpresa(const QVariant &empresa) const;
    Pessoa pessoa(const QVariant &codif) const;

private:
    QHash<qint64, QString> m_empresas;
    QHash<qint64, Pessoa> m_pessoas;
};

// The register as the grid shows it: sequence, entity and its name, then each person's
// name and second field, from the rows being edited and the names read.
class ModeloCadastro : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModeloCadastro(EdicaoGrade *edicao, const NomesCadastro *nomes, QObject *pai = nullptr);

    // Field names of the columns, in order, with their titles.
    static const QList<QPair<QString, QString>> &Colunas();
    // A shown field of a row of the register (stored or looked up).
    static QVariant Valor(const EdicaoGrade &edicao, const NomesCadastro &nomes, int linha, const QString &campo);
    // The same from values not yet in the register (the edit panel).
    static QVariant Valor(const QHash<QString, QVariant> &valores, const NomesCadastro &nomes, const QString &campo);

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    // Names read again: every cell may change.
    void atualiza();

private:
    EdicaoGrade *m_edicao;
    const NomesCadastro *m_nomes;
};

#pragma once
// The one description of each PAD record, by file name: the writers write with it and the
// checker and the file viewer read with it.
#include "formatos/LayoutPAD.h"

#include <QStringList>
#include <optional>

// What changes a PAD layout from one installation or run to another.
struct ContextoPAD
{
    QString exercicio;            // the year written in the budget-table records
    QString municipio;            // TCERS_PARAM.MUNICIPIO
    bool recursoPorFonte = false; // TCERS_PARAM.SIAPC = "F": resources are sources
    QString rubricaZeros = QStringLiteral("0"); // TCERS_PARAM.RUBZEROS, put before the rubric
    bool porGrupo = false;        // a group run: the trial balances net each balance
    // "VELMONTE" writes the entity code inside the commitment number: its digits widen the
    // number and shift the rest of the record.
    int digitosEntidade = 1;
};

struct DescricaoPAD
{
    QString arquivo;               // as the program writes it ("EMPENHO.txt", "ORGAO.TXT")
    bool cabecalhoRemessa = false; // 130-character header with the submission number
    bool tamanhoLivre = false;     // one text record of at most the field's width (LEIAME)
    LayoutPAD campos;
    // The fields that tell one record from the others of its file (what a comparison of two
    // sets matches records by); empty where only the record's place tells it (LEIAME).
    QStringList chave;

    int tamanho() const; // record length
    int indice(QAnyStringView nome) const;  // -1 when there is no such field
    int posicao(QAnyStringView nome) const; // from 0; -1 when there is no such field
};

// Every PAD file the program writes, as it names them.
const QStringList &ArquivosPAD();
// The description of a file by its name, whatever its case; empty for another name.
std::optional<DescricaoPAD> DescricaoArquivoPAD(QStringView arquivo, const ContextoPAD &contexto = {});
// Sets each field's domain (what the court accepts in it) from the file's rules and the
// field's kind.
void AplicaDominiosPAD(DescricaoPAD &descricao);
// The same for a writer: a name missing from the registry is a programming error.
DescricaoPAD DescricaoPADObrigatoria(QStringView arquivo, const ContextoPAD &contexto);

#pragma once
// The small municipality the numbering tests share.
#include "Fixtures.h"

#include "data/BaseDados.h"
#include "data/Consulta.h"

#include <QStringList>
#include <QVariant>

// Entities: 1 prefeitura (type 1), 2 câmara locked in March, 3 a FUNDEB fund of type 4,
// 4 an entity of type 3 (no unit-type code), 5 without TRAVA, 6 whose journal is locked in May.
// Entity 1: January's entries A (two lines) and B share one group because IE 0 is read as 1;
// C has IE 2, D another day; February has none; March has E (numbered 99 before) and F.
inline void Popula(InstalacaoTeste &inst)
{
    const QStringList sql = {
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (1, 'Prefeitura Municipal', 1, '2018-12-31', NULL)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (2, 'Câmara de Vereadores', 2, '2018-03-31', NULL)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (3, 'Fundo do FUNDEB', 4, '2018-12-31', NULL)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (4, 'Instituto de Previdência', 3, '2018-12-31', NULL)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (5, 'Autarquia Nova', 5, NULL, NULL)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, TRAVADIARIO) VALUES (6, 'Serviço Consorciado', 6, '2018-12-31', '2018-05-31')",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA, INCORPORADO) VALUES (7, 'Extinta', 1, '2018-12-31', 'S')",
    };
    for (const QString &s : sql)
        inst.executa(s);
    const QString entrada = QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, IE, EVENTO, CHAVE, DEBIT, CREDI, SEQ_SAGRES) "
        "VALUES (?, ?, '111', ?, ?, ?, ?, 0, 0, ?)");
    const QVariant nulo;
    const QList<QVariantList> linhas = {
        {1, 1, "2018-01-05", 1, "E1", "K1", nulo},   // A
        {2, 1, "2018-01-05", 1, "E1", "K1", nulo},   // A
        {3, 1, "2018-01-05", 0, "E1", "K1", nulo},   // B
        {4, 1, "2018-01-05", 2, nulo, nulo, nulo},   // C
        {5, 1, "2018-01-10", 1, "E2", nulo, nulo},   // D
        {6, 1, "2018-03-02", 1, "E3", "K3", 99},     // E
        {7, 1, "2018-03-02", 1, "E3", "K4", nulo},   // F
        {8, 2, "2018-03-15", 1, "E1", nulo, nulo},
        {9, 2, "2018-04-15", 1, "E1", nulo, 7},
        {10, 3, "2018-01-20", 1, "E1", nulo, nulo},
        {11, 3, "2018-01-21", 1, "E1", nulo, nulo},
        {12, 4, "2018-01-20", 1, "E1", nulo, nulo},
        {13, 4, "2018-01-20", nulo, "E2", nulo, nulo},
        {14, 5, "2018-01-20", 1, "E1", nulo, 5},
        {15, 6, "2018-04-20", 1, "E1", nulo, 8},
        {16, 6, "2018-05-20", 1, "E1", nulo, nulo},
    };
    for (const QVariantList &l : linhas)
        inst.executa(entrada, l);
}

// "SEQUENCIA=SEQ_SAGRES" of an entity's entries, in SEQUENCIA order.
inline QStringList Numeros(int ug)
{
    Consulta q(TdmTeste().conexao());
    q.abre(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE WHERE UG = ? ORDER BY SEQUENCIA"), {ug});
    QStringList r;
    while (q.proxima())
        r.append(q.texto(QStringLiteral("SEQUENCIA")) + QLatin1Char('=') + q.texto(QStringLiteral("SEQ_SAGRES")));
    return r;
}

inline QStringList Todos()
{
    QStringList r;
    for (int ug = 1; ug <= 6; ++ug)
        r += Numeros(ug);
    return r;
}


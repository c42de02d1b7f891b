#pragma once
// What the LicitaCon writer tests share: one populated installation per test program, the
// run state the writers need, reading a written file, expected lines and the error rows.
#include "Fixtures.h"
#include "GravadorGeracao.h"

#include "data/BaseDados.h"
#include "licitacon/udmLicitacon.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

inline QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Fields joined by "|", the last without it, then CR LF.
inline QByteArray Linha(const QList<QByteArray> &campos)
{
    QByteArray l;
    for (qsizetype i = 0; i < campos.size(); ++i)
        l += (i ? "|" : "") + campos[i];
    return l + "\r\n";
}

// Fields each followed by "|", then CR LF.
inline QByteArray ComSeparador(const QList<QByteArray> &campos)
{
    QByteArray l;
    for (const QByteArray &c : campos)
        l += c + "|";
    return l + "\r\n";
}

struct ErroEsperado
{
    QString tipo, seq, id, erro, solucao;
};

// The run's error rows, in order, against the expected ones.
inline void ConfereErros(const TdmLicitacon &lic, const QList<ErroEsperado> &esperados)
{
    const auto &linhas = lic.cdsXML_Erros.linhas();
    QCOMPARE(linhas.size(), esperados.size());
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QCOMPARE(linhas[i].TIPO, esperados[i].tipo);
        QCOMPARE(linhas[i].SEQ, esperados[i].seq);
        QCOMPARE(linhas[i].STATUS, QStringLiteral("E"));
        QCOMPARE(linhas[i].ID, esperados[i].id);
        QCOMPARE(linhas[i].ERRO, esperados[i].erro);
        QCOMPARE(linhas[i].SOLUCAO, esperados[i].solucao);
    }
}

// A run of entity 1 up to 31/12/2018 under the layout version, writing into the folder
// under the header "CAB|".
inline void PreparaExecucao(TdmLicitacon &lic, const QTemporaryDir &pasta, GravadorGeracao &ui, const QString &versao,
                            const QString &anoInicial = QStringLiteral("2018"))
{
    lic.defineInterface(&ui);
    lic.CaminhoTXT = pasta.path() + QLatin1Char('/');
    lic.CABECALHO = QByteArray("CAB|");
    lic.Layout = versao;
    lic.DTFINAL = QDate(2018, 12, 31);
    lic.ANO_INICIAL_LIC = anoInicial;
    lic.FILTRO_EMPRESA = FiltroEntidade::Entidade(1);
}

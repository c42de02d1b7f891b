#pragma once
// A PAD run on a temporary installation: the year's database, an output folder and a
// previous-year folder, the data module driven as the window drives it.
#include "Fixtures.h"
#include "GravadorGeracao.h"

#include "data/BaseDados.h"
#include "pad/udmPAD.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace pad_teste {

// Entity 1 of the base rows.
inline const QString kCnpj1 = QStringLiteral("87913452000142");
inline const QString kNome1 = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");

// A text field as the court's layouts write it: left-aligned, space-filled.
inline QString T(const QString &texto, int largura)
{
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

// Header of 2018's sixth bimonth: CNPJ 14, 01012018, 31122018 twice, name 80.
inline QString Cab(const QString &cnpj = kCnpj1, const QString &nome = kNome1)
{
    return cnpj + QStringLiteral("01012018") + QStringLiteral("31122018") + QStringLiteral("31122018") + T(nome, 80)
           + QStringLiteral("\r\n");
}

// The bytes a court file holds (its characters are all Latin-1 here).
inline QByteArray Bytes(const QString &texto)
{
    return texto.toLatin1();
}

// A whole file: the header given (with its line end), CR LF after every record, the trailer
// without a line end.
inline QByteArray ArquivoCompleto(const QString &cabecalho, const QStringList &registros)
{
    QString texto = cabecalho;
    for (const QString &r : registros)
        texto += r + QStringLiteral("\r\n");
    return Bytes(texto + QStringLiteral("FINALIZADOR")
                 + QString::number(registros.size()).rightJustified(10, QLatin1Char('0')));
}

struct AmbientePAD
{
    InstalacaoTeste inst;
    GravadorMensagens msgs;
    GravadorGeracao ui;
    QTemporaryDir saidaDir, anteriorDir;
    Tdm tdm;
    TdmPAD pad{tdm};

    // Each writer is tested alone: the checks across the run's files have tests of their own.
    AmbientePAD()
    {
        pad.defineInterface(&ui);
        pad.ConfereAoFinal = false;
    }

    // Installation record, five entities of every type, the module parameters.
    void base()
    {
        inst.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, CGC) VALUES (1, '2018', 'TESTE', "
                                    "'87.913.452/0001-42')"));
        const char *entidades[] = {
            "(1, 'PREFEITURA MUNICIPAL DE TESTE', '87.913.452/0001-42', 1)",
            "(2, 'CAMARA MUNICIPAL DE TESTE', '91.247.386/0001-96', 2)",
            "(3, 'FUNDO MUNICIPAL DE SAUDE', '11.582.649/0001-84', 4)",
            "(4, 'FUNDO DE PREVIDENCIA', '20.763.158/0001-20', 5)",
        };
        for (const char *e : entidades)
            inst.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES ")
                         + QString::fromLatin1(e));
        inst.executa(QStringLiteral("INSERT INTO TCERS_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS) "
                                    "VALUES ('V', 'N', 'N', '0')"));
    }

    QString saida() const { return saidaDir.path() + QLatin1Char('/'); }
    QString anterior() const { return anteriorDir.path() + QLatin1Char('/'); }

    // The choices of the sixth bimonth of 2018 for entity 1.
    EscolhasPAD escolhas(const QStringList &itens) const
    {
        EscolhasPAD e;
        for (const QString &i : itens)
            e.itens.insert(i);
        e.bimestre = 6;
        e.inicio = QDate(2018, 11, 1);
        e.fim = QDate(2018, 12, 31);
        e.empresa = QStringLiteral("1");
        e.caminho = saidaDir.path();
        e.caminhoAnt = anteriorDir.path();
        return e;
    }

    // What the window does when it opens and on "Gerar Arquivos".
    bool valida(const EscolhasPAD &e)
    {
        pad.CarregaParametros();
        return pad.TEM_ERRO(e);
    }
    ResultadoGeracao gera(const EscolhasPAD &e)
    {
        if (valida(e))
            return ResultadoGeracao::Recusado;
        return pad.GERA_PAD();
    }

    void gravaAnterior(const QString &nome, const QByteArray &conteudo) const
    {
        QFile f(anterior() + nome);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    QByteArray le(const QString &nome) const
    {
        QFile f(saida() + nome);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<ausente>");
        return f.readAll();
    }
    QStringList arquivosSaida() const { return QDir(saidaDir.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace pad_teste

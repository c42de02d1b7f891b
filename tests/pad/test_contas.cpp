// Creditor register, bank and cash accounts and the credit operations file.
#include "AmbientePAD.h"

#include <QTest>

using namespace pad_teste;

namespace {
// A whole file: header, CR LF after every record, the trailer without a line end.
QByteArray Arquivo(const QStringList &registros)
{
    // Arquivo's trailer counts records, not lines: three records give FINALIZADOR0000000003, and
    // an empty list puts FINALIZADOR0000000000 straight after the header, as ctaOper expects.
    QString texto = Cab();
    for (const QString &r : registros)
        texto += r + QStringLiteral("\r\n");
    return Bytes(texto + QStringLiteral("FINALIZADOR") + QString::number(registros.size()).rightJustified(10, QLatin1Char('0')));
}

QString Nulo(const char *v)
{
    // Nulo wraps a C string in single quotes and turns a null pointer into the bare SQL keyword
    // NULL. This lets the Conta table below mark absent columns with nullptr.
    return v ? QLatin1Char('\'') + QString::fromLatin1(v) + QLatin1Char('\'') : QStringLiteral("NULL");
}
} // namespace

class TesteContas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void credor();
    void ctaDisp_data();
    void ctaDisp();
    void ctaOper();
};

void TesteContas::credor()
{
    // Each test builds its own AmbientePAD and calls base() before adding its own rows, so no test
    // sees another test's data.
    AmbientePAD a;
    a.base();
    // Creditor 1 fills every column but FAX. Its expected record drops punctuation and zero-fills
    // numbers: 87.913.452/0001-42 becomes 87913452000142, 123/456789 becomes 000000123456789,
    // 99875-000 becomes 99875000, (54) 3388-1200 becomes 000005433881200, and the NULL FAX becomes
    // fifteen zeros.
    a.inst.executa(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, INEST, INSCIM, ENDER, CEPCI, UF, CEP, TELEF, FAX) VALUES "
        "(1, 'JOSÉ DA SILVA ME', '87.913.452/0001-42', '123/456789', '4567', 'RUA DAS FLORES, 100', "
        "'ARROIO DAS ARAUCÁRIAS', 'RS', '99875-000', '(54) 3388-1200', NULL)"));
    // Creditor 12 has a 66-character name, which is cut to its first 60 characters (two alphabets,
    // then A to H). Its 11-digit document 123.456.789-09 is zero-filled to 14 as 00012345678909.
    a.inst.executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (12, "
                                  "'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH-CORTADO', '123.456.789-09')"));
    // Creditor 7 has only its code, so every other field of its record falls back to zeros or
    // blanks.
    a.inst.executa(QStringLiteral("INSERT INTO DESFOR (CODIF) VALUES (7)"));
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("CREDOR")})), ResultadoGeracao::Sucesso);

    // The expected records come in code order 1, 7, 12, not in insertion order 1, 12, 7. Each one
    // is 10+60+14+15+15+50+30+2+8+15+15+2 = 236 characters and ends with 01.
    const QStringList linhas = {
        QStringLiteral("0000000001") + T(QStringLiteral("JOSÉ DA SILVA ME"), 60) + QStringLiteral("87913452000142")
            + QStringLiteral("000000123456789") + QStringLiteral("000000000004567")
            + T(QStringLiteral("RUA DAS FLORES, 100"), 50) + T(QStringLiteral("ARROIO DAS ARAUCÁRIAS"), 30)
            + QStringLiteral("RS") + QStringLiteral("99875000") + QStringLiteral("000005433881200")
            + QStringLiteral("000000000000000") + QStringLiteral("01"),
        // nothing but the code: zeros and blanks
        QStringLiteral("0000000007") + T(QString(), 60) + QString(14, u'0') + QString(15, u'0') + QString(15, u'0')
            + T(QString(), 50) + T(QString(), 30) + QStringLiteral("  ") + QString(8, u'0') + QString(15, u'0')
            + QString(15, u'0') + QStringLiteral("01"),
        QStringLiteral("0000000012") + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH")
            + QStringLiteral("00012345678909") + QString(15, u'0') + QString(15, u'0') + T(QString(), 50)
            + T(QString(), 30) + QStringLiteral("  ") + QString(8, u'0') + QString(15, u'0') + QString(15, u'0')
            + QStringLiteral("01"),
    };
    // Checking the width of the expected literals first makes a miscounted field fail here rather
    // than as a bare byte mismatch against the file.
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 236);
    QCOMPARE(a.le(QStringLiteral("CREDOR.TXT")), Arquivo(linhas));
    // Besides the bytes, the file's UI row must report Gerado, and the section label, trailing
    // space included, must have been shown.
    QCOMPARE(a.ui.linha(QStringLiteral("CREDOR.TXT")).status, StatusArquivo::Gerado);
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("2.10. CREDOR ")));
}

void TesteContas::ctaDisp_data()
{
    // siapc and ctaDisp go straight into TCERS_PARAM, and linhas holds the 60-character records
    // expected for that pair.
    QTest::addColumn<QString>("siapc");
    QTest::addColumn<QString>("ctaDisp");
    // In the V/N row, the resource field matches the last four digits of VINGRUPO followed by
    // VINCODIGO (000 and 001 give 0001, 004 and 500 give 4500). The account number is CONTA
    // without its hyphen, zero-filled to 20.
    QTest::addColumn<QStringList>("linhas");

    // court account, unit, resource, bank, branch, account number, kind, class
    QTest::newRow("vinculo e CONTA")
        << QStringLiteral("V") << QStringLiteral("N")
        << QStringList{
               QStringLiteral("00000000000111110100" "0201" "0001" "00001" "01234" "0000000000000012345X" "1" "1"),
               QStringLiteral("00000000000111110200" "0301" "1012" "00000" "00000" "00000000000000000200" "2" "3"),
               QStringLiteral("00000000000111110250" "0101" "0001" "00001" "00009" "00000000000000000250" "1" "2"),
               QStringLiteral("00000000000111110300" "1201" "0050" "00104" "00055" "00000000000000000300" "4" "1"),
               QStringLiteral("00000000000111110400" "0201" "4500" "00041" "00007" "00000000000000000400" "3" "1"),
           };
    // Against the first row, SIAPC F takes the resource field from FONCODIGO (0099 instead of 0001
    // for the first account). CTA_DISP R takes the account number from CONTAC, upper-cased
    // (98765-x gives 0000000000000098765X), and a null CONTAC becomes twenty zeros.
    QTest::newRow("fonte e CONTAC")
        << QStringLiteral("F") << QStringLiteral("R")
        << QStringList{
               QStringLiteral("00000000000111110100" "0201" "0099" "00001" "01234" "0000000000000098765X" "1" "1"),
               QStringLiteral("00000000000111110200" "0301" "1012" "00000" "00000" "00000000000000000000" "2" "3"),
               QStringLiteral("00000000000111110250" "0101" "0001" "00001" "00009" "00000000000000000251" "1" "2"),
               QStringLiteral("00000000000111110300" "1201" "0050" "00104" "00055" "00000000000000000300" "4" "1"),
               QStringLiteral("00000000000111110400" "0201" "4500" "00041" "00007" "00000000000000000400" "3" "1"),
           };
}

void TesteContas::ctaDisp()
{
    QFETCH(QString, siapc);
    QFETCH(QString, ctaDisp);
    QFETCH(QStringList, linhas);

    AmbientePAD a;
    a.base();
    // Entity 3 also gets TIPO 8. Entity 9 is created outside group 1 with its own TIPO_TCE4, so
    // only the group filter keeps account 800 out.
    QStringList sql = {
        QStringLiteral("UPDATE TCERS_PARAM SET SIAPC = '%1', CTA_DISP = '%2'").arg(siapc, ctaDisp),
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0201' WHERE EMPRESA = 1"),
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0101' WHERE EMPRESA = 2"),
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '0301', TIPO = 8 WHERE EMPRESA = 3"),
        QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = '1201' WHERE EMPRESA = 4"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TIPO_TCE4) VALUES (9, 'FORA DO GRUPO', 1, '0901')"),
        QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO')"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3)"),
        QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 4)"),
    };
    // Every pointer field may be nullptr, and Nulo then writes NULL for it in each of the four
    // inserts.
    struct Conta
    {
        const char *conta, *contac;
        int empresa;
        const char *banco, *agencia, *balco, *balcoTce, *vingrupo, *vincodigo, *foncodigo;
        int ug, mes; // the one monthly balance row of the court account
    };
    // In the expected records, the court account is BALCO_TCE zero-filled to 20 and the unit is
    // the entity's TIPO_TCE4 (entity 3 gives 0301). Bank and branch are zero-filled to 5 with the
    // hyphen dropped (0123-4 gives 01234, a null bank gives 00000).
    const Conta contas[] = {
        {"12345-X", "98765-x", 1, "001", "0123-4", "31110000", "111110100", "000", "001", "0099", 1, 3},
        {"200", nullptr, 3, nullptr, nullptr, "31120000", "111110200", "001", "012", "1012", 3, 1},
        {"250", "251", 2, "1", "9", "31110000", "111110250", "000", "001", "0001", 2, 7},
        {"300", "300", 4, "104", "55", "31130000", "111110300", "000", "050", "0050", 4, 2},
        {"400", "400", 1, "041", "7", "31140000", "111110400", "004", "500", "4500", 1, 12},
        // never listed: a court account under 11351, an opening balance only, a balance of
        // another entity only, closing entries only, an entity outside the group
        {"500", "500", 1, "001", "1", "31110000", "113510100", "000", "001", "0001", 1, 1},
        {"600", "600", 1, "001", "1", "31110000", "111110600", "000", "001", "0001", 1, 0},
        {"601", "601", 1, "001", "1", "31110000", "111110610", "000", "001", "0001", 2, 1},
        {"700", "700", 1, "001", "1", "31110000", "111110700", "000", "001", "0001", 1, 13},
        {"800", "800", 9, "001", "1", "31110000", "111110800", "000", "001", "0001", 9, 1},
    };
    // Each account writes four linked rows: DESCON, DESCON_DETALHE, a type A CONPLA_TCE row and
    // one CONPLA_TCE_MES balance, all tied together by the same CONTA or BALCO_TCE.
    for (const Conta &c : contas) {
        sql << QStringLiteral("INSERT INTO DESCON (CONTA, CONTAC, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_TCE, ORGAO_TCE, "
                              "UNIDADE_TCE) VALUES (%1, %2, %3, %4, %5, %6, %7, '02', '01')")
                   .arg(Nulo(c.conta), Nulo(c.contac))
                   .arg(c.empresa)
                   .arg(Nulo(c.banco), Nulo(c.agencia), Nulo(c.balco), Nulo(c.balcoTce))
            << QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, BALCO_TCE, VINGRUPO, VINCODIGO, FONCODIGO) VALUES "
                              "(%1, %2, %3, %4, %5)")
                   .arg(Nulo(c.conta), Nulo(c.balcoTce), Nulo(c.vingrupo), Nulo(c.vincodigo), Nulo(c.foncodigo))
            << QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES (%1, 'A')").arg(Nulo(c.balcoTce))
            << QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES) VALUES (%1, %2, %3)")
                   .arg(Nulo(c.balcoTce))
                   .arg(c.ug)
                   .arg(c.mes);
    }
    for (const QString &comando : sql)
        a.inst.executa(comando);

    // This is a group run: porGrupo with grupo 1 limits the file to entities 1 to 4, which
    // TABEMPREL links to group 1.
    EscolhasPAD e = a.escolhas({QStringLiteral("CTA_DISP")});
    e.porGrupo = true;
    e.grupo = QStringLiteral("1");
    QCOMPARE(a.gera(e), ResultadoGeracao::Sucesso);
    for (const QString &l : linhas)
        QCOMPARE(l.size(), 60);
    QCOMPARE(a.le(QStringLiteral("CTA_DISP.txt")), Arquivo(linhas));
    QCOMPARE(a.ui.linha(QStringLiteral("CTA_DISP.txt")).status, StatusArquivo::Gerado);
    // The writers after this one get the filter as validation built it.
    QCOMPARE(a.pad.FILTRO_EMPRESA.sql(), QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR "
                                                  "TABEMPRESA.EMPRESA=3 OR TABEMPRESA.EMPRESA=4)"));
}

void TesteContas::ctaOper()
{
    AmbientePAD a;
    a.base();
    // With only the base data, CTA_OPER has no records. The run reports NenhumArquivo, yet it
    // still writes a file with only a header and a zero-count trailer. Its row shows
    // SemInformacao, and the last message box says nothing was exported.
    QCOMPARE(a.gera(a.escolhas({QStringLiteral("CTA_OPER")})), ResultadoGeracao::NenhumArquivo);
    QCOMPARE(a.le(QStringLiteral("CTA_OPER.txt")), Bytes(Cab() + QStringLiteral("FINALIZADOR0000000000")));
    QCOMPARE(a.ui.linha(QStringLiteral("CTA_OPER.txt")).status, StatusArquivo::SemInformacao);
    QVERIFY(a.ui.rotulos.contains(QStringLiteral("3.2. OPERAÇÕES ")));
    QCOMPARE(a.msgs.caixas.last().texto, QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
}

QTEST_GUILESS_MAIN(TesteContas)
#include "test_contas.moc"

// Every LicitaCon field has a name of its own in both layout versions, and the amounts a
// writer formats itself read back as amounts.
#include "conferencia/LeitorArquivo.h"
#include "formatos/RegistrosLicitacon.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
ContextoLicitacon Versao(const QString &versao, bool recursoPorFonte = false)
{
    ContextoLicitacon c;
    c.versao = versao;
    c.recursoPorFonte = recursoPorFonte;
    return c;
}

// Wraps the description of one file in a shared FormatoRegistro for the plain layout of a version
// (recursoPorFonte left false), and gives nullptr when DescricaoArquivoLicitacon gives no
// description, so that QVERIFY(formato) in valores fails the row.
std::shared_ptr<const FormatoRegistro> Formato(const QString &arquivo, const QString &versao)
{
    const auto d = DescricaoArquivoLicitacon(arquivo, Versao(versao));
    return d ? std::make_shared<const FormatoRegistro>(*d) : nullptr;
}
} // namespace

class TesteNomesLicitacon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three rows: both layout versions, plus 1.4 a second time with recursoPorFonte set, so the
    // per-source variant of the 1.4 layout must also name every field.
    void todoCampoTemNome_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("recursoPorFonte");
        QTest::newRow("1.3") << QStringLiteral("1.3") << false;
        QTest::newRow("1.4") << QStringLiteral("1.4") << false;
        QTest::newRow("1.4 por fonte") << QStringLiteral("1.4") << true;
    }

    void todoCampoTemNome()
    {
        QFETCH(QString, versao);
        QFETCH(bool, recursoPorFonte);
        // A name must start with an uppercase letter and go on with uppercase letters, digits or
        // underscores only: "VL_HOMOLOGADO" matches, while "vl_total" or "1VALOR" fail.
        static const QRegularExpression forma(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
        // The file count is fixed at 22, so adding a file to ArquivosLicitacon or dropping one
        // must change this number.
        QCOMPARE(ArquivosLicitacon().size(), 22);
        for (const QString &arquivo : ArquivosLicitacon()) {
            const auto d = DescricaoArquivoLicitacon(arquivo, Versao(versao, recursoPorFonte));
            QVERIFY2(d, qPrintable(arquivo));
            // vistos starts empty for each file, so a name must be unique within its file, but the
            // same name may appear in several files.
            QSet<QString> vistos;
            for (size_t i = 0; i < d->campos.size(); ++i) {
                const QString &nome = d->campos[i].nome;
                // Names the failing field with its 1-based position, e.g. LOTE.txt campo 7:
                // "VL_HOMOLOGADO".
                const QString onde = QStringLiteral("%1 campo %2: \"%3\"").arg(arquivo).arg(i + 1).arg(nome);
                // A name beginning with CAMPO_ counts as a field left without a real name, even
                // though it would pass the pattern below.
                QVERIFY2(!nome.startsWith(QLatin1String("CAMPO_")), qPrintable(onde));
                QVERIFY2(forma.match(nome).hasMatch(), qPrintable(onde));
                QVERIFY2(!vistos.contains(nome), qPrintable(onde + QStringLiteral(" repetido")));
                vistos.insert(nome);
            }
            // MEMBROCONS is written with its header alone
            QVERIFY2(!d->campos.empty() || arquivo == QLatin1String("MEMBROCONS.txt"), qPrintable(arquivo));
        }
    }

    // A few fields where the court's layout names the role, by file and position.
    void nomesPorPosicao_data()
    {
        // Positions are 1-based, as the layout numbers its fields.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("nome");
        QTest::newRow("contrato instrumento") << "CONTRATO.txt" << 6 << "TP_INSTRUMENTO";
        QTest::newRow("alteracao instrumento") << "ALTERACAO.txt" << 6 << "TP_INSTRUMENTO";
        QTest::newRow("licitacao vencedor tp") << "LICITACAO.txt" << 52 << "TP_DOCUMENTO_VENCEDOR";
        QTest::newRow("licitacao vencedor nr") << "LICITACAO.txt" << 53 << "NR_DOCUMENTO_VENCEDOR";
        QTest::newRow("licitacao fornecedor") << "LICITACAO.txt" << 50 << "TP_DOCUMENTO_FORNECEDOR";
        QTest::newRow("licitacao homologado") << "LICITACAO.txt" << 54 << "VL_HOMOLOGADO";
        QTest::newRow("lote homologado") << "LOTE.txt" << 7 << "VL_HOMOLOGADO";
        QTest::newRow("lote vencedor") << "LOTE.txt" << 10 << "NR_DOCUMENTO_VENCEDOR";
        QTest::newRow("item original") << "ITEM.txt" << 6 << "NR_ITEM_ORIGINAL";
        QTest::newRow("item unitario homologado") << "ITEM.txt" << 18 << "VL_UNITARIO_HOMOLOGADO";
        QTest::newRow("item total homologado") << "ITEM.txt" << 19 << "VL_TOTAL_HOMOLOGADO";
        QTest::newRow("responsavel documento") << "RESPONSAVEL_CON.txt" << 8 << "NR_DOCUMENTO_RESPONSAVEL";
        QTest::newRow("alteracao acrescimo") << "ALTERACAO.txt" << 11 << "VL_ACRESCIMO";
        QTest::newRow("alteracao regime") << "ALTERACAO.txt" << 15 << "TP_REGIME_EXECUCAO_NOVO";
        QTest::newRow("dotacao natureza") << "DOTACAO_CON.txt" << 9 << "CD_NATUREZA_DESPESA";
    }

    void nomesPorPosicao()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, posicao);
        QFETCH(QString, nome);
        // Each position must hold in both 1.3 and 1.4, so a field inserted before it in only one
        // version fails the row.
        for (const char *versao : {"1.3", "1.4"}) {
            const auto d = DescricaoArquivoLicitacon(arquivo, Versao(QLatin1String(versao)));
            QVERIFY(d);
            // indice is 0-based, hence posicao - 1: CONTRATO.txt position 6 must come back as
            // index 5.
            QCOMPARE(d->indice(nome), posicao - 1);
        }
    }

    void valores_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("campo");
        const char *const pares[][2] = {
            {"LICITACAO.txt", "VALOR"},
            {"LICITACAO.txt", "VL_HOMOLOGADO"},
            {"LOTE.txt", "VL_ESTIMADO"},
            {"LOTE.txt", "VL_HOMOLOGADO"},
            {"ITEM.txt", "VL_UNITARIO_ESTIMADO"},
            {"ITEM.txt", "VL_TOTAL_ESTIMADO"},
            {"ITEM.txt", "VL_UNITARIO_HOMOLOGADO"},
            {"ITEM.txt", "VL_TOTAL_HOMOLOGADO"},
            {"PROPOSTA.txt", "VL_TOTAL_PROPOSTA"},
            {"LOTE_PROP.txt", "VL_TOTAL_LOTE"},
            {"ITEM_PROP.txt", "VL_UNITARIO"},
            {"ITEM_PROP.txt", "VL_TOTAL_ITEM"},
            {"CONTRATO.txt", "VL_CONTRATO"},
            {"LOTE_CON.txt", "VL_LOTE"},
            {"ITEM_CON.txt", "VL_ITEM"},
            {"ITEM_CON.txt", "VL_TOTAL_ITEM"},
            {"ALTERACAO.txt", "VL_ACRESCIMO"},
            {"ALTERACAO.txt", "VL_REDUCAO"},
        };
        // Each row is named after its file and field, e.g. "LOTE.txt VL_HOMOLOGADO", so a failure
        // shows which pair broke.
        for (const auto &p : pares)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(p[0]), QLatin1String(p[1]))))
                << QString::fromLatin1(p[0]) << QString::fromLatin1(p[1]);
    }

    void valores()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, campo);
        for (const char *versao : {"1.3", "1.4"}) {
            const auto formato = Formato(arquivo, QLatin1String(versao));
            QVERIFY(formato);
            const int i = formato->indice(campo);
            // The index is checked before natureza is called, so a field missing from one version
            // fails here with that version as the message.
            QVERIFY2(i >= 0, versao);
            QCOMPARE(formato->natureza(i), NaturezaCampo::Valor);
        }
    }

    // No amount is left out of the table above: every VL_ field of every file reads as one.
    void todoVlEValor()
    {
        // Counts the VL_ fields of both versions together.
        int valores = 0;
        for (const char *versao : {"1.3", "1.4"})
            for (const QString &arquivo : ArquivosLicitacon()) {
                const auto formato = Formato(arquivo, QLatin1String(versao));
                for (int i = 0; i < formato->campos(); ++i) {
                    // Only fields with the VL_ prefix are checked; a field like VALOR is covered
                    // by valores alone.
                    if (!formato->nome(i).startsWith(QLatin1String("VL_")))
                        continue;
                    QVERIFY2(formato->natureza(i) == NaturezaCampo::Valor,
                             qPrintable(arquivo + QLatin1Char(' ') + formato->nome(i)));
                    ++valores;
                }
            }
        // valores_data lists 17 VL_ fields (VALOR lacks the prefix), and valores finds each of
        // them in both versions. A total of 2 * 17 therefore leaves no room for another VL_ field,
        // so a new amount needs a row in that table and a change to this count.
        QCOMPARE(valores, 2 * 17);
    }

    // The amounts of an ALTERACAO line as the writer writes them (an increase, no reduction)
    // and of a LOTE line with an adjudicated value.
    void leValores_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("vazio");
        // fields 1 to 20 of layout "1.4", each followed by "|"
        const auto linha = [](QByteArrayList campos) {
            // Pads the list with empty fields up to 20, so the joined line has 20 fields, each
            // followed by "|", whatever the number given.
            campos.resize(20);
            return campos.join('|') + '|';
        };
        // Field 11, VL_ACRESCIMO, holds "1500,00" with a decimal comma, which must read as 150000
        // centavos; field 12 stays empty.
        const QByteArray alteracao = linha({"12", "2018", "CNC", "0003", "2018", "C", "2", "ACA", "", "", "1500,00"});
        QTest::newRow("acrescimo") << "ALTERACAO.txt" << alteracao << "VL_ACRESCIMO" << qint64(150000) << false;
        // An empty amount must read as no value rather than zero; the 0 in this row is never
        // compared, because vazio is true.
        QTest::newRow("sem reducao") << "ALTERACAO.txt" << alteracao << "VL_REDUCAO" << qint64(0) << true;
        // Here field 11 is empty and field 12 holds "200,00", which must read as 20000 centavos of
        // VL_REDUCAO.
        const QByteArray reducao = linha({"12", "2018", "CNC", "0003", "2018", "C", "3", "RVS", "", "", "", "200,00"});
        QTest::newRow("reducao") << "ALTERACAO.txt" << reducao << "VL_REDUCAO" << qint64(20000) << false;
        // the winner in fields 9-10, no direct supplier in 11-12, then "N" and an empty field
        const QByteArray lote = "5|2018|PRE|1|Lote 1|2000,00|1234,56|A|J|50051633000105|||N||";
        QTest::newRow("lote homologado") << "LOTE.txt" << lote << "VL_HOMOLOGADO" << qint64(123456) << false;
    }

    void leValores()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, linha);
        QFETCH(QString, campo);
        QFETCH(qint64, centavos);
        QFETCH(bool, vazio);
        // Every row is read with the 1.4 layout, the one its lines are built for.
        const RegistroLido r = RegistroLido::DaLinha(Formato(arquivo, QStringLiteral("1.4")), linha, 2);
        if (vazio) {
            // For an empty field, texto gives a null QString and centavos gives nullopt.
            QCOMPARE(r.texto(campo), QString());
            QCOMPARE(r.centavos(campo), std::nullopt);
        } else {
            QCOMPARE(r.centavos(campo), std::optional<qint64>(centavos));
        }
    }
};

QTEST_GUILESS_MAIN(TesteNomesLicitacon)
#include "test_nomes_licitacon.moc"

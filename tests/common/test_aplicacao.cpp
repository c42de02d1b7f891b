#include "common/Excecoes.h"
#include "common/janelas/AplicacaoTCERS.h"
#include "common/janelas/MensagensJanela.h"
#include "Fixtures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

class TesteAplicacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void excecaoNoEvento_data();
    void excecaoNoEvento();
    void excecaoNoCliqueDeBotao();
    void caixaComDetalhes();
};

namespace {
// What the event handler throws, by the name of the test row.
void Lanca(const QString &tipo)
{
    if (tipo == QLatin1String("banco"))
        throw ErroBanco(QStringLiteral("Key violation"));
    if (tipo == QLatin1String("aborto"))
        throw AbortoSilencioso();
    throw std::runtime_error("disco cheio");
}
} // namespace

void TesteAplicacao::excecaoNoEvento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<QStringList>>("esperado");

    QTest::newRow("erro de banco")
        << "banco"
        << QList<QStringList>{{"Atenção", "Não foi possível inserir este Registro. Violação de Chave!!", "aviso"}};
    QTest::newRow("aborto silencioso") << "aborto" << QList<QStringList>{};
    QTest::newRow("std::exception")
        << "std" << QList<QStringList>{{"Atenção", "O seguinte erro ocorreu.\rErro:disco cheio", "informacao"}};
}

void TesteAplicacao::excecaoNoEvento()
{
    QFETCH(QString, tipo);
    QFETCH(QList<QStringList>, esperado);

    GravadorMensagens gravador;
    bool lancou = false;
    QTimer::singleShot(0, qApp, [&] {
        lancou = true;
        Lanca(tipo);
    });
    QTRY_VERIFY(lancou);

    // The loop goes on: the next event is delivered as usual.
    bool seguinte = false;
    QTimer::singleShot(0, qApp, [&] { seguinte = true; });
    QTRY_VERIFY(seguinte);

    QCOMPARE(Caixas(gravador), esperado);
    QVERIFY(!TerminoPedido());
}

void TesteAplicacao::excecaoNoCliqueDeBotao()
{
    GravadorMensagens gravador;
    QPushButton botao(QStringLiteral("Gravar"));
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] {
        if (++cliques == 1)
            throw ErroBanco(QStringLiteral("Key violation"));
    });
    botao.show();
    QVERIFY(QTest::qWaitForWindowExposed(&botao));

    QTest::mouseClick(&botao, Qt::LeftButton);
    QCOMPARE(gravador.caixas.size(), 1);
    QCOMPARE(gravador.caixas[0].titulo, QStringLiteral("Atenção"));
    QCOMPARE(gravador.caixas[0].texto, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    QCOMPARE(gravador.caixas[0].icone, Icone::Aviso);

    // The button still works after the handled error.
    QTest::mouseClick(&botao, Qt::LeftButton);
    QCOMPARE(cliques, 2);
    QCOMPARE(gravador.caixas.size(), 1);
}

int main(int argc, char **argv)
{
    AplicacaoTCERS app(argc, argv);
    TesteAplicacao teste;
    return QTest::qExec(&teste, argc, argv);
}

// The cause of a failure goes under "Mostrar detalhes"; the text stays the fixed one.
void TesteAplicacao::caixaComDetalhes()
{
    MensagensJanela janelas;
    QString titulo, texto, detalhes;
    QTimer::singleShot(0, qApp, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(caixa);
        titulo = caixa->windowTitle();
        texto = caixa->text();
        detalhes = caixa->detailedText();
        caixa->accept();
    });
    janelas.mostraComDetalhes(QStringLiteral("Erro na Base de Dados"), QStringLiteral("Base não encontrada."),
                              QStringLiteral("Banco de dados: /srv/KOVA2018.FDB\nMotivo: O arquivo não existe."),
                              Icone::Erro);
    QCOMPARE(titulo, QStringLiteral("Erro na Base de Dados"));
    QCOMPARE(texto, QStringLiteral("Base não encontrada."));
    QCOMPARE(detalhes, QStringLiteral("Banco de dados: /srv/KOVA2018.FDB\nMotivo: O arquivo não existe."));
}


#include "test_aplicacao.moc"

/*
 * Checks how the application object copes with exceptions, message boxes, translations and its
 * icon. Each exception test records boxes through GravadorMensagens, makes something throw from
 * inside the event loop, then compares the recorded boxes and checks that the program was not
 * asked to end. The other tests read a modal box's fields from a timer, the texts of Qt's standard
 * buttons and locale formats, and the window icon. The custom main builds AplicacaoTCERS before
 * running the tests, so every check sees the program's application object and whatever it installs
 * at start.
 */
#include "common/Excecoes.h"
#include "janelas/AplicacaoTCERS.h"
#include "janelas/MensagensJanela.h"
#include "Fixtures.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QLocale>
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
    void portugues_data();
    void portugues();
    void iconeDoPrograma();
};

namespace {
// What the event handler throws, by the name of the test row.
void Lanca(const QString &tipo)
{
    if (tipo == QLatin1String("banco"))
        throw ErroBanco(QStringLiteral("Key violation"));
    if (tipo == QLatin1String("aborto"))
        throw AbortoSilencioso();
    // Any other name, "std" included, ends here with a standard exception carrying a fixed text.
    throw std::runtime_error("disco cheio");
}
} // namespace

void TesteAplicacao::excecaoNoEvento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<QStringList>>("esperado");

    // Each expected box is {title, text, icon name}; the silent abort expects no box at all.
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
    // The zero-delay timer makes the throw happen while the loop dispatches an event, not in the
    // test body, so any box recorded must come from the application's handling; QTRY_VERIFY spins
    // the loop until the lambda has run.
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
    // None of these errors asks the program to end.
    QVERIFY(!TerminoPedido());
}

void TesteAplicacao::excecaoNoCliqueDeBotao()
{
    GravadorMensagens gravador;
    QPushButton botao(QStringLiteral("Gravar"));
    int cliques = 0;
    // Only the first click throws; the counter lets the second click prove the slot still runs
    // afterwards.
    QObject::connect(&botao, &QPushButton::clicked, [&] {
        if (++cliques == 1)
            throw ErroBanco(QStringLiteral("Key violation"));
    });
    botao.show();
    // The click is only delivered reliably once the button is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&botao));

    QTest::mouseClick(&botao, Qt::LeftButton);
    // The single box comes from the first click alone.
    QCOMPARE(gravador.caixas.size(), 1);
    QCOMPARE(gravador.caixas[0].titulo, QStringLiteral("Atenção"));
    QCOMPARE(gravador.caixas[0].texto, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    QCOMPARE(gravador.caixas[0].icone, Icone::Aviso);

    // The button still works after the handled error.
    QTest::mouseClick(&botao, Qt::LeftButton);
    QCOMPARE(cliques, 2);
    // The second click added no box, so the first error was not reported twice.
    QCOMPARE(gravador.caixas.size(), 1);
}

// A hand-written main instead of a QTest macro, so the tests run under AplicacaoTCERS.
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
    // The timer fires inside the box's own modal loop, reads the active modal widget's fields and
    // accepts it, which lets mostraComDetalhes return to the comparisons below.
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


// Every window's title bar shows the program's icon, not the toolkit's.
void TesteAplicacao::iconeDoPrograma()
{
    const QIcon icone = QApplication::windowIcon();
    QVERIFY(!icone.isNull());
    const QImage imagem = icone.pixmap(32, 32).toImage();
    // A smaller image would mean the icon cannot supply the requested size.
    QCOMPARE(imagem.size(), QSize(32, 32));
    // the banner's teal at the left edge of the rounded square
    QCOMPARE(imagem.pixelColor(2, 16), QColor(15, 123, 123));
}

#include "test_aplicacao.moc"

// Qt's own words and the numbers and dates the program shows, as the application starts.
void TesteAplicacao::portugues_data()
{
    QTest::addColumn<QString>("visto");
    QTest::addColumn<QString>("esperado");
    // Builds a box holding only that standard button and reads its text, which depends on the
    // translation loaded at start.
    const auto botao = [](QDialogButtonBox::StandardButton b) {
        QDialogButtonBox caixa(b);
        return caixa.button(b)->text();
    };
    QTest::newRow("OK") << botao(QDialogButtonBox::Ok) << "OK";
    QTest::newRow("Cancel") << botao(QDialogButtonBox::Cancel) << "Cancelar";
    QTest::newRow("Yes") << botao(QDialogButtonBox::Yes) << "&Sim";
    QTest::newRow("No") << botao(QDialogButtonBox::No) << "&Não";
    QTest::newRow("Save") << botao(QDialogButtonBox::Save) << "Salvar";
    QTest::newRow("Close") << botao(QDialogButtonBox::Close) << "Fechar";
    // With two decimals 1234567.891 rounds to 1234567,89, shown with dots between thousands.
    QTest::newRow("número") << QLocale().toString(1234567.891, 'f', 2) << "1.234.567,89";
    QTest::newRow("data") << QLocale().toString(QDate(2018, 3, 5), QLocale::ShortFormat) << "05/03/2018";
    QTest::newRow("mês") << QLocale().monthName(3) << "março";
    // In Qt's numbering day 1 is Monday.
    QTest::newRow("dia") << QLocale().dayName(1) << "segunda-feira";
}

void TesteAplicacao::portugues()
{
    QFETCH(QString, visto);
    QFETCH(QString, esperado);
    QCOMPARE(visto, esperado);
}

/*
 * Runs the text, number, date, document-number and grid-sorting helpers through data-driven Qt
 * Test cases. Most helpers get a pair of slots: a *_data slot builds named rows, and the slot of
 * the same name fetches those columns and compares the helper's result. Qt Test runs the data slot
 * first and then its partner once per row, so the names and types given to addColumn must match
 * the QFETCH calls exactly. Error paths catch ErroConversao and compare its message text.
 * File-based checks each use a fresh QTemporaryDir, and the grid checks build the three-row model
 * from ModeloPessoas behind a QSortFilterProxyModel whose visible order is read back through
 * Nomes.
 */
#include "common/Excecoes.h"
#include "common/OrdenacaoGrid.h"
#include "common/funcoes.h"

#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

// Each private slot is a test function; a slot ending in _data supplies the rows for the slot with
// the same name minus that suffix, and Q_OBJECT is needed for moc to expose the slots to the test
// runner.
class TesteFuncoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void campoTexto_data();
    void campoTexto();
    void zeros_data();
    void zeros();
    void auxiliares();
    void numeroComZeros_data();
    void numeroComZeros();
    void limpaTexto_data();
    void limpaTexto();
    void campoNumerico_data();
    void campoNumerico();
    void removeAcentos();
    void brancosEQuebras();
    void formataDecimalExato_data();
    void formataDecimalExato();
    void formataMilhar_data();
    void formataMilhar();
    void formataDecimalInvalido_data();
    void formataDecimalInvalido();
    void formataDecimalDouble_data();
    void formataDecimalDouble();
    void datas();
    void ultimoDiaMes_data();
    void ultimoDiaMes();
    void validaCPF_data();
    void validaCPF();
    void validaCNPJ_data();
    void validaCNPJ();
    void documentoNaoNumerico_data();
    void documentoNaoNumerico();
    void montaFiltroLike_data();
    void montaFiltroLike();
    void diretorioExiste();
    void contaLinhas_data();
    void contaLinhas();
    void ordenaGrid();
    void ordenaGridOrdemInicial_data();
    void ordenaGridOrdemInicial();
    void ordenaGridSemIndiceAtual();
    void ordenaGridCampoDesconhecido();
};

void TesteFuncoes::campoTexto_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // CampoTexto gives a fixed-width field: longer text is cut on the right, shorter text gets
    // trailing spaces, and surrounding blanks stay as they are, so ' ab ' at width 4 comes back
    // unchanged.
    QTest::newRow("corta") << 5 << "ABCDEFG" << "ABCDE";
    QTest::newRow("completa") << 5 << "AB" << "AB   ";
    QTest::newRow("sem aparar") << 4 << " ab " << " ab ";
    QTest::newRow("vazio") << 3 << "" << "   ";
    // Width zero yields an empty string even for non-empty input.
    QTest::newRow("largura zero") << 0 << "X" << "";
}

void TesteFuncoes::campoTexto()
{
    QFETCH(int, largura);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(CampoTexto(largura, texto), esperado);
}

void TesteFuncoes::zeros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esquerda");
    QTest::addColumn<QString>("direita");
    // Both helpers keep the first largura characters when the text is too long (123456 at width 4
    // gives 1234 either way), and they differ only in which side gets the '0' padding; non-digits
    // such as 'A B' are padded like any other text.
    QTest::newRow("mantém o início") << "123456" << 4 << "1234" << "1234";
    QTest::newRow("completa") << "12" << 5 << "00012" << "12000";
    QTest::newRow("qualquer caractere") << "A B" << 4 << "0A B" << "A B0";
    QTest::newRow("vazio") << "" << 2 << "00" << "00";
}

void TesteFuncoes::zeros()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QString, esquerda);
    QFETCH(QString, direita);
    QCOMPARE(ZerosEsquerda(texto, largura), esquerda);
    QCOMPARE(ZerosDireita(texto, largura), direita);
}

void TesteFuncoes::auxiliares()
{
    QCOMPARE(RepeteCaractere(3, u'*'), QStringLiteral("***"));
    // Zero and negative counts both give an empty string rather than failing.
    QCOMPARE(RepeteCaractere(0, u'*'), QString());
    QCOMPARE(RepeteCaractere(-2, u'*'), QString());
    QCOMPARE(UltimosCaracteres(QStringLiteral("ABCDE"), 2), QStringLiteral("DE"));
    // A count larger than the string returns the whole string.
    QCOMPARE(UltimosCaracteres(QStringLiteral("AB"), 5), QStringLiteral("AB"));
    // Only '0'..'9' are digits: the Arabic-Indic three is not.
    QCOMPARE(SomenteNumeros(QStringLiteral("a1-2 \u06633.")), QStringLiteral("123"));
    // EhDigito accepts only a single ASCII digit; empty text, two characters or a digit from
    // another script all fail.
    QVERIFY(EhDigito(QStringLiteral("5")));
    QVERIFY(!EhDigito(QStringLiteral("a")));
    QVERIFY(!EhDigito(QStringLiteral("\u0663")));
    QVERIFY(!EhDigito(QString()));
    QVERIFY(!EhDigito(QStringLiteral("12")));
}

void TesteFuncoes::numeroComZeros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("esperadoX");
    // NumeroComZeros keeps only the digits, then left-pads them with zeros or keeps the last
    // largura of them, which is the opposite end from ZerosEsquerda: 123456789 at width 4 keeps
    // 6789.
    QTest::newRow("sem dígitos") << "AB" << 3 << "000" << "000";
    QTest::newRow("completa") << "1-2" << 5 << "00012" << "00012";
    QTest::newRow("mantém os últimos") << "123456789" << 4 << "6789" << "6789";
    // At width 5 the plain version keeps 123 and pads it to 00123, while the X variant also keeps
    // the x in its original case, so 12x3 is four characters and gets one zero: 012x3.
    QTest::newRow("x") << "12x3" << 5 << "00123" << "012x3";
    QTest::newRow("X") << "1X" << 2 << "01" << "1X";
    // The Arabic-Indic digit is dropped like a letter, so only 5 remains and is padded to 05.
    QTest::newRow("dígito de outra escrita") << "\u06635" << 2 << "05" << "05";
}

void TesteFuncoes::numeroComZeros()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QString, esperado);
    QFETCH(QString, esperadoX);
    QCOMPARE(NumeroComZeros(texto, largura), esperado);
    QCOMPARE(NumeroComZerosX(texto, largura), esperadoX);
}

void TesteFuncoes::limpaTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // LimpaTexto upper-cases, strips accents and drops spaces and punctuation such as apostrophes,
    // hyphens, slashes, dots, quotes, backslashes and underscores, so this name becomes
    // JOAODAVILA12.
    QTest::newRow("nome") << "João d'Ávila - 1/2" << "JOAODAVILA12";
    QTest::newRow("espaços") << "  a  b  " << "AB";
    QTest::newRow("pontuação") << "rua \"x\"\\y_z." << "RUAXYZ";
    QTest::newRow("travessão e acentos soltos") << "Café \u2013 \u00B4bar`" << "CAFEBAR";
    QTest::newRow("til") << "ñandú" << "NANDU";
    // Only the carriage return becomes a space; a line feed inside survives.
    QTest::newRow("quebra") << "a\r\nb" << "A\nB";
    // The comma is the one punctuation mark kept, so a Brazilian-formatted amount loses only its
    // thousands dot.
    QTest::newRow("vírgula fica") << "1.234,56" << "1234,56";
    QTest::newRow("tudo junto") << " d'água / 3.5 \u2013 Ok_\r" << "DAGUA35OK";
    // Tabs at both ends are removed, while the line-feed row above shows a line feed in the middle
    // is kept.
    QTest::newRow("tabulações nas pontas") << "\tcompra de pão\t" << "COMPRADEPAO";
    QTest::newRow("ÿ e Ý") << "ÿÝý" << "YYY";
    // Letters whose upper case lies outside Latin-1, or is two letters.
    QTest::newRow("ß e µ") << "straße 5µg" << "STRASSE5\u039CG";
    // ø and æ have Latin-1 upper cases, Ø and Æ, which are kept rather than reduced to plain
    // letters.
    QTest::newRow("ø e æ") << "bjørn æ" << "BJØRNÆ";
    // Characters outside Latin-1, such as the euro sign, pass through, while the cedilla and tilde
    // of ação are still stripped.
    QTest::newRow("fora do Latin-1") << "ação €" << "ACAO€";
}

void TesteFuncoes::limpaTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(LimpaTexto(texto), esperado);
}

void TesteFuncoes::campoNumerico_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("esperadoX");
    // CampoNumerico keeps the digits, left-pads them with zeros and keeps the last largura when
    // the text is too long; the minus sign and the decimal comma are dropped, so -1234,56 comes
    // out unsigned.
    QTest::newRow("pontos e hífen") << "12.345-6" << 8 << "00123456" << "00123456";
    QTest::newRow("vírgula") << "1234,56" << 13 << "0000000123456" << "0000000123456";
    QTest::newRow("longo") << "123456789" << 4 << "6789" << "6789";
    QTest::newRow("vazio") << "" << 3 << "000" << "000";
    QTest::newRow("negativo perde o sinal") << "-1234,56" << 12 << "000000123456" << "000000123456";
    // Unlike NumeroComZerosX, CampoNumericoX upper-cases the x, giving 0012345X at width 8.
    QTest::newRow("dígito x") << "12.345-x" << 8 << "00012345" << "0012345X";
    // From free text the plain version keeps only 1234; the X variant also keeps the lone x,
    // upper-cased, so X1234 is padded to 0X1234 at width 6.
    QTest::newRow("texto livre") << "ab x 1'2/Á 3\r\n4" << 6 << "001234" << "0X1234";
}

void TesteFuncoes::campoNumerico()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QString, esperado);
    QFETCH(QString, esperadoX);
    QCOMPARE(CampoNumerico(texto, largura), esperado);
    QCOMPARE(CampoNumericoX(texto, largura), esperadoX);
}

void TesteFuncoes::removeAcentos()
{
    // Each accented vowel, ç, ñ, ý, ÿ and Ý maps to its plain letter, and the case is kept.
    QCOMPARE(RemoveAcentos(QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")),
             QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
    // Letters without a mapping here, such as Æ, ø, Ÿ and ß, stay untouched along with digits,
    // punctuation and spaces; note that Ÿ is kept even though ÿ is mapped.
    QCOMPARE(RemoveAcentos(QStringLiteral("ÆøŸß-1 x")), QStringLiteral("ÆøŸß-1 x"));
}

void TesteFuncoes::brancosEQuebras()
{
    // Each CR and LF is removed on its own, in any combination, and other whitespace such as the
    // trailing space stays.
    QCOMPARE(RemoveQuebras(QStringLiteral("a\r\nb\rc\nd ")), QStringLiteral("abcd "));
    // Only the space character is dropped; the tab survives.
    QCOMPARE(RemoveEspacos(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
    // Empty or all-space text counts as blank, but a tab counts as content.
    QVERIFY(EstaEmBranco(QStringLiteral("   ")));
    QVERIFY(EstaEmBranco(QString()));
    QVERIFY(!EstaEmBranco(QStringLiteral(" a ")));
    QVERIFY(!EstaEmBranco(QStringLiteral("\t")));
}

void TesteFuncoes::formataDecimalExato_data()
{
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // With text input the rounding is exact on the written digits: halves round away from zero for
    // both signs, so 0.005 gives 0,01 and -0.005 gives -0,01.
    QTest::newRow("completa casas") << 2 << "1234.5" << "1234,50";
    QTest::newRow("negativo") << 2 << "-1234.5" << "-1234,50";
    QTest::newRow("meio sobe") << 2 << "0.005" << "0,01";
    QTest::newRow("meio negativo desce") << 2 << "-0.005" << "-0,01";
    QTest::newRow("abaixo do meio") << 2 << "0.0049" << "0,00";
    // A negative value that rounds to zero loses its sign instead of printing -0,00.
    QTest::newRow("sem zero negativo") << 2 << "-0.001" << "0,00";
    QTest::newRow("sem casas") << 0 << "2.5" << "3";
    QTest::newRow("sem casas negativo") << 0 << "-2.5" << "-3";
    // The carry runs through every digit: 999.995 becomes 1000,00.
    QTest::newRow("vai um") << 2 << "999.995" << "1000,00";
    QTest::newRow("inteiro") << 3 << "7" << "7,000";
    // Leading zeros, a comma as separator, a plus sign and a missing integer part are all
    // accepted.
    QTest::newRow("zeros à esquerda") << 2 << "0012.30" << "12,30";
    QTest::newRow("vírgula na entrada") << 2 << "1234,5" << "1234,50";
    QTest::newRow("sinal mais") << 2 << "+3" << "3,00";
    QTest::newRow("só fração") << 2 << ".5" << "0,50";
    QTest::newRow("zero") << 2 << "0" << "0,00";
    QTest::newRow("18 dígitos") << 2 << "1234567890123456.78" << "1234567890123456,78";
    // With 19 significant digits the expected output keeps 18 and rounds: 12345678901234567.89
    // becomes 12345678901234567.9, shown as ,90.
    QTest::newRow("19 dígitos") << 2 << "12345678901234567.89" << "12345678901234567,90";
    // With twenty places, 0.000123456789012345678901 is rounded at the twentieth decimal, where
    // the next digit 8 raises ...567 to ...568.
    QTest::newRow("fração longa") << 20 << "0.000123456789012345678901"
                                 << "0,00012345678901234568";
}

void TesteFuncoes::formataDecimalExato()
{
    QFETCH(int, casas);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormataDecimal(casas, valor), esperado);
}

void TesteFuncoes::formataMilhar_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // FormataMilhar always shows two places and groups the integer part in threes with dots from
    // 1000 upward, with the sign in front of the first group.
    QTest::newRow("zero") << "0" << "0,00";
    QTest::newRow("centenas") << "999.99" << "999,99";
    QTest::newRow("milhar exato") << "1000" << "1.000,00";
    QTest::newRow("milhoes") << "1234567.891" << "1.234.567,89";
    QTest::newRow("negativo") << "-1234.5" << "-1.234,50";
    QTest::newRow("negativo centenas") << "-100" << "-100,00";
    // A negative value below one keeps its minus sign.
    QTest::newRow("fracao negativa") << "-0.5" << "-0,50";
}

void TesteFuncoes::formataMilhar()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormataMilhar(valor), esperado);
}

void TesteFuncoes::formataDecimalInvalido_data()
{
    QTest::addColumn<QString>("valor");
    // Each row must be rejected as a whole: empty text, letters, a second dot, exponent notation,
    // a lone sign, trailing junk or a thousands dot all make FormataDecimal throw.
    QTest::newRow("vazio") << "";
    QTest::newRow("letras") << "abc";
    QTest::newRow("dois pontos") << "1.2.3";
    QTest::newRow("expoente") << "1e3";
    QTest::newRow("só sinal") << "-";
    QTest::newRow("lixo no fim") << "12a";
    QTest::newRow("milhar") << "1.234,56";
}

void TesteFuncoes::formataDecimalInvalido()
{
    QFETCH(QString, valor);
    try {
        FormataDecimal(2, valor);
        QFAIL("no conversion error");
    } catch (const ErroConversao &e) {
        // The message quotes the full input, which shows as '' for the empty row.
        QCOMPARE(e.mensagem(), QStringLiteral("'%1' is not a valid floating point value").arg(valor));
    }
}

void TesteFuncoes::formataDecimalDouble_data()
{
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("simples") << 2 << 1234.5 << "1234,50";
    // -0.125 is exact in binary, so it is a true half and rounds away from zero to -0,13.
    QTest::newRow("meio exato negativo") << 2 << -0.125 << "-0,13";
    // 1.005 is stored as 1.00499999999999989...: 18 digits keep it below the half.
    QTest::newRow("binário abaixo do meio") << 2 << 1.005 << "1,00";
    QTest::newRow("zero") << 2 << 0.0 << "0,00";
    QTest::newRow("meio sem casas") << 0 << 0.5 << "1";
    QTest::newRow("grande") << 2 << 123456789012.34 << "123456789012,34";
    // Large values print every integer digit in positional form rather than in exponent notation.
    QTest::newRow("sem notação científica") << 2 << 1e20 << "100000000000000000000,00";
}

void TesteFuncoes::formataDecimalDouble()
{
    QFETCH(int, casas);
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormataDecimal(casas, valor), esperado);
}

void TesteFuncoes::datas()
{
    QCOMPARE(DataSemBarras(QDate(2018, 3, 5)), QStringLiteral("05032018"));
    QCOMPARE(DataSemBarras(QDate(2016, 12, 31)), QStringLiteral("31122016"));
    // An invalid QDate formats as 30121899 instead of an empty string.
    QCOMPARE(DataSemBarras(QDate()), QStringLiteral("30121899"));
}

void TesteFuncoes::ultimoDiaMes_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("dia");
    // Leap years follow the Gregorian century rule, as the 1900 and 2000 rows check.
    QTest::newRow("fevereiro bissexto") << 2 << 2016 << 29;
    QTest::newRow("fevereiro") << 2 << 2018 << 28;
    QTest::newRow("dezembro") << 12 << 2018 << 31;
    QTest::newRow("janeiro") << 1 << 2018 << 31;
    QTest::newRow("abril") << 4 << 2018 << 30;
    QTest::newRow("1900 não é bissexto") << 2 << 1900 << 28;
    QTest::newRow("2000 é bissexto") << 2 << 2000 << 29;
}

void TesteFuncoes::ultimoDiaMes()
{
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(int, dia);
    QCOMPARE(UltimoDiaMes(mes, ano), dia);
    // Month 13 must throw ErroConversao; this check repeats for every data row.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, UltimoDiaMes(13, 2018));
}

void TesteFuncoes::validaCPF_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valido");
    // The named rows cover a check digit whose computed value 10 becomes 0 and a remainder of
    // zero.
    QTest::newRow("válido") << "11144477735" << true;
    QTest::newRow("dígito 10 vira 0") << "12345678909" << true;
    QTest::newRow("resto zero") << "98765432100" << true;
    // Only the first 11 characters are checked, so extra trailing digits do not invalidate a
    // number.
    QTest::newRow("só os 11 primeiros") << "1114447773599" << true;
    // Ten or nine characters give false here, while documentoNaoNumerico expects eight characters
    // to throw instead.
    QTest::newRow("10 caracteres") << "1114447773" << false;
    QTest::newRow("9 caracteres") << "111444777" << false;
    // Non-digit check digits give false rather than throwing, unlike the letter among the first
    // nine digits in documentoNaoNumerico.
    QTest::newRow("verificadores não numéricos") << "111444777XY" << false;
    // Each string raises one digit of the valid CPF by one, at successive positions, so every
    // position, check digits included, must change the outcome.
    const char *alterados[] = {"21144477735", "12144477735", "11244477735", "11154477735",
                               "11145477735", "11144577735", "11144487735", "11144478735",
                               "11144477835", "11144477745", "11144477736"};
    int posicao = 1;
    for (const char *cpf : alterados)
        QTest::addRow("posição %d alterada", posicao++) << QString::fromLatin1(cpf) << false;
}

void TesteFuncoes::validaCPF()
{
    QFETCH(QString, cpf);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(cpf), valido);
}

void TesteFuncoes::validaCNPJ_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<bool>("valido");
    // CNPJ follows the same pattern with 14 digits: leading zeros are valid and characters beyond
    // the fourteenth are ignored.
    QTest::newRow("válido") << "11222333000181" << true;
    QTest::newRow("válido com zeros") << "00000000000191" << true;
    QTest::newRow("só os 14 primeiros") << "1122233300018177" << true;
    // Thirteen or twelve characters give false, while the eleven-character CNPJ in
    // documentoNaoNumerico throws.
    QTest::newRow("13 caracteres") << "1122233300018" << false;
    QTest::newRow("12 caracteres") << "112223330001" << false;
    // Each string raises one of the 14 digits of the valid CNPJ by one, in order, so both check
    // digits are covered.
    const char *alterados[] = {"21222333000181", "12222333000181", "11322333000181",
                               "11232333000181", "11223333000181", "11222433000181",
                               "11222343000181", "11222334000181", "11222333100181",
                               "11222333010181", "11222333001181", "11222333000281",
                               "11222333000191", "11222333000182"};
    int posicao = 1;
    for (const char *cnpj : alterados)
        QTest::addRow("posição %d alterada", posicao++) << QString::fromLatin1(cnpj) << false;
}

void TesteFuncoes::validaCNPJ()
{
    QFETCH(QString, cnpj);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCNPJ(cnpj), valido);
}

void TesteFuncoes::documentoNaoNumerico_data()
{
    QTest::addColumn<bool>("cnpj");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // The message quotes the first character that is not a digit; when the text is too short the
    // quoted character is empty.
    QTest::newRow("CPF com máscara") << false << "111.444.777-35" << "'.' is not a valid integer value";
    QTest::newRow("CPF letra") << false << "1114447a735" << "'a' is not a valid integer value";
    QTest::newRow("CPF curto") << false << "11144477" << "'' is not a valid integer value";
    QTest::newRow("CPF vazio") << false << "" << "'' is not a valid integer value";
    QTest::newRow("CNPJ com máscara") << true << "11.222.333/0001-81" << "'.' is not a valid integer value";
    QTest::newRow("CNPJ espaço") << true << "11222333 00181" << "' ' is not a valid integer value";
    QTest::newRow("CNPJ curto") << true << "11222333000" << "'' is not a valid integer value";
}

void TesteFuncoes::documentoNaoNumerico()
{
    QFETCH(bool, cnpj);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    try {
        // The conditional only selects the validator; its bool result is discarded because only
        // the exception matters here.
        cnpj ? ValidaCNPJ(texto) : ValidaCPF(texto);
        QFAIL("no conversion error");
    } catch (const ErroConversao &e) {
        QCOMPARE(e.mensagem(), mensagem);
    }
}

void TesteFuncoes::montaFiltroLike_data()
{
    QTest::addColumn<QString>("pesquisa");
    QTest::addColumn<QString>("esperado");
    // Parts split at semicolons become LIKE clauses on Upper(field) joined by AND; the first part
    // is anchored at the start, later parts match anywhere, and every text is upper-cased.
    QTest::newRow("duas partes") << "JOSE; SILVA"
                                 << " (Upper(NOME) like 'JOSE%') AND  (Upper(NOME) like '% SILVA%')";
    QTest::newRow("uma parte") << "maria" << " (Upper(NOME) like 'MARIA%')";
    // Spaces are trimmed from every part except the last, so ' da ' keeps its spaces inside the
    // pattern.
    QTest::newRow("só a última sem aparar")
        << " jose ;silva ; da "
        << " (Upper(NOME) like 'JOSE%') AND  (Upper(NOME) like '%SILVA%') AND  (Upper(NOME) like '% DA %')";
    // An empty search still produces one clause that matches everything.
    QTest::newRow("vazia") << "" << " (Upper(NOME) like '%')";
    // Each apostrophe is doubled inside the quoted literal, which also keeps the quote in the next
    // row as plain text inside the pattern.
    QTest::newRow("apóstrofo") << "d'ávila" << " (Upper(NOME) like 'D''ÁVILA%')";
    QTest::newRow("injeção fica literal")
        << "x;' OR 1=1 --"
        << " (Upper(NOME) like 'X%') AND  (Upper(NOME) like '%'' OR 1=1 --%')";
}

void TesteFuncoes::montaFiltroLike()
{
    QFETCH(QString, pesquisa);
    QFETCH(QString, esperado);
    QCOMPARE(MontaFiltroLike(QStringLiteral("NOME"), pesquisa), esperado);
}

void TesteFuncoes::diretorioExiste()
{
    // DiretorioExiste must be true only for the existing directory; a file inside it, a missing
    // path and an empty string all give false.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile arquivo(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    QVERIFY(DiretorioExiste(dir.path()));
    // The same directory written with backslash separators must also be found.
    QVERIFY(DiretorioExiste(QString(dir.path()).replace(u'/', u'\\'))); // as configured
    QVERIFY(!DiretorioExiste(dir.filePath(QStringLiteral("a.txt"))));
    QVERIFY(!DiretorioExiste(dir.filePath(QStringLiteral("nada"))));
    QVERIFY(!DiretorioExiste(QString()));
}

void TesteFuncoes::contaLinhas_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("linhas");
    // Lines end with LF or CR LF, a last line without a terminator still counts, empty lines
    // count, and an empty file gives 0.
    QTest::newRow("vazio") << QByteArray() << 0;
    QTest::newRow("sem fim de linha") << QByteArray("a") << 1;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << 2;
    QTest::newRow("LF, última sem fim") << QByteArray("a\nb") << 2;
    QTest::newRow("linhas vazias") << QByteArray("\n\r\n") << 2;
    QTest::newRow("vazia no meio") << QByteArray("a\r\n\r\nb") << 3;
    // These 70000 lines make 490000 bytes, so the count must stay right past the point the row
    // name calls a block.
    QTest::newRow("maior que um bloco") << QByteArray("linha\r\n").repeated(70000) << 70000;
}

void TesteFuncoes::contaLinhas()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, linhas);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each row's bytes are written raw to a new file, and the second call checks that a missing
    // file gives 0 rather than failing.
    const QString caminho = dir.filePath(QStringLiteral("ARQ.TXT"));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
    arquivo.close();
    QCOMPARE(ContaLinhas(caminho), linhas);
    QCOMPARE(ContaLinhas(dir.filePath(QStringLiteral("NADA.TXT"))), 0);
}

namespace {
// CODIGO, NOME; rows arrive in neither order.
QStandardItemModel *ModeloPessoas(QObject *dono)
{
    // The model is parented to dono, so it is freed along with the proxy at the end of each test.
    auto *modelo = new QStandardItemModel(dono);
    modelo->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    const QList<QPair<int, QString>> linhas = {
        {3, QStringLiteral("CARLOS")}, {1, QStringLiteral("BRUNO")}, {2, QStringLiteral("ANA")}};
    for (const auto &[codigo, nome] : linhas) {
        auto *c = new QStandardItem;
        // CODIGO is stored as an int so sorting that column compares numbers, not text.
        c->setData(codigo, Qt::DisplayRole);
        modelo->appendRow({c, new QStandardItem(nome)});
    }
    return modelo;
}

QStringList Nomes(const QSortFilterProxyModel &proxy)
{
    QStringList nomes;
    // Column 1 holds NOME; reading it in proxy row order shows the current sort.
    for (int r = 0; r < proxy.rowCount(); ++r)
        nomes << proxy.index(r, 1).data().toString();
    return nomes;
}
} // namespace

void TesteFuncoes::ordenaGrid()
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(ModeloPessoas(&proxy));
    IndicesGrid indices;

    // The first sort on a field creates its ascending and descending definitions and makes the
    // ascending one current.
    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("NOME")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxNOMEAsc"));
    QCOMPARE(indices.definicoes().size(), 2);
    QCOMPARE(indices.definicoes()[0].nome, QStringLiteral("idxNOMEAsc"));
    QCOMPARE(indices.definicoes()[0].campo, QStringLiteral("NOME"));
    QVERIFY(!indices.definicoes()[0].descendente);
    QCOMPARE(indices.definicoes()[1].nome, QStringLiteral("idxNOMEDec"));
    QVERIFY(indices.definicoes()[1].descendente);
    QCOMPARE(Nomes(proxy), QStringList({"ANA", "BRUNO", "CARLOS"}));

    // Sorting again on the same field toggles between its two definitions.
    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("NOME")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxNOMEDec"));
    QCOMPARE(Nomes(proxy), QStringList({"CARLOS", "BRUNO", "ANA"}));

    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("NOME")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxNOMEAsc"));
    QCOMPARE(Nomes(proxy), QStringList({"ANA", "BRUNO", "CARLOS"}));

    // Switching field replaces the definitions, so there are still two, and starts ascending:
    // codes 1, 2, 3 give BRUNO, ANA, CARLOS.
    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("CODIGO")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxCODIGOAsc"));
    QCOMPARE(indices.definicoes().size(), 2);
    QCOMPARE(Nomes(proxy), QStringList({"BRUNO", "ANA", "CARLOS"}));

    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("CODIGO")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxCODIGODec"));
    QCOMPARE(Nomes(proxy), QStringList({"CARLOS", "ANA", "BRUNO"}));
}

void TesteFuncoes::ordenaGridOrdemInicial_data()
{
    QTest::addColumn<QString>("ordemInicial");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QString>("segundo");
    // defineOrdemInicial affects only the first click: naming the clicked field makes it count as
    // already ascending, so the click goes to descending, while naming another field leaves the
    // normal ascending start.
    QTest::newRow("mesmo campo: inverte") << "CODIGO" << "idxCODIGODec"
                                          << QStringList({"CARLOS", "ANA", "BRUNO"}) << "idxCODIGOAsc";
    QTest::newRow("outro campo: crescente") << "NOME" << "idxCODIGOAsc"
                                            << QStringList({"BRUNO", "ANA", "CARLOS"}) << "idxCODIGODec";
}

void TesteFuncoes::ordenaGridOrdemInicial()
{
    QFETCH(QString, ordemInicial);
    QFETCH(QString, primeiro);
    QFETCH(QStringList, nomes);
    QFETCH(QString, segundo);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(ModeloPessoas(&proxy));
    IndicesGrid indices;
    indices.defineOrdemInicial(ordemInicial);

    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("CODIGO")));
    QCOMPARE(indices.indiceAtual(), primeiro);
    QCOMPARE(Nomes(proxy), nomes);
    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("CODIGO")));
    QCOMPARE(indices.indiceAtual(), segundo);
}

void TesteFuncoes::ordenaGridSemIndiceAtual()
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(ModeloPessoas(&proxy));
    IndicesGrid indices;
    // DefineIndiceGrid builds the NOME definitions and selects the ascending one; an unknown name
    // is refused and leaves that one current, while an empty name is accepted and clears it.
    DefineIndiceGrid(QStringLiteral("NOME"), indices);
    QVERIFY(!indices.defineIndiceAtual(QStringLiteral("idxXAsc")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxNOMEAsc"));
    QVERIFY(indices.defineIndiceAtual(QString()));

    // Definitions without a current index: defined ascending, then switched like a repeat.
    QVERIFY(OrdenaGridPorColuna(indices, &proxy, QStringLiteral("NOME")));
    QCOMPARE(indices.indiceAtual(), QStringLiteral("idxNOMEDec"));
    QCOMPARE(Nomes(proxy), QStringList({"CARLOS", "BRUNO", "ANA"}));
}

void TesteFuncoes::ordenaGridCampoDesconhecido()
{
    QSortFilterProxyModel proxy;
    IndicesGrid indices;
    QVERIFY(!OrdenaGridPorColuna(indices, &proxy, QStringLiteral("NOME"))); // no data
    QVERIFY(!OrdenaGridPorColuna(indices, nullptr, QStringLiteral("NOME")));

    proxy.setSourceModel(ModeloPessoas(&proxy));
    // An unknown column fails without touching indices or the proxy, so the rows stay in insertion
    // order.
    QVERIFY(!OrdenaGridPorColuna(indices, &proxy, QStringLiteral("CIDADE")));
    QVERIFY(indices.definicoes().isEmpty());
    QCOMPARE(indices.indiceAtual(), QString());
    QCOMPARE(Nomes(proxy), QStringList({"CARLOS", "BRUNO", "ANA"}));
}

// This provides a main without a GUI application, and the moc include adds the Q_OBJECT code for a
// class defined in a .cpp file.
QTEST_GUILESS_MAIN(TesteFuncoes)
#include "test_funcoes.moc"

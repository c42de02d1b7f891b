/*
 * Shows one court file from the command line without the database. Ver parses the flags and does
 * one of three things: lists the header and records as text, exports CSV to a file or to stdout,
 * or times the viewer model. Findings go to stderr after stdout is flushed. The exit code is 2 for
 * bad arguments, an unreadable file or a write failure, 1 when there are findings and 0 otherwise.
 */
#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "common/Excecoes.h"
#include "conferencia/ExportaCsv.h"
#include "conferencia/LeitorArquivo.h"
#include "conferencia/ModeloArquivo.h"

#include <QEventLoop>
#include <QFile>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {
// One line per finding on stderr: file, line, code and message.
void ImprimeAchados(const QList<Achado> &achados)
{
    for (const Achado &a : achados)
        std::fprintf(stderr, "%s\n",
                     Local(a.arquivo + QStringLiteral("  linha ") + QString::number(a.linha) + QStringLiteral("  ")
                           + a.codigo + QStringLiteral("  ") + a.mensagem)
                         .constData());
}

QString Data(const QDate &d)
{
    // An invalid date, such as a missing one, prints "-".
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

// The header's information, then one block per record.
ResultadoCsv Lista(const QString &arquivo)
{
    ResultadoCsv resultado;
    LeitorArquivo leitor(arquivo);
    // When the file fails to open, only the reader's findings are returned and nothing is printed.
    resultado.lido = leitor.abre();
    if (!resultado.lido) {
        resultado.achados = leitor.achados();
        return resultado;
    }
    const CabecalhoArquivo &c = leitor.cabecalho();
    QString texto = QStringLiteral("Arquivo: %1 (%2)\nCNPJ: %3\nEntidade: %4\nPeríodo: %5 a %6\n")
                        .arg(leitor.nomeArquivo(),
                             leitor.familia() == FamiliaArquivo::PAD ? QStringLiteral("PAD") : QStringLiteral("LicitaCon"),
                             c.cnpj, c.nome, Data(c.inicio), Data(c.fim));
    // Optional header fields print only when present. A negative declared line count means the
    // header gave none.
    if (c.geracao.isValid())
        texto += QStringLiteral("Gerado em: %1\n").arg(Data(c.geracao));
    if (!c.remessa.isEmpty())
        texto += QStringLiteral("Remessa: %1\n").arg(c.remessa);
    if (c.linhasDeclaradas >= 0)
        texto += QStringLiteral("Linhas declaradas: %1\n").arg(c.linhasDeclaradas);
    std::fputs(Local(texto).constData(), stdout);

    const ColunasExportadas colunas(*leitor.formato());
    // The widest column name sets the label width so the values line up. For example, a
    // 12-character name pads every label with its colon to 13, then adds a space.
    int largura = 0;
    for (const QString &n : colunas.nomes())
        largura = std::max(largura, int(n.size()));
    QList<Achado> proprios;
    RegistroLido r;
    while (leitor.proximo(r)) {
        ++resultado.registros;
        // Findings from converting the record's values collect in proprios and are appended after
        // the reader's own at the end.
        const QStringList valores = colunas.valores(r, &proprios, leitor.nomeArquivo());
        QString bloco = QStringLiteral("\nRegistro %1 (linha %2)\n").arg(resultado.registros).arg(r.linha());
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QString rotulo = colunas.nomes()[i] + QLatin1Char(':');
            bloco += QStringLiteral("  ")
                     + (valores[i].isEmpty() ? rotulo : rotulo.leftJustified(largura + 1) + QLatin1Char(' ') + valores[i])
                     + QLatin1Char('\n');
        }
        std::fputs(Local(bloco).constData(), stdout);
    }
    std::fputs(Local(QStringLiteral("\nRegistros: %1\n").arg(resultado.registros)).constData(), stdout);
    resultado.achados = leitor.achados() + proprios;
    return resultado;
}

// What the viewer costs on a file: the index and its first screen, then the totals pass.
int MedeVisualizador(const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    ModeloArquivo modelo;
    QEventLoop espera;
    bool prontos = false;
    // Connected before abre so the signal is not missed if it comes during opening. prontos then
    // lets the wait below be skipped.
    QObject::connect(&modelo, &ModeloArquivo::totaisProntos, &espera, [&] {
        prontos = true;
        espera.quit();
    });
    if (!modelo.abre(arquivo)) {
        std::fprintf(stderr, "%s\n", Local(QStringLiteral("Arquivo ilegível ou que não é do PAD nem do LicitaCon.")).constData());
        return 2;
    }
    // The first screen as a grid asks for it: every cell of the first rows.
    constexpr int kTela = 40;
    int celulas = 0;
    // Asks for every cell of up to 40 rows, counting those with valid data. A file of 10 records
    // reads only 10 rows.
    for (int l = 0; l < std::min(kTela, modelo.rowCount()); ++l)
        for (int c = 0; c < modelo.columnCount(); ++c)
            celulas += modelo.index(l, c).data().isValid() ? 1 : 0;
    // Both times run from the same start, so the totals time includes the opening.
    const double abertura = relogio.nsecsElapsed() / 1e6;
    // Waits in a local event loop only when the totals have not arrived yet.
    if (!prontos)
        espera.exec();
    const double totais = relogio.nsecsElapsed() / 1e6;
    std::printf("REGISTROS %d\nLIDOS %d\nCELULAS %d\nABERTURA %.1f\nTOTAIS %.1f\n", modelo.rowCount(),
                modelo.registrosLidos(), celulas, abertura, totais);
    return 0;
}
} // namespace

// One court file shown or exported as CSV, without the database.
int Ver(const QStringList &args)
{
    QString arquivo, saida;
    bool csv = false, medir = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--medir")) {
            medir = true;
        } else if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--saida") && i + 1 < args.size()) {
            saida = args.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !arquivo.isEmpty()) {
            std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Opção desconhecida: %1").arg(a)).constData(), kAjuda);
            return 2;
        } else {
            arquivo = a;
        }
    }
    if (arquivo.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", Local(QStringLiteral("Informe o arquivo.")).constData(), kAjuda);
        return 2;
    }
    if (!saida.isEmpty() && !csv) {
        std::fprintf(stderr, "%s\n", Local(QStringLiteral("--saida só vale com --csv.")).constData());
        return 2;
    }
    // --medir takes precedence over --csv and --saida and prints no findings.
    if (medir)
        return MedeVisualizador(arquivo);
    ResultadoCsv resultado;
    try {
        if (!csv) {
            resultado = Lista(arquivo);
        } else if (!saida.isEmpty()) {
            resultado = ExportaCsvArquivo(arquivo, saida);
        } else {
            // stdout is wrapped in a QFile so the CSV writer can take a QIODevice. It is flushed
            // before the error check so the rows already written reach the stream.
            QFile padrao;
            if (!padrao.open(stdout, QIODevice::WriteOnly))
                return 2;
            resultado = ExportaCsv(arquivo, padrao);
            padrao.flush();
            if (!resultado.erroGravacao.isEmpty())
                throw Erro(QStringLiteral("Falha ao gravar o CSV: %1").arg(resultado.erroGravacao));
        }
    } catch (const Erro &erro) {
        std::fprintf(stderr, "%s\n", Local(erro.mensagem()).constData());
        return 2;
    }
    // stdout is flushed before the findings go to stderr, so on a shared terminal the findings
    // come after the output.
    std::fflush(stdout);
    ImprimeAchados(resultado.achados);
    // An unreadable file gives 2 even when there are no findings.
    if (!resultado.lido)
        return 2;
    return resultado.achados.isEmpty() ? 0 : 1;
}

} // namespace cli

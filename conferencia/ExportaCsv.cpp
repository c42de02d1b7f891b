#include "conferencia/ExportaCsv.h"

#include "common/ArquivoTexto.h"
#include "common/Excecoes.h"

#include <QFileInfo>
#include <functional>
#include <optional>

// Choices for spreadsheets set to Portuguese (Brazil):
// - UTF-8 with a byte order mark: without it Excel on Windows reads the file in the ANSI
//   code page and garbles every accented letter;
// - ";" between fields, because "," is the decimal mark there (and in the amounts);
// - CR LF after every row, quoting as RFC 4180 (a quote inside is doubled).
namespace {
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");
constexpr char kSeparador = ';';
constexpr qsizetype kBloco = 1 << 16;

// Reads the court file and hands the CSV, in blocks, to `escreve`, which answers false when
// the output failed. Nothing is handed over when the file cannot be read as a court file.
void Exporta(const QString &arquivo, const ContextoPAD &pad, ResultadoCsv &resultado,
             const std::function<bool(const QByteArray &)> &escreve)
{
    LeitorArquivo leitor(arquivo, pad);
    resultado.lido = leitor.abre();
    if (!resultado.lido) {
        resultado.achados = leitor.achados();
        return;
    }
    const ColunasExportadas colunas(*leitor.formato());
    QList<Achado> proprios;
    QByteArray bloco = InicioCsv(colunas.nomes());
    RegistroLido r;
    while (leitor.proximo(r)) {
        bloco += LinhaCsv(colunas.valores(r, &proprios, leitor.nomeArquivo()));
        ++resultado.registros;
        if (bloco.size() >= kBloco) {
            if (!escreve(bloco))
                return;
            bloco.clear();
        }
    }
    if (!escreve(bloco))
        return;
    resultado.achados = leitor.achados() + proprios;
}
} // namespace

ColunasExportadas::ColunasExportadas(const FormatoRegistro &formato)
{
    for (int i = 0; i < formato.campos(); ++i) {
        const NaturezaCampo n = formato.natureza(i);
        if (n == NaturezaCampo::Enchimento || n == NaturezaCampo::Sinal)
            continue;
        m_campos.push_back(i);
        m_naturezas.push_back(n);
        m_nomes << formato.nome(i);
    }
}

QStringList ColunasExportadas::valores(const RegistroLido &registro, QList<Achado> *achados,
                                       const QString &arquivo) const
{
    QStringList saida;
    const FormatoRegistro &formato = *registro.formato();
    const auto ilegivel = [&](const QString &codigo, const QString &tipo, const QString &nome, const QString &valor) {
        if (achados && achados->size() < LeitorArquivo::kMaximoAchados)
            achados->append({arquivo, registro.linha(), codigo,
                             QStringLiteral("%1 ilegível no campo %2: \"%3\".").arg(tipo, nome, valor)});
    };
    for (size_t c = 0; c < m_campos.size(); ++c) {
        const int i = m_campos[c];
        const QString &nome = formato.nome(i);
        const QString escrito = registro.textoIndice(i);
        QString aparado = escrito;
        while (!aparado.isEmpty() && aparado.back() == QLatin1Char(' '))
            aparado.chop(1);
        switch (m_naturezas[c]) {
        case NaturezaCampo::Valor: {
            if (aparado.isEmpty() && formato.familia() == FamiliaArquivo::Licitacon) {
                saida << QString(); // LicitaCon writes no amount as an empty field
                break;
            }
            const auto centavos = registro.centavos(nome);
            if (centavos) {
                saida << DecimalCsv(*centavos);
            } else {
                ilegivel(QStringLiteral("VALOR"), QStringLiteral("Valor"), nome, escrito);
                saida << aparado;
            }
            break;
        }
        case NaturezaCampo::Data: {
            if (aparado.isEmpty() || (formato.familia() == FamiliaArquivo::PAD && escrito == QLatin1String(kDataNulaPAD))) {
                saida << QString();
                break;
            }
            const QDate data = registro.data(nome);
            if (data.isValid()) {
                saida << data.toString(QStringLiteral("dd/MM/yyyy"));
            } else {
                ilegivel(QStringLiteral("DATA"), QStringLiteral("Data"), nome, escrito);
                saida << aparado;
            }
            break;
        }
        case NaturezaCampo::Texto:
        case NaturezaCampo::Sinal:
        case NaturezaCampo::Enchimento: saida << aparado; break;
        }
    }
    return saida;
}

QString DecimalCsv(qint64 centavos)
{
    const bool negativo = centavos < 0;
    const quint64 absoluto = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    return (negativo ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char(',')
           + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QByteArray InicioCsv(const QStringList &nomes)
{
    return kBom + LinhaCsv(nomes);
}

QByteArray LinhaCsv(const QStringList &campos)
{
    QByteArray linha;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0)
            linha += kSeparador;
        QByteArray campo = campos[i].toUtf8();
        if (campo.contains(kSeparador) || campo.contains('"') || campo.contains('\r') || campo.contains('\n')) {
            campo.replace("\"", "\"\"");
            campo = '"' + campo + '"';
        }
        linha += campo;
    }
    linha += "\r\n";
    return linha;
}

ResultadoCsv ExportaCsv(const QString &arquivo, QIODevice &saida, const ContextoPAD &pad)
{
    ResultadoCsv resultado;
    Exporta(arquivo, pad, resultado, [&](const QByteArray &bytes) {
        if (saida.write(bytes) == bytes.size())
            return true;
        resultado.erroGravacao = saida.errorString();
        return false;
    });
    return resultado;
}

ResultadoCsv ExportaCsvArquivo(const QString &arquivo, const QString &destino, const ContextoPAD &pad)
{
    // Replacing the court file by its CSV would lose it.
    const QFileInfo origem(arquivo), alvo(destino);
    if (alvo.exists() && origem.exists() && alvo.canonicalFilePath() == origem.canonicalFilePath())
        throw Erro(QStringLiteral("O arquivo CSV não pode substituir o próprio arquivo %1.").arg(origem.fileName()));
    ResultadoCsv resultado;
    // Opened with the first bytes: a file that does not read leaves no CSV behind.
    std::optional<ArquivoTexto> csv;
    Exporta(arquivo, pad, resultado, [&](const QByteArray &bytes) {
        if (!csv)
            csv.emplace(destino);
        csv->escreve(bytes);
        return true;
    });
    if (csv)
        csv->conclui();
    return resultado;
}

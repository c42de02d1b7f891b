/*
 * Keeps a run's error rows in memory, drops repeats by file and key, and writes the rows out as an
 * XML data packet with a fixed six-field schema. IncluiErro cuts each text to the widths paraXml
 * later declares. salva writes the packet to a path, and CaminhoLogErros picks the log's path,
 * preferring the program's folder and falling back to the user's application data folder.
 */
#include "geracao/ListaErros.h"

#include "common/funcoes.h"
#include "common/ArquivoTexto.h"
#include "common/Excecoes.h"

#include "data/Configuracao.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

namespace {
// The order matches Valor's indices and the widths in paraXml: field i of every row is written
// under kNomes[i].
const char *const kNomes[] = {"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO"};

QString Valor(const LinhaErro &l, int i)
{
    switch (i) {
    case 0: return l.SEQ;
    case 1: return l.STATUS;
    case 2: return l.TIPO;
    case 3: return l.ID;
    case 4: return l.ERRO;
    default: return l.SOLUCAO;
    }
}

// Tests the folder by creating a temporary file there. QTemporaryFile removes it when teste goes
// out of scope.
bool PastaGravavel(const QString &pasta)
{
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral("tcers-XXXXXX.tmp")));
    return teste.open();
}
} // namespace

// The repeat keys are cleared along with the rows, so a key filed in an earlier run can be filed
// again.
void ListaErros::reinicia()
{
    m_linhas.clear();
    m_chaves.clear();
    m_houveErro = false;
}

void ListaErros::IncluiErro(const QString &codigo, const QString &solucao, const QString &erro,
                               const QString &chave, const QString &arquivo)
{
    // The stored fields are fixed-length texts: longer values are cut to their size, and
    // the look-up compares what is stored.
    const QString tipo = arquivo.left(60);
    const QString id = chave.left(m_larguras.id);
    // The 0x1f separator keeps file and key apart, so file "AB" with key "C" and file "A" with key
    // "BC" differ. Case folding makes "empenho.txt" and "EMPENHO.TXT" the same file.
    const QString unica = tipo.toCaseFolded() + QChar(0x1f) + id.toCaseFolded();
    if (m_chaves.contains(unica))
        return;
    m_chaves.insert(unica);
    // Every row gets status "E". SEQ takes the code cut to 10 characters, and the solution is kept
    // whole, as it goes to the memo field.
    m_linhas.append({codigo.left(10), QStringLiteral("E"), tipo, id, erro.left(m_larguras.erro), solucao});
    m_houveErro = true;
}

QByteArray ListaErros::paraXml() const
{
    QByteArray saida;
    QXmlStreamWriter xml(&saida);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // 0 for the memo
    const int larguras[] = {10, 1, 60, m_larguras.id, m_larguras.erro, 0};
    for (int i = 0; i < 6; ++i) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), QString::fromLatin1(kNomes[i]));
        if (larguras[i] > 0) {
            xml.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(larguras[i]));
        } else {
            xml.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("bin.hex"));
            xml.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        }
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const LinhaErro &l : m_linhas) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        // Each row is one empty ROW element with the six fields as attributes, which
        // QXmlStreamWriter escapes.
        for (int i = 0; i < 6; ++i)
            xml.writeAttribute(QString::fromLatin1(kNomes[i]), Valor(l, i));
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    return saida;
}

QString ListaErros::salva(const QString &caminho) const
{
    try {
        GravaArquivoInteiro(caminho, paraXml());
        return caminho;
    } catch (const Erro &) {
        return QString();
    }
}

QString CaminhoLogErros()
{
    const QString nome = QStringLiteral("LOG_ERROS_TRCERS.XML");
    const QString programa = CaminhoNativo(PastaPrograma());
    // The program's folder is used only if a temporary file can be created there. Otherwise the
    // user's application data folder is created when missing and used.
    if (PastaGravavel(programa))
        return QDir(programa).filePath(nome);
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(usuario);
    return QDir(usuario).filePath(nome);
}

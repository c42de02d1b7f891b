#pragma once
// Reading the court's files back with the same record descriptions the writers use: a
// streaming reader that checks the conventions of each family (PAD: fixed width, header,
// "FINALIZADOR" trailer; LicitaCon: "|" fields, a header that counts the lines) and yields the
// records with accessors by field name. Malformed input never throws: each problem is a
// finding.
#include "formatos/RegistrosLicitacon.h"
#include "formatos/RegistrosPAD.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

enum class FamiliaArquivo { Nenhuma, PAD, Licitacon };

// What a field holds, the same for both families: how a viewer or an export shows it.
enum class NaturezaCampo {
    Texto,
    Valor,      // an amount: `centavos` reads it
    Sinal,      // PAD: the direction of the amount before it, already in its `centavos`
    Data,       // `data` reads it
    Enchimento, // PAD: a zero or space filler
};

// One problem found in a file.
struct Achado
{
    QString arquivo;  // the file's name as found in the folder
    int linha = 0;    // from 1; 0 for the file as a whole
    QString codigo;   // short code: "TAMANHO", "CAMPOS", "FIM_LINHA", "FINALIZADOR", ...
    QString mensagem; // what is wrong, in the user's words
};

// What every header says about the set it belongs to.
struct CabecalhoArquivo
{
    bool lido = false; // false when the header itself could not be read
    QString cnpj;
    QDate inicio, fim;
    QDate geracao; // LicitaCon only: the PAD header has no generation date
    int ano = 0;
    QString nome;
    QString remessa;            // PAD complementary files: the submission number
    qint64 linhasDeclaradas = -1; // LicitaCon: the line count the header declares
};

// A record's fields as the reader finds them: names and places, from one description. A
// LicitaCon field written without its "|" before another field is glued to it: the two are
// one field of the line, under the first one's name.
class FormatoRegistro
{
public:
    explicit FormatoRegistro(const DescricaoPAD &pad);
    explicit FormatoRegistro(const DescricaoLicitacon &licitacon);

    FamiliaArquivo familia() const { return m_familia; }
    int campos() const { return int(m_nomes.size()); }
    const QString &nome(int i) const { return m_nomes[size_t(i)]; }
    int indice(QAnyStringView nome) const; // -1 when there is no such field
    NaturezaCampo natureza(int i) const { return m_naturezas[size_t(i)]; }
    // What the court accepts in the field (nothing for two LicitaCon fields read as one).
    const DominioCampo &dominio(int i) const { return m_dominios[size_t(i)]; }
    // PAD: the record length (the widest, for a record of free length).
    int tamanho() const { return m_tamanho; }
    bool tamanhoLivre() const { return m_tamanhoLivre; }
    // LicitaCon: the "|"-separated parts of a well-formed line.
    int partesEsperadas() const { return campos() + (m_separadorFinal ? 1 : 0); }
    // The fields of the description's key, in its order; empty when the description has none.
    const std::vector<int> &chave() const { return m_chave; }

private:
    friend class RegistroLido;
    FamiliaArquivo m_familia;
    std::vector<QString> m_nomes;
    std::vector<int> m_posicoes, m_larguras; // PAD
    std::vector<TipoCampo> m_tipos;          // PAD
    std::vector<NaturezaCampo> m_naturezas;
    std::vector<int> m_chave;
    std::vector<DominioCampo> m_dominios;
    int m_tamanho = 0;
    bool m_tamanhoLivre = false;
    bool m_separadorFinal = false; // LicitaCon
};

// One record read from a file. Accessors by field name return nothing for an unknown name or
// a value that is not of the kind asked for.
class RegistroLido
{
public:
    int linha() const { return m_linha; }
    const QByteArray &bytes() const { return m_bytes; }
    const FormatoRegistro *formato() const { return m_formato.get(); }
    int campos() const { return m_formato ? m_formato->campos() : 0; }

    QString texto(QAnyStringView nome) const;  // as written (cp1252 decoded)
    QString textoIndice(int i) const;
    // The bytes of field i as written, without a copy; empty for a field the line lacks.
    QByteArrayView vista(int i) const;
    // Cents with their sign: a PAD amount takes its "-" from its own first position or from
    // the Sinal field after it; a LicitaCon amount is "-1234,56".
    std::optional<qint64> centavos(QAnyStringView nome) const;
    std::optional<qint64> centavosIndice(int i) const;
    // Field i's bytes as written (what a comparison keys records by, without decoding).
    QByteArray bruto(int i) const;
    QDate data(QAnyStringView nome) const; // ddmmyyyy (PAD) or dd/mm/yyyy (LicitaCon)
    std::optional<qint64> inteiro(QAnyStringView nome) const;

    // A record of a line of the format (what the index uses to parse record N alone).
    static RegistroLido DaLinha(std::shared_ptr<const FormatoRegistro> formato, const QByteArray &bytes, int linha);

private:
    std::shared_ptr<const FormatoRegistro> m_formato;
    QByteArray m_bytes;
    std::vector<std::pair<int, int>> m_partes; // LicitaCon: start and length of each field
    int m_linha = 0;
};

// The file family and the description of a file's name, whatever its case.
FamiliaArquivo ReconheceArquivo(const QString &nomeArquivo);

// Reads one file from start to end, once.
class LeitorArquivo
{
public:
    // `pad`: what changes a PAD layout (LicitaCon's version comes from the header's end date).
    explicit LeitorArquivo(const QString &caminho, const ContextoPAD &pad = {});
    ~LeitorArquivo();

    // Opens the file, recognises it by name and reads its header; false when it cannot be
    // read as a court file (the findings say why).
    bool abre();
    // The next record; false at the end, when the trailer or the count have been checked.
    bool proximo(RegistroLido &registro);
    // Reads to the end, keeping only the findings.
    void percorre();

    FamiliaArquivo familia() const { return m_familia; }
    QString nomeArquivo() const { return m_nome; }
    const CabecalhoArquivo &cabecalho() const { return m_cabecalho; }
    std::shared_ptr<const FormatoRegistro> formato() const { return m_formato; }
    const QList<Achado> &achados() const { return m_achados; }
    // Where the line just read began in the file (for the index).
    qint64 inicioUltimaLinha() const;

    // No more findings than these per file: the rest are counted in one last finding.
    static constexpr int kMaximoAchados = 200;

private:
    struct Linhas;
    void acha(int linha, const QString &codigo, const QString &mensagem);
    bool leCabecalhoPAD(const QByteArray &linha);
    bool leCabecalhoLicitacon(const QByteArray &linha);
    void conclui();

    QString m_caminho, m_nome;
    ContextoPAD m_contextoPAD;
    FamiliaArquivo m_familia = FamiliaArquivo::Nenhuma;
    std::unique_ptr<Linhas> m_linhas;
    std::shared_ptr<const FormatoRegistro> m_formato;
    CabecalhoArquivo m_cabecalho;
    QList<Achado> m_achados;
    int m_excedentes = 0;
    int m_linha = 0;     // lines read
    int m_registros = 0; // records read
    bool m_fim = false;
    bool m_finalizador = false;
};

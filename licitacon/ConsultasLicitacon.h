#pragma once
// What the LicitaCon writers share: the query expressions of the run (period, first bid
// year, pending bids and contracts, person kinds) and the short ways to write a layout.
#include "formatos/LayoutLicitacon.h"

#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>

// What to do about a person's missing or wrong data.
inline const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");

// The end date as a date literal ('dd.mm.yyyy'); a run without one fails here rather
// than reach the SQL with an empty date.
QString DataFinalSql(const QDate &fim);
// The first bid year, an integer or nothing.
QString AnoInicialSql(const QString &ano);
// Blank as the checks mean it: nothing left once spaces and control characters are cut.
bool Branco(const QString &texto);
// Document type of a DESFOR row (alias x): J, F, E, or P (also when no row is joined).
QString TipoDocumentoSql(const QString &x);
// Person kind of a DESFOR row: J or F, else empty.
QString TipoPessoaSql(const QString &x);
// A CADLICITACAO row (alias z) not yet sent, with at least one event that carries a document.
QString LicitacaoPendenteSql(const QString &z);
// A CONTRATOS row (alias b) not yet sent, with at least one event that carries a document.
QString ContratoPendenteSql(const QString &b);
// The court's modality code of an ESPECIETCE column ("CHP" .. "ESE"), empty for any other value.
QString ModalidadeSql(const QString &especie);
// The code of a TCERS_EVENTO text column: its first three characters, "___" meaning none.
QString CodigoEventoSql(const QString &coluna);
// The name a document is exported under: `modelo` (an expression whose %1 is its one part
// that may be null) and the extension. A document with content always gets a name, without
// the missing part or extension; one without keeps the name the part and extension make,
// null when either is.
QString NomeDocumentoSql(const QString &modelo, const QString &parte, const QString &extensao,
                         const QString &conteudo);
// The latest stage (SESSAO) of the bid whose NUMLIC column is given.
QString UltimaSessaoSql(const QString &numlic);

// TIPO_FASE of the bid's latest event on or before the end date (a date literal), "INT" when
// there is none; z is the CADLICITACAO alias.
QString FaseAtualSql(const QString &z, const QString &data);
// The bid's criterion (CADLIC alias l) says GLOBAL; as typed, case and all.
QString JulgamentoGlobalSql(const QString &l);
// Judgement level of a bid: L (global, every item in a lot), G (global) or I (by item).
QString NivelJulgamentoSql(const QString &l);
// A text column as an integer for ORDER BY; a value that is not whole sorts last instead of
// ending the query with a conversion error.
QString InteiroOrdemSql(const QString &expressao);

// A bid, lot or item number as a whole number ("000123" is 123); a text that is not one is
// written as it is rather than ending the run.
QString NumeroInteiro(const QString &texto);
// Leading and trailing spaces and control characters cut.
QString Aparado(const QString &texto);

// The value is one of the texts.
bool Em(const QString &valor, std::initializer_list<const char *> lista);
// A field computed from the row; `ultimo` writes it without its separator.
CampoLicitacon Calculado(std::function<QString(const RegistroConsulta &)> calculo, bool ultimo = false);

// A field of the layout; an empty field; the last field, written without its separator.
CampoLicitacon Campo(const char *coluna, TipoCampoLic tipo = TipoCampoLic::Texto, int largura = 0);
CampoLicitacon Vazio();
CampoLicitacon Ultimo(CampoLicitacon campo);
// A number field written as a whole number (NumeroInteiro).
CampoLicitacon Inteiro(const char *coluna);
// A field made by its kind's routine, then trimmed.
CampoLicitacon CampoAparado(const char *coluna, TipoCampoLic tipo = TipoCampoLic::Texto);
// An amount, two decimals, a null one written as "0,00".
CampoLicitacon DecimalOuZero(const char *coluna);
// A layout "1.4" only field.
CampoLicitacon So14(CampoLicitacon campo);
// The field under a name of its own.
CampoLicitacon Nome(const char *nome, CampoLicitacon campo);
// A bidder's record: the bid and the bidder's document first, then `resto`.
LayoutLicitacon LayoutLicitante(std::initializer_list<CampoLicitacon> resto);
// The field under a name of its own, read back as an amount (see CampoLicitacon::valor).
CampoLicitacon NomeValor(const char *nome, CampoLicitacon campo);

-- Court tables: module parameters, bid and contract events and documents, the supplementary register, the previous-year working table.

-- Module parameters, one row.
--   SIAPC            'F' reports resources as funding sources, anything else as linked codes
--   CTA_DISP         'R' takes the bank account number from DESCON.CONTAC instead of CONTA
--   CAD_RELAC_FICHA  'S' lists only organs and units that some allocation uses
--   RUBZEROS         prefix written before the expense item code
--   MUNICIPIO        installation name; a few installations have layout variants of their own
--   GEN_TCERS_ARQCOMPL  submission counter of the complementary files
--   LICANO           first bid year reported to the court
CREATE TABLE TCERS_PARAM (
  SIAPC              CHAR(1),
  CTA_DISP           CHAR(1),
  CAD_RELAC_FICHA    CHAR(1),
  RUBZEROS           VARCHAR(5),
  MUNICIPIO          VARCHAR(40),
  GEN_TCERS_ARQCOMPL INTEGER DEFAULT 0,
  LICANO             VARCHAR(4)
);

-- Events of bids (TIPO 'L', NUMLIC = CADLICITACAO.NLICITACAO) and contracts (TIPO 'C',
-- CONTRATO = CONTRATOS.CODIGO; TERMO and DTLAN point to the amendment or apostille).
-- The three TIPO_ columns begin with the court's three-letter code; "___" means none.
CREATE TABLE TCERS_EVENTO (
  CODEVENTO      INTEGER NOT NULL,
  TIPO           CHAR(1),
  NUMLIC         INTEGER,
  CONTRATO       VARCHAR(10),
  TERMO          VARCHAR(20),
  DTLAN          DATE,
  SQ_EVENTO      INTEGER,
  DT_EVENTO      DATE,
  TIPO_FASE      VARCHAR(10),
  TIPO_EVENTO    VARCHAR(10),
  TIPO_DOCUMENTO VARCHAR(10),
  CONSTRAINT PK_TCERS_EVENTO PRIMARY KEY (CODEVENTO)
);

CREATE INDEX IDX_TCERS_EVENTO_NUMLIC ON TCERS_EVENTO (NUMLIC);
CREATE INDEX IDX_TCERS_EVENTO_CONTRATO ON TCERS_EVENTO (CONTRATO);

-- Documents attached to an event, with the stored file and its extension. An appeal
-- document points to its RECURSO_INTERPOSICAO_LIC row by NUMLIC, SESSAO and COD_RECURSO.
CREATE TABLE TCERS_DOCUMENTO (
  CODEVENTO    INTEGER NOT NULL,
  NUMLIC       INTEGER,
  SESSAO       INTEGER,
  COD_RECURSO  INTEGER,
  CODIF        INTEGER,
  TITULO       VARCHAR(200),
  VEICPUB      VARCHAR(60),
  ARQDIGITAL   BLOB SUB_TYPE BINARY,
  TPARQDIGITAL VARCHAR(10)
);

CREATE INDEX IDX_TCERS_DOCUMENTO_CODEVENTO ON TCERS_DOCUMENTO (CODEVENTO);

-- Persons responsible for each reporting entity, for the supplementary files. The CODIF_
-- columns point to DESFOR without a foreign key: a person missing there is reported blank.
-- SEQUENCIA identifies the row; rows without it are not reported.
CREATE TABLE TCERS_CADASTRO (
  SEQUENCIA            INTEGER,
  EMPRESA              INTEGER,
  CODIF_RESPENTE       INTEGER,
  CODIF_RESPENTE_EPOCA INTEGER,
  CODIF_EMPRESA_PREST  INTEGER,
  CODIF_RESPEMP_PREST  INTEGER,
  CODIF_RESPGERADADOS  INTEGER,
  CODIF_CONTABILISTA   INTEGER,
  CODIF_CONTRINT       INTEGER,
  OBS                  VARCHAR(1024),
  OBS30                VARCHAR(30),
  CONSTRAINT UNQ_TCERS_CADASTRO_SEQUENCIA UNIQUE (SEQUENCIA)
);

-- Working table of the previous year's expense-item balance: emptied and refilled on each
-- run, one row per commitment. Amounts default to zero so that grouped sums never come back null.
CREATE TABLE TCERS_BRUB_ANT (
  EMPENHO     VARCHAR(13) NOT NULL,
  ORGAO       VARCHAR(3),
  UNIDADE     VARCHAR(2),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  PROGRAMA    VARCHAR(4),
  PROJATIV    VARCHAR(4),
  CATEC       VARCHAR(14),
  RECURSO     VARCHAR(4),
  EMPANTBIM1  NUMERIC(15,2) DEFAULT 0,
  EMPANTBIM2  NUMERIC(15,2) DEFAULT 0,
  EMPANTBIM3  NUMERIC(15,2) DEFAULT 0,
  EMPANTBIM4  NUMERIC(15,2) DEFAULT 0,
  EMPANTBIM5  NUMERIC(15,2) DEFAULT 0,
  EMPANTBIM6  NUMERIC(15,2) DEFAULT 0,
  LIQANTBIM1  NUMERIC(15,2) DEFAULT 0,
  LIQANTBIM2  NUMERIC(15,2) DEFAULT 0,
  LIQANTBIM3  NUMERIC(15,2) DEFAULT 0,
  LIQANTBIM4  NUMERIC(15,2) DEFAULT 0,
  LIQANTBIM5  NUMERIC(15,2) DEFAULT 0,
  LIQANTBIM6  NUMERIC(15,2) DEFAULT 0,
  PAGOANTBIM1 NUMERIC(15,2) DEFAULT 0,
  PAGOANTBIM2 NUMERIC(15,2) DEFAULT 0,
  PAGOANTBIM3 NUMERIC(15,2) DEFAULT 0,
  PAGOANTBIM4 NUMERIC(15,2) DEFAULT 0,
  PAGOANTBIM5 NUMERIC(15,2) DEFAULT 0,
  PAGOANTBIM6 NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_TCERS_BRUB_ANT PRIMARY KEY (EMPENHO)
);

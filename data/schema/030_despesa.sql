-- Expense: budget allocations, commitments, settlements, payments, creditors, bank accounts, supplements and decrees.

-- Budget allocation ("ficha"): one classified appropriation of one entity.
-- EXTRA 'S' marks extra-budgetary allocations; CREDITO tells ordinary ('OR'), special ('ES')
-- and extraordinary ('EX') credits.
CREATE TABLE DESDIS (
  FICHA      INTEGER NOT NULL,
  EMPRESA    INTEGER,
  PODER      VARCHAR(2),
  ORGAO      VARCHAR(3),
  UNIDADE    VARCHAR(2),
  CODLO      VARCHAR(10),
  FUNCAO     VARCHAR(2),
  SUBFUNCAO  VARCHAR(3),
  PROGRAMA   VARCHAR(4),
  PROJATIV   VARCHAR(5),
  CATEGORIA  VARCHAR(1),
  GRUPO      VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO   VARCHAR(2),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  FONCODIGO  VARCHAR(6),
  EXTRA      CHAR(1) DEFAULT 'N',
  BALCO      VARCHAR(20),
  CREDITO    VARCHAR(2),
  DOTAC      NUMERIC(15,2) DEFAULT 0,
  ALTDO      NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IDX_DESDIS_EMPRESA ON DESDIS (EMPRESA);

-- Commitments. One commitment number (NEMPG) can have several rows: reinforcements
-- (REFORCO 'S') and cancellations are rows of their own. The _ANT columns keep the
-- classification of commitments carried over from earlier years (CODLO_ANT PPOOUU,
-- CFPRO_ANT FF.SSS.PPPP.AAAA, CATEC_ANT C.G.MM.EE.DD) and ANO_RESTO their year.
-- PRODU is plain text, not a blob, because settlement queries group by it.
CREATE TABLE DESPES (
  PKEMP         INTEGER NOT NULL,
  NEMPG         INTEGER,
  FICHA         INTEGER,
  CODIF         INTEGER,
  DATAE         DATE,
  VADEM         NUMERIC(15,2) DEFAULT 0,
  REFORCO       CHAR(1) DEFAULT 'N',
  CATEC         VARCHAR(20),
  DESDOBRO      VARCHAR(2),
  SUBDESDOBRO   VARCHAR(10),
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  FRC           VARCHAR(6),
  CPECULIAR     VARCHAR(3),
  BALCO_CREDITO VARCHAR(20),
  NUMLIC        INTEGER,
  PROCLIC       VARCHAR(9),
  ANO_RESTO     VARCHAR(4),
  CODLO_ANT     VARCHAR(10),
  CFPRO_ANT     VARCHAR(20),
  CATEC_ANT     VARCHAR(20),
  PRODU         VARCHAR(1000),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IDX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IDX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IDX_DESPES_CATEC ON DESPES (CATEC);

-- Settlements of a commitment (NUMSUB), with their own date, amount and history;
-- NUMLIQ is the settlement number the payments refer to.
CREATE TABLE DESSUB (
  PKEMP  INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  NUMLIQ INTEGER,
  DATAE  DATE,
  VADEM  NUMERIC(15,2) DEFAULT 0,
  PRODU  VARCHAR(1000),
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- Invoices of a settlement; more than one per settlement is a data error the court refuses.
CREATE TABLE NOTA (
  PKEMP  INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  NOTA   VARCHAR(20),
  SERIE  VARCHAR(5)
);

CREATE INDEX IDX_NOTA_PKEMP ON NOTA (PKEMP, NUMSUB);

-- Payments, split by the bank or cash account (CONTA) that paid them.
CREATE TABLE RATEIO_PAGAMENTO (
  PKEMP    INTEGER NOT NULL,
  NEMPG    INTEGER,
  NUMSUB   INTEGER,
  ORDPGSEQ INTEGER,
  DTLAN    DATE,
  CONTA    VARCHAR(20),
  VALOR    NUMERIC(15,2) DEFAULT 0
);

CREATE INDEX IDX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);

-- Creditors and, in general, every person the suite names (suppliers, officials, bidders).
-- INSMF is the CPF/CNPJ as typed; AUDESP_NUMERO the same document, digits only.
-- CODTIP '01' legal person, '02' natural person.
CREATE TABLE DESFOR (
  CODIF         INTEGER NOT NULL,
  NOME          VARCHAR(100),
  NOMEFOR       VARCHAR(150),
  CODTIP        VARCHAR(2),
  ESTRANGEIRO   CHAR(1) DEFAULT 'N',
  INSMF         VARCHAR(18),
  AUDESP_NUMERO VARCHAR(20),
  INEST         VARCHAR(20),
  INSCIM        VARCHAR(20),
  ENDER         VARCHAR(80),
  COMPL         VARCHAR(200),
  BAIRRO        VARCHAR(40),
  CEPCI         VARCHAR(40),
  UF            VARCHAR(2),
  CEP           VARCHAR(10),
  TELEF         VARCHAR(15),
  FAX           VARCHAR(15),
  EMAIL         VARCHAR(100),
  SITE          VARCHAR(100),
  CARGO         VARCHAR(40),
  CRCINSC       VARCHAR(15),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE INDEX IDX_DESFOR_INSMF ON DESFOR (INSMF);
CREATE INDEX IDX_DESFOR_AUDESP_NUMERO ON DESFOR (AUDESP_NUMERO);

-- Bank and cash accounts. CONTA is the suite's key, CONTAC the bank's account number;
-- BALCO is the book account, BALCO_TCE the court account that payments credit.
CREATE TABLE DESCON (
  CONTA       VARCHAR(20) NOT NULL,
  CONTAC      VARCHAR(20),
  NOME        VARCHAR(60),
  EMPRESA     INTEGER,
  BANCO       VARCHAR(5),
  AGENCIA     VARCHAR(10),
  BALCO       VARCHAR(20),
  BALCO_TCE   VARCHAR(20),
  ORGAO_TCE   VARCHAR(3),
  UNIDADE_TCE VARCHAR(2),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- Court account and resource of each bank or cash account.
CREATE TABLE DESCON_DETALHE (
  CONTA     VARCHAR(20) NOT NULL,
  BALCO_TCE VARCHAR(20),
  VINGRUPO  VARCHAR(3),
  VINCODIGO VARCHAR(3),
  FONCODIGO VARCHAR(6)
);

CREATE INDEX IDX_DESCON_DETALHE_CONTA ON DESCON_DETALHE (CONTA);

-- Changes of appropriation. IE 1 to 4 are supplements and their cancellations (TIPOANULA
-- tells the kind of cancellation), 9 are reallocations; a negative VALOR reduces.
CREATE TABLE DESALD (
  FICHA     INTEGER NOT NULL,
  DECRETO   VARCHAR(20),
  DTLAN     DATE,
  IE        SMALLINT,
  TIPOANULA VARCHAR(1),
  VALOR     NUMERIC(15,2) DEFAULT 0
);

CREATE INDEX IDX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IDX_DESALD_DECRETO ON DESALD (DECRETO);

-- Budget decrees and the laws that authorise them.
CREATE TABLE CADDECRETO (
  DECRETO VARCHAR(20) NOT NULL,
  DTLAN   DATE,
  LEI     VARCHAR(20),
  DTLEI   DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

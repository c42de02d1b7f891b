-- Court accounts: the court's chart, monthly balances, daily journal entries and extra-budgetary accounts.

-- Court chart of accounts. TIPO 'A' analytic, 'S' synthetic; D_C the normal balance side.
CREATE TABLE CONPLA_TCE (
  BALCO VARCHAR(20) NOT NULL,
  TITCO VARCHAR(150),
  TIPO  CHAR(1),
  GRUPO VARCHAR(1),
  D_C   CHAR(1),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Monthly balances per account and entity (UG). MES 0 holds the opening balance, 1 to 12
-- the months and 13, 14 the closing entries. ISF marks financial ('F') or permanent ('P').
CREATE TABLE CONPLA_TCE_MES (
  BALCO         VARCHAR(20) NOT NULL,
  UG            INTEGER NOT NULL,
  MES           SMALLINT NOT NULL,
  ISF           CHAR(1),
  SALDO_INICIAL NUMERIC(15,2) DEFAULT 0,
  DEBIT         NUMERIC(15,2) DEFAULT 0,
  CREDI         NUMERIC(15,2) DEFAULT 0,
  SALDO_FINAL   NUMERIC(15,2) DEFAULT 0
);

CREATE INDEX IDX_CONPLA_TCE_MES_BALCO ON CONPLA_TCE_MES (BALCO, UG, MES);
CREATE INDEX IDX_CONPLA_TCE_MES_UG ON CONPLA_TCE_MES (UG, MES);

-- Daily journal entries in court accounts. SEQUENCIA is the suite's entry number, shared by
-- the debit and credit lines of one entry; SEQ_SAGRES the court's accounting sequence,
-- assigned by the numbering tool. IE 1 marks opening entries.
CREATE TABLE CONDIA_TCE (
  SEQUENCIA  INTEGER,
  UG         INTEGER NOT NULL,
  BALCO      VARCHAR(20) NOT NULL,
  DATAE      DATE NOT NULL,
  IE         SMALLINT,
  EVENTO     VARCHAR(15),
  CHAVE      VARCHAR(30),
  ANO_DOC    VARCHAR(4),
  NDOC       VARCHAR(15),
  DEBIT      NUMERIC(15,2) DEFAULT 0,
  CREDI      NUMERIC(15,2) DEFAULT 0,
  FONCODIGO  VARCHAR(6),
  ISF        CHAR(1),
  DISCRI     VARCHAR(180),
  SEQ_SAGRES INTEGER
);

CREATE INDEX IDX_CONDIA_TCE_UG ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IDX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
CREATE INDEX IDX_CONDIA_TCE_SEQ_SAGRES ON CONDIA_TCE (SEQ_SAGRES);

-- Court accounts registered as extra-budgetary receipts and disbursements.
CREATE TABLE EXTRA (
  BALCO VARCHAR(20) NOT NULL,
  CONSTRAINT PK_EXTRA PRIMARY KEY (BALCO)
);

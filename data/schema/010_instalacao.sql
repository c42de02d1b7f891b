-- Installation, entities and entity groups: who the database belongs to and what it may report.

-- Upgrade level of the suite's schema; the module refuses databases below its minimum script.
CREATE TABLE VERSAO (
  NROSCRIPT INTEGER NOT NULL
);

-- Installation record, one row. MEXER is the exercise year this database holds.
CREATE TABLE CADCLI (
  EMPRESA    INTEGER,
  MEXER      VARCHAR(4),
  CLNT1      VARCHAR(100),
  CGC        VARCHAR(20),
  ENDERE     VARCHAR(80),
  BAIRRO     VARCHAR(40),
  CIDADE     VARCHAR(40),
  UF         VARCHAR(2),
  CEP        VARCHAR(10),
  FONE       VARCHAR(20),
  EMAIL      VARCHAR(100),
  -- set by the suite while it keeps the database locked for maintenance
  BLOQBANCO  CHAR(1) DEFAULT 'N',
  BLOQNOME   VARCHAR(60),
  BLOQMSG    BLOB SUB_TYPE TEXT
);

-- Accounting entities. CGC is kept formatted; the writers strip the punctuation.
CREATE TABLE TABEMPRESA (
  EMPRESA     INTEGER NOT NULL,
  NOME        VARCHAR(100) NOT NULL,
  CGC         VARCHAR(20),
  TIPO        INTEGER,
  CODMUNTCE   INTEGER,
  CODAUDESP   INTEGER,
  -- budget unit (organ and unit digits) the entity reports its accounts under
  TIPO_TCE4   VARCHAR(4),
  -- lock dates: accounting ledger and journal
  TRAVA       DATE,
  TRAVADIARIO DATE,
  INCORPORADO CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE TABEMPGRUPO (
  GRUPO     INTEGER NOT NULL,
  DESCRICAO VARCHAR(60),
  CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

-- Membership of an entity group: one row per entity of the group.
CREATE TABLE TABEMPREL (
  GRUPO   INTEGER NOT NULL,
  EMPRESA INTEGER NOT NULL,
  CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA),
  CONSTRAINT FK_TABEMPREL_GRUPO FOREIGN KEY (GRUPO) REFERENCES TABEMPGRUPO (GRUPO),
  CONSTRAINT FK_TABEMPREL_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

-- Client logo for report headers; shown only when MOSTRA is 'S'.
CREATE TABLE LOGO (
  LOGO   BLOB SUB_TYPE BINARY,
  MOSTRA CHAR(1) DEFAULT 'N'
);

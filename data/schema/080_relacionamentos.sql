-- Code relationships kept by this module's editors outside the tables above: units of measure.

-- Units of measure of the materials register; SIGLA_TCE is the court's unit code.
CREATE TABLE CADUNIMEDIDA (
  SIGLA     VARCHAR(5) NOT NULL,
  DESCRICAO VARCHAR(30),
  SIGLA_TCE VARCHAR(10),
  CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

# Source lists of the two libraries. Each subsystem adds its files here.
set(TCERS_CORE_SOURCES
  common/Cp1252.cpp
  common/Excecoes.cpp
  common/Mensagens.cpp
  common/funcoes.cpp
  common/OrdenacaoGrid.cpp
  common/TrataErros.cpp
  common/uAppException.cpp
  data/IniWindows.cpp
  data/Configuracao.cpp
  data/Conexao.cpp
  data/Consulta.cpp
  data/BaseDados.cpp
  data/CriacaoBanco.cpp
)

set(TCERS_GUI_SOURCES
  common/janelas/MensagensJanela.cpp
  common/janelas/AplicacaoTCERS.cpp
  app/BarraGrupos.cpp
  app/Fundo.cpp
  app/Principal.cpp
  app/Inicializacao.cpp
)

#include "cli/Comandos.h"

#include "cli/Console.h"
#include "cli/Opcoes.h"
#include "common/Plataforma.h"
#include "data/BaseDados.h"
#include "pad/udmPAD.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace cli {

namespace {
// What each writer of the run cost, and the process's peak memory, for scripts/bench.sh.
void ImprimeMedicoes(const TdmPAD &pad, const InterfaceTexto &ui, const QString &pastaConsultas)
{
    std::printf("\n");
    for (const TdmPAD::MedicaoEscritor &m : pad.medicoes) {
        std::printf("MEDICAO %s %d %.1f\n", Local(m.item).constData(), m.linhas, double(m.nanossegundos) / 1e6);
        if (!pastaConsultas.isEmpty() && !m.consulta.isEmpty()) {
            QFile f(QDir(pastaConsultas).filePath(m.item + QStringLiteral(".sql")));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(m.consulta.toUtf8());
        }
    }
    std::printf("MEMORIA %ld\n", Plataforma::MemoriaMaximaKb()); // kilobytes
    std::printf("PAUSA_MAXIMA %.1f\n", double(ui.pausaMaxima) / 1e6);
}
} // namespace

int GeraPAD(const Opcoes &opcoes, TdmPAD &pad, InterfaceTexto &ui)
{
    const QString exercicio = pad.dm().LeExercicioAtual();
    pad.CarregaParametros();

    EscolhasPAD escolhas;
    const QStringList arquivos = opcoes.arquivos.isEmpty() ? ItensDisponiveisPAD() : opcoes.arquivos;
    for (const QString &a : arquivos)
        if (!opcoes.arquivos.isEmpty() || a != QLatin1String("TCE_4111"))
            escolhas.itens.insert(a);
    escolhas.bimestre = opcoes.bimestre;
    bool ok = false;
    const int ano = exercicio.toInt(&ok);
    if (ok) {
        const auto periodo = PeriodoBimestre(opcoes.bimestre, ano);
        escolhas.inicio = periodo.first;
        escolhas.fim = periodo.second;
    }
    escolhas.porGrupo = !opcoes.grupo.isEmpty();
    escolhas.empresa = opcoes.entidade;
    escolhas.grupo = opcoes.grupo;
    escolhas.caminho = opcoes.saida;
    escolhas.caminhoAnt = opcoes.anterior;

    if (pad.TEM_ERRO(escolhas))
        return 2;
    const ResultadoGeracao resultado = pad.GERA_PAD();
    ImprimeResultado(ui, pad.cdsXML_Erros, pad.caminhoLogErros);
    if (opcoes.medir)
        ImprimeMedicoes(pad, ui, opcoes.consultas);
    return EmpacotaSePedido(opcoes, resultado, pad.execucao, CodigoSaida(resultado));
}

} // namespace cli

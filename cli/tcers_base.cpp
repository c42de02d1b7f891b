// tcers-base: creates development and demo databases.
#include "common/Excecoes.h"
#include "ferramentas/CriacaoBanco.h"
#include "data/Configuracao.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
// Prints the usage text to stderr. main shows it for --help or -h (exit 0), for no arguments at
// all, and for an unknown or incomplete command (both exit 2).
void Uso()
{
    std::fputs("Uso:\n"
                "  tcers-base [--pasta PASTA] criar ARQUIVO.FDB [--substituir]\n"
                "      cria um banco vazio com todas as tabelas (VERSAO no script atual)\n"
                "  tcers-base demo PASTA\n"
                "      cria uma instalação de demonstração em PASTA: Kova.ini (modo local), o banco\n"
                "      de 2018 com o município de demonstração, o de 2017 (o mesmo município um ano\n"
                "      antes) e as tabelas do orçamento de 2016 sem registros (ARQ2016/PAD); os\n"
                "      arquivos de dezembro de 2017 vêm de scripts/exercicio-anterior.sh\n"
                "  tcers-base grande PASTA FATOR\n"
                "      a demonstração com os empenhos, liquidações, pagamentos e receitas repetidos FATOR\n"
                "      vezes, para medir os geradores (tcers-gerar ... --medir)\n",
                stderr);
}
} // namespace

int main(int argc, char **argv)
{
    // Runs on the raw argc and argv before any Qt object exists; when it returns false the program
    // ends with exit code 2.
    if (!ConfiguraPastaPrograma(argc, argv))
        return 2;
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name, so the first remaining argument is taken as the command:
    // "tcers-base demo X" gives ["demo", "X"].
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        Uso();
        // Exit 2 when nothing was given, 0 when help was asked for explicitly, even if other
        // arguments came with it.
        return args.isEmpty() ? 2 : 0;
    }
    try {
        const QString comando = args.at(0);
        if (comando == QLatin1String("criar") && args.size() >= 2) {
            // --substituir is looked for anywhere in the list, not only after the file name.
            CriaBancoVazio(args.at(1), args.contains(QStringLiteral("--substituir")));
            std::printf("Banco criado: %s\n", args.at(1).toLocal8Bit().constData());
            return 0;
        }
        if (comando == QLatin1String("demo") && args.size() >= 2) {
            const QString banco = CriaInstalacaoDemo(args.at(1));
            std::printf("Instalação de demonstração criada em %s\nBanco: %s\n",
                        args.at(1).toLocal8Bit().constData(), banco.toLocal8Bit().constData());
            return 0;
        }
        // Each branch checks its own minimum count, so a command with too few arguments falls
        // through to the usage text and exit 2.
        if (comando == QLatin1String("grande") && args.size() >= 3) {
            bool ok = false;
            // "abc" sets ok to false, while "0" or "-3" parse but fail the fator < 1 test; either
            // way the program exits with 2.
            const int fator = args.at(2).toInt(&ok);
            if (!ok || fator < 1) {
                std::fputs("O FATOR deve ser um número inteiro positivo.\n", stderr);
                return 2;
            }
            const QString banco = CriaInstalacaoGrande(args.at(1), fator);
            std::printf("Instalação grande criada em %s\nBanco: %s\n", args.at(1).toLocal8Bit().constData(),
                        banco.toLocal8Bit().constData());
            return 0;
        }
        Uso();
        return 2;
    } catch (const Erro &e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toLocal8Bit().constData());
        return 1;
    }
}

// The package of a run made from files on disk, without a database: its name, the zip read
// back with libzip, the manifest, the archive that never overwrites, the refusals that keep
// a package true to its run, and the listing of earlier packages.
#include "ZipTeste.h"

#include "common/Excecoes.h"
#include "conferencia/ResumoConjunto.h"
#include "pacote/PacoteEnvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
const QDateTime kAgora(QDate(2019, 1, 10), QTime(9, 30, 0));

void Grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(conteudo), conteudo.size());
}

// Two files written by a "run" of the 6th bimonth, one of them with a byte the court's code
// page gives an accented letter, and one empty.
const QByteArray kOrgao = "87913452000142" "0101" "2018" "31122018" "31122018" "PREFEITURA\r\n"
                          "201801GABINETE \xc9\r\n"
                          "FINALIZADOR0000000001";
const QByteArray kVazio;
} // namespace

class TestePacote : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_raiz;
    QString m_saida; // m_raiz/saida/pad: the archive goes to m_raiz/saida/pacotes

    ExecucaoGerada execucao()
    {
        ExecucaoGerada e;
        e.inicia(SistemaPacote::PAD, m_saida + QLatin1Char('/'));
        e.completa = true;
        e.cnpj = QStringLiteral("87.913.452/0001-42");
        e.entidade = QStringLiteral("PREFEITURA MUNICIPAL DE ARROIO DAS ARAUCÁRIAS");
        e.ano = QStringLiteral("2018");
        e.bimestre = 6;
        e.inicio = QDate(2018, 11, 1);
        e.fim = QDate(2018, 12, 31);
        e.erros = 2;
        e.registra(QStringLiteral("ORGAO.TXT"), 3);
        e.registra(QStringLiteral("CTA_OPER.txt"), 2);
        return e;
    }

    QString enviados() const { return m_raiz.path() + QStringLiteral("/saida/pacotes/2018"); }
    QStringList arquivados() const { return QDir(enviados()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name); }

private Q_SLOTS:
    // A file written again in the run (any case: the court's folders are Windows folders)
    // keeps one row, the latest; one listed by hand is found too.
    void registraMesmoNome()
    {
        ExecucaoGerada e;
        e.inicia(SistemaPacote::PAD, m_saida + QLatin1Char('/'));
        e.registra(QStringLiteral("ORGAO.TXT"), 3);
        e.registra(QStringLiteral("CTA_OPER.txt"), 2);
        e.registra(QStringLiteral("orgao.txt"), 5);
        QCOMPARE(e.arquivos.size(), 2);
        QCOMPARE(e.arquivos[0].nome, QStringLiteral("orgao.txt"));
        QCOMPARE(e.arquivos[0].linhas, 5);
        QCOMPARE(e.arquivos[1].nome, QStringLiteral("CTA_OPER.txt"));
        e.arquivos.append({QStringLiteral("LEIAME.txt"), 1});
        e.registra(QStringLiteral("leiame.TXT"), 2);
        QCOMPARE(e.arquivos.size(), 3);
        QCOMPARE(e.arquivos[2].nome, QStringLiteral("leiame.TXT"));
        QCOMPARE(e.arquivos[2].linhas, 2);
    }

    void init()
    {
        QVERIFY(m_raiz.isValid());
        QDir(m_raiz.path()).removeRecursively();
        m_saida = m_raiz.path() + QStringLiteral("/saida/pad");
        QVERIFY(QDir().mkpath(m_saida));
        Grava(m_saida + QStringLiteral("/ORGAO.TXT"), kOrgao);
        Grava(m_saida + QStringLiteral("/CTA_OPER.txt"), kVazio);
    }

    void nome_data()
    {
        QTest::addColumn<int>("sistema");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("nome");
        QTest::newRow("pad") << int(SistemaPacote::PAD) << "87913452000142" << "" << "2018" << 6 << QDate(2018, 12, 31)
                             << "PAD_87913452000142_2018_B6.zip";
        QTest::newRow("cnpj com pontuacao e curto") << int(SistemaPacote::PAD) << "1.452/0001-42" << "" << "2017" << 1
                                                    << QDate(2017, 2, 28) << "PAD_00001452000142_2017_B1.zip";
        QTest::newRow("licitacon") << int(SistemaPacote::LicitaCon) << "87913452000142" << "" << "2018" << 0
                                   << QDate(2018, 6, 30) << "LICITACON_87913452000142_2018_20180630.zip";
        // a group's package is not its first entity's
        QTest::newRow("pad do grupo") << int(SistemaPacote::PAD) << "87913452000142" << "1" << "2018" << 6
                                      << QDate(2018, 12, 31) << "PAD_87913452000142_G1_2018_B6.zip";
        QTest::newRow("licitacon do grupo") << int(SistemaPacote::LicitaCon) << "87913452000142" << " 12 " << "2018"
                                            << 0 << QDate(2018, 6, 30) << "LICITACON_87913452000142_G12_2018_20180630.zip";
    }

    void nome()
    {
        QFETCH(int, sistema);
        QFETCH(QString, cnpj);
        QFETCH(QString, grupo);
        QFETCH(QString, ano);
        QFETCH(int, bimestre);
        QFETCH(QDate, fim);
        QFETCH(QString, nome);
        ExecucaoGerada e;
        e.sistema = SistemaPacote(sistema);
        e.cnpj = cnpj;
        e.grupo = grupo;
        e.ano = ano;
        e.bimestre = bimestre;
        e.fim = fim;
        QCOMPARE(NomePacote(e), nome);
    }

    // The year names a folder of the archive: only four digits are taken.
    void anoInvalidoRecusado_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::newRow("sobe de pasta") << "../x";
        QTest::newRow("vazio") << "";
        QTest::newRow("letras") << "20l8";
    }

    void anoInvalidoRecusado()
    {
        QFETCH(QString, ano);
        ExecucaoGerada e = execucao();
        e.ano = ano;
        QVERIFY_THROWS_EXCEPTION(Erro, NomePacote(e));
        QVERIFY_THROWS_EXCEPTION(Erro, Empacota(e, kAgora));
        QCOMPARE(QDir(m_saida).entryList(QDir::Files), QStringList({"CTA_OPER.txt", "ORGAO.TXT"}));
        QVERIFY(!QFileInfo::exists(m_raiz.path() + QStringLiteral("/saida/pacotes")));
    }

    void pastaEnviados_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("enviados");
        QTest::newRow("com barra final") << "/srv/kova/saida/pad/" << "/srv/kova/saida/pacotes";
        QTest::newRow("sem barra final") << "/srv/kova/saida/pad" << "/srv/kova/saida/pacotes";
        QTest::newRow("como o ini escreve") << "\\srv\\kova\\licitacon\\" << "/srv/kova/pacotes";
        QTest::newRow("em branco") << "  " << "";
    }

    void pastaEnviados()
    {
        QFETCH(QString, saida);
        QFETCH(QString, enviados);
        QCOMPARE(PastaPacotes(saida), enviados);
    }

    // The zip holds the manifest and each file byte for byte, read back with libzip itself;
    // the archive's copy is the same zip.
    void zipLidoDeVolta()
    {
        const PacoteGerado pacote = Empacota(execucao(), kAgora);
        QCOMPARE(pacote.nome, QStringLiteral("PAD_87913452000142_2018_B6.zip"));
        QCOMPARE(pacote.caminho, m_saida + QStringLiteral("/PAD_87913452000142_2018_B6.zip"));
        QCOMPARE(pacote.arquivado, enviados() + QStringLiteral("/PAD_87913452000142_2018_B6.zip"));

        QString erro;
        const EntradasZipTeste entradas = LeZipTeste(pacote.caminho, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(entradas.size(), 3);
        QCOMPARE(entradas.at(0).first, QStringLiteral("MANIFESTO.txt"));
        QCOMPARE(entradas.at(1), qMakePair(QStringLiteral("ORGAO.TXT"), kOrgao));
        QCOMPARE(entradas.at(2), qMakePair(QStringLiteral("CTA_OPER.txt"), kVazio));
        const QByteArray manifesto =
            "MANIFESTO DO PACOTE PAD_87913452000142_2018_B6.zip\r\n"
            "Sistema: SIAPC/PAD\r\n"
            "Entidade: 87913452000142 PREFEITURA MUNICIPAL DE ARROIO DAS ARAUC\xc3\x81RIAS\r\n"
            "Exerc\xc3\xad" "cio: 2018\r\n"
            "Bimestre: 6\r\n"
            "Per\xc3\xad" "odo: 01/11/2018 a 31/12/2018\r\n"
            "Gerado em: 10/01/2019 09:30:00\r\n"
            "Erros na gera\xc3\xa7\xc3\xa3o: 2\r\n"
            "Arquivos: 2\r\n"
            "\r\n"
            "ARQUIVO;LINHAS;BYTES;SHA256\r\n"
            "ORGAO.TXT;3;89;" + Sha256Teste(kOrgao).toLatin1() + "\r\n"
            "CTA_OPER.txt;2;0;e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\r\n";
        QCOMPARE(entradas.at(0).second, manifesto);
        QCOMPARE(pacote.manifesto, manifesto);
        QCOMPARE(kOrgao.size(), 89);
        QCOMPARE(ConteudoTeste(pacote.arquivado), ConteudoTeste(pacote.caminho));
        QCOMPARE(arquivados(), QStringList{QStringLiteral("PAD_87913452000142_2018_B6.zip")});
    }

    // RESUMO.pdf is drawn from a summary of the run's own files under the package's name, goes
    // into the zip after them and into the manifest with its hash; drawn again from the same
    // files (its creation time differs) the package is still kept once. The archived
    // package's summary reads the files back out of the zip.
    void resumoNoPacote()
    {
        QStringList vistos;
        const auto desenha = [&vistos](const QByteArray &pdf) {
            return [&vistos, pdf](const ResumoConjunto &resumo, const QString &pacote) {
                QStringList arquivos;
                for (const ArquivoResumo &a : resumo.arquivos)
                    arquivos << a.arquivo + QLatin1Char(':') + QString::number(a.registros);
                vistos << pacote + QLatin1Char(' ') + arquivos.join(QLatin1Char(','));
                return pdf;
            };
        };
        const QByteArray pdf = "%PDF-1.4 resumo de teste\n";
        const PacoteGerado pacote = Empacota(execucao(), kAgora, desenha(pdf));
        QCOMPARE(vistos, QStringList{QStringLiteral("PAD_87913452000142_2018_B6.zip ORGAO.TXT:1,CTA_OPER.txt:0")});
        QString erro;
        const EntradasZipTeste entradas = LeZipTeste(pacote.caminho, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(entradas.size(), 4);
        QCOMPARE(entradas.at(3), qMakePair(QStringLiteral("RESUMO.pdf"), pdf));
        QVERIFY(pacote.manifesto.contains("Arquivos: 3\r\n"));
        QVERIFY(pacote.manifesto.endsWith(
            "ARQUIVO;LINHAS;BYTES;SHA256\r\n"
            "ORGAO.TXT;3;89;" + Sha256Teste(kOrgao).toLatin1() + "\r\n"
            "CTA_OPER.txt;2;0;e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\r\n"
            "RESUMO.pdf;-;25;d7fd3dcdf263964b40d45bc71f2e3819b0203430e68bbb10293d5ed90ebbe0b8\r\n"));

        const PacoteGerado outraVez = Empacota(execucao(), kAgora.addSecs(60), desenha("%PDF-1.4 outro desenho\n"));
        QCOMPARE(outraVez.arquivado, pacote.arquivado);
        QCOMPARE(arquivados(), QStringList{QStringLiteral("PAD_87913452000142_2018_B6.zip")});

        const ResumoConjunto lido = ResumoDoPacote(pacote.arquivado);
        QCOMPARE(lido.arquivos.size(), 2);
        QCOMPARE(lido.arquivos.at(0).arquivo, QStringLiteral("ORGAO.TXT"));
        QCOMPARE(lido.arquivos.at(0).registros, 1);
    }

    // A drawing that fails, or a run file under the summary's name, makes no package.
    void resumoRecusado()
    {
        QVERIFY_THROWS_EXCEPTION(Erro, Empacota(execucao(), kAgora,
                                                [](const ResumoConjunto &, const QString &) { return QByteArray(); }));
        ExecucaoGerada e = execucao();
        Grava(m_saida + QStringLiteral("/resumo.PDF"), "x");
        e.registra(QStringLiteral("resumo.PDF"), -1);
        QVERIFY_THROWS_EXCEPTION(Erro, Empacota(e, kAgora, [](const ResumoConjunto &, const QString &) {
                                     return QByteArray("%PDF");
                                 }));
        QVERIFY(arquivados().isEmpty());
    }

    // A second and a third package of the same period, made in the same second, are kept
    // beside the first, which stays as it was; a link planted under a free name is never
    // written through.
    void arquivoNuncaSobrescrito()
    {
        const PacoteGerado primeiro = Empacota(execucao(), kAgora);
        const QByteArray antes = ConteudoTeste(primeiro.arquivado);
        Grava(m_saida + QStringLiteral("/CTA_OPER.txt"), "FINALIZADOR0000000000");
        ExecucaoGerada segundaExecucao = execucao();
        const PacoteGerado segundo = Empacota(segundaExecucao, kAgora);
        const QString alvo = m_raiz.path() + QStringLiteral("/alvo.zip");
        QVERIFY(QFile::link(alvo, enviados() + QStringLiteral("/PAD_87913452000142_2018_B6_20190110-093000_2.zip")));
        Grava(m_saida + QStringLiteral("/CTA_OPER.txt"), "FINALIZADOR0000000001");
        const PacoteGerado terceiro = Empacota(execucao(), kAgora);

        QCOMPARE(segundo.arquivado, enviados() + QStringLiteral("/PAD_87913452000142_2018_B6_20190110-093000.zip"));
        QCOMPARE(terceiro.arquivado, enviados() + QStringLiteral("/PAD_87913452000142_2018_B6_20190110-093000_3.zip"));
        QCOMPARE(arquivados(), QStringList({"PAD_87913452000142_2018_B6.zip",
                                            "PAD_87913452000142_2018_B6_20190110-093000.zip",
                                            "PAD_87913452000142_2018_B6_20190110-093000_2.zip",
                                            "PAD_87913452000142_2018_B6_20190110-093000_3.zip"}));
        QVERIFY(!QFileInfo::exists(alvo));
        QCOMPARE(ConteudoTeste(primeiro.arquivado), antes);
        // The output folder holds the latest package only.
        QCOMPARE(ConteudoTeste(terceiro.caminho), ConteudoTeste(terceiro.arquivado));
        const EntradasZipTeste entradas = LeZipTeste(segundo.arquivado);
        QCOMPARE(entradas.size(), 3);
        QCOMPARE(entradas.at(2).second, QByteArray("FINALIZADOR0000000000"));
        QCOMPARE(LeZipTeste(primeiro.arquivado).at(2).second, kVazio);
    }

    // The same run packed again (a second click) is not archived twice: the copy already
    // there is the package's; another run of the same files neither.
    void mesmosArquivosUmaCopia()
    {
        const PacoteGerado primeiro = Empacota(execucao(), kAgora);
        const PacoteGerado segundo = Empacota(execucao(), kAgora.addSecs(60));
        QCOMPARE(segundo.arquivado, primeiro.arquivado);
        QCOMPARE(arquivados(), QStringList({"PAD_87913452000142_2018_B6.zip"}));
        // the package beside the files is the latest
        QVERIFY(LeManifestoTeste(LeZipTeste(segundo.caminho).first().second).cabecalho.contains(
            QStringLiteral("Gerado em: 10/01/2019 09:31:00")));
    }

    // Both copies of the package get the mode any new file of the user gets: the archive's
    // copy is not kept from the others who read the output folder.
    void modoDoUmask_data()
    {
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("modo");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("027") << 027 << 0640;
    }

    void modoDoUmask()
    {
        QFETCH(int, mascara);
        QFETCH(int, modo);
        const mode_t anterior = ::umask(mode_t(mascara));
        const PacoteGerado pacote = Empacota(execucao(), kAgora);
        ::umask(anterior);
        for (const QString &caminho : {pacote.caminho, pacote.arquivado}) {
            struct stat info{};
            QCOMPARE(::stat(QFile::encodeName(caminho).constData(), &info), 0);
            QCOMPARE(int(info.st_mode & 0777), modo);
        }
        QCOMPARE(arquivados(), QStringList({"PAD_87913452000142_2018_B6.zip"}));
    }

    // A package is what its run wrote: a file changed, removed or swapped for a link since
    // then, or a run that did not end, is refused and nothing is written.
    void recusas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        const QString alterado = QStringLiteral("O arquivo %1/ORGAO.TXT foi alterado ou removido depois da geração. "
                                                "Gere os arquivos novamente antes de empacotar.");
        QTest::newRow("alterado do mesmo tamanho") << "alterado" << alterado;
        QTest::newRow("removido") << "removido" << alterado;
        QTest::newRow("trocado por link") << "link" << alterado;
        QTest::newRow("geracao incompleta")
            << "incompleta"
            << "Só uma geração concluída, com arquivos a enviar, pode ser empacotada. Gere os arquivos novamente.";
    }

    void recusas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        ExecucaoGerada e = execucao();
        const QString orgao = m_saida + QStringLiteral("/ORGAO.TXT");
        if (caso == QLatin1String("alterado")) {
            QByteArray outro = kOrgao;
            outro[60] = 'X';
            Grava(orgao, outro);
            QFile f(orgao);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(e.arquivos.first().modificado.addSecs(5), QFileDevice::FileModificationTime));
        } else if (caso == QLatin1String("removido")) {
            QVERIFY(QFile::remove(orgao));
        } else if (caso == QLatin1String("link")) {
            const QString fora = m_raiz.path() + QStringLiteral("/fora.txt");
            QVERIFY(QFile::rename(orgao, fora));
            QVERIFY(QFile::link(fora, orgao));
        } else {
            e.completa = false;
        }
        try {
            Empacota(e, kAgora);
            QFAIL("empacotado");
        } catch (const Erro &erro) {
            QCOMPARE(erro.mensagem(), mensagem.contains(QLatin1String("%1")) ? mensagem.arg(m_saida) : mensagem);
        }
        for (const QString &nome : QDir(m_saida).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY2(!nome.endsWith(QLatin1String(".zip")), qPrintable(nome));
        QVERIFY(!QFileInfo::exists(enviados()));
    }

    // A link under the package's name in the output folder is refused, not written through.
    void linkNaPastaDeSaida()
    {
        const QString alvo = m_raiz.path() + QStringLiteral("/alvo.zip");
        QVERIFY(QFile::link(alvo, m_saida + QStringLiteral("/PAD_87913452000142_2018_B6.zip")));
        QVERIFY_THROWS_EXCEPTION(Erro, Empacota(execucao(), kAgora));
        QVERIFY(!QFileInfo::exists(alvo));
        QVERIFY(!QFileInfo::exists(enviados()));
    }

    // Earlier packages of the system, newest first, with the date and the manifest inside
    // each; another system's packages and folders that are not a year are left out; a damaged
    // package is listed with what went wrong; the packages of the archive's earlier folder
    // ("enviados") are listed too.
    void pacotesArquivados()
    {
        const PacoteGerado primeiro = Empacota(execucao(), kAgora);
        Grava(m_saida + QStringLiteral("/CTA_OPER.txt"), "FINALIZADOR0000000000");
        const PacoteGerado segundo = Empacota(execucao(), kAgora.addDays(40));
        ExecucaoGerada lic = execucao();
        lic.sistema = SistemaPacote::LicitaCon;
        Empacota(lic, kAgora.addDays(50));
        QVERIFY(QDir().mkpath(m_raiz.path() + QStringLiteral("/saida/pacotes/antigos")));
        QVERIFY(QDir().mkpath(m_raiz.path() + QStringLiteral("/saida/enviados/2017")));
        Grava(m_raiz.path() + QStringLiteral("/saida/pacotes/antigos/PAD_1_2018_B1.zip"), "zip");
        Grava(m_raiz.path() + QStringLiteral("/saida/enviados/2017/PAD_87913452000142_2017_B6.zip"), "danificado");
        QFile danificado(m_raiz.path() + QStringLiteral("/saida/enviados/2017/PAD_87913452000142_2017_B6.zip"));
        QVERIFY(danificado.open(QIODevice::ReadWrite));
        const QDateTime antigo(QDate(2018, 2, 1), QTime(8, 0));
        QVERIFY(danificado.setFileTime(antigo, QFileDevice::FileModificationTime));
        danificado.close();

        const QVector<PacoteArquivado> pacotes = PacotesArquivados(m_saida, SistemaPacote::PAD);
        QStringList vistos;
        for (const PacoteArquivado &p : pacotes)
            vistos << p.ano + QLatin1Char(' ') + p.nome + QLatin1Char(' ') + p.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        QCOMPARE(vistos, QStringList({"2018 PAD_87913452000142_2018_B6_20190219-093000.zip 19/02/2019 09:30:00",
                                      "2018 PAD_87913452000142_2018_B6.zip 10/01/2019 09:30:00",
                                      "2017 PAD_87913452000142_2017_B6.zip 01/02/2018 08:00:00"}));
        QCOMPARE(pacotes.at(0).manifesto.toUtf8(), segundo.manifesto);
        QCOMPARE(pacotes.at(1).manifesto.toUtf8(), primeiro.manifesto);
        QVERIFY2(pacotes.at(2).manifesto.startsWith(QStringLiteral("Não foi possível abrir o pacote ")),
                 qPrintable(pacotes.at(2).manifesto));
        QCOMPARE(pacotes.at(0).caminho, segundo.arquivado);

        const QVector<PacoteArquivado> licitacon = PacotesArquivados(m_saida, SistemaPacote::LicitaCon);
        QCOMPARE(licitacon.size(), 1);
        QCOMPARE(licitacon.first().nome, QStringLiteral("LICITACON_87913452000142_2018_20181231.zip"));
    }
};

QTEST_GUILESS_MAIN(TestePacote)
#include "test_pacote.moc"

#pragma once
// The demo installation's entity locks as the lock tests set them and read them back.
#include "data/Conexao.h"
#include "data/Consulta.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

// Two entities with both locks and no audit code, so that a run repairs them.
inline void PreparaTravas(const QString &banco)
{
    ComConexaoTransitoria(banco, [](QSqlDatabase &db) {
        Consulta q(db);
        q.executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL, TRAVADIARIO = '2018-10-31' "
                                 "WHERE EMPRESA IN (1, 3)"));
    });
}

// EMPRESA TRAVA TRAVADIARIO CODAUDESP, one line per entity.
const QString kTravasAntes = QStringLiteral("1 31/12/2018 31/10/2018 -\n"
                                            "2 31/12/2018 - 2\n"
                                            "3 31/12/2018 31/10/2018 -\n"
                                            "4 31/12/2018 - 4\n"
                                            "5 31/12/2017 31/12/2017 5\n");
const QString kCodigosCorrigidos = QStringLiteral("1 31/12/2018 31/10/2018 1\n"
                                                  "2 31/12/2018 - 2\n"
                                                  "3 31/12/2018 31/10/2018 3\n"
                                                  "4 31/12/2018 - 4\n"
                                                  "5 31/12/2017 31/12/2017 5\n");

inline QString Travas(const QString &banco)
{
    QString r;
    ComConexaoTransitoria(banco, [&](QSqlDatabase &db) {
        Consulta q(db);
        q.abre(QStringLiteral("SELECT EMPRESA, TRAVA, TRAVADIARIO, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"));
        auto campo = [&q](const char *nome) {
            const QString t = q.texto(QLatin1String(nome));
            return t.isEmpty() ? QStringLiteral("-") : t;
        };
        while (q.proxima())
            r += campo("EMPRESA") + QLatin1Char(' ') + campo("TRAVA") + QLatin1Char(' ') + campo("TRAVADIARIO")
                 + QLatin1Char(' ') + campo("CODAUDESP") + QLatin1Char('\n');
    });
    return r;
}

// Reads the run's stderr until the n-th line equal to the marker; false when the run ends first.
inline bool EsperaMarca(QProcess &p, QString &erros, const QString &marca, int vez)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 60000) {
        p.waitForReadyRead(50);
        erros += QString::fromLocal8Bit(p.readAllStandardError());
        if (erros.count(marca + QLatin1Char('\n')) >= vez)
            return true;
        if (p.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

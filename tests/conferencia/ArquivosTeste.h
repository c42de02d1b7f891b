#pragma once
// Court files written byte for byte by the reading tests.
#include <QByteArray>
#include <QFile>
#include <QString>

// The path of the file written into the folder; empty when it could not be written.
inline QString Grava(const QString &pasta, const QString &nome, const QByteArray &conteudo)
{
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        return {};
    return caminho;
}

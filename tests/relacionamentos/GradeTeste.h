#pragma once
// Reading an editable grid as the user sees it, for the editor window tests.
#include "janelas/GradePesquisa.h"
#include "relacionamentos/janelas/GradeEdicao.h"

#include <QStringList>

// A field of the rows the grid shows, in order.
inline QStringList Coluna(GradeEdicao *grade, const QString &campo)
{
    QStringList r;
    for (int i = 0; i < grade->proxy()->rowCount(); ++i)
        r.append(grade->edicao()->valor(grade->proxy()->mapToSource(grade->proxy()->index(i, 0)).row(), campo).toString());
    return r;
}

// The model row whose field holds the value; -1 when none.
inline int Linha(EdicaoGrade *e, const QString &campo, const QString &valor)
{
    for (int i = 0; i < e->rowCount(); ++i)
        if (e->valor(i, campo).toString() == valor)
            return i;
    return -1;
}

#pragma once
// Windows that fit the screen they open on: a 1024 x 700 laptop, or a large screen at 150 %.
#include <QString>

class QWidget;

// When the window is first shown: its size (from its .ui, or with `lembraTamanho` the size the
// user left it at) cut to the free area of its screen, less a title bar, and centred there.
// With `lembraTamanho` the size is kept in TCERSPARAM.INI each time the window closes, under
// `chave` (the window's class name when empty).
void AjustaNaTela(QWidget *janela, bool lembraTamanho = false, const QString &chave = {});

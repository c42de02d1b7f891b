/*
 * Switches every descendant widget of a form between browse and edit mode, by its class and its
 * dynamic properties. findChildren walks the whole tree, so widgets inside group boxes and tabs
 * are included. Each widget is decided on its own, so the order of the children does not matter.
 * Colours go through the palette's Base role, so the look follows the mode as well as the enabled
 * state.
 */
#include "janelas/ModoFormulario.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>

namespace {
int Tag(const QWidget *w)
{
    // A widget without the property gets an invalid QVariant, whose toInt is 0, so untagged
    // widgets behave as tag 0.
    return w->property(kPropriedadeTag).toInt();
}

bool Vinculado(const QWidget *w)
{
    // Only the property's presence counts: any value set under "campo", even an empty text, makes
    // the widget bound.
    return w->property(kPropriedadeCampo).isValid();
}

void Pinta(QWidget *w, const QColor &cor)
{
    QPalette paleta = w->palette();
    // All three colour groups are set, so the colour holds when the window is inactive and when
    // the widget is disabled, as it is while browsing.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, cor);
    // A value shown for reading, not editing, must still be read: the style's greyed text on
    // the grey of browse mode is barely visible.
    paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
    w->setPalette(paleta);
}

QColor CorJanela()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

// An edit or memo of the form itself (not the line edit inside a combo or spin box).
bool EhEdicao(QWidget *w)
{
    // The line edit Qt creates inside an editable combo or spin box is handled through its owner,
    // so it is neither disabled nor emptied separately.
    if (qobject_cast<QLineEdit *>(w))
        return !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

void Limpa(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
}

// Buttons that act on the row being edited.
bool BotaoDaEdicao(const QWidget *w)
{
    static const QStringList nomes = {"BTNOK",     "BTAUX",     "BTNCANCEL", "BTNPESQ1",    "BTNPESQ2",
                                      "BTNPESQ3",  "BTNPESQ4",  "BTNPESQ5",  "BTNPESQ6",    "BTNPESQ7",
                                      "BTNENTIDADE", "SPGRUPO"};
    // Names are compared upper-cased, so "btnOk" matches "BTNOK".
    return nomes.contains(w->objectName().toUpper());
}
} // namespace

QColor CorModoConsulta()
{
    return QColor(232, 232, 232);
}

void ModoConsulta(QWidget *formulario)
{
    for (QWidget *w : formulario->findChildren<QWidget *>()) {
        if (EhEdicao(w)) {
            w->setEnabled(false);
            Pinta(w, CorModoConsulta());
            // An unbound edit holds no field value, so every mode switch empties it.
            if (!Vinculado(w))
                Limpa(w);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // Tag 66 passes this first test and is greyed, then the next test enables it again
            // with the window colour. Tag 99 skips both tests and keeps its state.
            if (Tag(c) != 99) {
                c->setEnabled(false);
                Pinta(c, CorModoConsulta());
            }
            if (Tag(c) == 66) {
                c->setEnabled(true);
                Pinta(c, CorJanela());
            }
        } else if (qobject_cast<QCheckBox *>(w)) {
            w->setEnabled(false);
        } else if (qobject_cast<QToolButton *>(w)) {
            if (Tag(w) == 99)
                w->setEnabled(true);
        } else if (qobject_cast<QPushButton *>(w)) {
            // Untagged push buttons are enabled while browsing.
            w->setEnabled(Tag(w) != 66 && Tag(w) != 55);
        }
    }
}

void ModoEdicao(QWidget *formulario)
{
    for (QWidget *w : formulario->findChildren<QWidget *>()) {
        if (EhEdicao(w)) {
            w->setEnabled(true);
            Pinta(w, CorJanela());
            if (!Vinculado(w))
                Limpa(w);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (Tag(c) == 66) {
                c->setEnabled(false);
                Pinta(c, CorModoConsulta());
            } else if (Tag(c) != 99) {
                c->setEnabled(true);
                Pinta(c, CorJanela());
            }
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QToolButton *>(w)) {
            w->setEnabled(true);
        } else if (qobject_cast<QPushButton *>(w)) {
            const bool daEdicao = BotaoDaEdicao(w);
            // For example, an untagged BTNOK is enabled and BTNOK tagged 2 is disabled. Another
            // untagged button is disabled, and one tagged 2 is enabled.
            w->setEnabled(daEdicao ? Tag(w) != 2 : Tag(w) == 2);
            // This runs after the name rule, so tags 3 and 66 override it.
            if (Tag(w) == 3 || Tag(w) == 66)
                w->setEnabled(true);
        }
    }
}

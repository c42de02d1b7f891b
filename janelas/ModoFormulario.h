#pragma once
// Browsing and editing modes of a register window: which of its widgets the user may use.
// A widget bound to a field carries the dynamic property "campo" (the field's name); the
// property "tag" (an integer) marks exceptions to the rules:
// - bound edits and memos: disabled and grey while browsing, enabled while editing;
// - other edits and memos: the same, and emptied in both modes;
// - combo boxes: tag 99 left alone; tag 66 enabled while browsing and disabled while editing;
// - check boxes: disabled while browsing, enabled while editing;
// - tool buttons: tag 99 enabled while browsing; all enabled while editing;
// - push buttons: enabled while browsing unless tagged 66 or 55; while editing, the confirm,
//   cancel and search buttons (by name) are enabled unless tagged 2, the others disabled
//   unless tagged 2; tags 3 and 66 always enable.
#include <QColor>

class QWidget;

inline const char *const kPropriedadeCampo = "campo";
inline const char *const kPropriedadeTag = "tag";

// The colour of an edit the user cannot change now.
QColor CorModoConsulta();

void ModoConsulta(QWidget *formulario);
void ModoEdicao(QWidget *formulario);

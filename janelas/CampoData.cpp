#include "janelas/CampoData.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");
} // namespace

CampoData::CampoData(QWidget *pai) : QLineEdit(pai)
{
    // Digits only, the slashes in place: typing fills the date from its first digit.
    setInputMask(QStringLiteral("00/00/0000;_"));
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 48);
    QAction *calendario = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), TrailingPosition);
    calendario->setObjectName(QStringLiteral("acaoCalendario"));
    calendario->setToolTip(QStringLiteral("Escolher a data no calendário"));
    connect(calendario, &QAction::triggered, this, &CampoData::abreCalendario);
}

QDate CampoData::date() const
{
    return QDate::fromString(text(), kFormato);
}

void CampoData::setDate(const QDate &data)
{
    if (data.isValid())
        setText(data.toString(kFormato));
    else
        clear();
}

void CampoData::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

bool CampoData::vazio() const
{
    // The mask's separators remain in an empty box.
    return text().remove(QLatin1Char('/')).trimmed().isEmpty();
}

void CampoData::abreCalendario()
{
    auto *popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendario = new QCalendarWidget(popup);
    calendario->setObjectName(QStringLiteral("calendario"));
    layout->addWidget(calendario);
    calendario->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    // A click, or Enter on the day chosen with the keyboard.
    const auto escolhe = [this, popup](const QDate &escolhida) {
        setDate(escolhida);
        popup->close();
    };
    connect(calendario, &QCalendarWidget::clicked, this, escolhe);
    connect(calendario, &QCalendarWidget::activated, this, escolhe);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendario->setFocus();
}

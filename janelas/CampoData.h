#pragma once
// A date typed as the accountant types it, dd/mm/aaaa, taken whole: "31122018" is 31/12/2018
// whatever the box held before (a date box that checks each part as it is typed would keep
// 30/12 from a November date). Empty until a date is typed or picked; the calendar button
// opens on the date typed, or on today.
#include <QDate>
#include <QLineEdit>

class CampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoData(QWidget *pai = nullptr);

    // The date typed; invalid when the box is empty or does not hold a real date.
    QDate date() const;
    // An invalid date empties the box.
    void setDate(const QDate &data);
    // True when nothing has been typed.
    bool vazio() const;

protected:
    // Entering the box selects the whole date: what is typed next replaces it.
    void focusInEvent(QFocusEvent *evento) override;

private:
    void abreCalendario();
};

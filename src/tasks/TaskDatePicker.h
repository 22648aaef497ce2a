// A date picker with a tick box: no tick means no date. The picker keeps a time of day that it
// does not show, so a date ticked on a card carries the time the card was opened.
#pragma once
#include <QDateTime>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateTimeEdit;

class TaskDatePicker : public QWidget
{
    Q_OBJECT

public:
    explicit TaskDatePicker(const QString &name, QWidget *parent = nullptr);

    // The date and time, or nothing without a tick.
    std::optional<QDateTime> value() const;
    // A moment ticks the box and shows it; nothing clears the tick and keeps the shown date.
    void setValue(const std::optional<QDateTime> &value);

    QCheckBox *checkBox() const { return m_check; }
    QDateTimeEdit *editor() const { return m_edit; }

Q_SIGNALS:
    // The user ticked, unticked or changed the date.
    void changed();

private:
    QCheckBox *m_check;
    QDateTimeEdit *m_edit;
};

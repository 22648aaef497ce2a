/*
 * Pairs a tick box with a date editor so they act as one optional date. The editor is enabled only
 * while the box is ticked. changed fires when the tick changes, or when the date changes while
 * ticked.
 */
#include "tasks/TaskDatePicker.h"

#include "common/DateText.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

TaskDatePicker::TaskDatePicker(const QString &name, QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new QDateTimeEdit(this))
{
    setObjectName(name);
    m_check->setObjectName(name + QStringLiteral(".check"));
    m_edit->setObjectName(name + QStringLiteral(".date"));
    m_edit->setDisplayFormat(DateText::ShortDateFormat());
    m_edit->setCalendarPopup(true);
    m_edit->setEnabled(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_check);
    row->addWidget(m_edit, 1);
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_edit->setEnabled(on);
        emit changed();
    });
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // Date changes in an unticked editor do not change the value, so they are not reported.
        if (m_check->isChecked())
            emit changed();
    });
}

std::optional<QDateTime> TaskDatePicker::value() const
{
    if (!m_check->isChecked())
        return std::nullopt;
    return m_edit->dateTime();
}

void TaskDatePicker::setValue(const std::optional<QDateTime> &value)
{
    // Blocking both children keeps a set made in code from emitting changed and from toggling
    // through the lambda.
    const QSignalBlocker blockCheck(m_check);
    const QSignalBlocker blockEdit(m_edit);
    if (value)
        m_edit->setDateTime(*value);
    m_check->setChecked(value.has_value());
    m_edit->setEnabled(value.has_value());
}

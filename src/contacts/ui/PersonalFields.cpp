/*
 * Builds and fills the personal-field grid: each row's three line edits sit on a panel inside a
 * fixed clipping back, and the scroll bar moves the panel 50 twips a step. AddRow appends a row
 * and grows the panel, SizeScrollBar derives the bar's range from the panel's height, and Load and
 * Save copy rows from and to tab_contactPersonalField.
 */
#include "contacts/ui/PersonalFields.h"

#include "platform/ArchiveQuery.h"
#include "platform/ui/UiHelpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <cmath>

namespace {

// Design sizes in twips: rows 250 apart, 285 high; one scroll step moves the rows by 50.
constexpr int kBackWidth = 7815;
constexpr int kBackHeight = 2655;
constexpr int kFirstTop = 120;
constexpr int kRowPitch = 250;
constexpr int kRowHeight = 285;
constexpr int kScrollStep = 50;
constexpr int kDesignTop = -60;

QString Indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

PersonalFields::PersonalFields(QWidget *parent)
    : QWidget(parent)
{
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("picPersonalFieldBack"));
    m_back->setFixedSize(TwipsToPixels(kBackWidth), TwipsToPixels(kBackHeight));
    m_panel = new QWidget(m_back);
    m_panel->setObjectName(QStringLiteral("picPersonalField"));
    m_panel->setGeometry(TwipsRect(0, kDesignTop, kBackWidth, 2415));
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScrollExtraField"));
    m_scroll->setFixedSize(TwipsToPixels(255), TwipsToPixels(kBackHeight));
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, &PersonalFields::Scroll);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addWidget(m_scroll);
    row->addStretch(1);
    // The grid is never empty, even before InitPersonalFields runs.
    AddRow();   // row 0 belongs to the design
}

void PersonalFields::AddRow()
{
    const int i = rowCount();
    const int top = kFirstTop + kRowPitch * i;
    auto *counter = new QLineEdit(QString::number(i + 1), m_panel);
    counter->setObjectName(Indexed("txtPersonalFieldCounter", i));
    counter->setGeometry(TwipsRect(0, top, 615, kRowHeight));
    counter->setEnabled(false);
    counter->setAlignment(Qt::AlignRight);
    auto *name = new QLineEdit(m_panel);
    name->setObjectName(Indexed("txtPersonalName", i));
    name->setGeometry(TwipsRect(600, top, 1935, kRowHeight));
    name->setMaxLength(50);
    QPalette tooltip = name->palette();
    tooltip.setColor(QPalette::Base, tooltip.color(QPalette::ToolTipBase));
    name->setPalette(tooltip);
    auto *value = new QLineEdit(m_panel);
    value->setObjectName(Indexed("txtPersonalValue", i));
    value->setGeometry(TwipsRect(2520, top, 5175, kRowHeight));
    value->setMaxLength(255);
    for (QLineEdit *box : {counter, name, value})
        box->show();
    m_counters << counter;
    m_names << name;
    m_values << value;
    if (i > 0) {
        // The panel ends 350 twips below the new row's top, while row 0 keeps the designed 2415.
        // With 10 rows, the last row starts at 120 + 250·9 = 2370 and the panel is 2720 twips
        // high.
        m_panelHeight = top + 350;
        m_panel->resize(m_panel->width(), TwipsToPixels(m_panelHeight));
    }
}

void PersonalFields::SizeScrollBar()
{
    // The steps are the panel's overhang below the 2655-twip back, in 50-twip steps, rounded. 2720
    // twips give 1.3, so a maximum of 1; a shorter panel gives 0.
    const double steps = double(m_panelHeight - kBackHeight) / kScrollStep;
    m_scroll->setMaximum(std::max(0, int(std::lround(steps))));
}

void PersonalFields::Scroll(int value)
{
    m_panel->move(0, TwipsToPixels(-kScrollStep * value));
}

void PersonalFields::InitPersonalFields(qint32 maxPersonalFields)
{
    // A setting of 0 or less still builds one row. Rows already present are never removed, so a
    // smaller setting leaves the extra rows.
    const int rows = std::clamp<qint32>(maxPersonalFields, 1, kMaxEmptyRows);
    while (rowCount() < rows)
        AddRow();
    SizeScrollBar();
}

void PersonalFields::Clear()
{
    for (int i = 0; i < rowCount(); ++i) {
        m_names[i]->clear();
        m_values[i]->clear();
    }
}

void PersonalFields::Load(qint64 contactId)
{
    Clear();
    ArchiveConnection cn;
    ArchiveQuery q(cn,
                   QStringLiteral("SELECT name, content FROM tab_contactPersonalField WHERE contactID = ? "
                                  "ORDER BY contactPersonalFieldID"),
                   {contactId});
    int k = 0;
    for (; q.next(); ++k) {
        // At most one row is added per record, so every stored pair gets a row; the rows left over
        // stay empty from Clear.
        if (k == rowCount())
            AddRow();
        m_names[k]->setText(q.value(0).toString());
        m_values[k]->setText(q.value(1).toString());
    }
    SizeScrollBar();
}

void PersonalFields::Save(const ArchiveConnection &cn, qint64 contactId) const
{
    // All the contact's pairs are deleted and the named rows written anew, in grid order.
    ArchiveExec(cn, QStringLiteral("DELETE FROM tab_contactPersonalField WHERE contactID = ?"), {contactId});
    for (int i = 0; i < rowCount(); ++i) {
        // A row whose name is blank or only spaces is dropped together with its value, even when
        // the value holds text.
        if (m_names[i]->text().trimmed().isEmpty())
            continue;
        ArchiveExec(cn, QStringLiteral("INSERT INTO tab_contactPersonalField (contactID, name, content) VALUES (?, ?, ?)"),
                    {contactId, m_names[i]->text(), m_values[i]->text()});
    }
}

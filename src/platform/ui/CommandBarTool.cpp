/*
 * Each tool placement keeps its caption, hint, enabled and checked state in fields, and passes
 * every change on to the Qt objects the band has given it. The band gives it a QAction through
 * setPlacement and, for combo, text box, label or host tools, the widget built by makeWidget.
 * Until those arrive, the caption, hint, enabled and checked setters only record values, and
 * setPlacement and makeWidget apply the recorded values. A click on a command action passes
 * through onTriggered, which restores the recorded check before emitting clicked. The combo
 * methods reach the QComboBox only through requireCombo, which throws for any other kind.
 */
#include "platform/ui/CommandBarTool.h"

#include "platform/QvError.h"
#include "platform/ui/ControlHostFrame.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CommandBarTool::CommandBarTool(const QString &band, const CommandBarToolDef &def, QObject *parent)
    : QObject(parent), m_band(band), m_name(def.name),
      m_kind(def.name == kSeparatorToolName ? ToolKind::Separator : def.kind), m_opens(def.opens),
      m_caption(def.caption), m_hint(def.hint), m_enabled(def.enabled), m_checked(def.checked)
{
    // The QObject carries the same "<band>.<tool>" name as its action and widget, so band "Band"
    // and tool "Save" give "Band.Save".
    setObjectName(objectNameFor());
}

QString CommandBarTool::objectNameFor(const QString &suffix) const
{
    return m_band + QLatin1Char('.') + m_name + suffix;
}

QAction *CommandBarTool::action() const
{
    return m_action;
}

QWidget *CommandBarTool::widget() const
{
    return m_widget;
}

QComboBox *CommandBarTool::comboBox() const
{
    return m_combo;
}

QLineEdit *CommandBarTool::lineEdit() const
{
    return m_edit;
}

// Buttons and separators return nullptr because the band shows them through their action. A combo
// or text box gets a container with a caption label before its editor, while a label or control
// host is the widget itself. The name and tip go on the shown part, but enabling goes on m_widget
// so that a container disables its caption too.
QWidget *CommandBarTool::makeWidget(QWidget *parent)
{
    QWidget *shown = nullptr;
    switch (m_kind) {
    case ToolKind::Combo:
    case ToolKind::TextBox: {
        auto *box = new QWidget(parent);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        m_captionLabel = new QLabel(m_caption, box);
        m_captionLabel->setTextFormat(Qt::PlainText);
        m_captionLabel->setObjectName(objectNameFor(QStringLiteral(".caption")));
        row->addWidget(m_captionLabel);
        if (m_kind == ToolKind::Combo) {
            m_combo = new QComboBox(box);
            // The combo grows to fit its widest entry but never below twelve characters, so an
            // empty combo still has room.
            m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            m_combo->setMinimumContentsLength(12);
            // Only a user's choice emits activated, so the signal carries just the tool name, and
            // handlers read the choice through selectedIndex or selectedItemData.
            connect(m_combo, &QComboBox::activated, this, [this] { emit comboActivated(m_name); });
            shown = m_combo;
        } else {
            m_edit = new QLineEdit(box);
            m_edit->setMinimumWidth(100);
            shown = m_edit;
        }
        // The buddy lets a mnemonic in the caption move focus to the editor.
        m_captionLabel->setBuddy(shown);
        row->addWidget(shown);
        m_widget = box;
        break;
    }
    case ToolKind::Label:
        // A label tool (the status band's above all) shows texts of the sections: plain text.
        m_label = new QLabel(m_caption, parent);
        m_label->setTextFormat(Qt::PlainText);
        m_widget = shown = m_label;
        break;
    case ToolKind::ControlHost:
        m_widget = shown = new ControlHostFrame(parent);
        break;
    case ToolKind::Button:
    case ToolKind::Separator:
        return nullptr;
    }
    shown->setObjectName(objectNameFor());
    shown->setToolTip(m_hint);
    m_widget->setEnabled(m_enabled);
    return m_widget;
}

// m_action is replaced even by a null action. A widget given here, such as a band's tool button,
// becomes m_widget only when makeWidget built none, so a combo keeps its container as the widget
// that enabling acts on. Only buttons take text, tips, enabled and check from the action.
void CommandBarTool::setPlacement(QAction *action, QWidget *widget)
{
    m_action = action;
    if (widget && !m_widget)
        m_widget = widget;
    if (widget)
        widget->setObjectName(objectNameFor());
    if (!action)
        return;
    action->setObjectName(objectNameFor());
    if (m_kind == ToolKind::Separator) {
        action->setSeparator(true);
        return;
    }
    if (m_kind != ToolKind::Button)
        return;
    action->setText(m_caption);
    action->setToolTip(m_hint);   // an empty tip shows the caption
    action->setStatusTip(m_hint);
    action->setEnabled(m_enabled);
    // A check is set up only when the definition asks for one, so plain commands stay
    // non-checkable until setChecked is called.
    if (m_checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    // Menu titles and sub-menus open their band and must not report clicked, so they get no
    // triggered connection.
    if (!opensBand())
        connect(action, &QAction::triggered, this, &CommandBarTool::onTriggered);
}

void CommandBarTool::onTriggered()
{
    // The checked state is the program's record (a view tool's check mirrors its band): a click
    // reports the command and leaves the check for the handler to set.
    if (m_action && m_action->isCheckable() && m_action->isChecked() != m_checked)
        m_action->setChecked(m_checked);
    // For example, a checked view tool is clicked: Qt unchecks the action, the lines above check
    // it again, and the tool stays checked until the handler calls setChecked(false).
    emit clicked(m_name);
}

void CommandBarTool::trigger()
{
    // This goes through QAction::trigger, so a programmatic trigger takes the same onTriggered
    // path as a user's click, check restoring included.
    if (m_kind == ToolKind::Button && m_action && m_enabled && !opensBand())
        m_action->trigger();
}

void CommandBarTool::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_kind == ToolKind::Button && m_action)
        m_action->setText(caption);
    // A combo, text box or label shows its caption in a label widget rather than in an action, so
    // each place that exists is updated.
    if (m_captionLabel)
        m_captionLabel->setText(caption);
    if (m_label)
        m_label->setText(caption);
}

void CommandBarTool::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_kind == ToolKind::Button && m_action) {
        m_action->setToolTip(hint);
        m_action->setStatusTip(hint);
    }
    // The tip goes on the editor, where makeWidget put it, rather than on the container. Labels
    // and host frames carry it on the widget itself, and a button's tool button takes its tip from
    // the action.
    if (m_combo)
        m_combo->setToolTip(hint);
    else if (m_edit)
        m_edit->setToolTip(hint);
    else if (m_kind != ToolKind::Button && m_widget)
        m_widget->setToolTip(hint);
}

void CommandBarTool::setIcon(const QIcon &icon)
{
    if (m_kind == ToolKind::Button && m_action)
        m_action->setIcon(icon);
}

void CommandBarTool::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_action)
        m_action->setEnabled(enabled);
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void CommandBarTool::setChecked(bool checked)
{
    m_checked = checked;
    // The first setChecked makes a button checkable, even setChecked(false), so it keeps showing a
    // check state from then on.
    if (m_kind == ToolKind::Button && m_action) {
        m_action->setCheckable(true);
        m_action->setChecked(checked);
    }
}

QString CommandBarTool::text() const
{
    if (m_combo)
        return m_combo->currentText();
    if (m_edit)
        return m_edit->text();
    // For labels and buttons this is only what setText stored, separate from the caption.
    return m_text;
}

void CommandBarTool::setText(const QString &text)
{
    if (m_combo)
        m_combo->setCurrentIndex(m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    else if (m_edit)
        m_edit->setText(text);
    else
        m_text = text;
}

// m_combo exists only once makeWidget has run for a combo tool, so a combo that is not yet placed
// throws as well.
QComboBox *CommandBarTool::requireCombo() const
{
    if (!m_combo)
        throw QvError(QStringLiteral("Lo strumento %1 non è una casella combinata").arg(objectName()));
    return m_combo;
}

void CommandBarTool::clear()
{
    requireCombo()->clear();
}

void CommandBarTool::addItem(const QString &text, int itemData)
{
    requireCombo()->addItem(text, itemData);
}

int CommandBarTool::count() const
{
    return requireCombo()->count();
}

int CommandBarTool::selectedIndex() const
{
    return requireCombo()->currentIndex();
}

void CommandBarTool::setSelectedIndex(int index)
{
    QComboBox *combo = requireCombo();
    // -1 is accepted and clears the selection; with 3 entries, -1 through 2 pass and 3 throws.
    if (index < -1 || index >= combo->count())
        throw QvError(QStringLiteral("Indice non valido: %1").arg(index));
    combo->setCurrentIndex(index);
}

int CommandBarTool::itemData(int index) const
{
    QComboBox *combo = requireCombo();
    if (index < 0 || index >= combo->count())
        throw QvError(QStringLiteral("Indice non valido: %1").arg(index));
    // addItem stores the data as an int QVariant, so toInt gives it back unchanged.
    return combo->itemData(index).toInt();
}

int CommandBarTool::selectedItemData() const
{
    // With nothing selected, selectedIndex gives -1, which itemData rejects by throwing.
    return itemData(selectedIndex());
}

void CommandBarTool::attach(QWidget *control)
{
    // Only a control-host tool's m_widget is a ControlHostFrame, so the cast also fails for a tool
    // that is not yet placed.
    auto *frame = dynamic_cast<ControlHostFrame *>(m_widget.data());
    if (!frame)
        throw QvError(QStringLiteral("Lo strumento %1 non può ospitare un controllo").arg(objectName()));
    frame->attach(control);
}

QWidget *CommandBarTool::attached() const
{
    auto *frame = dynamic_cast<ControlHostFrame *>(m_widget.data());
    // Any other kind, or a tool that is not yet placed, reports no control.
    return frame ? frame->control() : nullptr;
}

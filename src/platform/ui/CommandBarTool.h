// One placement of a tool on a band of a command bar. The same tool name may stand on several
// bands; each placement keeps its own caption, hint, enabled and checked state.
//
// Object names: the placement's QAction and its widget (tool button, combo box, line edit, label
// or host frame) are named "<band>.<tool>"; the caption shown before a combo or text box is
// "<band>.<tool>.caption". Tools of a status band or side bar that are not buttons have no action.
#pragma once
#include "platform/ui/CommandBarDef.h"

#include <QObject>
#include <QPointer>

class QAction;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QWidget;

class CommandBarTool : public QObject
{
    Q_OBJECT

public:
    QString name() const { return m_name; }
    QString bandName() const { return m_band; }
    ToolKind kind() const { return m_kind; }
    // A menu title or sub-menu tool: it opens a band and runs no command.
    bool opensBand() const { return !m_opens.isEmpty(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    // A button's picture; other kinds show none.
    void setIcon(const QIcon &icon);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    // What a user's click does: emits clicked(name). Nothing for a disabled tool, a separator,
    // a menu title or a tool that is not a button.
    void trigger();

    // Combo and text box: the shown text. Setting a combo's text selects the first entry with
    // exactly that text, or no entry when none has it. Other kinds only keep the text.
    QString text() const;
    void setText(const QString &text);

    // Combo only. Filling or selecting by code never emits comboActivated. A tool of another
    // kind, or an index out of range, throws QvError.
    void clear();
    void addItem(const QString &text, int itemData);
    int count() const;
    int selectedIndex() const;   // -1 when no entry is selected
    void setSelectedIndex(int index);
    int itemData(int index) const;
    int selectedItemData() const;

    // Control host only: shows control in the tool's place. Attaching the control already shown
    // does nothing. While hosted the control is a child of the host, but it keeps its owner:
    // it is deleted when the widget that was its parent at attach time is destroyed, and it goes
    // back to that widget (hidden) when another control takes its place or the bar goes away.
    // A control attached without a parent belongs to the host from then on. Attaching nothing
    // empties the place.
    void attach(QWidget *control);
    QWidget *attached() const;

    QAction *action() const;
    QWidget *widget() const;
    QComboBox *comboBox() const;
    QLineEdit *lineEdit() const;

Q_SIGNALS:
    void clicked(const QString &toolName);
    void comboActivated(const QString &toolName);

private:
    friend class CommandBarBand;
    CommandBarTool(const QString &band, const CommandBarToolDef &def, QObject *parent);
    // Makes the editing or display widget of a non-button tool (the band places it).
    QWidget *makeWidget(QWidget *parent);
    // The band gives the tool its QAction and, where the band shows one, its tool button.
    void setPlacement(QAction *action, QWidget *widget);
    void onTriggered();
    QString objectNameFor(const QString &suffix = QString()) const;
    QComboBox *requireCombo() const;

    QString m_band;
    QString m_name;
    ToolKind m_kind;
    QString m_opens;
    QString m_caption;
    QString m_hint;
    QString m_text;
    bool m_enabled = true;
    bool m_checked = false;
    QPointer<QAction> m_action;
    QPointer<QWidget> m_widget;
    QPointer<QLabel> m_captionLabel;
    QPointer<QComboBox> m_combo;
    QPointer<QLineEdit> m_edit;
    QPointer<QLabel> m_label;
};

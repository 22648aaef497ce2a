// "Selezione colonne": which fields the contact list shows, in which order and how wide. It reads
// the five column lists of the settings when it opens; OK writes the visible names, their
// captions and the widths of every field, then has the contact list rebuild itself. Nothing is
// stored before OK; Annulla and Esc leave the settings as they were.
#pragma once
#include "contacts/ui/ContactColumns.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmContactColumns : public Form
{
    Q_OBJECT

public:
    frmContactColumns();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Direction { Up, Down };

    QTreeWidgetItem *addEntry(const QString &caption, const QString &field, int width, bool shown, int at = -1);
    QTreeWidgetItem *selectedEntry() const;
    int ReadColumnWidth(const QString &fieldName);
    int ReadWidthFromListView(const QString &fieldName);
    void MoveColumnItem(Direction direction);

    void lvwColumns_ItemClick();
    void txtColumnWidth_Change();
    void cmdShow_Click();
    void cmdHide_Click();
    void cmdOK_Click();

    ContactColumns::Settings m_settings;

    QLabel *lblHelp = nullptr;
    QTreeWidget *lvwColumns = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDown = nullptr;
    QPushButton *cmdShow = nullptr;
    QPushButton *cmdHide = nullptr;
    QLabel *lblColumnWidth = nullptr;
    QLineEdit *txtColumnWidth = nullptr;
    QLabel *lblColumnWidth2 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
};

// "Note supplementari": the note of one linked contact of the task card, edited in place in the
// card's list row. The note reaches the archive with the card's next save.
#pragma once
#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

class frmTaskContactDetail : public Form
{
    Q_OBJECT

public:
    frmTaskContactDetail();

    // Shows the dialog modally over owner for the row; OK writes the note into noteColumn.
    static void Edit(QTreeWidgetItem *row, int noteColumn, QWidget *owner);

    static constexpr int MaxNoteLength = 255;

    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void Form_Load() override;

private:
    void LoadDetail();
    void cmdOK_Click();

    QTreeWidgetItem *m_row = nullptr;
    int m_noteColumn = 0;
};

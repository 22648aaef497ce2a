// "Note": the notes section view. Every note is an icon of its colour labelled with its text;
// new, open, delete and the colour commands come from the main window's command bar.
#pragma once
#include "platform/ui/Form.h"

#include <QHash>
#include <QIcon>
#include <QPoint>

class QLabel;
class QListWidget;
class QListWidgetItem;

class frmNoteList : public Form
{
    Q_OBJECT

public:
    frmNoteList();

    bool isMdiChild() const override { return true; }

    void Form_Resize();
    void MakeLvwContents();
    void NewNote();
    void ModifyNote();
    void DeleteNote();
    void SetColor(const QString &strColor);

    QListWidget *List() const { return lvwNote; }

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowNotes(const QString &sql);
    void lvwNote_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwNote_DblClick();
    // Enter opens the selected note, Delete deletes the selected notes; true when taken.
    bool lvwNote_KeyDown(int key);
    void setPopUpTools(bool itemThere);
    QListWidgetItem *selectedItem() const;

    QLabel *imgFolderName = nullptr;
    QLabel *lblFolderName = nullptr;
    QLabel *picFolder = nullptr;
    QListWidget *lvwNote = nullptr;
    QHash<QString, QIcon> imlLargeIcons;
    QHash<QString, QIcon> imlSmallIcons;
    QPoint m_release{-1, -1};   // where the last mouse button went up over the list
};

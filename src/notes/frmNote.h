// The note window: opens the note gobjNote names (or a new one), and saves the note whenever it
// closes, by Esc or by its close box, unless its text is empty or only blanks.
#pragma once
#include "platform/Form.h"

class QLabel;
class QPlainTextEdit;
class QStatusBar;

class frmNote : public Form
{
    Q_OBJECT

public:
    frmNote();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadNoteFields();
    // Copies the typed text and the closing moment into gobjNote; false writes nothing.
    bool Validate();

    QPlainTextEdit *txtContent = nullptr;
    QStatusBar *sbNote = nullptr;
    QLabel *m_datePanel = nullptr;
};

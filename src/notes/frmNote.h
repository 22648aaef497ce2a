// The note window: opens the note gobjNote names (or a new one), and saves the note whenever it
// closes, by Esc or by its close box, unless its text is empty or only blanks. A save that fails
// keeps the window open with its text, so that nothing typed is lost.
#pragma once
#include "platform/ui/Form.h"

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
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadNoteFields();
    // Copies the typed text and the closing moment into gobjNote; false writes nothing.
    bool Validate();
    // Writes the note (nothing for an empty text) and rebuilds the notes list; false when the
    // archive refused it, after its box.
    bool SaveNote();

    QPlainTextEdit *txtContent = nullptr;
    QStatusBar *sbNote = nullptr;
    QLabel *m_datePanel = nullptr;
    bool m_saved = false;
};

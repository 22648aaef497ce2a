// The message viewer: one message of the mailbox, the remote list's selected row (downloaded
// in this session, from memory) or the local list's selected row (from tab_pop3). Shows the
// identifier, sender, recipients, copy recipients and the body as plain text; a remote message
// with attachment files offers the button that lists them. Shown modally; closing unloads it,
// so each showing loads the selection anew.
#pragma once
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class frmPop3Email : public Form
{
    Q_OBJECT

public:
    frmPop3Email();

    // Set by the opener before the window loads: yes for the remote list's row.
    bool IsRemote = false;

    // Shows the viewer modally for the remote list's selected row (remote) or the local list's.
    static void ShowModalFor(bool remote);

    bool LoadFromDisk(qint64 Pop3ID);
    void cmdAttach_Click();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *picEmail = nullptr;
    QGroupBox *fraEmail = nullptr;
    QLineEdit *txtID = nullptr;
    QLineEdit *txtFrom = nullptr;
    QLineEdit *txtTo = nullptr;
    QLineEdit *txtCC = nullptr;
    QPushButton *cmdAttach = nullptr;
    QTextEdit *rtfEmail = nullptr;
    QString m_attachmentList;   // of the shown remote message
};

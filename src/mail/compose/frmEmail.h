// The composer: one stored outgoing message at a time (subject, sender, recipients, plain or
// HTML body, attachments, send options). A modeless top-level window, opened maximised, one at
// a time; its openers (ComposerOpener) set the folder and the message before it loads.
//
// Other windows and the send code reach the public variables and controls below by name: the
// pickers write txtTo, txtFrom and txtFromName, the editing tools work on webEditor, the send
// run reads the fields and the options and uses poSendMail.
#pragma once
#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

class CommandBar;
class HtmlDesignView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTextEdit;
class QTreeWidget;
class QsciScintillaBase;
class QWidget;
class clsSendMail;
struct EmailRecord;

class frmEmail : public Form
{
    Q_OBJECT

public:
    frmEmail();
    ~frmEmail() override;

    // Public variables.
    qint64 lngEmailID = 0;
    qint64 lngFolderID = 0;
    bool IsModified = false;
    bool bSendInProgress = false;
    bool bAbortedByUser = false;
    bool blnSendResult = false;
    clsSendMail *poSendMail = nullptr;
    QString strLogFile;
    bool blnQuickSend = false;
    QString strAttachList;
    QStringList colRecipients;
    QStringList colSent;

    // The message record.
    void LoadEmail(qint64 id);
    void cmdSave();
    bool CreateEmail();
    bool UpdateEmail(qint64 id, bool blnAfterSend);
    // True once the message is stored (opened existing, or saved once).
    bool IsExistingMessage() const { return m_existing; }

    // The body as a save stores it and a send sends it: the plain text, or the HTML document.
    // While "Sorgente" is showing, its text is pushed into the design view first, so what was
    // typed there is never lost.
    QString BodyForSend();
    bool IsHtml() const;
    // The attachment paths in list order, joined by ";".
    QString AttachList() const;

    // Body views.
    void optEmailType_Click(int index);
    void TabStrip1_Click();
    // False when the file could not be written (the box has told why).
    bool PersistHTML(const QString &text, const QString &fileName);
    QString GetScintillaText();
    void cmdHTMLedit_Click();
    void cmdHTMLpreview_Click();
    void cmdEmailEditor_Click();
    void FileImportMessage();
    static QString ParseHTML(const QString &text);
    static QString ToHTML(QTextEdit *box);

    // Attachments and sender fields.
    void MakeLvwColumns();
    void mnuAttachInsert();
    void mnuAttachDelete();
    void lvwAttach_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwAttach_KeyDown(int keyCode);
    void cmdFrom_Click();
    void cmdFromName_Click();
    void cmdTo_Click();
    void ViewLastLog();
    // The open dialog's answer: one path, or the folder and the chosen names separated by NULs.
    static QStringList SplitDialogFiles(const QString &answer);

    // Sending (frmEmailSend.cpp).
    void SendMail();
    void chkEmailInterval_Click();
    void chkBcc_Click();

    void ABEmail_ToolClick(const QString &tool);
    // Esc (27) closes the composer through its close question.
    void Form_KeyPress(int keyAscii);
    void txtSubject_Change();
    void txtBody_Change();
    CommandBar *ABEmail() const { return m_bar; }
    void Form_Resize();

    // Controls.
    QRadioButton *optEmailType[2] = {nullptr, nullptr};
    QCheckBox *chkBcc = nullptr;
    QCheckBox *chkEmailInterval = nullptr;
    QLineEdit *txtEmailInterval = nullptr;
    QCheckBox *chkConfermaRicezione = nullptr;
    QCheckBox *chkSMTPauth = nullptr;
    QLabel *lblSubject = nullptr;
    QLineEdit *txtSubject = nullptr;
    QPushButton *cmdFromName = nullptr;
    QLineEdit *txtFromName = nullptr;
    QPushButton *cmdFrom = nullptr;
    QLineEdit *txtFrom = nullptr;
    QPushButton *cmdTo = nullptr;
    QLineEdit *txtTo = nullptr;
    QLabel *lblAttach = nullptr;
    QTreeWidget *lvwAttach = nullptr;
    QGroupBox *fraBcc = nullptr;
    QLabel *lblBccName = nullptr;
    QLineEdit *txtBccName = nullptr;
    QLabel *lblBccEmail = nullptr;
    QLineEdit *txtBccEmail = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QPushButton *cmdHTMLpreview = nullptr;
    QPushButton *cmdHTMLedit = nullptr;
    QPushButton *cmdEmailEditor = nullptr;
    QWidget *picContainer[3] = {nullptr, nullptr, nullptr};   // pages 1, 2, 3
    QTextEdit *txtBody = nullptr;
    HtmlDesignView *webEditor = nullptr;
    QWidget *rtfHTMLSource = nullptr;

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildCommandBar();
    void CreateDesignView();
    void SetUpSourceView();
    void FinishSourceView();
    void FitSourceEditor();
    QWidget *DesignWidget() const;
    bool HasSourceEditor() const;
    void LoadHtmlBody(const QString &html);
    void SetScintillaText(const QString &text);
    // The source editor holds the text last set, unchanged by the user since.
    bool SourceUnchanged() const;
    // The design view's document as stored: the text it was given while nobody edited it.
    QString DesignHtml();
    void NavigateDesign(const QString &html);
    void ShowBodyTab(bool design);
    void SetToolEnabled(const QString &band, const QString &tool, bool enabled);
    void ShowAttachCount();
    void RefreshOutbox();
    // The message as the fields hold it; builds strAttachList on the way.
    EmailRecord RecordFromFields();
    void AddAttachRow(const QString &path);

    CommandBar *m_bar = nullptr;
    bool m_existing = false;
    int m_lastTab = 0;              // the body tab shown last: 0 none, 1 "HTML", 2 "Sorgente"
    QString m_sourceText;           // the source text while there is no source editor, else the last set
    QPointer<QsciScintillaBase> m_sourceEditor;  // the source editor that was given it
    QString m_designText;           // what the design view was last given
    bool m_designEdited = false;    // the user edited the design view since
    bool m_loading = false;
    bool m_settingViews = false;    // a body view is being given the text of another
};

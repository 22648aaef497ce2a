// The mailbox section: the upper pane shows the account frame (counters, connection status, the
// protocol terminal txtTerminal) over the remote list lvwRemote of the messages on the POP3
// server; the lower pane (folder tree tvwPop3, local list lvwLocal) is built and filled at load
// but stays hidden. The commands live in band barPop3 and the pop-ups of the main command bar;
// the main window's dispatch calls the public procedures below by tool name.
//
// The window is split over several files: frmPop3List.cpp (load, accounts, keys, local open),
// frmPop3ListLayout.cpp (layout and splitters), frmPop3ListRemote.cpp (remote list commands),
// frmPop3ListSession.cpp (the POP3 dialogue) and frmPop3ListLocal.cpp (local store and folders).
#pragma once
#include "mail/pop3/engine/CMessages.h"
#include "platform/ui/Form.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

class Pop3Session;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSslSocket;
class QTreeWidget;
class QTreeWidgetItem;

class frmPop3List : public Form
{
    Q_OBJECT

public:
    frmPop3List();
    ~frmPop3List() override;

    bool isMdiChild() const override { return true; }

    // Band barPop3: the account combo and the account's login. Both touch only the main command
    // bar, so they work whether or not the window is loaded and never load it.
    static void InitAccountCombo();
    static void LoadAccountDetails(qint64 AccountID);

    // The POP3 dialogue (frmPop3ListSession.cpp).
    void Connect();
    void Disconnect();
    void Abort();
    void RemoteDownloadSelected();
    void RemoteDeleteSelected();
    void RemoteDeleteChecked();
    QString Get_After_Seperator(const QString &strString, qint32 intNthOccurance, const QString &strSeperator) const;

    // The remote list's commands (frmPop3ListRemote.cpp).
    void RemoteEmailDetail();
    void RemoteCheckSelected();
    void RemoteDeCheckSelected();
    void RemoteEmailCopy();
    void RemoteEmailCut();
    void NewContactFromSender();
    void Pop3RemoteFilter();

    // Local messages and folders (frmPop3ListLocal.cpp), except LocalEmailOpen.
    void NewFolder();
    void ModifyFolder();
    void DeleteFolder();
    void LocalEmailOpen();
    void LocalEmailDelete();
    void LocalEmailPaste();
    qint64 SaveToDisk(qint64 FolderID, const QString &strId);
    qint32 DeleteFromDisk(const QString &strKeys);
    qint32 ChangeCategory(const QString &strKeys, qint64 FolderID);
    void LoadTreeView();
    void OutputChildren(qint64 idParent, QTreeWidgetItem *intIndex);
    void tvwPop3_NodeClick(QTreeWidgetItem *Node);

    // The attachment files of the message being parsed; "" when nothing was written.
    QString PersistAttachmentBase64(const QString &strFileName, QByteArrayView strFileContent);
    QString PersistAttachment(const QString &strFileName, QByteArrayView strFileContent);

    // Events of the lists, as the user's mouse and keys raise them; tests call them directly.
    // Positions are in the list's viewport.
    void lvwRemote_ColumnClick(int column);
    void lvwRemote_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwRemote_DblClick();
    void lvwRemote_KeyDown(int KeyCode);
    void lvwLocal_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void lvwLocal_DblClick();
    void lvwLocal_KeyDown(int KeyCode);

    // Splitter bars; positions within the bar, in pixels.
    void hSplitter_MouseDown();
    void hSplitter_MouseMove(const QPoint &pos);
    void hSplitter_MouseUp();
    void vSplitter_MouseDown();
    void vSplitter_MouseMove(const QPoint &pos);
    void vSplitter_MouseUp();

    QTreeWidget *RemoteList() const { return lvwRemote; }
    QTreeWidget *LocalList() const { return lvwLocal; }
    QTreeWidget *FolderTree() const { return tvwPop3; }
    // The remote list's selected row: the focused one when selected, else the first selected.
    QTreeWidgetItem *SelectedRemoteRow() const;

    // The messages downloaded since the connection was opened; each remote row keeps the key of
    // its own message in here (RemoteRows::MessageKey).
    CMessages m_colMessages;
    // The tags remembered by the last copy: ", " before each, the first comma cut off.
    QString strCopiedMessageIDs;
    // The last mouse release over either list or the tree, in that control's coordinates.
    float sngMouseX = 0;
    float sngMouseY = 0;
    bool blnLocalDrag = false;

    // --- session ---
    // (frmPop3ListSession.cpp) Called once by the constructor, after the controls exist.
    void SessionInit();
    // Called by the unload: the open session goes without a QUIT.
    void SessionUnload();
    // The dialogue itself lives in Pop3Session; the window is its view.
    Pop3Session *Session() const { return m_session; }
    class SessionView;
    friend class SessionView;
    Pop3Session *m_session = nullptr;
    std::shared_ptr<SessionView> m_sessionView;
    // --- end session ---

    // --- local side ---
    // (frmPop3ListLocal.cpp) Called once by the constructor, after the controls exist.
    void LocalInit();
    void MakeLvwLocalColumns();
    void MakeLvwLocalContents(qint64 folder);
    void tvwPop3_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void tvwPop3_KeyDown(int KeyCode);
    void lvwLocal_OLEStartDrag();
    void tvwPop3_OLEDragOver(const QPoint &pos);
    void tvwPop3_OLEDragDrop();
    // The end of every drag of local rows, dropped or not.
    void lvwLocal_OLECompleteDrag();

private:
    // The remote row, in list order, whose tag is the copied Message-ID, after skipping the rows
    // of that tag already taken by this paste.
    QTreeWidgetItem *NextRowWithTag(const QString &tag, int skip) const;
    // The tree's drop highlight, kept by key because a rebuild replaces every node.
    void SetDropHighlight(QTreeWidgetItem *node);
    QString m_dropHighlightKey;

public:
    // --- end local side ---

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void Form_Resize();
    void MakeLvwRemoteColumns();
    qint64 ComputeRemoteMessageSize();
    void PopUp(const char *band);

    // Controls, named as the window's design names them.
    QSslSocket *Winsock1 = nullptr;
    QLineEdit *txtPassword = nullptr;
    QWidget *picTop = nullptr;
    QLabel *lblFolderName1 = nullptr;
    QLabel *imgFolderName1 = nullptr;
    QLabel *picFolder = nullptr;
    QGroupBox *fraAccount = nullptr;
    QLabel *Image12 = nullptr;
    QLabel *lblMessageCount = nullptr;
    QLabel *lblMessageSize = nullptr;
    QLabel *lblRemoteStatus = nullptr;
    QPlainTextEdit *txtTerminal = nullptr;
    QTreeWidget *lvwRemote = nullptr;
    QFrame *hSplitter = nullptr;
    QWidget *picBottom = nullptr;
    QLabel *lblFolderName2 = nullptr;
    QLabel *picFolder2 = nullptr;
    QWidget *picTreeView = nullptr;
    QTreeWidget *tvwPop3 = nullptr;
    QFrame *vSplitter = nullptr;
    QTreeWidget *lvwLocal = nullptr;

    bool m_splitterFlag = false;   // a splitter bar is being dragged
};

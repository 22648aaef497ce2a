// The editor's window, its opening and its save; the member commands are in
// frmMailingListMembersAdd.cpp.
#include "mail/outbox/frmMailingListMembers.h"

#include "common/DateText.h"
#include "common/ui/ListViewEvents.h"
#include "common/ui/ListViewItems.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/frmMailingList.h"
#include "platform/ArchiveTransaction.h"
#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownStart.h"
#include "platform/ui/ShownStartDelegate.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "shell/DialogPlacement.h"

#include <QFrame>
#include <algorithm>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QTreeWidget>
#include <limits>

frmMailingListMembers::frmMailingListMembers()
    : Form(QStringLiteral("frmMailingListMembers"))
{
    // A dialog frame that keeps only the title bar and the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
}

QToolButton *frmMailingListMembers::PictureButton(const QString &name, const QString &caption, const QString &tip,
                                                  const QString &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setIcon(IconTheme::Icon(icon));
    // Buttons without a caption show only their icon; the others show the caption beside it.
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    return button;
}

void frmMailingListMembers::buildLayout()
{
    auto *lblName = new QLabel(QStringLiteral("Nome:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->move(TwipsToPixels(240), TwipsToPixels(120));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    // Any length: a stored name longer than Qt's default limit would be cut on the next save.
    txtName->setMaxLength(std::numeric_limits<int>::max());
    // Positions and sizes are given in twips and converted to pixels by TwipsRect and
    // TwipsToPixels.
    txtName->setGeometry(TwipsRect(2160, 120, 6735, 285));
    auto *lblDescription = new QLabel(QStringLiteral("Descrizione:"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->move(TwipsToPixels(240), TwipsToPixels(480));
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setGeometry(TwipsRect(2160, 480, 6735, 615));
    // The scroll bar is always shown, so it never appears or vanishes as text is added.
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus on instead of inserting a tab into the description.
    txtDescription->setTabChangesFocus(true);

    auto *Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(IconTheme::Icon("system-users", QStyle::SP_DirHomeIcon, this).pixmap(32, 32));
    Image1->move(TwipsToPixels(240), TwipsToPixels(1320));
    lblContactNumber = new QLabel(QStringLiteral("Contatti: 0"), this);
    lblContactNumber->setObjectName(QStringLiteral("lblContactNumber"));
    lblContactNumber->setGeometry(TwipsRect(840, 1440, 1300, 285));

    lvwItem = new QTreeView(this);
    ShownStartDelegate::Install(lvwItem);
    lvwItem->setObjectName(QStringLiteral("lvwItem"));
    // The model is created with the view as its parent; every member row lives in it, and the
    // counts and saves read it.
    m_members = new MailingListMemberModel(lvwItem);
    lvwItem->setModel(m_members);
    lvwItem->setGeometry(TwipsRect(2160, 1200, 6735, 3495));
    lvwItem->setRootIsDecorated(false);
    lvwItem->setAllColumnsShowFocus(true);
    lvwItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Clicks select whole rows, so SelectedRows can read row numbers straight from the selection
    // ranges.
    lvwItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwItem->setUniformRowHeights(true);

    cmdFilterIn = PictureButton(QStringLiteral("cmdFilterIn"), QStringLiteral("Filtro corrente"),
                                QStringLiteral("Inserisce nella lista i contatti selezionati dal filtro"), QStringLiteral("view-filter"));
    cmdFilterIn->setGeometry(TwipsRect(120, 2160, 1935, 495));
    cmdSelectionIn = PictureButton(QStringLiteral("cmdSelectionIn"), QStringLiteral("Contatti selezionati"),
                                   QStringLiteral("Inserisce nella lista i contatti selezionati nella lista contatti"),
                                   QStringLiteral("list-add-user"));
    cmdSelectionIn->setGeometry(TwipsRect(120, 2760, 1935, 495));
    cmdRemoveEmail = PictureButton(QStringLiteral("cmdRemoveEmail"), QStringLiteral("Elementi selezionati"),
                                   QStringLiteral("Rimuovi dalla lista i contatti selezionati "), QStringLiteral("list-remove"));
    cmdRemoveEmail->setGeometry(TwipsRect(120, 3660, 1935, 435));
    cmdRemoveAllEmail = PictureButton(QStringLiteral("cmdRemoveAllEmail"), QStringLiteral("Tutti"),
                                      QStringLiteral("Rimuovi tutti gli  elementi dalla lista"), QStringLiteral("edit-clear"));
    cmdRemoveAllEmail->setGeometry(TwipsRect(120, 4200, 1935, 375));

    // The command column as wide as its longest caption needs in the font in use.
    const int grown = WidenToText({cmdFilterIn, cmdSelectionIn, cmdRemoveEmail, cmdRemoveAllEmail});
    // grown is added to the designed 1935-twip width of all four buttons, so the column stays one
    // width.
    for (QToolButton *button : {cmdFilterIn, cmdSelectionIn, cmdRemoveEmail, cmdRemoveAllEmail})
        button->resize(TwipsToPixels(1935) + grown, button->height());

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(TwipsRect(240, 4680, 8655, 135));

    auto *manual = new QGroupBox(QStringLiteral("Inserimento manuale"), this);
    manual->setGeometry(TwipsRect(240, 4920, 3615, 855));
    auto *lbl = new QLabel(QStringLiteral("Email:"), manual);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->move(TwipsToPixels(120), TwipsToPixels(360));
    txtEmail = new QLineEdit(manual);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    txtEmail->setGeometry(TwipsRect(720, 360, 1695, 285));
    cmdSearch = PictureButton(QStringLiteral("cmdSearch"), QString(),
                              QStringLiteral("Cerca nella lista l'indirizzo indicato nella casella di testo"), QStringLiteral("edit-find"));
    // Reparented into the group box, so its geometry is measured inside the box; cmdInsertEmail is
    // handled the same way.
    cmdSearch->setParent(manual);
    cmdSearch->setGeometry(TwipsRect(2640, 360, 375, 330));
    cmdInsertEmail = PictureButton(QStringLiteral("cmdInsertEmail"), QString(), QStringLiteral("Inserisci nella lista"),
                                   QStringLiteral("list-add"));
    cmdInsertEmail->setParent(manual);
    cmdInsertEmail->setGeometry(TwipsRect(3120, 360, 375, 330));

    cmdContact = PictureButton(QStringLiteral("cmdContact"), QString(),
                               QStringLiteral("Visualizza la scheda relativa al contatto selezionato"), QStringLiteral("contact-new"));
    cmdContact->setGeometry(TwipsRect(4080, 5160, 495, 375));
    cmdHistory = PictureButton(QStringLiteral("cmdHistory"), QString(),
                               QStringLiteral("Mostra la lista dei messaggi inviati al contatto selezionato"),
                               QStringLiteral("mail-send"));
    cmdHistory->setGeometry(TwipsRect(4800, 5160, 495, 375));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(5760, 5160, 975, 375));
    cmdOK->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(6840, 5160, 975, 375));
    cmdClose->setAutoDefault(false);
    cmdHelp = PictureButton(QStringLiteral("cmdHelp"), QString(), QStringLiteral("Help"), QStringLiteral("help-contents"));
    // Help is icon-only and stands at the right end of the bottom row.
    cmdHelp->setGeometry(TwipsRect(7920, 5160, 495, 375));
    // Esc closes the editor from any control.
    setCancelButton(cmdClose);
    // What stands right of the column moves over by as much as it grew, and the window widens.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Only direct children starting at 2160 twips or further right are moved: the name,
        // description, list and the bottom-row buttons. The group box, the labels and the left
        // column stay, and controls inside the box keep their place within it. For example, if
        // grown is 15 pixels, the list moves 15 pixels right and the window grows by 15.
        if (control->x() >= TwipsToPixels(2160))
            control->move(control->x() + grown, control->y());
    }
    // The separator starts at the left margin, so it stretches by grown instead of moving.
    separator->resize(separator->width() + grown, separator->height());
    setFixedSize(TwipsToPixels(9030) + grown, TwipsToPixels(5850));

    m_events = new ListViewEvents(lvwItem);
    // A release on empty space drops the current row from the selection; a release on a row
    // changes nothing here.
    connect(m_events, &ListViewEvents::mouseUp, this, [this](Qt::MouseButton, const QModelIndex &item) {
        if (!item.isValid())
            DeselectCurrent();
    });
    // A double-click or Enter on the list acts as the contact button, and Delete acts as removing
    // the selected members.
    connect(m_events, &ListViewEvents::doubleClicked, this, [this](const QModelIndex &) { cmdContact_Click(); });
    connect(m_events, &ListViewEvents::enterPressed, this, [this] { cmdContact_Click(); });
    connect(m_events, &ListViewEvents::deletePressed, this, [this] { cmdRemoveEmail_Click(); });

    connect(cmdFilterIn, &QToolButton::clicked, this, [this] { cmdFilterIn_Click(); });
    connect(cmdSelectionIn, &QToolButton::clicked, this, [this] { cmdSelectionIn_Click(); });
    connect(cmdRemoveEmail, &QToolButton::clicked, this, [this] { cmdRemoveEmail_Click(); });
    connect(cmdRemoveAllEmail, &QToolButton::clicked, this, [this] { cmdRemoveAllEmail_Click(); });
    connect(cmdSearch, &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdInsertEmail, &QToolButton::clicked, this, [this] { cmdInsertEmail_Click(); });
    connect(cmdContact, &QToolButton::clicked, this, [this] { cmdContact_Click(); });
    connect(cmdHistory, &QToolButton::clicked, this, [this] { cmdHistory_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdHelp, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
}

void frmMailingListMembers::Form_Load()
{
    // The dialog is centred on the main window before anything is loaded.
    DialogPlacement::CentreOnMainWindow(this);
    QTreeWidgetItem *current = nullptr;
    // The lists window's current item is read only in editing mode. After New, or with no current
    // item, the editor starts a new list with id 0.
    if (gobjViewFilter->EditingMode) {
        if (auto *lists = qobject_cast<frmMailingList *>(Forms::find(QStringLiteral("frmMailingList"))))
            current = lists->currentItem();
    }
    if (current) {
        setWindowTitle(QStringLiteral("Mailing List: ") + ShownStart(current->text(0)));
        // m_listId is set even if the load below fails, so a save then updates that list rather
        // than adding a new one.
        m_listId = ItemKeyId(current);
        LoadMailingList(m_listId);
    } else {
        setWindowTitle(QStringLiteral("Mailing List - nuova"));
        // An id of 0 marks a new list: cmdOK adds a list row instead of updating one.
        m_listId = 0;
    }
    const QString headers[] = {QStringLiteral("Email"), QStringLiteral("Nome"), QStringLiteral("Data inserimento")};
    const int widths[] = {3000, 2000, 1800};
    // The insertion date sorts as a date.
    const char *tags[] = {"STRING", "STRING", "DATE"};
    for (int c = 0; c < 3; ++c) {
        m_members->setHeaderData(c, Qt::Horizontal, headers[c]);
        // The insertion-date column carries the DATE tag under SortTagRole, and the other two
        // carry STRING.
        m_members->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(tags[c]), SortTagRole);
        lvwItem->setColumnWidth(c, TwipsToPixels(widths[c]));
    }
    MakeLvwContents();
    ShowCount();
    // The load ends with no row selected, so a stray Delete removes nothing.
    DeselectCurrent();
}

void frmMailingListMembers::DeselectCurrent()
{
    // The current row is deselected, but it stays current.
    const QModelIndex current = lvwItem->currentIndex();
    if (current.isValid())
        lvwItem->selectionModel()->select(current, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

QList<int> frmMailingListMembers::SelectedRows() const
{
    QList<int> rows;
    // Ranges are walked row by row, then sorted and deduplicated, so the result is ascending with
    // no repeats. For example, ranges 3 to 5 and 1 to 2 give 1, 2, 3, 4, 5.
    for (const QItemSelectionRange &range : lvwItem->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool frmMailingListMembers::Form_QueryUnload()
{
    // A bulk add still walks its contacts: the window stays until it ends.
    return !m_adding;
}

bool frmMailingListMembers::LoadMailingList(qint64 id)
{
    // Returns false only when the guarded block failed. A list the store does not find leaves the
    // name and description as they were.
    return Guarded(QStringLiteral("LoadMailingList"), [this, id] {
        if (const std::optional<MailingListStore::ListRow> row = MailingListStore::Load(id)) {
            txtName->setText(row->name);
            SetLongPlainText(txtDescription, row->description);
        }
    });
}

void frmMailingListMembers::MakeLvwContents()
{
    // The model is emptied first, and the read rows are appended in one call. A failed read leaves
    // an empty member list.
    m_members->clear();
    MailingListMemberModel::Rows rows;
    Guarded(QStringLiteral("MakeLvwContents"), [&rows, this] {
        QList<MailingListStore::Member> members = MailingListStore::Members(m_listId);
                for (MailingListStore::Member &member : members)
            rows.push_back({std::move(member), MailingListMemberModel::Id});
    });
    m_members->append(std::move(rows));
}

void frmMailingListMembers::ShowCount()
{
    // The count is the model's row count; with 12 members the label reads "Contatti: 12".
    lblContactNumber->setText(QStringLiteral("Contatti: ") + QString::number(m_members->rowCount()));
}

void frmMailingListMembers::setSaveButtonsEnabled(bool enabled)
{
    // Save and Chiudi are switched together, so the editor cannot be closed by its button while a
    // save runs.
    cmdOK->setEnabled(enabled);
    cmdClose->setEnabled(enabled);
}

bool frmMailingListMembers::CheckName()
{
    // A name of only spaces counts as missing, but a name that passes is stored untrimmed.
    if (!txtName->text().trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("Il nome è obbligatorio"), vbExclamation);
    return false;
}

bool frmMailingListMembers::AddMailingList(const ArchiveConnection &cn, qint64 &id)
{
    return Guarded(QStringLiteral("AddMailingList"), [&] {
        // The stored element count is the model's row count at save time, so it matches the
        // members written in the same transaction.
        id = MailingListStore::Add(cn, txtName->text(), LongPlainText(txtDescription), m_members->rowCount());
    });
}

bool frmMailingListMembers::UpdateMailingList(const ArchiveConnection &cn, qint64 id)
{
    return Guarded(QStringLiteral("UpdateMailingList"), [&] {
        // Writes on the caller's connection cn, so the update belongs to cmdOK's transaction.
        MailingListStore::Update(cn, id, txtName->text(), LongPlainText(txtDescription), m_members->rowCount());
    });
}

bool frmMailingListMembers::SaveListView(const ArchiveConnection &cn)
{
    WaitCursor wait;
    return Guarded(QStringLiteral("SaveListView"), [&] {
        // Only the contact and the moment are written: the rows are read without copying their texts.
        QList<MailingListStore::MemberRow> rows;
        // The rows are sized once for the model's count before it is walked.
        const int count = m_members->rowCount();
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            const MailingListStore::Member &member = m_members->member(i);
            rows.append({member.contactId, member.dateIn});
        }
        // The members are written under m_listId. For a new list, cmdOK has already set it to the
        // id just added.
        MailingListStore::SaveMembers(cn, m_listId, rows);
    });
}

void frmMailingListMembers::cmdOK_Click()
{
    // The buttons are turned off before the guarded block and back on after it, whether it
    // succeeded or failed.
    setSaveButtonsEnabled(false);
    bool saved = false;
    Guarded(QStringLiteral("cmdOK"), [&] {
        // A missing name shows its message and writes nothing; the editor stays open.
        if (!CheckName())
            return;
        // The list row and its members are written together: after any failure the archive
        // keeps the list as it was and the editor keeps everything the user did.
        ArchiveConnection cn;
        ArchiveTransaction tx(cn);
        qint64 id = m_listId;
        // For a new list, AddMailingList writes the new id into id; an update keeps id unchanged.
        const bool listRow = m_listId != 0 ? UpdateMailingList(cn, id) : AddMailingList(cn, id);
        if (!listRow)
            return;
        const qint64 before = m_listId;
        // A new list saves its members under the new id. If they fail, m_listId goes back to 0, so
        // a retry adds the list again instead of updating a row the rollback removed. For example,
        // before is 0, id is 57, and m_listId returns to 0.
        m_listId = id;
        if (!SaveListView(cn)) {
            m_listId = before;
            return;
        }
        try {
            tx.commit();
        } catch (...) {
            // A failed commit also restores the old id, and the exception is rethrown so Guarded
            // reports it.
            m_listId = before;
            throw;
        }
        // saved becomes true only after the commit, so the refresh and unload below happen only
        // for a stored list.
        saved = true;
    });
    setSaveButtonsEnabled(true);
    if (!saved)
        return;
    // The lists window, if open, is refilled before the editor unloads, so it shows the new name,
    // description and count.
    if (auto *lists = qobject_cast<frmMailingList *>(Forms::find(QStringLiteral("frmMailingList"))))
        lists->MakeLvwContents();
    Unload();
}

void frmMailingListMembers::cmdHelp_Click()
{
    // The help text uses CR LF line breaks.
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        QStringLiteral("CREAZIONE MAILING LIST (Lista di distribuzione email) ") + crlf + crlf + QStringLiteral("--------------------") + crlf
        + QStringLiteral("Una Mailing List è un elenco di indirizzi email utilizzabile per spedire una singola mail ad un predeterminato gruppo di contatti.")
        + crlf
        + QStringLiteral("E' possibile creare la lista inserendo il contenuto del filtro attivo oppure gli elementi selezionati nella lista contatti.")
        + crlf + QStringLiteral("E' anche possibile digitare un singolo indirizzo email.") + crlf + QStringLiteral(" ") + crlf;
    MsgBox(text, vbInformation);
}

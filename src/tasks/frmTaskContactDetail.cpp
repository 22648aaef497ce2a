/*
 * Edits the note of one contact row of the task card in a small tool window. Edit unloads any open
 * copy, gives a fresh dialog its row and note column, centres it on the owner and shows it
 * modally. Form_Load copies the row's note into the editor and puts the row's second and third
 * columns into the title. OK writes the editor's text back into that row cell and unloads; Cancel
 * unloads without writing. While typing, the text is cut to MaxNoteLength characters.
 */
#include "tasks/frmTaskContactDetail.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongParagraphs.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/ShownStart.h"
#include "shell/DialogPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

frmTaskContactDetail::frmTaskContactDetail() : Form(QStringLiteral("frmTaskContactDetail"))
{
    setWindowTitle(QStringLiteral("Note supplementari"));
    // A tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(IconTheme::Icon("accessories-text-editor", QStyle::SP_FileDialogDetailedView, this).pixmap(32, 32));
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Note:"), this), 0, 1, Qt::AlignTop);
    txtDescription = new QPlainTextEdit(this);
    WrapLongRunsAnywhere(txtDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    grid->addWidget(txtDescription, 1, 0, 1, 3);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Annulla"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0, 1, 3);
    setCancelButton(cmdClose);
    resize(360, 220);
    // The note column holds at most 255 characters: longer input is cut as it is typed.
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        // Pasting 300 characters keeps the first 255; blocking signals stops the shortening from
        // running this handler again, and the cursor goes back to the end.
        const QString text = LongPlainText(txtDescription);
        if (text.size() > MaxNoteLength) {
            const QSignalBlocker block(txtDescription);
            SetLongPlainText(txtDescription, text.left(MaxNoteLength));
            txtDescription->moveCursor(QTextCursor::End);
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmTaskContactDetail::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &Form::Unload);
}

void frmTaskContactDetail::Edit(QTreeWidgetItem *row, int noteColumn, QWidget *owner)
{
    if (Form *open = Forms::find(QStringLiteral("frmTaskContactDetail")))
        open->Unload();
    // LoadDetail needs the row and the column, so they are set in the getter's callback rather
    // than after it.
    frmTaskContactDetail *dialog = Forms::get<frmTaskContactDetail>([&](frmTaskContactDetail &opened) {
        opened.m_row = row;
        opened.m_noteColumn = noteColumn;
    });
    if (owner)
        DialogPlacement::CentreOn(dialog, owner);
    dialog->ShowModal();
}

void frmTaskContactDetail::Form_Load()
{
    LoadDetail();
}

void frmTaskContactDetail::LoadDetail()
{
    Guarded(QStringLiteral("LoadDetail"), [this] {
        // Without a row the editor stays empty and the title keeps its plain caption.
        if (!m_row)
            return;
        setWindowTitle(QStringLiteral("Note supplementari - ") + ShownStart(m_row->text(1)) + QStringLiteral(" ") + ShownStart(m_row->text(2)));
        SetLongPlainText(txtDescription, m_row->text(m_noteColumn));
    });
}

void frmTaskContactDetail::cmdOK_Click()
{
    Guarded(QStringLiteral("cmdOK_Click"), [this] {
        // OK writes the cell even when the text did not change; Unload runs even if the write
        // failed.
        if (m_row)
            m_row->setText(m_noteColumn, LongPlainText(txtDescription));
    });
    Unload();
}

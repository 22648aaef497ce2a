/*
 * Builds the "Lettere" section view. Its top pane edits a letter template in m_template, with
 * merge fields inserted from a toolbar. Its bottom pane shows m_letters, with preview, print and
 * save buttons. The panes are placed by hand around a horizontal bar the user drags: Form_Resize
 * sets every geometry from the bar's position and the window size, and runs on load, on each
 * resize and when a drag ends. One event filter serves both the bar's mouse events and the
 * template editor's keys, so that typed text does not take on a merge field's format, which
 * MergeFieldIndex tracks in the template.
 */
#include "printing/frmLettere.h"

#include "platform/ErrorReport.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/LongRunWrap.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiHelpers.h"
#include "printing/LetterMerge.h"
#include "printing/MergeFieldIndex.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Sets the object name and returns the same widget, so creating, naming and assigning fit in one
// expression.
template <class W>
W *Named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmLettere::frmLettere()
    : Form(QStringLiteral("frmLettere"))
{
    setWindowTitle(QStringLiteral("Lettere"));

    imgFolderName = Named(new QLabel(this), QStringLiteral("imgFolderName"));
    imgFolderName->setStyleSheet(QStringLiteral(
        "#imgFolderName { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4a6fa5, stop:1 #8fb0d8); }"));
    lblFolderName = Named(new QLabel(QStringLiteral(" Lettere"), this), QStringLiteral("lblFolderName"));
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSize(12);
    title.setBold(true);
    lblFolderName->setFont(title);
    lblFolderName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblFolderName->setGeometry(TwipsRect(20, 20, 6000, 340));
    // The gradient label lies behind the title at the same place; Form_Resize widens both
    // together.
    imgFolderName->setGeometry(lblFolderName->geometry());
    picFolder = Named(new QLabel(this), QStringLiteral("picFolder"));
    picFolder->setFixedSize(TwipsToPixels(255), TwipsToPixels(255));
    picFolder->setPixmap(IconTheme::Icon("x-office-document", QStyle::SP_FileIcon, this).pixmap(picFolder->size()));
    picFolder->setStyleSheet(QStringLiteral("background: transparent;"));

    m_template = new QTextDocument(this);
    m_letters = new QTextDocument(this);
    // The index is built on the same document the template editor shows, so both see the same
    // fields.
    m_fields = new MergeFieldIndex(m_template, this);
    buildTemplatePane();
    buildLettersPane();

    hSplitter = Named(new QFrame(this), QStringLiteral("hSplitter"));
    hSplitter->setFrameShape(QFrame::NoFrame);
    hSplitter->setCursor(Qt::SizeVerCursor);
    hSplitter->setAutoFillBackground(true);
    hSplitter->setBackgroundRole(QPalette::Button);
    hSplitter->setMouseTracking(true);
    hSplitter->setGeometry(0, TwipsToPixels(4200), TwipsToPixels(6000), TwipsToPixels(100));
    hSplitter->installEventFilter(this);
}

void frmLettere::buildTemplatePane()
{
    picTop = Named(new QWidget(this), QStringLiteral("picTop"));
    auto *include = new QLabel(QStringLiteral("Includi elementi:"), picTop);
    include->setGeometry(TwipsRect(0, 120, 1300, 255));
    // Entry 0 is left empty so that i runs from 1 to 3 and matches optSelection's indices; option
    // 1 starts checked.
    const char *const captions[] = {"", "Selezionati", "Dal filtro", "Tutti"};
    const int lefts[] = {0, 1320, 2520, 3600};
    for (int i = 1; i <= 3; ++i) {
        optSelection[i] = Named(new QRadioButton(QString::fromUtf8(captions[i]), picTop),
                                QStringLiteral("optSelection(%1)").arg(i));
        optSelection[i]->setGeometry(TwipsRect(lefts[i], 120, i == 3 ? 1000 : 1180, 255));
    }
    optSelection[1]->setChecked(true);

    cmdMerge = Named(new QPushButton(QStringLiteral("Genera"), picTop), QStringLiteral("cmdMerge"));
    cmdMerge->setGeometry(TwipsRect(4680, 0, 1215, 375));
    connect(cmdMerge, &QAbstractButton::clicked, this, [this] { cmdMerge_Click(); });
    cmdHelp = Named(new QToolButton(picTop), QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(IconTheme::Icon("help-contents", QStyle::SP_MessageBoxQuestion, this));
    cmdHelp->setGeometry(TwipsRect(6120, 0, 375, 375));
    connect(cmdHelp, &QAbstractButton::clicked, this, [this] { cmdHelp_Click(); });
    // Design widths fit the font they were drawn with; the row makes room for the one in use.
    FitRowToText({include, optSelection[1], optSelection[2], optSelection[3], cmdMerge, cmdHelp}, TwipsToPixels(60));

    Toolbar1 = Named(new QToolBar(picTop), QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->move(0, TwipsToPixels(600));
    // Each action keeps its field's key; on a click Toolbar1_ButtonClick looks the field up again
    // by that key.
    for (const LetterField &field : LetterMerge::Fields()) {
        QAction *button = Toolbar1->addAction(field.caption);
        button->setObjectName(field.key);
        const QString key = field.key;
        connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }

    TerTop = Named(new QTextEdit(picTop), QStringLiteral("TerTop"));
    TerTop->setDocument(m_template);
    WrapLongRunsAnywhere(TerTop);
    TerTop->move(0, TwipsToPixels(1080));
    // Every caret move checks which format the next typed text will take.
    connect(TerTop, &QTextEdit::cursorPositionChanged, this, [this] { KeepTypingOutOfFields(); });
    // A key that leaves the caret where it was (End at the end of a field) gives it the field's
    // format again without moving it: the check runs again before every key and typed text.
    TerTop->installEventFilter(this);
}

void frmLettere::buildLettersPane()
{
    picBottom = Named(new QWidget(this), QStringLiteral("picBottom"));
    Toolbar2 = Named(new QToolBar(picBottom), QStringLiteral("Toolbar2"));
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar2->move(0, 0);
    struct Button {
        const char *caption, *tip, *key, *icon;
        QStyle::StandardPixmap fallback;
    };
    const Button buttons[] = {
        {"Antreprima", "Anteprima di stampa", "PrintPreview", "document-print-preview", QStyle::SP_FileDialogContentsView},
        {"Stampa", "Stampa", "Print", "document-print", QStyle::SP_DialogOkButton},
        {"Salva", "Salva con nome", "SaveAs", "document-save-as", QStyle::SP_DialogSaveButton},
    };
    for (const Button &b : buttons) {
        QAction *button = Toolbar2->addAction(IconTheme::Icon(b.icon, b.fallback, this), QString::fromUtf8(b.caption));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setObjectName(QString::fromLatin1(b.key));
        const QString key = QString::fromLatin1(b.key);
        // Each button's object name and click key are the same Latin-1 key.
        connect(button, &QAction::triggered, this, [this, key] { Toolbar2_ButtonClick(key); });
    }

    TerBottom = Named(new QTextEdit(picBottom), QStringLiteral("TerBottom"));
    TerBottom->setDocument(m_letters);
    WrapLongRunsAnywhere(TerBottom);
    TerBottom->move(0, TwipsToPixels(600));
}

void frmLettere::Form_Load()
{
    // A section view that fills the main window, without control box.
    if (QMdiSubWindow *sub = mdiSubWindow()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setWindowState(Qt::WindowMaximized);
    }
    Form_Resize();
}

// Every resize reruns the layout by hand; without this the panes would keep their design sizes.
void frmLettere::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmLettere::Form_Resize()
{
    Guarded(QStringLiteral("Form_Resize"), [this] {
        const int gap = TwipsToPixels(40);
        const int w = width();
        // Keeps the bar above the panes it separates.
        hSplitter->raise();
        lblFolderName->setText(QStringLiteral(" Lettere"));
        // std::max keeps sizes from going negative when the window is smaller than its fixed
        // parts.
        lblFolderName->resize(std::max(0, w - gap), lblFolderName->height());
        imgFolderName->resize(std::max(0, w - gap), lblFolderName->height());
        picFolder->move(lblFolderName->width() - picFolder->width() - TwipsToPixels(240), lblFolderName->y() + gap);
        picFolder->raise();
        const int band = lblFolderName->height() + gap;

        // The bar keeps its own y, so the split survives a resize; only its width follows the
        // window.
        hSplitter->setGeometry(0, hSplitter->y(), w, TwipsToPixels(100));

        // The top pane spans from below the title band to the bar. Its editor fills the part of
        // the pane below the toolbar, down to the pane's bottom.
        picTop->setGeometry(0, band, w, std::max(0, hSplitter->y() - band));
        TerTop->resize(picTop->width(), std::max(0, picTop->height() - TerTop->y()));
        Toolbar1->resize(picTop->width(), Toolbar1->sizeHint().height());

        const int bottomTop = hSplitter->y() + hSplitter->height();
        picBottom->setGeometry(0, bottomTop, hSplitter->width(), std::max(0, height() - bottomTop));
        TerBottom->resize(picBottom->width(), std::max(0, picBottom->height() - TerBottom->y()));
        Toolbar2->resize(picBottom->width(), Toolbar2->sizeHint().height());
    });
}

bool frmLettere::eventFilter(QObject *watched, QEvent *event)
{
    // This runs before the editor handles the key, so the typed text takes the corrected format.
    // The event is not consumed here and goes on to the editor.
    if (watched == TerTop && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        KeepTypingOutOfFields();
    if (watched == hSplitter) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            hSplitter_MouseDown();
            // Returning true keeps the bar's mouse events from the bar itself; the form carries
            // out the drag.
            return true;
        case QEvent::MouseMove:
            // The y passed is the pointer's position within the bar, not within the form.
            hSplitter_MouseMove(qRound(static_cast<QMouseEvent *>(event)->position().y()));
            return true;
        case QEvent::MouseButtonRelease:
            hSplitter_MouseUp();
            return true;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmLettere::hSplitter_MouseDown()
{
    m_dragging = true;
    hSplitter->setBackgroundRole(QPalette::Dark);
}

void frmLettere::hSplitter_MouseMove(int y)
{
    // Only the bar follows the pointer; the panes wait for the release.
    if (m_dragging)
        hSplitter->move(hSplitter->x(), hSplitter->y() + y);
}

void frmLettere::hSplitter_MouseUp()
{
    m_dragging = false;
    hSplitter->setBackgroundRole(QPalette::Button);
    // The bar is kept at least 1000 twips from the top and from the bottom. If 1000 twips come to
    // 67 pixels, then in a window 600 pixels high a drop at 20 goes to 67 and a drop at 580 goes
    // to 533.
    int top = std::max(hSplitter->y(), TwipsToPixels(1000));
    // In a client area lower than twice the bound the lower bound wins.
    top = std::min(top, height() - TwipsToPixels(1000));
    hSplitter->move(hSplitter->x(), top);
    // Only now do the panes follow the bar.
    Form_Resize();
}

void frmLettere::Toolbar1_ButtonClick(const QString &key)
{
    // A key with no matching field is ignored.
    const LetterField *field = LetterMerge::FieldByKey(key);
    if (!field)
        return;
    QTextCursor caret = TerTop->textCursor();
    m_fields->insertField(caret, field->name, field->shown);
    // The caret goes back to the editor where insertField left it, so typing continues from there.
    TerTop->setTextCursor(caret);
    TerTop->setFocus();
}

void frmLettere::KeepTypingOutOfFields()
{
    const QTextCursor caret = TerTop->textCursor();
    // Nothing changes when text is selected, when the format at the caret carries no field, or
    // when the caret is inside a field.
    if (caret.hasSelection() || MergeFieldIndex::FieldName(TerTop->currentCharFormat()).isEmpty()
        || m_fields->insideField(caret.position()))
        return;
    // Strips only the field marking from the typing format, so text typed just after a field does
    // not become part of that field.
    TerTop->setCurrentCharFormat(MergeFieldIndex::WithoutField(TerTop->currentCharFormat()));
}

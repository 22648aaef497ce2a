/*
 * Shows the send log in a read-only, unwrapped box that is filled a slice at a time. ShowLog opens
 * a SendLogReader and puts in the first slice. While the reader is not at its end, a zero-interval
 * timer adds one more slice per tick between window events. A slice that fails drops the reader,
 * which ends the fill; the timer then stops and filled is emitted. A reader that reports a restart
 * has the box cleared before its slice goes in.
 */
#include "mail/compose/frmLog.h"

#include "platform/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

frmLog::frmLog()
    : Form(QStringLiteral("frmLog"))
{
    setWindowTitle(QStringLiteral("Log"));
    rtfLog = new QPlainTextEdit(this);
    rtfLog->setObjectName(QStringLiteral("rtfLog"));
    rtfLog->setReadOnly(true);
    // Undo is off, so appending a large log keeps no undo history.
    rtfLog->setUndoRedoEnabled(false);
    rtfLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_filler = new QTimer(this);
    m_filler->setInterval(0);
    connect(m_filler, &QTimer::timeout, this, [this] {
        if (!Guarded(QStringLiteral("ShowLog"), [this] { FillSlice(); }))
            m_reader.reset();
        if (!isFilling()) {
            m_filler->stop();
            Q_EMIT filled();
        }
    });
    resize(TwipsToPixels(9600), TwipsToPixels(6000));
}

frmLog::~frmLog() = default;

frmLog *frmLog::Open()
{
    frmLog *viewer = Forms::get<frmLog>();
    viewer->Show();
    return viewer;
}

bool frmLog::isFilling() const
{
    return m_reader && !m_reader->AtEnd();
}

void frmLog::Form_Load()
{
    ShowLog();
}

void frmLog::ShowLog()
{
    // Stopping the timer and dropping the reader first keeps a fill already under way from adding
    // slices to the cleared box.
    m_filler->stop();
    m_reader.reset();
    rtfLog->clear();
    Guarded(QStringLiteral("ShowLog"), [this] {
        setWindowTitle(QStringLiteral("Registrazione attività ultimo invio mail"));
        auto reader = std::make_unique<SendLogReader>();
        if (!reader->Open()) {
            MsgBox(QStringLiteral("File di registrazione attività non ancora disponibile."), vbExclamation, QString(), this);
            return;
        }
        m_reader = std::move(reader);
        FillSlice();
        rtfLog->moveCursor(QTextCursor::Start);
    });
    // When the first slice already reached the end, or the file could not be opened, the reader is
    // freed and no timer runs.
    if (isFilling())
        m_filler->start();
    else
        m_reader.reset();
}

void frmLog::FillSlice()
{
    const QString text = m_reader->Next();
    if (m_reader->TakeRestart())
        rtfLog->clear();
    QTextCursor cursor(rtfLog->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void frmLog::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window only with no modifier other than the keypad one.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Unload();
        return;
    }
    Form::keyPressEvent(event);
}

void frmLog::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    rtfLog->setGeometry(rect());
}

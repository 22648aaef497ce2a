#include "mail/compose/modScintilla.h"

#include "platform/ui/LongParagraphs.h"

#include <QWidget>

namespace {

// The indicator that marks the line breaks put between the pieces of a long line: never drawn,
// and moved by the editor with every change of the text, like its styles. A break the user
// deletes takes its mark with it; text typed next to a break is never marked.
constexpr int kPieceBreak = QsciScintillaBase::INDIC_CONTAINER;
// While the editor waits for input it wraps a hundred lines or so at a time, out of sight too:
// pieces this short keep each such step short.
constexpr qsizetype kSourcePieceLength = 1024;

} // namespace

QPointer<QsciScintillaBase> modScintilla::glngScintillaHwnd;
QList<QMetaObject::Connection> modScintilla::glngPrevWndProc;
std::unique_ptr<cScintilla> modScintilla::gobjScintilla;

QsciScintillaBase *modScintilla::CreateEditorWindow(QWidget *host)
{
    glngScintillaHwnd = nullptr;
    if (!host)
        return nullptr;
    auto *editor = new QsciScintillaBase(host);
    editor->setObjectName(QStringLiteral("Scintilla"));
    editor->setWindowTitle(QStringLiteral("Scintilla"));
    editor->setFrameShape(QFrame::StyledPanel);   // the client edge
    editor->setGeometry(0, 0, 200, 200);
    // The text is Unicode throughout, so no character of a message is lost on its way through.
    editor->SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor->show();
    glngScintillaHwnd = editor;
    return editor;
}

bool modScintilla::SubclassWindow(QWidget *host)
{
    for (const QMetaObject::Connection &c : std::as_const(glngPrevWndProc))
        QObject::disconnect(c);
    glngPrevWndProc.clear();
    if (!host)
        return false;
    QsciScintillaBase *editor = host->findChild<QsciScintillaBase *>(QString(), Qt::FindDirectChildrenOnly);
    if (!editor)
        return false;
    glngPrevWndProc << QObject::connect(editor, &QsciScintillaBase::SCN_UPDATEUI, editor, [](int) {
        WindowProc({ScintillaCode::SCN_UPDATEUI, 0, 0, 0});
    });
    glngPrevWndProc << QObject::connect(
        editor, &QsciScintillaBase::SCN_MODIFIED, editor,
        [](int position, int modificationType, const char *, int, int, int, int, int, int, int) {
            WindowProc({ScintillaCode::SCN_MODIFIED, position, 0, modificationType});
        });
    glngPrevWndProc << QObject::connect(editor, &QsciScintillaBase::SCN_MARGINCLICK, editor,
                                        [](int position, int, int margin) {
                                            WindowProc({ScintillaCode::SCN_MARGINCLICK, position, margin, 0});
                                        });
    return true;
}

long modScintilla::WindowProc(const ScintillaNotification &notification)
{
    if (gobjScintilla)
        gobjScintilla->Raise_Events(notification);
    return 0;
}

QString modScintilla::GetText()
{
    if (!glngScintillaHwnd)
        return QString();
    const long length = glngScintillaHwnd->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (length <= 0)
        return QString();
    QByteArray buffer(length + 1, '\0');
    glngScintillaHwnd->SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(length + 1),
                                     static_cast<void *>(buffer.data()));
    buffer.truncate(length);
    // The marked runs hold the breaks between pieces that still stand: they are dropped.
    QByteArray joined;
    long from = 0;
    for (long at = 0; at < length;) {
        const long end = Send(QsciScintillaBase::SCI_INDICATOREND, kPieceBreak, at);
        if (end <= at)
            break;
        if (Send(QsciScintillaBase::SCI_INDICATORVALUEAT, kPieceBreak, at) != 0) {
            joined.append(buffer.constData() + from, at - from);
            for (long i = at; i < end; ++i) {
                if (buffer.at(i) != '\n')
                    joined.append(buffer.at(i));
            }
            from = end;
        }
        at = end;
    }
    if (from == 0)
        return QString::fromUtf8(buffer);
    joined.append(buffer.constData() + from, length - from);
    return QString::fromUtf8(joined);
}

void modScintilla::SetText(const QString &text)
{
    if (!glngScintillaHwnd)
        return;
    // The text in UTF-8 with a line break before each piece of a long line, and where each
    // break falls, in bytes.
    const QList<qsizetype> starts = PieceStarts(text, kSourcePieceLength);
    QByteArray utf8;
    QList<long> breaks;
    qsizetype from = 0;
    for (const qsizetype start : starts) {
        utf8.append(QStringView(text).mid(from, start - from).toUtf8());
        breaks.append(static_cast<long>(utf8.size()));
        utf8.append('\n');
        from = start;
    }
    utf8.append(QStringView(text).mid(from).toUtf8());
    glngScintillaHwnd->SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<uintptr_t>(0), utf8.constData());
    Send(QsciScintillaBase::SCI_INDICSETSTYLE, kPieceBreak, QsciScintillaBase::INDIC_HIDDEN);
    Send(QsciScintillaBase::SCI_SETINDICATORCURRENT, kPieceBreak);
    Send(QsciScintillaBase::SCI_SETINDICATORVALUE, 1);
    for (const long at : std::as_const(breaks))
        Send(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at), 1);
    // A wrapping editor wraps every line before the last to show the last: over megabytes of
    // pieces that is seconds for each jump to the end. Pieces are short enough to be read
    // unwrapped, and the scroll bar then follows the widest one shown.
    const bool wrap = !gobjScintilla || gobjScintilla->WrapMode();
    Send(QsciScintillaBase::SCI_SETWRAPMODE,
         breaks.isEmpty() && wrap ? QsciScintillaBase::SC_WRAP_WORD : QsciScintillaBase::SC_WRAP_NONE);
    Send(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, breaks.isEmpty() ? 0 : 1);
}

long modScintilla::Send(unsigned int message, unsigned long wParam, long lParam)
{
    if (!glngScintillaHwnd)
        return 0;
    return glngScintillaHwnd->SendScintilla(message, wParam, lParam);
}

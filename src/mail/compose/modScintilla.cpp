#include "mail/compose/modScintilla.h"

#include <QWidget>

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
    return QString::fromUtf8(buffer);
}

void modScintilla::SetText(const QString &text)
{
    if (!glngScintillaHwnd)
        return;
    const QByteArray utf8 = text.toUtf8();
    glngScintillaHwnd->SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<uintptr_t>(0), utf8.constData());
}

long modScintilla::Send(unsigned int message, unsigned long wParam, long lParam)
{
    if (!glngScintillaHwnd)
        return 0;
    return glngScintillaHwnd->SendScintilla(message, wParam, lParam);
}

// The HTML source editor of the composer: one Scintilla editor inside a host widget, the one
// wrapper object that configures it, and the hook that hands the editor's notifications to that
// wrapper. On Windows the hook was a replaced window procedure of the host; here the editor's
// notification signals are connected to the same dispatch, WindowProc.
#pragma once
#include "mail/compose/cScintilla.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <Qsci/qsciscintillabase.h>
#include <memory>

class QWidget;

namespace modScintilla {

// The editor; null until the composer has created it (or when it could not be made). Every
// message of the wrapper and of the composer goes to it.
extern QPointer<QsciScintillaBase> glngScintillaHwnd;
// The connections that route the editor's notifications to WindowProc, replaced at each hook.
extern QList<QMetaObject::Connection> glngPrevWndProc;
// The one wrapper; each composer load replaces it.
extern std::unique_ptr<cScintilla> gobjScintilla;

// Creates the editor as a child of host at 0,0, 200 by 200 pixels, stores it in
// glngScintillaHwnd and returns it; null when there is no host.
QsciScintillaBase *CreateEditorWindow(QWidget *host);
// Routes the notifications of the editor inside host to gobjScintilla; false when the host holds
// no editor.
bool SubclassWindow(QWidget *host);
// One notification of the editor, passed on to gobjScintilla.
long WindowProc(const ScintillaNotification &notification);

// The whole text of the editor (empty without an editor), and setting it. The editor lays a
// line out whole, in time that grows faster than its length once it wraps: a line of megabytes
// (a message stored as one line) would stop the window for minutes. Such a line is shown as
// pieces, each a line of its own on screen, and read back joined, as the text boxes do
// (platform/ui/LongParagraphs): what is read is what was set until the user changes it, and a
// line break the user types or pastes is the user's own.
QString GetText();
void SetText(const QString &text);

// Sends one message to the editor; 0 without an editor.
long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0);

} // namespace modScintilla

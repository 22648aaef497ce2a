/*
 * Routes message boxes to one function-wide sink held in a static, falling back to a default when
 * none is installed.
 */
#include "platform/BoxSink.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

BoxSinkFunction &Sink()
{
    static BoxSinkFunction sink;
    return sink;
}

int DefaultSink(const QString &text, int style, const QString &title)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // With a QApplication running, a box without a sink ends the program. Otherwise the box is
    // logged and the answer is the one Esc gives for the style.
    if (app && app->inherits("QApplication"))
        qFatal("message box without a box sink (InstallMsgBoxSink not called): %s", qPrintable(text));
    qWarning().noquote() << "box" << (title.isEmpty() ? QStringLiteral("Quorvanta") : title) << ":" << text;
    return MsgBoxEscapeResult(style);
}

} // namespace

int ShowBox(const QString &text, int style, const QString &title)
{
    // A copy: the sink may replace itself while its box is open.
    const BoxSinkFunction sink = Sink();
    return sink ? sink(text, style, title) : DefaultSink(text, style, title);
}

BoxSinkFunction SetBoxSink(BoxSinkFunction sink)
{
    return std::exchange(Sink(), std::move(sink));
}

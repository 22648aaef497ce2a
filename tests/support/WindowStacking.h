// The windows as the window manager stacks them on a real desktop, read from the X server: which
// of two windows the user sees in front.
#pragma once
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace WindowStacking {

// The top-level windows from the bottom of the stack to the top, as the window manager keeps them.
inline QList<WId> Stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished();
    QList<WId> ids;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(out))
        ids << m.captured().toULongLong(nullptr, 16);
    return ids;
}

// Both windows are on the desktop, upper in front of lower.
inline bool Above(QWidget *upper, QWidget *lower)
{
    const QList<WId> ids = Stacking();
    return ids.indexOf(upper->winId()) > ids.indexOf(lower->winId()) && ids.contains(lower->winId());
}

} // namespace WindowStacking

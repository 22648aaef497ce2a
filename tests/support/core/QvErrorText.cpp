/*
 * Only a QvError becomes text; other exceptions pass through.
 */
#include "QvErrorText.h"

#include "platform/QvError.h"

QString QvErrorText(const std::function<void()> &work)
{
    try {
        work();
    } catch (const QvError &e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

/*
 * Reports failures as critical boxes through ShowBox. It turns the exception in flight into text:
 * a QvError's description, a std::exception's what(), or a fixed text for anything else.
 */
#include "platform/ErrorReport.h"

#include "platform/BoxSink.h"
#include "platform/QvError.h"

void ReportError(const QString &procedure, const QString &description)
{
    ShowBox(QStringLiteral("Error in ") + procedure + QStringLiteral(": ") + description, vbCritical);
}

QString CurrentErrorDescription(std::exception_ptr error)
{
    try {
        // A null error skips the rethrow and answers an empty string.
        if (error)
            std::rethrow_exception(error);
    } catch (const QvError &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Errore sconosciuto");
    }
    return QString();
}

bool Guarded(const QString &procedure, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportError(procedure, CurrentErrorDescription(std::current_exception()));
        return false;
    }
}

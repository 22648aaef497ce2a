/*
 * Turns spreadsheet writes into SpreadExportResult values: any exception, whether from the writer
 * callback or from FileWrite, becomes a failure that carries its description instead of leaving
 * the function.
 */
#include "transfer/SpreadFileWrite.h"

#include "platform/ErrorReport.h"
#include "platform/FileWrite.h"

#include <exception>

SpreadExportResult SpreadExportResult::Failed(const QString &reason)
{
    SpreadExportResult result;
    // An empty reason gets a stock text, so a reported failure is never blank.
    result.m_reason = reason.isEmpty() ? QStringLiteral("Errore sconosciuto.") : reason;
    return result;
}

SpreadExportResult SpreadCurrentFailure()
{
    return SpreadExportResult::Failed(CurrentErrorDescription(std::current_exception()));
}

SpreadExportResult SpreadWriteFile(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    try {
        FileWrite file(fileName);
        write(file);
        // Reached only when write returned without throwing.
        file.commit();
        return {};
    } catch (...) {
        return SpreadCurrentFailure();
    }
}

QString SpreadFailureText(const QString &text, const SpreadExportResult &result)
{
    return text + QStringLiteral("\r\n") + result.reason();
}

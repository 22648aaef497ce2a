// The way every grid export writes its file: into a new file beside the target, which replaces
// the target only once it is complete, so a failure leaves neither a partial file nor a leftover.
#pragma once
#include <QIODevice>
#include <QString>

#include <functional>

// write fills the open file and answers whether it succeeded. False when it failed or the file
// could not be made, flushed, closed or put in place.
bool SpreadWriteFile(const QString &fileName, const std::function<bool(QIODevice &)> &write);

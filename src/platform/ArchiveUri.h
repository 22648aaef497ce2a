// How each of our connections names an archive file to SQLite: as a URI, so that a read-only
// connection can say so, with the busy wait every connection to the archive shares.
#pragma once
#include <QString>

namespace ArchiveUri {

// The file at absolutePath opened read-only (mode=ro) or for writing (mode=rw).
QString Of(const QString &absolutePath, bool readOnly);
// The QSQLITE connection options that go with it.
QString Options(bool readOnly);

} // namespace ArchiveUri

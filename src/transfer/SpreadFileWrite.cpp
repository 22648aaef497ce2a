#include "transfer/SpreadFileWrite.h"

#include "platform/FileWrite.h"

bool SpreadWriteFile(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    try {
        FileWrite file(fileName);
        if (!write(file))
            return false;
        file.commit();
        return true;
    } catch (...) {
        return false;
    }
}

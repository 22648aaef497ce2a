#include "transfer/SpreadFileWrite.h"

#include "platform/FileReplace.h"

bool SpreadWriteFile(const QString &fileName, const char *purpose, const std::function<bool(QFile &)> &write)
{
    try {
        SiblingTempFile temp(fileName, purpose);
        {
            QFile file(temp.path());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !write(file))
                return false;
            file.close();
            if (file.error() != QFileDevice::NoError)
                return false;
        }
        ReplaceFile(temp, fileName, NewFilePermissions());
        return true;
    } catch (...) {
        return false;
    }
}

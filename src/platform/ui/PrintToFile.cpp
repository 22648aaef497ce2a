#include "platform/ui/PrintToFile.h"

#include "platform/ErrorReport.h"
#include "platform/FileWrite.h"
#include "platform/PdfFileCheck.h"
#include "platform/ui/MsgBox.h"

#include <QFile>
#include <QPaintEngine>
#include <QPrinter>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The printer writes a file of its own, not a preview's pages.
bool PrintsIntoFile(QPrinter &printer)
{
    if (printer.outputFileName().isEmpty())
        return false;
    const QPaintEngine *engine = printer.paintEngine();
    return !engine || engine->type() != QPaintEngine::Picture;
}

// Why a file the printer left unfinished could not grow: the printer keeps its write errors to
// itself, so the file is asked for one more block of room while the disk is as it left it.
QString WhyCutShort(const QString &path)
{
    const QString unfinished = QStringLiteral("il file non è stato scritto per intero");
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return unfinished;
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? ::posix_fallocate(fd, st.st_size, 64 * 1024) : errno;
    ::close(fd);
    return error && error != EOPNOTSUPP && error != EINVAL ? FileErrorReason(error) : unfinished;
}

// Gives the printer back its own file name however the run ends.
class OutputNameBack
{
public:
    OutputNameBack(QPrinter &printer, const QString &name) : m_printer(printer), m_name(name) {}
    ~OutputNameBack() { m_printer.setOutputFileName(m_name); }
    OutputNameBack(const OutputNameBack &) = delete;
    OutputNameBack &operator=(const OutputNameBack &) = delete;

private:
    QPrinter &m_printer;
    QString m_name;
};

} // namespace

bool PrintToFile::Run(QPrinter &printer, const std::function<bool()> &print)
{
    if (!PrintsIntoFile(printer))
        return print();
    FileWrite file(printer.outputFileName());
    {
        const OutputNameBack back(printer, printer.outputFileName());
        printer.setOutputFileName(file.pendingPath());
        if (!print())
            return false;   // the new file goes with `file`
    }
    if (!IsWholePdf(file.pendingPath()))
        file.failWith(WhyCutShort(file.pendingPath()));
    file.commit();
    return true;
}

bool PrintToFile::RunReporting(QPrinter &printer, const std::function<bool()> &print, QWidget *owner)
{
    try {
        return Run(printer, print);
    } catch (...) {
        MsgBox(CurrentErrorDescription(std::current_exception()), vbCritical, QString(), owner);
        return false;
    }
}

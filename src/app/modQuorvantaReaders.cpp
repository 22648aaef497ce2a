// The small readers of modQuorvanta: two archive options, the look-up of a contact by address,
// the contact list's column lists in the settings file, and the seven global objects.
#include "app/modQuorvanta.h"

#include "common/NumberText.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/cFolder.h"
#include "mail/pop3/cPop3Folder.h"
#include "tasks/cTaskFolder.h"
#include "notes/cNote.h"
#include "platform/ArchiveQuery.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "printing/cLabel.h"
#include "sales/cSale.h"

#include <exception>

cViewFilter *gobjViewFilter = nullptr;

namespace {

// The seven global objects in their one order: created in it by the main window's load and
// released in it at exit. Each subsystem fills its slot as it arrives.
struct GlobalObjectSlot {
    const char *name;
    void (*create)();
    void (*release)();
};

const GlobalObjectSlot kGlobalObjects[] = {
    {"gobjViewFilter", [] { delete gobjViewFilter; gobjViewFilter = new cViewFilter; },
     [] { delete gobjViewFilter; gobjViewFilter = nullptr; }},
    {"gobjNote", [] { delete gobjNote; gobjNote = new cNote; }, [] { delete gobjNote; gobjNote = nullptr; }},
    {"gobjFolder", [] { delete gobjFolder; gobjFolder = new cFolder; }, [] { delete gobjFolder; gobjFolder = nullptr; }},
    {"gobjPop3Folder", [] { delete gobjPop3Folder; gobjPop3Folder = new cPop3Folder; },
     [] { delete gobjPop3Folder; gobjPop3Folder = nullptr; }},
    {"gobjTaskFolder", [] { delete gobjTaskFolder; gobjTaskFolder = new cTaskFolder; },
     [] { delete gobjTaskFolder; gobjTaskFolder = nullptr; }},
    {"gobjLabel", [] { delete gobjLabel; gobjLabel = new cLabel; }, [] { delete gobjLabel; gobjLabel = nullptr; }},
    {"gobjSale", [] { delete gobjSale; gobjSale = new cSale; }, [] { delete gobjSale; gobjSale = nullptr; }},
};

bool g_globalObjectsCreated = false;

// The "option" text of a row of tab_option, kept apart from a missing row and a Null value.
struct OptionRow {
    bool found = false;
    bool null = false;
    QString text;
};

OptionRow ReadOption(const QString &code)
{
    ArchiveConnection cn;
    ArchiveQuery q(cn, QStringLiteral("SELECT option FROM tab_option WHERE code = ?"), {code});
    OptionRow row;
    if (q.next()) {
        row.found = true;
        row.null = q.isNull(0);
        row.text = q.value(0).toString();
    }
    return row;
}

QString ReadColumnList(const QString &procedure, const QString &key)
{
    try {
        return IniFile::Read(gstrIniFile, QStringLiteral("preferences"), key, IniFile::MaxLongChars);
    } catch (...) {
        ReportError(procedure, CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

} // namespace

qint32 modQuorvanta::GetMaxPersonalFields()
{
    try {
        const OptionRow row = ReadOption(QStringLiteral("maxPersonalFields"));
        if (!row.found)
            return -1;
        if (row.null)
            return 0;
        return NumberText::RoundToLong(NumberText::LeadingValue(row.text));
    } catch (...) {
        ReportError(QStringLiteral("GetMaxPersonalFields"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
}

QString modQuorvanta::ReadExtraFields()
{
    try {
        return ReadOption(QStringLiteral("contactExtraFieldNames")).text;
    } catch (...) {
        ReportError(QStringLiteral("ReadExtraFields"), CurrentErrorDescription(std::current_exception()));
        return QString();
    }
}

qint64 modQuorvanta::GetContactIDFromEmail(const QString &address)
{
    try {
        // email compares without regard to case (the column's collation).
        ArchiveConnection cn;
        ArchiveQuery q(cn, QStringLiteral("SELECT contactID FROM tab_contact WHERE email = ?"), {address});
        return q.next() ? q.value(0).toLongLong() : -1;
    } catch (...) {
        ReportError(QStringLiteral("GetContactIDFromEmail"), CurrentErrorDescription(std::current_exception()));
        return -1;
    }
}

QString modQuorvanta::GetContactColumnsFieldNames()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldNames"), QStringLiteral("contactColumnsFieldNames"));
}

QString modQuorvanta::GetContactColumnsFieldDescription()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldDescription"),
                          QStringLiteral("contactColumnsFieldDescriptions"));
}

QString modQuorvanta::GetContactColumnsWidth()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsWidth"), QStringLiteral("contactColumnsLenght"));
}

QString modQuorvanta::GetContactColumnsFieldAllDescription()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldAllDescription"),
                          QStringLiteral("contactColumnsFieldAllDescriptions"));
}

QString modQuorvanta::GetContactColumnsFieldAllNames()
{
    return ReadColumnList(QStringLiteral("GetContactColumnsFieldAllNames"), QStringLiteral("contactColumnsFieldAllNames"));
}

void modQuorvanta::CreateGlobalObjects()
{
    if (g_globalObjectsCreated)
        return;
    for (const GlobalObjectSlot &slot : kGlobalObjects) {
        if (slot.create)
            slot.create();
    }
    g_globalObjectsCreated = true;
}

void modQuorvanta::ReleaseGlobalObjects()
{
    if (!g_globalObjectsCreated)
        return;
    for (const GlobalObjectSlot &slot : kGlobalObjects) {
        if (slot.release)
            slot.release();
    }
    g_globalObjectsCreated = false;
}

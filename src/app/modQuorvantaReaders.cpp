// The seven global objects of modQuorvanta.
#include "app/modQuorvanta.h"
#include "app/AppSectionLinks.h"

#include "contacts/store/cViewFilter.h"
#include "mail/outbox/cFolder.h"
#include "mail/pop3/cPop3Folder.h"
#include "tasks/cTaskFolder.h"
#include "notes/cNote.h"
#include "printing/cLabel.h"
#include "sales/cSale.h"

namespace {

// The seven global objects in their one order: created in it by the main window's load and
// released in it at exit. Each subsystem fills its slot as it arrives.
struct GlobalObjectSlot {
    const char *name;
    void (*create)();
    void (*release)();
};

// Creation and release both walk this array front to back. Each create deletes whatever its global
// still holds before making a new object, and each release leaves the global null.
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

// True between a Create and the next Release; a repeated call of either one does nothing.
bool g_globalObjectsCreated = false;
AppSectionLinks g_links;

} // namespace

void modQuorvanta::CreateGlobalObjects()
{
    if (g_globalObjectsCreated)
        return;
    for (const GlobalObjectSlot &slot : kGlobalObjects) {
        // A slot with no create function is passed over, so a slot can stay listed before its
        // subsystem fills it.
        if (slot.create)
            slot.create();
    }
    // The section links are handed out only once every object exists.
    SetSectionLinks(&g_links);
    g_globalObjectsCreated = true;
}

void modQuorvanta::ReleaseGlobalObjects()
{
    if (!g_globalObjectsCreated)
        return;
    // The links are withdrawn first, the mirror of Create, where they are set last.
    SetSectionLinks(nullptr);
    for (const GlobalObjectSlot &slot : kGlobalObjects) {
        if (slot.release)
            slot.release();
    }
    g_globalObjectsCreated = false;
}

// What a window asks of a section above it: the contact card and list of the composer, the
// outbox, the sale card and the task card; the composer of the outbox. app fills it in, so those
// windows include none of the sections they open and the sections may include them.
#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

class SectionLinks
{
public:
    virtual ~SectionLinks() = default;

    // A message of the contact's e-mail history in the composer; with a composer open already
    // the user is told so and that composer comes up instead.
    virtual void OpenStoredEmail(qint64 folderId, qint64 emailId) = 0;
    // A new message from the outbox (or the open composer as it is), its To text then replaced
    // by the addresses, which are read only when a composer is there to take them.
    virtual void NewEmailTo(const std::function<QString()> &addresses) = 0;
    // The sale card for a new sale of the contact, or for a stored sale; the latter drops what
    // an open sale card holds unsaved.
    virtual void NewContactSale() = 0;
    virtual void EditContactSale(qint64 saleId) = 0;
    virtual void OpenTask(qint32 taskId) = 0;
    // The outbox's list again after the composer saved a message (the outbox opens if closed).
    virtual void RefreshOutbox() = 0;
};

// Null until the global objects are created and after they are released.
SectionLinks *Links();
void SetSectionLinks(SectionLinks *links);

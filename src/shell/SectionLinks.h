// What the contact card and the contact list ask of the sections above them: the composer, the
// outbox, the sale card and the task card. app fills it in, so the contact windows include none
// of those sections and the sections may include the contact windows.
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
};

// Null until the global objects are created and after they are released.
SectionLinks *Links();
void SetSectionLinks(SectionLinks *links);

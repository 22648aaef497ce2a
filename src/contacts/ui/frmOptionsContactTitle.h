// "Titoli predefiniti ": the titles the contact card's title picker offers. A contact keeps its
// title as text, so the list never touches a contact; the same title may be listed twice.
#pragma once
#include "contacts/ui/LookupListEditor.h"

class frmOptionsContactTitle : public LookupListEditor
{
    Q_OBJECT

public:
    frmOptionsContactTitle();
};

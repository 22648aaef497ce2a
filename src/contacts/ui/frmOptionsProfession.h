// "Professioni": the professions a contact may be given. Unlike the titles, an entry can be
// renamed (every contact with it follows) and a profession already listed, in any letter case,
// is not inserted again.
#pragma once
#include "contacts/ui/LookupListEditor.h"

class frmOptionsProfession : public LookupListEditor
{
    Q_OBJECT

public:
    frmOptionsProfession();

protected:
    bool AcceptInsert(const QString &text) override;

private:
    void cmdModify_Click();
};

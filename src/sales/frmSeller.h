// "Rivenditori": the resellers through which products are sold, opened modally from the
// options window. The reseller card edits one of them.
#pragma once
#include "contacts/ui/LookupListWindow.h"

class frmSeller : public LookupListWindow
{
    Q_OBJECT

public:
    frmSeller();

protected:
    void ShowCard(bool editing, qint64 id) override;
    bool DeleteRow(qint64 id) override { return DeleteSeller(id); }

private:
    // Sales that name the reseller keep its id.
    bool DeleteSeller(qint64 id);

    static inline int s_sortColumn = 0;
};

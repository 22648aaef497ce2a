// "Selezione Provincia": the Italian provinces; OK writes the chosen code into the card's
// province box.
#pragma once
#include "contacts/ui/LookupPicker.h"

class frmProvinceList : public LookupPicker
{
    Q_OBJECT

public:
    frmProvinceList();

protected:
    void AddRow(const ArchiveQuery &record) override;
    void WriteChoice(frmContact *card, const QTreeWidgetItem *row) override;
    int &LastSortColumn() override;
};

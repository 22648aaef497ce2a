// "Selezione Nazione": the countries that have a code, Italy preselected; OK writes the code
// into the card's country box's tag and the name, in capitals, into its text.
#pragma once
#include "contacts/ui/LookupPicker.h"

class frmCountryList : public LookupPicker
{
    Q_OBJECT

public:
    frmCountryList();

protected:
    void AddRow(const ArchiveQuery &record) override;
    void AfterFill() override;
    void WriteChoice(frmContact *card, const QTreeWidgetItem *row) override;
    int &LastSortColumn() override;
};

// "Titolo contatto": the title words of the options' title list; OK writes the chosen title
// into the card's title box.
#pragma once
#include "contacts/ui/LookupPicker.h"

class frmContactTitleHelper : public LookupPicker
{
    Q_OBJECT

public:
    frmContactTitleHelper();

protected:
    void AddRow(const ArchiveQuery &record) override;
    void WriteChoice(frmContact *card, const QTreeWidgetItem *row) override;
    int &LastSortColumn() override;
};

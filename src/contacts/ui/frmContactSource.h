// "Fonte contatti": the list of contact sources with which the user creates, edits and deletes
// them. Opened modally from the options window, which it keeps disabled while it is open. A
// source that contacts still name is refused before any question: they would vanish from every
// list.
#pragma once
#include "contacts/ui/LookupListWindow.h"

class frmContactSource : public LookupListWindow
{
    Q_OBJECT

public:
    frmContactSource();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void ShowCard(bool editing, qint64 id) override;
    bool MayDelete(QTreeWidgetItem *item) override;
    bool DeleteRow(qint64 id) override { return DeleteContactSource(id); }

private:
    // How many contacts name the source.
    static qint64 ContactsOfSource(qint64 id);
    bool DeleteContactSource(qint64 id);
    void setOptionsEnabled(bool enabled);
};

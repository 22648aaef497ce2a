// "Fonte contatti - nuovo / modifica": one contact source, new or the one the source list
// opens it on, as the editing mode of the view filter says when the dialog loads.
#pragma once
#include "contacts/ui/LookupRecordCard.h"

class QLineEdit;
class QPlainTextEdit;

class frmContactSourceEdit : public LookupRecordCard
{
    Q_OBJECT

public:
    frmContactSourceEdit();

    // The source edited; 0 for a new one until its insert.
    qint64 lngContactSourceID = 0;

protected:
    void PrepareLoad() override;
    bool LoadRecord(qint64 id) override { return LoadContactSource(id); }
    bool ValidateRecord() override { return Validate(); }
    bool AddRecord(qint64 &) override { return AddContactSource(); }
    bool UpdateRecord(qint64 id) override { return UpdateContactSource(id); }

private:
    bool LoadContactSource(qint64 id);
    bool AddContactSource();
    bool UpdateContactSource(qint64 id);
    bool Validate();

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
};

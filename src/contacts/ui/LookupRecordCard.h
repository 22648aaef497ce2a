// The cards of the lookup lists (contact source, product, reseller, product version): one record,
// new or the one its opener names, saved with "Conferma" and left with "Chiudi" or Esc. The
// view filter's editing mode says at load whether the card edits its record or makes a new one.
// A card opened from a list keeps the list disabled while it is open and refills it after a save.
#pragma once
#include "contacts/store/cViewFilter.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

class LookupRecordCard : public Form
{
    Q_OBJECT

public:
    // Shows card C modally: on the record with this id when editing, otherwise for a new one.
    template <class C>
    static void OpenModal(bool editing, qint64 id)
    {
        gobjViewFilter->EditingMode = editing;
        Forms::get<C>([id](C &card) { static_cast<LookupRecordCard &>(card).m_id = id; })->ShowModal();
    }

protected:
    struct Setup
    {
        QString form;
        QString captionNew, captionEdit;
        QString opener;       // the list window the card came from; empty when none
        bool staysOpen;       // after a save the card stays open, editing what it saved
    };

    // id: the card's own record id member, which the opener sets before the load.
    LookupRecordCard(const Setup &setup, qint64 &id);

    void Form_Load() override;
    void Form_Unload() override;

    // Before and after the record is read (or the card is set up for a new one).
    virtual void PrepareLoad() {}
    virtual void FinishLoad() {}
    virtual bool LoadRecord(qint64 id) = 0;
    virtual bool ValidateRecord() = 0;
    virtual bool AddRecord(qint64 &id) = 0;
    virtual bool UpdateRecord(qint64 id) = 0;
    // After a save: the opener list refills itself.
    virtual void RefreshOpener();

    // The opener list when it is open.
    Form *Opener() const;
    // The row of "Conferma" and "Chiudi", at the right.
    QHBoxLayout *OkCloseRow();
    // On a card that stays open, any edit in these boxes makes "Conferma" available again.
    void EnableOkOnEdit(std::initializer_list<QWidget *> boxes);

    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void cmdOK_Click();
    // The focus to the card's first field, where the user types.
    void FocusFirstField();

    Setup m_setup;
    qint64 &m_id;
};

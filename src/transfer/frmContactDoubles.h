// "Contatti duplicati": the contacts of a scope whose e-mail address another contact of the
// archive holds too, exactly as typed. The address list has one entry per such contact; a click
// shows every holder of the address in red, and those open in the contact card or are deleted.
// The main window stops a run and reaches the holder list's pop-up tools through the public
// members.
#pragma once
#include "transfer/ContactCleaningWindow.h"

#include <QList>

class QLabel;
class QTreeWidgetItem;

class frmContactDoubles : public ContactCleaningWindow
{
    Q_OBJECT

public:
    frmContactDoubles();

    // The stop request: False at load and at each start; "Interrompi", closing the window and the
    // main window's stop command set it.
    bool blnDoublesFinderStopped = false;

    void DoublesFinder();
    void ModifyContact();
    void DeleteContact();

protected:
    bool &StopFlag() override { return blnDoublesFinderStopped; }
    QString OpenProcedure() const override { return QStringLiteral("ModifyContact"); }
    void Form_Load() override;

private:
    void cmdStart_Click();
    bool DeleteSelectedItems(const QList<qint64> &contactIds);
    void lvwItem2_MouseUp(Qt::MouseButton button, QTreeWidgetItem *item);
    void SetPopUpTools(bool enabled);
    // The end box and lblResults share this text.
    static QString Summary(qint32 found, qint32 examined, qint64 milliseconds);

    QLabel *lblResults = nullptr;
};

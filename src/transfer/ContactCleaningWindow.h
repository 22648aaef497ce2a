// What the duplicate finder and the e-mail check share: the title band that shows a run's
// progress, the address list of what a run found, the three scopes, Avvia / Interrompi / Chiudi,
// and the holder list of the address clicked, whose rows open in the contact card. Each window
// adds its own run and names its own texts.
#pragma once
#include "platform/ui/Form.h"
#include "transfer/CleaningScope.h"

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <optional>

class ListViewEvents;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class ContactCleaningWindow : public Form
{
    Q_OBJECT

public:
    CleaningScope::Scope ChosenScope() const;

protected:
    struct Texts {
        QString caption;            // window caption
        QString loadTitle;          // title band at load
        QString restingTitle;       // title band once a run has ended
        QString heading;            // holder list heading at load
        QString holdersOf;          // holder list heading before the clicked address
        QSize designTwips;          // client area at design
    };
    ContactCleaningWindow(const QString &name, const Texts &texts);

    // The run's stop request, under the name each window gives it.
    virtual bool &StopFlag() = 0;
    // The procedure named in the error box of a failed opening of a contact.
    virtual QString OpenProcedure() const = 0;

    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent *event) override;

    // Avvia pressed: stop request cleared, Avvia off, Interrompi on, holder list emptied.
    void BeginRun();
    // Idle again: Avvia on, Interrompi off, the normal pointer, the resting title.
    void SetIdle();
    void SetTitle(const QString &text);
    // The hourglass over this window only.
    void SetBusyPointer(bool busy);

    // A run's start, once pending events have run: the hourglass, the working title, an empty
    // address list and the scope's statement. Nothing when the scope is the selection and no row
    // is selected: the warning has been shown then and the window is idle again.
    std::optional<SqlCondition> StartRun(const QString &workingTitle, const QString &noSelection);
    // A run that failed: the normal pointer, the error box, and the window idle again unless it
    // was closed meanwhile.
    static void EndWithError(QPointer<ContactCleaningWindow> window, const QString &procedure);
    // "Tempo impiegato: 1.5 secondi.", in the user's number format.
    static QString TimeTaken(qint64 milliseconds);

    // An entry of the address list for one contact that a run found. It waits until the run
    // next shows its progress: found entries join the list in one insertion, since every
    // insertion makes the list lay out all its rows again.
    void AddAddressEntry(const QString &address);
    // The entries found since the last call put into the address list.
    void ShowFoundEntries();
    // The holder list filled with the contacts of the selected address entry (none: nothing).
    void lvwItem1_Click();
    // The card of the selected holder (none: nothing); an open card is replaced unasked.
    void OpenSelectedHolder();

    QLabel *lblFolderName = nullptr;
    QTreeWidget *lvwItem1 = nullptr;
    QGroupBox *fraSelection = nullptr;
    QRadioButton *optSelection[3] = {};
    QLabel *picSelection = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblContactDoubles = nullptr;
    QTreeWidget *lvwItem2 = nullptr;
    ListViewEvents *m_addressEvents = nullptr;
    ListViewEvents *m_holderEvents = nullptr;

private:
    void cmdStop_Click();

    Texts m_texts;
    bool m_placed = false;
    QStringList m_found;
};

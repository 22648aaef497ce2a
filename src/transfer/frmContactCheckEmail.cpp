/*
 * A window that lists every contact in a scope whose stored address AddressTests judges malformed.
 * A start click resets the run through BeginRun, then CheckEmail reads the scope's non-blank
 * address pairs and tests them one by one. Each hit is added as an entry, and ProgressPump sets
 * the pace for showing entries, updating the title and pumping events. A QPointer tracks whether
 * the window survives every point where events run.
 */
#include "transfer/frmContactCheckEmail.h"

#include "platform/AppExit.h"
#include "platform/ErrorReport.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiHelpers.h"
#include "transfer/AddressPairs.h"
#include "transfer/AddressTests.h"
#include "transfer/ProgressPump.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

frmContactCheckEmail::frmContactCheckEmail()
    : ContactCleaningWindow(QStringLiteral("frmContactCheckEmail"),
                            {QStringLiteral("Test email non corrette"), QStringLiteral(" Ricerca email non corrette"),
                             QStringLiteral(" Ricerca email non corrette"),
                             QStringLiteral("Elenco contatti "), QStringLiteral("Elenco contatti associati all'email: "),
                             QSize(8910, 6165)})
{
    // The icon is drawn at 480 twips, converted to pixels.
    picSelection->setPixmap(IconTheme::Icon("mail-mark-junk", QStyle::SP_MessageBoxWarning, this).pixmap(TwipsToPixels(480)));
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
}

void frmContactCheckEmail::cmdStart_Click()
{
    BeginRun();
    CheckEmail();
}

void frmContactCheckEmail::CheckEmail()
{
    // self turns null if the window is destroyed while DoEvents, a message box or the pump runs
    // events; each check after such a call relies on it.
    QPointer<frmContactCheckEmail> self(this);
    // self is captured by reference, so idle sees it turn null and then does nothing.
    const auto idle = [&self] {
        if (self)
            self->SetIdle();
    };
    try {
        DoEvents();
        if (!self)
            return;
        QElapsedTimer clock;
        clock.start();
        const std::optional<SqlCondition> scope =
            StartRun(QStringLiteral(" Ricerca email non corrette..."), QStringLiteral("Nessun contatto selezionato!"));
        // An empty scope ends the run here; StartRun was given the message for that case.
        if (!scope)
            return;
        const AddressPairs pairs = AddressPairs::Read(*scope, AddressPairs::Keep::NotBlank);
        SetBusyPointer(false);

        const int count = int(pairs.size());
        qint32 examined = 0;
        qint32 malformed = 0;
        // Held in an optional so the tests can be destroyed right after the loop, before the
        // closing message boxes.
        std::optional<AddressTests> tests;
        tests.emplace();
        ProgressPump pump;
        for (int i = 0; i < count; ++i) {
            // When the application is ending, the run stops without a message.
            if (IsApplicationEnding()) {
                idle();
                return;
            }
            // A stop request and a vanished window both end with the same box; its parent is null
            // in the second case.
            if (!self || blnCheckEmailStopped) {
                MsgBox(QStringLiteral("Ricerca email non corrette interrotta dall'utente!"), vbExclamation, QString(), self);
                idle();
                return;
            }
            // Counted before the test, so the pump and the title include the address in hand.
            ++examined;
            const QString address = pairs.addressText(i);
            const bool found = tests->IsMalformed(address);
            if (found) {
                AddAddressEntry(address);
                ++malformed;
            }
            // The entries, the title and the events at the pump's pace, not at every address found.
            if (pump.due(examined, count)) {
                ShowFoundEntries();
                SetTitle(QStringLiteral("Test email in corso... ") + QString::number(examined));
                pump.run(examined);
            }
        }
        tests.reset();
        if (!self)
            return;
        ShowFoundEntries();
        // With no hits, a box reports all correct and a second reports the time; otherwise one box
        // gives the count.
        if (malformed == 0) {
            MsgBox(QStringLiteral("Tutte le email selezionate sono corrette") + QStringLiteral("\r\n"), vbOKOnly, QString(), this);
            MsgBox(QStringLiteral("Test email completato!") + QStringLiteral("\r\n") + TimeTaken(clock.elapsed()), vbInformation,
                   QString(), self);
        } else {
            MsgBox(QStringLiteral("Individuate ") + QString::number(malformed) + QStringLiteral(" email non corrette. ")
                       + QStringLiteral("\r\n"),
                   vbExclamation, QString(), this);
        }
        idle();
    } catch (...) {
        // self.data() is null when the window has gone.
        EndWithError(self.data(), QStringLiteral("CheckEmail"));
    }
}

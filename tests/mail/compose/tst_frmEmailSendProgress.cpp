// The send-progress window on a real window system while a run writes to it: the status list
// keeps its newest lines, the writes are shown together a few times a second and not one by
// one, and whenever the run ends or is stopped the window shows at once what it last wrote.
// While the first delivery's row waits for another program's lock the window paints and its
// Stop answers.
#include "QvTest.h"
#include "ScriptedSmtpServer.h"
#include "SendFixture.h"
#include "mail/compose/RecipientEntry.h"
#include "mail/compose/SendRun.h"
#include "mail/compose/frmEmailSendProgress.h"
#include "platform/Archive.h"
#include "platform/ui/Forms.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <optional>

using namespace SendTest;
using Window = frmEmailSendProgress;

namespace {

// Every write goes to the window and to a recording of it.
class TeeView : public SendProgressView
{
public:
    TeeView(Window &window, RecordingProgressView &recording) : w(window), r(recording) {}
    void StartState() override { w.StartState(); r.StartState(); }
    void ClearStatus() override { w.ClearStatus(); r.ClearStatus(); }
    void AddStatus(const QString &text) override { w.AddStatus(text); r.AddStatus(text); }
    void SetTime(const QString &text) override { w.SetTime(text); r.SetTime(text); }
    void SetErrors(const QString &text) override { w.SetErrors(text); r.SetErrors(text); }
    void SetTimer(const QString &text) override { w.SetTimer(text); r.SetTimer(text); }
    void SetProgress(const QString &text) override { w.SetProgress(text); r.SetProgress(text); }
    void SetBar(int maximum, int value) override { w.SetBar(maximum, value); r.SetBar(maximum, value); }
    int BarMaximum() const override { return w.BarMaximum(); }
    void SetCaption(const QString &text) override { w.SetCaption(text); r.SetCaption(text); }
    void ShowTimeLeft(bool visible) override { w.ShowTimeLeft(visible); r.ShowTimeLeft(visible); }
    void SetTimeLeft(const QString &text) override { w.SetTimeLeft(text); r.SetTimeLeft(text); }
    void Finished() override { w.Finished(); r.Finished(); }

private:
    Window &w;
    RecordingProgressView &r;
};

// The composer of these tests shows the real window and records what the run writes to it.
class WindowHost : public FakeHost
{
public:
    void OpenProgress() override
    {
        view.emplace();
        window = Forms::get<Window>();
        tee.emplace(*window, *view);
        tee->StartState();
        window->Show();
    }
    SendProgressView *Progress() override { return tee ? &*tee : nullptr; }

    QPointer<Window> window;
    std::optional<TeeView> tee;
};

// Counts the window's caption changes and the paintings of its status list.
class UpdateCounter : public QObject
{
public:
    explicit UpdateCounter(Window &window) : m_window(window)
    {
        window.installEventFilter(this);
        window.lstStatus->viewport()->installEventFilter(this);
    }
    int captions = 0, listPaints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowTitleChange)
            ++captions;
        else if (watched != &m_window && event->type() == QEvent::Paint)
            ++listPaints;
        return false;
    }

private:
    Window &m_window;
};

QStringList Items(const QListWidget &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

// What the window shows against the last write of each kind; empty when they agree.
QString Difference(const Window &w, const RecordingProgressView &r)
{
    QStringList out;
    const auto same = [&out](const char *what, const QString &shown, const QString &written) {
        if (shown != written)
            out << QStringLiteral("%1: shown \"%2\", written \"%3\"").arg(QLatin1String(what), shown, written);
    };
    same("lblTime", w.lblTime->text(), r.time);
    same("lblErrors", w.lblErrors->text(), r.errors.isEmpty() ? QStringLiteral("-") : r.errors);
    same("lblProgress", w.lblProgress->text(), r.progress);
    same("lblTemporizzatore", w.lblTemporizzatore->text(), r.timers.isEmpty() ? QStringLiteral("---") : r.timers.last());
    same("caption", w.windowTitle(), r.caption.isEmpty() ? QStringLiteral("Controllo stato invio") : r.caption);
    same("lblTimeLeft(1)", w.lblTimeLeft[1]->text(), r.timeLeft.isEmpty() ? QStringLiteral("stima in corso") : r.timeLeft);
    same("lblTimeLeft shown", QString::number(!w.lblTimeLeft[0]->isHidden() && !w.lblTimeLeft[1]->isHidden()),
         QString::number(r.timeLeftVisible));
    same("bar", QStringLiteral("%1/%2").arg(w.ProgressBar1->value()).arg(w.BarMaximum()),
         QStringLiteral("%1/%2").arg(r.barValue).arg(r.barMaximum));
    const QStringList newest = r.status.mid(qMax<qsizetype>(0, r.status.size() - Window::StatusLines));
    if (Items(*w.lstStatus) != newest)
        out << QStringLiteral("lstStatus: %1 lines shown, last \"%2\"; %3 written, last \"%4\"")
                   .arg(w.lstStatus->count())
                   .arg(w.lstStatus->count() ? w.lstStatus->item(w.lstStatus->count() - 1)->text() : QString())
                   .arg(r.status.size())
                   .arg(r.status.value(r.status.size() - 1));
    return out.join(QLatin1Char('\n'));
}

// The newest line is the last one, in sight and not left selected.
bool ShowsLastLine(const QListWidget &list)
{
    return list.count() > 0 && list.selectedItems().isEmpty()
           && list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum()
           && list.viewport()->rect().contains(list.visualItemRect(list.item(list.count() - 1)));
}

} // namespace

class TestfrmEmailSendProgress : public QObject
{
    Q_OBJECT

    std::optional<Env> m_env;
    std::optional<WindowHost> m_host;
    std::optional<ScriptedPeer> m_peer;

    bool run()
    {
        m_host->OpenProgress();
        if (!QTest::qWaitForWindowExposed(m_host->window))
            return false;
        SendRun run(m_peer->mail, *m_host);
        return run.SendEmail();
    }
    void addRecipients(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QString address = QStringLiteral("cliente%1@example.com").arg(i);
            m_host->recipients << RecipientEntry::Make(address, AddContact(address, QStringLiteral("Nome%1").arg(i),
                                                                           QStringLiteral("Rossi")));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_env.emplace();
        m_host.emplace();
        m_host->logFile = m_env->host.logFile;
        m_peer.emplace();
        QVERIFY(m_peer->started);
    }
    void cleanup()
    {
        m_peer.reset();
        Forms::unloadAll(QString());
        m_host.reset();
        QCOMPARE(m_env->boxes.unexpected(), QStringList());
        m_env.reset();
    }

    // A run of 300 messages writes some 1,200 status lines: the list holds the newest 500, the
    // last in sight; the caption changed a few times a second, not once per message; and at the
    // end every text is the last one the run wrote.
    void longRun()
    {
        constexpr int messages = 300;
        addRecipients(messages);
        m_peer->server.setScript(Session(messages));
        m_host->OpenProgress();
        QVERIFY(QTest::qWaitForWindowExposed(m_host->window));
        QTest::qWait(2 * Window::UpdateMs);
        UpdateCounter counter(*m_host->window);
        QElapsedTimer clock;
        clock.start();
        {
            SendRun run(m_peer->mail, *m_host);
            QVERIFY(run.SendEmail());
        }
        const qint64 elapsed = clock.elapsed();

        const Window &w = *m_host->window;
        QVERIFY(m_host->view->status.size() > 4 * messages);
        QCOMPARE(w.lstStatus->count(), Window::StatusLines);
        const QString difference = Difference(w, *m_host->view);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(ShowsLastLine(*w.lstStatus));
        QCOMPARE(w.windowTitle(), QStringLiteral("Invio mail: 100% completato"));
        QCOMPARE(w.ProgressBar1->value(), messages);
        QVERIFY(w.lblTime->text().startsWith(QStringLiteral("300 messaggi inviati in ")));
        QVERIFY(!w.cmdStop->isEnabled());
        QVERIFY(w.cmdClose->isEnabled());

        // One update per period at most (a timer may fire a little early), and the last one
        // when the run ends.
        const int updates = int(elapsed / (Window::UpdateMs * 9 / 10)) + 2;
        QVERIFY2(counter.captions <= updates,
                 qPrintable(QStringLiteral("%1 caption changes in %2 ms").arg(counter.captions).arg(elapsed)));
        QVERIFY2(counter.listPaints <= 2 * updates,
                 qPrintable(QStringLiteral("%1 paintings of the list in %2 ms").arg(counter.listPaints).arg(elapsed)));
    }

    // Writes that come close together are kept and shown together at the next update; a finished
    // run shows everything at once.
    void writesAreShownTogether()
    {
        m_host->OpenProgress();
        Window &w = *m_host->window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(2 * Window::UpdateMs);
        UpdateCounter counter(w);
        for (int i = 1; i <= 1000; ++i) {
            m_host->tee->AddStatus(QStringLiteral("riga %1").arg(i));
            m_host->tee->SetTime(QStringLiteral("Invio messaggio %1 - cliente%1@example.com").arg(i));
            m_host->tee->SetBar(1000, i);
            m_host->tee->SetCaption(QStringLiteral("Invio mail: %1% completato").arg(i / 10));
        }
        // The first write of a quiet window is shown at once, the others wait for the next update.
        QCOMPARE(w.lstStatus->count(), 1);
        QCOMPARE(w.lblTime->text(), QString());
        QCOMPARE(counter.captions, 0);
        QTRY_VERIFY_WITH_TIMEOUT(Difference(w, *m_host->view).isEmpty(), 10 * Window::UpdateMs);
        QCOMPARE(counter.captions, 1);
        QCOMPARE(w.lstStatus->count(), Window::StatusLines);
        QCOMPARE(w.lstStatus->item(0)->text(), QStringLiteral("riga 501"));
        QVERIFY(ShowsLastLine(*w.lstStatus));

        m_host->tee->AddStatus(QStringLiteral("ultima riga"));
        m_host->tee->SetProgress(QStringLiteral("Invio completato!"));
        m_host->tee->Finished();
        QCOMPARE(Difference(w, *m_host->view), QString());
        QCOMPARE(w.lstStatus->item(0)->text(), QStringLiteral("riga 502"));
        // Once the run is over, every write is shown as it comes.
        m_host->tee->SetProgress(QStringLiteral("Invio completato con errori!"));
        QCOMPARE(w.lblProgress->text(), QStringLiteral("Invio completato con errori!"));
    }

    // Stop confirmed: from then on every write is shown as it comes, so the box about the stop
    // stands over the window as the run left it.
    void stopShowsTheWritesAtOnce()
    {
        addRecipients(4);
        m_peer->server.setScript(Session(4));
        int accepted = 0;
        connect(&m_peer->mail, &clsSendMail::SendSuccesful, this, [&] {
            if (++accepted == 2) {
                m_host->window->cmdStop->click();
                m_host->aborted = true;   // what the composer's flag says after the click
            }
        });
        m_env->boxes.answer(vbYes);   // "Vuoi interrompere l'invio? "
        m_env->boxes.answer(vbOK);    // "Invio annullato dall'utente!"
        QVERIFY(!run());
        QCOMPARE(m_env->boxes.texts(), (QStringList {"Vuoi interrompere l'invio? ", "Invio annullato dall'utente!"}));
        QCOMPARE(m_host->sent.size(), 2);
        const Window &w = *m_host->window;
        QCOMPARE(Difference(w, *m_host->view), QString());
        QCOMPARE(w.lblTime->text(), QStringLiteral("Invio messaggio 2 - cliente2@example.com"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Invio mail: 50% completato"));
        QCOMPARE(w.lstStatus->item(w.lstStatus->count() - 1)->text(), QStringLiteral("Chiusura Connessione!"));
        QVERIFY(!w.cmdStop->isEnabled());
    }

    // Another program holds the archive's lock from before the run: the first delivery's row
    // waits for it while the second message is on its way. Meanwhile the window is repainted
    // whenever asked, and Stop, pressed during the wait, asks its question at once; the run ends
    // once the rows are in.
    void theWindowAnswersWhileTheFirstRowWaitsForALock()
    {
        addRecipients(3);
        m_peer->server.setScript(Session(3));
        m_host->OpenProgress();
        Window &w = *m_host->window;
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QObject timers;   // goes first: no timer outlives what it uses
        std::optional<ArchiveLock> lock(std::in_place, Archive::Path(), ArchiveLock::Reserved);
        constexpr int lockMs = Archive::BusyTimeoutMs + 2000, stopAt = Archive::BusyTimeoutMs / 2;
        QElapsedTimer held;
        held.start();
        // A coarse timer may fire a little early: the test asks when the lock really went.
        qint64 releasedAt = -1;
        QTimer::singleShot(lockMs, Qt::PreciseTimer, &timers, [&] {
            lock.reset();
            releasedAt = held.elapsed();
        });
        // The longest time the window went unpainted while asked to repaint every 50 ms.
        qint64 lastPaint = 0, longestGap = 0;
        UpdateCounter paints(w);
        QTimer repaint;
        connect(&repaint, &QTimer::timeout, &timers, [&] {
            if (lock)
                w.lstStatus->viewport()->update();
        });
        repaint.start(50);
        connect(&repaint, &QTimer::timeout, &timers, [&, seen = 0]() mutable {
            if (!lock || paints.listPaints == seen)
                return;
            seen = paints.listPaints;
            longestGap = qMax(longestGap, held.elapsed() - lastPaint);
            lastPaint = held.elapsed();
        });
        // Stop is pressed a while after the first delivery, while its row waits.
        qint64 stopDue = -1, askedAt = -1;
        m_env->boxes.onShown([&](const MsgBoxCall &box) {
            if (box.text == QLatin1String("Vuoi interrompere l'invio? "))
                askedAt = held.elapsed();
        });
        connect(&m_peer->mail, &clsSendMail::SendSuccesful, &timers, [&] {
            stopDue = held.elapsed() + stopAt;
            QTimer::singleShot(stopAt, &timers, [&] {
                w.cmdStop->click();
                m_host->aborted = true;   // what the composer's flag says after the click
            });
        }, Qt::SingleShotConnection);
        m_env->boxes.answer(vbYes);   // "Vuoi interrompere l'invio? "
        m_env->boxes.answer(vbOK);    // "Invio annullato dall'utente!"
        QVERIFY(!run());
        m_env->boxes.onShown(nullptr);

        QVERIFY2(stopDue >= 0 && stopDue < lockMs - 1000, qPrintable(QStringLiteral("first delivery at %1 ms").arg(stopDue - stopAt)));
        QVERIFY2(askedAt >= stopDue && askedAt < stopDue + 1000,
                 qPrintable(QStringLiteral("Stop due at %1 ms, answered at %2 ms").arg(stopDue).arg(askedAt)));
        QVERIFY2(longestGap < Archive::BusyTimeoutMs / 2, qPrintable(QStringLiteral("%1 ms unpainted").arg(longestGap)));
        QVERIFY2(releasedAt >= 0, "the run ended while the lock was held");
        QCOMPARE(m_env->boxes.texts(), (QStringList {"Vuoi interrompere l'invio? ", "Invio annullato dall'utente!"}));
        QCOMPARE(History().size(), int(m_host->sent.size()));
        QCOMPARE(m_host->sent.size(), 2);
    }
};

QV_SCREEN_TEST(TestfrmEmailSendProgress)
#include "tst_frmEmailSendProgress.moc"

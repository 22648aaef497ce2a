/*
 * Checks the About and splash windows and the artwork they show, taking each form from Forms::get
 * and unloading every form after each test so the next one starts from a new instance. The About
 * checks compare label texts, window flags and the icon picture. The modal check drives the window
 * through closesWhenAsked, which queues the closing action so that it runs inside the modal loop.
 * The artwork check counts dark pixels to prove the splash picture is really drawn.
 */
#include "QvTest.h"
#include "app/Artwork.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "platform/ui/Forms.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
QString labelText(QWidget *form, const char *name)
{
    // A missing label gives placeholder text that names it, so the failure shows as a readable
    // QCOMPARE mismatch instead of a null dereference.
    auto *label = form->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// Shows the About window modally and, once its loop runs, closes it the way close asks.
// A guard unloads it after a long wait so that a window that ignores the user cannot block.
bool closesWhenAsked(const std::function<void(frmAbout *)> &close, bool &wasModal)
{
    // QPointer turns null once the form is deleted, so both timer lambdas can test it before
    // touching the window.
    QPointer<frmAbout> form = Forms::get<frmAbout>();
    // A zero-delay shot runs only when the event loop spins, which first happens inside the loop
    // that ShowModal starts, so the modal state is read while the window is really up; capturing
    // close and wasModal by reference works because ShowModal blocks until that loop ends.
    QTimer::singleShot(0, form, [form, &close, &wasModal] {
        wasModal = form->isShownModal() && form->isVisible() && form->windowModality() == Qt::ApplicationModal;
        close(form);
    });
    bool guarded = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The guard acts only if the form still exists after 20 seconds; setting guarded makes the
    // result false even though Unload lets ShowModal return.
    QObject::connect(&guard, &QTimer::timeout, [form, &guarded] {
        if (form) {
            guarded = true;
            form->Unload();
        }
    });
    guard.start(20000);
    form->ShowModal();
    // Passing needs both things: the close came from the action rather than the guard, and the
    // form is no longer loaded.
    return !guarded && !Forms::isLoaded(QStringLiteral("frmAbout"));
}
} // namespace

class TestfrmAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Forms::unloadAll(QString());
        // Flushing DeferredDelete destroys forms scheduled with deleteLater now, before the next
        // test asks Forms for a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aboutShowsIdentity()
    {
        frmAbout *form = Forms::get<frmAbout>();
        QCOMPARE(form->windowTitle(), QStringLiteral("Informazioni su Quorvanta"));
        QCOMPARE(labelText(form, "lblTitle"), QStringLiteral("Quorvanta"));
        QCOMPARE(labelText(form, "lblVersion"), QStringLiteral("Versione 8.0"));
        QCOMPARE(labelText(form, "lblProductBuild"), QStringLiteral("Build: 48-746"));
        QCOMPARE(labelText(form, "lblScintilla"),
                 QStringLiteral("The HTML code editor window is in part based on Scintilla \n") + frmAbout::ScintillaNotice()
                     + QLatin1Char('\n'));
        QVERIFY(!form->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().isNull());
        // Stays above the other windows while open.
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    // Each row picks one way of closing: 0 clicks cmdOK, 1 presses Return and 2 presses Escape,
    // and all three must end the modal loop and unload the form.
    void aboutModalClosesAsOk_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
    }
    void aboutModalClosesAsOk()
    {
        QFETCH(int, how);
        bool wasModal = false;
        const bool closed = closesWhenAsked(
            [how](frmAbout *form) {
                if (how == 0)
                    form->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                else
                    QTest::keyClick(form, how == 1 ? Qt::Key_Return : Qt::Key_Escape);
            },
            wasModal);
        QVERIFY(wasModal);
        QVERIFY(closed);
    }

    void splashShowsVersionAloneAndTakesNoInput()
    {
        frmSplash *splash = Forms::get<frmSplash>();
        QCOMPARE(labelText(splash, "lblVersion"), QStringLiteral("8.0"));
        QCOMPARE(labelText(splash, "lblLoading"), QStringLiteral("Caricamento in corso..."));
        QVERIFY(splash->findChildren<QAbstractButton *>().isEmpty());
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->size(), QSize(521, 316));
        QCOMPARE(splash->cursor().shape(), Qt::WaitCursor);
        QVERIFY(!splash->findChild<QLabel *>(QStringLiteral("imgSplash"))->pixmap().isNull());
    }

    void artworkIsDrawn()
    {
        QVERIFY(Artwork::IsAvailable());
        const QImage splash = Artwork::Splash(QSize(521, 316)).toImage();
        QCOMPARE(splash.size(), QSize(521, 316));
        // Drawn, not blank: the name stands in the middle band in a dark colour.
        int dark = 0;
        // Every second pixel is sampled over x 150..498 and y 130..188, which is 175 × 30 = 5250
        // samples; more than 100 with gray below 128 means the dark name is there, while a blank
        // image would give zero.
        for (int x = 150; x < 500; x += 2)
            for (int y = 130; y < 190; y += 2)
                dark += qGray(splash.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(dark > 100, qPrintable(QString::number(dark)));

        // Asking for width 180 must give exactly 180 with a height strictly between 100 and 180,
        // so the logo keeps a landscape shape.
        const QPixmap logo = Artwork::Logo(180);
        QCOMPARE(logo.width(), 180);
        QVERIFY(logo.height() > 100 && logo.height() < 180);
    }
};

QV_TEST(TestfrmAbout)
#include "tst_frmAbout.moc"

// The main window on a real window system (an X server with a window manager), where activation
// and stacking come from the window manager and the desktop's own opener runs: the caption after
// opening an archive, the status text of the view in front, and the help commands on a desktop
// that has no program for their pages.
#include "DesktopWithoutOpener.h"
#include "HelpCommandRows.h"
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "mail/outbox/frmSendMail.h"
#include "platform/Archive.h"
#include "platform/ui/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

class TestMainWindowOnScreen : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Answers the next open dialog as a user does, once it is on screen and has the focus.
    static void chooseInFileDialog(const QString &path)
    {
        QTimer::singleShot(0, [path] {
            QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        });
    }

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        CommonDialog::setHook({});   // the real dialog, on screen
        m_fx->main->SetArchiveCaption();   // as start-up does, before any child window
        m_fx->main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        m_fx->click("barOutlook", "miListaContatti");
    }
    void cleanup() { m_fx.reset(); }

    // The contact list of the archive just opened is maximised: the caption names the archive
    // and the list, as at start-up.
    void openArchiveCaptionNamesTheList()
    {
        const QString list = QStringLiteral(" - [Elenco contatti - nessun filtro applicato]");
        QTRY_COMPARE(m_fx->main->windowTitle(), QStringLiteral(" Quorvanta - [quorvanta.QV]") + list);
        const QString other = m_fx->dir.makeArchive(QStringLiteral("altro.QV"));
        chooseInFileDialog(other);
        m_fx->click("mnuFile", "miFileOpen");
        QCOMPARE(Archive::Path(), other);
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
        // Whatever the window manager and the closed list still had to say has been said.
        QTest::qWait(300);
        QCOMPARE(m_fx->main->windowTitle(), QStringLiteral(" Quorvanta - [altro.QV]") + list);
        m_fx->verifyNoUnexpected();
    }

    // Each section view shows its own status text when it comes to the front, never what
    // another view wrote; a view that wrote none shows the program's name.
    void statusTextFollowsTheActiveView()
    {
        const QString listStatus = m_fx->statusText();
        QVERIFY2(listStatus.startsWith(QStringLiteral("Contatti: ")), qPrintable(listStatus));
        m_fx->click("barOutlook", "miPostaElettronica");
        QTRY_COMPARE(m_fx->statusText(), QStringLiteral("Quorvanta"));
        Forms::get<frmSendMail>()->lvwEmail_OLECompleteDrag();   // the end of a drag writes the outbox's count
        const QString outboxStatus = QStringLiteral("Quorvanta -  items: 0");
        QCOMPARE(m_fx->statusText(), outboxStatus);
        m_fx->click("barOutlook", "miListaContatti");
        QTRY_COMPARE(m_fx->statusText(), listStatus);
        m_fx->click("barOutlook", "miPostaElettronica");
        QTRY_COMPARE(m_fx->statusText(), outboxStatus);
        m_fx->verifyNoUnexpected();
    }

    // The real xdg-open, which finds no program and ends with an error: each help command says
    // so, once the opener has ended, instead of doing nothing. The message names the shipped
    // page, never a help file that does not exist.
    void helpWithoutAProgramForThePage_data() { HelpCommandRows::Add(); }
    void helpWithoutAProgramForThePage()
    {
        QFETCH(QString, tool);
        QFETCH(QString, what);
        QFETCH(QString, file);
        QVERIFY(HelpCommandRows::WritePage(m_fx->dir.file(file)));
        DesktopWithoutOpener desktop;
        QVERIFY2(desktop.ready(), "xdg-open is not installed");
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuHelp", tool.toLatin1().constData());
        QTRY_COMPARE_WITH_TIMEOUT(m_fx->boxes.texts(), QStringList{HelpCommandRows::Warning(what, m_fx->dir.file(file))},
                                  15000);
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        m_fx->verifyNoUnexpected();
    }
};

QV_SCREEN_TEST(TestMainWindowOnScreen)
#include "tst_MainWindowOnScreen.moc"

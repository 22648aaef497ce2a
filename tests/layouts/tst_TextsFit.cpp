// Windows placed at design sizes, on a real desktop with whatever fonts the machine has: every
// caption and button text named here shows whole, none runs into the control beside it, and a
// window's caption fits its title bar. Widths are compared with each control's own font.
#include "../app/MainWindowFixture.h"
#include "QvTest.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/frmMailingListMembers.h"
#include "mail/pop3/frmOptionsEmailAccount.h"
#include "notes/frmContactAlarm.h"
#include "printing/LabelSheetState.h"
#include "sales/frmProductVersion.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest/QTest>
#include <functional>
#include <optional>

namespace {

// The control of a window named by its objectName, or else by the text it shows.
QWidget *Find(QWidget *window, const QString &name)
{
    if (auto *named = window->findChild<QWidget *>(name))
        return named;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text() == name)
            return label;
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->text() == name)
            return button;
    }
    return nullptr;
}

QString TextOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return QString();
}

QString Where(const QWidget *control)
{
    const QRect r = control->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(control->objectName(), TextOf(control))
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The control shows its whole text and shares no pixel with a control beside it.
void VerifyWhole(QWidget *control)
{
    QVERIFY2(control->isVisible(), qPrintable(Where(control)));
    const QString text = TextOf(control);
    if (const auto *label = qobject_cast<const QLabel *>(control); label && label->wordWrap()) {
        QVERIFY2(control->height() >= label->heightForWidth(control->width()), qPrintable(Where(control)));
    } else {
        // A button's text also needs the button's own margins and picture: its size hint.
        const int needed = qobject_cast<const QAbstractButton *>(control)
                               ? control->sizeHint().width()
                               : control->fontMetrics().horizontalAdvance(text);
        QVERIFY2(control->width() >= needed, qPrintable(Where(control) + QStringLiteral(" needs %1").arg(needed)));
    }
    // Inside its parent, so nothing of it is cut off.
    QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(Where(control)));
    for (QWidget *other : control->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other == control || !other->isVisible())
            continue;
        QVERIFY2(!other->geometry().intersects(control->geometry()),
                 qPrintable(Where(control) + QStringLiteral(" meets ") + Where(other)));
    }
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Each window as its opener shows it.
    QWidget *open(const QString &window)
    {
        if (window == QLatin1String("frmContactAlarm")) {
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, lastName, firstName) "
                                                   "VALUES (1, 1, 'Rossi', 'Mario')"));
            MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactAlarm (contactAlarmID, contactID, alarmOn, "
                                                   "alarmDate, subject) VALUES (4, 1, 1, '2024-03-05 09:00:00', 'Chiamare')"));
            return frmContactAlarm::Open(4, 1);
        }
        if (window == QLatin1String("frmLabelS")) {
            m_fx->click("barOutlook", "Etichette");
            return Forms::find(window);
        }
        Form *form = nullptr;
        if (window == QLatin1String("frmMailingListMembers")) {
            gobjViewFilter->EditingMode = false;
            form = Forms::get<frmMailingListMembers>();
        } else if (window == QLatin1String("frmProductVersion")) {
            gobjViewFilter->EditingMode = true;
            form = Forms::get<frmProductVersion>();
        } else if (window == QLatin1String("frmOptionsEmailAccount")) {
            gobjViewFilter->EditingMode = false;
            form = Forms::get<frmOptionsEmailAccount>();
        }
        if (form)
            form->Show();
        return form;
    }

private slots:
    void init()
    {
        m_fx.emplace();
        LabelSheetState::Reset();
        m_fx->main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
    }
    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        m_fx.reset();
        LabelSheetState::Reset();
    }

    void textsShowWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("contact reminder") << "frmContactAlarm" << QStringList{"Label1", "cboAlert"};
        QTest::newRow("mailing-list editor")
            << "frmMailingListMembers" << QStringList{"cmdFilterIn", "cmdSelectionIn", "cmdRemoveEmail", "cmdRemoveAllEmail"};
        QTest::newRow("label sheets")
            << "frmLabelS"
            << QStringList{"Sinistro:", "Destro:", "Superiore:", "Inferiore:", "Carattere:", "Includi elementi:",
                           "optSelection(1)", "optSelection(2)", "optSelection(3)", "Inizia da:", "Riga:", "Colonna:",
                           "cmdMerge", "cmdPreview", "chkMailingLabelUCaseForce", "chkMailingLabelBorder",
                           "chkMailingLabelTitle", "chkMailingLabelCompany"};
        QTest::newRow("e-mail account") << "frmOptionsEmailAccount" << QStringList{"lblPasswordFallback", "cmdOK"};
    }
    void textsShowWhole()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, controls);
        QWidget *shown = open(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        for (const QString &name : controls) {
            QWidget *control = Find(shown, name);
            QVERIFY2(control, qPrintable(name));
            VerifyWhole(control);
        }
    }

    // A fixed window wide enough for its caption in the title bar, with room for the window
    // manager's icon and three buttons (each about as wide as the bar is high).
    void captionFitsTheTitleBar()
    {
        QWidget *window = open(QStringLiteral("frmProductVersion"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Versione prodotto - modifica"));
        QTRY_VERIFY(window->frameGeometry().top() < window->geometry().top());
        const int bar = window->geometry().top() - window->frameGeometry().top();
        QFont bold = window->font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 4 * bar;
        QVERIFY2(window->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(window->width()).arg(needed)));
    }
};

QV_SCREEN_TEST(TestTextsFit)

#include "tst_TextsFit.moc"

// Windows placed at design sizes, on a real desktop with whatever fonts the machine has: every
// caption and button text named here shows whole, none runs into the control beside it, and a
// window's caption fits its title bar. Every window of the program, on each page of its tabs,
// shows each text of its labels and buttons whole. Widths are compared with each control's own
// font.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "WindowOpeners.h"
#include "contacts/store/cViewFilter.h"
#include "mail/outbox/frmMailingListMembers.h"
#include "mail/pop3/frmOptionsEmailAccount.h"
#include "printing/LabelSheetState.h"
#include "sales/frmProductVersion.h"
#include "tasks/frmContactAlarm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolButton>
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

// The window a control belongs to: its nearest program window, or its top-level window.
QWidget *OwnerOf(QWidget *control)
{
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<Form *>(w) || w->isWindow())
            return w;
    }
    return nullptr;
}

// The part of a control its text needs, in the control's coordinates; empty when the control
// shows no text. `needed` is the width the text and the style's margins take.
QRect TextArea(QWidget *control, int *needed)
{
    *needed = 0;
    const QRect all = control->rect();
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->text().isEmpty() || label->wordWrap())
            return QRect();
        *needed = label->sizeHint().width();
        const int width = qMin(*needed, all.width());
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const int x = (align & Qt::AlignRight) ? all.width() - width
                      : (align & Qt::AlignHCenter) ? (all.width() - width) / 2 : 0;
        // Only the lines' own height: a caption strip may run under the control below it.
        const int height = qMin(label->sizeHint().height(), all.height());
        const int y = (align & Qt::AlignBottom) ? all.height() - height
                      : (align & Qt::AlignTop) ? 0 : (all.height() - height) / 2;
        return QRect(x, y, width, height);
    }
    auto *button = qobject_cast<QAbstractButton *>(control);
    if (!button || button->text().isEmpty())
        return QRect();
    if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QRect();
    if (qobject_cast<QPushButton *>(button)) {
        // The text, its picture and the frame around them; not the style's least width of a
        // push button, which a short caption does not need.
        const QStyle *style = button->style();
        QStyleOptionButton option;
        option.initFrom(button);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        int width = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width()
            + style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) + 2 * frame;
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
        if (static_cast<QPushButton *>(button)->autoDefault())
            width += 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, button);
        *needed = width;
        return all;
    }
    *needed = button->sizeHint().width();
    return QRect(0, 0, qMin(*needed, all.width()), all.height());
}

// What is wrong with the text of a visible control of `window`: too narrow, cut by a control
// that holds it, or covered by a control above it. Empty when it shows whole.
QString TextFault(QWidget *window, QWidget *control)
{
    int needed = 0;
    const QRect area = TextArea(control, &needed);
    if (area.isEmpty())
        return QString();
    if (control->width() < needed)
        return Where(control) + QStringLiteral(" needs %1").arg(needed);
    for (QWidget *inner = control; inner != window; inner = inner->parentWidget()) {
        QWidget *outer = inner->parentWidget();
        const QRect shown(control->mapTo(outer, area.topLeft()), area.size());
        if (!outer->rect().contains(shown))
            return Where(control) + QStringLiteral(" cut by ") + Where(outer);
    }
    // Controls made later are drawn above.
    const QList<QWidget *> siblings = control->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    const QRect mine = area.translated(control->pos());
    for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
        QWidget *other = siblings.at(i);
        if (!other->isVisible() || other->isWindow())
            continue;
        int otherNeeded = 0;
        QRect occupied = TextArea(other, &otherNeeded);
        if (qobject_cast<QLabel *>(other) && occupied.isEmpty() && !qobject_cast<QLabel *>(other)->wordWrap())
            continue;   // an empty label draws nothing
        occupied = occupied.isEmpty() ? other->geometry() : occupied.translated(other->pos());
        if (occupied.intersects(mine))
            return Where(control) + QStringLiteral(" covered by ") + Where(other);
    }
    return QString();
}

// The faults of every text shown in the window as it stands.
QStringList TextFaults(QWidget *window)
{
    QStringList faults;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible() || OwnerOf(control) != window)
            continue;
        const QString fault = TextFault(window, control);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

// The same on every page of every tab of the window.
QStringList TextFaultsOnEveryPage(QWidget *window)
{
    QStringList faults = TextFaults(window);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (OwnerOf(tabs) != window)
            continue;
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == current || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            faults += TextFaults(window);
        }
        tabs->setCurrentIndex(current);
    }
    faults.removeDuplicates();
    return faults;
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

    void everyWindowShowsItsTextsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("frmMain") << "frmMain";
        for (const QString &name : WindowOpeners::Names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowShowsItsTextsWhole()
    {
        QFETCH(QString, window);
        WindowOpeners::Seed();
        QWidget *shown = window == QLatin1String("frmMain") ? m_fx->main.get() : WindowOpeners::Open(*m_fx, window);
        QVERIFY2(shown, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        const QStringList faults = TextFaultsOnEveryPage(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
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

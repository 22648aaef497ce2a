// Every tool of every tool bar, as the user meets it on screen with the icon theme the program
// sets up at start (Adwaita, from adwaita-icon-theme): the command bars' tool bars and side bar,
// and the tool bars the windows build themselves. A tool shows a picture, never its internal
// name (the key the code knows it by), and has an Italian tool tip. Only a bar of captions by
// design (the letters' merge fields) shows texts without pictures. The picture buttons the
// windows place outside their tool bars show a picture too.
#include "MainWindowFixture.h"
#include "PictureFaults.h"
#include "QvTest.h"
#include "WindowOpeners.h"
#include "platform/QtTranslations.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/PrintPreview.h"
#include "printing/frmContactPrintPreview.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QWidgetAction>
#include <algorithm>
#include <QtTest/QTest>
#include <memory>
#include <optional>

namespace {

const QString kPrintPreview = QStringLiteral("QPrintPreviewDialog");

// The key the code knows a tool by: its object name, after the band's name where it has one.
QString KeyOf(const QAction *action)
{
    return action->objectName().section(QLatin1Char('.'), -1);
}

QString Describe(const QString &bar, const QAction *action)
{
    return QStringLiteral("%1/%2 \"%3\"").arg(bar, action->objectName(), action->text());
}

// What is wrong with one tool: no picture, its key as its text or tip, no tip. `caption` is the
// text the tool is meant to show, when its bar says so (a command bar's tool).
QStringList ToolFaults(const QString &bar, QAction *action, const QToolButton *button,
                       const std::optional<QString> &caption)
{
    QStringList faults;
    const QString key = KeyOf(action);
    const QString where = Describe(bar, action);
    const bool captionsOnly = button && button->toolButtonStyle() == Qt::ToolButtonTextOnly;
    if (!captionsOnly) {
        const QSize size = button ? button->iconSize() : QSize(16, 16);
        if (action->icon().pixmap(size).isNull())
            faults << where + QStringLiteral(": no picture");
    }
    if (action->text().trimmed().isEmpty())
        faults << where + QStringLiteral(": no text");
    // The text shows beside the picture, or in the bar's overflow menu when the bar is narrow.
    const bool keyIsCaption = captionsOnly || (caption && *caption == key);
    if (!keyIsCaption && !key.isEmpty() && action->text() == key)
        faults << where + QStringLiteral(": shows its internal name");
    if (caption && action->text() != *caption)
        faults << where + QStringLiteral(": text is not its caption \"%1\"").arg(*caption);
    const QString tip = action->toolTip().trimmed();
    if (tip.isEmpty())
        faults << where + QStringLiteral(": no tool tip");
    else if (!keyIsCaption && tip == key)
        faults << where + QStringLiteral(": tool tip is its internal name");
    return faults;
}

// The faults of every tool of every tool bar of the window; `bars` gets the names of the bars.
QStringList ToolBarFaults(QWidget *window, QStringList *bars)
{
    QStringList faults;
    QSet<const QWidget *> bandWidgets;
    // Command bars: their tool bars and side bar.
    for (const CommandBar *bar : window->findChildren<CommandBar *>()) {
        for (const QString &name : bar->bandNames()) {
            const CommandBarBand *band = bar->band(name);
            if (band->kind() != BandKind::ToolBar && band->kind() != BandKind::SideBar)
                continue;
            bandWidgets.insert(band->widget());
            *bars << name;
            for (const CommandBarTool *tool : band->tools()) {
                if (tool->kind() == ToolKind::Button)
                    faults += ToolFaults(name, tool->action(), qobject_cast<QToolButton *>(tool->widget()), tool->caption());
            }
        }
    }
    // The tool bars the windows build themselves.
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bandWidgets.contains(bar))
            continue;
        const QString name = bar->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                         : bar->objectName();
        *bars << name;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
                continue;
            faults += ToolFaults(name, action, qobject_cast<QToolButton *>(bar->widgetForAction(action)), std::nullopt);
        }
    }
    return faults;
}

QPrintPreviewDialog *ShownPrintPreview()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(top); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestToolBarTools : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    std::unique_ptr<QTranslator> m_italian;

    QWidget *open(const QString &window)
    {
        if (window == QLatin1String("frmMain"))
            return m_fx->main.get();
        if (window == QLatin1String("frmContactPrintPreview")) {
            auto *preview = Forms::get<frmContactPrintPreview>();
            preview->Show();
            return preview;
        }
        if (window == kPrintPreview) {
            PrintPreview::Show(QStringLiteral("Anteprima di stampa"), [](QPrinter *) {}, m_fx->main.get());
            return ShownPrintPreview();
        }
        return WindowOpeners::Open(*m_fx, window);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As the program starts.
        m_italian.reset(QtTranslations::InstallItalian());
        IconTheme::UseFallbackTheme();
    }
    void init()
    {
        m_fx.emplace();
        m_fx->main->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_fx->main.get()));
    }
    void cleanup()
    {
        if (QPrintPreviewDialog *preview = ShownPrintPreview())
            delete preview;
        m_fx->verifyNoUnexpected();
        m_fx.reset();
    }

    void everyToolShowsAPictureAndAnItalianTip_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("bars");   // the tool bars the window has at least
        const QHash<QString, QStringList> bars = {
            {"frmMain", {"barOutlook", "barStandard", "barSendMail", "barMailingList", "barPop3", "barTask", "barNote",
                         "barSale"}},
            {"frmEmail", {"barMain"}},
            {"frmEmailEditorTools", {"tbToolBar"}},
            {"frmTask", {"tbToolBarNote"}},
            {"frmLettere", {"Toolbar1", "Toolbar2"}},
            {"frmContactPrintPreview", {"tbPreview"}},
            {kPrintPreview, {kPrintPreview}},
        };
        QStringList windows = WindowOpeners::Names();
        windows << "frmMain" << "frmContactPrintPreview" << kPrintPreview;
        for (const QString &window : windows)
            QTest::newRow(qPrintable(window)) << window << bars.value(window);
    }
    void everyToolShowsAPictureAndAnItalianTip()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, bars);
        WindowOpeners::Seed();
        QWidget *shown = open(window);
        QVERIFY2(shown, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        QStringList found;
        const QStringList faults = ToolBarFaults(shown, &found);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
        for (const QString &bar : bars)
            QVERIFY2(found.contains(bar), qPrintable(bar + QStringLiteral(" not found: ") + found.join(u' ')));
    }

    // The windows' buttons of a picture, outside their tool bars, and their picture labels; the
    // mailing-list window and the label sheets hold some at least.
    void everyPictureShowsOne_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("least");
        const QHash<QString, int> least = {{"frmMailingListMembers", 9}, {"frmLabelS", 3}};
        QStringList windows = WindowOpeners::Names();
        windows << "frmMain" << "frmContactPrintPreview" << kPrintPreview;
        for (const QString &window : windows)
            QTest::newRow(qPrintable(window)) << window << least.value(window);
    }
    void everyPictureShowsOne()
    {
        QFETCH(QString, window);
        QFETCH(int, least);
        WindowOpeners::Seed();
        QWidget *shown = open(window);
        QVERIFY2(shown, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        int checked = 0;
        const QStringList faults = PictureFaults::Of(shown, &checked);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
        QVERIFY2(checked >= least, qPrintable(QString::number(checked)));
    }
};

QV_SCREEN_TEST(TestToolBarTools)

#include "tst_ToolBarTools.moc"

// Windows placed at design sizes, on a real desktop with whatever fonts the machine has: every
// caption and button text named here shows whole, none runs into the control beside it, and a
// window's caption fits its title bar. Every window of the program, on each page of its tabs,
// shows each text of its labels and buttons whole, and so each column header, group title, tab
// title and line of a list; so do the states a window reaches later (the composer's quick send,
// the send window's wait for the archive), the file dialogs and the message boxes. Widths are
// compared with each control's own font.
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "WindowOpeners.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/frmEmail.h"
#include "mail/compose/frmEmailSendProgress.h"
#include "mail/outbox/frmMailingListMembers.h"
#include "mail/pop3/frmOptionsEmailAccount.h"
#include "platform/QtTranslations.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/UiHelpers.h"
#include "printing/LabelSheetState.h"
#include "sales/frmProductVersion.h"
#include "tasks/frmContactAlarm.h"
#include "transfer/frmContactExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QtTest/QTest>
#include <functional>
#include <memory>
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

QString Named(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Each column header shows its caption whole in its section (with the sort mark where it stands).
QStringList HeaderFaults(const QHeaderView *header)
{
    QStringList faults;
    if (header->orientation() != Qt::Horizontal || !header->model())
        return faults;
    const QStyle *style = header->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
        if (caption.isEmpty())
            continue;
        int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            needed += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        if (header->sectionSize(section) < needed)
            faults << QStringLiteral("%1 header \"%2\" %3 wide needs %4")
                          .arg(Named(header->parentWidget()), caption)
                          .arg(header->sectionSize(section))
                          .arg(needed);
    }
    return faults;
}

// The title of a group box inside the box, and no control of the box over it.
QStringList GroupTitleFaults(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QString where = QStringLiteral("%1 title \"%2\"").arg(Named(box), box->title());
    if (!box->rect().contains(title))
        return {where + QStringLiteral(" needs %1, the box is %2 wide").arg(title.right() + 1).arg(box->width())};
    // The glyphs, not the line's spacing below them, which the box's first row may take.
    const QRect glyphs(title.topLeft(), QSize(title.width(), box->fontMetrics().ascent() + box->fontMetrics().descent()));
    for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow() && child->geometry().intersects(glyphs))
            return {where + QStringLiteral(" covered by ") + Named(child)};
    }
    return {};
}

// Each tab shows its title whole, inside the bar and not under its scroll buttons.
QStringList TabFaults(const QTabBar *bar)
{
    QStringList faults;
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int tab = 0; tab < bar->count(); ++tab) {
        if (!bar->isTabVisible(tab))
            continue;
        const QRect shown = bar->tabRect(tab);
        int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(tab)).width() + space;
        if (!bar->tabIcon(tab).isNull())
            needed += bar->iconSize().width() + 4;
        const QString where = QStringLiteral("%1 tab \"%2\"").arg(Named(bar), bar->tabText(tab));
        if (shown.width() < needed)
            faults << where + QStringLiteral(" %1 wide needs %2").arg(shown.width()).arg(needed);
        else if (!bar->rect().contains(shown))
            faults << where + QStringLiteral(" outside its bar");
        for (const QToolButton *scroll : bar->findChildren<QToolButton *>()) {
            if (scroll->isVisible() && scroll->geometry().intersects(shown))
                faults << where + QStringLiteral(" under a scroll button");
        }
    }
    return faults;
}

// Each line of a list in sight shows whole: not shortened, not cut by the list's edge, and where
// the list wraps its lines, with the height all of its lines need.
QStringList ListLineFaults(const QListView *list)
{
    QStringList faults;
    if (list->viewMode() != QListView::ListMode || !list->model())
        return faults;
    const QWidget *viewport = list->viewport();
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = list->model()->index(row, list->modelColumn(), list->rootIndex());
        const QRect shown = list->visualRect(index);
        if (list->isRowHidden(row) || !shown.intersects(viewport->rect()))
            continue;
        const QString text = index.data().toString();
        const QString where = QStringLiteral("%1 line \"%2\"").arg(Named(list), text);
        if (list->wordWrap()) {
            const int height =
                metrics.boundingRect(QRect(0, 0, shown.width() - 2 * margin, 1 << 20), Qt::TextWordWrap, text).height();
            if (shown.height() < height || shown.right() >= viewport->width())
                faults << where + QStringLiteral(" %1x%2 needs a height of %3").arg(shown.width()).arg(shown.height()).arg(height);
            continue;
        }
        const int needed = metrics.horizontalAdvance(text) + 2 * margin;
        if (shown.width() < needed || shown.left() + needed > viewport->width())
            faults << where + QStringLiteral(" %1 wide at %2 needs %3 of %4")
                                  .arg(shown.width()).arg(shown.left()).arg(needed).arg(viewport->width());
    }
    return faults;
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
        if (const auto *header = qobject_cast<const QHeaderView *>(control))
            faults += HeaderFaults(header);
        else if (const auto *box = qobject_cast<const QGroupBox *>(control))
            faults += GroupTitleFaults(box);
        else if (const auto *tabs = qobject_cast<const QTabBar *>(control))
            faults += TabFaults(tabs);
        else if (const auto *list = qobject_cast<const QListView *>(control))
            faults += ListLineFaults(list);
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

// The detail view of a file dialog: every column in sight, and each entry's size, type and date
// whole (a name may be longer than any column can be).
QStringList DetailColumnFaults(QFileDialog *dialog)
{
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || !view->isVisible())
        return {QStringLiteral("no detail view")};
    QStringList faults;
    const QHeaderView *header = view->header();
    if (header->length() > view->viewport()->width())
        faults << QStringLiteral("columns %1 wide in a view %2 wide").arg(header->length()).arg(view->viewport()->width());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 1; column < header->count(); ++column) {
            const QString text = model->index(row, column, view->rootIndex()).data().toString();
            const int needed = view->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (header->sectionSize(column) < needed)
                faults << QStringLiteral("\"%1\" %2 wide needs %3").arg(text).arg(header->sectionSize(column)).arg(needed);
        }
    }
    return faults;
}

// The width a window needs for its caption in the title bar the window manager gave it: the
// caption in bold, and room for the icon and three buttons (each about as wide as the bar is high).
int TitleBarNeeds(const QWidget *window)
{
    // The handle's own margins: the widget's position may be newer than the frame's while the
    // window manager moves the window.
    const int bar = window->windowHandle()->frameMargins().top();
    QFont bold = window->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 4 * bar;
}

// Runs `look` on the modal window of type W once the window manager has framed it, then closes it.
template <class W>
void WhenShown(const std::function<void(W *)> &look)
{
    QTimer::singleShot(0, [look] {
        W *window = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            window = qobject_cast<W *>(QApplication::activeModalWidget());
            return window && window->isVisible() && window->windowHandle() && window->windowHandle()->frameMargins().top() > 0;
        }, 10000);
        if (!shown) {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        look(window);
        window->close();
    });
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    std::unique_ptr<QTranslator> m_italian;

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
    void initTestCase()
    {
        // As the program starts: Qt's own texts (file dialogs, standard buttons) in Italian, and
        // the pictures of the tools, which take room beside their texts.
        m_italian.reset(QtTranslations::InstallItalian());
        IconTheme::UseFallbackTheme();
    }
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

    // States a window reaches only later, each brought about as the program does.
    void laterStatesShowTheirTextsWhole_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("composer in quick send") << "quick send";
        QTest::newRow("send window waiting for the archive") << "archive wait";
    }
    void laterStatesShowTheirTextsWhole()
    {
        QFETCH(QString, state);
        WindowOpeners::Seed();
        QWidget *window = nullptr;
        if (state == QLatin1String("quick send")) {
            auto *composer = qobject_cast<frmEmail *>(WindowOpeners::Open(*m_fx, QStringLiteral("frmEmail")));
            QVERIFY(composer);
            QVERIFY(QTest::qWaitForWindowExposed(composer->window()));
            composer->chkBcc->click();
            QVERIFY(composer->fraBcc->isVisible());
            window = composer;
        } else {
            auto *progress =
                qobject_cast<frmEmailSendProgress *>(WindowOpeners::Open(*m_fx, QStringLiteral("frmEmailSendProgress")));
            QVERIFY(progress);
            progress->StartState();
            // The lines of a run that meets the archive held by another program.
            for (const char *line : {"Connessione al Server in corso...", "Invio Messaggio...",
                                     "Archivio bloccato da un altro programma: attendo di poter registrare i messaggi "
                                     "inviati...",
                                     "Archivio di nuovo disponibile: messaggi inviati registrati."})
                progress->AddStatus(QString::fromUtf8(line));
            progress->RunEnded();
            window = progress;
        }
        QVERIFY(QTest::qWaitForWindowExposed(window->window()));
        QCoreApplication::processEvents();
        const QStringList faults = TextFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // The program's file dialogs on a folder with a subfolder and files of a few types: each
    // column header, and every other text of the dialog, shows whole.
    void fileDialogsShowTheirTextsWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("open") << int(CommonDialogKind::Open);
        QTest::newRow("save") << int(CommonDialogKind::Save);
    }
    void fileDialogsShowTheirTextsWhole()
    {
        QFETCH(int, kind);
        const QDir folder(m_fx->dir.path());
        QVERIFY(folder.mkpath(QStringLiteral("Lettere")));
        QVERIFY(folder.mkpath(QStringLiteral("config")));
        for (const char *name : {"contatti.xlsx", "offerta.pdf", "elenco.csv"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        CommonDialog::setHook({});   // the real dialog, on screen
        // Qt's dialog keeps its columns in the user's settings: a first dialog, whatever earlier
        // dialogs of this machine saved.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral("config")));
        const auto restore = qScopeGuard([] {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        });
        QStringList faults = {QStringLiteral("the dialog did not show")};
        WhenShown<QFileDialog>([&](QFileDialog *dialog) {
            // Once the folder is read and the columns have taken the sizes the user then sees.
            const QDir::Filters entries = QDir::AllEntries | QDir::NoDotAndDotDot;
            const auto read = [&] {
                faults = TextFaults(dialog) + DetailColumnFaults(dialog);
                const QTreeView *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
                return view && view->model()->rowCount(view->rootIndex()) == int(folder.entryList(entries).size())
                       && faults.isEmpty();
            };
            (void)QTest::qWaitFor(read, 3000);
        });
        const QString filter = QStringLiteral("Tutti i file (*.*)|*.*");
        if (kind == int(CommonDialogKind::Open))
            CommonDialog::ShowOpen(QStringLiteral("Importa contatti da file..."), filter, folder.path(), QString(), m_fx->main.get());
        else
            CommonDialog::ShowSave(QStringLiteral("Selezione file per esportazione..."), filter, folder.path(), QString(),
                                   m_fx->main.get());
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // A message box as wide as its title needs in the title bar, shown as the program shows it.
    void messageBoxTitlesShowWhole()
    {
        // The Excel export's failure: a short text under a long title.
        auto *exporter = qobject_cast<frmContactExport *>(WindowOpeners::Open(*m_fx, QStringLiteral("frmContactExport")));
        QVERIFY(exporter);
        exporter->findChild<QLineEdit *>(QStringLiteral("txtFileName"))
            ->setText(m_fx->dir.file(QStringLiteral("nessuna/cartella/contatti.xlsx")));
        m_fx->boxes.answer(vbOK);
        exporter->ExportExcelFile();
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        const MsgBoxCall call = m_fx->boxes.boxes().constFirst();
        QCOMPARE(call.title, QStringLiteral("Esportazione contatti fallita"));

        SetMsgBoxHook({});   // the same box, on screen
        QString fault = QStringLiteral("the box did not show");
        WhenShown<QMessageBox>([&](QMessageBox *box) {
            const int needed = TitleBarNeeds(box);
            fault = box->width() >= needed ? QString()
                                           : QStringLiteral("\"%1\" %2 wide needs %3").arg(box->windowTitle()).arg(box->width()).arg(needed);
        });
        MsgBox(call.text, call.buttons | call.icon, call.title, call.parent);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A fixed window wide enough for its caption in the title bar, with room for the window
    // manager's icon and three buttons (each about as wide as the bar is high).
    void captionFitsTheTitleBar()
    {
        QWidget *window = open(QStringLiteral("frmProductVersion"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Versione prodotto - modifica"));
        QTRY_VERIFY(window->windowHandle()->frameMargins().top() > 0);
        const int needed = TitleBarNeeds(window);
        QVERIFY2(window->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(window->width()).arg(needed)));
    }
};

QV_SCREEN_TEST(TestTextsFit)

#include "tst_TextsFit.moc"

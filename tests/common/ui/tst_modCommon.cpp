/*
 * Qt Test checks of the shared helpers: email checks and the message boxes they raise, SQL date
 * and time texts built from any kind of value, sort keys and column sorting of tree lists, form
 * lookup, the stay-on-top flag, Enter as Tab, opening files and links, and number text conversion.
 * Before each test `init` sets the default locale to Italian (Italy), so regional dates and
 * decimal commas are read the Italian way, and `cleanup` puts back the C locale. A `MsgBoxScript`
 * created inside a test records every box the helpers show, so both the verdict and the exact
 * wording can be checked.
 */
#include "DesktopRecorder.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "common/ui/ListViewItems.h"
#include "common/NumberText.h"
#include "common/ui/modCommonWindows.h"
#include "platform/QvError.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Expected box texts, matched exactly, trailing blanks included, so any change to a message's
// wording or spacing fails `emailRules`.
const QString kTooShort = QStringLiteral("Email non corretta. Un indirizzo valido deve contenere più di 5 caratteri. ");
const QString kNoAt = QStringLiteral("Email non corretta. Un indirizzo valido deve contenere il simbolo '@'. ");
const QString kNoDot = QStringLiteral("Email non corretta. Un indirizzo valido deve contenere almeno un punto '.' ");
const QString kLongEnd = QStringLiteral(
    "Email non corretta. Un indirizzo valido non può contenere più di quattro caratteri dopo l'ultimo punto ");
const QString kUnderscore = QStringLiteral(
    "Email non corretta. Un indirizzo valido non può contenere il carattere '_' dopo il carattere '@' ");
const QString kTwoAt = QStringLiteral("Email non corretta. Un indirizzo valido deve contenere al più un simbolo '@' ");
const QString kBadChar = QStringLiteral("Email non corretta a causa di caratteri non validi ");

// Exists only to put a form named "frmContact" into `Forms`, so `IsFormLoaded` can be tried
// against a real loaded name.
class NamedForm : public Form
{
    Q_OBJECT
public:
    NamedForm() : Form(QStringLiteral("frmContact")) {}
};

// A list whose header tags the columns: 0 text, 1 "NUMBER", 2 "date" (any letter case).
QTreeWidget *MakeList(QWidget *parent, const QStringList &numbers, const QStringList &dates, bool keyedItems)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(3);
    // The sort tags sit on the header item under `SortTagRole`; `ListViewSorting` reads them per
    // column, and column 0 gets no tag, so it sorts as plain text.
    list->headerItem()->setData(1, SortTagRole, QStringLiteral("NUMBER"));
    list->headerItem()->setData(2, SortTagRole, QStringLiteral("date"));
    for (int i = 0; i < numbers.size(); ++i) {
        // `keyedItems` switches between the program's `ListViewItem` and a plain
        // `QTreeWidgetItem`, so sorting is checked on both item kinds.
        QTreeWidgetItem *item = keyedItems ? new ListViewItem(list) : new QTreeWidgetItem(list);
        // `value(i)` gives an empty text past the sixth row, so callers may pass longer number
        // lists without a crash.
        item->setText(0, QStringList{"9", "10", "2", "30", "x", "b"}.value(i));
        item->setText(1, numbers.at(i));
        // `dates.value(i)` also tolerates a short or empty list;
        // `listViewSortingKeepsOrderOfNewItems` passes none, leaving column 2 blank.
        item->setText(2, dates.value(i));
        // The key "i ID" records where the row started, and the column-1 tag "tag i" must stay
        // with it; `listViewSorting` checks both after every move.
        SetItemKey(item, QString::number(i) + QStringLiteral(" ID"));
        SetItemTag(item, 1, QStringLiteral("tag%1").arg(i));
    }
    return list;
}

// Reads one column of the top-level rows in their current on-screen order, which is what the
// sorting tests compare.
QStringList Column(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// Rows with equal keys: their order among themselves is not asked for.
QStringList Sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

} // namespace

class TestmodCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Day-first dates such as "05/03/2024" and the decimal comma in "1,5" are only read correctly
    // under this locale; `cleanup` restores C so later tests do not inherit it.
    void init() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void emailRules_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("valid") << "mario.rossi@example.com" << QStringList();
        QTest::newRow("empty") << "" << QStringList{kTooShort};
        QTest::newRow("five characters") << "a@b.c" << QStringList{kTooShort};
        QTest::newRow("six characters") << "ab@c.d" << QStringList();
        QTest::newRow("no @") << "mario.example.com" << QStringList{kNoAt};
        QTest::newRow("no dot") << "mario@example" << QStringList{kNoDot};
        // The dot may come before the '@', so the dot check looks at the whole address, not only
        // the domain.
        QTest::newRow("only dot before @") << "ab.c@de" << QStringList();
        QTest::newRow("four after last dot") << "mario@example.info" << QStringList();
        // The cut is at four characters after the last dot: "info" passes, "museo" (five) fails.
        QTest::newRow("five after last dot") << "mario@example.museo" << QStringList{kLongEnd};
        QTest::newRow("_ after @") << "mario@ex_ample.com" << QStringList{kUnderscore};
        QTest::newRow("_ before @") << "mario_rossi@example.com" << QStringList();
        QTest::newRow("capitals") << "Mario.Rossi@Example.COM" << QStringList();
        // Both faults are reported, in this order, and the single blank gives one bad-character
        // box.
        QTest::newRow("two @ and a blank") << "ma rio@x@example.it" << QStringList{kTwoAt, kBadChar};
        // One box per bad character: the two accented letters and the blank give three identical
        // boxes.
        QTest::newRow("accents and blank, one box each") << "àé @example.it" << QStringList{kBadChar, kBadChar, kBadChar};
        QTest::newRow("digits and dash") << "m-9@e-x.it" << QStringList();
        // "a b@c" is only five characters long, so the length fault is shown alone and the blank
        // is never checked.
        QTest::newRow("first fault ends the test") << "a b@c" << QStringList{kTooShort};
    }

    void emailRules()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, boxes);
        MsgBoxScript script;
        // `TestEmailAddress` gives the same verdict as `CheckEmailAddress`, but silently: the
        // script must stay empty.
        QCOMPARE(modCommon::TestEmailAddress(address), boxes.isEmpty());
        QVERIFY(script.boxes().isEmpty());

        // `CheckEmailAddress` shows one box per fault found; each must be an exclamation box with
        // only an OK button and the program's title.
        QCOMPARE(modCommon::CheckEmailAddress(address), boxes.isEmpty());
        QCOMPARE(script.texts(), boxes);
        for (const MsgBoxCall &box : script.boxes()) {
            QCOMPARE(box.icon, int(vbExclamation));
            QCOMPARE(box.buttons, int(vbOKOnly));
            QCOMPARE(box.title, QStringLiteral("Quorvanta"));
        }
    }

    void sqlDateTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("dateTime");

        QTest::newRow("date time value") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)))
                                         << "2024-03-05" << "09:07:03" << "2024-03-05 09:07:03";
        // A bare date counts as midnight, so the time text is "00:00:00" and not empty.
        QTest::newRow("date value is midnight") << QVariant(QDate(2024, 3, 5)) << "2024-03-05" << "00:00:00"
                                                << "2024-03-05 00:00:00";
        // A bare time is placed on the day 1899-12-30, so the date text is that day and not empty.
        QTest::newRow("time value") << QVariant(QTime(14, 5)) << "1899-12-30" << "14:05:00" << "1899-12-30 14:05:00";
        QTest::newRow("regional text") << QVariant(QStringLiteral("05/03/2024")) << "2024-03-05" << "00:00:00"
                                       << "2024-03-05 00:00:00";
        // Short regional text with a two-digit year and no seconds still reads; the missing
        // seconds become 00.
        QTest::newRow("short regional text") << QVariant(QStringLiteral("5/3/24 9:07")) << "2024-03-05" << "09:07:00"
                                             << "2024-03-05 09:07:00";
        QTest::newRow("ISO text") << QVariant(QStringLiteral("2024-03-05 09:07:03")) << "2024-03-05" << "09:07:03"
                                  << "2024-03-05 09:07:03";
        // An impossible day gives empty texts for all three helpers rather than a rolled-over date
        // in March.
        QTest::newRow("impossible day") << QVariant(QStringLiteral("31/02/2024")) << "" << "" << "";
        QTest::newRow("word") << QVariant(QStringLiteral("domani")) << "" << "" << "";
        QTest::newRow("empty text") << QVariant(QString()) << "" << "" << "";
        QTest::newRow("no value") << QVariant() << "" << "" << "";
        // A plain number is not taken as a date: all three texts stay empty.
        QTest::newRow("number") << QVariant(45000) << "" << "" << "";
    }

    void sqlDateTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, dateTime);
        QCOMPARE(modCommon::FormatSqlDate(value), date);
        QCOMPARE(modCommon::FormatSqlTime(value), time);
        QCOMPARE(modCommon::FormatSqlDateTime(value), dateTime);
    }

    void invertDigits()
    {
        // Each digit d becomes 9 − d and the minus sign becomes a blank, while the comma, letters
        // and other characters stay as they are: "-0123456789,5a" turns into " 9876543210,4a".
        QCOMPARE(modCommon::InvertDigits(QStringLiteral("-0123456789,5a")), QStringLiteral(" 9876543210,4a"));
    }

    void sortKeys()
    {
        const QString zeros(30, QLatin1Char('0'));
        // A number key pads the whole part to 30 digits and the fraction to 30, so "3" becomes 29
        // zeros, "3.", then 30 zeros, and equal-length keys sort as numbers.
        QCOMPARE(modCommon::ListViewSortKey(QStringLiteral("3"), QStringLiteral("NUMBER")),
                 QString(29, QLatin1Char('0')) + QStringLiteral("3.") + zeros);
        // The tag is matched regardless of letter case. A negative gets '&', which sorts before
        // '0', and then inverted digits: the padded whole part of 5 becomes 29 nines and "4", and
        // the fraction becomes 30 nines. So −10 sorts before −5 and every negative before every
        // positive.
        QCOMPARE(modCommon::ListViewSortKey(QStringLiteral("-5"), QStringLiteral("number")),
                 QLatin1Char('&') + QString(29, QLatin1Char('9')) + QStringLiteral("4.") + QString(30, QLatin1Char('9')));
        // Text that is not a number gets an empty key, so it sorts with the blanks.
        QCOMPARE(modCommon::ListViewSortKey(QStringLiteral("abc"), QStringLiteral("NUMBER")), QString());
        // A date key is yyyyMMddhhmmss, read with the Italian day-first order.
        QCOMPARE(modCommon::ListViewSortKey(QStringLiteral("05/03/2024 9:07:03"), QStringLiteral("DATE")),
                 QStringLiteral("20240305090703"));
        QCOMPARE(modCommon::ListViewSortKey(QStringLiteral("10"), QStringLiteral("STRING")), QStringLiteral("10"));
    }

    void listViewSorting_data()
    {
        QTest::addColumn<bool>("keyedItems");
        QTest::newRow("list items") << true;
        QTest::newRow("plain items") << false;
    }

    void listViewSorting()
    {
        QFETCH(bool, keyedItems);
        QWidget window;
        QTreeWidget *list = MakeList(&window, {QStringLiteral("3"), QStringLiteral("-5"), QStringLiteral("-10"),
                                               QStringLiteral("abc"), QString(), QStringLiteral("1,5")},
                                     {QStringLiteral("01/02/2023"), QStringLiteral("5/3/2024 10:00"), QStringLiteral("mai"),
                                      QStringLiteral("31/12/2022"), QStringLiteral("05/03/2024 09:00"), QString()},
                                     keyedItems);
        MsgBoxScript script;

        // First click on the list: descending, whatever the column; non-numbers count as empty.
        modCommon::ListViewSorting(list, 1);
        // Descending on column 1: "1,5" reads as 1.5 under the Italian locale, so it falls between
        // 3 and −5.
        QCOMPARE(Column(list, 1).mid(0, 4), (QStringList{"3", "1,5", "-5", "-10"}));
        // "abc" and the blank have equal empty keys, so only their pair at the end is checked, not
        // their order.
        QCOMPARE(Sorted(Column(list, 1).mid(4)), (QStringList{"", "abc"}));
        // Each click flips the list's one order, on another column too: ascending, non-dates first.
        modCommon::ListViewSorting(list, 2);
        // Ascending on dates: "5/3/2024 10:00" comes after "05/03/2024 09:00" because the time is
        // part of the key, whatever the padding of the day.
        QCOMPARE(Column(list, 2).mid(2), (QStringList{"31/12/2022", "01/02/2023", "05/03/2024 09:00", "5/3/2024 10:00"}));
        QCOMPARE(Sorted(Column(list, 2).mid(0, 2)), (QStringList{"", "mai"}));
        // An untagged column sorts by text: "10" before "9".
        modCommon::ListViewSorting(list, 0);
        // Third click, descending, on untagged text: it compares as strings, so "9" sorts above
        // "30" and "2" sorts above "10".
        QCOMPARE(Column(list, 0), (QStringList{"x", "b", "9", "30", "2", "10"}));
        modCommon::ListViewSorting(list, 0);
        // The fourth click reverses the same column back to ascending.
        QCOMPARE(Column(list, 0), (QStringList{"10", "2", "30", "9", "b", "x"}));

        // Texts, keys and tags travel with their rows.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            // `ItemKeyId` reads the starting index back from the "i ID" key; a matching tag proves
            // that keys and tags moved together with their texts.
            const qint64 id = ItemKeyId(item);
            QCOMPARE(ItemTag(item, 1).toString(), QStringLiteral("tag%1").arg(id));
        }
        QVERIFY(script.boxes().isEmpty());
        // The wait cursor shown during sorting must be gone once `ListViewSorting` returns.
        QVERIFY(list->cursor().shape() != Qt::WaitCursor);
    }

    void listViewSortingKeepsOrderOfNewItems()
    {
        QWidget window;
        QTreeWidget *list = MakeList(&window, {QStringLiteral("2"), QStringLiteral("10")}, {}, true);
        // Sets a descending sort on column 1, which the list keeps for rows added later.
        modCommon::ListViewSorting(list, 1);   // descending
        auto *added = new ListViewItem(list);
        added->setText(1, QStringLiteral("9"));
        // The new row with "9" lands between "10" and "2", so the list sorts numerically on
        // insertion and not only on a click.
        QCOMPARE(Column(list, 1), (QStringList{"10", "9", "2"}));
    }

    void listViewSortingError_data()
    {
        QTest::addColumn<bool>("itemList");
        QTest::newRow("item list") << true;
        QTest::newRow("model list") << false;
    }
    void listViewSortingError()
    {
        QFETCH(bool, itemList);
        MsgBoxScript script;
        if (itemList)
            modCommon::ListViewSorting(static_cast<QTreeWidget *>(nullptr), 0);
        else
            modCommon::ListViewSorting(static_cast<QTreeView *>(nullptr), 0);
        // A null list, of either the item or the model kind, gives exactly one critical box with
        // the method's name instead of a crash.
        QCOMPARE(script.boxes().size(), 1);
        QVERIFY(script.boxes().first().text.startsWith(QStringLiteral("Error in ListViewSorting: ")));
        QCOMPARE(script.boxes().first().icon, int(vbCritical));
    }

    void isFormLoadedComparesExactName()
    {
        // Nothing is loaded yet, because `unloadAll` at the end of this test, and of any earlier
        // one, leaves `Forms` empty.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmContact")));
        Forms::get<NamedForm>();
        QVERIFY(modCommon::IsFormLoaded(QStringLiteral("frmContact")));
        // Names are compared exactly: a different letter case or a longer name that starts with it
        // does not match.
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmcontact")));
        QVERIFY(!modCommon::IsFormLoaded(QStringLiteral("frmContactList")));
        Forms::unloadAll(QString());
    }

    void setTopMostWindow()
    {
        QWidget window;
        // Setting the flag returns a nonzero value, clearing it returns 0, and the window's
        // stay-on-top hint follows each call.
        QVERIFY(modCommon::SetTopMostWindow(&window, true) != 0);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(modCommon::SetTopMostWindow(&window, false), 0);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void enterKeyToTab()
    {
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus only moves inside an active window, so the test waits for activation before
        // pressing any key.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QCOMPARE(QApplication::focusWidget(), first);

        // Key code 9 leaves the focus where it is; only 13 moves it on to the next control in tab
        // order.
        modCommon::EnterKeyToTab(9);
        QCOMPARE(QApplication::focusWidget(), first);
        modCommon::EnterKeyToTab(13);
        QCOMPARE(QApplication::focusWidget(), second);
    }

    void shellExecuteFile()
    {
        DesktopRecorder desktop;
        // `DesktopRecorder` catches the URLs handed to the desktop instead of opening them; a web
        // address goes through unchanged.
        modCommon::ShellExecuteFile(QStringLiteral("Open"), QStringLiteral("https://example.com/supporto"), QString(),
                                    QString(), 1);
        // With a parameter, it is the parameter file inside the given directory that is opened,
        // not the program named.
        modCommon::ShellExecuteFile(QStringLiteral("Open"), QStringLiteral("notepad.exe"), QStringLiteral("versioni.txt"),
                                    QStringLiteral("/opt/quorvanta"), 1);
        // With no parameter, the file itself is opened inside the directory.
        modCommon::ShellExecuteFile(QStringLiteral("Open"), QStringLiteral("lettera.pdf"), 0, QStringLiteral("/tmp"), 1);
        QCOMPARE(desktop.urls(), (QStringList{"https://example.com/supporto", "file:///opt/quorvanta/versioni.txt",
                                              "file:///tmp/lettera.pdf"}));
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::addColumn<QString>("asLong");   // the value, or "error <number>"

        QTest::newRow("whole") << "12" << 12.0 << "12";
        QTest::newRow("blanks") << " 12 " << 12.0 << "12";
        // `ToLong` rounds halves away from zero: 2.5 gives 3 and −2.5 gives −3.
        QTest::newRow("half up") << "2.5" << 2.5 << "3";
        QTest::newRow("half down") << "-2.5" << -2.5 << "-3";
        QTest::newRow("exponent") << "1e3" << 1000.0 << "1000";
        // `LeadingValue` stops at the first character that is not part of a number, while `ToLong`
        // refuses any trailing text with error 13.
        QTest::newRow("key") << "12 ID" << 12.0 << "error 13";
        QTest::newRow("trailing letter") << "3a" << 3.0 << "error 13";
        // The comma is not a decimal point here even under the Italian locale: the leading value
        // is 1 and `ToLong` fails.
        QTest::newRow("comma is no point") << "1,5" << 1.0 << "error 13";
        QTest::newRow("word") << "abc" << 0.0 << "error 13";
        QTest::newRow("empty") << "" << 0.0 << "error 13";
        // 2147483647 is the largest value accepted; one more, or infinity from "1e999", raises
        // error 6.
        QTest::newRow("largest") << "2147483647" << 2147483647.0 << "2147483647";
        QTest::newRow("too large") << "2147483648" << 2147483648.0 << "error 6";
        QTest::newRow("far too large") << "1e999" << qInf() << "error 6";
    }

    void numberText()
    {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(QString, asLong);
        QCOMPARE(NumberText::LeadingValue(text), leading);
        QString result;
        // `ToLong` throws `QvError`; turning either outcome into text lets one column hold both
        // values and error numbers.
        try {
            result = QString::number(NumberText::ToLong(text));
        } catch (const QvError &e) {
            result = QStringLiteral("error %1").arg(e.number());
        }
        QCOMPARE(result, asLong);
    }

    void numberTextByteAndBoolean()
    {
        // `ToByte` accepts 0 to 255 and throws for anything outside; `ToBoolean` treats a nonzero
        // number as true, "0" as false, and throws for a word.
        QCOMPARE(NumberText::ToByte(QStringLiteral("255")), quint8(255));
        QVERIFY_THROWS_EXCEPTION(QvError, NumberText::ToByte(QStringLiteral("256")));
        QVERIFY_THROWS_EXCEPTION(QvError, NumberText::ToByte(QStringLiteral("-1")));
        QVERIFY(NumberText::ToBoolean(QStringLiteral("2")));
        QVERIFY(!NumberText::ToBoolean(QStringLiteral("0")));
        QVERIFY_THROWS_EXCEPTION(QvError, NumberText::ToBoolean(QStringLiteral("vero")));
    }
};

QV_TEST(TestmodCommon)
#include "tst_modCommon.moc"

// The column chooser driven as a user drives it: the entries it lists from the settings, moving,
// showing, hiding and sizing them, the checks of OK, the three keys it writes and the contact
// list rebuilt from them, and Annulla.
#include "ContactListFixture.h"
#include "QvTest.h"
#include "app/frmOptions.h"
#include "common/ui/ListViewItems.h"
#include "contacts/ui/frmContactColumns.h"
#include "settings/modQuorvantaSettings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace ContactListTest;

namespace {

// Every key these tests read or write lives in this one section of the settings file.
const QString Section = QStringLiteral("preferences");

// Reads the key back as text, so a test can compare exactly what the form wrote, including the
// separators and the number of entries.
QString Setting(const char *key)
{
    return IniFile::Read(gstrIniFile, Section, QLatin1String(key), IniFile::MaxLongChars);
}

// Writes straight to the file that the form reads when it opens, so init can set up the chooser's
// starting state before Open runs.
void SetSetting(const char *key, const QString &value)
{
    IniFile::Write(gstrIniFile, Section, QLatin1String(key), value);
}

} // namespace

// Each test builds a fresh main window fixture in init and drops it in cleanup, so no settings,
// forms or queued message-box answers carry over from one test to the next.
class TestfrmContactColumns : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    // Forms::get returns the form, and Show opens it without a modal loop, so the test can go on
    // driving it after this call returns.
    static frmContactColumns *Open()
    {
        frmContactColumns *form = Forms::get<frmContactColumns>();
        form->Show();
        return form;
    }
    // Each helper below looks the form up again by name, so it reaches whatever instance is open
    // at the time of the call.
    static frmContactColumns *Form() { return static_cast<frmContactColumns *>(Forms::find(QStringLiteral("frmContactColumns"))); }
    static QTreeWidget *Entries() { return Form()->findChild<QTreeWidget *>(QStringLiteral("lvwColumns")); }
    static QPushButton *Button(const char *name) { return Form()->findChild<QPushButton *>(QLatin1String(name)); }
    static QLineEdit *WidthBox() { return Form()->findChild<QLineEdit *>(QStringLiteral("txtColumnWidth")); }

    // "caption:key:width:+" for a ticked entry, "-" for an unticked one.
    static QStringList Listed()
    {
        // Each top-level item gives one string, in list order: caption from column 0, then the
        // key, the width held in the item's tag, and the tick. For example, the first entry after
        // init reads "Città:city:70:+".
        QStringList entries;
        for (int i = 0; i < Entries()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = Entries()->topLevelItem(i);
            entries << item->text(0) + ':' + ItemKey(item) + ':' + ItemTag(item).toString() + ':'
                           + (item->checkState(0) == Qt::Checked ? '+' : '-');
        }
        return entries;
    }
    static void ClickEntry(int row)
    {
        // The click lands 4 pixels inside the row's right edge, at its vertical middle, well away
        // from the check box at the left of column 0. The row is selected and its tick stays as it
        // was.
        QTreeWidgetItem *item = Entries()->topLevelItem(row);
        const QRect rect = Entries()->visualItemRect(item);
        QTest::mouseClick(Entries()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 4, rect.center().y()));
    }
    static void TypeWidth(const QString &width)
    {
        // The box is cleared first so that it holds only the typed text. The digits arrive as key
        // events, just as the user would type them.
        WidthBox()->clear();
        QTest::keyClicks(WidthBox(), width);
    }
    // True while the form is registered as loaded, which is how closing by OK, Annulla or Esc is
    // detected.
    static bool IsOpen() { return Forms::isLoaded(QStringLiteral("frmContactColumns")); }

private Q_SLOTS:
    void init()
    {
        // Widths go by position in the all-names list: lastName 100, firstName 80, phone 90,
        // phone2 95, city 70, contactSource 60. The visible list uses its own order, with city
        // first.
        m_fx.emplace();
        // Six fields, four of them visible; phone2 is visible, phone next to it is not.
        SetSetting("contactColumnsFieldAllNames", QStringLiteral("lastName|firstName|phone|phone2|city|contactSource"));
        SetSetting("contactColumnsFieldAllDescriptions", QStringLiteral("Cognome|Nome|Telefono|Telefono 2|Città|Fonte"));
        SetSetting("contactColumnsLenght", QStringLiteral("100|80|90|95|70|60"));
        SetSetting("contactColumnsFieldNames", QStringLiteral("city|lastName|phone2|contactSource"));
        SetSetting("contactColumnsFieldDescriptions", QStringLiteral("Città|Cognome|Telefono 2|Fonte"));
        // The archive is filled so that the contact list has rows once a test opens it.
        FillArchive();
    }

    void cleanup()
    {
        // The list of unexpected boxes is taken before the fixture is dropped, and the check comes
        // after the reset, so teardown still runs when the check fails.
        const QStringList unexpected = m_fx->boxes.unexpected();
        m_fx.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }

    // The visible keys come first, in the order of contactColumnsFieldNames. The two hidden fields
    // follow in all-names order, firstName then phone. Each width is found by the field's position
    // among all names, so city at position 4 gets 70.
    void listsVisibleFieldsFirstThenTheOthers()
    {
        Open();
        QCOMPARE(Form()->windowTitle(), QStringLiteral("Selezione colonne"));
        QVERIFY(Entries()->isHeaderHidden());
        QCOMPARE(Listed(), QStringList({"Città:city:70:+", "Cognome:lastName:100:+", "Telefono 2:phone2:95:+", "Fonte:contactSource:60:+",
                                        "Nome:firstName:80:-", "Telefono:phone:90:-"}));
        // The first entry is selected: its width in the box, "Nascondi" for a ticked entry.
        QCOMPARE(WidthBox()->text(), QStringLiteral("70"));
        // The first entry is ticked and at the top, so only hiding is possible, not showing or
        // moving up.
        QVERIFY(Button("cmdHide")->isEnabled());
        QVERIFY(!Button("cmdShow")->isEnabled());
        QVERIFY(!Button("cmdMoveUp")->isEnabled());
    }

    void okWithoutChangesWritesTheSameLists()
    {
        // Seven widths for six fields. After OK the key holds six, one per field in the all-names
        // list.
        SetSetting("contactColumnsLenght", QStringLiteral("100|80|90|95|70|60|999"));   // one width too many
        Open();
        Button("cmdOK")->click();
        QVERIFY(!IsOpen());
        QCOMPARE(Setting("contactColumnsFieldNames"), QStringLiteral("city|lastName|phone2|contactSource"));
        QCOMPARE(Setting("contactColumnsFieldDescriptions"), QStringLiteral("Città|Cognome|Telefono 2|Fonte"));
        QCOMPARE(Setting("contactColumnsLenght"), QStringLiteral("100|80|90|95|70|60"));
        QCOMPARE(Setting("contactColumnsFieldAllNames"), QStringLiteral("lastName|firstName|phone|phone2|city|contactSource"));
    }

    // The contact list is opened first so that its rebuild after OK can be checked.
    void movesShowsHidesAndSizesThenTheListRebuilds()
    {
        List();
        Open();
        ClickEntry(0);
        Button("cmdMoveUp")->click();   // the first entry cannot go up
        QCOMPARE(Listed().first(), QStringLiteral("Città:city:70:+"));
        Button("cmdMoveDown")->click();
        QCOMPARE(Listed().mid(0, 2), QStringList({"Cognome:lastName:100:+", "Città:city:70:+"}));
        // Row 5 is Telefono, which is unticked. Showing it ticks it, and 40 becomes its width once
        // the selection moves on.
        ClickEntry(5);
        Button("cmdMoveDown")->click();   // nor the last down
        QCOMPARE(Listed().last(), QStringLiteral("Telefono:phone:90:-"));
        QVERIFY(Button("cmdShow")->isEnabled());
        Button("cmdShow")->click();
        TypeWidth(QStringLiteral("40"));
        // After the swap the order is Cognome, Città, Telefono 2, Fonte, so row 3 is Fonte.
        ClickEntry(3);
        Button("cmdHide")->click();   // Fonte
        Button("cmdOK")->click();

        // The visible names follow the new list order of the ticked entries. The widths stay in
        // all-names order, so phone, the third field, now has 40.
        QCOMPARE(Setting("contactColumnsFieldNames"), QStringLiteral("lastName|city|phone2|phone"));
        QCOMPARE(Setting("contactColumnsFieldDescriptions"), QStringLiteral("Cognome|Città|Telefono 2|Telefono"));
        QCOMPARE(Setting("contactColumnsLenght"), QStringLiteral("100|80|40|95|70|60"));
        // The contact list has rebuilt its columns from the new keys.
        QCOMPARE(Headers(), QStringList({"Cognome", "Città", "Telefono 2", "Telefono"}));
        // Column 1 is now city, and the first row's city is Pisa.
        QCOMPARE(Cell(0, 1), QStringLiteral("Pisa"));
        QCOMPARE(Grid()->horizontalHeader()->sectionSize(3), 40);
    }

    // Row 1 is Cognome. The width 1500 is refused with a warning, the box is reset to 200, the
    // form stays open and nothing is written. A second OK then saves 200 as lastName's width.
    void widthOverAThousand()
    {
        Open();
        ClickEntry(1);
        TypeWidth(QStringLiteral("1500"));
        // The answer is queued before the click because the warning appears during the click.
        m_fx->boxes.answer(vbOK);
        Button("cmdOK")->click();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Campo dimensione colonna troppo grande.")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QVERIFY(IsOpen());
        QCOMPARE(WidthBox()->text(), QStringLiteral("200"));
        QCOMPARE(Setting("contactColumnsLenght"), QStringLiteral("100|80|90|95|70|60"));
        Button("cmdOK")->click();
        QCOMPARE(Setting("contactColumnsLenght"), QStringLiteral("200|80|90|95|70|60"));
    }

    // Switching to row 2 stores 1500 in Cognome without any check. OK then checks only the width
    // in the box, which belongs to Telefono 2.
    void onlyTheWidthInTheBoxIsChecked()
    {
        Open();
        ClickEntry(1);
        TypeWidth(QStringLiteral("1500"));
        ClickEntry(2);
        Button("cmdOK")->click();
        QCOMPARE(Setting("contactColumnsLenght"), QStringLiteral("1500|80|90|95|70|60"));
    }

    // The error box appears during OK, since its only answer is queued after the second click. The
    // emptied width is saved as 0.
    void emptiedWidthIsSavedAsZero()
    {
        Open();
        ClickEntry(1);
        WidthBox()->clear();
        ClickEntry(2);
        m_fx->boxes.answer(vbOK);
        Button("cmdOK")->click();
        QCOMPARE(m_fx->boxes.texts().size(), 1);
        QVERIFY(m_fx->boxes.texts().constFirst().startsWith(QStringLiteral("Error in ReadWidthFromListView: ")));
        QCOMPARE(Setting("contactColumnsLenght"), QStringLiteral("0|80|90|95|70|60"));
    }

    // The four visible entries are hidden, which leaves no ticked entry at all.
    void noTickedEntry()
    {
        Open();
        for (int i = 0; i < 4; ++i) {
            ClickEntry(i);
            Button("cmdHide")->click();
        }
        // The directory is snapshotted before OK. Finding the same files afterwards shows that the
        // refused OK wrote nothing.
        const auto files = m_fx->dir.snapshot();
        m_fx->boxes.answer(vbOK);
        Button("cmdOK")->click();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Selezionare almeno un campo.")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbExclamation));
        QVERIFY(IsOpen());
        QCOMPARE(m_fx->dir.snapshot(), files);
    }

    // Each row names the widget that receives Esc. An empty name means the Annulla button is
    // clicked.
    void cancelAndEscWriteNothing_data()
    {
        QTest::addColumn<QString>("escIn");   // empty: the Annulla button
        QTest::newRow("Annulla") << QString();
        QTest::newRow("Esc in the width box") << QStringLiteral("txtColumnWidth");
        QTest::newRow("Esc in the list") << QStringLiteral("lvwColumns");
    }
    // A move and a width change are made and then dropped. Both the settings files and the contact
    // list's headers must stay as they were before the form opened.
    void cancelAndEscWriteNothing()
    {
        QFETCH(QString, escIn);
        List();
        const QStringList headers = Headers();
        Open();
        ClickEntry(0);
        Button("cmdMoveDown")->click();
        TypeWidth(QStringLiteral("12"));
        const auto files = m_fx->dir.snapshot();
        if (!escIn.isEmpty()) {
            QTest::keyClick(Form()->findChild<QWidget *>(escIn), Qt::Key_Escape);
        } else {
            Button("cmdClose")->click();
        }
        QVERIFY(!IsOpen());
        QCOMPARE(m_fx->dir.snapshot(), files);
        QCOMPARE(Headers(), headers);
    }

    void settingsThatCannotBeWritten()
    {
        Open();
        // A settings file whose folder is a regular file: every write fails.
        gstrIniFile = m_fx->dir.file(QStringLiteral("Quorvanta.ini/Quorvanta.ini"));
        m_fx->boxes.answer(vbOK);
        Button("cmdOK")->click();
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Si è verificato un errore nel salvataggio delle opzioni.")});
        QCOMPARE(m_fx->boxes.boxes().constFirst().icon, int(vbCritical));
        // After the error the form still closes.
        QVERIFY(!IsOpen());
    }

    void openedModallyFromTheOptions()
    {
        frmOptions *options = Forms::get<frmOptions>();
        options->Show();
        bool modal = false;
        // A zero-delay timer runs inside the modal loop started by the button's click. It records
        // whether the chooser is open and modal, then closes it so that the click can return.
        QTimer::singleShot(0, options, [&modal] {
            modal = IsOpen() && Form()->isModal();
            if (IsOpen())
                Button("cmdClose")->click();
        });
        options->findChild<QPushButton *>(QStringLiteral("cmdContactColumns"))->click();
        QVERIFY(modal);
        QVERIFY(!IsOpen());
        // The options form is unloaded so that it does not outlive the test.
        options->Unload();
    }
};

QV_TEST(TestfrmContactColumns)
#include "tst_frmContactColumns.moc"

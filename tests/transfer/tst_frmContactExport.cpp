// The contact export as a user runs it from the main window: the contact list as it shows it
// (a list longer than the grid keeps, the row limit on, sorted by a header) written as delimited
// text, .xlsx and XML, and read back by the text import's loader, openpyxl and QXmlStreamReader;
// the window's checks, messages and controls.
#include "FullDisk.h"
#include "MainWindowFixture.h"
#include "QvTest.h"
#include "XlsxSheet.h"
#include "contacts/ui/ContactListModel.h"
#include "contacts/ui/frmContactList.h"
#include "platform/IniFile.h"
#include "settings/modQuorvantaSettings.h"
#include "transfer/SpreadModel.h"
#include "transfer/frmContactExport.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QXmlStreamReader>

#include <optional>

using Rows = QList<QStringList>;

namespace {

constexpr int Contacts = 13000;   // more rows than the grid keeps in its pages
// Limit is below Contacts, so the row limit drops the 100 oldest contacts: Expected keeps ids 101
// to 13000, taking the newest first by contactID DESC.
constexpr int Limit = 12900;
const QStringList Captions = {"Codice", "Cognome", "Note", "E-mail", "Fonte"};
const QStringList Fields = {"contactID", "lastName", "note", "email", "contactSource"};
// One value holds both list separators, the comma, a quote, CRLF and a tab. Stored on contact
// 12990, it must come out quoted in every text variant and still read back whole.
const QString Awkward = QStringLiteral("a;b,c \"q\"\r\nz\tx");

// Writes the column preferences and the contacts the list and export read. Each preference joins
// the five entries with '|', in the same order as Fields and Captions, so the exported header
// equals Captions.
void Fill()
{
    // The widths list also needs exactly five entries, one per column. The key
    // "contactColumnsLenght" is used as spelled.
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QString>>{
             {"contactColumnsFieldNames", Fields.join(u'|')},
             {"contactColumnsFieldDescriptions", Captions.join(u'|')},
             {"contactColumnsFieldAllNames", Fields.join(u'|')},
             {"contactColumnsFieldAllDescriptions", Captions.join(u'|')},
             {"contactColumnsLenght", QStringLiteral("40|120|200|150|80")}})
        IniFile::Write(gstrIniFile, QStringLiteral("preferences"), QLatin1String(key), value);
    // Every contact gets source 1, so the Fonte column holds the same name on each row, and
    // Expected writes that name as a literal.
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera del mobile')"));
    MainWindowFixture::exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO tab_contact (contactID, contactSourceID, lastName, note, email) SELECT i, 1, "
        "CASE WHEN i % 11 = 0 THEN 'Nicolò ' || (i % 7) ELSE 'cognome ' || (i % 97) END, "
        "CASE WHEN i = 12990 THEN ? WHEN i % 4 = 0 THEN NULL ELSE 'nota ' || i END, "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE 'c' || i || '@example.it' END FROM n"),
                            {Contacts, Awkward});
}

// The list as the user sees it after the test's clicks: the newest `Limit` contacts, sorted by
// last name descending (the first click on a header), ties by id.
Rows Expected()
{
    // Mirrors the list in SQL. The inner SELECT applies the row limit to the newest ids, then the
    // outer ORDER BY applies the header sort. NOCASE puts every 'Nicolò …' before every 'cognome
    // …', since 'n' sorts after 'c'. ifnull makes a missing note or e-mail an empty field.
    ArchiveConnection cn;
    // Ties on last name fall back to contactID DESC. Contact 12991 comes first: it is divisible by
    // 11 and 12991 % 7 = 6, giving the highest name 'Nicolò 6'.
    ArchiveQuery q(cn, QStringLiteral(
        "SELECT contactID, lastName, ifnull(note, ''), ifnull(email, ''), 'Fiera del mobile' FROM "
        "(SELECT * FROM tab_contact ORDER BY contactID DESC LIMIT ?) "
        "ORDER BY lastName COLLATE NOCASE DESC, contactID DESC"), {Limit});
    Rows rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString()};
    return rows;
}

// Reads a text export back through the import's SpreadModel, whose rows and columns count from 1.
// The header line comes back as the first row, which is why the text check compares with
// Rows{Captions} + expected.
Rows ReadText(const QString &path, char separator)
{
    SpreadModel model;
    model.LoadTextFile(path, separator);
    Rows rows;
    for (int r = 1; r <= model.rows(); ++r) {
        QStringList row;
        for (int c = 1; c <= model.columns(); ++c)
            row << model.Text(r, c);
        rows << row;
    }
    return rows;
}

// The element names of the first record, then each record's texts; a parse error as one row.
Rows ReadXml(const QString &path, QStringList *names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{QStringLiteral("no file")}};
    QXmlStreamReader xml(&file);
    // The root element must be named Quorvanta; otherwise its actual name and the reader's error
    // are returned.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Quorvanta"))
        return {{QStringLiteral("root ") + xml.name().toString() + xml.errorString()}};
    Rows rows;
    // Each child of the root is one record and must be named contatto. Any other name stops the
    // read at once.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("contatto"))
            return {{QStringLiteral("record ") + xml.name().toString()}};
        QStringList row;
        QStringList elements;
        // readElementText leaves the reader on the field's end element, so the next
        // readNextStartElement reaches the following field. It returns false at the record's end.
        while (xml.readNextStartElement()) {
            elements << xml.name().toString();
            row << xml.readElementText();
        }
        // Only the first record's element names are kept; later records are compared by their
        // texts alone.
        if (rows.isEmpty())
            *names = elements;
        rows << row;
    }
    // Reads on to the end of the document, so a fault after the last record still shows up in
    // hasError.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return {{xml.errorString()}};
    return rows;
}

} // namespace

// Each test gets a new fixture in init and the export window opened from the main window's
// toolbar. cleanup drops both, so no state carries from one test to the next.
class TestfrmContactExport : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;
    frmContactExport *m_window = nullptr;

    // Stops the run with qFatal instead of returning null, so a renamed control fails on its name
    // rather than crashing later on a null pointer.
    template <class W>
    W *child(const QString &name) const
    {
        W *widget = m_window->findChild<W *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // Indexes follow the data rows below: kind 0 is text, 1 is .xlsx and 2 is XML; separator 0 is
    // tab, 1 is semicolon and 2 is comma.
    QRadioButton *kind(int index) const { return child<QRadioButton>(QStringLiteral("optExportFileType(%1)").arg(index)); }
    QRadioButton *separator(int index) const { return child<QRadioButton>(QStringLiteral("optTabbedType(%1)").arg(index)); }
    QLineEdit *fileName() const { return child<QLineEdit>(QStringLiteral("txtFileName")); }
    QPushButton *start() const { return child<QPushButton>(QStringLiteral("cmdStart")); }

    // Runs "Avvia" with the box answered; answers the box shown.
    MsgBoxCall run()
    {
        // Earlier boxes are cleared so value(0) is the first box this click shows. If no box
        // appears, value(0) gives a default MsgBoxCall, and the field comparisons then fail.
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        start()->click();
        return m_fx->boxes.boxes().value(0);
    }

private Q_SLOTS:
    void init()
    {
        // Fill needs the fixture's archive and ini file, and must run before the toolbar command
        // so the export window opens on these contacts and columns.
        m_fx.emplace();
        Fill();
        m_fx->main->BarToolClick(QStringLiteral("miContactExport"));
        m_window = qobject_cast<frmContactExport *>(Forms::find(QStringLiteral("frmContactExport")));
        QVERIFY(m_window);
    }

    void cleanup()
    {
        // Checked before the fixture is destroyed, so an unexpected box or dialog is charged to
        // the test that caused it.
        m_fx->verifyNoUnexpected();
        m_fx.reset();
        // Cleared so no later test reaches the previous fixture's window.
        m_window = nullptr;
    }

    void opensWithItsDefaults()
    {
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Esportazione contatti"));
        QCOMPARE(child<QLabel>(QStringLiteral("lblExportDescription"))->text(),
                 QStringLiteral("La procedura esporta i contatti visualizzati.\r\n"
                                "Lo schema di esportazione rispecchia l'ordinamento delle colonne mostrate a video.\r\n"));
        QVERIFY(kind(0)->isChecked());
        QVERIFY(separator(0)->isChecked());
        QCOMPARE(fileName()->text(), QString());
        QCOMPARE(child<QLabel>(QStringLiteral("lblResults"))->text(), QString());
        QVERIFY(start()->isEnabled());
        // A second command brings the same window up again.
        m_fx->main->BarToolClick(QStringLiteral("miContactExport"));
        QCOMPARE(Forms::find(QStringLiteral("frmContactExport")), m_window);
    }

    void exportsTheListAsShown_data()
    {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<int>("separatorIndex");
        QTest::addColumn<char>("separatorChar");
        QTest::addColumn<QString>("file");
        QTest::addRow("tab") << 0 << 0 << '\t' << "contatti.txt";
        QTest::addRow("semicolon") << 0 << 1 << ';' << "contatti.csv";
        QTest::addRow("comma") << 0 << 2 << ',' << "contatti.csv";
        // The separator character is '\0' for .xlsx and XML because only the text branch uses it.
        // Separator 0 is still clicked for these rows.
        QTest::addRow("xlsx") << 1 << 0 << '\0' << "contatti.xlsx";
        QTest::addRow("xml") << 2 << 0 << '\0' << "contatti.xml";
    }

    void exportsTheListAsShown()
    {
        QFETCH(int, kindIndex);
        QFETCH(int, separatorIndex);
        QFETCH(char, separatorChar);
        QFETCH(QString, file);
        // The limit is switched on before the header click, so the list shown holds Limit rows, as
        // Expected assumes.
        glngMaxContactResults = Limit;
        gblnMaxContactResultsOn = true;
        frmContactList *list = Forms::get<frmContactList>();
        QHeaderView *header = list->Grid()->horizontalHeader();
        // Clicks the middle of header section 1, the second caption (Cognome), which sorts the
        // list by last name.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
        // The grid has been scrolled: the export reads none of its pages.
        list->Grid()->scrollToBottom();

        const QString path = m_fx->dir.file(file);
        kind(kindIndex)->click();
        separator(separatorIndex)->click();
        fileName()->setText(path);
        const MsgBoxCall box = run();
        const Rows expected = Expected();
        // Checks Expected itself, so a wrong model of the list fails here and not as a mismatch in
        // the export.
        QCOMPARE(expected.size(), Limit);
        QCOMPARE(expected.at(0).at(0), QStringLiteral("12991"));   // the highest last name, newest of its ties
        QCOMPARE(child<QLabel>(QStringLiteral("lblResults"))->text(), QString());
        QVERIFY(start()->isEnabled());

        if (kindIndex == 0) {
            QCOMPARE(box.text, QStringLiteral("Esportazione contatti su file di testo completata."));
            QCOMPARE(box.icon, int(vbInformation));
            QCOMPARE(box.title, QStringLiteral("Quorvanta"));
            QFile raw(path);
            QVERIFY(raw.open(QIODevice::ReadOnly));
            const QByteArray bytes = raw.readAll();
            // The expected start: a UTF-8 byte order mark, the captions joined by the chosen
            // separator, then CRLF.
            const QByteArray header = QByteArray("\xEF\xBB\xBF") + Captions.join(QLatin1Char(separatorChar)).toUtf8() + "\r\n";
            QVERIFY(bytes.startsWith(header));
            QVERIFY(bytes.endsWith("\r\n"));
            // Quoted only where needed: the note always, a plain field never.
            QVERIFY(bytes.contains("\"a;b,c \"\"q\"\"\r\nz\tx\""));
            QVERIFY(!bytes.contains("\"Fiera"));
            // Reading back through the import proves the quoting round-trips: the note with
            // separators, quotes and line breaks must return as one field.
            QCOMPARE(ReadText(path, separatorChar), Rows{Captions} + expected);
        } else if (kindIndex == 1) {
            QCOMPARE(box.text, QStringLiteral("Esportazione file Excel completata."));
            QCOMPARE(box.title, QStringLiteral("Esportazione contatti completata"));
            QCOMPARE(box.icon, 0);
            QCOMPARE(box.buttons, int(vbOKOnly));
            // The sheet's first row is its title and the second the captions; the list rows
            // follow.
            const Rows head = {{QStringLiteral("Foglio 1 di Quorvanta")}, Captions};
            QCOMPARE(XlsxSheet::Read(path), head + expected);
        } else {
            QCOMPARE(box.text, QStringLiteral("Esportazione file XML completata."));
            QCOMPARE(box.title, QStringLiteral("Esportazione contatti completata"));
            QCOMPARE(box.icon, 0);
            QStringList names;
            const Rows read = ReadXml(path, &names);
            // Expected holds 12900 rows, so a one-row result can only be a ReadXml error, and its
            // text is printed.
            QVERIFY2(read.size() != 1 || expected.size() == 1, qPrintable(read.value(0).join(u'|')));
            QCOMPARE(read, expected);
            // Elements are named after the field names, not the captions.
            QCOMPARE(names, Fields);
        }
        // No hidden file starting with ".contatti" may remain beside the export after it finishes.
        QCOMPARE(QDir(m_fx->dir.path()).entryList({QStringLiteral(".contatti*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A note longer than a sheet's cell holds is cut there, and the user is told which cell;
    // a NUL inside a note is kept.
    void aCellTooLongIsCutAndNamed()
    {
        const QString nul(QChar(0));
        // 40000 characters exceed the 32767 a cell holds. Both ids are among the newest Limit, so
        // both rows are exported.
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_contact SET note = ? WHERE contactID = 12950"),
                                {QVariant(QString(40000, u'n'))});
        MainWindowFixture::exec(QStringLiteral("UPDATE tab_contact SET note = ? WHERE contactID = 12951"),
                                {QVariant(QStringLiteral("prima") + nul + QStringLiteral("dopo"))});
        const QString path = m_fx->dir.file(QStringLiteral("lunghe.xlsx"));
        kind(1)->click();
        fileName()->setText(path);
        // Two boxes are answered: the completion message and then the truncation warning, in that
        // order.
        m_fx->boxes.clear();
        m_fx->boxes.answer(vbOK);
        m_fx->boxes.answer(vbOK);
        start()->click();
        // The sheet's names, then its rows: the index of a row is its number in the sheet.
        const Rows sheet = XlsxSheet::Read(path);
        const auto rowOf = [&](const char *id) {
            return std::find_if(sheet.cbegin() + 1, sheet.cend(), [&](const QStringList &r) { return r.value(0) == id; })
                   - sheet.cbegin();
        };
        const qsizetype row = rowOf("12950");
        QVERIFY(row > 1 && row < sheet.size() && rowOf("12951") < sheet.size());
        // Cut to exactly 32767 characters, the largest the warning names.
        QCOMPARE(sheet.at(row).at(2), QString(32767, u'n'));
        QCOMPARE(sheet.at(rowOf("12951")).at(2), QStringLiteral("prima") + nul + QStringLiteral("dopo"));
        // The warning's %1 is the row found above; column C is the third column, Note.
        QCOMPARE(m_fx->boxes.texts(),
                 (QStringList{QStringLiteral("Esportazione file Excel completata."),
                              QStringLiteral("Attenzione: una cella di Excel contiene al massimo 32.767 caratteri; nel file "
                                             "sono state troncate le celle seguenti:\r\nriga %1, colonna C (Note)")
                                  .arg(row)}));
        QCOMPARE(m_fx->boxes.boxes().at(1).icon, int(vbExclamation));
    }

    // A failure box keeps its own words and adds the reason; "@" stands for the program directory.
    void refusesOrFailsWithItsMessage_data()
    {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addRow("blanks only") << 0 << "   " << "Attenzione: selezionare un file per l'esportazione." << "Quorvanta";
        QTest::addRow("text: a folder") << 0 << "@/cartella"
                                        << "Esportazione contatti su file di testo FALLITA.\r\nImpossibile sostituire il "
                                           "file \"@/cartella\": al suo posto c'è una cartella."
                                        << "Quorvanta";
        QTest::addRow("xlsx: through a file") << 1 << "@/file.txt/x.xlsx"
                                              << "Esportazione file Excel FALLITA.\r\nImpossibile scrivere il file "
                                                 "\"@/file.txt/x.xlsx\": una parte del percorso non è una cartella."
                                              << "Esportazione contatti fallita";
        QTest::addRow("xml: a folder") << 2 << "@/cartella"
                                       << "Esportazione file XML FALLITA.\r\nImpossibile sostituire il file \"@/cartella\": "
                                          "al suo posto c'è una cartella."
                                       << "Esportazione contatti fallita";
        QTest::addRow("xml: no such folder") << 2 << "@/manca/x.xml"
                                             << "Esportazione file XML FALLITA.\r\nImpossibile scrivere il file "
                                                "\"@/manca/x.xml\": la cartella non esiste."
                                             << "Esportazione contatti fallita";
    }

    void refusesOrFailsWithItsMessage()
    {
        QFETCH(int, kindIndex);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // A folder and an empty file.txt let the rows aim at a folder, or treat a file as part of
        // a path.
        QVERIFY(QDir(m_fx->dir.path()).mkdir(QStringLiteral("cartella")));
        QFile plain(m_fx->dir.file(QStringLiteral("file.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // Only the names are compared at the end, so the check is that nothing was added or
        // removed.
        const auto before = m_fx->dir.snapshot();
        kind(kindIndex)->click();
        fileName()->setText(QString(name).replace(QLatin1Char('@'), m_fx->dir.path()));
        const MsgBoxCall box = run();
        QCOMPARE(box.text, QString(text).replace(QLatin1Char('@'), m_fx->dir.path()));
        QCOMPARE(box.title, title);
        // A blank name gives a warning icon. A failed text export uses the information icon, and
        // the .xlsx and XML failures use none.
        QCOMPARE(box.icon, name.trimmed().isEmpty() ? int(vbExclamation) : kindIndex == 0 ? int(vbInformation) : 0);
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(start()->isEnabled());
        QVERIFY(m_window->isVisible());
        // Nothing written, nothing left behind.
        QCOMPARE(m_fx->dir.snapshot().keys(), before.keys());
    }

    // On a full disk each kind keeps the file already there as it was, leaves nothing beside it,
    // and its box says why.
    void aFullDiskKeepsTheFileAndSaysWhy_data()
    {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addRow("text") << 0 << "contatti.csv" << "Esportazione contatti su file di testo FALLITA.";
        QTest::addRow("xlsx") << 1 << "contatti.xlsx" << "Esportazione file Excel FALLITA.";
        QTest::addRow("xml") << 2 << "contatti.xml" << "Esportazione file XML FALLITA.";
    }

    void aFullDiskKeepsTheFileAndSaysWhy()
    {
        QFETCH(int, kindIndex);
        QFETCH(QString, file);
        QFETCH(QString, text);
        FullDisk disk;
        // Skipped where the full disk is not mounted, so the test does not fail on machines
        // without it.
        QV_SKIP_UNLESS_MOUNTED(disk);
        // An empty path means the disk could not be set up with the earlier file.
        const QString path = disk.fullWith(file, "earlier export");
        QVERIFY(!path.isEmpty());
        const auto before = disk.snapshot();
        kind(kindIndex)->click();
        fileName()->setText(path);
        const MsgBoxCall box = run();
        QCOMPARE(box.text, text + QStringLiteral("\r\nImpossibile scrivere il file \"%1\": il disco è pieno.").arg(path));
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QCOMPARE(disk.snapshot(), before);
        QVERIFY(start()->isEnabled());
    }

    void aNameWithBlanksAroundIsKeptAsTyped()
    {
        kind(2)->click();
        // Leading and trailing blanks stay in the name. Only a name of blanks alone is refused.
        fileName()->setText(m_fx->dir.file(QStringLiteral(" contatti.xml ")));
        QCOMPARE(run().text, QStringLiteral("Esportazione file XML completata."));
        QVERIFY(QFile::exists(m_fx->dir.file(QStringLiteral(" contatti.xml "))));
    }

    void theKindSetsTheSeparatorsAndTheDialogFilter_data()
    {
        QTest::addColumn<int>("kindIndex");
        QTest::addColumn<bool>("separators");
        QTest::addColumn<QString>("filter");
        // The filter gives the description and the patterns, separated by '|'.
        QTest::addRow("text") << 0 << true << "File di testo (*.txt;*.csv;*.tab;*.asc)|*.txt;*.csv;*.tab;*.asc";
        QTest::addRow("xlsx") << 1 << false << "File Excel (*.XLSX) |*.XLSX";
        QTest::addRow("xml") << 2 << false << "File XML (*.XML) |*.XML";
    }

    void theKindSetsTheSeparatorsAndTheDialogFilter()
    {
        QFETCH(int, kindIndex);
        QFETCH(bool, separators);
        QFETCH(QString, filter);
        // Semicolon is chosen first, so it can be seen to stay checked while a non-text kind
        // disables the frame.
        separator(1)->click();
        kind(kindIndex)->click();
        QCOMPARE(child<QGroupBox>(QStringLiteral("fraTabbedFile"))->isEnabled(), separators);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(separator(i)->isEnabled(), separators);
        kind(0)->click();
        QVERIFY(separator(1)->isEnabled());
        QVERIFY(separator(1)->isChecked());   // kept while the frame was off

        kind(kindIndex)->click();
        // The answer is queued before the click, because the browse button asks for it at once.
        m_fx->dialogs.answerPath(QStringLiteral("/tmp/scelto.ext"));
        child<QPushButton>(QStringLiteral("cmdBrowse"))->click();
        QCOMPARE(m_fx->dialogs.requests().last().kind, CommonDialogKind::Save);
        QCOMPARE(m_fx->dialogs.requests().last().title, QStringLiteral("Selezione file per esportazione..."));
        QCOMPARE(m_fx->dialogs.requests().last().filter, filter);
        QCOMPARE(fileName()->text(), QStringLiteral("/tmp/scelto.ext"));
        // Cancelled: the name stays; another kind keeps it too.
        m_fx->dialogs.answerCancel();
        child<QPushButton>(QStringLiteral("cmdBrowse"))->click();
        // (kindIndex + 1) % 3 picks a different kind: 0 to 1, 1 to 2 and 2 to 0.
        kind((kindIndex + 1) % 3)->click();
        QCOMPARE(fileName()->text(), QStringLiteral("/tmp/scelto.ext"));
    }

    void escClosesFromAnyControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addRow("file name") << "txtFileName";
        QTest::addRow("kind option") << "optExportFileType(1)";
        QTest::addRow("separator option") << "optTabbedType(2)";
        QTest::addRow("start button") << "cmdStart";
    }

    void escClosesFromAnyControl()
    {
        QFETCH(QString, control);
        QWidget *widget = child<QWidget>(control);
        QTest::keyClick(widget, Qt::Key_Escape);
        // Esc must unload the form whichever control has focus, not merely hide it.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmContactExport")));
    }
};

QV_TEST(TestfrmContactExport)
#include "tst_frmContactExport.moc"

// The XML export of the selected tasks as the user runs it from the task tool bar: the document
// beside the program and at the chosen place with its style sheet, escaped and well-formed for
// any text, and the cases where nothing may be offered or told.
#include "FullDisk.h"
#include "QvTest.h"
#include "TaskListFixture.h"
#include "TestPaths.h"
#include "common/DateText.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>

using namespace TaskListTest;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

int Xmllint(const QString &path)
{
    return QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
}

// A task of its own in folder 2 ("alfa"), every column bound as given.
void AddTask(qint64 id, const QVariantList &values)
{
    QVariantList all{id};
    all << values;
    MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_task (taskID, taskFolderID, name, descriptionPlainText, startDate, "
                                           "endDate, alarmOn, alarmDate, priority, percentComplete, status) "
                                           "VALUES (?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            all);
}

void SelectRows(const QList<qint64> &ids)
{
    ClickNode(Node(2));
    for (qint64 id : ids)
        Row(id)->setSelected(true);
}

} // namespace

class TestTaskExport : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

    QString programFile(const QString &name) const { return m_fx->dir.file(name); }
    QString chosen() const { return m_fx->dir.file(QStringLiteral("uscita/attività.xml")); }

private Q_SLOTS:
    void init()
    {
        Start(m_fx);
        QFile::copy(TestPaths::Source(QStringLiteral("data/quorvantaTasks.XSL")), programFile(QStringLiteral("quorvantaTasks.XSL")));
        QDir(m_fx->dir.path()).mkpath(QStringLiteral("uscita"));
    }

    void cleanup()
    {
        m_fx->verifyNoUnexpected();
        Finish(m_fx);
    }

    void anyTextIsEscapedAndParsesBack()
    {
        const QString name = QStringLiteral("Prezzi <netti> & sconti \"più\" €");
        AddTask(50, {name, QStringLiteral("Prima riga è\nSeconda < riga & €"), QVariant(), QVariant(), 0, QVariant(), 3, 40, 2});
        AddTask(51, {QStringLiteral("Caffè"), QStringLiteral("uno\r\ndue"), QVariant(), QVariant(), 1,
                     QStringLiteral("2026-03-11 09:05:00"), 1, 100, 3});
        AddTask(52, {QStringLiteral("Non scelta"), QVariant(), QVariant(), QVariant(), 0, QVariant(), 2, 0, 1});
        SelectRows({50, 51});
        m_fx->dialogs.answerPath(chosen());
        m_fx->boxes.answer(vbOK);
        m_fx->click("barTask", "miTaskExportXML");

        QCOMPARE(m_fx->boxes.texts(), QStringList({"Attività esportate: 2"}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbInformation));
        QCOMPARE(m_fx->dialogs.requests().size(), 1);
        QCOMPARE(m_fx->dialogs.requests().first().title, QStringLiteral("Salva attività..."));
        QCOMPARE(m_fx->dialogs.requests().first().filter, QStringLiteral("Attività (*.xml) |*.xml"));

        const QByteArray bytes = ReadAll(chosen());
        QCOMPARE(bytes, ReadAll(programFile(QStringLiteral("quorvantaTasks.XML"))));
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                 "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaTasks.xsl\"?><tasks>\r\n<task>\r\n"));
        // Latin-1 letters as single bytes, the rest as references, "<br/>" as markup.
        QVERIFY(bytes.contains("<name>Prezzi &lt;netti&gt; &amp; sconti \"pi\xF9\" &#8364;</name>\r\n"));
        QVERIFY(bytes.contains("<description>Prima riga \xE8<br/>Seconda &lt; riga &amp; &#8364;</description>\r\n"));
        QVERIFY(bytes.contains("<description>uno<br/>due</description>\r\n"));
        QCOMPARE(Xmllint(chosen()), 0);

        QDomDocument doc;
        QVERIFY(doc.setContent(bytes));
        const QDomNodeList tasks = doc.documentElement().elementsByTagName(QStringLiteral("task"));
        QCOMPARE(tasks.size(), 2);
        const QDomElement first = tasks.at(0).toElement();
        QCOMPARE(first.firstChildElement(QStringLiteral("name")).text(), name);
        const QDomElement description = first.firstChildElement(QStringLiteral("description"));
        QCOMPARE(description.elementsByTagName(QStringLiteral("br")).size(), 1);
        QCOMPARE(description.text(), QStringLiteral("Prima riga èSeconda < riga & €"));
        QCOMPARE(first.firstChildElement(QStringLiteral("priority")).text(), QStringLiteral("Alta"));
        QCOMPARE(first.firstChildElement(QStringLiteral("status")).text(), QStringLiteral("In corso"));
        QCOMPARE(tasks.at(1).firstChildElement(QStringLiteral("alarmOn")).text(), QStringLiteral("1"));

        // The style sheet lies beside it under the name the document gives, and is well-formed too.
        const QString sheet = m_fx->dir.file(QStringLiteral("uscita/QuorvantaTasks.xsl"));
        QCOMPARE(ReadAll(sheet), ReadAll(TestPaths::Source(QStringLiteral("data/quorvantaTasks.XSL"))));
        QCOMPARE(Xmllint(sheet), 0);
    }

    void eachColumnAsDocumented()
    {
        // No dates, no text, reminder off: empty elements; codes outside their lists: no element.
        AddTask(60, {QStringLiteral("Semplice"), QVariant(), QVariant(), QString(), 0, QVariant(), 2, 0, 1});
        AddTask(61, {QStringLiteral("Codici"), QString(), QStringLiteral("2026-03-01 09:00:00"),
                     QStringLiteral("2026-03-20 00:00:00"), 1, QStringLiteral("2026-03-19 08:30:00"), 7, QVariant(), 9});
        SelectRows({61, 60});
        m_fx->dialogs.answerPath(chosen());
        m_fx->boxes.answer(vbOK);
        m_fx->click("mnuTask", "miTaskExportXML");

        auto day = [](int d) { return QLocale().toString(QDate(2026, 3, d), DateText::ShortDateFormat()); };
        // In the archive's order, not the list's.
        const QString expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"QuorvantaTasks.xsl\"?><tasks>\r\n"
            "<task>\r\n<name>Semplice</name>\r\n<description></description>\r\n<startDate></startDate>\r\n"
            "<endDate></endDate>\r\n<alarmOn>0</alarmOn>\r\n<alarmDate></alarmDate>\r\n<priority>Normale</priority>\r\n"
            "<percentComplete>0</percentComplete>\r\n<status>Non iniziata</status>\r\n</task>\r\n"
            "<task>\r\n<name>Codici</name>\r\n<description></description>\r\n<startDate>%1 09:00:00</startDate>\r\n"
            "<endDate>%2</endDate>\r\n<alarmOn>1</alarmOn>\r\n<alarmDate>%3 08:30:00</alarmDate>\r\n"
            "<percentComplete></percentComplete>\r\n</task>\r\n"
            "</tasks>\r\n\r\n").arg(day(1), day(20), day(19));
        QCOMPARE(QString::fromLatin1(ReadAll(chosen())), expected);
    }

    void nothingToExportOffersNothing()
    {
        // No row chosen: the warning, no dialog.
        ClickNode(Node(1));
        m_fx->boxes.answer(vbOK);
        m_fx->click("barTask", "miTaskExportXML");
        QCOMPARE(m_fx->boxes.texts(), QStringList({"Selezionare le attività da esportare."}));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbExclamation));
        QVERIFY(m_fx->dialogs.requests().isEmpty());

        // The chosen tasks are gone from the archive meanwhile: an earlier export beside the
        // program stays as it was and is not offered in their place.
        m_fx->boxes.clear();
        WriteAll(programFile(QStringLiteral("quorvantaTasks.XML")), "earlier");
        Row(10)->setSelected(true);
        MainWindowFixture::exec(QStringLiteral("DELETE FROM tab_task WHERE taskID = 10"));
        m_fx->click("barTask", "miTaskExportXML");
        QVERIFY(m_fx->boxes.texts().isEmpty());
        QVERIFY(m_fx->dialogs.requests().isEmpty());
        QCOMPARE(ReadAll(programFile(QStringLiteral("quorvantaTasks.XML"))), QByteArray("earlier"));
    }

    void cancelledOrFailedSaveShowsNoCount()
    {
        ClickNode(Node(1));
        Row(12)->setSelected(true);
        m_fx->dialogs.answerCancel();
        m_fx->click("barTask", "miTaskExportXML");
        QVERIFY(m_fx->boxes.texts().isEmpty());
        QVERIFY(ReadAll(programFile(QStringLiteral("quorvantaTasks.XML"))).contains("<name>Listino</name>"));
        QVERIFY(!QFile::exists(chosen()));

        // Without its style sheet beside the program: the document is copied, the failure told.
        QFile::remove(programFile(QStringLiteral("quorvantaTasks.XSL")));
        m_fx->dialogs.answerPath(chosen());
        m_fx->boxes.answer(vbOK);
        m_fx->click("barTask", "miTaskExportXML");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in XMLfileSaveAs: ")));
        QCOMPARE(m_fx->boxes.boxes().first().icon, int(vbCritical));
        QVERIFY(ReadAll(chosen()).contains("<name>Listino</name>"));

        // A folder in the place of the document beside the program: nothing is offered.
        m_fx->boxes.clear();
        m_fx->dialogs.clear();
        QFile::remove(programFile(QStringLiteral("quorvantaTasks.XML")));
        QDir(m_fx->dir.path()).mkpath(QStringLiteral("quorvantaTasks.XML"));
        m_fx->boxes.answer(vbOK);
        m_fx->click("barTask", "miTaskExportXML");
        QCOMPARE(m_fx->boxes.boxes().size(), 1);
        QVERIFY(m_fx->boxes.texts().first().startsWith(QStringLiteral("Error in PersistXML: ")));
        QVERIFY(m_fx->dialogs.requests().isEmpty());
    }

    // The copy for the user onto a full disk: the box says why and the earlier copy stays.
    void fullDiskKeepsTheEarlierCopy()
    {
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString target = disk.fullWith(QStringLiteral("attività.xml"), "<tasks>ieri</tasks>");
        QVERIFY(!target.isEmpty());
        const auto before = disk.snapshot();
        ClickNode(Node(1));
        Row(12)->setSelected(true);
        m_fx->dialogs.answerPath(target);
        m_fx->boxes.answer(vbOK);
        m_fx->click("barTask", "miTaskExportXML");
        QCOMPARE(m_fx->boxes.texts(), QStringList{QStringLiteral("Error in XMLfileSaveAs: Impossibile scrivere il file \"%1\": "
                                                                 "il disco è pieno.").arg(target)});
        QCOMPARE(disk.snapshot(), before);
    }
};

QV_TEST(TestTaskExport)

#include "tst_TaskExport.moc"

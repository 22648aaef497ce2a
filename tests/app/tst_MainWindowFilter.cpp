/*
 * Tests the main window's commands on the global gobjViewFilter after MDIForm_Load. It covers the
 * object's lifetime across modQuorvanta's release and create calls, the contact-source combo on
 * the standard bar, and the filter on and off tools. Results are checked on the filter's fields
 * and also by running the condition it builds against the archive that Fill populates.
 */
#include "MainWindowFixture.h"
#include "../contacts/store/ContactFilterFixture.h"
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "app/modQuorvanta.h"
#include "contacts/store/ContactFilterBuilder.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"

#include <QComboBox>
#include <optional>

using namespace ContactFilterFixture;

namespace {

// Runs a condition's SQL text with its bound values and returns the ids of the matching contacts.
IdList Run(const SqlCondition &statement) { return Ids(statement.text, statement.values); }

} // namespace

// The main window's commands on the global filter object.
class TestMainWindowFilter : public QObject
{
    Q_OBJECT

    std::optional<MainWindowFixture> m_fx;

private Q_SLOTS:
    void init()
    {
        m_fx.emplace();
        m_fx->main->MDIForm_Load();
    }
    void cleanup() { m_fx.reset(); }

    void globalObjectLivesWithTheMainWindow()
    {
        QVERIFY(gobjViewFilter);
        QVERIFY(gobjViewFilter->SQLcontactFilter.isEmpty());
        modQuorvanta::ReleaseGlobalObjects();
        QVERIFY(!gobjViewFilter);
        // A command that arrives after the release does nothing.
        m_fx->main->BarToolClick(QStringLiteral("miContactFilterOff"));
        // Recreating the object gives one with FilterOn set, not the state it had before the
        // release.
        modQuorvanta::CreateGlobalObjects();
        QVERIFY(gobjViewFilter && gobjViewFilter->FilterOn);
    }

    void sourceCombo()
    {
        Fill();
        CommandBarTool *combo = m_fx->tool("barStandard", "miContactCboFilter");
        m_fx->main->BarToolClick(QStringLiteral("miContactRefresh"));   // the list fills the combo: "", Fiera, Telefono, Web
        gobjViewFilter->LastNameFilter = QStringLiteral("Rossi");

        // Source id 2 sits at index 3, after the empty entry, Fiera and Telefono.
        const int web = combo->comboBox()->findData(2);
        QCOMPARE(web, 3);
        combo->setSelectedIndex(web);
        Q_EMIT combo->comboBox()->activated(web);   // the user's choice
        QCOMPARE(gobjViewFilter->ContactSourceFilter, 2);
        // The source is appended as a bound placeholder. The last-name value set earlier is kept
        // on the object but adds nothing to this SQL text.
        QCOMPARE(gobjViewFilter->SQLcontactFilter.text, cViewFilter::BaseCondition + "  AND ( tab_contact.contactSourceID = ? )");
        QCOMPARE(gobjViewFilter->LastNameFilter, QStringLiteral("Rossi"));
        // The ids are sorted because the query's row order is not part of what is checked.
        QCOMPARE(Sorted(Run(ContactQuery::CurrentFilter(*gobjViewFilter))), (IdList{2, 5, 8, 12}));

        // Index 0 is the empty entry: it clears the source and takes the condition back to the
        // base.
        combo->setSelectedIndex(0);
        Q_EMIT combo->comboBox()->activated(0);
        QCOMPARE(gobjViewFilter->ContactSourceFilter, 0);
        QCOMPARE(gobjViewFilter->SQLcontactFilter.text, cViewFilter::BaseCondition);
        QVERIFY(m_fx->boxes.unexpected().isEmpty());
    }

    void filterOnAndOff()
    {
        // The condition is set by hand, so any change made by the switch would show in the
        // comparison at the end.
        gobjViewFilter->SQLcontactFilter = {cViewFilter::BaseCondition + "  AND ( tab_contact.contactID >= ? )", {3}};
        const SqlCondition condition = gobjViewFilter->SQLcontactFilter;
        m_fx->main->BarToolClick(QStringLiteral("miContactFilterOff"));
        QVERIFY(!gobjViewFilter->FilterOn);
        // A second Off does nothing more, and the flag stays false.
        m_fx->main->BarToolClick(QStringLiteral("miContactFilterOff"));
        QVERIFY(!gobjViewFilter->FilterOn);
        m_fx->main->BarToolClick(QStringLiteral("miContactFilterOn"));
        QVERIFY(gobjViewFilter->FilterOn);
        // Switching never touches the condition.
        QCOMPARE(gobjViewFilter->SQLcontactFilter, condition);
    }
};

QV_TEST(TestMainWindowFilter)
#include "tst_MainWindowFilter.moc"

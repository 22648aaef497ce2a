// The To field's grammar and its expansion over a real archive: typed addresses, the filter
// token and list names, in the order typed, with apostrophes and accents as plain data.
#include "QvTest.h"
#include "SendFixture.h"
#include "contacts/store/ContactQuery.h"
#include "contacts/store/cViewFilter.h"
#include "mail/compose/RecipientExpansion.h"

using namespace SendTest;

// Each test starts from a fresh archive with the same five contacts, so the expansion tests can
// count exactly which of them end up as entries, each entry in the form "address|contactId".
class TestRecipientExpansion : public QObject
{
    Q_OBJECT

    std::optional<Env> m_env;
    // Contact ids filled in by init. The filter test expects only m_anna and m_luca from these
    // five: m_nomail and m_empty have no usable address, and m_orphan, created with 99 as its last
    // argument, is expected to fall outside the filter.
    qint64 m_anna = 0, m_luca = 0, m_nomail = 0, m_empty = 0, m_orphan = 0;

private Q_SLOTS:
    // Runs before every test. Emplacing a new Env gives each test its own archive and message-box
    // script, so lists added by one test never reach the next.
    void init()
    {
        m_env.emplace();
        m_anna = AddContact(QStringLiteral("anna@example.com"), QStringLiteral("Anna"));
        m_luca = AddContact(QStringLiteral("luca.d'angelo@example.com"), QStringLiteral("Luca"));
        // A null QString here and the empty literal on the next line are two different kinds of
        // missing address. Both contacts are expected to be skipped when lists and the filter
        // expand.
        m_nomail = AddContact(QString(), QStringLiteral("Senza"));
        m_empty = AddContact(QStringLiteral(""), QStringLiteral("Vuota"));
        m_orphan = AddContact(QStringLiteral("orfano@example.com"), QStringLiteral("Orfano"), {}, {}, {}, 99);
    }
    // Resets the environment after each test, so the next init builds everything from scratch.
    void cleanup() { m_env.reset(); }

    // These rows fix the splitting rules. Only the whole field is trimmed, so " Clienti" keeps its
    // leading space. A single trailing ';' adds no token, while ";;" leaves one empty token. A
    // field of blanks gives one empty token, not an empty list.
    void tokens_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("one address, one ;") << "a@x.it;" << QStringList {"a@x.it"};
        QTest::newRow("one address, two ;") << "a@x.it;;" << QStringList {"a@x.it", ""};
        QTest::newRow("picker's separators") << "  a@x.it; Clienti; FiltroContatti  "
                                             << QStringList {"a@x.it", " Clienti", " FiltroContatti"};
        QTest::newRow("empty") << "   " << QStringList {""};
    }
    void tokens()
    {
        QFETCH(QString, to);
        QFETCH(QStringList, tokens);
        QCOMPARE(RecipientExpansion::Tokens(to), tokens);
    }

    // One field mixes an address typed in capitals, a list name in different case containing an
    // apostrophe, a name that matches nothing, and a second list. Entries come out in typed order,
    // and a contact reached twice is listed twice.
    void expandsInTypedOrderWithoutMerging()
    {
        // Member order is luca, nomail, anna. nomail has no address, so this list contributes only
        // luca and then anna.
        AddList(QStringLiteral("Clienti dell'Abruzzo"), {m_luca, m_nomail, m_anna});
        AddList(QStringLiteral("Città"), {m_anna});
        QStringList entries;
        const auto result = RecipientExpansion::Expand(
            QStringLiteral("  ANNA@example.com ; clienti DELL'abruzzo; nessuna lista;Città;"), entries);
        QCOMPARE(result.kind, RecipientExpansion::Result::Ok);
        // The typed address keeps its own spelling; a contact in two lists comes twice.
        const QString anna = QString::number(m_anna), luca = QString::number(m_luca);
        QCOMPARE(entries, (QStringList {"ANNA@example.com|" + anna, "luca.d'angelo@example.com|" + luca,
                                        "anna@example.com|" + anna, "anna@example.com|" + anna}));
        // A successful expansion shows no message box.
        QVERIFY(m_env->boxes.boxes().isEmpty());
    }

    void typedAddressWithApostropheIsFound()
    {
        QStringList entries;
        QCOMPARE(RecipientExpansion::Expand(QStringLiteral("luca.d'angelo@example.com"), entries).kind,
                 RecipientExpansion::Result::Ok);
        QCOMPARE(entries, QStringList {"luca.d'angelo@example.com|" + QString::number(m_luca)});
    }

    // The second token is an address that belongs to no contact. The result names it exactly as
    // split, with its surrounding spaces, and Expand itself shows no box for it.
    void unknownAddressStopsAtItsToken()
    {
        QStringList entries;
        const auto result = RecipientExpansion::Expand(QStringLiteral("anna@example.com; ignoto@example.com ;x"), entries);
        QCOMPARE(result.kind, RecipientExpansion::Result::UnknownAddress);
        QCOMPARE(result.token, QStringLiteral(" ignoto@example.com "));
        QVERIFY(m_env->boxes.boxes().isEmpty());
    }

    // The filter token is matched without regard to case and after trimming the padding around it.
    void filterTokenTakesTheCurrentFilter_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("as written") << "FiltroContatti";
        QTest::newRow("lower case") << "filtrocontatti";
        QTest::newRow("mixed, padded") << "  fILTROcontatti ";
    }
    void filterTokenTakesTheCurrentFilter()
    {
        QFETCH(QString, token);
        QStringList entries;
        QCOMPARE(RecipientExpansion::Expand(token, entries).kind, RecipientExpansion::Result::Ok);
        // Contacts without address are skipped; the one without a contact source is not in the filter.
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.contains("anna@example.com|" + QString::number(m_anna)));
        QVERIFY(entries.contains("luca.d'angelo@example.com|" + QString::number(m_luca)));
    }

    void filterConditionIsApplied()
    {
        // Replaces the global contact filter with the base condition plus one bound parameter.
        // AddEmailFilter is then expected to apply the condition, leaving only Luca.
        gobjViewFilter->SQLcontactFilter = SqlCondition {cViewFilter::BaseCondition, {}};
        gobjViewFilter->SQLcontactFilter.append(QStringLiteral(" AND ( tab_contact.firstName = ? )"), {QStringLiteral("Luca")});
        QStringList entries;
        QVERIFY(RecipientExpansion::AddEmailFilter(entries));
        QCOMPARE(entries, QStringList {"luca.d'angelo@example.com|" + QString::number(m_luca)});
    }

    void archiveErrorIsReported()
    {
        // Dropping the list-membership table makes the list lookup fail inside the archive. The
        // queued vbOK answers the one error box this causes.
        Exec(QStringLiteral("DROP TABLE tab_contactMailingList"));
        m_env->boxes.answer(vbOK);
        QStringList entries;
        const auto result = RecipientExpansion::Expand(QStringLiteral("Clienti"), entries);
        // A failing list query gives ListFailed and a single critical box whose text begins with
        // the failing routine's name.
        QCOMPARE(result.kind, RecipientExpansion::Result::ListFailed);
        QCOMPARE(m_env->boxes.boxes().size(), 1);
        QVERIFY(m_env->boxes.boxes().at(0).text.startsWith(QStringLiteral("Error in AddEmailList: ")));
        QCOMPARE(m_env->boxes.boxes().at(0).icon, int(vbCritical));
    }
};

QV_TEST(TestRecipientExpansion)
#include "tst_RecipientExpansion.moc"

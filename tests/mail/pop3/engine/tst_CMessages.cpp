/*
 * Exercises CMessages as a keyed, ordered collection of shared CMessage entries. It covers adding
 * with and without a key, looking up by key or by position, removing by either, iterating in
 * insertion order, and clearing. Errors are caught as text through QvErrorText, so a failing call
 * can be compared like any other result.
 */
#include "QvErrorText.h"
#include "QvTest.h"
#include "mail/pop3/engine/CMessages.h"

class TestCMessages : public QObject
{
    Q_OBJECT

    static CMessages::Entry Message(const QString &subject)
    {
        // Builds a fresh shared message whose only set field is its subject, so each lookup is
        // identified by that subject.
        auto message = std::make_shared<CMessage>();
        message->setSubject(subject);
        return message;
    }

private Q_SLOTS:
    // Keys compare without regard to case: a duplicate fails and adds nothing; an empty key
    // adds a message reachable by position only.
    void keys()
    {
        CMessages messages;
        messages.Add(Message("uno"), "<ID@x.it>");
        QCOMPARE(QvErrorText([&] { messages.Add(Message("due"), "<id@X.IT>"); }),
                 QStringLiteral("Questa chiave è già associata a un elemento dell'insieme"));
        messages.Add(Message("senza chiave"));
        messages.Add(Message("tre"), "<3@x.it>");
        QCOMPARE(messages.count(), 3);
        QCOMPARE(messages.Item("<id@x.it>")->subject(), QStringLiteral("uno"));
        // Positions start at 1, and the rejected duplicate added nothing, so position 2 is the
        // keyless message.
        QCOMPARE(messages.Item(2)->subject(), QStringLiteral("senza chiave"));
        // An empty key and a position past the end (4 with 3 entries) raise the same error text.
        QCOMPARE(QvErrorText([&] { messages.Item(""); }), QvErrorText([&] { messages.Item(4); }));
        QVERIFY(QvErrorText([&] { messages.Item("<nessuno>"); }) != "<no error>");

        messages.Remove("<ID@X.it>");
        QStringList order;
        for (const auto &message : messages)
            order << message->subject();
        QCOMPARE(order, (QStringList{"senza chiave", "tre"}));
        // Removing position 1 drops the keyless message and moves "tre" up to position 1.
        messages.Remove(1);
        QCOMPARE(messages.Item(1)->subject(), QStringLiteral("tre"));
        QVERIFY(QvErrorText([&] { messages.Remove(5); }) != "<no error>");
        messages.Clear();
        QCOMPARE(messages.count(), 0);
        // A key that was removed earlier is accepted again once the collection is empty.
        messages.Add(Message("di nuovo"), "<ID@x.it>");
        QCOMPARE(messages.count(), 1);
    }
};

QV_TEST(TestCMessages)
#include "tst_CMessages.moc"

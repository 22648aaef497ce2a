/*
 * Checks SqlPattern, a LIKE-style matcher where % is any run, _ one character and [..] a set or
 * range, compared case-insensitively with Unicode folding, together with its SQL form. Match must
 * agree with the qv_like function on the archive connection. PrefixRanges gives the index ranges
 * that a pattern's fixed start allows, and Condition combines them into a WHERE clause with bound
 * values. Each test gets a fresh archive holding an indexed NOCASE table of the sample texts plus
 * one NULL. The condition must select exactly what Match accepts, and it must use the index.
 */
#include "QvTest.h"
#include "ProgramDirFixture.h"
#include "platform/ArchiveQuery.h"
#include "platform/SqlPattern.h"

#include <optional>

using Ranges = QList<SqlPattern::Range>;

namespace {

// Builds a one-character string from a code point; code points above the BMP become a surrogate
// pair.
QString Cp(char32_t cp) { return QString::fromUcs4(&cp, 1); }

// Kelvin and LongS are characters outside ASCII whose case folding lands on an ASCII letter, so a
// range built only from ASCII letters would miss them.
const QString Kelvin = Cp(0x212A);
const QString LongS = Cp(0x017F);

// Texts for checking that the prefix ranges never lose a match: every letter case, the
// characters beyond ASCII that fold into ASCII, and the signs around the letters.
QStringList SampleTexts()
{
    return {QStringLiteral("Rossi"), QStringLiteral("ROSSI"), QStringLiteral("rossini"), QStringLiteral("Rota"),
            QStringLiteral("Ro") + LongS + QStringLiteral("si"), QStringLiteral("Koch"), Kelvin + QStringLiteral("och"),
            QStringLiteral("koch"), QStringLiteral("Sara"), LongS + QStringLiteral("ara"), QStringLiteral("Èrcoli"),
            QStringLiteral("èrcoli"), QStringLiteral("ercolani"), QStringLiteral("Ercolani"), QStringLiteral("a@b"),
            QStringLiteral("a[b"), QStringLiteral("a`b"), QStringLiteral("aAb"), QStringLiteral("a{b"), QStringLiteral("az"),
            QStringLiteral("AZ"), QStringLiteral("a_b"), QStringLiteral("[x]"), QStringLiteral("~x"), QString(QChar(0x7F)) + QStringLiteral("x"),
            QStringLiteral("zeta"), QStringLiteral(""), QStringLiteral("D'Angelo"), QStringLiteral("Ko") + LongS + QStringLiteral("ta"),
            Kelvin + QStringLiteral("o") + LongS + QStringLiteral("ta"), QStringLiteral("Rost"), QStringLiteral("Rotondo")};
}

// Runs the condition with its bound values and collects the distinct texts; a NULL row read back
// becomes an empty string and merges with the sample "".
QSet<QString> Selected(const ArchiveConnection &cn, const QString &where, const QVariantList &values)
{
    QSet<QString> found;
    ArchiveQuery q(cn, QStringLiteral("SELECT t FROM t_text WHERE ") + where, values);
    while (q.next())
        found << q.value(0).toString();
    return found;
}

} // namespace

class TestSqlPattern : public QObject
{
    Q_OBJECT

    std::optional<ProgramDirFixture> m_dir;

private Q_SLOTS:
    // The fixture is rebuilt per test so rows inserted by one test, such as the loop over every
    // code point, never reach the next.
    void init()
    {
        m_dir.emplace();
        m_dir->openArchive();
        ArchiveConnection cn;
        // NOCASE folds only ASCII letters, which is why the prefix ranges below are lowercase
        // ASCII and stop at the first character outside ASCII.
        ArchiveExec(cn, QStringLiteral("CREATE TABLE t_text (t TEXT COLLATE NOCASE)"));
        ArchiveExec(cn, QStringLiteral("CREATE INDEX ix_text ON t_text (t)"));
        for (const QString &text : SampleTexts())
            ArchiveExec(cn, QStringLiteral("INSERT INTO t_text (t) VALUES (?)"), {text});
        // Only the NULL row is selected when nothing matches ""; if the condition ever selected
        // it, a spurious "" would show up in the set.
        ArchiveExec(cn, QStringLiteral("INSERT INTO t_text (t) VALUES (NULL)"));
    }
    void cleanup() { m_dir.reset(); }

    void match_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same text") << "Rossi" << "Rossi" << true;
        QTest::newRow("other case") << "rossi" << "ROSSI" << true;
        QTest::newRow("whole text only") << "Ross" << "Rossi" << false;
        QTest::newRow("prefix") << "ross%" << "Rossini" << true;
        QTest::newRow("percent on empty") << "%" << "" << true;
        QTest::newRow("percent needs nothing") << "a%" << "a" << true;
        QTest::newRow("empty pattern") << "" << "" << true;
        QTest::newRow("empty pattern, text") << "" << "a" << false;
        QTest::newRow("underscore is one") << "a_c" << "abc" << true;
        QTest::newRow("underscore not none") << "a_c" << "ac" << false;
        QTest::newRow("underscore not two") << "a_c" << "abbc" << false;
        QTest::newRow("underscore on accent") << "_" << "é" << true;
        QTest::newRow("underscore on emoji") << "_x" << QString::fromUtf8("😀x") << true;
        QTest::newRow("contains") << "%ufficio%" << "chiamare l'UFFICIO oggi" << true;
        QTest::newRow("contains not") << "%uff%" << "ufo" << false;
        QTest::newRow("backtracking") << "%abc" << "ababc" << true;
        QTest::newRow("two runs") << "%a%a%" << "banana" << true;
        QTest::newRow("two runs, one a") << "%a%a%" << "bar" << false;
        QTest::newRow("runs between") << "x%y%z" << "xAyBz" << true;
        QTest::newRow("set") << "[abc]" << "B" << true;
        QTest::newRow("set misses") << "[abc]" << "d" << false;
        QTest::newRow("set is one character") << "[abc]" << "ab" << false;
        QTest::newRow("set then run") << "[ad]%" << "Dante" << true;
        QTest::newRow("range") << "[a-d]%" << "Carlo" << true;
        QTest::newRow("range misses") << "[a-d]%" << "Elena" << false;
        QTest::newRow("range typed in capitals") << "[A-D]%" << "carlo" << true;
        QTest::newRow("reversed range") << "[d-a]" << "b" << false;
        QTest::newRow("dash last is literal") << "[a-]" << "-" << true;
        QTest::newRow("dash first is literal") << "[-a]" << "-" << true;
        QTest::newRow("percent in set") << "100[%]" << "100%" << true;
        QTest::newRow("percent in set is literal") << "100[%]" << "1000" << false;
        QTest::newRow("underscore in set") << "a[_]b" << "a_b" << true;
        QTest::newRow("underscore in set is literal") << "a[_]b" << "axb" << false;
        QTest::newRow("bracket without close") << "a[b" << "a[b" << true;
        QTest::newRow("bracket without close is literal") << "a[b" << "ab" << false;
        QTest::newRow("bracket without close, then run") << "%[nota%" << "vedi [nota" << true;
        QTest::newRow("close alone") << "a]" << "a]" << true;
        // "[]" consumes no character, so "[]a" matches just "a".
        QTest::newRow("empty set is nothing") << "[]a" << "a" << true;
        QTest::newRow("apostrophe") << "d'a%" << "D'Angelo" << true;
        QTest::newRow("accented capital") << "È%" << "èrcoli" << true;
        QTest::newRow("accented small") << "è%" << "Èrcoli" << true;
        QTest::newRow("accent is not the plain letter") << "e%" << "Èrcoli" << false;
        QTest::newRow("plain letter is not the accent") << "è%" << "ercolani" << false;
        QTest::newRow("accented range") << "[à-ù]%" << "Òmero" << true;
        // Both σ and the final ς fold to σ, so the capitals match a text ending in ς.
        QTest::newRow("greek final sigma") << QString::fromUtf8("ΣΑΣ") << QString::fromUtf8("σας") << true;
        QTest::newRow("kelvin sign") << "koch" << Kelvin + "och" << true;
        QTest::newRow("long s") << "s%" << LongS + "ilvia" << true;
    }
    void match()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(SqlPattern::Match(pattern, text), matches);

        // The function on the archive's connection answers the same, on the stored text.
        ArchiveConnection cn;
        // Pattern is bound first and text second, and the SQL result is read back as 1 or 0.
        ArchiveQuery q(cn, QStringLiteral("SELECT qv_like(?, ?)"), {pattern, text});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), matches ? 1 : 0);
    }

    void nullIsNull()
    {
        ArchiveConnection cn;
        // The third column checks that NOT of the result stays NULL; a 0 for a NULL text would
        // turn into true under NOT.
        ArchiveQuery q(cn, QStringLiteral("SELECT qv_like('%', NULL) IS NULL, qv_like(NULL, 'a') IS NULL, "
                                          "(NOT qv_like('a%', NULL)) IS NULL"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 1);
    }

    void prefixRanges_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<Ranges>("ranges");
        // Each range is a folded lower bound plus an upper bound with the last prefix character
        // raised by one, e.g. "Bia" gives "bia" to "bib", and a text with no wildcard behaves like
        // a prefix.
        QTest::newRow("prefix") << "Bia%" << Ranges{{"bia", "bib"}};
        QTest::newRow("whole text") << "Bia" << Ranges{{"bia", "bib"}};
        QTest::newRow("up to the first wildcard") << "Bi_nchi" << Ranges{{"bi", "bj"}};
        // 'z' + 1 is '{' in ASCII, so the upper bound is "a{".
        QTest::newRow("z") << "Az%" << Ranges{{"az", "a{"}};
        // Because 's' may be spelt as LongS, the range keeps the prefix before the s and ends just
        // past LongS, covering "ros…" through "roſ…".
        QTest::newRow("s also spelt long") << "Ros%" << Ranges{{"ros", "ro" + Cp(0x180)}};
        QTest::newRow("s twice") << "Rossi" << Ranges{{"rossi", "ro" + Cp(0x180)}};
        // Kelvin gets its own one-character range, Kelvin up to the next code point, beside the
        // ordinary "k" to "l".
        QTest::newRow("k also spelt kelvin") << "k%" << Ranges{{Kelvin, Cp(0x212B)}, {"k", "l"}};
        // The Kelvin range stops at that first character, while the ASCII range keeps the prefix
        // up to the s.
        QTest::newRow("kelvin first, s later") << "Kos%" << Ranges{{Kelvin, Cp(0x212B)}, {"kos", "ko" + Cp(0x180)}};
        QTest::newRow("set") << "[a-c]%" << Ranges{{"a", "d"}};
        // A set adds its lowest member to the lower bound and its highest member plus one to the
        // upper bound, so "[ai]" gives "ba" to "bj".
        QTest::newRow("set after prefix") << "B[ai]%" << Ranges{{"ba", "bj"}};
        QTest::newRow("set with s") << "[rs]%" << Ranges{{LongS, Cp(0x180)}, {"r", "t"}};
        QTest::newRow("set with s after prefix") << "B[rs]%" << Ranges{{"br", "b" + Cp(0x180)}};
        // A set or prefix character beyond ASCII ends the prefix before it, since NOCASE does not
        // fold it, leaving "b" to "c".
        QTest::newRow("set beyond ASCII") << "B[àa]%" << Ranges{{"b", "c"}};
        QTest::newRow("stops at accent") << "Bè%" << Ranges{{"b", "c"}};
        // With nothing bounded before the first character, the result is empty and the condition
        // must rely on the function alone.
        QTest::newRow("accent first") << "È%" << Ranges{};
        QTest::newRow("run first") << "%Bia" << Ranges{};
        QTest::newRow("underscore first") << "_ia" << Ranges{};
        QTest::newRow("empty") << "" << Ranges{};
        // An unclosed bracket is a literal character and stays in the prefix.
        QTest::newRow("bracket without close") << "[ab" << Ranges{{"[ab", "[ac"}};
    }
    void prefixRanges()
    {
        QFETCH(QString, pattern);
        QFETCH(Ranges, ranges);
        QCOMPARE(SqlPattern::PrefixRanges(pattern), ranges);
    }

    // The ranges only narrow the search: the condition selects exactly what the function does.
    void conditionSelectsWhatTheFunctionMatches_data()
    {
        QTest::addColumn<QString>("pattern");
        // Covers the ASCII signs around the letters ('@' before 'A', '[' and '`' between the
        // cases, '{' and '~' after 'z'), letters with other spellings, accents, and patterns that
        // yield no range.
        for (const char *pattern : {"ros%", "ROS%", "ro%", "r%", "k%", "ko%", "s%", "sa%", "[a-c]%", "[ks]%", "a@%", "a%",
                                    "rossi", "ro[st]%", "kos%",
                                    "az%", "A[@-z]%", "a_%", "a[[]%", "è%", "È%", "e%", "~%", "d'%", "[", "%", ""})
            QTest::newRow(pattern) << QString::fromUtf8(pattern);
    }
    void conditionSelectsWhatTheFunctionMatches()
    {
        QFETCH(QString, pattern);
        ArchiveConnection cn;
        QVariantList values;
        // Condition appends its bound values to the list it is given; the same list is then passed
        // to the query.
        const QString condition = SqlPattern::Condition(QStringLiteral("t"), pattern, values);
        QSet<QString> expected;
        for (const QString &text : SampleTexts()) {
            if (SqlPattern::Match(pattern, text))
                expected << text;
        }
        QCOMPARE(Selected(cn, condition, values), expected);
    }

    // Every character that folds into ASCII, found through the range of what it folds to.
    void charactersFoldingIntoAsciiAreFound()
    {
        ArchiveConnection cn;
        int found = 0;
        // Walks every code point above ASCII and keeps those whose case folding is ASCII;
        // surrogates are skipped because they are not characters on their own.
        for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
            const char32_t folded = QChar::toCaseFolded(cp);
            if (folded >= 0x80 || (cp >= 0xD800 && cp <= 0xDFFF))
                continue;
            ++found;
            const QString text = Cp(cp) + QStringLiteral("x");
            ArchiveExec(cn, QStringLiteral("INSERT INTO t_text (t) VALUES (?)"), {text});
            // Each character must be found by a prefix pattern and by a one-member set written
            // with the folded ASCII letter; a failure reports the code point in hex.
            for (const QString &pattern : QStringList{Cp(folded) + "x%", "[" + Cp(folded) + "]x"}) {
                QVariantList values;
                const QString condition = SqlPattern::Condition(QStringLiteral("t"), pattern, values);
                QVERIFY2(Selected(cn, condition, values).contains(text), qPrintable(QString::number(uint(cp), 16)));
            }
        }
        // Requires at least two hits, so a folding table that returned nothing would fail instead
        // of passing empty.
        QVERIFY(found >= 2);
    }

    void conditionUsesTheIndex()
    {
        ArchiveConnection cn;
        QVariantList values;
        const QString condition = SqlPattern::Condition(QStringLiteral("t"), QStringLiteral("Ros%"), values);
        // In SQLite's EXPLAIN QUERY PLAN the detail text is the fourth column.
        ArchiveQuery plan(cn, QStringLiteral("EXPLAIN QUERY PLAN SELECT t FROM t_text WHERE ") + condition, values);
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        // The plan must show two bound comparisons served by the index; a function call alone
        // would force a scan of the whole table.
        QVERIFY2(steps.join(QLatin1Char('\n')).contains(QStringLiteral("USING COVERING INDEX ix_text (t>? AND t<?)")),
                 qPrintable(steps.join(QLatin1Char('\n'))));
    }
};

QV_TEST(TestSqlPattern)
#include "tst_SqlPattern.moc"

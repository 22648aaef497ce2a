// Header words, body normalisation, the body's charset and the rewriting of references to
// attached files: the texts of an outgoing message that need no socket.
#include "QvTest.h"
#include "mail/transport/SmtpMessageText.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Not in Latin-1, so any text holding it must go out as UTF-8, where it takes the three octets E2
// 82 AC; the rows use it to force that charset and to count octets in threes.
const QString Euro = QStringLiteral("\u20AC");
// It is one character but two QChars and four UTF-8 octets, so rows that cut by octets or by
// characters see it as a unit that must not be split.
const QString Smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP: a surrogate pair

// The text of a run of encoded words (RFC 2047), the folds between them dropped; empty when
// anything but encoded words and folds is in it.
QString DecodedWords(const QByteArray &encoded)
{
    // Anchored at both ends: one encoded word, then any number of further words each after a CRLF
    // TAB fold, with the encoding letter in upper case and no blank inside a word's text. A plain
    // string, a quoted name or a fold of another kind fails the match, the helper answers empty,
    // and a comparison with the source text then fails.
    static const QRegularExpression whole(QStringLiteral(
        "^=\\?[^?]+\\?[QB]\\?[^?\\s]*\\?=(\r\n\t=\\?[^?]+\\?[QB]\\?[^?\\s]*\\?=)*$"));
    // Captures the charset, the encoding letter and the encoded text of each word in turn.
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([QB])\\?([^?]*)\\?="));
    // Encoded words are ASCII, so Latin-1 turns each byte into one QChar and back without change.
    const QString text = QString::fromLatin1(encoded);
    if (!whole.match(text).hasMatch())
        return QString();
    QString decoded;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        QByteArray bytes = one.captured(3).toLatin1();
        // For Q, underscores become blanks before the =XX escapes are decoded, so an underscore
        // written as =5F comes out as an underscore rather than a blank.
        bytes = one.captured(2) == u"B" ? QByteArray::fromBase64(bytes)
                                        : QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
        // Each word is decoded on its own, so a UTF-8 character split across two words would
        // decode to replacement characters and the comparison with the source would fail; this is
        // what checks that words end between characters. Any charset other than exactly UTF-8 is
        // read as Latin-1.
        decoded += one.captured(1) == u"UTF-8" ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    }
    return decoded;
}

// Lengths in octets of the lines of a normalised body, as the wire will carry them.
QList<qsizetype> lineOctets(const QString &body)
{
    QList<qsizetype> lengths;
    // BodyBytes gives the octets in the body's own charset, so a UTF-8 character counts once for
    // each of its octets; splitting at LF and dropping the CR before it leaves each line's length
    // without its line end, and the empty piece after a final CRLF counts as zero.
    for (const QByteArray &line : BodyBytes(body).split('\n'))
        lengths << (line.endsWith('\r') ? line.size() - 1 : line.size());
    return lengths;
}

} // namespace

// Each slot pair checks one kind of message text built without a socket: header words, body lines,
// the body's charset and bytes, and the rewriting of references to attached files.
class TestSmtpMessageText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the text, whether it is a display name (true) or a subject (false), and the exact
    // bytes expected. The rows pin the choice between Q and B as the shorter encoded text, B on a
    // tie: "Società" gives "Societ=E0" (9) against 12 Base64 characters, while "Novità" gives 8
    // against 8 and goes B.
    void encodeHeaderText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quote");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("ASCII subject unchanged, unquoted")
            << QStringLiteral("Offerta di primavera") << false << QByteArray("Offerta di primavera");
        QTest::newRow("empty subject") << QString() << false << QByteArray();
        QTest::newRow("ASCII display name quoted")
            << QStringLiteral("Mario Rossi") << true << QByteArray("\"Mario Rossi\"");
        QTest::newRow("quotes and backslash escaped in a display name")
            << QStringLiteral("Rossi \"Bob\" S.p.A. \\ Uff.") << true
            << QByteArray("\"Rossi \\\"Bob\\\" S.p.A. \\\\ Uff.\"");
        // Each CR and each LF becomes one blank, so "\r\n" leaves two blanks and the lone "\r"
        // one; no line end reaches the header to start a new field.
        QTest::newRow("CR and LF become blanks (no header injection)")
            << QStringLiteral("Ciao\r\nBcc: spia@example.com\rX") << false
            << QByteArray("Ciao  Bcc: spia@example.com X");
        QTest::newRow("line ends in a quoted name")
            << QStringLiteral("Anna\nBianchi") << true << QByteArray("\"Anna Bianchi\"");
        QTest::newRow("one accented letter: Q form")
            << QStringLiteral("Societ\u00E0") << false << QByteArray("=?ISO-8859-1?Q?Societ=E0?=");
        // An encoded word inside quotes would not be decoded by a reader, so the quote flag has no
        // effect once the text is encoded.
        QTest::newRow("encoded words never quoted")
            << QStringLiteral("Societ\u00E0") << true << QByteArray("=?ISO-8859-1?Q?Societ=E0?=");
        QTest::newRow("mostly accented: B form")
            << QStringLiteral("\u00E0\u00E8\u00EC\u00F2\u00F9") << false
            << QByteArray("=?ISO-8859-1?B?4Ojs8vk=?=");
        QTest::newRow("same length: B form")
            << QStringLiteral("Novit\u00E0") << false << QByteArray("=?ISO-8859-1?B?Tm92aXTg?=");
        // DEL (0x7F) is treated like the characters above 127; "a=7F" and "YX8=" are both four
        // characters, so B wins the tie.
        QTest::newRow("DEL counts as 8-bit")
            << QStringLiteral("a\u007F") << false << QByteArray("=?ISO-8859-1?B?YX8=?=");
        // The Q text is 51 + 3 = 54 characters, which fills the word; since no character is left,
        // no second, empty word follows.
        QTest::newRow("Q word reaching 54 at the last character: no empty word after")
            << QString(51, u'a') + QStringLiteral("\u00E9") << false
            << QByteArray("=?ISO-8859-1?Q?" + QByteArray(51, 'a') + "=E9?=");
        // The first word's text stops at 54 characters, after "di_prima", and "vera" starts the
        // next; blanks become underscores, the question mark becomes =3F, and the apostrophe stays
        // because the subject alphabet allows it.
        QTest::newRow("Q words folded with CRLF TAB, specials escaped")
            << QStringLiteral("Perch\u00E9 non provi la nostra offerta speciale di primavera per l'ufficio?")
            << false
            << QByteArray("=?ISO-8859-1?Q?Perch=E9_non_provi_la_nostra_offerta_speciale_di_prima?=\r\n"
                          "\t=?ISO-8859-1?Q?vera_per_l'ufficio=3F?=");
        // The Q text "Prezzo_10_=E2=82=AC" is 19 characters against 20 for the Base64 of its 13
        // octets, so Q wins.
        QTest::newRow("euro sign: UTF-8")
            << QStringLiteral("Prezzo 10 ") + Euro << false
            << QByteArray("=?UTF-8?Q?Prezzo_10_=E2=82=AC?=");
        QTest::newRow("typographic quotes: UTF-8")
            << QStringLiteral("\u201CCiao\u201D") << true << QByteArray("=?UTF-8?B?4oCcQ2lhb+KAnQ==?=");
        // A text of 53 + 9 = 62 characters makes a word of 10 + 62 + 2 = 74, within 75, so the
        // euro sign still fits and "b" starts the next word.
        QTest::newRow("UTF-8 Q word closed after a whole character")
            << QString(53, u'a') + Euro + u'b' << false
            << QByteArray("=?UTF-8?Q?" + QByteArray(53, 'a') + "=E2=82=AC?=\r\n\t=?UTF-8?Q?b?=");
        // The four-octet character would add 12 and make a word of 77, past 75, so the first word
        // closes after the 53 letters and the character goes whole into the next.
        QTest::newRow("UTF-8 Q word closed before passing 75 characters")
            << QString(53, u'a') + Smile << false
            << QByteArray("=?UTF-8?Q?" + QByteArray(53, 'a') + "?=\r\n\t=?UTF-8?Q?=F0=9F=98=80?=");
        // Fifteen euro signs are 45 octets and 60 Base64 characters, a word of 72; the 42 signs
        // and one four-octet character split as 15, 15, then 11 plus the character plus 1, so no
        // word cuts a character.
        QTest::newRow("UTF-8 B words of whole characters, at most 45 octets")
            << Euro.repeated(41) + Smile + Euro << false
            << QByteArray("=?UTF-8?B?" + Euro.repeated(15).toUtf8().toBase64() + "?=\r\n\t=?UTF-8?B?"
                          + Euro.repeated(15).toUtf8().toBase64() + "?=\r\n\t=?UTF-8?B?"
                          + (Euro.repeated(11) + Smile + Euro).toUtf8().toBase64() + "?=");
    }
    void encodeHeaderText()
    {
        QFETCH(QString, text);
        QFETCH(bool, quote);
        QFETCH(QByteArray, expected);
        QCOMPARE(EncodeHeaderText(text, quote), expected);
    }

    // A display name is a phrase: its Q words hold only letters, digits and "!*+-/" (RFC 2047
    // 5(3)), so no RFC 822 special can split the address list around them. The subject keeps
    // its wider alphabet.
    void phraseWordsHoldNoSpecials_data()
    {
        QTest::addColumn<QString>("name");
        // One row per RFC 822 special, 13 in all, each inside a Latin-1 name where Q stays the
        // shorter form.
        for (const QChar special : QStringLiteral("()<>@,;:\\\".[]"))
            QTest::newRow(qPrintable(QStringLiteral("Latin-1 name with ") + special))
                << QStringLiteral("M\u00FCller") + special + QStringLiteral(" Hans e Figli");
        // The euro sign moves the same check to UTF-8 words.
        QTest::newRow("UTF-8 name with a comma") << QStringLiteral("Bar ") + Euro + QStringLiteral(" Roma, Milano e Napoli");
        // These three are the Q form's own markers, so in a display name they may appear only as
        // =XX escapes.
        QTest::newRow("underscore, equals and question mark")
            << QStringLiteral("Societ\u00E0 a_b=c? Rossi e Figli di Roma");
    }
    void phraseWordsHoldNoSpecials()
    {
        QFETCH(QString, name);
        const QByteArray encoded = EncodeHeaderText(name, true);
        // The name must come out in Q form and decode to itself, so the escapes and folds lose
        // nothing.
        QVERIFY2(encoded.contains("?Q?"), encoded.constData());
        QCOMPARE(DecodedWords(encoded), name);
        // Matches the encoded text of every word, whatever its charset.
        static const QRegularExpression word(QStringLiteral("\\?[QB]\\?([^?]*)\\?="));
        for (auto match = word.globalMatch(QString::fromLatin1(encoded)); match.hasNext();) {
            const QString text = match.next().captured(1);
            // "=" and "_" are allowed because they are the Q form's own escapes (=XX for a byte, _
            // for a blank); any special left literal fails the match.
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9!*+/=_-]*$")).match(text).hasMatch(),
                     qPrintable(text));
        }
        // The same text as a subject keeps the specials that the subject's alphabet allows.
        const QByteArray subject = EncodeHeaderText(name, false);
        QCOMPARE(DecodedWords(subject), name);
        // The subject writes some specials literally where the phrase needs three characters for
        // each, so it can never come out longer.
        QVERIFY(subject.size() <= encoded.size());
    }
    void phraseAndSubjectWords()
    {
        const QString name = QStringLiteral("M\u00FCller, Hans-Peter");
        // The comma becomes =2C in the name but stays literal in the subject; the hyphen is in the
        // phrase alphabet and stays in both.
        QCOMPARE(EncodeHeaderText(name, true), QByteArray("=?ISO-8859-1?Q?M=FCller=2C_Hans-Peter?="));
        QCOMPARE(EncodeHeaderText(name, false), QByteArray("=?ISO-8859-1?Q?M=FCller,_Hans-Peter?="));
    }

    // ASCII stays as it is while every line can be folded within 998 octets: the first word
    // shares its line with the field name (up to "Disposition-Notification-To: ", 29
    // characters), a later one with the blank before it. A longer run becomes encoded words.
    void longRuns_data()
    {
        // Columns: the text, the quote flag, and whether the result must be encoded words. Worked
        // numbers: 29 + 969 = 998 stays while 970 makes 999; a later run shares its line with one
        // blank, 1 + 997 = 998; a quoted name adds its two quotes, 29 + 1 + 967 + 1 = 998.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quote");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("first run of 969 stays") << QString(969, u'a') + QStringLiteral(" fine") << false << false;
        QTest::newRow("first run of 970 encoded") << QString(970, u'a') + QStringLiteral(" fine") << false << true;
        QTest::newRow("later run of 997 stays") << QStringLiteral("Re: ") + QString(997, u'b') << false << false;
        QTest::newRow("later run of 998 encoded") << QStringLiteral("Re: ") + QString(998, u'b') << false << true;
        QTest::newRow("1,100 without blanks") << QString(1100, u'c') << false << true;
        QTest::newRow("quoted name of 967 stays") << QString(967, u'd') << true << false;
        QTest::newRow("quoted name of 968 encoded: the quotes count") << QString(968, u'd') << true << true;
        // The 960 letters plus four quotes escaped as two characters each make 968, and the two
        // enclosing quotes make 970, one over the 969 the first line allows.
        QTest::newRow("escapes count") << QString(960, u'e') + QStringLiteral("\"\"\"\"") << true << true;
        // The two leading blanks stay on the first line: 2 + 968 = 970, over 969.
        QTest::newRow("blanks before the first word count") << QStringLiteral("  ") + QString(968, u'f') << false << true;
        // 157 words of six letters and a blank, 1,099 characters with no run longer than six, fold
        // between words and stay plain.
        QTest::newRow("1,100 with blanks stays") << QStringLiteral("parola ").repeated(157) << false << false;
    }
    void longRuns()
    {
        QFETCH(QString, text);
        QFETCH(bool, quote);
        QFETCH(bool, encoded);
        const QByteArray out = EncodeHeaderText(text, quote);
        // A plain result is only checked for not being encoded words; where it folds is not
        // checked here.
        if (!encoded) {
            QVERIFY(!out.startsWith("=?"));
            return;
        }
        QCOMPARE(DecodedWords(out), text);
        // Splitting at LF leaves the CR at each line's end and the TAB at each later line's start,
        // which trimmed() removes before the 75-character limit is checked.
        for (const QByteArray &line : out.split('\n'))
            QVERIFY2(line.trimmed().size() <= 75, line.constData());
    }

    void normalizeBody_data()
    {
        // Columns: the raw text and the body expected, with CRLF line ends only, a second dot on
        // each line that starts with a dot, and no line over 998 octets.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const QString crlf = QStringLiteral("\r\n");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("CRLF text kept") << QStringLiteral("riga 1\r\nriga 2\r\n")
                                        << QStringLiteral("riga 1\r\nriga 2\r\n");
        QTest::newRow("dot at the very start") << QStringLiteral(".inizio\r\ntesto")
                                               << QStringLiteral("..inizio\r\ntesto");
        QTest::newRow("lone dot line") << QStringLiteral("a\r\n.\r\nb") << QStringLiteral("a\r\n..\r\nb");
        QTest::newRow("LF only with a dot line") << QStringLiteral("a\n.\nb\n")
                                                 << QStringLiteral("a\r\n..\r\nb\r\n");
        QTest::newRow("CR only with a dot line") << QStringLiteral("a\r.\rb")
                                                 << QStringLiteral("a\r\n..\r\nb");
        // "\n\r" is an LF followed by a lone CR, not a pair, so it gives two line ends.
        QTest::newRow("mixed line ends") << QStringLiteral("a\r\n.x\nb\rc\n\r")
                                         << QStringLiteral("a\r\n..x\r\nb\r\nc\r\n\r\n");
        // With no blank to cut after, lines are cut hard at 998: 998 + 998 + 504 = 2,500.
        QTest::newRow("2,500 characters without blanks: 998, 998, 504")
            << QString(2500, u'x')
            << QString(998, u'x') + crlf + QString(998, u'x') + crlf + QString(504, u'x');
        // The cut goes after the last blank within 998 octets, so the first line keeps its 990
        // letters and the blank, 991 octets.
        QTest::newRow("cut after the last blank, which stays")
            << QString(990, u'a') + u' ' + QString(20, u'b')
            << QString(990, u'a') + u' ' + crlf + QString(20, u'b');
        QTest::newRow("blank as character 998")
            << QString(997, u'a') + u' ' + QString(10, u'b')
            << QString(997, u'a') + u' ' + crlf + QString(10, u'b');
        // The blank is character 1,000, beyond the limit, so the cut is hard at 998 and the one
        // letter left joins " b".
        QTest::newRow("blank beyond 998 not used")
            << QString(999, u'a') + u' ' + u'b'
            << QString(998, u'a') + crlf + QStringLiteral("a b");
        QTest::newRow("cut piece starting with a dot gets a second dot")
            << QString(998, u'a') + QStringLiteral(".b") << QString(998, u'a') + crlf + QStringLiteral("..b");
        QTest::newRow("stuffed first line counts its extra dot")
            << u'.' + QString(998, u'a') << QStringLiteral("..") + QString(996, u'a') + crlf + QStringLiteral("aa");
        QTest::newRow("Latin-1 letters count one octet")
            << QString(1000, QChar(0xE8)) << QString(998, QChar(0xE8)) + crlf + QString(2, QChar(0xE8));
        // Each euro sign takes three octets: 332 of them are 996 octets, and a 333rd would make
        // 999.
        QTest::newRow("UTF-8 body cut by octets between characters")
            << Euro.repeated(400) << Euro.repeated(332) + crlf + Euro.repeated(68);
        // The character's four octets would take the line from 995 to 999, so it moves whole to
        // the next line rather than being split.
        QTest::newRow("surrogate pair kept whole")
            << QString(995, u'a') + Smile + u'z' << QString(995, u'a') + crlf + Smile + u'z';
    }
    void normalizeBody()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString body = NormalizeBody(text);
        QCOMPARE(body, expected);
        for (qsizetype octets : lineOctets(body))
            QVERIFY2(octets <= 998, qPrintable(QString::number(octets)));
        // The lookarounds find a CR with no LF after it or an LF with no CR before it.
        QVERIFY(!body.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
    }

    // Random bodies of every line-end kind, dots, blanks and multi-octet characters: the
    // result keeps every character in order, with only CRLF line ends, short lines, and one
    // more dot on exactly the lines that begin with one.
    void normalizeBodyKeepsText()
    {
        // The first four are Latin-1; the euro sign and the character outside the BMP force UTF-8.
        const QStringList characters{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("."),
                                     QStringLiteral("\u00E8"), Euro, Smile};
        const QStringList lineEnds{QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")};
        // Fixed seed: every run draws the same 300 texts, so a failure repeats.
        QRandomGenerator random(8);
        for (int round = 0; round < 300; ++round) {
            // From long unbroken lines to many short ones; some rounds stay Latin-1.
            const int breakPerMille = QList<int>{0, 1, 3, 50}[round % 4];
            // Every fifth round draws only from the first four kinds, so the body stays Latin-1.
            const qsizetype kinds = round % 5 == 0 ? 4 : characters.size();
            QString text;
            const int pieces = random.bounded(1, 4000);
            for (int i = 0; i < pieces; ++i)
                text += random.bounded(1000) < breakPerMille ? lineEnds[random.bounded(3)]
                                                              : characters[random.bounded(kinds)];
            const QString body = NormalizeBody(text);
            QString original = text;
            // Line ends are removed here and skipped in the rebuild, since normalising changes
            // their kind and adds new ones where it cuts.
            original.remove(u'\r').remove(u'\n');
            QString rebuilt;
            for (const QString &line : body.split(QStringLiteral("\r\n"))) {
                QVERIFY(!line.contains(u'\r') && !line.contains(u'\n'));
                // Every line that starts with a dot must start with two, and the rebuild drops one
                // of them to undo the stuffing.
                QVERIFY2(!line.startsWith(u'.') || line.startsWith(QStringLiteral("..")), qPrintable(line.left(60)));
                rebuilt += line.startsWith(u'.') ? line.mid(1) : line;
            }
            // The rebuilt text must equal the original without its line ends, so no character was
            // lost, doubled or moved.
            QCOMPARE(rebuilt, original);
            for (qsizetype octets : lineOctets(body))
                QVERIFY(octets <= 998);
        }
    }

    void bodyCharset_data()
    {
        // Columns: the text, the charset name, the body's bytes, and whether the body holds 8-bit
        // octets.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("eightBit");

        QTest::newRow("ASCII") << QStringLiteral("Ciao a tutti.") << QStringLiteral("iso-8859-1")
                               << QByteArray("Ciao a tutti.") << false;
        QTest::newRow("accented letter") << QStringLiteral("citt\u00E0") << QStringLiteral("iso-8859-1")
                                         << QByteArray("citt\xE0") << true;
        // DEL counts as 8-bit here as it does in header words, though its value is within ASCII's
        // range.
        QTest::newRow("DEL") << QStringLiteral("a\u007F") << QStringLiteral("iso-8859-1")
                             << QByteArray("a\x7F") << true;
        QTest::newRow("euro sign") << QStringLiteral("10 ") + Euro << QStringLiteral("utf-8")
                                   << QByteArray("10 \xE2\x82\xAC") << true;
        // One character outside Latin-1 moves the whole body to UTF-8, so the è becomes C3 A8
        // rather than E8.
        QTest::newRow("accent beside a quote mark goes UTF-8 whole")
            << QStringLiteral("\u00E8 \u201Cok\u201D") << QStringLiteral("utf-8")
            << QByteArray("\xC3\xA8 \xE2\x80\x9Cok\xE2\x80\x9D") << true;
    }
    void bodyCharset()
    {
        QFETCH(QString, text);
        QFETCH(QString, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, eightBit);
        QCOMPARE(BodyCharset(text), charset);
        QCOMPARE(BodyBytes(text), bytes);
        QCOMPARE(IsEightBit(text), eightBit);
    }

    void embedInlineFiles_data()
    {
        // Columns: the body, the attached files' names, the body expected, and per name whether it
        // was embedded. A value after "=" inside a tag whose last path part matches a name,
        // ignoring case, becomes "cid:" and the name as listed; text outside tags is left alone.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<bool>>("flags");

        const QStringList two{QStringLiteral("logo.png"), QStringLiteral("listino.pdf")};
        QTest::newRow("image source with a full path")
            << QStringLiteral("<p>Logo:</p><img src=\"C:\\img\\logo.png\" alt=\"x\"><p>logo.png</p>") << two
            << QStringLiteral("<p>Logo:</p><img src=\"cid:logo.png\" alt=\"x\"><p>logo.png</p>")
            << QList<bool>{true, false};
        // The replacement takes the name's case from the list, not from the body.
        QTest::newRow("without regard to case")
            << QStringLiteral("<IMG SRC=\"/home/anna/Immagini/LOGO.PNG\">") << two
            << QStringLiteral("<IMG SRC=\"cid:logo.png\">") << QList<bool>{true, false};
        // Without quotes the value ends at the blank.
        QTest::newRow("unquoted attribute")
            << QStringLiteral("<img src=/tmp/logo.png width=3>") << two
            << QStringLiteral("<img src=cid:logo.png width=3>") << QList<bool>{true, false};
        QTest::newRow("every reference, both files")
            << QStringLiteral("<img src=\"a/logo.png\"><a href=\"b/listino.pdf\">x</a><img src=\"c/logo.png\">")
            << two
            << QStringLiteral("<img src=\"cid:logo.png\"><a href=\"cid:listino.pdf\">x</a><img src=\"cid:logo.png\">")
            << QList<bool>{true, true};
        QTest::newRow("visible text only")
            << QStringLiteral("<p>Vedi logo.png allegato</p>") << two
            << QStringLiteral("<p>Vedi logo.png allegato</p>") << QList<bool>{false, false};
        QTest::newRow("before the first <")
            << QStringLiteral("logo.png <b>ciao</b>") << two
            << QStringLiteral("logo.png <b>ciao</b>") << QList<bool>{false, false};
        QTest::newRow("tag without = passed over")
            << QStringLiteral("<logo.png>") << two << QStringLiteral("<logo.png>") << QList<bool>{false, false};
        // The search for "=" starts afresh in each tag, so the href of the earlier tag cannot
        // reach the name in the later one.
        QTest::newRow("= of an earlier tag never cuts across tags")
            << QStringLiteral("<a href=\"x\">testo</a><span logo.png>") << two
            << QStringLiteral("<a href=\"x\">testo</a><span logo.png>") << QList<bool>{false, false};
        // The reference already names the file, so it counts as embedded although nothing changes.
        QTest::newRow("already rewritten stays as it is")
            << QStringLiteral("<img src=\"cid:logo.png\">") << two
            << QStringLiteral("<img src=\"cid:logo.png\">") << QList<bool>{true, false};
        // The line starts at 2 + 975 + 21 = 998 octets and the rewrite adds four, so it is cut
        // again after its last blank, before "src"; the two leading dots, already stuffed, get no
        // third.
        QTest::newRow("line grown past 998 octets cut again, its stuffed dot kept")
            << QStringLiteral("..") + QString(975, u'a') + QStringLiteral(" <img src=\"logo.png\">\r\nx") << two
            << QStringLiteral("..") + QString(975, u'a') + QStringLiteral(" <img \r\nsrc=\"cid:logo.png\">\r\nx")
            << QList<bool>{true, false};
        // The rewritten line is 974 + 5 + 19 + 4 = 1,002 octets; the cut falls at 998, just after
        // ">", so ".end" begins the next line and gets a second dot.
        QTest::newRow("new piece starting with a dot gets a second one")
            << QString(974, u'a') + QStringLiteral("<img\tsrc=\"logo.png\">.end") << two
            << QString(974, u'a') + QStringLiteral("<img\tsrc=\"cid:logo.png\">\r\n..end") << QList<bool>{true, false};
        // An empty name stands for no file: nothing matches, its flag stays false and the call
        // answers false.
        QTest::newRow("missing file (empty name) ignored")
            << QStringLiteral("<img src=\"x\">") << QStringList{QString()}
            << QStringLiteral("<img src=\"x\">") << QList<bool>{false};
    }
    void embedInlineFiles()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, names);
        QFETCH(QString, expected);
        QFETCH(QList<bool>, flags);
        // One flag per name, all false, so only what the call sets shows.
        QVector<bool> embedded(names.size(), false);
        // The call edits the body in place and answers whether any file was embedded.
        QCOMPARE(EmbedInlineFiles(body, names, embedded), flags.contains(true));
        QCOMPARE(body, expected);
        QCOMPARE(embedded, flags);
    }
};

QV_TEST(TestSmtpMessageText)
#include "tst_SmtpMessageText.moc"

// Merge fields on their own: inserted, filled (every field of a name, neighbours too), emptied
// and filled again, found again after the document was edited around them, and in table cells.
#include "QvTest.h"
#include "printing/MergeFieldIndex.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

class TestMergeFieldIndex : public QObject
{
    Q_OBJECT

    static QString Nome() { return QStringLiteral("MERGE_NOME"); }
    static QString Cognome() { return QStringLiteral("MERGE_COGNOME"); }

    // "Gentile <<NOME>> <<COGNOME>>," in one block.
    static void Letter(MergeFieldIndex &fields)
    {
        // The caret starts at the end, so on an empty document the layout is fixed: "Gentile " is
        // 8 characters, so the NOME field covers positions 8 to 15. insideField(8/9/16) and the 8
        // to 13 selections in editsElsewhere rely on this.
        QTextCursor caret(fields.document());
        caret.movePosition(QTextCursor::End);
        fields.insertText(caret, QStringLiteral("Gentile "));
        fields.insertField(caret, Nome(), QStringLiteral("<<NOME>>"));
        fields.insertText(caret, QStringLiteral(" "));
        fields.insertField(caret, Cognome(), QStringLiteral("<<COGNOME>>"));
        fields.insertText(caret, QStringLiteral(","));
    }

private Q_SLOTS:
    // The field keeps its name after a fill. A later fill replaces whatever the field now shows,
    // so the index follows the filled text rather than the placeholder's length.
    void fillKeepsNamesAndFillsAgain()
    {
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        Letter(fields);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile <<NOME>> <<COGNOME>>,"));
        QCOMPARE(fields.setFieldText(Nome(), QStringLiteral("Mario")), 1);
        QCOMPARE(fields.setFieldText(Cognome(), QStringLiteral("Rossi")), 1);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile Mario Rossi,"));
        // "Anna Maria" is longer than "Mario", so the second fill must replace the whole
        // five-character field text and nothing beyond it.
        QCOMPARE(fields.setFieldText(Nome(), QStringLiteral("Anna Maria")), 1);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile Anna Maria Rossi,"));
        QCOMPARE(fields.fieldTexts(Nome()), QStringList{QStringLiteral("Anna Maria")});
        // Filling changes no names: there are still exactly two distinct names, NOME and COGNOME.
        QCOMPARE(fields.fieldNames().size(), 2);
        // A name no field has changes nothing.
        QCOMPARE(fields.setFieldText(QStringLiteral("MERGE_CAP"), QStringLiteral("00100")), 0);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile Anna Maria Rossi,"));
    }

    // Four NOME fields are built: two adjacent ones in the first block, a third put between them,
    // and one in the second block after COGNOME. setFieldText must report and fill each of them.
    void everyFieldOfANameIsFilled()
    {
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        QTextCursor caret(&doc);
        // Side by side (the same format would join them), in another block, and after a field
        // of another name.
        fields.insertField(caret, Nome(), QStringLiteral("<<NOME>>"));
        fields.insertField(caret, Nome(), QStringLiteral("<<NOME>>"));
        // The block break appears as "\n" in plainText, between "<<NOME>><<NOME>>" and the second
        // block.
        caret.insertBlock();
        fields.insertField(caret, Cognome(), QStringLiteral("<<COGNOME>>"));
        fields.insertField(caret, Nome(), QStringLiteral("<<NOME>>"));
        // Inserted between the two neighbours of the first block.
        caret.setPosition(8);
        fields.insertField(caret, Nome(), QStringLiteral("|"));

        // The result is 4: three NOME fields in the first block and one in the second. The COGNOME
        // field between them is left as it was.
        QCOMPARE(fields.setFieldText(Nome(), QStringLiteral("Ugo")), 4);
        QCOMPARE(fields.plainText(), QStringLiteral("UgoUgoUgo\n<<COGNOME>>Ugo"));
        QCOMPARE(fields.fieldTexts(Nome()), QStringList(4, QStringLiteral("Ugo")));
    }

    // An empty value leaves a zero-length field that is still found. fieldTexts gives one empty
    // string, and the next fill puts "Mario" back between the two spaces.
    void emptyValueKeepsTheField()
    {
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        Letter(fields);
        QCOMPARE(fields.setFieldText(Nome(), QString()), 1);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile  <<COGNOME>>,"));
        QCOMPARE(fields.fieldTexts(Nome()), QStringList{QString()});
        QCOMPARE(fields.setFieldText(Nome(), QStringLiteral("Mario")), 1);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile Mario <<COGNOME>>,"));
    }

    // "\r\n", "\n" and "\r" each become a single break, and blockCount stays 1, so the value never
    // splits the paragraph. plainText shows each break as "\n", and a refill replaces all of them.
    void lineBreaksStayInTheBlock()
    {
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        Letter(fields);
        QCOMPARE(fields.setFieldText(Nome(), QStringLiteral("a\r\nb\nc\rd")), 1);
        QCOMPARE(doc.blockCount(), 1);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile a\nb\nc\nd <<COGNOME>>,"));
        QCOMPARE(fields.setFieldText(Nome(), QStringLiteral("Mario")), 1);
        QCOMPARE(fields.plainText(), QStringLiteral("Gentile Mario <<COGNOME>>,"));
    }

    // Edits made around the component: the index finds the fields again.
    void editsElsewhere_data()
    {
        // edit picks a case of the switch below. filled is the plain text expected after filling
        // NOME with "Ugo" and COGNOME with "Neri".
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("filled");
        // Typing "Caro " at position 0 moves both fields 5 characters to the right.
        QTest::newRow("text typed before") << 0 << QStringLiteral("Caro Gentile Ugo Neri,");
        // Case 1 deletes the space at position 7 and puts a block break in its place, so the NOME
        // field starts the second block.
        QTest::newRow("field moved to a new block") << 1 << QStringLiteral("Gentile\nUgo Neri,");
        // Positions 8 to 13 hold the filled "Mario". The copy pasted at the end is filled too, so
        // a pasted field counts as a field of the same name.
        QTest::newRow("field pasted again") << 2 << QStringLiteral("Gentile Ugo Neri,Ugo");
        // After clear only the newly inserted NOME field exists. The COGNOME fill finds nothing,
        // which leaves "Ugo".
        QTest::newRow("document cleared and written") << 3 << QStringLiteral("Ugo");
        // Placeholder text typed with a plain QTextCharFormat is not a field, so it keeps
        // "<<NOME>>".
        QTest::newRow("text typed by hand") << 4 << QStringLiteral("Gentile Ugo Neri,<<NOME>>");
        // Removing positions 8 to 13 deletes the filled NOME field. Its fill then changes nothing,
        // which leaves two spaces before "Neri".
        QTest::newRow("field deleted") << 5 << QStringLiteral("Gentile  Neri,");
    }
    void editsElsewhere()
    {
        QFETCH(int, edit);
        QFETCH(QString, filled);
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        Letter(fields);
        fields.setFieldText(Nome(), QStringLiteral("Mario"));   // the index is in use
        // This cursor edits the document directly and bypasses the index. It starts at position 0.
        QTextCursor other(&doc);
        switch (edit) {
        case 0:
            other.insertText(QStringLiteral("Caro "));
            break;
        case 1:
            other.setPosition(7);
            other.deleteChar();
            other.insertBlock();
            break;
        case 2: {
            QTextCursor field(&doc);
            field.setPosition(8);
            field.setPosition(13, QTextCursor::KeepAnchor);
            other.movePosition(QTextCursor::End);
            other.insertFragment(QTextDocumentFragment(field));
            break;
        }
        case 3:
            doc.clear();
            other = QTextCursor(&doc);
            fields.insertField(other, Nome(), QStringLiteral("<<NOME>>"));
            break;
        case 4:
            other.movePosition(QTextCursor::End);
            other.insertText(QStringLiteral("<<NOME>>"), QTextCharFormat());
            break;
        case 5:
            other.setPosition(8);
            other.setPosition(13, QTextCursor::KeepAnchor);
            other.removeSelectedText();
            break;
        }
        // The counts returned here are not checked; only the final text tells whether each field
        // was found again.
        fields.setFieldText(Nome(), QStringLiteral("Ugo"));
        fields.setFieldText(Cognome(), QStringLiteral("Neri"));
        QCOMPARE(fields.plainText(), filled);
    }

    // Both edges of the field, 8 and 16, count as outside, so a cursor sitting at either edge is
    // not in the field.
    void typingNextToAField()
    {
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        Letter(fields);   // "Gentile <<NOME>> ..."
        QVERIFY(!fields.insideField(8));    // before the field
        QVERIFY(fields.insideField(9));
        QVERIFY(!fields.insideField(16));   // after it
        // Text the inserting cursor goes on with is not part of the field.
        QTextDocument second;
        MergeFieldIndex more(&second);
        QTextCursor caret(&second);
        more.insertField(caret, Nome(), QStringLiteral("<<NOME>>"));
        // The same caret goes on after insertField. The "!" it types stays outside the field, so
        // the fill gives "Ugo!" and not "Ugo".
        caret.insertText(QStringLiteral("!"));
        more.setFieldText(Nome(), QStringLiteral("Ugo"));
        QCOMPARE(more.plainText(), QStringLiteral("Ugo!"));
    }

    // Each of the six cells gets a COGNOMEn field, a line break and a CAPn field. The numbered
    // names make every name unique to one cell.
    void fieldsInTableCells()
    {
        QTextDocument doc;
        MergeFieldIndex fields(&doc);
        QTextCursor caret(&doc);
        QTextTable *table = caret.insertTable(2, 3);
        for (int n = 1; n <= 6; ++n) {
            // n maps to row (n-1)/3 and column (n-1)%3, so n=1 gives cell (0,0), n=4 gives (1,0)
            // and n=6 gives (1,2).
            QTextCursor cell = table->cellAt((n - 1) / 3, (n - 1) % 3).firstCursorPosition();
            fields.insertField(cell, Cognome() + QString::number(n), QStringLiteral("<<COGNOME>>"));
            fields.insertText(cell, QStringLiteral(" \r\n"));
            fields.insertField(cell, QStringLiteral("MERGE_CAP") + QString::number(n), QStringLiteral(" <<CAP>>"));
        }
        for (int n = 6; n >= 1; --n)
            QCOMPARE(fields.setFieldText(Cognome() + QString::number(n), QStringLiteral("Label %1").arg(n)), 1);
        QCOMPARE(fields.setFieldText(QStringLiteral("MERGE_CAP1"), QStringLiteral("00100")), 1);
        // MERGE_CAP12 begins with MERGE_CAP1 but matches no field, so names are compared whole and
        // not by prefix.
        QCOMPARE(fields.setFieldText(QStringLiteral("MERGE_CAP12"), QStringLiteral("x")), 0);
        // The selection runs from the cell's first cursor position to its last. The expected
        // strings show the inserted " \r\n" kept as a U+2028 line break.
        const auto cellText = [table](int r, int c) {
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            cell.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return MergeFieldIndex::ShownText(cell.selectedText());
        };
        // Cell (0,0) has both of its fields filled. Cell (1,2) had only COGNOME6 filled, so its
        // CAP6 field still shows " <<CAP>>".
        QCOMPARE(cellText(0, 0), QStringLiteral("Label 1 \u2028""00100"));
        QCOMPARE(cellText(1, 2), QStringLiteral("Label 6 \u2028 <<CAP>>"));
    }
};

QV_TEST(TestMergeFieldIndex)
#include "tst_MergeFieldIndex.moc"

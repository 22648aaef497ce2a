// Boxes asked below the windows, in a program without a window system (this executable runs
// a QCoreApplication and links no Qt Widgets).
#include "BoxScript.h"
#include "QvTest.h"
#include "platform/BoxSink.h"
#include "platform/ErrorReport.h"

#include <QRegularExpression>

class TestBoxSink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No sink installed: the box is logged and answered as Esc would answer it.
    void defaultSinkLogsAndAnswersAsEsc_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << int(vbOKOnly | vbCritical) << int(vbOK);
        QTest::newRow("yes-no") << int(vbYesNo | vbQuestion) << int(vbNo);
        QTest::newRow("yes-no-cancel") << int(vbYesNoCancel) << int(vbCancel);
        QTest::newRow("retry-cancel") << int(vbRetryCancel) << int(vbCancel);
        QTest::newRow("abort-retry-ignore") << int(vbAbortRetryIgnore) << int(vbIgnore);
    }
    void defaultSinkLogsAndAnswersAsEsc()
    {
        QFETCH(int, style);
        QFETCH(int, expected);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("POP3 Error.*Connessione persa")));
        QCOMPARE(ShowBox(QStringLiteral("Connessione persa"), style, QStringLiteral("POP3 Error")), expected);
    }

    // A script takes the boxes while it lives, the error convention's box among them, and gives
    // the sink back when it goes.
    void scriptTakesTheBoxesAndGivesThemBack()
    {
        {
            BoxScript boxes;
            boxes.answer(vbOK);
            ReportError(QStringLiteral("PersistAttachment"), QStringLiteral("disco pieno"));
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Error in PersistAttachment: disco pieno")});
            QCOMPARE(boxes.boxes().first().title, QStringLiteral("Quorvanta"));
            QCOMPARE(boxes.boxes().first().icon, int(vbCritical));
            {
                BoxScript inner;
                QCOMPARE(ShowBox(QStringLiteral("Imprevisto"), vbYesNo | vbDefaultButton2), int(vbNo));
                QCOMPARE(inner.unexpected(), QStringList{QStringLiteral("Imprevisto")});
                QCOMPARE(inner.boxes().first().defaultButton, 2);
            }
            boxes.answer(vbYes);
            QCOMPARE(ShowBox(QStringLiteral("Ancora?"), vbYesNo), int(vbYes));
            QCOMPARE(boxes.boxes().size(), 2);
            QCOMPARE(boxes.unexpected(), QStringList());
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dopo")));
        QCOMPARE(ShowBox(QStringLiteral("Dopo"), vbYesNo), int(vbNo));
    }
};

QV_TEST(TestBoxSink)
#include "tst_BoxSink.moc"

// The editing tools applied to a selection of the composer's design view, checked through the
// page's DOM, and the table dialog's refusals and output.
#include "CommonDialogScript.h"
#include "ComposerStandIn.h"
#include "FullDisk.h"
#include "MsgBoxScript.h"
#include "QvTest.h"
#include "mail/compose/EditorTableHtml.h"
#include "mail/compose/FontFamilyNames.h"
#include "mail/compose/frmEmailEditorTable.h"
#include "mail/compose/frmEmailEditorTools.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

const QByteArray kBody = "<html><body><p id=\"a\">uno <span id=\"s\">due</span> tre</p></body></html>";

} // namespace

class TestEditorTools : public QObject
{
    Q_OBJECT

    ComposerStandIn *m_composer = nullptr;
    std::optional<MsgBoxScript> m_boxes;
    std::optional<CommonDialogScript> m_dialogs;

    // Returns the tools window from Forms::get; several tests call it only for that, before
    // editing the body.
    frmEmailEditorTools *Tools() { return Forms::get<frmEmailEditorTools>(); }

    // Looks first for a push button with the given object name, then for an action on the tools
    // toolbar; names like "Bold" are toolbar actions, names like "cmdHR" are buttons. A name
    // matching neither fails with the name as message.
    void Trigger(const QString &control)
    {
        if (auto *button = Tools()->findChild<QPushButton *>(control)) {
            button->click();
            return;
        }
        QAction *action = Tools()->tbToolBar->findChild<QAction *>(control);
        QVERIFY2(action, qPrintable(control));
        action->trigger();
    }

private Q_SLOTS:
    void init()
    {
        m_boxes.emplace();
        m_dialogs.emplace();
        m_composer = Forms::createNew<ComposerStandIn>();
        m_composer->Show();
    }

    void cleanup()
    {
        QCOMPARE(m_boxes->unexpected(), QStringList());
        QCOMPARE(m_dialogs->unexpected(), QStringList());
        // Forms are unloaded and their deferred deletions delivered before the box and dialog
        // scripts are reset.
        Forms::unloadAll(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dialogs.reset();
        m_boxes.reset();
    }

    void windowLayout()
    {
        frmEmailEditorTools *tools = Tools();
        QCOMPARE(tools->windowTitle(), QStringLiteral("Email - Strumenti"));
        // Four tabs, from "Principale" to "Campi dinamici", and the first one shows on opening.
        QCOMPARE(tools->SSTab1->count(), 4);
        QCOMPARE(tools->SSTab1->tabText(0), QStringLiteral("Principale"));
        QCOMPARE(tools->SSTab1->tabText(3), QStringLiteral("Campi dinamici"));
        QCOMPARE(tools->SSTab1->currentIndex(), 0);
        QStringList offered;
        for (int i = 0; i < tools->cmbFontName->count(); ++i)
            offered << tools->cmbFontName->itemText(i);
        // The font combo holds exactly the machine's families, in the same order, after
        // FontFamilyNames::Plain has stripped foundry suffixes.
        QCOMPARE(offered, FontFamilyNames::Plain(QFontDatabase::families()));
        // Seven sizes, each written with a leading space.
        QCOMPARE(tools->cmbFontSize->count(), 7);
        QCOMPARE(tools->cmbFontSize->itemText(0), QStringLiteral(" 1"));
        QCOMPARE(tools->cmbFontSize->itemText(6), QStringLiteral(" 7"));
        // No font is chosen when the window opens.
        QCOMPARE(tools->cmbFontName->currentIndex(), -1);
        QVERIFY(tools->findChild<QPushButton *>(QStringLiteral("cmdFrame"))->isHidden());
        QStringList keys;
        for (QAction *action : tools->tbToolBar->actions())
            keys << action->objectName();
        // These object names and their order are what Trigger and the data rows below look up, so
        // renaming an action breaks those rows.
        QCOMPARE(keys, (QStringList{"Font", "FontSize", "Color", "Cut", "Copy", "Paste", "Bold", "Italic", "Underline",
                                    "Align Left", "Center", "Align Right", "Numbers", "Bullets", "Outdent", "Indent"}));
        QCOMPARE(tools->tbToolBar->actions().at(2)->toolTip(), QStringLiteral("Colore carattere"));
        // Esc closes the window; the next opening loads it anew.
        tools->Show();
        // Escape unloads the form rather than only hiding it.
        QTest::keyClick(tools, Qt::Key_Escape);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmEmailEditorTools")));
    }

    // Each row names a control, a starting body and a fragment the body HTML must contain
    // afterwards. Bodies holding span #s get that span selected, the others paragraph #a; the list
    // tools use two paragraphs so only the first is affected.
    void toolOnSelection_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        const QByteArray list = "<html><body><p id=\"a\">uno</p><p>due</p></body></html>";
        // Bold's fragment includes the surrounding text, so the b tag is checked to sit inside the
        // span, not around it.
        QTest::newRow("Bold") << "Bold" << kBody << "uno <span id=\"s\"><b>due</b></span> tre";
        QTest::newRow("Italic") << "Italic" << kBody << "<i>due</i>";
        QTest::newRow("Underline") << "Underline" << kBody << "<u>due</u>";
        QTest::newRow("Center") << "Center" << kBody << "text-align: center;";
        QTest::newRow("Align Right") << "Align Right" << kBody << "text-align: right;";
        // Starts from a right-aligned paragraph, so left alignment in the output shows a change
        // and not a default.
        QTest::newRow("Align Left") << "Align Left"
                                    << QByteArray("<html><body><p id=\"a\" style=\"text-align: right\"><span id=\"s\">x</span></p></body></html>")
                                    << "text-align: left;";
        QTest::newRow("Numbers") << "Numbers" << list << "<ol><li>uno</li></ol>";
        QTest::newRow("Bullets") << "Bullets" << list << "<ul><li>uno</li></ul>";
        QTest::newRow("Indent") << "Indent" << list << "<blockquote";
        QTest::newRow("Outdent") << "Outdent" << QByteArray("<html><body><blockquote><p id=\"a\">uno</p></blockquote></body></html>")
                                 << "<p id=\"a\">uno</p>";
        QTest::newRow("cmdHR") << "cmdHR" << kBody << "<hr";
        // The selected word and its span are gone, leaving the break between "uno" and "tre".
        QTest::newRow("cmdBR") << "cmdBR" << kBody << "uno&nbsp;<br>&nbsp;tre";
        // The symbol and merge-field buttons replace the selected word, and the span around it
        // stays.
        QTest::newRow("cmdCopyright") << "cmdCopyright" << kBody << "uno <span id=\"s\">\u00A9</span> tre";
        QTest::newRow("cmdRegMark") << "cmdRegMark" << kBody << "uno <span id=\"s\">\u00AE</span> tre";
        QTest::newRow("cmdTM") << "cmdTM" << kBody << "uno <span id=\"s\">\u2122</span> tre";
        QTest::newRow("cmdEuro") << "cmdEuro" << kBody << "uno <span id=\"s\">\u20AC</span> tre";
        QTest::newRow("cmdInsertEmail") << "cmdInsertEmail" << kBody << "uno <span id=\"s\">%EMAIL%</span> tre";
        QTest::newRow("cmdInsertFirstName") << "cmdInsertFirstName" << kBody << "uno <span id=\"s\">%NOME%</span> tre";
        QTest::newRow("cmdInsertLastName") << "cmdInsertLastName" << kBody << "uno <span id=\"s\">%COGNOME%</span> tre";
        QTest::newRow("cmdInsertCompany") << "cmdInsertCompany" << kBody << "uno <span id=\"s\">%RAGIONESOCIALE%</span> tre";
        QTest::newRow("cmdInsertTitle") << "cmdInsertTitle" << kBody << "uno <span id=\"s\">%TITOLO%</span> tre";
    }

    void toolOnSelection()
    {
        QFETCH(QString, control);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        Tools();
        QVERIFY(m_composer->Edit(body));
        m_composer->Select(body.contains("id=\"s\"") ? QStringLiteral("#s") : QStringLiteral("#a"));
        Trigger(control);
        const QString html = m_composer->BodyHtml();
        QVERIFY2(html.contains(expected), qPrintable(html));
        // The serialised page must also differ from the input: the Outdent row's fragment is
        // already in its starting body, so only this check shows that something changed.
        QVERIFY(m_composer->webEditor->OuterHtml().toUtf8() != body);
    }

    // An invalid colour stands for a cancelled dialog; then the paragraph's existing green style
    // must come back unchanged.
    void colourFromTheDialog_data()
    {
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pure red") << QColor(255, 0, 0) << kBody << "<font color=\"#ff0000\">due</font>";
        // Components 10, 11 and 12 are written as lower-case hex 0a, 0b and 0c in the font tag.
        QTest::newRow("10, 11, 12") << QColor(10, 11, 12) << kBody << "<font color=\"#0a0b0c\">due</font>";
        QTest::newRow("cancelled keeps the colour")
            << QColor() << QByteArray("<html><body><p id=\"a\" style=\"color: #00ff00\">uno <span id=\"s\">due</span></p></body></html>")
            << "<p id=\"a\" style=\"color: #00ff00\">uno <span id=\"s\">due</span></p>";
    }

    void colourFromTheDialog()
    {
        QFETCH(QColor, chosen);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        Tools();
        QVERIFY(m_composer->Edit(body));
        m_composer->Select(QStringLiteral("#s"));
        if (chosen.isValid())
            m_dialogs->answerColor(chosen);
        else
            m_dialogs->answerCancel();
        Trigger(QStringLiteral("Color"));
        QCOMPARE(m_dialogs->requests().size(), 1);
        // The colour dialog is opened once and starts at black.
        QCOMPARE(m_dialogs->requests().first().color, QColor(0, 0, 0));
        const QString html = m_composer->BodyHtml();
        QVERIFY2(html.contains(expected), qPrintable(html));
    }

    void strColors_data()
    {
        QTest::addColumn<qlonglong>("rgb");
        QTest::addColumn<QString>("text");
        QTest::newRow("black") << 0LL << "#000000";
        // Red sits in the low byte, green in the next and blue in the third: 10 | 0<<8 | 255<<16
        // is 16711690, which must print as #0A00FF, red first and upper case.
        QTest::newRow("red 10, green 0, blue 255") << qlonglong(10 | (0 << 8) | (255 << 16)) << "#0A00FF";
        QTest::newRow("white") << 0xFFFFFFLL << "#FFFFFF";
    }

    void strColors()
    {
        QFETCH(qlonglong, rgb);
        QFETCH(QString, text);
        QCOMPARE(frmEmailEditorTools::strColors(long(rgb)), text);
    }

    // Qt names a family that two foundries supply "Family [Foundry]"; a page knows the family.
    void fontNamesWithoutFoundries_data()
    {
        QTest::addColumn<QStringList>("qt");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("one foundry each") << QStringList{"Arial", "DejaVu Sans"} << QStringList{"Arial", "DejaVu Sans"};
        // The two foundries of C059 collapse into a single entry where the first one stood.
        QTest::newRow("one family, two foundries") << QStringList{"Arial", "C059 [UKWN]", "C059 [urw]", "Lato"}
                                                   << QStringList{"Arial", "C059", "Lato"};
        QTest::newRow("a foundry for some only") << QStringList{"Nimbus Sans [urw]", "Nimbus Sans Narrow"}
                                                 << QStringList{"Nimbus Sans", "Nimbus Sans Narrow"};
        // Only a trailing bracket group is removed: "Mono [a] [b]" loses " [b]" alone, "Font
        // [Beta] Pro" does not end in one, and "[x]" as the whole name stays.
        QTest::newRow("brackets of the name itself") << QStringList{"Font [Beta] Pro", "[x]", "Mono [a] [b]"}
                                                     << QStringList{"Font [Beta] Pro", "[x]", "Mono [a]"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }

    void fontNamesWithoutFoundries()
    {
        QFETCH(QStringList, qt);
        QFETCH(QStringList, offered);
        QCOMPARE(FontFamilyNames::Plain(qt), offered);
    }

    void fontCombosApplyAndFollowTheCaret()
    {
        // Whatever fonts the machine has; a family that two foundries supply where there is one.
        const QStringList qt = QFontDatabase::families();
        QVERIFY(!qt.isEmpty());
        // Takes the first family ending in "]" so foundry stripping is exercised where the machine
        // has such a family, otherwise the first family.
        const auto twoFoundries = std::find_if(qt.cbegin(), qt.cend(), [](const QString &f) { return f.endsWith(u']'); });
        // The plain family goes into the face attribute, since the page knows families without
        // foundries.
        const QString family = FontFamilyNames::Plain({twoFoundries != qt.cend() ? *twoFoundries : qt.constFirst()}).constFirst();
        QVERIFY(m_composer->Edit("<html><body><p><font face=\"" + family.toUtf8() + "\" size=\"3\"><span id=\"s\">testo</span>"
                                 "</font></p><p id=\"b\">altro</p></body></html>"));
        m_composer->Select(QStringLiteral("#s"));
        frmEmailEditorTools *tools = Tools();
        // With the caret in #s the combos follow it and show the enclosing font tag's face and
        // size 3.
        QCOMPARE(tools->cmbFontName->currentText(), family);
        QCOMPARE(tools->cmbFontSize->currentText(), QStringLiteral(" 3"));

        m_composer->Select(QStringLiteral("#b"));
        tools->cmbFontSize->setCurrentIndex(5);
        // Qt emits activated only on a user's choice, not on setCurrentIndex, so the signal is
        // emitted by hand; index 5 is " 6", applied to #b as size 6.
        Q_EMIT tools->cmbFontSize->activated(5);
        const QString html = m_composer->BodyHtml();
        QVERIFY2(html.contains(QStringLiteral("<font size=\"6\">altro</font>")), qPrintable(html));
    }

    void linkImageAndUndo()
    {
        Tools();
        QVERIFY(m_composer->Edit(kBody));
        m_composer->Select(QStringLiteral("#s"));
        // The queued input answer becomes the link address, and the selected "due" its text.
        m_boxes->answerInput(QStringLiteral("https://esempio.invalid/offerta"));
        Trigger(QStringLiteral("cmdLink"));
        QVERIFY(m_composer->BodyHtml().contains(QStringLiteral("<a href=\"https://esempio.invalid/offerta\">due</a>")));

        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("logo.png"));
        // A real 4x4 image file is written so the scripted file dialog returns an existing path;
        // the img src is checked as that file's URL.
        QImage(4, 4, QImage::Format_RGB32).save(image);
        m_dialogs->answerPath(image);
        Trigger(QStringLiteral("cmdImage"));
        QVERIFY(m_composer->BodyHtml().contains(QStringLiteral("<img src=\"") + QUrl::fromLocalFile(image).toString()));

        // Undo removes the image just inserted and redo brings it back.
        Trigger(QStringLiteral("cmdUndo"));
        QVERIFY(!m_composer->BodyHtml().contains(QStringLiteral("<img")));
        Trigger(QStringLiteral("cmdRedo"));
        QVERIFY(m_composer->BodyHtml().contains(QStringLiteral("<img")));
        // A cancelled address inserts nothing.
        m_boxes->answerInput(QString());
        const QString before = m_composer->BodyHtml();
        Trigger(QStringLiteral("cmdLink"));
        QCOMPARE(m_composer->BodyHtml(), before);
    }

    // "Salva con nome" onto a full disk: the box says why and the earlier page stays whole.
    void saveAsOnAFullDiskKeepsTheEarlierFile()
    {
        // The test is skipped when the full disk cannot be mounted; fullWith gives the path of the
        // earlier page on it, and an empty path fails.
        FullDisk disk;
        QV_SKIP_UNLESS_MOUNTED(disk);
        const QString page = disk.fullWith(QStringLiteral("offerta.html"), "<p>offerta di ieri</p>");
        QVERIFY(!page.isEmpty());
        // The snapshot before the save lets the final comparison show that no file on the disk
        // changed, the earlier page included.
        const auto before = disk.snapshot();
        Tools();
        QVERIFY(m_composer->Edit(kBody));
        m_dialogs->answerPath(page);
        m_boxes->answer(vbOK);
        Trigger(QStringLiteral("cmdSaveAs"));
        // The box names the click handler and quotes the page's path.
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Error in cmdSaveAs_Click: Impossibile scrivere il file \"%1\": "
                                                              "il disco è pieno.").arg(page)});
        QCOMPARE(disk.snapshot(), before);
    }

    void toolsWithoutComposerDoNothing()
    {
        // With the composer unloaded there is no design view; both kinds of tool must then do
        // nothing, and cleanup checks that no box appeared.
        m_composer->Unload();
        QVERIFY(!frmEmailEditorTools::DesignView());
        Trigger(QStringLiteral("Bold"));
        Trigger(QStringLiteral("cmdInsertFirstName"));
    }

    // The dialog's fields as typed, then the expected HTML; an empty expected string means the
    // input is refused.
    void tableDialogRefusesAndBuilds_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QString>("padding");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("html");   // empty: refused

        // Empty padding and spacing leave their attributes out while their separating spaces stay,
        // hence two spaces before the closing bracket.
        QTest::newRow("defaults, 2 by 3") << "2" << "3" << "75" << true << "1" << "" << ""
                                          << "<TABLE width='75%' border='1'  ><TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>"
                                             "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR></TABLE>";
        QTest::newRow("pixels, padding and spacing") << "1" << "1" << "400" << false << "0" << "4" << "2"
                                                     << "<TABLE width='400' border='0' cellpadding = 4  cellspacing = 2  >"
                                                        "<TR><TD>&nbsp;</TD></TR></TABLE>";
        // A padding of 0 is left out just like an empty one.
        QTest::newRow("zero padding, empty spacing") << "1" << "1" << "75" << true << "1" << "0" << ""
                                                     << "<TABLE width='75%' border='1'  ><TR><TD>&nbsp;</TD></TR></TABLE>";
        QTest::newRow("spacing alone") << "1" << "1" << "75" << true << "1" << "" << "3"
                                       << "<TABLE width='75%' border='1'  cellspacing = 3  ><TR><TD>&nbsp;</TD></TR></TABLE>";
        // Negative rows pass the check and give a table with no rows, unlike zero rows.
        QTest::newRow("negative rows: tags only") << "-1" << "3" << "75" << true << "1" << "" << ""
                                                  << "<TABLE width='75%' border='1'  ></TABLE>";
        // Leading numbers are read: "2 righe" gives 2 rows, " 1.9" gives 1 column and border "x"
        // gives 0, so two rows of one cell.
        QTest::newRow("leading number read") << "2 righe" << " 1.9" << "75" << true << "x" << "" << ""
                                             << "<TABLE width='75%' border='0'  ><TR><TD>&nbsp;</TD></TR><TR><TD>&nbsp;</TD></TR></TABLE>";
        // Zero rows, empty columns, or a rows field with no leading number are refused.
        QTest::newRow("zero rows") << "0" << "3" << "75" << true << "1" << "" << "" << "";
        QTest::newRow("empty columns") << "2" << "" << "75" << true << "1" << "" << "" << "";
        QTest::newRow("text rows") << "due" << "2" << "75" << true << "1" << "" << "" << "";
    }

    void tableDialogRefusesAndBuilds()
    {
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        QFETCH(QString, width);
        QFETCH(bool, percent);
        QFETCH(QString, border);
        QFETCH(QString, padding);
        QFETCH(QString, spacing);
        QFETCH(QString, html);

        // Build gives no value on refusal, compared here as an empty string.
        const std::optional<QString> built =
            EditorTableHtml::Build({rows, columns, width, percent, border, padding, spacing});
        QCOMPARE(built.value_or(QString()), html);

        // The same through the dialog, pasted into the design view.
        QVERIFY(m_composer->Edit(kBody));
        m_composer->Select(QStringLiteral("#s"));
        frmEmailEditorTable *table = Forms::get<frmEmailEditorTable>();
        QCOMPARE(table->windowTitle(), QStringLiteral("Inserisci tabella"));
        // The dialog's defaults are checked on every row before the fields are filled: width 75 in
        // percent, border 1, rows and padding empty.
        QCOMPARE(table->txtWidth->text(), QStringLiteral("75"));
        QCOMPARE(table->txtBorder->text(), QStringLiteral("1"));
        QCOMPARE(table->cboWidth->currentText(), QStringLiteral("Percentuale"));
        QVERIFY(table->txtRowNumber->text().isEmpty() && table->txtCellPadding->text().isEmpty());
        table->txtRowNumber->setText(rows);
        table->txtColumnNumber->setText(columns);
        table->txtWidth->setText(width);
        table->cboWidth->setCurrentText(percent ? QStringLiteral("Percentuale") : QStringLiteral("Pixel"));
        table->txtBorder->setText(border);
        table->txtCellPadding->setText(padding);
        table->txtCellSpacing->setText(spacing);
        // The box is queued only when a refusal is expected, so a box on a valid row fails in
        // cleanup.
        if (html.isEmpty())
            m_boxes->answer(vbOK);
        table->cmdOK->click();
        if (html.isEmpty()) {
            QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Indicare il numero di righe e di colonne della tabella.")});
            QCOMPARE(m_boxes->boxes().first().icon, int(vbExclamation));
            // After a refusal the dialog stays loaded with the typed rows, and nothing is pasted.
            QVERIFY(Forms::isLoaded(QStringLiteral("frmEmailEditorTable")));
            QCOMPARE(table->txtRowNumber->text(), rows);
            QVERIFY(!m_composer->BodyHtml().contains(QStringLiteral("<table")));
        } else {
            QVERIFY(!Forms::isLoaded(QStringLiteral("frmEmailEditorTable")));
            QVERIFY(m_composer->BodyHtml().contains(QStringLiteral("<table")));
            // The table replaces the selected "due".
            QVERIFY(!m_composer->BodyHtml().contains(QStringLiteral("due")));
        }
    }

    void tableButtonOpensTheModalDialog()
    {
        Tools();
        QVERIFY(m_composer->Edit(kBody));
        m_composer->Select(QStringLiteral("#s"));
        bool wasModal = false;
        // The dialog runs modally inside Trigger, so its filling is queued on a zero timer that
        // fires within the dialog's event loop and records whether it was shown modal.
        QTimer::singleShot(0, this, [&] {
            auto *table = qobject_cast<frmEmailEditorTable *>(Forms::find(QStringLiteral("frmEmailEditorTable")));
            QVERIFY(table);
            wasModal = table->isShownModal();
            table->txtRowNumber->setText(QStringLiteral("1"));
            table->txtColumnNumber->setText(QStringLiteral("2"));
            table->cmdOK->click();
        });
        Trigger(QStringLiteral("cmdTable"));
        QVERIFY(wasModal);
        // One row of two columns gives two empty cells, in the page's lower-case tags.
        QVERIFY(m_composer->BodyHtml().contains(QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td>")));

        // "Annulla" pastes nothing.
        const QString before = m_composer->BodyHtml();
        QTimer::singleShot(0, this, [] {
            auto *table = qobject_cast<frmEmailEditorTable *>(Forms::find(QStringLiteral("frmEmailEditorTable")));
            QVERIFY(table);
            table->txtRowNumber->setText(QStringLiteral("1"));
            table->txtColumnNumber->setText(QStringLiteral("1"));
            // Closing with valid numbers still pastes nothing.
            table->cmdClose->click();
        });
        Trigger(QStringLiteral("cmdTable"));
        QCOMPARE(m_composer->BodyHtml(), before);
    }
};

QV_TEST(TestEditorTools)
#include "tst_EditorTools.moc"

// The label-sheet window's tests: a main window on a fresh archive with one contact source, the
// shipped type "A4 3x8 70x37" and a 3-by-8 type, under Italian settings. Contacts are added per
// case; each case opens "Etichette" from the side bar and fails on any box it did not script.
#pragma once
#include "MainWindowFixture.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/ProgressBar.h"
#include "printing/LabelSheetState.h"
#include "printing/MergeFieldIndex.h"
#include "printing/frmLabelS.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest/QTest>
#include <optional>

namespace LabelSheetTest {

// Finds the open window registered as "frmLabelS", then its child of type W with the given object
// name. It answers null when that window is not loaded or no such child exists, so the helpers
// below that dereference it need the window opened first.
template <class W>
W *Control(const char *name)
{
    Form *form = Forms::find(QStringLiteral("frmLabelS"));
    return form ? form->findChild<W *>(QString::fromLatin1(name)) : nullptr;
}

// The editor "TerObj" holds the sheet; its document carries the labels as tables.
inline QTextDocument *Document() { return Control<QTextEdit>("TerObj")->document(); }

// Only direct child frames of the root frame that are tables are collected, so a table nested
// inside a cell is not counted. A table's index in this list is the "table" number that CellText
// and FilledCells use.
inline QList<QTextTable *> Tables()
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : Document()->rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables << table;
    }
    return tables;
}

// The text of a cell, its line breaks as "|".
inline QString CellText(int table, int row, int col)
{
    // Tables() is rebuilt on every call, so the index refers to the document as it is now.
    const QTextTableCell cell = Tables().at(table)->cellAt(row, col);
    QTextCursor cursor = cell.firstCursorPosition();
    // Anchoring at the first position and extending to the last selects the cell's whole text;
    // selectedText gives each paragraph break as U+2029, which the replace below turns into "|".
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString text = MergeFieldIndex::ShownText(cursor.selectedText());
    text.replace(QChar::LineSeparator, u'|').replace(QChar::ParagraphSeparator, u'|');
    return text;
}

// "t:r,c" of every cell that holds text, in document order.
inline QStringList FilledCells()
{
    QStringList cells;
    const QList<QTextTable *> tables = Tables();
    // Loops run table, then row, then column, so a 2-by-2 table filled in its first row yields
    // "0:0,0 0:0,1".
    for (int t = 0; t < tables.size(); ++t) {
        for (int r = 0; r < tables[t]->rows(); ++r) {
            for (int c = 0; c < tables[t]->columns(); ++c) {
                if (!CellText(t, r, c).isEmpty())
                    cells << QStringLiteral("%1:%2,%3").arg(t).arg(r).arg(c);
            }
        }
    }
    return cells;
}

// Parameters take rows before columns: init passes 8, 3 for the shipped type and 3, 8 for "T 3x8".
// The returned value is stored as the type's id by init.
inline qint64 AddType(const QString &code, int rows, int cols, int width, int height, int margin, int left, int right,
                      int top, int bottom, const QString &description = QString())
{
    ArchiveConnection cn;
    return ArchiveInsert(cn,
                         QStringLiteral("INSERT INTO tab_label (code, description, nRows, nCols, cellWidth, cellHeight, "
                                        "cellMargin, margSx, margDx, margTop, margBottom) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                         QVariantList{code, description, rows, cols, width, height, margin, left, right, top, bottom});
}

// n contacts "Cognome01 Nome01, Via 01, 0001 Citta01 P1", ids 1..n.
inline void AddContacts(int n)
{
    ArchiveConnection cn;
    for (int i = 1; i <= n; ++i) {
        // Pads the index to two digits: 7 gives "07" and so "Cognome07"; from 100 on it has three.
        // Every row belongs to contact source 1, which init inserts.
        const QString k = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ArchiveExec(cn,
                    QStringLiteral("INSERT INTO tab_contact (contactID, contactSourceID, title, company, lastName, firstName, "
                                   "address, zipCode, city, province) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{i, QString(u"Sig" + k), QString(u"Ditta" + k), QString(u"Cognome" + k),
                                 QString(u"Nome" + k), QString(u"Via" + k), QString(u"C" + k), QString(u"Citta" + k),
                                 QString(u"P" + k)});
    }
}

inline void ChooseType(const QString &code)
{
    QListWidget *list = Control<QListWidget>("lstLabelType");
    const QList<QListWidgetItem *> found = list->findItems(code, Qt::MatchExactly);
    // On failure QVERIFY2 records it and returns from this helper only, so the calling case
    // continues.
    QVERIFY2(!found.isEmpty(), qPrintable(code));
    list->setCurrentItem(found.first());
}

inline void ChooseScope(int index)
{
    // Builds the control name from the index: ChooseScope(3) checks the radio button
    // "optSelection(3)".
    Control<QRadioButton>(QByteArray("optSelection(" + QByteArray::number(index) + ')').constData())->setChecked(true);
}

inline void Click(const char *name) { Control<QAbstractButton>(name)->click(); }

} // namespace LabelSheetTest

class LabelSheetTestCase : public QObject
{
    Q_OBJECT

protected:
    // Held in an optional so that init builds a fresh window per case and cleanup can destroy it
    // before its final check.
    std::optional<MainWindowFixture> m_fx;
    qint64 m_shipped = 0;
    qint64 m_type3x8 = 0;

    frmLabelS *Open()
    {
        // Opening goes through the side bar entry "Etichette" of "barOutlook"; the answer is null
        // if no label-sheet window got loaded.
        m_fx->click("barOutlook", "Etichette");
        return qobject_cast<frmLabelS *>(Forms::find(QStringLiteral("frmLabelS")));
    }

    QStringList Boxes() const { return m_fx->boxes.texts(); }

private slots:
    void init()
    {
        // The Italian locale is set before the fixture is built, so the window is created under
        // it.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        m_fx.emplace();
        // The label-sheet state is reset here and again in cleanup, so no case starts from another
        // case's chosen type or values.
        LabelSheetState::Reset();
        m_fx->main->resize(1280, 900);
        m_fx->main->show();
        MainWindowFixture::exec(QStringLiteral("INSERT INTO tab_contactSource (contactSourceID, name) VALUES (1, 'Fiera')"));
        // 8 rows by 3 columns of 70 by 37 mm cells, with a 4 mm inner margin and a 1 mm bottom
        // margin.
        m_shipped = LabelSheetTest::AddType(QStringLiteral("A4 3x8 70x37"), 8, 3, 70, 37, 4, 0, 0, 0, 1,
                                            QStringLiteral("24 etichette da 70 x 37 mm su foglio A4"));
        // Its description holds a line break.
        m_type3x8 = LabelSheetTest::AddType(QStringLiteral("T 3x8"), 3, 8, 25, 20, 1, 15, 5, 10, 0,
                                            QStringLiteral("tre righe\notto colonne"));
    }
    void cleanup()
    {
        PrintPreview::SetPdfHook({});
        // The unscripted boxes and dialogs are read before m_fx.reset() destroys the fixture that
        // records them.
        const QStringList unexpected = m_fx->boxes.unexpected() + m_fx->dialogs.unexpected();
        m_fx.reset();
        LabelSheetState::Reset();
        QLocale::setDefault(QLocale::c());
        // The check comes last: QVERIFY2 returns on failure, and by then the locale and the shared
        // state are already restored.
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(" | "))));
    }
};

// The contact list grid as a printed document: its rows and its columns in their order on
// screen, with their widths, read from the archive a page of rows at a time, as the list shows
// them when the document is made. Opening one loads the contact list window when it is not
// loaded.
//
//     ContactListPrintDocument list;
//     const SpreadPrintEngine engine = list.Engine(ContactListPrint::Settings());
#pragma once
#include "printing/SpreadPrintEngine.h"

#include <QList>
#include <memory>

class SpreadRowSource;

class ContactListPrintDocument
{
public:
    ContactListPrintDocument();
    ~ContactListPrintDocument();
    ContactListPrintDocument(const ContactListPrintDocument &) = delete;
    ContactListPrintDocument &operator=(const ContactListPrintDocument &) = delete;

    const SpreadRowSource &Rows() const { return *m_rows; }
    QList<double> ColumnWidthsMm() const { return m_widthsMm; }

    // An engine on the list with these settings, on the program printer's paper.
    SpreadPrintEngine Engine(const SpreadPrintSettings &settings) const;

    // The grid's selected block as the print settings take it: the first and last selected row,
    // every column (0, 0). Without a selection, the active row; 0 rows when the list is empty.
    static void ReadSelectedBlock(SpreadPrintSettings &settings);

private:
    std::unique_ptr<SpreadRowSource> m_rows;
    QList<double> m_widthsMm;
};

// One label-sheet type of tab_label: rows and columns of labels on a sheet, the size and inner
// margin of a label and the four page margins, all in whole millimetres. The one instance
// gobjLabel carries the editing mode, the id and the values between the label-sheet window and
// the label-type dialog; nothing resets it between two uses of the dialog.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class cLabel
{
public:
    // One entry of the type list: the id and the code it is listed by.
    struct ListItem {
        qint32 labelID = 0;
        QString code;
    };

    bool EditingMode = false;   // true: the dialog modifies EditingID; false: it creates a type
    qint32 EditingID = 0;       // the row Load and Update work on; Save writes the new id here
    QString Code;
    QString Description;
    qint32 nRows = 0;
    qint32 nCols = 0;
    qint32 CellWidth = 0;
    qint32 CellHeight = 0;
    qint32 cellMargin = 0;
    qint32 MargSx = 0;
    qint32 MargDx = 0;
    qint32 MargTop = 0;
    qint32 MargBottom = 0;

    // Reads the row EditingID; without a row the values stay as they are. True also then;
    // false after "Error in Load: ".
    bool Load();
    // Adds the values as a new row and reads its id into EditingID. 0; on failure
    // "Error in Save: " and EditingID stays.
    qint32 Save();
    // Writes the values over the row EditingID (never inserts). 0; on failure "Error in Update: ".
    qint32 Update();
    // Deletes the row of that id, asking nothing. 0; on failure "Error in delete: ".
    qint32 Delete(qint32 labelID);

    // The type of that id with its values read as Load reads them (EditingID set to the id);
    // nothing when no row has it. Throws QvError on an archive failure or a stored number past
    // the 32-bit range: the caller reports it under its own name.
    static std::optional<cLabel> Find(qint32 labelID);
    // Every type, sorted by code. Throws QvError on an archive failure: the caller reports it
    // under its own name.
    static QList<ListItem> List();
    // A stored length or count as a whole number: Null gives 0, a fraction goes to the nearest
    // whole number (halves to the even one). Throws QvError 6 beyond the 32-bit range.
    static qint32 StoredNumber(const QVariant &value);
};

// Created by the main window's load, released at exit.
extern cLabel *gobjLabel;

// One note of tab_note. The one instance gobjNote carries the editing mode, the note's id and its
// fields from the notes list to the note window, and keeps them from one use to the next: a new
// note takes the colour of the note last opened or recoloured.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

class cNote
{
public:
    bool EditingMode = false;   // true: the note window edits EditingID; false: a new note
    qint32 EditingID = 0;       // the row Load, Update and SetColor work on; Save writes it
    QString Content;
    std::optional<QDateTime> NoteDate;
    QString color;

    // Reads the row EditingID; without a row the fields stay as they are. True also then;
    // false after "Error in Load: ".
    bool Load();
    // Adds the note and reads its id into EditingID. 0; on failure "Error in Save: ", -1, and
    // EditingID stays.
    qint32 Save();
    // Rewrites text, colour and date of the row EditingID. 0; on failure "Error in Update: "
    // and -1.
    qint32 Update();
    // Deletes the notes of an id list ("12, 5, 7"). 0; on failure "Error in delete: ".
    qint32 Delete(const QString &strKeys);
    // Rewrites only the colour of the row EditingID. 0; on failure "Error in SetColor: ".
    qint32 SetColor();
};

// Created by the main window's load, released at exit.
extern cNote *gobjNote;

// A page header or footer with its codes: "/n" starts a new line, "/l", "/c" and "/r" align the
// text that follows to the left, centre or right, "/p" stands for the page number. Text before
// any alignment code goes to the left; a "/" before any other character stays as typed.
#pragma once
#include <QList>
#include <QString>

class HeaderFooterText
{
public:
    struct Line {
        QString left;
        QString centre;
        QString right;
    };

    // The lines of `text` on the page numbered `pageNumber`; none for an empty text.
    static QList<Line> Lines(const QString &text, int pageNumber);
    // How many lines the text takes on any page.
    static int LineCount(const QString &text);
};

// Controls placed at their design sizes keep their texts whole in the font in use: a design
// width in twips is only right for the font it was drawn with.
#pragma once
#include <initializer_list>

class QWidget;

// Widens each label and button to what its text needs, never making it narrower. Other controls
// keep their width. Answers how many pixels the one that grew most grew.
int WidenToText(std::initializer_list<QWidget *> controls);

// A row of controls at design places, left to right: each label and button widened to its text,
// and each control moved right where it would otherwise start less than `gap` after the one
// before it. Controls that have room keep their places.
void FitRowToText(std::initializer_list<QWidget *> row, int gap);

// Makes a container at least wide enough to hold each of its visible controls and `margin` more.
void GrowToHold(QWidget *container, int margin);

// The width a window needs to show its caption whole in the title bar: the caption in a bold
// face of the window's font, and room for the window's icon and its three buttons.
int CaptionWidth(const QWidget *window);

// The five note colours: the picture of the list, and the note window's background and text.
// Names compare exactly, case included; any other name, the empty one too, is yellow.
#pragma once
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <optional>

namespace NoteColors {

// "yellow", "red", "green", "blue", "white".
QStringList Names();
// The name a stored colour is shown as: itself when it is one of the five, else "yellow".
QString Shown(const QString &color);
// The note window's background for a stored colour.
QColor Background(const QString &color);
// The note window's text colour: white on blue, nothing (the designed colour) otherwise.
std::optional<QColor> Text(const QString &color);
// The list's picture of a colour name, at a size in pixels.
QIcon Picture(const QString &name, int size);

} // namespace NoteColors

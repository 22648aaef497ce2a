// What the windows' pictures lack, for the tests of every window: a picture button or a picture
// label that shows nothing.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace PictureFaults {

// The widgets of the window's tool bars and command bands, whose tools are checked on their own.
QList<const QWidget *> BarWidgets(QWidget *window);

// Every picture button outside the bars without a picture: a push or tool button without a text,
// or a tool button set to show its picture beside or above its text (one that draws an arrow of
// its style aside); and every picture label without one: a label without text, named as the
// pictures are, that is neither a panel of other controls nor a band its style sheet paints.
// `checked` counts the buttons and labels looked at.
QStringList Of(QWidget *window, int *checked);

// Makes in `folder` a theme with only the "-symbolic" pictures of the packaged one, as its newer
// versions ship many names: links to them. Its name, or empty when it could not be made.
QString SymbolicOnlyTheme(const QString &folder);

} // namespace PictureFaults

// The program's artwork, drawn from the vector picture built into the program: the splash
// picture, and the logo (emblem above the drawn name "Quorvanta") of the About window.
#pragma once
#include <QPixmap>
#include <QSize>

namespace Artwork {

// The splash picture's own size in pixels (7815 x 4740 twips).
QSize SplashSize();
// The whole splash picture, scaled to size.
QPixmap Splash(const QSize &size = SplashSize());
// The emblem above the drawn name, width pixels wide.
QPixmap Logo(int width);
// False when the built-in picture cannot be read (the windows then show no picture).
bool IsAvailable();

} // namespace Artwork

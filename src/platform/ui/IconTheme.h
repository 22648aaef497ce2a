// The pictures of the tools come from a freedesktop icon theme. A desktop that names no theme of
// its own (or one without these icons) gets Adwaita, which Debian ships as adwaita-icon-theme.
// A name the theme lacks is looked up as its "-symbolic" variant (the only form of many names in
// newer themes), then among the few pictures the program ships itself.
#pragma once
#include <QIcon>
#include <QString>
#include <QStyle>

class QWidget;

namespace IconTheme {

inline constexpr char FallbackTheme[] = "Adwaita";

// Sets Adwaita as the fallback theme, and as the theme when the desktop names none. Call once
// the application object exists.
void UseFallbackTheme();

// The picture of a theme name: the theme's own, else its "-symbolic" variant, else the picture
// shipped as ":/icons/<name>.svg"; a null icon when there is none of them.
QIcon Icon(const QString &name);
inline QIcon Icon(const char *name) { return Icon(QString::fromLatin1(name)); }
// The same, with the widget style's own picture where there is none of them.
QIcon Icon(const char *name, QStyle::StandardPixmap fallback, const QWidget *widget);

} // namespace IconTheme

// The pictures of the command bar come from a freedesktop icon theme. A desktop that names no
// theme of its own (or one without these icons) gets Adwaita, which Debian ships as
// adwaita-icon-theme and which has every name the bar asks for.
#pragma once
#include <QString>

namespace IconTheme {

inline constexpr char FallbackTheme[] = "Adwaita";

// Sets Adwaita as the fallback theme, and as the theme when the desktop names none. Call once
// the application object exists.
void UseFallbackTheme();

} // namespace IconTheme

// The settings file (Quorvanta.ini): sections in square brackets, one key=value line per setting,
// in the common INI form: keys found without regard to case, the first match wins, and a write
// changes its one line in place.
//
// Reads never fail: a missing or unreadable file, section or key reads as the empty text. Writes
// that cannot be done throw QvError with a description; the caller's trap reports it, and the
// file is then left exactly as it was.
#pragma once
#include <QString>

namespace IniFile {

// Longest value a read returns: the program reads most keys into a 129-character buffer and a
// few long ones (page header and footer, first page number, the contact-list column lists) into
// a 1024-character buffer, one character going to the terminator each time.
inline constexpr int MaxChars = 128;
inline constexpr int MaxLongChars = 1023;

// The value of `key` in `section` of the file at `path`, read afresh from disk at every call.
// Names match without regard to case; the first matching section and, inside it, the first
// matching key win. Blanks around the value and one pair of enclosing quotes (" or ') are
// dropped, then the value is cut at `maxChars` characters.
QString Read(const QString &path, const QString &section, const QString &key, int maxChars = MaxChars);

// Sets `key` in `section` to `value`, changing only that line: the key keeps the spelling it
// has in the file, a missing key is added at the end of its section and a missing section at the
// end of the file. Every other line stays byte for byte, with its own line end; the file keeps its
// permission bits and is replaced atomically. A missing file is created (UTF-8, LF line ends);
// a file that is not valid UTF-8 is taken as Windows-1252 and rewritten whole in UTF-8.
// Throws QvError when a name or the value holds a line break, or the file cannot be read or
// written (missing folder, a directory at `path`, a path through a regular file, ...).
void Write(const QString &path, const QString &section, const QString &key, const QString &value);

} // namespace IniFile

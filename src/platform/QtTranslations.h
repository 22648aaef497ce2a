// Qt's own texts (the standard buttons, the file and colour dialogs, the context menus of text
// boxes) in Italian, like the rest of the program, whatever the desktop's language. The
// catalogues come from Debian's qt6-translations-l10n.
#pragma once

class QTranslator;

namespace QtTranslations {

// Installs Qt's Italian catalogue on the application, which owns it; null when it is not
// installed (Qt's texts then stay in English). Call once the application object exists;
// deleting the translator takes it off again.
QTranslator *InstallItalian();

} // namespace QtTranslations

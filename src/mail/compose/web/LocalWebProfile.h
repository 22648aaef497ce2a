// A browser profile for showing stored mail: off the record, the document's own scripts off, and
// only local files and data: addresses loaded; every other request is blocked before it leaves
// the computer. Shared by the outbox preview and the composer's design view.
#pragma once

class QWebEngineProfile;

namespace LocalWebProfile {
// A new profile owned by the application, so it outlasts every page made with it.
QWebEngineProfile *New();
} // namespace LocalWebProfile

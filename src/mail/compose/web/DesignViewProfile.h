// The browser profile of the composer's design view: off the record, the document's own scripts
// off, and only local files and data: addresses loaded; every other request is blocked before
// it leaves the computer.
#pragma once

class QWebEngineProfile;

namespace DesignViewProfile {
// One profile for the application's lifetime, so it outlasts every page made with it.
QWebEngineProfile *Profile();
} // namespace DesignViewProfile

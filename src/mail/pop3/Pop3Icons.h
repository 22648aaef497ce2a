// The mailbox window's image list imgSmallIcons: "folder", "root", "attach", "openFolder",
// "lt", for its lists and its folder tree.
#pragma once
#include <QIcon>
#include <QString>

namespace Pop3Icons {
QIcon imgSmallIcons(const QString &key);
}

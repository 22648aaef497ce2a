// The small pictures of the program's folder trees and of the lists beside them, by key: the
// tree's "root", "folder" (open while its node is selected) and "openFolder"; "attach" and "lt"
// of the message lists; "priority_high", "priority_low" and "alarm" of the task lists. An
// unknown key gives the null icon.
#pragma once
#include <QIcon>
#include <QString>

namespace FolderIcons {
QIcon SmallIcon(const QString &key);
}

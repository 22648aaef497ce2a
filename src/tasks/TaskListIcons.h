// The task list's image list: its small pictures by key, "priority_high", "root", "priority_low",
// "openFolder", "folder", "alarm", "lt".
#pragma once
#include <QIcon>
#include <QString>

namespace TaskListIcons {
QIcon imlSmallIcons(const QString &key);
}

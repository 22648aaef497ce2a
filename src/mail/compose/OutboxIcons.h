// The outbox's image list: its small pictures by key, "folder", "root", "openFolder", "attach", "lt".
#pragma once
#include <QIcon>
#include <QString>

namespace OutboxIcons {
QIcon imlSmallIcons(const QString &key);
}

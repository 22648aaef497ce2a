// The outbox's small pictures by key: "folder", "root", "openFolder", "attach", "lt".
#pragma once
#include <QIcon>
#include <QString>

namespace OutboxIcons {
QIcon SmallIcon(const QString &key);
}

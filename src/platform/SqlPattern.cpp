#include "platform/SqlPattern.h"

bool SqlPattern::Match(QStringView, QStringView) { return false; }
void SqlPattern::Register(const QSqlDatabase &) {}
QList<SqlPattern::Range> SqlPattern::PrefixRanges(QStringView) { return {}; }
QString SqlPattern::Condition(const QString &, const QString &, QVariantList &) { return {}; }

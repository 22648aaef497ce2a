// One uuencoded line (normally 45 input bytes), without its line end; empty for more than 63
// bytes, whose count no single character can give.
#pragma once
#include <QByteArray>

QByteArray UUEncodeLine(const QByteArray &bytes);

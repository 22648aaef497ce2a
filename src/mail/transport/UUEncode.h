// One uuencoded line (at most 45 input bytes), without its line end; empty for longer input.
#pragma once
#include <QByteArray>

QByteArray UUEncodeLine(const QByteArray &bytes);

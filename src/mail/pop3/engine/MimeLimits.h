// Bounds on what one received message may make the parser do; beyond them the rest is ignored
// and the parse log says so. They keep a hostile message from exhausting memory or the stack.
#pragma once
#include <QtGlobal>

namespace MimeLimits {

constexpr int kMaxDepth = 32;                     // nested multipart levels below the message
constexpr int kMaxParts = 10000;                  // parts of the whole tree
constexpr qsizetype kMaxHeaderBlock = 1024 * 1024; // bytes of one header block that are read

} // namespace MimeLimits

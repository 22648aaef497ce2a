// Base64 attachment text to bytes through cBase64: every whitespace character is dropped
// first, not only CR LF pairs, and the text is decoded in slices handed to write, so a large
// attachment never needs a second copy of itself in memory. The bytes are those of
// cBase64::Decode on the whole text without whitespace, its "Error in Decode: " box included.
#pragma once
#include <QByteArrayView>
#include <functional>

// write answers false to stop (a failed write); the function then answers false too.
bool DecodeAttachmentBase64(QByteArrayView text, const std::function<bool(QByteArrayView)> &write);

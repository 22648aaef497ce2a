// Bytes of received mail to Unicode by a declared charset. No charset, US-ASCII or one the
// converter does not know: UTF-8 when the bytes are valid UTF-8, else Windows-1252, which is
// what unlabelled 8-bit mail most often is.
#pragma once
#include <QByteArrayView>
#include <QString>

QString DecodeMailText(QByteArrayView bytes, QByteArrayView charset = {});

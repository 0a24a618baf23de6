#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pakuma {

// A file name as text that keeps every byte: UTF-8 is decoded as usual,
// and each byte that is not part of valid UTF-8 (a Latin-1 "café" from an
// old archive) becomes a lone surrogate U+DC80..U+DCFF, which no decoded
// text holds. Such names travel through the program as any other text.
QString FileNameFromBytes(QByteArrayView bytes);

// The bytes such a name stands for, as the file system is to be given them.
QByteArray FileNameBytes(const QString& name);

// The name as people are shown it: each byte that is not UTF-8 as an octal
// escape, "caf\351.jpg", as ls -b shows it.
QString ShownFileName(const QString& name);

} // namespace pakuma

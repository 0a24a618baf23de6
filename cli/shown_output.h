#pragma once

#include <QIODevice>
#include <QString>

namespace pakuma::cli {

// A stream's device for text meant for people (standard error): a
// QTextStream set to UTF-16 hands it the text as it is, and it writes it
// as UTF-8 with each byte of a file name that is not UTF-8 shown as an
// octal escape ("caf\351.jpg"), where a UTF-8 stream would show "caf?.jpg".
class ShownOutput final : public QIODevice {
public:
    explicit ShownOutput(int fd);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    int m_fd;
    QString m_held; // a high surrogate whose low half is still to come
};

} // namespace pakuma::cli

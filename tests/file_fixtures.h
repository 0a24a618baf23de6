#pragma once

#include <QString>

#include <string>
#include <sys/resource.h>

namespace pakuma::test {

std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);

// Caps the size any file of this process may grow to while it lives, so
// that a write fails part way as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace pakuma::test

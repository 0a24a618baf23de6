#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace pakuma::test {

// A tmpfs of a few blocks mounted over a fresh folder while it lives, for
// writes that meet a full disk. Mounting needs root; IsMounted() says
// whether it worked, so a test can skip where it did not.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    QString Path() const { return m_path; }
    QString FilePath(const QString& name) const { return m_path + u'/' + name; }
    // Fills what is left of the disk with one file.
    void FillUp();

private:
    QString m_path;
    bool m_mounted = false;
};

// Runs body in a child process as the unprivileged user "nobody" when this
// process is root, so that folder permissions hold; otherwise as this user.
// Returns what body returned, or nothing when the child failed to run.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body);

// Lets the unprivileged user reach and write a folder made by this process.
void OpenToEveryone(const QString& path);

} // namespace pakuma::test

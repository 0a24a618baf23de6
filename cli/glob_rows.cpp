/*
 * Expands a --batch-glob pattern with POSIX glob into sorted raw file names and hands out one
 * ManifestRow per file. Open must succeed before Next is called. Each row is the command line's
 * shared arguments plus --right and a filled-in --output, and Where turns a row's line back into
 * its file name.
 */
#include "cli/glob_rows.h"

#include "platform/files/file_name.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <glob.h>

namespace pakuma::cli {

// --output is left out of the shared arguments because every row adds its own.
GlobRows::GlobRows(const QString& pattern, const QCommandLineParser& commandLine)
    : m_pattern(pattern)
    , m_output(commandLine.value(QStringLiteral("output")))
    , m_shared(SharedArguments(commandLine, {QStringLiteral("output")}))
{
}

bool GlobRows::Open(QString& error)
{
    glob_t found{};
    // GLOB_MARK ends folders' names with a slash, which leaves them out below.
    const int status = ::glob(FileNameBytes(m_pattern).constData(), GLOB_MARK, nullptr, &found);
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
        const QByteArray name(found.gl_pathv[i]);
        if (!name.endsWith('/'))
            m_files.push_back(name);
    }
    globfree(&found);
    // A pattern with no match does not fail here; it leaves the list empty and is reported just
    // below.
    if (status == GLOB_ABORTED || status == GLOB_NOSPACE) {
        error = QStringLiteral("cannot expand %1: %2")
                    .arg(m_pattern, status == GLOB_NOSPACE ? QStringLiteral("out of memory")
                                                           : QStringLiteral("a folder cannot be read"));
        return false;
    }
    // QByteArray compares bytes, which gives the locale-free order.
    std::sort(m_files.begin(), m_files.end());
    if (m_files.empty()) {
        error = QStringLiteral("no file matches %1").arg(m_pattern);
        return false;
    }
    return true;
}

QString GlobRows::OutputFor(const QString& outputTemplate, const QString& front)
{
    const QFileInfo info(front);
    // For example, "{dir}/{name}.png" with front "shots/a.b.jpg" gives "shots/a.b.png":
    // completeBaseName drops only the last suffix.
    return QString(outputTemplate)
        .replace(QStringLiteral("{name}"), info.completeBaseName())
        .replace(QStringLiteral("{dir}"), info.path());
}

QString GlobRows::Where(int line) const
{
    // Lines outside 1..size, such as 0, name the pattern instead.
    return line >= 1 && static_cast<std::size_t>(line) <= m_files.size() ? FileNameFromBytes(m_files[static_cast<std::size_t>(line - 1)])
                                                                         : m_pattern;
}

std::optional<ManifestRow> GlobRows::Next()
{
    if (m_next >= m_files.size())
        return std::nullopt;
    const QByteArray& bytes = m_files[m_next++];
    // Kept as its bytes, whatever they are: the row reads this very file.
    const QString front = FileNameFromBytes(bytes);
    ManifestRow row{static_cast<int>(m_next), m_shared, {}};
    row.arguments << QStringLiteral("--right") << front << QStringLiteral("--output") << OutputFor(m_output, front);
    return row;
}

} // namespace pakuma::cli

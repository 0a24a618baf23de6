#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pakuma::test {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the command-line renderer; "{dir}", "{left}" and "{right}" in the
// arguments stand for the test's folder and its two face images.
class CliRun {
public:
    CliRun();
    CliResult Run(const QStringList& args) const;
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString left;
    QString right;
};

// The two faces and an output in the test's folder.
QStringList Basic(const QString& out);
QStringList Plus(QStringList a, const QStringList& more);

} // namespace pakuma::test

#pragma once

#include "dialogs/message_seam.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace pakuma {

// What a file dialog is asked for: mode, the extension added to a bare
// name (in save mode until the user picks a file type, then that type's),
// the folder it opens in, the proposed name and the filter entries (the
// first selected).
struct FileDialogRequest {
    bool save = false;
    QString defaultSuffix;
    QString folder;
    QString initialName;
    QStringList filters;
    // When set, the dialog shows a JPEG quality field (0 to 100) starting
    // at this value and leaves the chosen value here.
    int* jpegQuality = nullptr;
    // The same for PNG compression: 0 fast, 1 default, 2 best.
    int* pngCompression = nullptr;
};

// Every modal interaction of the window goes through here, so that tests
// can answer them with scripted replies instead of real dialogs. Installing
// one installs it as the message seam too, for the widgets below the window.
class IModalSeam : public IMessageSeam {
public:
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> AskFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // The name for a new preset, whose bytes are not one of `taken`;
    // nothing when cancelled.
    virtual std::optional<QString> AskPresetName(QWidget* parent, const QByteArrayList& taken) = 0;
    // The about box, run until closed.
    virtual void ShowAbout(QWidget* parent) = 0;
    // Runs the window's events (its input held back) until finished() is
    // true; a wait longer than a moment shows text in a progress box with a
    // Cancel button. False when the user cancelled before it finished.
    virtual bool WaitFor(QWidget* parent, const QString& text, const std::function<bool()>& finished) = 0;
};

// The seam in use: the real dialogs unless a test installed its own.
IModalSeam& Modal();
// The real dialogs, whatever seam is in use.
IModalSeam& RealDialogs();
// Returns the seam it replaces; nullptr stands for the real dialogs.
IModalSeam* SetModalSeam(IModalSeam* seam);

} // namespace pakuma

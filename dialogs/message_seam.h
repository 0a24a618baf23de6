#pragma once

#include <QString>

class QWidget;

namespace pakuma {

inline const QString kAppTitle = QStringLiteral("Pakuma (Freeware)");

// A warning box with the program's caption and one OK button. Widgets
// below the window (the about box's links) report through here, so that
// tests can record the messages instead of showing them.
class IMessageSeam {
public:
    virtual ~IMessageSeam() = default;
    // details, when there are any, stand beneath the text in a smaller
    // hand: the file a message is about and why.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& details) = 0;
    void ShowMessage(QWidget* parent, const QString& text) { ShowMessage(parent, text, {}); }
};

// The seam in use: the real message box unless one was installed.
IMessageSeam& Messages();
// The real message box, whatever seam is in use.
IMessageSeam& RealMessages();
// Returns the seam it replaces; nullptr stands for the real message box.
IMessageSeam* SetMessageSeam(IMessageSeam* seam);

} // namespace pakuma

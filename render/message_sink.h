#pragma once

#include <QString>
#include <QStringList>

namespace pakuma {

// Where the core's user-facing messages go: the window shows each as a modal
// box, the command-line tool prints it, tests record it.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const QString& text) = 0;
};

// Keeps the messages for someone to show later, in the order they came.
class CollectedMessages : public IMessageSink {
public:
    void ShowMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

inline const QString kMsgCantLoadRight = QStringLiteral("Can't load the right image!");
inline const QString kMsgCantLoadLeft = QStringLiteral("Can't load the left image!");
inline const QString kMsgPartialSave = QStringLiteral("Only partial image will be saved!");

} // namespace pakuma

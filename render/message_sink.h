#pragma once

#include <QCoreApplication>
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

// The core's messages below are English keys that callers compare; whoever
// shows one to a person shows it in their language.
inline QString ShownMessage(const QString& message)
{
    return QCoreApplication::translate("Messages", message.toUtf8().constData());
}

inline const QString kMsgCantLoadRight = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Can't load the right image!"));
inline const QString kMsgCantLoadLeft = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Can't load the left image!"));
inline const QString kMsgPartialSave = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Only partial image will be saved!"));

} // namespace pakuma

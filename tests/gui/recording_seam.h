#pragma once

#include "app/modal_seam.h"

#include <QList>
#include <QWidget>

#include <deque>

namespace pakuma::test {

// Answers the window's modal interactions from a script and records them,
// with whether the asking window was visible at the time.
class RecordingSeam : public IModalSeam {
public:
    RecordingSeam() { SetModalSeam(this); }
    ~RecordingSeam() override { SetModalSeam(nullptr); }

    void ShowMessage(QWidget* parent, const QString& text) override
    {
        messages << text;
        parentVisible << (parent && parent->isVisible());
    }

    std::optional<QString> AskFileName(QWidget*, const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        if (fileAnswers.empty())
            return std::nullopt;
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }

    QStringList messages;
    QList<bool> parentVisible;
    std::deque<QString> fileAnswers; // an empty answer cancels
    std::vector<FileDialogRequest> fileRequests;
};

} // namespace pakuma::test

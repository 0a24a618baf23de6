#pragma once

#include "app/modal_seam.h"
#include "app/preset_name_dialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>

#include <QList>
#include <QWidget>

#include <deque>
#include <functional>

namespace pakuma::test {

// Answers the window's modal interactions from a script and records them,
// with whether the asking window was visible at the time.
class RecordingSeam : public IModalSeam {
public:
    RecordingSeam()
        : m_previous(SetModalSeam(this))
    {
    }
    ~RecordingSeam() override { SetModalSeam(m_previous); }

    using IModalSeam::ShowMessage;
    void ShowMessage(QWidget* parent, const QString& text, const QString& beneath) override
    {
        messages << text;
        details << beneath;
        parentVisible << (parent && parent->isVisible());
        programWideCursor << (QGuiApplication::overrideCursor() != nullptr);
        const QWidget* preview = parent ? parent->findChild<QWidget*>(QStringLiteral("preview")) : nullptr;
        previewWaiting << (preview && preview->testAttribute(Qt::WA_SetCursor) &&
                           preview->cursor().shape() == Qt::WaitCursor);
    }

    std::optional<QString> AskFileName(QWidget*, const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        if (onFileRequest)
            onFileRequest(request);
        if (fileAnswers.empty())
            return std::nullopt;
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }

    // Runs the real name dialog without blocking: each scripted text is
    // typed and confirmed in turn until the dialog accepts one; an empty
    // script, or the text "<cancel>", cancels.
    std::optional<QString> AskPresetName(QWidget*, const QByteArrayList& taken) override
    {
        CPresetNameDlg dialog(taken);
        dialog.show();
        while (!nameAnswers.empty()) {
            const QString typed = nameAnswers.front();
            nameAnswers.pop_front();
            if (typed == QStringLiteral("<cancel>"))
                return std::nullopt;
            dialog.NameEdit()->setText(typed);
            dialog.accept();
            if (dialog.result() == QDialog::Accepted)
                return dialog.Name();
        }
        return std::nullopt;
    }

    void ShowAbout(QWidget*) override { ++aboutShown; }

    // Notes the wait and whether its work was still under way when asked;
    // cancels at once when cancelWaits is set, otherwise runs the events
    // until the work is done (for at most ten seconds, then cancels).
    bool WaitFor(QWidget*, const QString& text, const std::function<bool()>& finished) override
    {
        waits << text;
        waitsUnderWay << !finished();
        if (cancelWaits)
            return finished();
        QDeadlineTimer deadline(10000);
        while (!finished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return finished();
    }

    QStringList messages;
    QStringList details; // beneath each message; empty where it has none
    int aboutShown = 0;
    QList<bool> parentVisible;
    QList<bool> programWideCursor; // an override cursor stood over the message box
    QList<bool> previewWaiting;    // the preview showed the wait cursor meanwhile
    QStringList waits;
    QList<bool> waitsUnderWay;
    bool cancelWaits = false;
    std::deque<QString> fileAnswers; // an empty answer cancels
    std::deque<QString> nameAnswers;
    std::vector<FileDialogRequest> fileRequests;
    // Called with each file request, as the dialog would see it.
    std::function<void(const FileDialogRequest&)> onFileRequest;

private:
    IModalSeam* m_previous;
};

} // namespace pakuma::test

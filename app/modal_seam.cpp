#include "app/modal_seam.h"

#include "about/about_dialog.h"
#include "app/preset_name_dialog.h"

#include <QFileDialog>
#include <QMessageBox>

#include <utility>

namespace pakuma {
namespace {

class RealDialogs : public IModalSeam {
public:
    void ShowMessage(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Warning, kAppTitle, text, QMessageBox::Ok, parent);
        box.exec();
    }

    std::optional<QString> AskFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.setNameFilters(request.filters);
        if (!request.filters.isEmpty())
            dialog.selectNameFilter(request.filters.first());
        dialog.selectFile(request.initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }

    std::optional<QString> AskPresetName(QWidget*, const QStringList& taken) override
    {
        CPresetNameDlg dialog(taken); // no owner, as the program has always opened it
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Name();
    }

    void ShowAbout(QWidget*) override
    {
        CAboutDlg dialog; // a local object, no owner, gone when the loop returns
        dialog.exec();
    }
};

IModalSeam* g_seam = nullptr;

} // namespace

IModalSeam& Modal()
{
    static RealDialogs real;
    return g_seam ? *g_seam : real;
}

IModalSeam* SetModalSeam(IModalSeam* seam) { return std::exchange(g_seam, seam); }

} // namespace pakuma

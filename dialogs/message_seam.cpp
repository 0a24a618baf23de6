/*
 * Shows warnings through a replaceable seam: Messages() returns an installed seam, or else one
 * static SystemMessages that opens a modal warning box.
 */
#include "dialogs/message_seam.h"

#include <QMessageBox>

#include <utility>

namespace pakuma {
namespace {

class SystemMessages : public IMessageSeam {
public:
    void ShowMessage(QWidget* parent, const QString& text, const QString& details) override
    {
        QMessageBox box(QMessageBox::Warning, kAppTitle, text, QMessageBox::Ok, parent);
        box.setInformativeText(details);
        box.exec();
    }
};

IMessageSeam* g_seam = nullptr;

} // namespace

IMessageSeam& RealMessages()
{
    static SystemMessages real;
    return real;
}

IMessageSeam& Messages() { return g_seam ? *g_seam : RealMessages(); }

// The seam is not owned here, so an installed one must outlive its use.
IMessageSeam* SetMessageSeam(IMessageSeam* seam) { return std::exchange(g_seam, seam); }

} // namespace pakuma

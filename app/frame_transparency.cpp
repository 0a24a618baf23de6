// The View menu's "Transparent Background": PNG saves get a transparent
// background, and the preview shows the picture over a checkerboard.
#include "app/main_frame.h"
#include "app/pakuma_view.h"
#include "app/profile.h"
#include "platform/codecs/image_format.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace pakuma {
namespace {

// The key under which AddRememberedToggle keeps the item's state between starts.
const QString kTransparentKey = QStringLiteral("View/Transparent Background");

// Only transparency is set; every other field keeps its ExportOptions default.
ExportOptions Background(bool transparent)
{
    ExportOptions options;
    options.transparent = transparent;
    return options;
}

} // namespace

void CMainFrame::AddTransparentBackgroundItem(QMenu* view)
{
    m_transparentAction = AddRememberedToggle(
        view, QCoreApplication::translate("Window", "&Transparent Background"), QStringLiteral("transparentBackgroundAction"),
        QCoreApplication::translate("Window", "Save %1 pictures with a transparent background").arg(FormatNames(FormatTrait::HoldsAlpha)),
        kTransparentKey);
    // The renderer is given the remembered state at once, so the first render already matches the
    // menu item.
    m_delivery.Apply([options = Background(m_transparentAction->isChecked())](CBoxRenderer& r) {
        r.SetExportOptions(options);
    });
    connect(m_transparentAction, &QAction::toggled, this, &CMainFrame::OnTransparentBackground);
}

void CMainFrame::OnTransparentBackground(bool on)
{
    // The picture already rendered is shown again in the new mode; no new render is asked for.
    m_delivery.Apply([options = Background(on)](CBoxRenderer& r) { r.SetExportOptions(options); });
    ShowPicture();
}

// False until the menu item has been made.
bool CMainFrame::TransparentBackground() const { return m_transparentAction && m_transparentAction->isChecked(); }

void CMainFrame::ShowPicture(const QImage& transparentCanvas)
{
    const bool transparent = TransparentBackground();
    // When transparency is off, the canvas passed in is ignored and the opaque m_canvas is shown.
    m_view->Show({transparent ? transparentCanvas : m_canvas, m_previewRatio, transparent});
}

void CMainFrame::ShowPicture()
{
    // Of the picture shown, which the settled renderer holds.
    ShowPicture(TransparentBackground() ? SettledRenderer().TransparentCanvas() : QImage());
}

} // namespace pakuma

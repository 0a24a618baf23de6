#include "app/main_frame.h"

#include "app/frame_controls.h"
#include "app/modal_seam.h"
#include "app/pakuma_view.h"
#include "app/profile.h"
#include "presets/preset_location.h"
#include "dialogs/program_icon.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QtMath>

#include <algorithm>
#include <chrono>

namespace pakuma {
namespace {

// How long closing waits for a read in hand before the program ends without it.
constexpr std::chrono::milliseconds kStuckAfter{800};
constexpr int kMinClientWidth = 760;
constexpr int kMinClientHeight = 570;
// Kept per user, not in presets: a preset describes a box, not how it is drawn.
const QString kSmoothEdgesKey = QStringLiteral("View/Smooth Edges");

} // namespace

CMainFrame::CMainFrame(std::optional<QString> exeFolder, FaceImageCache::Decoder decodeFace)
    : m_faces(std::move(decodeFace))
    , m_szExeFolder(exeFolder.value_or(GetExeFolder()))
{
    m_renderer.SetMessageSink(this);
    m_delivery.SetDetails([this](const QString& message) { return m_renderer.LoadFailureDetails(message); });
}

CMainFrame::~CMainFrame()
{
    // A render in hand is finished, since it uses the renderer; what it
    // sends back is dropped with the window. One whose read never ends
    // must not keep the program alive.
    if (!m_delivery.Stop(std::chrono::steady_clock::now() + kStuckAfter)) {
        m_leaveWhenStuck();
        m_delivery.WaitForJobs();
    }
    m_renderer.SetMessageSink(nullptr);
}

QString CMainFrame::GetExeFolder() { return ExecutableFolder(); }

bool CMainFrame::LoadFrame()
{
    setWindowTitle(kAppTitle);
    setWindowIcon(ProgramIcon());
    CreateMenus();
    return OnCreate() == 0;
}

int CMainFrame::OnCreate()
{
    m_view = new CPakumaView(this);
    setCentralWidget(m_view);
    CreatePanel();
    CreateView3DPanel();
    CreateStatusBar();
    SetTrackbarRanges();
    ConnectPanel();
    KeepMinimumClientSize();
    setAcceptDrops(true);
    TakeStartupFaces();
    InitPresetList();
    ShowPicture(QImage()); // the checkerboard, while Transparent Background is on
    OnUpdateSizeIndicator();
    return 0;
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QCoreApplication::translate("Window", "&File"));
    QAction* save = file->addAction(QCoreApplication::translate("Window", "&Save\tCtrl+S"), this, &CMainFrame::OnSaveImage);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setStatusTip(QCoreApplication::translate("Window", "Save the active document"));
    QAction* exportAll = file->addAction(QCoreApplication::translate("Window", "Export &Full Picture..."), this, &CMainFrame::OnExportFullPicture);
    exportAll->setObjectName(QStringLiteral("exportFullPictureAction"));
    exportAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    exportAll->setStatusTip(QCoreApplication::translate("Window", "Save the whole box picture, whatever the window's size"));
    file->addSeparator();
    QAction* exit = file->addAction(QCoreApplication::translate("Window", "E&xit"), this, &QWidget::close);
    exit->setStatusTip(QCoreApplication::translate("Window", "Quit the application; prompts to save documents"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)); // the standard key is unbound on some desktops

    QMenu* view = menuBar()->addMenu(QCoreApplication::translate("Window", "&View"));
    m_statusBarAction = view->addAction(QCoreApplication::translate("Window", "&Status Bar"));
    m_statusBarAction->setCheckable(true);
    m_statusBarAction->setChecked(true);
    m_statusBarAction->setStatusTip(QCoreApplication::translate("Window", "Show or hide the status bar"));
    connect(m_statusBarAction, &QAction::toggled, this, [this](bool on) { m_wndStatusBar->setVisible(on); });
    m_smoothEdgesAction = AddRememberedToggle(
        view, QCoreApplication::translate("Window", "S&mooth Edges"), QStringLiteral("smoothEdgesAction"),
        QCoreApplication::translate("Window", "Average the face images and smooth the box's slanted edges"), kSmoothEdgesKey);
    RenderOptions options = m_renderOptions;
    options.smooth = m_smoothEdgesAction->isChecked();
    UseRenderOptions(options);
    connect(m_smoothEdgesAction, &QAction::toggled, this, &CMainFrame::OnSmoothEdges);
    CreateTruePerspectiveAction(view);
    CreateLivePreviewAction(view);
    AddTransparentBackgroundItem(view);

    QMenu* help = menuBar()->addMenu(QCoreApplication::translate("Window", "&Help"));
    QAction* about = help->addAction(QCoreApplication::translate("Window", "&About Pakuma..."), this, [this] { Modal().ShowAbout(this); });
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setStatusTip(QCoreApplication::translate("Window", "Display program information, version number and copyright"));
}

// The preview and Save draw with these from the next render on.
void CMainFrame::UseRenderOptions(const RenderOptions& options)
{
    m_renderOptions = options;
    m_delivery.Apply([options](CBoxRenderer& r) { r.SetRenderOptions(options); });
}

void CMainFrame::OnSmoothEdges(bool on)
{
    RenderOptions options = m_renderOptions;
    options.smooth = on;
    UseRenderOptions(options);
    RenderBox(false, false, false, false, false);
}

void CMainFrame::CreatePanel()
{
    m_panel = new SettingsPanel;
    m_presets.SetList(m_panel->PresetList());
    m_wndDlgBar = new QDockWidget(this);
    m_wndDlgBar->setObjectName(QStringLiteral("settingsPanel"));
    m_wndDlgBar->setWidget(m_panel);
    m_wndDlgBar->setTitleBarWidget(new QWidget(m_wndDlgBar)); // no title bar
    m_wndDlgBar->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_wndDlgBar->setAllowedAreas(Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_wndDlgBar);
}

void CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = statusBar();
    m_sizePane = new QLabel(m_wndStatusBar);
    m_sizePane->setObjectName(QStringLiteral("pane129"));
    // As wide as "000 x 000 " in the status bar's font; wider text is cut.
    m_sizePane->setFixedWidth(QFontMetrics(m_wndStatusBar->font()).horizontalAdvance(QStringLiteral("000 x 000 ")));
    m_wndStatusBar->addPermanentWidget(m_sizePane);
    const auto ready = [this](const QString& message) {
        if (message.isEmpty())
            m_wndStatusBar->showMessage(QCoreApplication::translate("Window", "Ready"));
    };
    connect(m_wndStatusBar, &QStatusBar::messageChanged, this, ready);
    ready({});
}

void CMainFrame::SetTrackbarRanges()
{
    for (const BoxSetting& setting : kBoxSettings)
        if (!setting.IsSwitch())
            m_panel->Trackbar(setting.control)->SetRange(setting.minimum, setting.maximum, setting.TickInterval());
}

void CMainFrame::KeepMinimumClientSize()
{
    // The menu bar lies inside the Qt window but outside the client area.
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    // Taller where the docks need it: the 3D View's below the settings panel
    // must not squeeze the panel's controls out of sight.
    const QSize docks = minimumSizeHint();
    setMinimumSize(std::max(kMinClientWidth, docks.width()), std::max(kMinClientHeight + menuHeight, docks.height()));
}

QWidgetList CMainFrame::BusyWidgets() const { return {m_view, m_wndDlgBar, m_view3dDock}; }

// The core reports through here, in its English keys.
void CMainFrame::ShowMessage(const QString& text) { ShowMessage(ShownMessage(text), {}); }

// A message is shown also when the user would not wait for the renders.
void CMainFrame::ShowMessage(const QString& text, const QString& details)
{
    IModalSeam* modal = ModalAfterRenders();
    (modal ? *modal : Modal()).ShowMessage(this, text, details);
}

void CMainFrame::OnViewSized(int cx, int cy)
{
    m_nViewWidth = cx;
    m_nViewHeight = cy;
    // One canvas pixel per device pixel: on a 2x screen the picture shows at
    // its own size, sharp, like an image viewer at 100 %, not doubled.
    m_previewRatio = m_view ? m_view->devicePixelRatioF() : 1.0;
    m_delivery.Apply([w = qCeil(cx * m_previewRatio), h = qCeil(cy * m_previewRatio)](CBoxRenderer& r) {
        r.SetSize(w, h);
    });
    RenderBox(false, false, false, false, false);
}

void CMainFrame::ReportViewSize()
{
    const QSize size = m_view->size();
    if (size.width() != 0 || size.height() != 0)
        OnViewSized(size.width(), size.height());
}

void CMainFrame::SetImagePathsForTesting(const QString& left, const QString& right)
{
    m_faces.Path(id::kLeftThumb) = left;
    m_faces.Path(id::kRightThumb) = right;
    PushImagePaths();
}

void CMainFrame::OnUpdateSizeIndicator()
{
    const QSize size = m_boxSize;
    m_sizePane->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

} // namespace pakuma

#pragma once

#include "app/face_slots.h"
#include "app/faces/cached_face_renderer.h"
#include "app/live_follow.h"
#include "app/preset_panel.h"
#include "app/render_delivery.h"
#include "app/settings_panel.h"
#include "app/view3d_panel.h"
#include "presets/preset_store.h"
#include "render/box_params.h"
#include "render/box_renderer.h"
#include "render/message_sink.h"

#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QDockWidget;
class QLabel;
class QMenu;
class QStatusBar;

namespace pakuma {

class CPakumaView;
class IModalSeam;

// The one top-level window: it owns the settings panel, the status bar, the
// renderer, the face image paths, the current settings and the preset
// store; the preview view fills the rest.
class CMainFrame : public QMainWindow, public IMessageSink {
    Q_OBJECT
public:
    // exeFolder stands in for the executable's folder where tests need one,
    // decodeFace for how face files are decoded.
    explicit CMainFrame(std::optional<QString> exeFolder = std::nullopt, FaceImageCache::Decoder decodeFace = {});
    ~CMainFrame() override;

    // Builds menu, view, panel and status bar, then takes the starting
    // settings; false when the window could not be made.
    bool LoadFrame();
    // From now on the view's size reports reach the frame.
    void SetAsMainWindow() { m_isMainWindow = true; }
    bool IsMainWindow() const { return m_isMainWindow; }

    static QString GetExeFolder();

    // What closing does when a face's read has not ended a second later (a
    // stalled network file): the program ends at once, its settings are
    // written by then. Tests put their own.
    void SetLeaveWhenStuck(std::function<void()> leave) { m_leaveWhenStuck = std::move(leave); }

    // Face images named on the command line (one is the front, two are the
    // spine and the front), taken while the window is built.
    void SetStartupFaces(const QStringList& files) { m_startupFaces = files; }

    void OnViewSized(int cx, int cy);
    // Passes the view's present size on, as its own report would.
    void ReportViewSize();
    void ShowMessage(const QString& text) override;
    // With the file it is about and why beneath.
    void ShowMessage(const QString& text, const QString& details);

    // Returns once every render and thumbnail asked for so far is shown,
    // its messages too. The window keeps repainting meanwhile; the user's
    // input waits.
    void WaitForIdle();

    // For tests and the view.
    const BoxParams& Params() const { return m_params; }
    // The renderer once every render asked for has finished.
    CBoxRenderer& Renderer() { return SettledRenderer(); }
    SettingsPanel& Panel() const { return *m_panel; }
    View3DPanel& View3DControls() const { return *m_view3dPanel; }
    const View3DSettings& View3D() const { return m_view3d; }
    bool View3DOn() const { return m_view3dOn; }
    const QString& TopImage() const { return m_faces.Top(); }
    CPakumaView* View() const { return m_view; }
    QStatusBar* StatusBar() const { return m_wndStatusBar; }
    QLabel* SizePane() const { return m_sizePane; }
    QAction* StatusBarAction() const { return m_statusBarAction; }
    QAction* SmoothEdgesAction() const { return m_smoothEdgesAction; }
    QAction* TruePerspectiveAction() const { return m_truePerspectiveAction; }
    QAction* LivePreviewAction() const { return m_livePreviewAction; }
    qint64 LastRenderMs() const { return m_lastRenderMs; }
    QAction* TransparentBackgroundAction() const { return m_transparentAction; }
    QSize ViewSize() const { return {m_nViewWidth, m_nViewHeight}; }
    const FaceImageCache& FaceCache() const { return m_faces.Cache(); }
    void SetImagePathsForTesting(const QString& left, const QString& right);

protected:
    // A file dropped on a face's thumbnail sets that face; elsewhere on the
    // window one file sets the front, two the spine and the front.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int OnCreate();
    void CreateMenus();
    void UseRenderOptions(const RenderOptions& options);
    void OnSmoothEdges(bool on);
    void CreateTruePerspectiveAction(QMenu* view);
    void OnTruePerspective(bool on);
    void CreatePanel();
    void CreateStatusBar();
    void SetTrackbarRanges();
    void ConnectPanel();
    void KeepMinimumClientSize();

    // Renders on the pool; pictures and messages come back in order.
    void RenderNow(bool showBusy = true);
    RenderDelivery::Hooks DeliveryHooks();
    void ShowRender(const RenderResult& result);
    bool Busy() const;
    CBoxRenderer& SettledRenderer();
    // The modal seam, once the renders in hand have shown their messages;
    // none when the user cancelled a long wait for them.
    IModalSeam* ModalAfterRenders();

    // Keeping controls, settings and renderer in step.
    void RenderBox(bool applySwitches, bool applyBox, bool applyShadow, bool applyReflection,
                   bool warnIfNoImages);
    void OnTrackbarReleased(int trackbarId);
    void CreateLivePreviewAction(QMenu* view);
    void OnTrackbarDragged(int trackbarId, int position);
    // Live Preview is on, both faces are set and the last render was quick
    // enough for the picture to follow a dragged thumb.
    bool LivePreviewFollows() const;
    void FollowDrag(LiveFollow::Push push);
    void FollowWaitingDrag();
    void RenderGroup(SettingGroup group);
    void OnSwitchClicked(int checkBoxId);
    void OnUseShadow();
    void OnUseReflection();
    void UpdateEditBoxes();
    void ParamsToControls();

    // The 3D view.
    void CreateView3DPanel();
    View3DSettings View3DWithTop(View3DSettings settings) const;
    void PushView3D(const View3DSettings& settings);
    void OnView3DSwitch();
    void OnView3DSliderReleased(View3DSliderId slider);
    void OnView3DSliderDragged(View3DSliderId slider, int position);
    void OnSetTopImage();
    void EnableClassicShapeSliders(bool enable);
    // A preset's view (the classic one when it has none) on the 3D View's
    // controls; a view that cannot be used is named and left off. Renders
    // nothing: the caller's ParamsToControls does.
    void ViewToControls(const PresetView& view, const std::string& presetName);
    void TakeTopImage(const QString& file);

    // Presets.
    void InitPresetList();
    void SetDefaultParams();

    // Face images.
    void OnSetLeftImage();
    void OnSetRightImage();
    void OnSetFaceImage(int thumbnailId, int otherId);
    void PickFaceImage(int thumbnailId);
    bool AcceptFaceFile(int thumbnailId, const QString& file);
    void LoadThumbnailLater(int thumbnailId, const QString& file, bool fromWholeFace);
    void OnThumbnailLoaded(int thumbnailId, std::uint64_t request, const QImage& thumbnail);
    void PushImagePaths();
    void ClearThumbnail(int thumbnailId);
    // Where the wait cursor shows: the preview and the panel.
    QWidgetList BusyWidgets() const;
    QLabel* ThumbnailControl(int thumbnailId) const;
    void TakeStartupFaces();
    int ThumbnailAt(QPoint pos) const;
    bool CanDrop(const QStringList& files, QPoint pos) const;
    void DropFaceImages(const QStringList& files, int thumbnailId);

    // Preset commands.
    bool RunPresetCommand(const std::function<void()>& command);
    void OnApplyPreset();
    void OnDeletePreset();
    void OnSaveAsNewPreset();

    std::optional<QString> AskSavePath(const QString& defaultSuffix, int* jpegQuality = nullptr,
                                       int* pngCompression = nullptr);
    void OnSaveImage();
    void OnExportFullPicture();
    bool ExportFullPicture(const QString& path, int jpegQuality, PngCompression compression, QString& failure);
    void OnUpdateSizeIndicator();

    // Transparent background: PNG saves and the preview over a checkerboard.
    void AddTransparentBackgroundItem(QMenu* view);
    void OnTransparentBackground(bool on);
    bool TransparentBackground() const;
    // The picture in hand on the view, over a checkerboard when the
    // background is transparent; the first form waits for the renders.
    void ShowPicture();
    void ShowPicture(const QImage& transparentCanvas);

    QStatusBar* m_wndStatusBar = nullptr;
    QDockWidget* m_wndDlgBar = nullptr;
    FaceSlots m_faces; // the faces' files, thumbnails and decoded pictures
    // Touched by the worker's thread; this one reads it only when settled.
    CachedFaceRenderer m_renderer{m_faces.Cache()};
    RenderOptions m_renderOptions;
    BoxParams m_params;
    View3DSettings m_view3d; // its top image is the faces' top
    bool m_view3dOn = false;
    PresetPanel m_presets; // the preset file's store and the list of its names
    int m_nViewWidth = 0;
    int m_nViewHeight = 0;
    qreal m_previewRatio = 1.0; // device pixels per view pixel at the last size report
    QString m_szExeFolder;
    QStringList m_startupFaces;

    SettingsPanel* m_panel = nullptr;
    View3DPanel* m_view3dPanel = nullptr;
    QDockWidget* m_view3dDock = nullptr;
    CPakumaView* m_view = nullptr;
    QLabel* m_sizePane = nullptr;
    QAction* m_statusBarAction = nullptr;
    QAction* m_smoothEdgesAction = nullptr;
    QAction* m_truePerspectiveAction = nullptr;
    QAction* m_livePreviewAction = nullptr;
    // Live preview keeps up only with renders quicker than a screen refresh.
    qint64 m_lastRenderMs = 0;
    LiveFollow m_liveFollow;
    QAction* m_transparentAction = nullptr;
    bool m_isMainWindow = false;
    std::function<void()> m_leaveWhenStuck = [] { std::_Exit(0); };

    // The newest render that came back, on a white background.
    QImage m_canvas;
    QSize m_boxSize{0, 0};
    // Last, so that its renders and jobs end before the members they use go.
    RenderDelivery m_delivery{m_renderer, this, DeliveryHooks()};
};

} // namespace pakuma

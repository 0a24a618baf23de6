#pragma once

#include "platform/files/safe_write.h"
#include "platform/pixels/surface.h"

#include <QSize>
#include <QString>

#include <cstdint>

namespace pakuma {

// What a render came to: the picture drawn, or why it was not.
struct RenderOutcome {
    QString failure; // empty when the picture was drawn whole
    bool Drawn() const { return failure.isEmpty(); }
};

// Why a picture whose memory could not be had was not drawn or written.
QString NotEnoughMemory(std::int64_t width, std::int64_t height);

// An off-screen canvas with one surface, as large as the preview area.
class CImageCanvas {
public:
    CImageCanvas() = default;
    CImageCanvas(const CImageCanvas&) = delete;
    CImageCanvas& operator=(const CImageCanvas&) = delete;
    virtual ~CImageCanvas() = default;

    // Stores the canvas size for the next render; touches no surface.
    virtual void SetSize(int cx, int cy) = 0;
    // A render that could not have all the memory it needs draws nothing
    // and says so; Save then refuses to write until a render succeeds.
    virtual RenderOutcome Render() = 0;
    // Writes the whole canvas, format by extension; false before any render
    // or after a failed one.
    virtual bool Save(const QString& path);
    // Why the last Save failed, in the system's words where it gave them;
    // empty after one that succeeded.
    const QString& SaveFailure() const { return m_saveFailure; }
    virtual QSize GetSize() const { return {m_canvasWidth, m_canvasHeight}; }

    // The picture as last rendered; the preview copies it one to one.
    const Surface& Canvas() const { return m_canvasDC; }

protected:
    virtual void CreateSurfaces(bool first) = 0;
    // Keeps a save's outcome for SaveFailure and returns whether it wrote.
    bool Saved(const WriteResult& result);

    // The surface stands for both the device context and its bitmap.
    Surface m_canvasDC;
    bool m_noSurfaces = true;
    std::int32_t m_canvasWidth = 0;
    std::int32_t m_canvasHeight = 0;
    QString m_saveFailure;
    QString m_renderFailure; // of the last render
};

} // namespace pakuma

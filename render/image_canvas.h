#pragma once

#include "platform/safe_write.h"
#include "platform/surface.h"

#include <QSize>
#include <QString>

#include <cstdint>

namespace pakuma {

// An off-screen canvas with one surface, as large as the preview area.
class CImageCanvas {
public:
    CImageCanvas() = default;
    CImageCanvas(const CImageCanvas&) = delete;
    CImageCanvas& operator=(const CImageCanvas&) = delete;
    virtual ~CImageCanvas() = default;

    // Stores the canvas size for the next render; touches no surface.
    virtual void SetSize(int cx, int cy) = 0;
    virtual void Render() = 0;
    // Writes the whole canvas, format by extension; false before any render.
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
};

} // namespace pakuma

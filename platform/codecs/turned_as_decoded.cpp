#include "platform/codecs/turned_as_decoded.h"

#include "platform/pixels/split_work.h"
#include "platform/pixels/work_aside.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace pakuma {
namespace {

// Rows turned at a time: few enough to follow the decoder closely, enough
// that waking the turning thread costs nothing worth measuring.
constexpr int kChunkRows = 64;

// The rows decoded so far, shared by the decoding and the turning thread.
class Progress {
public:
    void Decoded(int rows)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_rows = rows;
        }
        m_changed.notify_all();
    }
    void Ended(bool whole, int height)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ended = true;
            m_whole = whole;
            if (whole)
                m_rows = height;
        }
        m_changed.notify_all();
    }
    // Waits until rows [0, end) are decoded; false when they never will be.
    bool WaitFor(int end)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_rows >= end || m_ended; });
        return m_rows >= end && (!m_ended || m_whole);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_rows = 0;
    bool m_ended = false;
    bool m_whole = false;
};

} // namespace

LoadProblem DecodeTurned(FaceDecoder& decoder, QImage& picture, const SrgbStep& step)
{
    const int height = picture.height();
    const int width = picture.width();
    if (!step.Changes() || std::int64_t{width} * height < kSharedWorkPixels) {
        const LoadProblem p = decoder.ReadPixels(&picture);
        if (p == LoadProblem::None)
            step.Rows(picture.bits(), picture.bytesPerLine(), width, 0, height);
        return p;
    }
    // The turning works on the rows' memory, never on the QImage, which the
    // decoder keeps using.
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    Progress progress;
    std::atomic<int> nextChunk{0};
    const auto turnChunks = [&] {
        for (;;) {
            const int first = nextChunk.fetch_add(1) * kChunkRows;
            if (first >= height)
                return;
            const int end = std::min(height, first + kChunkRows);
            if (!progress.WaitFor(end))
                return;
            step.Rows(bits, stride, width, first, end);
        }
    };
    const std::thread::id decoding = std::this_thread::get_id();
    // Where no second thread can be had, the work would run here, before
    // the decoding it waits for: it then does nothing, and this thread
    // turns every row once they are decoded.
    std::future<void> aside = StartAside([&] {
        if (std::this_thread::get_id() != decoding)
            turnChunks();
    });
    decoder.TellRowsDone([&](int rows) {
        if (rows % kChunkRows == 0)
            progress.Decoded(rows);
    });
    const LoadProblem p = decoder.ReadPixels(&picture);
    decoder.TellRowsDone({});
    progress.Ended(p == LoadProblem::None, height);
    if (p == LoadProblem::None)
        turnChunks();
    aside.get();
    return p;
}

} // namespace pakuma

#pragma once

#include <functional>
#include <utility>

namespace pakuma {

// The picture follows a dragged thumb at the pace renders allow: while a
// render is in hand, only the newest position waits, and it is drawn once
// that render is shown. However slow one render was, the next position is
// still drawn. Positions passed over are counted, so the window can say
// that it skips redraws.
class LiveFollow {
public:
    // Hands a position's settings to the renderer.
    using Push = std::function<void()>;

    // The push to run and render now, or an empty one when a render is in
    // hand and the position waits for it.
    Push Offer(Push push, bool rendering)
    {
        if (!rendering)
            return push;
        if (m_waiting)
            ++m_skipped;
        m_waiting = std::move(push);
        return {};
    }

    // Once the render in hand is shown: the position that waited, or an
    // empty push.
    Push TakeWaiting() { return std::exchange(m_waiting, Push()); }

    // Any other render drops the waiting position, which would undo it.
    void Drop() { m_waiting = nullptr; }

    // How many positions were passed over since the last call.
    int TakeSkipped() { return std::exchange(m_skipped, 0); }

private:
    Push m_waiting;
    int m_skipped = 0;
};

} // namespace pakuma

#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace pakuma {

// Shows the wait cursor over the given widgets for its lifetime, so every
// way out restores it. Only over them, not over the whole program: a
// message box raised meanwhile shows the normal arrow. Holders may nest;
// the cursor goes when the last one does.
class WaitCursor {
public:
    explicit WaitCursor(const QWidgetList& widgets)
    {
        for (QWidget* w : widgets) {
            const int depth = w->property(kDepth).toInt();
            if (depth == 0)
                w->setCursor(Qt::WaitCursor);
            w->setProperty(kDepth, depth + 1);
            m_widgets.emplace_back(w);
        }
    }
    ~WaitCursor()
    {
        for (const QPointer<QWidget>& w : m_widgets) {
            if (!w)
                continue; // closed meanwhile
            const int depth = w->property(kDepth).toInt() - 1;
            w->setProperty(kDepth, depth);
            if (depth == 0)
                w->unsetCursor();
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    static constexpr const char* kDepth = "pakumaWaitDepth";
    std::vector<QPointer<QWidget>> m_widgets;
};

} // namespace pakuma

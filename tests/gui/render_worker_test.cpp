// The window's render worker: renders in the order asked for, a render
// still waiting replaced by a newer one, settings changes kept in order.
#include "app/render_worker.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <mutex>
#include <vector>

namespace pakuma {
namespace {

// Notes the box height each render sees; the first render waits at a
// gate that the test opens, so that what happens meanwhile is certain.
class GatedRenderer : public CBoxRenderer {
public:
    RenderOutcome Render() override
    {
        if (heights.empty()) {
            entered.release();
            open.acquire();
        }
        heights.push_back(static_cast<int>(Layout().boxH));
        return CBoxRenderer::Render();
    }
    std::vector<int> heights;
    QSemaphore entered;
    QSemaphore open;
};

RenderWorker::Change Height(int totalHeight)
{
    return [totalHeight](CBoxRenderer& r) { r.SetBoxGeometry(totalHeight, totalHeight, totalHeight, 10, 10); };
}

struct Worker {
    Worker()
        : worker(renderer, pool, nullptr, [this](RenderResult r) {
            const std::lock_guard lock(mutex);
            generations.push_back(r.generation);
            boxHeights.push_back(r.boxSize.height());
        })
    {
        renderer.SetSize(50, 50);
    }
    GatedRenderer renderer;
    QThreadPool pool;
    std::mutex mutex;
    std::vector<std::uint64_t> generations;
    std::vector<int> boxHeights;
    RenderWorker worker;
};

} // namespace

class RenderWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void aWaitingRenderIsReplacedItsChangesStay();
    void aChangeWhileIdleAppliesAtOnce();
};

void RenderWorkerTest::aWaitingRenderIsReplacedItsChangesStay()
{
    Worker w;
    w.worker.Apply(Height(100));
    const std::uint64_t first = w.worker.Request(false);
    QVERIFY(w.renderer.entered.tryAcquire(1, 30000)); // the first render has begun
    w.worker.Apply(Height(200));
    const std::uint64_t second = w.worker.Request(false);
    w.worker.Apply(Height(300));
    const std::uint64_t third = w.worker.Request(false);
    w.worker.Apply(Height(400)); // asked for after the last render: applied after it
    QVERIFY(first < second && second < third);
    w.renderer.open.release();
    w.worker.WaitForIdle();
    QCOMPARE(w.renderer.heights, std::vector<int>({100, 300}));
    QCOMPARE(w.generations, std::vector<std::uint64_t>({first, third}));
    QCOMPARE(w.boxHeights, std::vector<int>({100, 300}));
    QCOMPARE(w.renderer.Layout().boxH, 400);
}

void RenderWorkerTest::aChangeWhileIdleAppliesAtOnce()
{
    Worker w;
    w.worker.Apply(Height(120));
    QCOMPARE(w.renderer.Layout().boxH, 120);
    QVERIFY(w.renderer.heights.empty());
}

} // namespace pakuma

QTEST_MAIN(pakuma::RenderWorkerTest)
#include "render_worker_test.moc"

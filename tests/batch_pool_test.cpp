// The batch's worker pool on its own: threads that cannot be started, and
// the faces a worker keeps between rows.
#include "cli/batch_pool.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <system_error>

namespace pakuma::cli {
namespace {

struct PoolRun {
    PoolRun()
    {
        spine = test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90));
        a = test::WriteImage(dir, QStringLiteral("a.png"), test::PatternImage(120, 180));
        b = test::WriteImage(dir, QStringLiteral("b.png"), test::PatternImage(100, 150));
    }

    BatchTask Task(const QString& front, int line) const
    {
        BatchTask task;
        task.request.leftPath = spine;
        task.request.rightPath = front;
        task.request.outputPath = dir.filePath(QStringLiteral("%1.png").arg(line));
        task.outcome.line = line;
        task.outcome.output = task.request.outputPath;
        return task;
    }

    // Adds the rows, closes and collects every outcome.
    std::vector<RowOutcome> RunAll(BatchPool& pool, const std::vector<QString>& fronts) const
    {
        int line = 2;
        for (const QString& front : fronts)
            pool.Add(Task(front, line++));
        pool.Close();
        std::vector<RowOutcome> outcomes;
        while (!pool.Done()) {
            for (RowOutcome& o : pool.TakeFinished(std::chrono::milliseconds(100)))
                outcomes.push_back(std::move(o));
        }
        return outcomes;
    }

    QTemporaryDir dir;
    QString spine, a, b;
};

struct StartCase {
    const char* name;
    int jobs;
    int startable; // threads the starter lets start before refusing
    int workers;
};

class PoolStart : public testing::TestWithParam<StartCase> {};

TEST_P(PoolStart, RowsRunOnTheThreadsThereAre)
{
    const PoolRun run;
    int started = 0;
    BatchPool pool([] { return false; }, [&](std::function<void()> work) {
        if (started >= GetParam().startable)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        ++started;
        return std::thread(std::move(work));
    });
    pool.SetJobs(GetParam().jobs);
    const std::vector<RowOutcome> outcomes = run.RunAll(pool, {run.a, run.b, run.a, run.b, run.a});
    ASSERT_EQ(outcomes.size(), 5u);
    for (const RowOutcome& o : outcomes) {
        EXPECT_TRUE(o.finished);
        EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        EXPECT_EQ(o.size, QSize(164, 290));
    }
    EXPECT_EQ(pool.Workers(), GetParam().workers);
    EXPECT_EQ(pool.StartFailure().isEmpty(), GetParam().startable >= GetParam().jobs);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolStart,
                         testing::Values(StartCase{"none_start", 3, 0, 0}, StartCase{"one_of_three", 3, 1, 1},
                                         StartCase{"all_start", 2, 5, 2}),
                         [](const testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

// A worker keeps a face only for a next row that uses the same file: the
// shared spine is decoded once, each front again when a row between used
// another one.
TEST(BatchPool, WorkerKeepsOnlyTheFacesItsNextRowUses)
{
    const PoolRun run;
    BatchPool pool([] { return false; });
    pool.SetJobs(1);
    const std::vector<RowOutcome> outcomes = run.RunAll(pool, {run.a, run.a, run.b, run.a});
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(pool.Decodes(), 1 + 3); // spine once; a, b, a
}

TEST(BatchPool, AbandonStartsNoFurtherRow)
{
    const PoolRun run;
    // The interrupt comes after a few rows' worth of questions, whatever the
    // machine's speed: each row asks at least three times (two faces, write).
    constexpr int kQuestionsBeforeStop = 12;
    std::atomic<int> asked{0};
    BatchPool pool([&] { return asked.fetch_add(1) >= kQuestionsBeforeStop; });
    pool.SetJobs(1);
    for (int line = 2; line < 40; ++line)
        pool.Add(run.Task(run.a, line));
    for (int waited = 0; asked.load() <= kQuestionsBeforeStop && waited < 10000; ++waited)
        QThread::msleep(1);
    const std::vector<RowOutcome> finished = pool.Abandon();
    // Every file written is a row handed back, and nothing else is left:
    // a row whose file was being written is waited for and reported.
    EXPECT_LT(finished.size(), 38u);
    const QStringList written = QDir(run.dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(written.size(), 3 + static_cast<qsizetype>(finished.size())) << written.join(u' ').toStdString();
}

} // namespace
} // namespace pakuma::cli

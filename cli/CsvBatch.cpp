#include "cli/CsvBatch.h"

#include "cli/CsvReport.h"
#include "cli/CsvRowSolver.h"
#include "cli/UsageError.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A block ends at this many rows or once this much input is read: large enough that the
// threads seldom meet, small enough that the blocks in flight stay a few megabytes.
constexpr qsizetype BlockRows = 1024;
constexpr qint64 BlockBytes = 256 * 1024;

// Rows read together and their output rows.
struct Block
{
    explicit Block(char delimiter)
        : records(BlockRows)
        , output(delimiter)
    {
    }

    std::vector<CsvRecord> records;
    qsizetype count = 0;
    CsvWriter output;
    int status = NoMessage;
};

bool readBlock(CsvReader &reader, Block &block)
{
    block.count = 0;
    const qint64 start = reader.bytesRead();
    while (block.count < BlockRows && reader.bytesRead() - start < BlockBytes
           && reader.next(block.records[size_t(block.count)]))
        ++block.count;
    return block.count > 0;
}

void solveBlock(CsvRowSolver &solver, Block &block)
{
    block.output.dropRows();
    block.status = NoMessage;
    for (qsizetype i = 0; i < block.count; ++i) {
        CsvRecord &record = block.records[size_t(i)];
        block.status = std::max(block.status, solver.solve(record, block.output));
        record.release();
    }
}

// Threads that solve the blocks handed to them, each with its own solver: up to `count`,
// started as blocks come, so that an input of a few blocks starts no more.
class Solvers
{
public:
    Solvers(int count, const CsvColumns &columns, const TCustomIniFile &settings,
            const ReportOptions &report)
        : count_(count)
        , separator_(DecimalSeparator())
        , columns_(columns)
        , settings_(settings)
        , report_(report)
    {
    }

    ~Solvers()
    {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
        for (std::thread &thread : threads_)
            thread.join();
    }

    Solvers(const Solvers &) = delete;
    Solvers &operator=(const Solvers &) = delete;

    std::future<void> solve(Block &block)
    {
        std::promise<void> done;
        std::future<void> future = done.get_future();
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back({ &block, std::move(done) });
        }
        if (threads_.size() < size_t(count_))
            start();
        ready_.notify_one();
        return future;
    }

private:
    struct Task
    {
        Block *block = nullptr;
        std::promise<void> done;
        explicit operator bool() const { return block; }
    };

    void start()
    {
        threads_.emplace_back([this] {
            const HeldDecimalSeparator held(separator_);
            CsvRowSolver solver(columns_, settings_, report_);
            while (Task task = nextTask()) {
                try {
                    solveBlock(solver, *task.block);
                    task.done.set_value();
                } catch (...) {
                    task.done.set_exception(std::current_exception());
                }
            }
        });
    }

    Task nextTask()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !tasks_.empty(); });
        if (tasks_.empty())
            return {};
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        return task;
    }

    const int count_;
    const QChar separator_;
    const CsvColumns &columns_;
    const TCustomIniFile &settings_;
    const ReportOptions &report_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

// Writes the blocks in the order they were read.
class BlockOutput
{
public:
    BlockOutput(QIODevice &output, const CsvBatchOptions &options)
        : output_(output)
        , options_(options)
    {
    }

    void write(const Block &block)
    {
        WriteOutput(output_, block.output.rows());
        status_ = std::max(status_, block.status);
        rows_ += block.count;
        if (options_.progress)
            options_.progress(rows_);
    }
    int status() const { return status_; }

private:
    QIODevice &output_;
    const CsvBatchOptions &options_;
    int status_ = NoMessage;
    qint64 rows_ = 0;
};

void solveInline(CsvReader &reader, CsvRowSolver &solver, BlockOutput &output, char delimiter)
{
    Block block(delimiter);
    while (readBlock(reader, block)) {
        solveBlock(solver, block);
        output.write(block);
    }
}

void solveOnThreads(CsvReader &reader, const CsvColumns &columns, const TCustomIniFile &settings,
                    BlockOutput &output, char delimiter, const CsvBatchOptions &options)
{
    // Up to two blocks a thread, one being solved while the other waits to be written, made
    // as the input needs them: the memory of the blocks grows with the jobs in use.
    std::vector<std::unique_ptr<Block>> blocks;
    std::deque<Block *> free;
    std::deque<std::pair<Block *, std::future<void>>> solving;
    // Declared after the blocks, so its threads end before the blocks go.
    Solvers solvers(options.jobs, columns, settings, options.report);
    const auto writeFirst = [&] {
        auto [block, done] = std::move(solving.front());
        solving.pop_front();
        done.get();
        output.write(*block);
        free.push_back(block);
    };
    for (;;) {
        if (free.empty() && blocks.size() < 2 * size_t(options.jobs)) {
            blocks.push_back(std::make_unique<Block>(delimiter));
            free.push_back(blocks.back().get());
        } else if (free.empty()) {
            writeFirst();
        }
        Block *block = free.front();
        if (!readBlock(reader, *block))
            break;
        free.pop_front();
        solving.emplace_back(block, solvers.solve(*block));
    }
    while (!solving.empty())
        writeFirst();
}

} // namespace

int SolveCsvBatch(CsvReader &reader, QIODevice &output, char delimiter,
                  const TCustomIniFile &settings, const CsvBatchOptions &options)
{
    CsvRecord header;
    if (!reader.nextHeader(header))
        throw UsageError(QStringLiteral("line 1: the header naming the columns is missing"));
    const CsvColumns columns(header, OutputColumns(options.report));
    // The locale cannot change while the batch runs: the separator is read once.
    const HeldDecimalSeparator held;
    CsvRowSolver solver(columns, settings, options.report);
    CsvWriter headerRow(delimiter);
    solver.writeHeader(headerRow);
    WriteOutput(output, headerRow.rows());

    BlockOutput blocks(output, options);
    if (options.jobs <= 1)
        solveInline(reader, solver, blocks, delimiter);
    else
        solveOnThreads(reader, columns, settings, blocks, delimiter, options);
    return blocks.status();
}

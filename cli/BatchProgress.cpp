#include "cli/BatchProgress.h"

#include <QByteArray>

#include <algorithm>

namespace {

constexpr qint64 IntervalMs = 100;

} // namespace

BatchProgress::BatchProgress(std::FILE *stream, const CsvReader &reader, qint64 inputSize)
    : stream_(stream)
    , reader_(reader)
    , inputSize_(inputSize)
{
    clock_.start();
}

BatchProgress::~BatchProgress()
{
    show();
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

void BatchProgress::update(qint64 rows)
{
    rows_ = rows;
    if (clock_.elapsed() - shownAt_ >= IntervalMs)
        show();
}

void BatchProgress::show()
{
    shownAt_ = clock_.elapsed();
    const qint64 perSecond = shownAt_ > 0 ? rows_ * 1000 / shownAt_ : 0;
    QByteArray line
        = QByteArray::number(rows_) + " rows, " + QByteArray::number(perSecond) + " rows/s";
    if (inputSize_ > 0)
        line += ", "
            + QByteArray::number(std::min<qint64>(100, reader_.bytesRead() * 100 / inputSize_))
            + "%";
    // Blanks over what a longer line before left.
    const int length = int(line.size());
    line += QByteArray(std::max(shownLength_ - length, 0), ' ');
    shownLength_ = length;
    std::fputc('\r', stream_);
    std::fwrite(line.constData(), 1, size_t(line.size()), stream_);
    std::fflush(stream_);
}

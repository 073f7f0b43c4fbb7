#pragma once

#include "cli/Csv.h"

#include <QElapsedTimer>

#include <cstdio>

// The progress of a CSV batch as one line on a stream, written over at most ten times a
// second: the rows done, the rows per second and, when the input's size is known, the
// percent of its bytes read. The last state stays, ended by a new line, when the object goes.
class BatchProgress
{
public:
    // `inputSize` 0 when unknown (a pipe).
    BatchProgress(std::FILE *stream, const CsvReader &reader, qint64 inputSize);
    ~BatchProgress();
    BatchProgress(const BatchProgress &) = delete;
    BatchProgress &operator=(const BatchProgress &) = delete;

    void update(qint64 rows);

private:
    void show();

    std::FILE *stream_;
    const CsvReader &reader_;
    qint64 inputSize_;
    QElapsedTimer clock_;
    qint64 shownAt_ = 0;
    qint64 rows_ = 0;
    int shownLength_ = 0;
};

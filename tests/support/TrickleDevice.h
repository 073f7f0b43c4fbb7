#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

// A device that hands out a few bytes at each read (one by default), as a slow pipe may:
// tokens, escaped quotes, line ends, UTF-8 sequences and the byte order mark then lie across
// the reader's blocks.
class TrickleDevice final : public QIODevice
{
public:
    explicit TrickleDevice(QByteArray data, qint64 chunk = 1)
        : data_(std::move(data))
        , chunk_(chunk)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 count = std::min({ max, chunk_, data_.size() - position_ });
        std::memcpy(out, data_.constData() + position_, size_t(count));
        position_ += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 chunk_;
    qint64 position_ = 0;
};

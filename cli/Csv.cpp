#include "cli/Csv.h"

#include "cli/UsageError.h"

#include <algorithm>

namespace {

// Reads and writes go to the devices in blocks of this size.
constexpr qsizetype BlockSize = 64 * 1024;

constexpr QByteArrayView ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

QByteArrayView CsvRecord::cell(qsizetype i) const
{
    const qsizetype start = i == 0 ? 0 : ends_[size_t(i - 1)];
    return QByteArrayView(bytes_).sliced(start, ends_[size_t(i)] - start);
}

void CsvRecord::release()
{
    if (bytes_.capacity() > CsvReader::CellLimit) {
        bytes_ = QByteArray();
        ends_ = {};
    }
}

void CsvRecord::clear()
{
    bytes_.resize(0);
    ends_.clear();
    cells_ = 0;
    cellStart_ = 0;
    error_.reset();
}

CsvReader::CsvReader(QIODevice &input, char delimiter)
    : input_(input)
    , delimiter_(static_cast<unsigned char>(delimiter))
    , buffer_(BlockSize, Qt::Uninitialized)
{
}

bool CsvReader::next(CsvRecord &record)
{
    record.clear();
    int c = peek();
    while (c == '\n' || c == '\r') {
        take();
        c = peek();
    }
    if (c == End)
        return false;
    record.line_ = line_;
    record_ = &record;
    for (;;) {
        if (peek() == '"')
            readQuoted(record);
        else
            readUnquoted(record);
        endCell(record);
        if (take() != delimiter_)
            break;
    }
    record_ = nullptr;
    return true;
}

void CsvReader::readUnquoted(CsvRecord &record)
{
    for (;;) {
        // Plain ASCII needs neither the UTF-8 check nor the line count: taken in runs.
        const qsizetype from = position_;
        while (continuations_ == 0 && position_ < filled_ && isPlain(buffer_[position_]))
            ++position_;
        if (position_ > from) {
            keep(record, buffer_.constData() + from, position_ - from);
            afterCr_ = false;
        }
        const int c = peek();
        if (c == delimiter_ || c == '\n' || c == '\r' || c == End)
            return;
        const char byte = char(take());
        keep(record, &byte, 1);
    }
}

bool CsvReader::isPlain(char byte) const
{
    return byte > 0 && byte != delimiter_ && byte != '\n' && byte != '\r';
}

void CsvReader::readQuoted(CsvRecord &record)
{
    const qint64 opened = line_;
    take();
    for (;;) {
        const int c = take();
        if (c == End) {
            refuse(opened, record.cells_, QStringLiteral("the quoted cell that starts here is not closed"));
            return;
        }
        if (c == '"') {
            if (peek() != '"')
                break;
            take();
        }
        const char byte = char(c);
        keep(record, &byte, 1);
    }
    const int c = peek();
    if (c != delimiter_ && c != '\n' && c != '\r' && c != End) {
        refuse(line_, record.cells_, QStringLiteral("text follows the closing quote of a cell"));
        readUnquoted(record);
    }
}

void CsvReader::keep(CsvRecord &record, const char *bytes, qsizetype size)
{
    if (record.error_)
        return;
    // Each cell end counts as a byte, so a line of delimiters alone is limited too.
    if (record.bytes_.size() + size + record.cells_ > LineLimit) {
        refuse(record.line_, -1,
               QStringLiteral("the line is longer than %1 bytes").arg(LineLimit));
    } else if (record.bytes_.size() + size - record.cellStart_ > CellLimit) {
        refuse(line_, record.cells_,
               QStringLiteral("the cell is longer than %1 bytes").arg(CellLimit));
    } else {
        record.bytes_.append(bytes, size);
    }
}

void CsvReader::endCell(CsvRecord &record)
{
    ++record.cells_;
    if (record.error_)
        return;
    if (record.bytes_.size() + record.cells_ > LineLimit) {
        refuse(record.line_, -1,
               QStringLiteral("the line is longer than %1 bytes").arg(LineLimit));
        return;
    }
    record.ends_.push_back(qint32(record.bytes_.size()));
    record.cellStart_ = record.bytes_.size();
}

bool CsvReader::fill()
{
    position_ = 0;
    filled_ = 0;
    qint64 got = 0;
    // The first block must be long enough to tell whether it starts with a byte order mark.
    do {
        got = input_.read(buffer_.data() + filled_, buffer_.size() - filled_);
        if (got < 0) {
            throw UsageError(QStringLiteral("line %1: cannot read the input: %2")
                                 .arg(line_)
                                 .arg(input_.errorString()));
        }
        filled_ += got;
    } while (!started_ && got > 0 && filled_ < ByteOrderMark.size());
    bytesRead_ += filled_;
    if (!started_ && QByteArrayView(buffer_).first(filled_).startsWith(ByteOrderMark))
        position_ = ByteOrderMark.size();
    started_ = true;
    if (filled_ == 0 && continuations_ > 0)
        refuse(line_, sequenceCell_, QStringLiteral("the input ends inside a UTF-8 byte sequence"));
    return filled_ > 0;
}

int CsvReader::peek()
{
    // A block may hold nothing but the byte order mark.
    while (position_ == filled_) {
        if (!fill())
            return End;
    }
    return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::take()
{
    const int c = peek();
    if (c == End)
        return End;
    ++position_;
    checkUtf8(static_cast<unsigned char>(c));
    // CR, LF and CRLF each end one line.
    if (c == '\r' || (c == '\n' && !afterCr_))
        ++line_;
    afterCr_ = c == '\r';
    return c;
}

void CsvReader::checkUtf8(unsigned char byte)
{
    if (continuations_ > 0) {
        if (byte < lowest_ || byte > highest_) {
            refuse(line_, sequenceCell_, QStringLiteral("a byte sequence that is not UTF-8"));
            return;
        }
        --continuations_;
        lowest_ = 0x80;
        highest_ = 0xBF;
        return;
    }
    if (byte < 0x80)
        return;
    sequenceCell_ = currentCell();
    // The lead byte fixes the length and, against overlong forms, surrogates and code
    // points above U+10FFFF, the range of the first continuation byte.
    if (byte >= 0xC2 && byte <= 0xDF) {
        continuations_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        continuations_ = 2;
        lowest_ = byte == 0xE0 ? 0xA0 : 0x80;
        highest_ = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        continuations_ = 3;
        lowest_ = byte == 0xF0 ? 0x90 : 0x80;
        highest_ = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        refuse(line_, currentCell(), QStringLiteral("a byte sequence that is not UTF-8"));
    }
}

qsizetype CsvReader::currentCell() const
{
    return record_ ? record_->cells_ : -1;
}

void CsvReader::refuse(qint64 line, qsizetype cell, const QString &reason)
{
    // The check starts afresh, so a broken sequence does not spill into the next record.
    continuations_ = 0;
    lowest_ = 0x80;
    highest_ = 0xBF;
    if (!record_ || record_->error_)
        return;
    record_->error_ = CsvReadError { line, cell, reason };
    record_->bytes_.resize(0);
    record_->ends_.clear();
}

CsvWriter::CsvWriter(char delimiter)
    : delimiter_(delimiter)
{
    pending_.reserve(2 * BlockSize);
}

void CsvWriter::startCell()
{
    if (!rowEmpty_)
        pending_.append(delimiter_);
    rowEmpty_ = false;
}

void CsvWriter::addCell(QByteArrayView utf8)
{
    startCell();
    // UTF-8 writes no other character with the bytes of these.
    const bool quoted = std::ranges::any_of(utf8, [this](char byte) {
        return byte == delimiter_ || byte == '"' || byte == '\r' || byte == '\n';
    });
    if (!quoted) {
        pending_.append(utf8);
        return;
    }
    pending_.append('"');
    for (const char byte : utf8) {
        if (byte == '"')
            pending_.append('"');
        pending_.append(byte);
    }
    pending_.append('"');
}

void CsvWriter::addCell(QStringView text)
{
    startCell();
    const bool quoted = std::ranges::any_of(text, [this](QChar c) {
        return c == QLatin1Char(delimiter_) || c == u'"' || c == u'\r' || c == u'\n';
    });
    if (!quoted) {
        appendUtf8(text);
        return;
    }
    pending_.append('"');
    qsizetype from = 0;
    for (qsizetype quote; (quote = text.indexOf(u'"', from)) >= 0; from = quote + 1) {
        appendUtf8(text.sliced(from, quote + 1 - from));
        pending_.append('"');
    }
    appendUtf8(text.sliced(from));
    pending_.append('"');
}

void CsvWriter::endRow()
{
    pending_.append('\n');
    rowStart_ = pending_.size();
    rowEmpty_ = true;
}

void CsvWriter::dropRows()
{
    pending_.remove(0, rowStart_);
    rowStart_ = 0;
}

void CsvWriter::appendUtf8(QStringView text)
{
    const qsizetype size = pending_.size();
    pending_.resize(size + encoder_.requiredSpace(text.size()));
    char *end = encoder_.appendToBuffer(pending_.data() + size, text);
    pending_.resize(end - pending_.constData());
}

void WriteOutput(QIODevice &output, QByteArrayView bytes)
{
    if (output.write(bytes.data(), bytes.size()) != bytes.size())
        throw UsageError(QStringLiteral("cannot write the output: %1").arg(output.errorString()));
}

#include "cli/Csv.h"

#include "cli/UsageError.h"

#include <algorithm>
#include <cstring>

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
            refuse(opened, record.cells_,
                   QStringLiteral("the quoted cell that starts here is not closed"));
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
        refuse(record.line_, -1, QStringLiteral("the line is longer than %1 bytes").arg(LineLimit));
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
        refuse(record.line_, -1, QStringLiteral("the line is longer than %1 bytes").arg(LineLimit));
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
    , pending_(2 * BlockSize, Qt::Uninitialized)
{
}

char *CsvWriter::room(qsizetype size)
{
    if (pending_.size() < used_ + size)
        pending_.resize(std::max(2 * pending_.size(), used_ + size));
    return pending_.data() + used_;
}

char *CsvWriter::startCell(qsizetype most)
{
    // Room for the delimiter, the quotes and every byte doubled.
    char *out = room(2 * most + 3);
    if (!rowEmpty_)
        *out++ = delimiter_;
    rowEmpty_ = false;
    return out;
}

bool CsvWriter::needsQuotes(char byte) const
{
    return byte == delimiter_ || byte == '"' || byte == '\r' || byte == '\n';
}

void CsvWriter::endCell(char *cellStart, char *end, bool quoted)
{
    if (quoted) {
        // Written plain first, as most cells are: now moved behind an opening quote with
        // their quotes doubled.
        const qsizetype quotes = std::count(cellStart, end, '"');
        char *from = end;
        end += quotes + 2;
        char *to = end;
        *--to = '"';
        while (from != cellStart) {
            *--to = *--from;
            if (*from == '"')
                *--to = '"';
        }
        *--to = '"';
    }
    used_ = end - pending_.constData();
}

void CsvWriter::addCell(QByteArrayView utf8)
{
    char *const start = startCell(utf8.size());
    char *out = start;
    bool quoted = false;
    // UTF-8 writes no other character with the bytes of these.
    for (const char byte : utf8) {
        quoted = quoted || needsQuotes(byte);
        *out++ = byte;
    }
    endCell(start, out, quoted);
}

void CsvWriter::addCell(QStringView text)
{
    // At most three bytes a UTF-16 unit.
    char *const start = startCell(3 * text.size());
    char *out = start;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i].unicode();
        if (unit < 0x80) {
            quoted = quoted || needsQuotes(char(unit));
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size()
                   && text[i + 1].isLowSurrogate()) {
            const char32_t point = QChar::surrogateToUcs4(char16_t(unit), text[++i].unicode());
            *out++ = char(0xF0 | (point >> 18));
            *out++ = char(0x80 | ((point >> 12) & 0x3F));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        } else {
            // A lone surrogate is written as the replacement character.
            const char32_t point
                = QChar::isSurrogate(unit) ? char32_t(QChar::ReplacementCharacter) : unit;
            *out++ = char(0xE0 | (point >> 12));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        }
    }
    endCell(start, out, quoted);
}

void CsvWriter::endRow()
{
    *room(1) = '\n';
    rowStart_ = ++used_;
    rowEmpty_ = true;
}

void CsvWriter::dropRows()
{
    std::memmove(pending_.data(), pending_.constData() + rowStart_, size_t(used_ - rowStart_));
    used_ -= rowStart_;
    rowStart_ = 0;
}

void WriteOutput(QIODevice &output, QByteArrayView bytes)
{
    if (output.write(bytes.data(), bytes.size()) != bytes.size())
        throw UsageError(QStringLiteral("cannot write the output: %1").arg(output.errorString()));
}

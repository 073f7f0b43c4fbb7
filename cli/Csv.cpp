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
    return QByteArrayView(bytes_.data() + start, ends_[size_t(i)] - start);
}

void CsvRecord::release()
{
    if (qsizetype(bytes_.capacity()) > CsvReader::CellLimit) {
        bytes_ = std::string();
        ends_ = {};
    }
}

void CsvRecord::clear()
{
    bytes_.clear();
    ends_.clear();
    cells_ = 0;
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
    // The LF of a CRLF that ended the last record.
    if (afterCr_ && peek() == '\n')
        take();
    if (peek() == End)
        return false;
    record.line_ = line_;
    record_ = &record;
    const bool quoted = peek() == '"';
    for (;;) {
        if (peek() == '"')
            readQuoted(record);
        else
            readUnquoted(record);
        endCell(record);
        if (stopsAt(record) || take() != delimiter_)
            break;
    }
    record_ = nullptr;
    const auto isBlank = [](char byte) { return byte == ' ' || byte == '\t'; };
    if (!quoted && record.cells_ == 1 && !record.error_
        && std::ranges::all_of(record.bytes_, isBlank))
        record.clear();
    return true;
}

bool CsvReader::nextHeader(CsvRecord &record)
{
    stopAtFault_ = true;
    bool read = false;
    while ((read = next(record)) && record.blank())
        ;
    stopAtFault_ = false;
    return read;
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
        if (stopsAt(record))
            return;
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
        if (stopsAt(record))
            return;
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
    const qsizetype kept = qsizetype(record.bytes_.size());
    // The cell under way starts where the last one ended.
    const qsizetype cellStart = record.ends_.empty() ? 0 : record.ends_.back();
    if (kept + size + record.cells_ > LineLimit) {
        refuse(record.line_, -1, QStringLiteral("the line is longer than %1 bytes").arg(LineLimit));
    } else if (kept + size - cellStart > CellLimit) {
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
    const qsizetype kept = qsizetype(record.bytes_.size());
    if (kept + record.cells_ > LineLimit) {
        refuse(record.line_, -1, QStringLiteral("the line is longer than %1 bytes").arg(LineLimit));
        return;
    }
    record.ends_.push_back(qint32(kept));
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
    // The cells read whole before the fault stay; a fault of the record as a whole keeps
    // every cell ended before it, which lie within the limit.
    std::vector<qint32> &ends = record_->ends_;
    if (cell >= 0 && cell < qsizetype(ends.size()))
        ends.resize(size_t(cell));
    record_->bytes_.resize(ends.empty() ? 0 : size_t(ends.back()));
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

template<typename Unit>
bool CsvWriter::needsQuotes(const Unit *begin, const Unit *end) const
{
    // Without branches in the loop: a cell is short, and one that needs quotes is rare.
    // The delimiter is ASCII, so no unit of a longer UTF-8 or UTF-16 sequence matches.
    const auto delimiter = Unit(static_cast<unsigned char>(delimiter_));
    bool quoted = false;
    for (const Unit *unit = begin; unit != end; ++unit) {
        const Unit u = *unit;
        quoted |= (u == delimiter) | (u == Unit('"')) | (u == Unit('\r')) | (u == Unit('\n'));
    }
    return quoted;
}

char *CsvWriter::startCell(qsizetype most, bool quoted)
{
    // Room for the delimiter and the two quotes.
    char *out = room(most + 3);
    if (!rowEmpty_)
        *out++ = delimiter_;
    rowEmpty_ = false;
    if (quoted)
        *out++ = '"';
    return out;
}

void CsvWriter::endCell(char *end, bool quoted)
{
    if (quoted)
        *end++ = '"';
    used_ = end - pending_.constData();
}

void CsvWriter::addCell(QByteArrayView utf8)
{
    const bool quoted = needsQuotes(utf8.begin(), utf8.end());
    char *out = startCell(2 * utf8.size(), quoted);
    // UTF-8 writes no other character with the bytes of a quote.
    for (const char byte : utf8) {
        *out++ = byte;
        if (byte == '"')
            *out++ = '"';
    }
    endCell(out, quoted);
}

void CsvWriter::addCell(QStringView text)
{
    const char16_t *unit = text.utf16();
    const char16_t *const end = unit + text.size();
    const bool quoted = needsQuotes(unit, end);
    // At most three bytes a UTF-16 unit, and two for a quote.
    char *out = startCell(3 * text.size(), quoted);
    while (unit != end) {
        const char32_t u = *unit++;
        if (u < 0x80) {
            *out++ = char(u);
            if (u == '"')
                *out++ = '"';
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && unit != end && QChar::isLowSurrogate(*unit)) {
            const char32_t point = QChar::surrogateToUcs4(char16_t(u), *unit++);
            *out++ = char(0xF0 | (point >> 18));
            *out++ = char(0x80 | ((point >> 12) & 0x3F));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        } else {
            // A lone surrogate is written as the replacement character.
            const char32_t point
                = QChar::isSurrogate(u) ? char32_t(QChar::ReplacementCharacter) : u;
            *out++ = char(0xE0 | (point >> 12));
            *out++ = char(0x80 | ((point >> 6) & 0x3F));
            *out++ = char(0x80 | (point & 0x3F));
        }
    }
    endCell(out, quoted);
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

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// Why a record could not be read, and where.
struct CsvReadError
{
    qint64 line;
    // The cell, counted from 0; -1 when the fault is the record's as a whole.
    qsizetype cell;
    QString reason;

    friend bool operator==(const CsvReadError &, const CsvReadError &) = default;
};

// One record of a CSV table: the line it starts on, the UTF-8 bytes of its cells, or the
// first fault that kept it from being read.
class CsvRecord
{
public:
    // The line it starts on, counted from 1.
    qint64 line() const { return line_; }
    const std::optional<CsvReadError> &error() const { return error_; }
    qsizetype size() const { return cells_; }
    // A line of nothing but blanks (spaces and tabs) or of nothing at all: it has no cells.
    bool blank() const { return cells_ == 0; }
    // The cells read whole: every cell of a record without a fault, the cells before its
    // fault otherwise (none for a line too long).
    qsizetype readCells() const { return qsizetype(ends_.size()); }
    // A cell read whole, i below readCells().
    QByteArrayView cell(qsizetype i) const;
    // Gives back the memory of a long record.
    void release();

private:
    friend class CsvReader;
    void clear();

    // A standard string: appended to a few times a cell, where it costs least.
    std::string bytes_;
    // Where each cell ends in bytes_; a record holds at most LineLimit bytes.
    std::vector<qint32> ends_;
    qsizetype cells_ = 0;
    qint64 line_ = 0;
    std::optional<CsvReadError> error_;
};

// Reads a CSV table record by record as RFC 4180 writes it, streaming, from a device that
// stays open while it reads. A line ends at LF, CRLF or CR. A cell that starts with a double
// quote is quoted: it ends at the next lone double quote, may hold the delimiter, CR and LF,
// and writes a double quote as two; the delimiter or the line end must follow it. Elsewhere
// a double quote is an ordinary character (`30°15'20"`). An empty line, or one of blanks
// alone, is a blank record of no cells. A byte order mark at the very start of the input is
// skipped; anywhere else its bytes are text.
//
// A record that breaks a rule is read to its end and carries its first fault, naming the
// line: a quoted cell not closed before the end (the rest of the input is that record),
// text after a closing quote, a byte sequence that is not UTF-8, a cell longer than
// CellLimit or a record longer than LineLimit bytes. Of such a record only the cells before
// the fault are kept, so memory stays within the limits whatever the input. A failed read
// raises UsageError.
class CsvReader
{
public:
    static constexpr qsizetype LineLimit = 1024 * 1024;
    static constexpr qsizetype CellLimit = 64 * 1024;

    CsvReader(QIODevice &input, char delimiter);

    // Reads the next record; false at the end of the input.
    bool next(CsvRecord &record);
    // Reads the header: the next record that is not blank. Nothing after a header with a
    // fault is of use, so the read stops at the fault, however long the line would go on.
    bool nextHeader(CsvRecord &record);
    // The bytes taken from the input so far.
    qint64 bytesRead() const { return bytesRead_; }

private:
    static constexpr int End = -1;

    // Reads the next block; false at the end of the input.
    bool fill();
    int peek();
    int take();
    // Whether the record's read ends here: at its fault, while reading a header.
    bool stopsAt(const CsvRecord &record) const { return stopAtFault_ && record.error_; }
    void readUnquoted(CsvRecord &record);
    void readQuoted(CsvRecord &record);
    void keep(CsvRecord &record, const char *bytes, qsizetype size);
    void endCell(CsvRecord &record);
    bool isPlain(char byte) const;
    void checkUtf8(unsigned char byte);
    qsizetype currentCell() const;
    void refuse(qint64 line, qsizetype cell, const QString &reason);

    QIODevice &input_;
    int delimiter_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    qsizetype filled_ = 0;
    qint64 bytesRead_ = 0;
    bool started_ = false;
    qint64 line_ = 1;
    bool afterCr_ = false;
    bool stopAtFault_ = false;
    // The record being read, for the faults found below take().
    CsvRecord *record_ = nullptr;
    // The UTF-8 sequence under way: the cell it started in, continuation bytes still due, and
    // the range of the next.
    qsizetype sequenceCell_ = -1;
    int continuations_ = 0;
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
};

// Formats a CSV table row by row into bytes: cells separated by the delimiter, rows ended by
// LF, a cell quoted (its double quotes doubled) when it holds the delimiter, a double quote,
// CR or LF. Cells come as UTF-8 or as text.
class CsvWriter
{
public:
    explicit CsvWriter(char delimiter);

    void addCell(QByteArrayView utf8);
    void addCell(QStringView text);
    void endRow();
    // The whole rows formatted so far.
    QByteArrayView rows() const { return QByteArrayView(pending_).first(rowStart_); }
    // Forgets the whole rows, keeping a row under way.
    void dropRows();

private:
    // Where `size` more bytes go.
    char *room(qsizetype size);
    // Whether a cell of these characters (bytes or UTF-16 units) is quoted.
    template<typename Unit>
    bool needsQuotes(const Unit *begin, const Unit *end) const;
    // Where a cell of at most `most` bytes, its quotes doubled, is written: behind its
    // delimiter and its opening quote.
    char *startCell(qsizetype most, bool quoted);
    void endCell(char *end, bool quoted);

    char delimiter_;
    // Bytes formatted are the first used_ of pending_, whole rows the first rowStart_.
    QByteArray pending_;
    qsizetype used_ = 0;
    qsizetype rowStart_ = 0;
    bool rowEmpty_ = true;
};

// Writes bytes to the output device; raises UsageError, saying why, when it refuses them.
void WriteOutput(QIODevice &output, QByteArrayView bytes);

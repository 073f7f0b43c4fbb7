#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringEncoder>

#include <vector>

// One record of a CSV table: the UTF-8 bytes of its cells.
class CsvRecord
{
public:
    qsizetype size() const { return qsizetype(ends_.size()); }
    QByteArrayView cell(qsizetype i) const;

private:
    friend class CsvReader;
    void clear();

    QByteArray bytes_;
    std::vector<qsizetype> ends_;
};

// Reads a CSV table record by record as RFC 4180 writes it, streaming, from a device that
// stays open while it reads. A line ends at LF, CRLF or CR. A cell that starts with a double
// quote is quoted: it ends at the next lone double quote, may hold the delimiter, CR and LF,
// and writes a double quote as two; the delimiter or the line end must follow it. Elsewhere
// a double quote is an ordinary character (`30°15'20"`). Empty lines are skipped, and so is
// a byte order mark at the start.
//
// Raises UsageError, naming the line, for a quoted cell not closed before the end, text
// after a closing quote, a byte sequence that is not UTF-8, and a failed read.
class CsvReader
{
public:
    CsvReader(QIODevice &input, char delimiter);

    // Reads the next record; false at the end of the input.
    bool next(CsvRecord &record);
    // The line on which the record last read starts, counted from 1.
    qint64 recordLine() const { return recordLine_; }

private:
    static constexpr int End = -1;

    // Reads the next block; false at the end of the input.
    bool fill();
    int peek();
    int take();
    void readUnquoted(CsvRecord &record);
    void readQuoted(CsvRecord &record);
    bool isPlain(char byte) const;
    void checkUtf8(unsigned char byte);
    [[noreturn]] void fail(qint64 line, const QString &reason) const;

    QIODevice &input_;
    int delimiter_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    qsizetype filled_ = 0;
    bool started_ = false;
    qint64 line_ = 1;
    bool afterCr_ = false;
    qint64 recordLine_ = 0;
    // The UTF-8 sequence under way: continuation bytes still due, and the range of the next.
    int continuations_ = 0;
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
};

// Writes a CSV table row by row to a device: cells separated by the delimiter, rows ended
// by LF, a cell quoted (its double quotes doubled) when it holds the delimiter, a double
// quote, CR or LF. Rows are gathered and written in blocks, only ever whole.
class CsvWriter
{
public:
    CsvWriter(QIODevice &output, char delimiter);

    void addCell(QStringView text);
    void endRow();
    // Writes every whole row not yet written; raises UsageError when the device refuses.
    void flush();

private:
    void appendUtf8(QStringView text);

    QIODevice &output_;
    char delimiter_;
    QStringEncoder encoder_ { QStringEncoder::Utf8 };
    QByteArray pending_;
    qsizetype rowStart_ = 0;
    bool rowEmpty_ = true;
};

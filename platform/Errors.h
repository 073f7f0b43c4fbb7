#pragma once

#include <QString>

#include <exception>

// The errors the run time raises. Each carries the message the last-resort handler
// shows; none of them is caught where it is raised.
class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : message_(std::move(message))
    {
    }
    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return "Planimar error"; }

private:
    QString message_;
};

// A text that is not a number.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Floating-point faults: an operation with no defined result, a division by zero,
// a result beyond the extended range.
class EInvalidOp : public Exception
{
public:
    EInvalidOp()
        : Exception(QStringLiteral("Invalid floating point operation"))
    {
    }
};

class EZeroDivide : public Exception
{
public:
    EZeroDivide()
        : Exception(QStringLiteral("Floating point division by zero"))
    {
    }
};

class EOverflow : public Exception
{
public:
    EOverflow()
        : Exception(QStringLiteral("Floating point overflow"))
    {
    }
};

// A settings file the system refused to write, named as the system writes paths (with
// backslashes on Windows).
class EWriteError : public Exception
{
public:
    explicit EWriteError(const QString &path);
};

// The text of the last-resort error box: the message, closed with a full stop.
QString LastResortText(const QString &message);

#pragma once

#include <QString>

#include <exception>

// The exit status of planimar-solve.
enum ExitStatus {
    NoMessage = 0,
    MessagesShown = 1,
    UsageFailure = 2,
};

// A command line or an input that planimar-solve refuses. Its message goes to the standard
// error and the program ends with UsageFailure; raised before anything of the refused
// part is written.
class UsageError : public std::exception
{
public:
    explicit UsageError(QString message)
        : message_(std::move(message))
    {
    }
    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return "planimar-solve usage error"; }

private:
    QString message_;
};

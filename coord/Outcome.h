#pragma once

#include <QString>

#include <optional>
#include <utility>

// What a coordinate computation gives: its solution, or the message that refuses the input,
// Russian and naming the cause, for the dialog's message box and the command line alike.
template<class Solution> class Outcome
{
public:
    Outcome(Solution solution)
        : solution_(std::move(solution))
    {
    }
    static Outcome refused(QString message) { return Outcome(std::move(message)); }

    explicit operator bool() const { return solution_.has_value(); }
    const Solution &operator*() const { return *solution_; }
    const Solution *operator->() const { return &*solution_; }
    // Empty when solved.
    const QString &refusal() const { return refusal_; }

private:
    explicit Outcome(QString message)
        : refusal_(std::move(message))
    {
    }

    std::optional<Solution> solution_;
    QString refusal_;
};

#pragma once

#include "platform/Errors.h"

// The exit status of planimar-solve.
enum ExitStatus {
    NoMessage = 0,
    MessagesShown = 1,
    UsageFailure = 2,
};

// A command line or an input that planimar-solve refuses. Its message goes to the standard
// error and the program ends with UsageFailure; raised before anything of the refused
// part is written.
class UsageError : public Exception
{
public:
    using Exception::Exception;
};

#pragma once

#include "cli/CommandLine.h"
#include "cli/ReportedTriangle.h"

#include <QByteArray>

// The triangle of a command line that solves one (Invocation::Mode::Solve): its fields
// entered in the order given, as the dialog's user would, and solved with the settings.
ReportedTriangle SolveInvocation(const Invocation &invocation, const TCustomIniFile &settings);

// What planimar-solve writes for that triangle: the JSON or the table, as asked.
QByteArray InvocationReport(const Invocation &invocation, const ReportedTriangle &triangle);

#include "cli/SolveInvocation.h"

#include "cli/FieldEntry.h"
#include "cli/SolutionReport.h"

ReportedTriangle SolveInvocation(const Invocation &invocation, const TCustomIniFile &settings)
{
    const auto enter = [&](HeadlessTriangleForm &form) {
        for (const FieldArgument &field : invocation.fields) {
            if (field.radian)
                EnterAngleValue(form, field.element, *field.radian, field.text);
            else
                EnterField(form, field.element, field.text);
        }
    };
    return ReportedTriangle(enter, settings, invocation.report);
}

QByteArray InvocationReport(const Invocation &invocation, const ReportedTriangle &triangle)
{
    return invocation.json ? SolutionJson(triangle, invocation.report)
                           : SolutionTable(triangle, invocation.report);
}

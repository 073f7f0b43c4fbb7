#include "cli/Calculate.h"

#include "platform/Errors.h"
#include "triangle/TriangleSolver.h"

void Calculate(HeadlessTriangleForm &form, const TCustomIniFile &settings)
{
    try {
        SolveTriangle(form, settings);
    } catch (const Exception &error) {
        form.recordEscapedError(error.message());
    }
}

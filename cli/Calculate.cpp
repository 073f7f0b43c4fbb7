#include "cli/Calculate.h"

#include "platform/Errors.h"
#include "triangle/TriangleSolver.h"

std::optional<TriangleSolution> Calculate(HeadlessTriangleForm &form,
                                          const TCustomIniFile &settings)
{
    try {
        return SolveTriangle(form, settings);
    } catch (const Exception &error) {
        form.recordEscapedError(error.message());
        return std::nullopt;
    }
}

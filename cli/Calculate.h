#pragma once

#include "platform/IniFile.h"
#include "triangle/HeadlessTriangleForm.h"
#include "triangle/TriangleSolver.h"

// What the triangle dialog's Calculate button does: the solve command on the form, an
// error escaping it recorded as the last-resort handler shows it. Gives what the solver
// found when it solved the triangle.
std::optional<TriangleSolution> Calculate(HeadlessTriangleForm &form,
                                          const TCustomIniFile &settings);

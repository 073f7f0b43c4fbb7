#pragma once

#include "platform/IniFile.h"
#include "triangle/HeadlessTriangleForm.h"

// What the triangle dialog's Calculate button does: the solve command on the form, an
// error escaping it recorded as the last-resort handler shows it.
void Calculate(HeadlessTriangleForm &form, const TCustomIniFile &settings);

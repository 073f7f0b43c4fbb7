#pragma once

#include "triangle/TriangleSolver.h"

// The other triangle of the ambiguous case. When `first` was solved by a case of two sides
// and an angle opposite one of them, solves `form`, which holds the same entries as the
// form `first` was solved on, with the obtuse supplement of the case's arcsin angle. That is
// a second triangle when every element comes out above 0, so the angle sum stays below 180°,
// and when it can be told apart from the first at the precision shown: an arcsin of 1, or of
// a hair less, gives one right triangle. Gives none otherwise; `form` then holds whatever the
// attempt left.
std::optional<TriangleSolution> SolveSecondTriangle(TriangleForm &form,
                                                    const TCustomIniFile &settings,
                                                    const TriangleSolution &first);

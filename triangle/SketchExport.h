#pragma once

#include "platform/RegularFile.h"
#include "triangle/TriangleForm.h"

#include <QSize>
#include <QString>

// The size of the triangle dialog's paint box, in which the sketch is drawn.
inline constexpr QSize SketchBoxSize(169, 129);

// Writes the sketch of the triangle as the dialog's paint box shows it, every pixel of the
// box enlarged to `scale` x `scale`: the button-face background, the red outline and the
// letters in the form font. A path ending in ".svg" gets an SVG picture, one ending in
// ".png" a PNG image (case ignored). The file is written as WriteRegularFile writes one: whole
// or not at all, and never over anything but a regular file or through another user's link.
// Needs a QGuiApplication, which may run on the offscreen platform.
//
// Gives why the file could not be written, nothing when it was.
FileRefusal WriteSketchFile(const SketchValues &values, int scale, const QString &path);

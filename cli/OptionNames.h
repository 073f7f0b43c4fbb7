#pragma once

#include <QString>

// The names of planimar-solve's options, which the triangle's command line and the tasks'
// both read.
namespace OptionName {

inline const QString Help = QStringLiteral("--help");
inline const QString ShortHelp = QStringLiteral("-h");
inline const QString Version = QStringLiteral("--version");
inline const QString Json = QStringLiteral("--json");
inline const QString Csv = QStringLiteral("--csv");
inline const QString Delimiter = QStringLiteral("--delimiter");
inline const QString Jobs = QStringLiteral("--jobs");
inline const QString Progress = QStringLiteral("--progress");
inline const QString AngleUnitOption = QStringLiteral("--angle-unit");
inline const QString Second = QStringLiteral("--second");
inline const QString Extras = QStringLiteral("--extras");
inline const QString SigmaAngle = QStringLiteral("--sigma-angle");
inline const QString SigmaSide = QStringLiteral("--sigma-side");
inline const QString Sketch = QStringLiteral("--sketch");
inline const QString SketchScale = QStringLiteral("--sketch-scale");
inline const QString SigmaXy = QStringLiteral("--sigma-xy");

} // namespace OptionName

#pragma once

#include "platform/Extended.h"
#include "platform/MessageBox.h"

#include <QString>

// The six elements of a triangle, side a lying opposite angle A, b opposite B, c opposite C.
enum Element { A, B, C, a, b, c };

inline bool isAngle(Element e)
{
    return e <= C;
}

// The result labels of the triangle dialog.
enum class Result { AngleSum, Area, Perimeter };

// Two sides and the angle between them, from which the sketch draws the triangle.
struct SketchValues
{
    double sideC;
    double sideB;
    double angleA;
};

// The sketch values of a cleared dialog: the equilateral triangle with sides of 10.
SketchValues DefaultSketch();

// What the solve command needs of the triangle dialog: the three angle fields (read by
// their Radian, written through their text), the three side fields, the result labels,
// the message box, the sketch values and a repaint.
class TriangleForm
{
public:
    // The Radian of the field of an angle.
    virtual Extended angleRadian(Element angle) const = 0;
    virtual QString sideText(Element side) const = 0;
    // Writes an angle field's text; its change step runs before this returns.
    virtual void setAngleText(Element angle, const QString &text) = 0;
    virtual void setSideText(Element side, const QString &text) = 0;
    virtual void setResultText(Result result, const QString &text) = 0;
    // The same from a text held elsewhere, which the solve command writes in place. A form
    // that keeps its texts in strings of its own copies it into them; by default it is made a
    // string of its own.
    virtual void writeAngleText(Element angle, QStringView text)
    {
        setAngleText(angle, text.toString());
    }
    virtual void writeSideText(Element side, QStringView text)
    {
        setSideText(side, text.toString());
    }
    virtual void writeResultText(Result result, QStringView text)
    {
        setResultText(result, text.toString());
    }
    // A modal message box with an OK button; returns when it is closed.
    virtual void showMessage(MessageKind kind, const QString &text) = 0;
    virtual SketchValues &sketch() = 0;
    // Invalidates and updates the whole dialog at once, so the sketch is redrawn.
    virtual void redraw() = 0;

protected:
    ~TriangleForm() = default;
};

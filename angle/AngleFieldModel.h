#pragma once

#include "angle/DmsParse.h"

#include <QString>

#include <functional>

// An angle field without a widget: the edit text, MaxAngle and Radian of an angle field
// and its change step, with the same nested re-parse as the field on screen. The
// command-line front end fills its triangle with these.
class AngleFieldModel final : public DmsField
{
public:
    using ErrorSink = std::function<void(const QString &)>;

    explicit AngleFieldModel(ErrorSink showError, int maxAngle = 360);

    const QString &editText() const { return editText_; }
    Extended radian() const { return radian_; }
    int maxAngle() const override { return maxAngle_; }

    // Lays the text onto the mask and writes it; the empty text clears the field.
    void setText(QStringView text);
    // The state of a new field, set directly: no change step runs.
    void reset();
    // Raises std::invalid_argument, changing nothing, for a text of other than 12
    // characters.
    void setEditText(const QString &editText) override;
    void showError(const QString &message) override;

private:
    // Writes an edit text and runs the change step, unless the field holds it already.
    void write(QStringView editText);
    void change();

    ErrorSink showError_;
    int maxAngle_;
    QString editText_;
    Extended radian_ = 0;
};

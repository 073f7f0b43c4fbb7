#pragma once

#include "angle/DmsParse.h"
#include "platform/CustomMaskEdit.h"

// The field in which an angle is typed as degrees, minutes and seconds. Every change of its
// text, typed or written, is parsed at once: Radian takes the angle in radians, or 0 when the
// text is refused; a group beyond its limit is reported in an error box and blanked, and the
// caret goes back to it. "," and "." jump to the minutes or the seconds. A pasted angle may be
// written in any form that AngleFieldText reads. Screen readers read the groups that hold
// digits, without the blanks: 45° 30' 15".
//
// Forms place it as a promoted widget; MaxAngle is set there as a property.
class TAngleMaskEdit : public TCustomMaskEdit, public DmsField
{
    Q_OBJECT
    Q_PROPERTY(Extended Radian READ Radian)
    Q_PROPERTY(int MaxAngle READ maxAngle WRITE setMaxAngle)

public:
    explicit TAngleMaskEdit(QWidget *parent = nullptr);

    // The angle of the text in radians; 0 when nothing valid is entered.
    Extended Radian() const { return radian_; }
    // The largest angle accepted, in whole degrees; it also limits the degree group.
    int maxAngle() const override { return maxAngle_; }
    void setMaxAngle(int maxAngle) { maxAngle_ = maxAngle; }

    void setEditText(const QString &editText) override { TCustomMaskEdit::setEditText(editText); }

protected:
    std::optional<QString> pastedEditText(const QString &text) const override;
    QString spokenText() const override;
    void keyPress(QChar &key) override;
    void change() override;

private:
    void showError(const QString &message) override;

    Extended radian_ = 0;
    int maxAngle_ = 360;
};

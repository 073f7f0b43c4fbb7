/*
 * Keeps the dialog's state in plain members: angle fields, angles given in another unit, side and
 * result texts, the sketch values, and each message appended in the order shown. An angle given by
 * enterAngle overrides its field's radians until the field's text is written again.
 */
#include "triangle/HeadlessTriangleForm.h"

#include "platform/Errors.h"
#include "text/ValueText.h"

namespace {

constexpr int TriangleMaxAngle = 180;

} // namespace

HeadlessTriangleForm::HeadlessTriangleForm()
{
    // Each field's error callback captures this form, so the form must stay where it was made.
    for (auto &field : angles_) {
        field = std::make_unique<AngleFieldModel>(
            [this](const QString &text) { showMessage(MessageKind::Error, text); },
            TriangleMaxAngle);
    }
}

void HeadlessTriangleForm::clear()
{
    for (auto &field : angles_)
        field->setText(QString());
    entered_ = {};
    sides_ = {};
    results_ = {};
    sketch_ = DefaultSketch();
}

void HeadlessTriangleForm::reset()
{
    for (auto &field : angles_)
        field->reset();
    entered_ = {};
    // Emptied, their room kept for the next row's texts.
    for (QString &side : sides_)
        side.truncate(0);
    for (QString &result : results_)
        result.truncate(0);
    messages_.clear();
    sketch_ = DefaultSketch();
}

void HeadlessTriangleForm::recordEscapedError(const QString &message)
{
    // Recorded as an ordinary error message, after anything already in messages_.
    showMessage(MessageKind::Error, LastResortText(message));
}

void HeadlessTriangleForm::setAngleText(Element angle, const QString &text)
{
    writeAngleText(angle, text);
}

void HeadlessTriangleForm::enterAngle(Element angle, Extended radian, const QString &text)
{
    entered_[angle] = EnteredAngle { radian, text };
}

const QString *HeadlessTriangleForm::enteredAngleText(Element angle) const
{
    return entered_[angle] ? &entered_[angle]->text : nullptr;
}

void HeadlessTriangleForm::setSideText(Element side, const QString &text)
{
    // Copied rather than shared, so the rounded side written back fits in the same room.
    writeSideText(side, text);
}

void HeadlessTriangleForm::writeAngleText(Element angle, QStringView text)
{
    // Dropped first, so angleRadian falls back to the field's own radians once its text is set.
    entered_[angle].reset();
    angles_[angle]->setText(text);
}

void HeadlessTriangleForm::writeSideText(Element side, QStringView text)
{
    // Sides start at a in Element, so side - a indexes sides_ from 0.
    CopyText(sides_[side - a], text);
}

void HeadlessTriangleForm::writeResultText(Result result, QStringView text)
{
    CopyText(results_[int(result)], text);
}

Extended HeadlessTriangleForm::angleRadian(Element angle) const
{
    // An entered angle takes precedence over the field's radians.
    return entered_[angle] ? entered_[angle]->radian : angles_[angle]->radian();
}

QString HeadlessTriangleForm::sideText(Element side) const
{
    return sides_[side - a];
}

void HeadlessTriangleForm::setResultText(Result result, const QString &text)
{
    // Assigned rather than copied through CopyText, so the string need not keep its room.
    results_[int(result)] = text;
}

void HeadlessTriangleForm::showMessage(MessageKind kind, const QString &text)
{
    messages_.append({ kind, text });
}

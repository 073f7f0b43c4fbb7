#pragma once

#include "angle/AngleFieldModel.h"
#include "triangle/TriangleForm.h"

#include <QList>

#include <array>
#include <memory>
#include <optional>

struct Message
{
    MessageKind kind;
    QString text;

    friend bool operator==(const Message &, const Message &) = default;
};

// The triangle dialog without widgets: three angle fields limited to 180°, three side
// texts, the three result texts and the sketch values, with every message box recorded
// in order instead of shown. The command-line front end solves on it.
class HeadlessTriangleForm final : public TriangleForm
{
public:
    HeadlessTriangleForm();
    // Its angle fields report their messages into it, so it stays where it was made.
    Q_DISABLE_COPY_MOVE(HeadlessTriangleForm)

    // What Clear does in the dialog: blank angle fields, empty sides and results, the
    // default sketch.
    void clear();
    // The state of a new form, messages included, so one form can solve row after row. Set
    // directly rather than through Clear: after a refused angle the field's Radian is 0
    // while its blanked text may read as another angle, so a clear through the change step
    // could leave a field that a new form would not have.
    void reset();

    const AngleFieldModel &angleField(Element angle) const { return *angles_[angle]; }
    const QString &resultText(Result result) const { return results_[int(result)]; }
    const QList<Message> &messages() const { return messages_; }
    const SketchValues &sketchValues() const { return sketch_; }
    // Records an error that escaped the solve command, as the last-resort box shows it.
    void recordEscapedError(const QString &message);

    // Sets an angle field's text as typed into the dialog; its change step runs.
    void setAngleText(Element angle, const QString &text) override;
    // Gives an angle by its value in another unit than the field's: the field is passed by,
    // its radians are the angle's Radian and `text` what the angle was given as, until the
    // field's text is set.
    void enterAngle(Element angle, Extended radian, const QString &text);
    // The text of an angle given by enterAngle; none for an angle of the field.
    const QString *enteredAngleText(Element angle) const;
    void setSideText(Element side, const QString &text) override;
    // Copied into the form's own strings, which keep their room from row to row.
    void writeAngleText(Element angle, QStringView text) override;
    void writeSideText(Element side, QStringView text) override;
    void writeResultText(Result result, QStringView text) override;

    Extended angleRadian(Element angle) const override;
    QString sideText(Element side) const override;
    void setResultText(Result result, const QString &text) override;
    void showMessage(MessageKind kind, const QString &text) override;
    SketchValues &sketch() override { return sketch_; }
    void redraw() override { }

private:
    struct EnteredAngle
    {
        Extended radian;
        QString text;
    };

    std::array<std::unique_ptr<AngleFieldModel>, 3> angles_;
    std::array<std::optional<EnteredAngle>, 3> entered_;
    std::array<QString, 3> sides_;
    std::array<QString, 3> results_;
    QList<Message> messages_;
    SketchValues sketch_ = DefaultSketch();
};

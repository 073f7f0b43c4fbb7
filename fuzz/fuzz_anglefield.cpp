// The angle field: any sequence of keys, pastes, program writes (any text, or the DMS text
// of an angle as the solver writes it), clears and caret moves, the keys and pastes going
// through the masked edit engine as in the field on screen, every change through the
// field's change step.
//  - The edit text has 12 characters with the literals in place.
//  - Radian lies within 0 .. MaxAngle degrees.
//  - The text shown always parses without a message, and Radian is its angle, or 0 after a
//    change that showed a message.
//  - Each change shows at most three messages, each one of the field's own.

#include "EditText.h"
#include "Property.h"
#include "angle/AngleFieldModel.h"
#include "platform/MaskEngine.h"
#include "platform/Real.h"
#include "text/DmsText.h"

#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

namespace {

enum Operation { Key, EraseBackward, EraseForward, Paste, Write, WriteAngle, Clear, Caret };
constexpr int LastOperation = Caret;

// A field that only parses: the text shown must need no message and no rewrite.
class ParseProbe final : public DmsField
{
public:
    explicit ParseProbe(int maxAngle)
        : maxAngle_(maxAngle)
    {
    }
    int maxAngle() const override { return maxAngle_; }
    void showError(const QString &) override { Require(false, "the text shown parses"); }
    void setEditText(const QString &) override { Require(false, "the text shown parses"); }

private:
    int maxAngle_;
};

// The angle field of the dialog without its widget: the engine edits, the model parses.
class Field
{
public:
    explicit Field(int maxAngle)
        : model_([this](const QString &message) { messages_.append(message); }, maxAngle)
    {
    }

    const QString &text() const { return model_.editText(); }
    Extended radian() const { return model_.radian(); }
    const QStringList &messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }

    void run(Operation operation, FuzzedDataProvider &input)
    {
        switch (operation) {
        case Key: {
            const QChar key(input.ConsumeIntegral<char>());
            // The field's key-press step: a decimal separator jumps to the next group.
            if (key == u',' || key == u'.')
                engine_.placeCaret(engine_.selectionStart() < 5 ? 5 : 9);
            else
                edited(engine_.type(key));
            break;
        }
        case EraseBackward:
            edited(engine_.eraseBackward());
            break;
        case EraseForward:
            edited(engine_.eraseForward());
            break;
        case Paste:
            edited(engine_.paste(QString::fromStdString(input.ConsumeRandomLengthString(16))));
            break;
        case Write:
            written([&] {
                model_.setText(QString::fromStdString(input.ConsumeRandomLengthString(16)));
            });
            break;
        case WriteAngle: {
            const Extended angle = input.ConsumeFloatingPointInRange<Extended>(0, 17.4L);
            written([&] { model_.setText(RadToDMS(angle)); });
            break;
        }
        case Clear:
            written([&] { model_.setText(QString()); });
            break;
        case Caret:
            moveCaret(input);
            break;
        }
    }

private:
    // A change made in the engine goes to the field's change step, which may write the text
    // back; the engine then shows what the field holds.
    void edited(bool changed)
    {
        if (changed)
            written([&] { model_.setEditText(engine_.text()); });
    }

    template<typename Write> void written(Write write)
    {
        write();
        engine_.setText(model_.editText());
    }

    void moveCaret(FuzzedDataProvider &input)
    {
        const qsizetype position = input.ConsumeIntegralInRange<qsizetype>(0, 12);
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            engine_.placeCaret(position);
            break;
        case 1:
            engine_.select(position, input.ConsumeIntegralInRange<qsizetype>(0, 12));
            break;
        case 2:
            engine_.selectAll();
            break;
        case 3:
            engine_.moveLeft();
            break;
        case 4:
            engine_.moveRight();
            break;
        case 5:
            engine_.moveHome();
            break;
        case 6:
            engine_.moveEnd();
            break;
        }
    }

    QStringList messages_;
    AngleFieldModel model_;
    MaskEngine engine_ { AngleEditMask() };
};

bool isFieldMessage(const QString &message, int maxAngle)
{
    return message == QStringLiteral("Значение угла более %1°!").arg(maxAngle)
        || message == QStringLiteral("Значение минут более 59!")
        || message == QStringLiteral("Значение секунд более 60!");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int maxAngle = input.ConsumeBool() ? 180 : input.ConsumeIntegralInRange(0, 999);
    const Extended largest = (Real(maxAngle) * Pi / 180).value();
    Field field(maxAngle);
    Extended expected = 0;
    while (input.remaining_bytes() > 0) {
        const QString before = field.text();
        field.clearMessages();
        field.run(Operation(input.ConsumeIntegralInRange(0, LastOperation)), input);

        Require(FitsMask(AngleEditMask(), field.text()), "the edit text fits the mask");
        Require(field.messages().size() <= 3, "a change shows at most three messages");
        for (const QString &message : field.messages())
            Require(isFieldMessage(message, maxAngle), "every message is the field's own");
        ParseProbe probe(maxAngle);
        const Extended shown = DMSToRad(probe, field.text());
        if (!field.messages().isEmpty())
            expected = 0;
        else if (field.text() != before)
            expected = shown;
        Require(field.radian() == expected, "Radian is the angle shown, or 0 after a message");
        Require(field.radian() >= 0 && field.radian() <= largest, "Radian lies within MaxAngle");
    }
    return 0;
}

// The angle field on screen: any sequence of keys (characters, erasing, the caret keys with
// and without Shift, select all, cut, Escape), pastes of any text, and program writes (any
// text, the DMS text of an angle, the empty text), under any MaxAngle.
//  - The edit text has 12 characters with the literals in place.
//  - Radian lies within 0 .. MaxAngle degrees.
//  - The text shown always parses without a message, and Radian is its angle, or 0 after a
//    change that showed a message.
//  - Each change shows at most three messages, each one of the field's own.
//  - A paste follows the safe rule, checked against a twin field given what the rule says:
//    digits alone are laid from the caret when they all find a digit position and the result
//    is judged once, as a write of it would be; a text that AngleFieldText reads as a whole
//    angle is written as that edit text (the caret first moved to the end); anything else is
//    refused whole, running no change step.
//  - A program write changes the field as it changes the command line's field model.

#include "EditText.h"
#include "Property.h"
#include "angle/AngleFieldModel.h"
#include "angle/AngleMaskEditUnit.h"
#include "angle/AngleText.h"
#include "platform/MaskEngine.h"
#include "platform/MessageBox.h"
#include "platform/Real.h"
#include "text/DmsText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

enum Operation {
    Character,
    Backspace,
    Delete,
    CaretKey,
    SelectAll,
    Cut,
    Escape,
    Paste,
    Write,
    WriteAngle,
    Clear,
    LastOperation = Clear
};

constexpr Qt::Key CaretKeys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End };

struct Shown
{
    const QWidget *field;
    QString text;
};
std::vector<Shown> shown;

// The messages the field showed, from the first one given on.
QStringList messagesOf(const QWidget *field, size_t first = 0)
{
    QStringList texts;
    for (size_t i = first; i < shown.size(); ++i) {
        if (shown[i].field == field)
            texts.append(shown[i].text);
    }
    return texts;
}

bool isFieldMessage(const QString &message, int maxAngle)
{
    return message == QStringLiteral("Значение угла более %1°!").arg(maxAngle)
        || message == QStringLiteral("Значение минут более 59!")
        || message == QStringLiteral("Значение секунд более 60!");
}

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

// The angle field of the dialog, counting its change steps and checking the field after
// each key and write, which change the text in one change step at most.
class Field final : public TAngleMaskEdit
{
public:
    explicit Field(int maxAngle)
        : largest_((Real(maxAngle) * Pi / 180).value())
    {
        setMaxAngle(maxAngle);
        connect(this, &TCustomMaskEdit::changed, [this] { ++changes; });
    }

    void send(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(this, &event);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        step([&] { send(key, modifiers, text); });
    }
    void write(const QString &text)
    {
        step([&] { setText(text); });
    }
    void writeEditText(const QString &editText)
    {
        step([&] { setEditText(editText); });
    }

    int changes = 0;
    // The Radian that the last change step left.
    Extended expected = 0;

private:
    template<typename Action> void step(Action action)
    {
        const QString before = editText();
        const size_t first = shown.size();
        action();
        const QStringList messages = messagesOf(this, first);
        Require(FitsMask(AngleEditMask(), editText()), "the edit text fits the mask");
        Require(messages.size() <= 3, "a change shows at most three messages");
        for (const QString &message : messages)
            Require(isFieldMessage(message, maxAngle()), "every message is the field's own");
        ParseProbe probe(maxAngle());
        const Extended angle = DMSToRad(probe, editText());
        if (!messages.isEmpty())
            expected = 0;
        else if (editText() != before)
            expected = angle;
        Require(Radian() == expected, "Radian is the angle shown, or 0 after a message");
        Require(Radian() >= 0 && Radian() <= largest_, "Radian lies within MaxAngle");
    }

    Extended largest_;
};

// The digits that a paste may type from the field's caret: as many as there are digit
// positions from it to the end.
qsizetype digitRoom(const Field &field)
{
    MaskEngine engine(AngleEditMask());
    engine.setText(field.editText());
    engine.select(field.selectionStart(), field.selectionLength());
    return engine.digitsToTheEnd();
}

bool isDigits(const QString &text)
{
    return !text.isEmpty()
        && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What the safe paste rule does with the text, done to the twin by keys and a write.
void pasteByRule(Field &twin, QString text)
{
    // A cell copied from a spreadsheet ends in a line break that is no part of its value.
    if (text.endsWith(u'\n'))
        text.chop(text.endsWith(u"\r\n") ? 2 : 1);
    if (isDigits(text)) {
        if (text.size() > digitRoom(twin))
            return;
        // Laid from the caret into a copy of the text (a range blanked first) and written
        // once, the caret behind the last digit.
        const EditMask &mask = AngleEditMask();
        QString laid = twin.editText();
        qsizetype position = twin.selectionStart();
        if (twin.selectionLength() > 1) {
            for (qsizetype i = position; i < position + twin.selectionLength(); ++i) {
                if (mask.isDigitPosition(i))
                    laid[i] = EditMask::Blank;
            }
        }
        for (QChar digit : std::as_const(text)) {
            while (!mask.isDigitPosition(position))
                ++position;
            laid[position++] = digit;
        }
        twin.placeCaret(position);
        twin.writeEditText(laid);
        return;
    }
    if (text.trimmed().isEmpty())
        return;
    QString whole;
    try {
        whole = AngleFieldText(text);
    } catch (const ENotAnAngle &) {
        return;
    }
    twin.press(Qt::Key_End);
    twin.writeEditText(whole);
}

void checkSame(const Field &field, const Field &twin, const char *property)
{
    Require(field.editText() == twin.editText() && field.Radian() == twin.Radian()
                && field.selectionStart() == twin.selectionStart()
                && field.selectionLength() == twin.selectionLength()
                && field.changes == twin.changes && messagesOf(&field) == messagesOf(&twin),
            property);
}

// Writes the text into both fields and into a model that holds the field's text.
void write(Field &field, Field &twin, const QString &text)
{
    QStringList modelMessages;
    AngleFieldModel model([&](const QString &message) { modelMessages.append(message); },
                          field.maxAngle());
    model.setEditText(field.editText());
    modelMessages.clear();
    const QString before = field.editText();
    field.write(text);
    twin.write(text);
    model.setText(text);
    // An unchanged text runs no change step: Radian stays what the last one left.
    Require(model.editText() == field.editText() && modelMessages == messagesOf(&field)
                && (field.editText() == before || model.radian() == field.Radian()),
            "a write changes the field as it changes the model");
}

void run(Operation operation, FuzzedDataProvider &input, Field &field, Field &twin)
{
    const auto both = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                          const QString &text = {}) {
        field.press(key, modifiers, text);
        twin.press(key, modifiers, text);
    };
    switch (operation) {
    case Character:
        both(Qt::Key_unknown, {}, QString(QChar(input.ConsumeIntegral<char>())));
        break;
    case Backspace:
        both(Qt::Key_Backspace);
        break;
    case Delete:
        both(Qt::Key_Delete);
        break;
    case CaretKey: {
        const Qt::Key key = CaretKeys[input.ConsumeIntegralInRange(0, 3)];
        both(key, input.ConsumeBool() ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    case SelectAll:
        both(Qt::Key_A, Qt::ControlModifier);
        break;
    case Cut:
        both(Qt::Key_X, Qt::ControlModifier);
        break;
    case Escape:
        both(Qt::Key_Escape);
        break;
    case Paste: {
        const QString text = QString::fromStdString(input.ConsumeRandomLengthString(24));
        QGuiApplication::clipboard()->setText(text);
        // Shift+Insert pastes as Ctrl+V does.
        if (input.ConsumeBool())
            field.send(Qt::Key_Insert, Qt::ShiftModifier);
        else
            field.send(Qt::Key_V, Qt::ControlModifier);
        pasteByRule(twin, text);
        checkSame(field, twin, "a paste follows the safe rule");
        field.expected = twin.expected;
        break;
    }
    case Write:
        write(field, twin, QString::fromStdString(input.ConsumeRandomLengthString(16)));
        break;
    case WriteAngle:
        write(field, twin, RadToDMS(input.ConsumeFloatingPointInRange<Extended>(0, 17.4L)));
        break;
    case Clear:
        write(field, twin, QString());
        break;
    }
}

} // namespace

// The font library keeps a few blocks of its own that it frees only with the application,
// which lives to the end here.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the toolkit's own globals may already be gone.
    new QApplication(*argc, *argv);
    SetMessagePresenter(
        [](const MessageBoxRequest &request) { shown.push_back({ request.parent, request.text }); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int maxAngle = input.ConsumeBool() ? 180 : input.ConsumeIntegralInRange(0, 999);
    Field field(maxAngle);
    Field twin(maxAngle);
    while (input.remaining_bytes() > 0) {
        shown.clear();
        run(Operation(input.ConsumeIntegralInRange(0, int(LastOperation))), input, field, twin);
        checkSame(field, twin, "the twin field keeps step with the field");
    }
    return 0;
}

// The masked edit engine: any sequence of keys, program writes, caret moves and selections
// (by the mouse, by Shift and the caret keys), on the angle field's mask or on any other.
//  - The edit text always fits the mask: its length, the literals in place, digits or
//    blanks at the digit positions.
//  - The selection stays within the text; a caret that sits on a digit position (or at the
//    end) stays so through every operation but one that makes a selection.
//  - Each operation says truly whether it changed the text; a character other than a digit
//    changes nothing, and erasing never adds a digit.
//  - A digit typed takes up one of the digit positions from the caret to the end, which a
//    paste of digits counts on.
//  - Digits laid at once end as typing them one by one would, or change nothing when they
//    are not all digits or do not all find a digit position.

#include "EditText.h"
#include "Property.h"
#include "angle/DmsParse.h"
#include "platform/MaskEngine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

enum Operation {
    Type,
    TypeDigits,
    EraseBackward,
    EraseForward,
    LayText,
    PlaceCaret,
    Select,
    SelectAll,
    MoveLeft,
    MoveRight,
    MoveHome,
    MoveEnd,
    ExtendLeft,
    ExtendRight,
    ExtendHome,
    ExtendEnd,
    LastOperation = ExtendEnd
};

constexpr void (MaskEngine::*Extensions[])() = { &MaskEngine::extendLeft, &MaskEngine::extendRight,
                                                &MaskEngine::extendHome, &MaskEngine::extendEnd };

QString someText(FuzzedDataProvider &input)
{
    return QString::fromStdString(input.ConsumeRandomLengthString(24));
}

qsizetype digitCount(const QString &text)
{
    return std::ranges::count_if(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isCaret(const MaskEngine &engine, const EditMask &mask)
{
    return engine.selectionLength() == 1
        ? mask.isDigitPosition(engine.selectionStart())
        : engine.selectionLength() == 0 && engine.selectionStart() == engine.text().size();
}

// Runs one operation; false for the ones that make a selection of their own.
bool run(MaskEngine &engine, const EditMask &mask, Operation operation, FuzzedDataProvider &input,
         bool &changed)
{
    const qsizetype length = engine.text().size();
    changed = false;
    switch (operation) {
    case Type: {
        const QChar character(input.ConsumeIntegral<char16_t>());
        const bool digit = character >= u'0' && character <= u'9';
        const qsizetype room = engine.digitsToTheEnd();
        changed = engine.type(character);
        Require(!changed || digit, "only digits are typed");
        Require(engine.digitsToTheEnd() == (digit ? std::max<qsizetype>(room - 1, 0) : room),
                "a digit typed takes up one digit position to the end");
        return true;
    }
    case TypeDigits: {
        const QString digits = someText(input);
        const bool fit = !digits.isEmpty() && digitCount(digits) == digits.size()
            && digits.size() <= engine.digitsToTheEnd();
        MaskEngine oneByOne = engine;
        if (fit) {
            for (QChar digit : digits)
                oneByOne.type(digit);
        }
        changed = engine.typeDigits(digits);
        Require(engine.text() == oneByOne.text()
                    && engine.selectionStart() == oneByOne.selectionStart()
                    && engine.selectionLength() == oneByOne.selectionLength(),
                "digits laid at once end as typed one by one, and change nothing unless they "
                "are all digits and all find a digit position");
        return true;
    }
    case EraseBackward:
    case EraseForward: {
        const qsizetype digits = digitCount(engine.text());
        changed = operation == EraseBackward ? engine.eraseBackward() : engine.eraseForward();
        Require(digitCount(engine.text()) <= digits, "erasing adds no digit");
        return true;
    }
    case LayText:
        changed = engine.layText(someText(input));
        return true;
    case PlaceCaret:
        engine.placeCaret(input.ConsumeIntegralInRange<qsizetype>(-2, length + 2));
        Require(isCaret(engine, mask), "a placed caret is on a digit position or at the end");
        return true;
    case Select: {
        const qsizetype anchor = input.ConsumeIntegralInRange<qsizetype>(-2, length + 2);
        engine.select(anchor, input.ConsumeIntegralInRange<qsizetype>(-length - 2, length + 2));
        return false;
    }
    case SelectAll:
        engine.selectAll();
        return false;
    case MoveLeft:
        engine.moveLeft();
        return true;
    case MoveRight:
        engine.moveRight();
        return true;
    case MoveHome:
        engine.moveHome();
        return true;
    case MoveEnd:
        engine.moveEnd();
        return true;
    case ExtendLeft:
    case ExtendRight:
    case ExtendHome:
    case ExtendEnd: {
        const bool range = engine.selectionLength() > 1;
        const qsizetype anchor = engine.anchor();
        (engine.*Extensions[operation - ExtendLeft])();
        Require(!range || engine.anchor() == anchor, "extending a range keeps its anchor");
        return false;
    }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const EditMask mask = input.ConsumeBool() ? AngleEditMask() : EditMask(someText(input));
    MaskEngine engine(mask);
    Require(engine.text() == mask.blankText(), "a new field is blank");
    while (input.remaining_bytes() > 0) {
        const QString before = engine.text();
        const bool wasCaret = isCaret(engine, mask);
        const auto operation = Operation(input.ConsumeIntegralInRange<int>(0, LastOperation));
        bool changed = false;
        const bool keepsCaret = run(engine, mask, operation, input, changed);

        Require(FitsMask(mask, engine.text()), "the edit text fits the mask");
        Require(changed == (engine.text() != before),
                "an operation tells whether it changed the text");
        const qsizetype length = engine.text().size();
        Require(engine.anchor() >= 0 && engine.anchor() <= length && engine.active() >= 0
                    && engine.active() <= length,
                "the selection lies within the text");
        if (keepsCaret && wasCaret)
            Require(isCaret(engine, mask), "the caret stays on a digit position or at the end");
    }
    return 0;
}

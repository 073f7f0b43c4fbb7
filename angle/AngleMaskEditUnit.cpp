#include "angle/AngleMaskEditUnit.h"

#include "angle/AngleText.h"
#include "platform/MessageBox.h"

#include <QStringList>

namespace {

// The first position of the digit group that holds the position.
qsizetype groupStart(qsizetype position)
{
    return position < MinuteGroup.start ? 0
        : position < SecondGroup.start  ? MinuteGroup.start
                                       : SecondGroup.start;
}

} // namespace

TAngleMaskEdit::TAngleMaskEdit(QWidget *parent)
    : TCustomMaskEdit(AngleEditMask(), parent)
{
}

std::optional<QString> TAngleMaskEdit::pastedEditText(const QString &text) const
{
    // Blanks alone name no angle, although the command line reads them as the blank field.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        return AngleFieldText(text);
    } catch (const ENotAnAngle &) {
        return std::nullopt;
    }
}

QString TAngleMaskEdit::spokenText() const
{
    // Each group that holds a digit, blanks left out, with its sign: "_45° 30' 15\"" reads
    // as 45° 30' 15", "30_° __' __\"" as 30°, the blank field as nothing.
    const QString &text = editText();
    QStringList groups;
    for (const DigitGroup &group : { DegreeGroup, MinuteGroup, SecondGroup }) {
        QString digits = text.mid(group.start, group.length);
        digits.remove(EditMask::Blank);
        if (!digits.isEmpty())
            groups << digits + text[group.start + group.length];
    }
    return groups.join(u' ');
}

void TAngleMaskEdit::keyPress(QChar &key)
{
    if (key != u',' && key != u'.')
        return;
    // A decimal separator typed out of habit moves on to the next group instead: from the
    // degrees to the minutes, from anywhere later to the seconds.
    placeCaret(selectionStart() < MinuteGroup.start ? MinuteGroup.start : SecondGroup.start);
    key = QChar();
}

void TAngleMaskEdit::change()
{
    // Copied, since the parse may write the text back underneath it.
    const QString text = editText();
    radian_ = DMSToRad(*this, text);
    // A refused group was blanked: the caret goes back to its first position, so the next
    // digits typed enter that group again. Where a refusal blanked further groups in nested
    // steps, this outer step ends last and leaves the caret at the first group refused.
    const QString &rewritten = editText();
    const auto firstChange = std::mismatch(text.cbegin(), text.cend(), rewritten.cbegin());
    if (firstChange.first != text.cend())
        placeCaret(groupStart(firstChange.first - text.cbegin()));
    TCustomMaskEdit::change();
}

void TAngleMaskEdit::showError(const QString &message)
{
    ShowMessage(this, MessageKind::Error, message);
}

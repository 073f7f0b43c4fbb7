#include "platform/EditMask.h"

namespace {

constexpr QChar DigitPosition = u'9';

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

EditMask::EditMask(QString mask)
    : mask_(std::move(mask))
{
}

bool EditMask::isDigitPosition(qsizetype position) const
{
    return position >= 0 && position < mask_.size() && mask_[position] == DigitPosition;
}

QString EditMask::blankText() const
{
    return layText(QString());
}

QString EditMask::layText(QStringView text) const
{
    QString edit = mask_;
    for (qsizetype i = 0; i < edit.size(); ++i) {
        if (mask_[i] != DigitPosition)
            continue;
        const bool digit = i < text.size() && isAsciiDigit(text[i]);
        edit[i] = digit ? text[i] : Blank;
    }
    return edit;
}

/*
 * Lays texts onto an edit mask, copying each mask character that is not "9" as a literal. The
 * blank edit text is laid once, from the empty text, when the mask is built.
 */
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
    , blank_(layText({}))
{
}

bool EditMask::isDigitPosition(qsizetype position) const
{
    return position >= 0 && position < mask_.size() && mask_[position] == DigitPosition;
}

QString EditMask::layText(QStringView text) const
{
    QString edit(mask_.size(), Qt::Uninitialized);
    layText(text, edit.data());
    return edit;
}

void EditMask::layText(QStringView text, QChar *out) const
{
    // For example, mask "99.9" with text "1a" gives "1_._", because the text is matched position
    // by position.
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        const QChar literal = mask_[i];
        if (literal != DigitPosition)
            out[i] = literal;
        else
            out[i] = i < text.size() && isAsciiDigit(text[i]) ? text[i] : Blank;
    }
}

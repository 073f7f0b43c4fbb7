#include "text/DmsText.h"

#include "platform/Real.h"

#include <charconv>
#include <string_view>

namespace {

// The integer text of a value cut to its first characters, held without allocating.
class GroupText
{
public:
    GroupText(std::int64_t value, int width)
        : width_(width)
    {
        length_ = std::min<int>(int(std::to_chars(text_, text_ + sizeof text_, value).ptr - text_),
                                width);
    }

    std::string_view view() const { return { text_, size_t(length_) }; }

    // The text of one more than the value it shows, cut the same way.
    GroupText next() const
    {
        std::int64_t value = 0;
        std::from_chars(text_, text_ + length_, value);
        return GroupText(value + 1, width_);
    }

    // Right-aligned in its width, filled with `fill`.
    void writeTo(char16_t *out, char16_t fill) const
    {
        const int pad = width_ - length_;
        std::fill(out, out + pad, fill);
        std::copy(text_, text_ + length_, out + pad);
    }

private:
    char text_[24];
    int length_;
    int width_;
};

} // namespace

QStringView RadToDMS(Extended x, TextRoom &room)
{
    const Real d = Real::finite(x) * 180 / Pi;
    GroupText degrees(Trunc(d), 3);
    GroupText minutes(Trunc(Frac(d) * 60), 2);
    // From d x 60, not from the truncated minutes.
    GroupText seconds(Round(Frac(d * 60) * 60), 2);

    if (seconds.view() == "60") {
        minutes = minutes.next();
        seconds = GroupText(0, 2);
    }
    if (minutes.view() == "60") {
        degrees = degrees.next();
        minutes = GroupText(0, 2);
    }

    constexpr std::u16string_view Frame = u"   °   '   \"";
    static_assert(Frame.size() == 12);
    char16_t *const text = room.chars;
    std::copy(Frame.begin(), Frame.end(), text);
    degrees.writeTo(text, u' ');
    minutes.writeTo(text + 5, u'0');
    seconds.writeTo(text + 9, u'0');
    return QStringView(text, Frame.size());
}

QString RadToDMS(Extended x)
{
    TextRoom room;
    return RadToDMS(x, room).toString();
}

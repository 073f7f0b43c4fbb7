#include "platform/NumberText.h"

#include "platform/Errors.h"

#include <QLocale>
#include <QVarLengthArray>

#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// The separator the thread holds; the null character when it holds none.
thread_local QChar heldSeparator;

QChar localeSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace

QChar DecimalSeparator()
{
    return heldSeparator.isNull() ? localeSeparator() : heldSeparator;
}

HeldDecimalSeparator::HeldDecimalSeparator()
    : HeldDecimalSeparator(localeSeparator())
{
}

HeldDecimalSeparator::HeldDecimalSeparator(QChar separator)
    : previous_(heldSeparator)
{
    heldSeparator = separator;
}

HeldDecimalSeparator::~HeldDecimalSeparator()
{
    heldSeparator = previous_;
}

namespace {

constexpr int SignificantDigits = 15;

// A real rounded to 15 significant digits: value = 0.digits x 10^exponent, the digits
// without trailing zeros; no digits for zero.
struct DecimalForm
{
    bool negative = false;
    QString digits;
    int exponent = 0;
};

DecimalForm decimalForm(Extended value)
{
    char buffer[64];
    // d.dddddddddddddde[+-]x: the correctly rounded 15 significant digits.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, SignificantDigits - 1);
    Q_ASSERT(ec == std::errc());
    const char *p = buffer;
    DecimalForm form;
    if (*p == '-') {
        form.negative = true;
        ++p;
    }
    form.digits.reserve(SignificantDigits);
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            form.digits.append(QLatin1Char(*p));
    }
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
    form.exponent = exponent + 1;
    while (!form.digits.isEmpty() && form.digits.back() == u'0')
        form.digits.chop(1);
    if (form.digits.isEmpty())
        form.negative = false;
    return form;
}

QString fixedText(const DecimalForm &form, QChar separator)
{
    if (form.digits.isEmpty())
        return QStringLiteral("0");
    QString text;
    if (form.negative)
        text.append(u'-');
    const qsizetype count = form.digits.size();
    if (form.exponent > 0) {
        text.append(form.digits.left(form.exponent));
        if (count < form.exponent)
            text.append(QString(form.exponent - count, u'0'));
        else if (count > form.exponent)
            text.append(separator).append(form.digits.mid(form.exponent));
    } else {
        text.append(u'0')
            .append(separator)
            .append(QString(-form.exponent, u'0'))
            .append(form.digits);
    }
    return text;
}

QString exponentText(const DecimalForm &form, QChar separator)
{
    QString text;
    if (form.negative)
        text.append(u'-');
    text.append(form.digits.front());
    if (form.digits.size() > 1)
        text.append(separator).append(form.digits.mid(1));
    return text + u'E' + QString::number(form.exponent - 1);
}

// strtold in the C locale, correctly rounded to the extended type.
Extended cStrtold(const char *text, char **end)
{
#ifdef Q_OS_WIN
    // MinGW's own conversion to the 80-bit type (the system's C library has none); the program
    // never leaves the C locale there, so the point is the separator.
    return __mingw_strtold(text, end);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtold_l(text, end, cLocale);
#endif
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Up to 19 significant digits make a whole number below 2^64, held exactly, and 10^k up to
// k = 27 is exact too; their one quotient is then rounded once, correctly, as strtold rounds
// the decimal. Most typed sides take this way.
constexpr int ExactDigits = 19;
constexpr int ExactPowers = 27;

constexpr auto exactPowersOfTen = [] {
    std::array<Extended, ExactPowers + 1> powers {};
    Extended power = 1;
    for (Extended &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The value of a plain decimal: a sign, digits and at most one point, no exponent. Nothing
// when it has too many significant digits or decimals to be exact.
std::optional<Extended> exactDecimal(std::string_view plain)
{
    const bool negative = !plain.empty() && plain.front() == '-';
    if (!plain.empty() && (plain.front() == '-' || plain.front() == '+'))
        plain.remove_prefix(1);
    std::uint64_t whole = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    for (const char ch : plain) {
        if (ch == '.') {
            point = true;
            continue;
        }
        if (ch == 'e')
            return std::nullopt;
        if (point)
            ++decimals;
        if (significant > 0 || ch != '0') {
            if (++significant > ExactDigits)
                return std::nullopt;
        }
        whole = whole * 10 + std::uint64_t(ch - '0');
    }
    if (decimals > ExactPowers)
        return std::nullopt;
    const Extended value = static_cast<Extended>(whole) / exactPowersOfTen[size_t(decimals)];
    return negative ? -value : value;
}

} // namespace

QString FloatToStr(Extended value)
{
    const DecimalForm form = decimalForm(value);
    const bool fixed = form.digits.isEmpty() || (form.exponent >= -3 && form.exponent <= 15);
    return fixed ? fixedText(form, DecimalSeparator()) : exponentText(form, DecimalSeparator());
}

QString FloatToStrFixed(Extended value)
{
    return fixedText(decimalForm(value), DecimalSeparator());
}

std::optional<Extended> TextToFloat(const QString &text)
{
    const QChar separator = DecimalSeparator();
    // The accepted text, rewritten in the C locale's syntax for strtold.
    // Typed sides fit the inline part: no allocation.
    QVarLengthArray<char, 64> plain;
    plain.reserve(text.size() + 2);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        plain.push_back(static_cast<char>(text[i++].unicode()));
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (isAsciiDigit(text[i])) {
            digits = true;
            plain.push_back(static_cast<char>(text[i].unicode()));
        } else if (text[i] == separator && !point) {
            point = true;
            plain.push_back('.');
        } else {
            break;
        }
    }
    if (!digits && !point)
        return std::nullopt;
    if (!digits)
        plain.push_back('0');
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        plain.push_back('e');
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            plain.push_back(static_cast<char>(text[i++].unicode()));
        const qsizetype first = i;
        for (; i < n && isAsciiDigit(text[i]); ++i)
            plain.push_back(static_cast<char>(text[i].unicode()));
        if (i == first)
            return std::nullopt;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;

    if (const auto exact = exactDecimal(std::string_view(plain.data(), size_t(plain.size()))))
        return exact;
    plain.push_back('\0');
    const Extended value = cStrtold(plain.data(), nullptr);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::from_chars_result ExtendedFromChars(const char *first, const char *last, Extended &value)
{
#ifdef Q_OS_WIN
    const std::string text(first, last);
    char *end = nullptr;
    errno = 0;
    const Extended read = cStrtold(text.c_str(), &end);
    if (end == text.c_str())
        return { first, std::errc::invalid_argument };
    const char *const stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return { stop, std::errc::result_out_of_range };
    value = read;
    return { stop, std::errc() };
#else
    return std::from_chars(first, last, value);
#endif
}

Extended StrToFloat(const QString &text)
{
    if (const auto value = TextToFloat(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

#pragma once

#include <QLocale>
#include <QString>

// Test cases are written with "." as the decimal separator; these run them under either
// separator the system may have: "." (C locale) or "," (Russian locale).
namespace TestLocale {

inline QLocale localeWithSeparator(QChar separator)
{
    return separator == u',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
}

// Makes `separator` the system's decimal separator until the scope ends.
class SeparatorScope
{
public:
    explicit SeparatorScope(QChar separator)
        : saved_(QLocale())
    {
        QLocale::setDefault(localeWithSeparator(separator));
    }
    ~SeparatorScope() { QLocale::setDefault(saved_); }
    SeparatorScope(const SeparatorScope &) = delete;
    SeparatorScope &operator=(const SeparatorScope &) = delete;

private:
    QLocale saved_;
};

// The text with every "." replaced by the separator.
inline QString withSeparator(QString text, QChar separator)
{
    return text.replace(u'.', separator);
}

} // namespace TestLocale

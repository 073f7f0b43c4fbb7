#pragma once

#include <QString>

// An edit mask: "9" marks an optional digit position, every other character is a literal
// that stays in place. An empty digit position shows the blank "_". The edit text of a
// masked field always has exactly as many characters as the mask.
class EditMask
{
public:
    static constexpr QChar Blank = u'_';

    explicit EditMask(QString mask);

    qsizetype length() const { return mask_.size(); }
    bool isDigitPosition(qsizetype position) const;

    // The edit text with every digit position blank; made once, so copies share it.
    const QString &blankText() const { return blank_; }

    // Lays a text onto the mask, position by position: a digit at a digit position stays,
    // anything else there (a space, a sign, a letter, nothing) becomes the blank, and
    // literal positions keep the mask's literal whatever the text holds. The empty text
    // gives the blank edit text.
    QString layText(QStringView text) const;
    // The same written to `out`, which has room for length() characters.
    void layText(QStringView text, QChar *out) const;

private:
    QString mask_;
    QString blank_;
};

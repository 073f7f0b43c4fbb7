/*
 * Table-driven checks of how raw input is turned into a short, printable excerpt. `InputExcerpt`
 * keeps printable text, emoji included, and writes control and format characters, the byte order
 * mark and lone surrogates as backslash escapes. It then cuts the result to 60 characters and adds
 * an ellipsis. `EscapedText` applies the same escapes with no limit.
 */
#include "text/InputExcerpt.h"

#include <QTest>

class TestInputExcerpt : public QObject
{
    Q_OBJECT

private slots:
    void excerpt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("excerpt");
        // The limit sits between these rows: 60 characters pass whole, 61 become 60 plus an
        // ellipsis.
        const QString sixty(60, u'x');
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("printable text as it is") << "30°15'20\" \\ \"Угол\""
                                                 << "30°15'20\" \\ \"Угол\"";
        QTest::newRow("60 characters whole") << sixty << sixty;
        QTest::newRow("61 cut to 60 and an ellipsis") << sixty + u'y' << sixty + u'…';
        QTest::newRow("a long line cut") << QString(100000, u'я') << QString(60, u'я') + u'…';
        // NUL takes the short form "\0", while other C0 controls and DEL take "\x" with two
        // lowercase hex digits.
        QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3) << "a\\0b";
        QTest::newRow("terminal escape") << "\x1b[2J\x1b]0;title\a"
                                         << "\\x1b[2J\\x1b]0;title\\x07";
        QTest::newRow("tab, CR, LF, DEL") << "\t\r\n\x7f"
                                          << "\\x09\\x0d\\x0a\\x7f";
        QTest::newRow("C1 control") << "\u009b31m"
                                    << "\\x9b31m";
        // Built from its code point: every conversion from UTF-8 or UTF-16 drops it.
        QTest::newRow("byte order mark") << QChar(0xfeff) + QStringLiteral("30") << "\\ufeff30";
        QTest::newRow("right-to-left override") << "a\u202eb"
                                                << "a\\u202eb";
        QTest::newRow("format character beyond the BMP") << "\U000E0001"
                                                         << "\\U000e0001";
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + u'a' << "\\ud800a";
        QTest::newRow("emoji is no control") << "\U0001F600"
                                             << "\U0001F600";
        // An escape that would cross the limit is left out whole.
        QTest::newRow("escape never cut")
            << QString(59, u'x') + u'\x1b' << QString(59, u'x') + u'…';
        // Each NUL becomes two characters, so 30 escapes fill the 60 and the other 10 NULs give
        // way to the ellipsis.
        QTest::newRow("escapes count in full")
            << QString(40, QChar(0)) << QStringLiteral("\\0").repeated(30) + u'…';
    }

    void excerpt()
    {
        QFETCH(QString, text);
        QFETCH(QString, excerpt);
        QCOMPARE(InputExcerpt(text), excerpt);
    }

    // The same escapes, never cut.
    void escaped()
    {
        const QString long_ = QString(100, u'x') + u'\x1b' + QString(100, u'y');
        // At 201 characters this is far past the excerpt limit, yet the text comes back whole,
        // with the escape in the middle.
        QCOMPARE(EscapedText(long_), QString(100, u'x') + "\\x1b" + QString(100, u'y'));
        QCOMPARE(EscapedText(u"30°\r\u202e\U000E0001"), "30°\\x0d\\u202e\\U000e0001");
        QCOMPARE(EscapedText(u""), "");
    }
};

QTEST_APPLESS_MAIN(TestInputExcerpt)
#include "tst_inputexcerpt.moc"

/*
 * Checks that AngleFieldText turns a typed angle into the 12-character edit text of a
 * degrees-minutes-seconds field, and that it throws ENotAnAngle with an exact message when it
 * cannot read the text. Each _data slot fills a table, and QTest then runs the slot of the same
 * name once per row, fetching the columns by name. Accepted rows pair an input with the expected
 * field text. Refused rows pair an input with the whole error message, and such a row fails if any
 * text comes back.
 */
#include "angle/AngleText.h"

#include <QTest>

class TestAngleText : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TestAngleText::accepted_data()
{
    QTest::addColumn<QString>("text");
    // Layout: three degree places, "°", blank, two minute places, "'", blank, two second places,
    // "\"", which makes 12 characters. "_" marks an empty place.
    QTest::addColumn<QString>("editText");

    // The field's own text: blanks and "_" alike, a blank inside a group kept where it is.
    QTest::newRow("field text, underscores") << "1_5° __' __\""
                                             << "1_5° __' __\"";
    // Text already in the field's shape keeps its places, and each blank in it becomes "_".
    QTest::newRow("field text, spaces") << " 30° 15' 20\""
                                        << "_30° 15' 20\"";
    QTest::newRow("field text, all blank") << "   °   '   \""
                                           << "___° __' __\"";
    // A digit standing left in its group stays there, unlike a typed number, which is
    // right-aligned.
    QTest::newRow("field text, minute digit left") << "___° 5_' __\""
                                                   << "___° 5_' __\"";
    // Numbers: right-aligned into their groups, leading zeros kept, missing groups blank.
    QTest::newRow("degrees") << "30"
                             << "_30° __' __\"";
    QTest::newRow("degrees and minutes") << "30 15"
                                         << "_30° 15' __\"";
    QTest::newRow("three numbers") << "30 15 20"
                                   << "_30° 15' 20\"";
    // Each number is right-aligned in its own group, so "5" fills the degrees as "__5" and the
    // minutes as "_5".
    QTest::newRow("one digit each") << "5 5 5"
                                    << "__5° _5' _5\"";
    QTest::newRow("leading zeros") << "007 05 00"
                                   << "007° 05' 00\"";
    QTest::newRow("signs, no blanks") << "30°15'20\""
                                      << "_30° 15' 20\"";
    QTest::newRow("signs and blanks") << "30° 15' 20\""
                                      << "_30° 15' 20\"";
    // Blanks and signs both end a number, so the third number here still lands in the seconds.
    QTest::newRow("signs mixed with blanks") << "30 15' 20"
                                             << "_30° 15' 20\"";
    // These 12 characters fit the field shape and also read as three numbers, and both readings
    // give the same text.
    QTest::newRow("twelve characters read either way") << "130° 15' 20\""
                                                       << "130° 15' 20\"";
    QTest::newRow("outer blanks") << "  30  15  "
                                  << "_30° 15' __\"";
    // Beyond the field's limits is no usage error: the field's own check answers it.
    QTest::newRow("above the limit") << "999 99 99"
                                     << "999° 99' 99\"";
    QTest::newRow("empty") << ""
                           << "___° __' __\"";
    QTest::newRow("blanks only") << "   "
                                 << "___° __' __\"";
}

void TestAngleText::accepted()
{
    QFETCH(QString, text);
    QFETCH(QString, editText);
    // QCOMPARE is exact, so a change to the blank character or to any sign breaks every row.
    QCOMPARE(AngleFieldText(text), editText);
}

void TestAngleText::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("four degree digits")
        << "1000"
        << "\"1000\" is not an angle: the degrees 1000 have more than 3 digits";
    QTest::newRow("three minute digits")
        << "30 100"
        << "\"30 100\" is not an angle: the minutes 100 have more than 2 digits";
    QTest::newRow("three second digits")
        << "30 15 200"
        << "\"30 15 200\" is not an angle: the seconds 200 have more than 2 digits";
    // A sign names the group it closes, so "'" after the first number is refused.
    QTest::newRow("minute sign after the degrees")
        << "30'"
        << "\"30'\" is not an angle: the sign ' does not belong to the degrees";
    QTest::newRow("degree sign after the minutes")
        << "30 15°"
        << "\"30 15°\" is not an angle: the sign ° does not belong to the minutes";
    QTest::newRow("second sign after the degrees")
        << "30\""
        << "\"30\"\" is not an angle: the sign \" does not belong to the degrees";
    QTest::newRow("four numbers") << "30 15 20 10"
                                  << "\"30 15 20 10\" is not an angle: more than three numbers";
    QTest::newRow("decimal degrees") << "30.5"
                                     << "\"30.5\" is not an angle: \".5\" follows the degrees";
    // "-" is not a digit, so the whole token is reported rather than a negative value.
    QTest::newRow("negative") << "-30"
                              << "\"-30\" is not an angle: \"-30\" is not a whole number";
    QTest::newRow("letter") << "30d"
                            << "\"30d\" is not an angle: \"d\" follows the degrees";
    QTest::newRow("sign alone") << "°"
                                << "\"°\" is not an angle: \"°\" is not a whole number";
    // The second "°" has no number of its own and is reported as a token.
    QTest::newRow("sign twice") << "30°°"
                                << "\"30°°\" is not an angle: \"°\" is not a whole number";
    // A blank before a sign cuts it off as a token of its own.
    QTest::newRow("blank before the sign")
        << "30 °"
        << "\"30 °\" is not an angle: \"°\" is not a whole number";
    // Only ASCII digits count as a whole number.
    QTest::newRow("digits other than ASCII")
        << "٣٠"
        << "\"٣٠\" is not an angle: \"٣٠\" is not a whole number";
    // Once a "_" appears, the text must match the field exactly. Eleven characters are refused,
    // and the message shows an example.
    QTest::newRow("field text one short")
        << "_30° 15' 20"
        << "\"_30° 15' 20\" is not an angle: a text with \"_\" must be the 12 characters of "
           "the angle field, such as \"_30° 15' __\"\"";
    QTest::newRow("field text with a wrong literal")
        << "_30d 15' 20\""
        << "\"_30d 15' 20\"\" is not an angle: a text with \"_\" must be the 12 characters "
           "of the angle field, such as \"_30° 15' __\"\"";
    // Without "_", a wrong literal makes the text be read as numbers, so the message names
    // everything after the degrees.
    QTest::newRow("blank field text with a wrong literal")
        << " 30d 15' 20\""
        << "\" 30d 15' 20\"\" is not an angle: \"d 15' 20\"\" follows the degrees";
}

void TestAngleText::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        const QString editText = AngleFieldText(text);
        // QFAIL returns from the slot rather than throwing, so the catch only sees ENotAnAngle.
        // Any other exception type leaves the slot.
        QFAIL(qPrintable(QStringLiteral("accepted as \"%1\"").arg(editText)));
    } catch (const ENotAnAngle &error) {
        QCOMPARE(error.message(), message);
    }
}

// No application object is created, since these checks need no event loop.
QTEST_APPLESS_MAIN(TestAngleText)
#include "tst_angletext.moc"

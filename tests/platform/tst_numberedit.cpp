/*
 * Types key scripts into a shown TNumberEdit and checks the text it keeps, mostly with the sign
 * allowed and once without. Every data row is added twice, once under the point and once under the
 * comma. The row helper tags each row with its separator and puts the separator in the first
 * column, and s passes a text through withSeparator for that separator. signedField applies the
 * row's separator for its scope, turns the sign on and sets the start text, and only then
 * simulates the keys.
 */
#include "platform/NumberEdit.h"
#include "support/DecimalSeparator.h"
#include "support/KeyScript.h"

#include <QApplication>
#include <QTest>

using namespace TestLocale;

// The number field with a sign, as coordinates are typed; the field without one is the
// triangle's side field, whose filter the triangle dialog's tests cover key by key.
class TestNumberEdit : public QObject
{
    Q_OBJECT

private slots:
    void signedField_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("start");
        // The keys are typed with the caret at the end of the start text unless they move it.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        for (QChar separator : { QChar(u'.'), QChar(u',') }) {
            const auto s = [separator](const char *text) { return withSeparator(text, separator); };
            // A lambda's deduced return type drops the reference and would copy the row; std::ref
            // keeps every later << on the row QTest just added. The tag reads, for instance,
            // "minus first ," under the comma.
            const auto row = [separator](const char *tag) {
                return std::ref(QTest::addRow("%s %c", tag, char(separator.unicode()))
                                << separator);
            };
            row("minus first") << "" << s("-12.5") << s("-12.5");
            row("minus alone") << ""
                               << "-"
                               << "-";
            row("minus then separator") << "" << s("-.5") << s("-.5");
            row("second minus dropped") << ""
                                        << "--1"
                                        << "-1";
            row("minus behind digits dropped") << ""
                                               << "12-3"
                                               << "123";
            // <Home> moves the caret in front of the digits, where a minus is still taken after
            // they are typed.
            row("minus put in front afterwards") << "125"
                                                 << "<Home>-"
                                                 << "-125";
            row("second separator behind the minus dropped") << s("-1.5") << s(".") << s("-1.5");
            // With the caret in front of the minus, the digit, the separator and the second minus
            // are each refused, so the text stays -5.
            row("nothing in front of the minus") << "-5" << s("<Home>7.-") << "-5";
            row("minus over a selected minus") << "-5"
                                               << "<Home><S-Right>-"
                                               << "-5";
            // Selecting the minus and typing a digit replaces the minus, which drops the sign.
            row("digit over a selected minus") << "-5"
                                               << "<Home><S-Right>7"
                                               << "75";
            row("minus in the middle dropped") << "125"
                                               << "<Left>-"
                                               << "125";
            row("plus and exponent dropped") << "1"
                                             << "+e5"
                                             << "15";
            row("backspace removes the minus") << "-"
                                               << "<BS>3"
                                               << "3";
            row("minus on a text that does not convert") << "abc"
                                                         << "<Home>-"
                                                         << "abc";
        }
    }

    void signedField()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        SeparatorScope scope(separator);
        TNumberEdit field;
        field.setSigned(true);
        field.setText(start);
        field.show();
        keyScript(keys).simulate(&field);
        QTEST(field.text(), "text");
    }

    // Without a sign the field is the side field: no minus anywhere.
    void unsignedFieldTakesNoMinus()
    {
        TNumberEdit field;
        field.show();
        // The minus typed before the digit and the one typed at the front after <Home> are both
        // dropped.
        keyScript(QStringLiteral("-1<Home>-")).simulate(&field);
        QCOMPARE(field.text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestNumberEdit)
#include "tst_numberedit.moc"

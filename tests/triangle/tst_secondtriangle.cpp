/*
 * Checks the ambiguous case of the triangle solver, where two sides and an angle opposite one of
 * them admit two triangles. Each row is typed into a fresh headless form and solved with
 * SolveTriangle to get the principal triangle. The same input is then typed into a second form and
 * solved with SolveSecondTriangle, which is given that principal result. Solvable rows must give
 * matching field texts for both triangles, an angle sum of 180° and no messages. The other rows
 * must make SolveSecondTriangle return nothing. Every solve reads the same empty in-memory ini.
 */
#include "support/FormTexts.h"
#include "triangle/SecondTriangle.h"

#include <QTest>

namespace {

// Built from an empty byte array, so it holds no keys. Every solve in both tests reads it and none
// writes to it.
const TMemIniFile NoSettings { QByteArray() };

} // namespace

// Each test keeps its two forms apart, so the second solve starts only from the typed input and
// the principal result.
class TestSecondTriangle : public QObject
{
    Q_OBJECT

private slots:
    // The C locale makes '.' the decimal separator for the side texts in the rows, whatever locale
    // the machine uses.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Every case of two sides and an angle opposite one of them, the angle lying opposite the
    // shorter side, so that both triangles exist; the first is the dialog's.
    void solvesTheObtuseAlternative_data()
    {
        // Each Input pairs an element with the text typed into its field.
        QTest::addColumn<Input>("input");
        // Both string lists hold the six field texts in the order A, B, C, a, b, c, as FieldTexts
        // returns them.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");

        // The angle mask pads degrees to three places with an underscore, and minutes and seconds
        // left untyped stay blank.
        const QString A30 = "_30° __' __\"";
        // Worked case: sin B = 4·sin 30° / 3 = 2/3, so B = 41°48'37" or its supplement 138°11'23".
        // C is then 108°11'23" or 11°48'37", and c = 3·sin C / sin 30° comes to 5.70 or 1.23,
        // shown whole as 6 and 1.
        QTest::newRow("case 11: A, a, b")
            << Input { { A, A30 }, { a, "3" }, { b, "4" } }
            << QStringList { A30, "_41° 48' 37\"", "108° 11' 23\"", "3", "4", "6" }
            << QStringList { A30, "138° 11' 23\"", "_11° 48' 37\"", "3", "4", "1" };
        // Typing "3.0" and "4.0" keeps one decimal place, so the same c values show as 5.7 and
        // 1.2.
        QTest::newRow("case 13: A, a, c")
            << Input { { A, A30 }, { a, "3.0" }, { c, "4.0" } }
            << QStringList { A30, "108° 11' 23\"", "_41° 48' 37\"", "3.0", "5.7", "4.0" }
            << QStringList { A30, "_11° 48' 37\"", "138° 11' 23\"", "3.0", "1.2", "4.0" };
        QTest::newRow("case 14: B, a, b")
            << Input { { B, A30 }, { a, "4" }, { b, "3" } }
            << QStringList { "_41° 48' 37\"", A30, "108° 11' 23\"", "4", "3", "6" }
            << QStringList { "138° 11' 23\"", A30, "_11° 48' 37\"", "4", "3", "1" };
        QTest::newRow("case 15: B, b, c")
            << Input { { B, A30 }, { b, "3" }, { c, "4" } }
            << QStringList { "108° 11' 23\"", A30, "_41° 48' 37\"", "6", "3", "4" }
            << QStringList { "_11° 48' 37\"", A30, "138° 11' 23\"", "1", "3", "4" };
        QTest::newRow("case 18: C, b, c")
            << Input { { C, A30 }, { b, "4" }, { c, "3" } }
            << QStringList { "108° 11' 23\"", "_41° 48' 37\"", A30, "6", "4", "3" }
            << QStringList { "_11° 48' 37\"", "138° 11' 23\"", A30, "1", "4", "3" };
        QTest::newRow("case 19: C, a, c")
            << Input { { C, A30 }, { a, "4" }, { c, "3" } }
            << QStringList { "_41° 48' 37\"", "108° 11' 23\"", A30, "4", "6", "3" }
            << QStringList { "138° 11' 23\"", "_11° 48' 37\"", A30, "4", "1", "3" };
    }

    void solvesTheObtuseAlternative()
    {
        QFETCH(Input, input);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        HeadlessTriangleForm firstForm;
        Enter(firstForm, input);
        const auto principal = SolveTriangle(firstForm, NoSettings);
        // QVERIFY returns from the test here, so *principal below is never reached on an empty
        // result.
        QVERIFY(principal);
        QCOMPARE(FieldTexts(firstForm), first);

        HeadlessTriangleForm secondForm;
        Enter(secondForm, input);
        // The second solve is given the principal triangle along with the typed input.
        const auto other = SolveSecondTriangle(secondForm, NoSettings, *principal);
        QVERIFY(other);
        QCOMPARE(FieldTexts(secondForm), second);
        // The supplement swaps which of the two unknown angles is obtuse, and the sum must stay
        // exactly 180°.
        QCOMPARE(secondForm.resultText(Result::AngleSum), "180° 00' 00\"");
        QVERIFY(secondForm.messages().isEmpty());
    }

    void noSecondTriangle_data()
    {
        QTest::addColumn<Input>("input");
        // arcsin of exactly 1: its supplement is the same right angle.
        QTest::newRow("arcsin of 1") << Input { { A, "_90° __' __\"" }, { a, "5" }, { b, "5" } };
        // An argument of 1 + 2^-63, taken as 1.
        QTest::newRow("right triangle given exactly")
            << Input { { A, "_30° __' __\"" }, { a, "1" }, { b, "2" } };
        // An argument of 1 - 4.9e-18: the two values of B differ by 6.3e-9 rad, a thousandth
        // of a second, and both triangles show alike.
        QTest::newRow("arcsin a hair below 1")
            << Input { { A, "_30° __' __\"" }, { a, "1.000" }, { b, "1.99999999999999999" } };
        // B = 180° - 23.58° with A = 30° leaves no room for C.
        QTest::newRow("the angle opposite the longer side")
            << Input { { A, "_30° __' __\"" }, { a, "5" }, { b, "4" } };
        // Three sides, or an angle between two sides, fix a single triangle with no arcsin to take
        // twice.
        QTest::newRow("no arcsin: three sides") << Input { { a, "3" }, { b, "4" }, { c, "5" } };
        QTest::newRow("no arcsin: the angle between the sides")
            << Input { { A, "_30° __' __\"" }, { b, "3" }, { c, "4" } };
    }

    void noSecondTriangle()
    {
        QFETCH(Input, input);
        HeadlessTriangleForm firstForm;
        Enter(firstForm, input);
        const auto principal = SolveTriangle(firstForm, NoSettings);
        QVERIFY(principal);
        HeadlessTriangleForm secondForm;
        Enter(secondForm, input);
        // Only the empty result is checked; the second form's fields are not compared.
        QVERIFY(!SolveSecondTriangle(secondForm, NoSettings, *principal));
    }
};

QTEST_APPLESS_MAIN(TestSecondTriangle)
#include "tst_secondtriangle.moc"

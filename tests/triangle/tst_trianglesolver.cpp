/*
 * Tests of the triangle solve command: a headless form is filled with typed texts, SolveTriangle
 * runs once under settings read from an INI text, and the field texts, the three results, the
 * messages and the stored sketch values are compared with expected strings. Solved wraps that
 * clear, fill, solve and read sequence. StringsOnlyForm forwards each call to its own headless
 * form, and one reused form is compared against it row by row. Most solve rows run under both '.'
 * and ',' as the decimal separator. The arcsin cases are also probed directly through MatchingCase
 * and compute, with faults masked and read back afterwards.
 */
#include "platform/Errors.h"
#include "support/DecimalSeparator.h"
#include "support/FormTexts.h"
#include "triangle/TriangleSolver.h"

#include <QTest>

using namespace TestLocale;

namespace {

const QString NoMessage;
// These messages are compared verbatim with the last message the form shows; ThreeAngles keeps its
// "\r" between the two sentences, so an expected text must keep it too.
const QString Unsolvable = QStringLiteral("Не решаемый треугольник!");
const QString AngleSumTooLarge = QStringLiteral("Сумма углов больше 180°!");
const QString ThreeAngles = QStringLiteral("Введены значения трех углов треугольника.\r"
                                           "Для решения треугольника необходимо ввести сторону!");

// The edit text of an angle field with nothing typed: the same text dms() gives when all three
// groups are left out.
const QString Blank = QStringLiteral("___° __' __\"");

// The edit text of an angle field holding the groups typed, right-aligned.
QString dms(int degrees, int minutes = -1, int seconds = -1)
{
    // A negative value means the group was not typed and becomes all underscores; otherwise the
    // number is padded on the left with underscores, so dms(30) gives "_30° __' __\"" and dms(60,
    // 0, 1) gives "_60° _0' _1\"".
    const auto group = [](int value, int width) {
        return value < 0 ? QString(width, u'_')
                         : QString::number(value).rightJustified(width, u'_');
    };
    return group(degrees, 3) + QStringLiteral("° ") + group(minutes, 2) + QStringLiteral("' ")
        + group(seconds, 2) + u'"';
}

// A cleared form holding the typed elements, solved once under the given settings text.
struct Solved
{
    // The form is cleared before filling, so only the given elements are present; isAngle decides
    // whether a text goes in as an angle or as a side. An empty settings text makes a TMemIniFile
    // with no sections.
    Solved(const Input &input, const QByteArray &settings = QByteArray())
    {
        form.clear();
        for (const auto &[element, text] : input) {
            if (isAngle(element))
                form.setAngleText(element, text);
            else
                form.setSideText(element, text);
        }
        SolveTriangle(form, TMemIniFile(settings));
    }

    QString field(Element e) const
    {
        // Angles are read as the masked edit text with its underscores, sides as their plain text.
        return isAngle(e) ? form.angleField(e).editText() : form.sideText(e);
    }
    QStringList fields() const
    {
        QStringList texts;
        // This order, A B C a b c, is the order of every expected fields list below.
        for (Element e : { A, B, C, a, b, c })
            texts << field(e);
        return texts;
    }
    QStringList results() const
    {
        // Always in the order angle sum, area, perimeter.
        return { form.resultText(Result::AngleSum), form.resultText(Result::Area),
                 form.resultText(Result::Perimeter) };
    }
    QString message() const
    {
        // Only the last message is returned, and a null string when there is none; refuses
        // separately checks that there was exactly one.
        return form.messages().isEmpty() ? QString() : form.messages().constLast().text;
    }

    HeadlessTriangleForm form;
};

// Sides and results are then shown with three decimals, as in the "fixed precision from the
// settings" row.
const QByteArray RoundTo3 = "[ReshTreugol]\nMinToch=0\nRoundTo=3\n";

// A form that takes strings only, as the dialog does: every text the solve command writes in
// place reaches it as a string of its own.
class StringsOnlyForm : public TriangleForm
{
public:
    Extended angleRadian(Element angle) const override { return form.angleRadian(angle); }
    QString sideText(Element side) const override { return form.sideText(side); }
    void setAngleText(Element angle, const QString &text) override
    {
        form.setAngleText(angle, text);
    }
    void setSideText(Element side, const QString &text) override { form.setSideText(side, text); }
    void setResultText(Result result, const QString &text) override
    {
        form.setResultText(result, text);
    }
    void showMessage(MessageKind kind, const QString &text) override
    {
        form.showMessage(kind, text);
    }
    SketchValues &sketch() override { return form.sketch(); }
    // Redraw does nothing, so the comparison in reusedFormShowsWhatAFormOfStringsShows depends on
    // the texts alone.
    void redraw() override { }

    // Receives every forwarded call; its ShownTexts are the reference the reused form must match.
    HeadlessTriangleForm form;
};

} // namespace

class TestTriangleSolver : public QObject
{
    Q_OBJECT

private slots:
    // The default locale is C for every test, so no conversion follows the locale of the machine
    // running them.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void solves_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<Input>("input");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("results");

        // Each row is added once per separator; s runs a text through withSeparator with that
        // row's separator, and the tag ends in the separator, e.g. "three sides 3 4 5 ,".
        for (QChar separator : { QChar(u'.'), QChar(u',') }) {
            const auto s = [separator](const char *text) { return withSeparator(text, separator); };
            const auto row = [separator](const char *tag) {
                // std::ref keeps the QTestData& that addRow returns; a plain auto return would
                // take it by value, so the caller's further << would not reach the row.
                return std::ref(QTest::addRow("%s %c", tag, char(separator.unicode()))
                                << separator);
            };
            row("three sides 3 4 5")
                << Input { { a, "3" }, { b, "4" }, { c, "5" } } << QByteArray()
                << QStringList { "_36° 52' 12\"", "_53° 07' 48\"", "_90° 00' 00\"", "3", "4", "5" }
                << QStringList { "180° 00' 00\"", "6", "12" };
            // b is shown at the precision, c is computed from the 7.26 typed.
            row("precision from the least precise side")
                << Input { { C, dms(60) }, { a, s("12.5") }, { b, s("7.26") } } << QByteArray()
                << QStringList { "_84° 40' 11\"", "_35° 19' 49\"", dms(60),
                                 s("12.5"),       s("7.3"),        s("10.9") }
                << QStringList { "180° 00' 00\"", s("39.3"), s("30.6") };
            row("fixed precision from the settings")
                << Input { { a, "5" }, { b, "5" }, { c, "5" } } << RoundTo3
                << QStringList { "_60° 00' 00\"", "_60° 00' 00\"", "_60° 00' 00\"",
                                 s("5.000"),      s("5.000"),      s("5.000") }
                << QStringList { "180° 00' 00\"", s("10.825"), s("15.000") };
            // c is not given, but its 0 decimals still count.
            row("a zero side sets the precision")
                << Input { { A, dms(40) }, { B, dms(60) }, { a, s("5.25") }, { c, "0" } }
                << QByteArray()
                << QStringList { "_40° __' __\"", "_60° __' __\"", "_80° 00' 00\"", "5", "7", "8" }
                << QStringList { "180° 00' 00\"", "18", "20" };
            // sin B = 4 * sin 30° / 3 = 2/3, whose principal arcsin is 41°48'37"; then C =
            // 108°11'23", c = 6 * sin C, about 5.70, shown as 6, the area about 5.70 as 6 and the
            // perimeter about 12.70 as 13.
            row("principal value of arcsin")
                << Input { { A, dms(30) }, { a, "3" }, { b, "4" } } << QByteArray()
                << QStringList { "_30° __' __\"", "_41° 48' 37\"", "108° 11' 23\"", "3", "4", "6" }
                << QStringList { "180° 00' 00\"", "6", "13" };
            // A and B of 90° leave C = 0, b equal to a, and c of 0, so the area is 0 and the
            // perimeter 10.
            row("flat triangle of two right angles")
                << Input { { A, dms(90) }, { B, dms(90) }, { a, "5" } } << QByteArray()
                << QStringList { "_90° __' __\"", "_90° __' __\"", "__0° 00' 00\"", "5", "5", "0" }
                << QStringList { "180° 00' 00\"", "0", "10" };
            // Everything is rounded to tens here: 123 shows as 120, the area of about 6551 as
            // 6550, the perimeter 369 as 370.
            row("RoundTo cut to 8 bits")
                << Input { { a, "123" }, { b, "123" }, { c, "123" } }
                << QByteArray("[ReshTreugol]\nMinToch=0\nRoundTo=255\n")
                << QStringList { "_60° 00' 00\"", "_60° 00' 00\"", "_60° 00' 00\"",
                                 "120",           "120",           "120" }
                << QStringList { "180° 00' 00\"", "6550", "370" };
        }
    }

    void solves()
    {
        QFETCH(QChar, separator);
        QFETCH(Input, input);
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, results);
        // The solve runs inside the scope, so both reading the typed texts and writing the results
        // use the row's separator.
        SeparatorScope scope(separator);
        const Solved solved(input, settings);
        // A solvable row must show no message of any kind.
        QCOMPARE(solved.form.messages(), QList<Message>());
        QCOMPARE(solved.fields(), fields);
        QCOMPARE(solved.results(), results);
    }

    // A right triangle given exactly: sin 30° is 0.5 + 5.4e-20 in extended precision, so the
    // arcsin argument comes out 1 + 2^-63, which is taken as 1. The angle of 30° given at
    // each vertex, opposite the shorter side; the angle opposite the longer side is 90°, the
    // third side sqrt(3), the area sqrt(3)/2.
    void solvesAnExactRightTriangle_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("results");

        const QString A30 = dms(30);
        const QString right = "_90° 00' 00\"";
        const QString sixty = "_60° 00' 00\"";
        const QStringList results { "180° 00' 00\"", "0.866", "4.732" };
        // The case numbers are the positions of these element triples in
        // everyCaseFindsTheSameTriangle_data, e.g. 11 is A, a, b.
        QTest::newRow("case 11: A, a, b")
            << Input { { A, A30 }, { a, "1.000" }, { b, "2.000" } }
            << QStringList { A30, right, sixty, "1.000", "2.000", "1.732" } << results;
        QTest::newRow("case 13: A, a, c")
            << Input { { A, A30 }, { a, "1.000" }, { c, "2.000" } }
            << QStringList { A30, sixty, right, "1.000", "1.732", "2.000" } << results;
        QTest::newRow("case 14: B, a, b")
            << Input { { B, A30 }, { a, "2.000" }, { b, "1.000" } }
            << QStringList { right, A30, sixty, "2.000", "1.000", "1.732" } << results;
        QTest::newRow("case 15: B, b, c")
            << Input { { B, A30 }, { b, "1.000" }, { c, "2.000" } }
            << QStringList { sixty, A30, right, "1.732", "1.000", "2.000" } << results;
        QTest::newRow("case 18: C, b, c")
            << Input { { C, A30 }, { b, "2.000" }, { c, "1.000" } }
            << QStringList { sixty, right, A30, "1.732", "2.000", "1.000" } << results;
        QTest::newRow("case 19: C, a, c")
            << Input { { C, A30 }, { a, "2.000" }, { c, "1.000" } }
            << QStringList { right, sixty, A30, "2.000", "1.732", "1.000" } << results;
        // The third side is 1.5 * sqrt(3) = 2.598, the area 1.5 * 2.598 / 2 = 1.949, the perimeter
        // 1.5 + 3 + 2.598 = 7.098.
        QTest::newRow("a 1.500, b 3.000")
            << Input { { A, A30 }, { a, "1.500" }, { b, "3.000" } }
            << QStringList { A30, right, sixty, "1.500", "3.000", "2.598" }
            << QStringList { "180° 00' 00\"", "1.949", "7.098" };
        // At 0 decimals: the third side 7 * sqrt(3), about 12.12, shows as 12, the area about 42.4
        // as 42, the perimeter about 33.1 as 33.
        QTest::newRow("a 7, b 14") << Input { { A, A30 }, { a, "7" }, { b, "14" } }
                                   << QStringList { A30, right, sixty, "7", "14", "12" }
                                   << QStringList { "180° 00' 00\"", "42", "33" };
    }

    void solvesAnExactRightTriangle()
    {
        QFETCH(Input, input);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, results);
        const Solved solved(input);
        QCOMPARE(solved.form.messages(), QList<Message>());
        QCOMPARE(solved.fields(), fields);
        QCOMPARE(solved.results(), results);
    }

    // The arcsin cases with the given angle a right angle, whose sine is exactly 1, the side
    // opposite it 1 and the other given side ±(1 + k units in the last place of 1): the
    // argument is exactly that side. Up to 4 units beyond ±1 the angle found is ±90°;
    // 5 units beyond is no triangle.
    void arcsinArgumentBeyondOne_data()
    {
        QTest::addColumn<int>("caseGiven");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("sign");
        QTest::addColumn<bool>("solves");

        // Six cases, two signs and four unit counts make 48 rows; only counts up to 4 are expected
        // to solve.
        const int arcsinCases[] = { 11, 13, 14, 15, 18, 19 };
        for (int number : arcsinCases) {
            for (int sign : { 1, -1 }) {
                for (int units : { 1, 4, 5, 64 })
                    QTest::addRow("case %d, %+d units", number, sign * units)
                        << number << units << sign << (units <= 4);
            }
        }
    }

    void arcsinArgumentBeyondOne()
    {
        QFETCH(int, caseGiven);
        QFETCH(int, units);
        QFETCH(int, sign);
        QFETCH(bool, solves);
        // The sine must be exactly 1 for the arcsin argument to equal the other side exactly.
        QCOMPARE(Sin(Pi / 2).value(), 1.0L);
        // The given angle, the side opposite it and the other side of each arcsin case.
        const std::map<int, std::array<Element, 3>> given {
            { 11, { A, a, b } }, { 13, { A, a, c } }, { 14, { B, b, a } },
            { 15, { B, b, c } }, { 18, { C, c, b } }, { 19, { C, c, a } },
        };
        const auto [angle, opposite, other] = given.at(caseGiven);
        TriangleElements v;
        v[angle] = Pi / 2;
        v[opposite] = 1;
        // 2^-63 is one unit in the last place of 1 in the 64-bit mantissa of extended precision,
        // so this is 1 + k units.
        v[other] = 1 + units * 0x1p-63L;
        // The case is matched while the other side is still positive; the sign is applied only
        // after the match.
        const TriangleCase *match = MatchingCase(v);
        QVERIFY(match && match->arcsinAngle);
        v[other] = sign * v[other].value();

        // Created before compute so that faults raised inside it are caught here and read back
        // through faulted().
        const MaskedFaults faults;
        match->compute(v, ArcsinBranch::Principal);
        QCOMPARE(!faults.faulted(), solves);
        // With the negative side the angle found is -90°, the sign carried through the arcsin.
        if (solves)
            QCOMPARE(v[*match->arcsinAngle].value(), sign * (Pi / 2).value());
    }

    void storesTheSketchValues()
    {
        const Solved solved({ { a, "3" }, { b, "4" }, { c, "5" } });
        QCOMPARE(solved.form.sketchValues().sideC, 5.0);
        QCOMPARE(solved.form.sketchValues().sideB, 4.0);
        // A is opposite side 3, so it is arcsin(3/5), about 0.6435 radians.
        QCOMPARE(solved.form.sketchValues().angleA, 0.64350110879328438680);
    }

    void refuses_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("nothing given") << Input {} << "Недостаточно данных!"
                                       << QStringList { Blank, Blank, Blank, "", "", "" };
        QTest::newRow("two sides") << Input { { a, "3" }, { b, "4" } } << "Недостаточно данных!"
                                   << QStringList { Blank, Blank, Blank, "3", "4", "" };
        QTest::newRow("four elements")
            << Input { { A, dms(30) }, { a, "3" }, { b, "4" }, { c, "5" } } << "Избыточные данные!"
            << QStringList { "_30° __' __\"", Blank, Blank, "3", "4", "5" };
        QTest::newRow("three angles")
            << Input { { A, dms(60) }, { B, dms(60) }, { C, dms(60) } } << ThreeAngles
            << QStringList { "_60° __' __\"", "_60° __' __\"", "_60° __' __\"", "", "", "" };
        QTest::newRow("three angles 45 45 90")
            << Input { { A, dms(45) }, { B, dms(45) }, { C, dms(90) } } << ThreeAngles
            << QStringList { "_45° __' __\"", "_45° __' __\"", "_90° __' __\"", "", "", "" };
        QTest::newRow("one second over 180")
            << Input { { A, dms(60) }, { B, dms(60) }, { C, dms(60, 0, 1) } } << AngleSumTooLarge
            << QStringList { "_60° __' __\"", "_60° __' __\"", dms(60, 0, 1), "", "", "" };
        // The sum is looked at before the count.
        QTest::newRow("100 100 alone")
            << Input { { A, dms(100) }, { B, dms(100) } } << AngleSumTooLarge
            << QStringList { "100° __' __\"", "100° __' __\"", Blank, "", "", "" };
        QTest::newRow("negative side with three angles")
            << Input { { A, dms(50) }, { B, dms(60) }, { C, dms(60) }, { a, "-5" } }
            << "Решение не найдено!"
            << QStringList { "_50° __' __\"", "_60° __' __\"", "_60° __' __\"", "-5", "", "" };
        QTest::newRow("no triangle with these sides")
            << Input { { a, "10" }, { b, "2" }, { c, "3" } } << Unsolvable
            << QStringList { Blank, Blank, Blank, "10", "2", "3" };
        // The given side is rewritten at the precision before the case fails.
        QTest::newRow("arcsin beyond 1")
            << Input { { A, dms(30) }, { a, "1.25" }, { b, "3" } } << Unsolvable
            << QStringList { "_30° __' __\"", Blank, Blank, "1", "3", "" };
        QTest::newRow("division by a zero angle")
            << Input { { B, dms(90) }, { C, dms(90) }, { a, "5" } } << Unsolvable
            << QStringList { Blank, "_90° __' __\"", "_90° __' __\"", "5", "", "" };
        // The principal arcsin leaves a negative third angle: no such triangle.
        QTest::newRow("negative third angle")
            << Input { { A, dms(150) }, { a, "1" }, { b, "1.5" } } << Unsolvable
            << QStringList { "150° __' __\"", Blank, Blank, "1", "2", "" };
    }

    void refuses()
    {
        QFETCH(Input, input);
        QFETCH(QString, message);
        QFETCH(QStringList, fields);
        const Solved solved(input);
        QCOMPARE(solved.message(), message);
        QCOMPARE(solved.form.messages().size(), 1);
        // Only the "no solution found" text is a warning; every other refusal is an error.
        QCOMPARE(solved.form.messages().constFirst().kind,
                 message == u"Решение не найдено!" ? MessageKind::Warning : MessageKind::Error);
        QCOMPARE(solved.fields(), fields);
        QCOMPARE(solved.results(), QStringList({ "", "", "" }));
        // Side c of the stored sketch values is 10 after every refusal.
        QCOMPARE(solved.form.sketchValues().sideC, 10.0);
    }

    void secondCalculateFindsSixElements()
    {
        Solved solved({ { a, "3" }, { b, "4" }, { c, "5" } });
        // The first solve filled all six fields, so the second one finds six elements given and
        // reports excess data.
        SolveTriangle(solved.form, TMemIniFile(QByteArray()));
        QCOMPARE(solved.message(), QStringLiteral("Избыточные данные!"));
    }

    void sideThatDoesNotConvertRaises()
    {
        HeadlessTriangleForm form;
        form.setSideText(a, QStringLiteral("12,5"));
        form.setSideText(b, QStringLiteral("3"));
        form.setSideText(c, QStringLiteral("4"));
        try {
            SolveTriangle(form, TMemIniFile(QByteArray()));
            QFAIL("no error raised");
        } catch (const EConvertError &error) {
            QCOMPARE(LastResortText(error.message()),
                     QStringLiteral("'12,5' is not a valid floating point value."));
        }
        // The raise leaves the typed side as it was and writes no results.
        QCOMPARE(form.sideText(a), QStringLiteral("12,5"));
        QCOMPARE(form.resultText(Result::AngleSum), QString());
    }

    // One form solving row after row keeps the room of its texts and writes them in place;
    // what it shows is what a new form taking strings only shows: long texts after short
    // ones, short after long, nothing after a refusal.
    void reusedFormShowsWhatAFormOfStringsShows()
    {
        const Input rows[] = {
            { { a, "3" }, { b, "4" }, { c, "5" } },
            { { a, "123456.125" }, { b, "123456.5" }, { c, "200000.75" } },
            { { a, "3" }, { b, "4" } },
            { { A, dms(30) }, { a, "3" }, { b, "4" } },
            { { a, "1.5" }, { b, "1.5" }, { c, "2.5" } },
            { { a, "1" }, { b, "1" }, { c, "10" } },
            { { A, dms(40) }, { B, dms(60) }, { a, "5.25" }, { c, "0" } },
            { { a, "0.001" }, { b, "0.001" }, { c, "0.001" } },
        };
        const TMemIniFile settings { QByteArray() };
        HeadlessTriangleForm reused;
        for (const Input &input : rows) {
            // The reused form is reset, not replaced, before each row; a new StringsOnlyForm is
            // built for every row.
            reused.reset();
            Enter(reused, input);
            SolveTriangle(reused, settings);
            StringsOnlyForm strings;
            Enter(strings, input);
            SolveTriangle(strings, settings);
            QCOMPARE(ShownTexts(reused), ShownTexts(strings.form));
        }
    }

    // Each of the nineteen cases, on one acute triangle given three elements at a time:
    // A = 40°, B = 60°, C = 80°, sides to three decimals.
    void everyCaseFindsTheSameTriangle_data()
    {
        QTest::addColumn<Input>("input");
        // The sides are the sines of the angles times 10, to three decimals, e.g. 10 * sin 40°
        // gives 6.428.
        const Input full { { A, dms(40, 0, 0) }, { B, dms(60, 0, 0) }, { C, dms(80, 0, 0) },
                           { a, "6.428" },       { b, "8.660" },       { c, "9.848" } };
        const Element cases[][3]
            = { { a, b, c }, { A, B, a }, { B, C, a }, { A, C, a }, { A, B, b },
                { B, C, b }, { A, C, b }, { A, B, c }, { B, C, c }, { A, C, c },
                { A, a, b }, { A, b, c }, { A, a, c }, { B, a, b }, { B, b, c },
                { B, a, c }, { C, a, b }, { C, b, c }, { C, a, c } };
        // Counted from 1, so the tags match the case numbers used in
        // solvesAnExactRightTriangle_data.
        int number = 0;
        for (const auto &given : cases) {
            Input input;
            for (Element e : given)
                input[e] = full.at(e);
            QTest::addRow("case %d", ++number) << input;
        }
    }

    void everyCaseFindsTheSameTriangle()
    {
        QFETCH(Input, input);
        const Solved solved(input);
        QCOMPARE(solved.form.messages(), QList<Message>());
        QCOMPARE(solved.form.resultText(Result::AngleSum), QStringLiteral("180° 00' 00\""));
        // A result counts as matching when it is within 0.01 of the expected value.
        const auto near = [](const QString &text, double expected) {
            return std::abs(text.toDouble() - expected) < 0.01;
        };
        // The area is b * c * sin A / 2 = 8.660 * 9.848 * 0.6428 / 2, about 27.412; the perimeter
        // 6.428 + 8.660 + 9.848 is 24.936.
        QVERIFY2(near(solved.form.resultText(Result::Area), 27.412),
                 qPrintable(solved.form.resultText(Result::Area)));
        QVERIFY2(near(solved.form.resultText(Result::Perimeter), 24.936),
                 qPrintable(solved.form.resultText(Result::Perimeter)));
        // Five characters, as in "6.428": each side is shown with three decimals, whichever
        // elements were given.
        for (Element e : { a, b, c })
            QCOMPARE(solved.field(e).size(), 5);
    }
};

// No QApplication is created, so the headless forms here must not need a GUI.
QTEST_GUILESS_MAIN(TestTriangleSolver)
#include "tst_trianglesolver.moc"

#include "angle/AngleFieldModel.h"

#include <QTest>

#include <numbers>
#include <stdexcept>

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;

Extended degrees(Extended value)
{
    return value * Pi / 180;
}

// A widget-free angle field that records its messages.
struct Field
{
    explicit Field(int maxAngle)
        : model([this](const QString &text) { messages << text; }, maxAngle)
    {
    }
    QStringList messages;
    AngleFieldModel model;
};

} // namespace

class TestAngleFieldModel : public QObject
{
    Q_OBJECT

private slots:
    void newFieldIsBlank()
    {
        Field field(180);
        QCOMPARE(field.model.editText(), QStringLiteral("___° __' __\""));
        QVERIFY(field.model.radian() == 0);
    }

    void editTextOfWrongLength_data()
    {
        QTest::addColumn<QString>("editText");
        QTest::newRow("empty") << "";
        QTest::newRow("11 characters") << "_30° 15' 20";
        QTest::newRow("13 characters") << "_30° 15' 20\"_";
    }

    // Refused in every build, not only where assertions run: the parse reads its groups at
    // fixed positions.
    void editTextOfWrongLength()
    {
        QFETCH(QString, editText);
        Field field(180);
        field.model.setText(QStringLiteral("_30"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, field.model.setEditText(editText));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DMSToRad(field.model, editText));
        QCOMPARE(field.model.editText(), QStringLiteral("_30° __' __\""));
        QVERIFY(field.model.radian() == degrees(30));
        QVERIFY(field.messages.isEmpty());
    }

    void parse_data()
    {
        QTest::addColumn<int>("maxAngle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<Extended>("radian");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList over180 { QStringLiteral("Значение угла более 180°!") };

        QTest::newRow("blank inside degrees") << 180 << "1_5° __' __\""
                                              << "1_5° __' __\"" << degrees(15) << none;
        QTest::newRow("middle degree digit") << 180 << "_5_"
                                             << "_5_° __' __\"" << degrees(5) << none;
        QTest::newRow("first degree digit") << 180 << "5__"
                                            << "5__° __' __\"" << degrees(5) << none;
        QTest::newRow("first minute digit") << 180 << "___° 5_"
                                            << "___° 5_' __\"" << degrees(5.0L / 60) << none;
        QTest::newRow("leading zeros") << 180 << "007"
                                       << "007° __' __\"" << degrees(7) << none;
        QTest::newRow("spaces become blanks")
            << 180 << " 45° 30' 15\""
            << "_45° 30' 15\"" << (45 + 30 / 60.0L + 15 / 3600.0L) * Pi / 180 << none;
        QTest::newRow("180 at the limit") << 180 << "180° 00' 00\""
                                          << "180° 00' 00\"" << Pi << none;
        QTest::newRow("179 59 60 is 180") << 180 << "179° 59' 60\""
                                          << "179° 59' 60\"" << Pi << none;
        QTest::newRow("60 seconds pass") << 180 << "000° 00' 60\""
                                         << "000° 00' 60\"" << degrees(1.0L / 60) << none;
        QTest::newRow("360 by default") << 360 << "360° 00' 00\""
                                        << "360° 00' 00\"" << 2 * Pi << none;

        QTest::newRow("180 0 1") << 180 << "180° 00' 01\""
                                 << "___° __' __\"" << Extended(0) << over180;
        QTest::newRow("181 30 keeps the minutes") << 180 << "181° 30' __\""
                                                  << "___° 30' __\"" << Extended(0) << over180;
        QTest::newRow("minutes 60") << 180 << "000° 60' 00\""
                                    << "000° __' 00\"" << Extended(0)
                                    << QStringList { QStringLiteral("Значение минут более 59!") };
        QTest::newRow("seconds 61") << 180 << "000° 00' 61\""
                                    << "000° 00' __\"" << Extended(0)
                                    << QStringList { QStringLiteral("Значение секунд более 60!") };
        QTest::newRow("361 by default")
            << 360 << "361° 00' 00\""
            << "___° 00' 00\"" << Extended(0)
            << QStringList { QStringLiteral("Значение угла более 360°!") };
        // Each nested re-parse blanks one more group and reports it, in group order.
        QTest::newRow("200 75 99 at once")
            << 180 << "200° 75' 99\""
            << "___° __' __\"" << Extended(0)
            << QStringList { QStringLiteral("Значение угла более 180°!"),
                             QStringLiteral("Значение минут более 59!"),
                             QStringLiteral("Значение секунд более 60!") };
    }

    void parse()
    {
        QFETCH(int, maxAngle);
        QFETCH(QString, text);
        QFETCH(QString, editText);
        QFETCH(Extended, radian);
        QFETCH(QStringList, messages);
        Field field(maxAngle);
        field.model.setText(text);
        QCOMPARE(field.model.editText(), editText);
        QVERIFY2(field.model.radian() == radian,
                 qPrintable(QString::number(double(field.model.radian()), 'g', 20)));
        QCOMPARE(field.messages, messages);
    }

    // After a refusal the text may still show a valid group, but Radian stays 0 until the
    // next change.
    void refusalLeavesZeroUntilNextChange()
    {
        Field field(180);
        field.model.setText(QStringLiteral("181° 30' __\""));
        QVERIFY(field.model.radian() == 0);
        field.model.setText(QStringLiteral("___° 30' __\""));
        QVERIFY(field.model.radian() == 0);
        field.model.setText(QStringLiteral("__1° 30' __\""));
        QVERIFY(field.model.radian() == degrees(1.5L));
    }

    void clearingAnAllBlankFieldChangesNothing()
    {
        Field field(180);
        field.model.setText(QStringLiteral("200"));
        QCOMPARE(field.messages.size(), 1);
        field.model.setText(QString());
        QCOMPARE(field.messages.size(), 1);
        QCOMPARE(field.model.editText(), QStringLiteral("___° __' __\""));
    }
};

QTEST_GUILESS_MAIN(TestAngleFieldModel)
#include "tst_anglefieldmodel.moc"

/*
 * Tests three conversions between text and numbers, each as a table of rows with a slot that runs
 * them. The lenient reading takes the longest number at the front and falls back to 0, the strict
 * one accepts the whole text or nothing, and toInt16 rounds first and then checks the range. Where
 * a result can be missing, its presence is compared before its value.
 */
#include "data/TextNumbers.h"

#include <QTest>

class TestTextNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lenient_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "123" << 123.0;
        QTest::newRow("empty reads 0") << "" << 0.0;
        QTest::newRow("no number reads 0") << "abc" << 0.0;
        // Blanks, tabs and line ends are passed over, so the parts join to 123 instead of the
        // reading stopping at 1.
        QTest::newRow("blanks inside ignored") << " 1 2\t3\n" << 123.0;
        QTest::newRow("longest leading number") << "12abc34" << 12.0;
        QTest::newRow("sign") << "-7" << -7.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("fraction kept") << "16.5" << 16.5;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("exponent with sign") << "25E-1" << 2.5;
        // An e counts as an exponent only if digits follow; otherwise the number ends before it.
        QTest::newRow("bare exponent letter ignored") << "12e" << 12.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("chinese after number") << "12注" << 12.0;
        QTest::newRow("hexadecimal") << "&H1F" << 31.0;
        QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
        QTest::newRow("hexadecimal with blanks") << " & H 1 0" << 16.0;
        QTest::newRow("hexadecimal stops at a non-digit") << "&H1G2" << 1.0;
        QTest::newRow("hexadecimal takes no fraction") << "&HA.5" << 10.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal lower case") << "&o777" << 511.0;
        QTest::newRow("octal stops at 8") << "&O178" << 15.0;
        QTest::newRow("prefix without digits") << "&H" << 0.0;
        QTest::newRow("octal prefix without octal digits") << "&O9" << 0.0;
        // A bare & is not octal here: without H or O the text counts as no number.
        QTest::newRow("ampersand alone is no number") << "&17" << 0.0;
        QTest::newRow("prefix must lead") << "-&H10" << 0.0;
    }
    void lenient()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a small relative error, so an expected 0 still has to be met
        // exactly.
        QCOMPARE(TextNumbers::lenient(text), expected);
    }

    void strict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<double>("expected");
        QTest::newRow("number") << "42" << true << 42.0;
        QTest::newRow("surrounding blanks") << " 42 " << true << 42.0;
        QTest::newRow("fraction") << "-3.25" << true << -3.25;
        QTest::newRow("empty has no value") << "" << false << 0.0;
        QTest::newRow("blank has no value") << "   " << false << 0.0;
        QTest::newRow("trailing text") << "12a" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
        QTest::newRow("chinese") << "十二" << false << 0.0;
        QTest::newRow("exponent") << "2e2" << true << 200.0;
    }
    void strict()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasValue);
        QFETCH(double, expected);
        const auto value = TextNumbers::strict(text);
        QCOMPARE(value.has_value(), hasValue);
        // The expected column means nothing where hasValue is false, and an empty optional must
        // not be dereferenced, hence the condition.
        if (hasValue)
            QCOMPARE(*value, expected);
    }

    void toInt16_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << 12.0 << true << 12;
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; rounding halves up
        // would give 3 for the first.
        QTest::newRow("half to even down") << 2.5 << true << 2;
        QTest::newRow("half to even up") << 3.5 << true << 4;
        QTest::newRow("negative half") << -2.5 << true << -2;
        QTest::newRow("below half") << 2.4 << true << 2;
        QTest::newRow("upper limit") << 32767.0 << true << 32767;
        QTest::newRow("upper limit rounds") << 32767.4 << true << 32767;
        // 32767.5 rounds to the even 32768, one above the limit, so it has no value, while 32767.4
        // still fits.
        QTest::newRow("overflow after rounding") << 32767.5 << false << 0;
        QTest::newRow("lower limit") << -32768.0 << true << -32768;
        QTest::newRow("too small") << -32769.0 << false << 0;
    }
    void toInt16()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(int, expected);
        const auto converted = TextNumbers::toInt16(value);
        QCOMPARE(converted.has_value(), fits);
        if (fits)
            QCOMPARE(int(*converted), expected);
    }
};

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestTextNumbers)
#include "TestTextNumbers.moc"

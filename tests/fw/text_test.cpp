#include "fw/core/cp1252.h"
#include "fw/core/crandom.h"
#include "fw/core/ctext.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Cp1252, HighRangeTable) {
    struct Case {
        unsigned char byte;
        char16_t ch;
    };
    // Windows-1252 departs from Latin-1 in 0x80 to 0x9F, so 0x80 is the euro sign U+20AC. 0x81 and
    // 0x9D have no character there and map to the code of the same number, which is what lets them
    // survive a round trip.
    const Case cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x92, 0x2019},
                          {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0xE9, 0x00E9},
                          {0x81, 0x0081}, {0x9D, 0x009D}, {0x41, 0x0041}, {0xFF, 0x00FF}};
    for (const Case& c : cases) {
        const QByteArray b(1, char(c.byte));
        EXPECT_EQ(fw::Cp1252::decode(b), QString(QChar(c.ch))) << int(c.byte);
        EXPECT_EQ(fw::Cp1252::encode(QString(QChar(c.ch))), b) << int(c.byte);
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(fw::Cp1252::encode(fw::Cp1252::decode(all)), all);
}

TEST(Cp1252, UnmappableBecomesQuestionMark) {
    // A Greek letter, a check mark and an emoji (one surrogate pair) each become one '?'.
    EXPECT_EQ(fw::Cp1252::encode(QString::fromUtf8("aΩ✓😀b")), QByteArray("a???b"));
}

TEST(Cp1252, WholeTextsEncodeAsTheirCharactersOneByOne) {
    // Every UTF-16 unit, pairs of surrogates, lone ones at the end and in the middle: the
    // text at once gives what each character (a pair as one) gives by itself.
    auto oneByOne = [](const QString& text) {
        QByteArray out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += '?';
                ++i;
            } else {
                out += fw::Cp1252::encodeChar(text[i].unicode());
            }
        }
        return out;
    };
    QString every;
    for (int c = 0; c <= 0xFFFF; ++c)
        every += QChar(char16_t(c));
    const QString texts[] = {every, QString::fromUtf8("\xf0\x9f\x98\x80x\xe2\x82\xac"),
                             QString(QChar(0xD800)) + u'a' + QChar(0xDC00),
                             QStringLiteral("plain") + QChar(0xD83D), QString()};
    for (const QString& text : texts)
        EXPECT_EQ(fw::Cp1252::encode(text), oneByOne(text)) << text.size();
    // Runs of ASCII broken at every place by a character of another kind.
    for (int run = 0; run < 100; ++run) {
        for (const QString& other :
             {QString(QChar(0x20AC)), QString(QChar(0xE9)), QString::fromUtf8("\xf0\x9f\x98\x80"),
              QString(QChar(0x3A9)), QString(QChar(0xD800))}) {
            const QString text = QString(run, u'a') + other + QString(run % 41, u'b') + other;
            EXPECT_EQ(fw::Cp1252::encode(text), oneByOne(text)) << run;
        }
    }
    EXPECT_EQ(fw::Cp1252::encode(texts[1]), QByteArray("?x\x80"));
}

TEST(CRandom, MatchesTheCLibrarySequence) {
    fw::CRandom r(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int e : expected)
        EXPECT_EQ(r.rand(), e);
    // Seeding again must restart the sequence at its first number, whatever was drawn before.
    r.srand(1);
    EXPECT_EQ(r.rand(), 41);
}

TEST(CText, AtoiTable) {
    struct Case {
        const char* text;
        int value;
    };
    // Values out of range stop at the int limits and do not wrap. Blanks are skipped only ahead of
    // the sign, so "- 4" has no digit right after its minus and gives 0.
    const Case cases[] = {{"3", 3},
                          {"  -12x", -12},
                          {"+7", 7},
                          {"", 0},
                          {"abc", 0},
                          {"3\n", 3},
                          {"\t 42", 42},
                          {"- 4", 0},
                          {"2147483647", INT_MAX},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(fw::CAtoi(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(CText, IsSpaceKnowsTheCLocaleBlanksOnly) {
    // Besides the space these are the codes 9 to 13; \b is 8 and \x0e is 14, just outside on
    // either side.
    for (const char16_t c : {u' ', u'\t', u'\n', u'\v', u'\f', u'\r'})
        EXPECT_TRUE(fw::CIsSpace(QChar(c))) << int(c);
    // Neighbours of the range and blanks only Unicode knows.
    for (const char16_t c : {u'\b', u'\x0e', u'\x1f', u'!', u'\xa0', u'\x2003', u'\x85', u'a'})
        EXPECT_FALSE(fw::CIsSpace(QChar(c))) << int(c);
}

TEST(CText, CaseBlindCompareFoldsAsciiOnly) {
    EXPECT_TRUE(fw::CEqualsIgnoreCase(u"Hello World", u"hELLO wORLD"));
    EXPECT_FALSE(fw::CEqualsIgnoreCase(u"Hello", u"Hell"));
    // Only A to Z fold, so é and É stay different, and CFoldCase below keeps its É.
    EXPECT_FALSE(fw::CEqualsIgnoreCase(QString::fromUtf8("é"), QString::fromUtf8("É")));
    EXPECT_TRUE(fw::CEqualsIgnoreCase(u"[~ANSWER~]", u"[~answer~]"));
    EXPECT_EQ(fw::CFoldCase(QString::fromUtf8("Hello WORLD É [~ANSWER~]")),
              QString::fromUtf8("hello world É [~answer~]"));
}

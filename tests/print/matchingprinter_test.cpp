// The Matching printer: the answer order from the C library's generator, row letters, the
// answer key against the test, and the two columns at page ends. The fake device: lines of
// 20, characters of 10; 600 x 600 unless said; the section starts on line 6 (title only).
#include "print/matchingprinter.h"

#include "print/layouttesthelpers.h"

#include "fw/core/crandom.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using laytest::SectionRecord;

// Orders worked out with a C program of the generator (state x 214013 + 2531011, bits 16-30).
TEST(MatchingOrder, AnswerOrderFollowsTheCLibraryGenerator) {
    const struct {
        unsigned seed;
        int n;
        std::vector<int> order;
    } cases[] = {
        {1, 4, {3, 0, 1, 2}},
        {1, 2, {1, 0}},
        {12345, 2, {1, 0}},
        {1700000000u, 3, {1, 2, 0}},
        {42, 12, {11, 5, 4, 8, 2, 10, 9, 0, 1, 7, 6, 3}},
        {4294967291u, 5, {3, 0, 1, 4, 2}}, // a negative number seeds as its unsigned value
        {7, 20, {5, 10, 16, 17, 18, 13, 0, 14, 15, 6, 12, 1, 19, 4, 2, 11, 8, 9, 3, 7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMatchingPrinter::AnswerOrder(c.n, int(c.seed)), c.order) << c.seed << " " << c.n;
}

TEST(MatchingOrder, FewerThanTwoPairsAreNeitherSeededNorShuffled) {
    for (const int n : {0, 1}) {
        fw::CRandom::global().srand(77);
        fw::CRandom untouched(77);
        EXPECT_EQ(CMatchingPrinter::AnswerOrder(n, 5), std::vector<int>(size_t(n), 0)) << n;
        EXPECT_EQ(fw::CRandom::global().rand(), untouched.rand()) << n;
    }
}

TEST(MatchingOrder, RowLettersRunLikeColumnNames) {
    const struct {
        int row;
        const char* letters;
    } cases[] = {{0, "A"},   {25, "Z"},  {26, "AA"},  {29, "AD"},
                 {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& c : cases)
        EXPECT_EQ(CMatchingPrinter::RowLetters(c.row), QString::fromLatin1(c.letters)) << c.row;
}

class MatchingLayout : public laytest::LayoutFixture {
protected:
    // A Matching section of the pairs (question, answer), the first numbered `first`.
    laytest::LaidOut Lay(const std::vector<std::pair<QString, QString>>& pairs, int first,
                         int output = 0, int vertRes = 600) {
        QStringList lines;
        int number = first;
        for (const auto& [question, answer] : pairs)
            lines << question << answer << QString::number(number++);
        Section(QStringLiteral(".001"), lines);
        CPageSettings s = laytest::CaseSettings();
        s.m_nOutputType = qint16(output);
        return laytest::LayOut(*Doc(s, {{kMatching, "M", ".001", qint16(pairs.size())}}), 600,
                               vertRes);
    }
    static std::vector<std::pair<QString, QString>> Pairs(int n) {
        std::vector<std::pair<QString, QString>> pairs;
        for (int i = 1; i <= n; ++i)
            pairs.emplace_back(QStringLiteral("Question %1").arg(i),
                               QStringLiteral("Answer %1").arg(i));
        return pairs;
    }
    // The right column's row labels (x at or left of 290, ending in '.'), in page and line order.
    static QStringList RowLabels(const std::vector<CPrintItem>& items) {
        QStringList labels;
        for (const CPrintItem& item : items)
            if (item.m_x >= 270 && item.m_x <= 290 && item.m_strText.endsWith(u'.'))
                labels << QStringLiteral("%1@%2,%3")
                              .arg(item.m_strText)
                              .arg(item.m_nPage)
                              .arg(item.m_y);
        return labels;
    }
    static std::optional<CPrintItem> Find(const std::vector<CPrintItem>& items,
                                          const QString& text) {
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](const CPrintItem& i) { return i.m_strText == text; });
        return it == items.end() ? std::nullopt : std::optional<CPrintItem>(*it);
    }
};

TEST_F(MatchingLayout, TheKeyShowsTheRowsTheTestPrintedTheAnswersIn) {
    const auto pairs = Pairs(12);
    const laytest::LaidOut test = Lay(pairs, 42, 0);
    const laytest::LaidOut key = Lay(pairs, 42, 1);
    ASSERT_TRUE(test.ok && key.ok);
    // In the test: the row letters on each line of the right column, and the line of the
    // answer of each question ("Answer" at 330, its number at 400).
    QMap<int, QString> rowAtY;
    QMap<QString, int> yOfAnswer;
    for (const CPrintItem& item : test.items()) {
        if (item.m_x == 290)
            rowAtY[item.m_y] = item.m_strText.chopped(1);
        if (item.m_x == 400)
            yOfAnswer[item.m_strText] = item.m_y;
    }
    // In the key: each question's letters at the left margin and its number; nothing right.
    int checked = 0;
    for (size_t i = 1; i + 1 < key.items().size(); i += 2) {
        const CPrintItem letters = key.items()[i];
        const CPrintItem number = key.items()[i + 1];
        ASSERT_EQ(letters.m_x, 50);
        ASSERT_EQ(number.m_y, letters.m_y);
        const QString q = number.m_strText.trimmed().chopped(1);
        EXPECT_EQ(letters.m_strText, rowAtY.value(yOfAnswer.value(q, -1)))
            << "question " << q.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(key.items().size(), 1u + 2 * 12);
    // Question 1's answer is in row 7 (H): the order for 42 has 0 at place 7.
    EXPECT_EQ(key.items()[1].m_strText, QStringLiteral("H"));
}

TEST_F(MatchingLayout, TheSameSectionGivesTheSameOrderAnotherFirstNumberAnother) {
    const auto pairs = Pairs(12);
    const std::vector<CPrintItem> first = Lay(pairs, 42).items();
    const std::vector<CPrintItem> again = Lay(pairs, 42).items();
    const std::vector<CPrintItem> other = Lay(pairs, 43).items();
    laytest::ExpectSameItems(again, first, "printed twice");
    EXPECT_NE(CPrintItem::ToText(other), CPrintItem::ToText(first));
}

TEST_F(MatchingLayout, ThirtyRowsAreLetteredOnWithTwoLettersOneCharacterLeft) {
    const laytest::LaidOut laid = Lay(Pairs(30), 99, 0, 1000);
    QStringList expected;
    for (int row = 0; row < 30; ++row)
        expected << QStringLiteral("%1.@1,%2")
                        .arg(CMatchingPrinter::RowLetters(row))
                        .arg((6 + row) * 20);
    EXPECT_EQ(RowLabels(laid.items()), expected);
    const std::optional<CPrintItem> aa = Find(laid.items(), "AA.");
    const std::optional<CPrintItem> z = Find(laid.items(), "Z.");
    ASSERT_TRUE(aa && z);
    EXPECT_EQ(z->m_x, 290);
    EXPECT_EQ(aa->m_x, 280);
}

TEST_F(MatchingLayout, AnEmptySectionOrOneOfAPairLaysOutWithoutShuffling) {
    for (const int n : {0, 1}) {
        fw::CRandom::global().srand(5);
        fw::CRandom untouched(5);
        const laytest::LaidOut laid = Lay(Pairs(n), 1234);
        EXPECT_TRUE(laid.ok);
        EXPECT_TRUE(m_sink.empty());
        EXPECT_EQ(fw::CRandom::global().rand(), untouched.rand()) << n;
        EXPECT_EQ(RowLabels(laid.items()), n == 1 ? QStringList{"A.@1,120"} : QStringList()) << n;
    }
    // A record counting pairs its file does not hold.
    Section(QStringLiteral(".001"), {});
    CPageSettings s = laytest::CaseSettings();
    const laytest::LaidOut laid = laytest::LayOut(*Doc(s, {{kMatching, "M", ".001", 3}}));
    EXPECT_TRUE(laid.ok);
    EXPECT_EQ(laid.items().size(), 1u); // the title
}

TEST_F(MatchingLayout, TallLeftRowsRaiseTheReserveSoTheRightColumnBreaksEarlier) {
    auto pairs = Pairs(20);
    for (int i = 0; i < 5; ++i) // four lines each in the left column (14 characters wide)
        pairs[size_t(i)].first =
            QStringLiteral("aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc dddddddddddd");
    const laytest::LaidOut laid = Lay(pairs, 7);
    ASSERT_TRUE(laid.ok);
    // Rows of reserve 2 + 4: the right column ends on page 1 at line 24 (row S).
    const QStringList labels = RowLabels(laid.items());
    EXPECT_TRUE(labels.contains("S.@1,480")) << labels.join(' ').toStdString();
    EXPECT_TRUE(labels.contains("T.@2,40")) << labels.join(' ').toStdString();
    const std::optional<CPrintItem> six = Find(laid.items(), " 6. ");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->m_nPage, 2);
    EXPECT_EQ(six->m_y, 40);
}

TEST_F(MatchingLayout, ARowThatWouldCrossThePageEndMovesWholeWithItsColumn) {
    auto pairs = Pairs(20);
    // Seed 7: row 19, the last on page 1's line 25, holds question index 7's answer; five
    // lines of 17 characters make it run past line 28.
    pairs[7].second = QStringLiteral("aaaaaaaaaaaaaaa bbbbbbbbbbbbbbb ccccccccccccccc "
                                     "ddddddddddddddd eeeeeeeeeeeeeee");
    const laytest::LaidOut laid = Lay(pairs, 7);
    ASSERT_TRUE(laid.ok);
    const QStringList labels = RowLabels(laid.items());
    EXPECT_TRUE(labels.contains("S.@1,480")) << labels.join(' ').toStdString();
    EXPECT_TRUE(labels.contains("T.@2,40")) << labels.join(' ').toStdString();
    EXPECT_FALSE(Find(laid.items(), "(MORE)"));
    int lines = 0;
    for (const CPrintItem& item : laid.items()) {
        if (item.m_x == 330 && item.m_strText.size() == 15) {
            EXPECT_EQ(item.m_nPage, 2);
            EXPECT_EQ(item.m_y, (2 + lines) * 20);
            ++lines;
        }
    }
    EXPECT_EQ(lines, 5);
}

TEST_F(MatchingLayout, ARowTallerThanAPageIsTakenOnAFreshPageAndBreaksWithMore) {
    auto pairs = Pairs(2);
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("wwwwwwwwwww%1").arg(i % 10);
    pairs[0].first = words.join(u' ');
    const laytest::LaidOut laid = Lay(pairs, 3);
    ASSERT_TRUE(laid.ok);
    EXPECT_TRUE(Find(laid.items(), "(MORE)"));
    ASSERT_TRUE(Find(laid.items(), " 2. "));
    for (const CPrintItem& item : laid.items())
        EXPECT_TRUE(item.IsPageBreak() || (item.m_y >= 0 && item.m_y + 20 <= 600))
            << item.ToLine().toStdString();
    // Every word got its place: the question is neither lost nor repeated.
    int placed = 0;
    for (const CPrintItem& item : laid.items())
        placed += item.m_strText.startsWith(QStringLiteral("wwwwwwwwwww")) ? 1 : 0;
    EXPECT_EQ(placed, 60);
}

} // namespace

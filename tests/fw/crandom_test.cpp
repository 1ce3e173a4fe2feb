// The shuffle on the C library's generator that batch tests and Matching answers share.
#include "fw/core/crandom.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CRandomShuffle, SwapsEachEntryWithADrawnLaterOne) {
    // Seed 1000 draws 3304, 8221, 26849, 14038, 1509; with five entries each round i swaps
    // with rand % 4 + 1: j = 1, 2, 2, 3, 2, which takes 1 2 3 4 5 to 2 3 5 4 1.
    fw::CRandom random(1000);
    std::vector<int> entries{1, 2, 3, 4, 5};
    random.Shuffle(entries);
    EXPECT_EQ(entries, (std::vector<int>{2, 3, 5, 4, 1}));
    // Five rounds drew five numbers: the sixth comes next.
    fw::CRandom sixth(1000);
    for (int i = 0; i < 5; ++i)
        sixth.rand();
    EXPECT_EQ(random.rand(), sixth.rand());
}

TEST(CRandomShuffle, AnyEntryTypeMovesTheSameWay) {
    fw::CRandom numbers(2000);
    fw::CRandom texts(2000);
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6};
    std::vector<QString> words{"a", "b", "c", "d", "e", "f", "g"};
    numbers.Shuffle(order);
    texts.Shuffle(words);
    ASSERT_NE(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(words[i], QString(QChar(u'a' + order[i]))) << i;
}

TEST(CRandomShuffle, FewerThanTwoEntriesDrawNothing) {
    for (const size_t n : {size_t(0), size_t(1)}) {
        fw::CRandom random(77);
        std::vector<int> entries(n, 9);
        random.Shuffle(entries);
        EXPECT_EQ(entries, std::vector<int>(n, 9));
        EXPECT_EQ(random.rand(), fw::CRandom(77).rand()) << n;
    }
}

} // namespace

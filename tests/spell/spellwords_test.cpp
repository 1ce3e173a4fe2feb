#include "spell/spellwords.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList WordsOf(const QString& text) {
    QStringList out;
    for (const SpellWord& w : SpellWords::Split(text))
        out.append(text.mid(w.position, w.length));
    return out;
}

TEST(SpellWords, WhatCountsAsAWord) {
    struct Case {
        QString text;
        QStringList words;
    };
    // An apostrophe belongs to a word only between letters, so "don't" stays whole while the
    // quotes around 'quoted' fall away. A run with a digit in it is dropped altogether: "2nd" does
    // not leave "nd". Hyphens and full stops separate words.
    const Case cases[] = {
        {"", {}},
        {"plain words here", {"plain", "words", "here"}},
        {"don't stop, teacher's pet!", {"don't", "stop", "teacher's", "pet"}},
        {"'quoted' word", {"quoted", "word"}},
        {"2nd H2O 1999 ok", {"ok"}},
        {"well-known e.g.", {"well", "known", "e", "g"}},
        {"café naïve Æsop œuvre Šimon", {"café", "naïve", "Æsop", "œuvre", "Šimon"}},
        // Format codes are never words, wherever they stand.
        {"{!b!}bold{!e!} {!i!}it{!e!}{!n!}next", {"bold", "it", "next"}},
        {"a{!e!}{!s!}bc{!e!} d", {"a", "bc", "d"}},
        {"{!x!}odd code", {"odd", "code"}},
        // The bitmap reference at the head of a question is skipped whole.
        {"{~C:\\PICS\\DOGGY.BMP:;150~}What is this", {"What", "is", "this"}},
        {"{~DOGGY.BMP:;100~}{!b!}Name{!e!} it", {"Name", "it"}},
        // Only at the head; a "{~" without its "~}" is plain text.
        {"see {~PATH:;100~} here", {"see", "PATH", "here"}},
        {"{~broken reference", {"broken", "reference"}},
        // Broken codes are text.
        {"{!bold text", {"bold", "text"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordsOf(c.text), c.words) << qPrintable(c.text);
}

TEST(SpellWords, PositionsCountInTheTextAsGiven) {
    const QString text = QStringLiteral("{~A.BMP:;100~}{!b!}Héllo{!e!} wörld");
    const std::vector<SpellWord> words = SpellWords::Split(text);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(words.size(), 2u);
    // The reference takes 14 characters and "{!b!}" another 5, so the word starts at 19. Lengths
    // are in QString units: "Héllo" is 5, though it has 6 bytes in UTF-8.
    EXPECT_EQ(words[0].position, 19);
    EXPECT_EQ(words[0].length, 5);
    EXPECT_EQ(words[1].position, text.indexOf(u"wörld"));
    EXPECT_EQ(words[1].length, 5);
}

TEST(SpellWords, HeadReferenceLength) {
    EXPECT_EQ(SpellWords::HeadReferenceLength(u"{~A.BMP:;100~}rest"), 14);
    EXPECT_EQ(SpellWords::HeadReferenceLength(u"{~A.BMP:;100"), 0);
    EXPECT_EQ(SpellWords::HeadReferenceLength(u" {~A.BMP:;100~}"), 0);
    // As printing reads it: without ":;" before its "~}" no reference, so its words print.
    EXPECT_EQ(SpellWords::HeadReferenceLength(u"{~~}"), 0);
    EXPECT_EQ(SpellWords::HeadReferenceLength(u"{~CAT.BMP~} x :; 1 ~}"), 0);
}

} // namespace

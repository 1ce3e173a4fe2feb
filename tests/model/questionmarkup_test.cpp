#include "model/questionmarkup.h"

#include <gtest/gtest.h>

namespace {

TEST(QuestionMarkup, PictureReferencesAreCompleteOnlyWithTheirSeparatorBeforeTheFirstClose) {
    struct Case {
        QString text;
        bool reference;
        qsizetype length;
        QString path;
        QString scale;
    };
    const Case cases[] = {
        {"{~pic.bmp:;150~}Which organelle?", true, 16, "pic.bmp", "150"},
        {"{~C:\\PICS\\CELL.BMP:;50~}", true, 24, "C:\\PICS\\CELL.BMP", "50"},
        // The first "~}" ends the reference: a ":;" after it belongs to the question.
        {"{~CAT.BMP~} x :; 1 ~}", true, 0, "CAT.BMP", ""},
        {"{~pic.bmp:;150", true, 0, "pic.bmp", "150"},
        {"{~}", true, 0, "}", ""}, // the "~" of "{~" is not a closing one
        {"{~:;~}", true, 6, "", ""},
        {" {~pic.bmp:;150~}", false, 0, "", ""},
        {"Look: {~pic.bmp:;150~}Which", false, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        const QuestionMarkup::Picture p = QuestionMarkup::ParsePicture(c.text);
        EXPECT_EQ(p.isReference, c.reference);
        EXPECT_EQ(p.length, c.length);
        EXPECT_EQ(p.complete(), c.length > 0);
        EXPECT_EQ(p.path, c.path);
        EXPECT_EQ(p.scaleText, c.scale);
        EXPECT_EQ(QuestionMarkup::HasBrokenPicture(c.text), c.reference && c.length == 0);
    }
    EXPECT_EQ(QuestionMarkup::BuildPicture("pic.bmp", "150"), "{~pic.bmp:;150~}");
    EXPECT_TRUE(QuestionMarkup::FitsInPicture(u"/tests/a b.bmp"));
    EXPECT_FALSE(QuestionMarkup::FitsInPicture(u"a:;b.bmp"));
    EXPECT_FALSE(QuestionMarkup::FitsInPicture(u"a~}b.bmp"));
}

TEST(QuestionMarkup, AReferenceThatWouldPrintAsTextGoesToTheHead) {
    struct Case {
        QString text;
        qsizetype after; // FindPictureAfterHead
        QString stored;  // WithPictureAtHead
    };
    const Case cases[] = {
        {"Look: {~pic.bmp:;150~}Which organelle?", 6, "{~pic.bmp:;150~}Look: Which organelle?"},
        {"Which organelle? {~pic.bmp:;150~}", 17, "{~pic.bmp:;150~}Which organelle? "},
        {"{~pic.bmp:;150~}Which organelle?", -1, "{~pic.bmp:;150~}Which organelle?"},
        // A second reference cannot go to the head: it stays, and is found.
        {"{~a.bmp:;100~}and {~b.bmp:;100~}", 18, "{~a.bmp:;100~}and {~b.bmp:;100~}"},
        // Nothing complete after the head: plain text.
        {"a {~b.bmp~} c :; d", -1, "a {~b.bmp~} c :; d"},
        {"a {~b.bmp:;1 {~c", -1, "a {~b.bmp:;1 {~c"},
        {"x {~ {~c.bmp:;9~}", 2, "{~ {~c.bmp:;9~}x "},
        {"x {~}:;~} y", 2, "{~}:;~}x  y"},
        {"no markup at all", -1, "no markup at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        EXPECT_EQ(QuestionMarkup::FindPictureAfterHead(c.text), c.after);
        const QString stored = QuestionMarkup::WithPictureAtHead(c.text);
        EXPECT_EQ(stored, c.stored);
        // What goes to the head is a whole reference, and no text is lost.
        EXPECT_EQ(stored.size(), c.text.size());
    }
}

TEST(QuestionMarkup, FormatCodes) {
    const QString text = "{!b!}Name{!e!} it{!e!}{!n!}{!x";
    EXPECT_TRUE(QuestionMarkup::IsCodeAt(text, 0));
    EXPECT_FALSE(QuestionMarkup::IsCodeAt(text, 1));
    EXPECT_TRUE(QuestionMarkup::IsCodeAt(text, 9));
    EXPECT_TRUE(QuestionMarkup::IsCodeAt(text, 22));
    EXPECT_FALSE(QuestionMarkup::IsCodeAt(text, 27)); // cut short by the end
    EXPECT_FALSE(QuestionMarkup::IsCodeAt(text, -1));
    EXPECT_EQ(QuestionMarkup::Code('b'), "{!b!}");
    EXPECT_EQ(QuestionMarkup::EndCode(), "{!e!}");
    EXPECT_EQ(QuestionMarkup::NewLineCode(), "{!e!}{!n!}");
}

} // namespace

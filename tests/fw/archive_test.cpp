/*
 * Checks the byte format of the archive writer and reader, and how they report failure. Values are
 * written to a memory buffer, compared with literal hex bytes, and in places read back. Reads
 * return a result holding either a value or an error, whose kind separates data that ends too
 * early (EndOfFile) from a device that fails (FileError). The writer also keeps its first failure
 * in status(), and later writes then fail without putting out more bytes.
 */
#include "fw/core/archivereader.h"
#include "fw/core/archivewriter.h"
#include "support/faultydevice.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Returns the bytes that body writes. The status is checked once at the end, which is enough
// because the writer remembers a failure.
QByteArray written(const std::function<void(fw::ArchiveWriter&)>& body) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    fw::ArchiveWriter w(buf);
    body(w);
    EXPECT_TRUE(w.status().ok());
    return out;
}

} // namespace

TEST(Archive, IntegersAreLittleEndian) {
    const QByteArray bytes = written([](fw::ArchiveWriter& w) {
        w.writeInt16(-2);
        w.writeInt32(0x01020304);
        w.writeUInt16(0xABCD);
    });
    // -2 is 0xFFFE, stored as fe ff; 0x01020304 becomes 04 03 02 01 and 0xABCD becomes cd ab.
    EXPECT_EQ(bytes, QByteArray::fromHex("feff04030201cdab"));

    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    fw::ArchiveReader r(buf);
    EXPECT_EQ(*r.readInt16(), -2);
    EXPECT_EQ(*r.readInt32(), 0x01020304);
    EXPECT_EQ(*r.readUInt16(), 0xABCD);
    auto past = r.readInt16();
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(past.error().kind, fw::ErrorKind::EndOfFile);
}

// The three length forms, at each boundary.
TEST(Archive, StringLengthPrefixForms) {
    struct Case {
        int length;
        QByteArray prefix;
    };
    // Up to 254 the length is one byte. From 255 it is ff and 16 bits, and from 0xFFFE it is ff
    // ffff and 32 bits. 0xFFFE cannot use the middle form, because ff feff marks a string of
    // 16-bit characters.
    const Case cases[] = {
        {0, QByteArray::fromHex("00")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {300, QByteArray::fromHex("ff2c01")},
        {0xFFFD, QByteArray::fromHex("fffdff")},
        {0xFFFE, QByteArray::fromHex("ffffff"
                                     "feff0000")},
        {0x10000, QByteArray::fromHex("ffffff"
                                      "00000100")},
    };
    for (const Case& c : cases) {
        const QString text(c.length, u'x');
        const QByteArray bytes = written([&](fw::ArchiveWriter& w) { w.writeString(text); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(bytes.left(c.prefix.size()), c.prefix) << c.length;

        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        fw::ArchiveReader r(buf);
        auto back = r.readString();
        ASSERT_TRUE(back.ok()) << c.length;
        EXPECT_EQ(*back, text) << c.length;
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Archive, StringsAreWindows1252OnDisk) {
    const QByteArray bytes =
        written([](fw::ArchiveWriter& w) { w.writeString(QString::fromUtf8("é€✓")); });
    // The length 3 comes first, then e9 for é and 80 for €. The check mark has no place in the
    // code page and becomes 3f, a question mark.
    EXPECT_EQ(bytes, QByteArray::fromHex("03e9803f"));
}

TEST(Archive, ReadsSixteenBitStrings) {
    // 0xFF 0xFFFE marks 16-bit characters; the length follows in the usual form.
    QBuffer buf;
    // The length 2 counts characters, not bytes, so four bytes follow: U+0041 and U+20AC, low byte
    // first.
    buf.setData(QByteArray::fromHex("fffeff"
                                    "02"
                                    "4100ac20"));
    buf.open(QIODevice::ReadOnly);
    fw::ArchiveReader r(buf);
    auto s = r.readString();
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(*s, QString::fromUtf8("A€"));
}

TEST(Archive, HostileStringLengthsFailWithoutAllocating) {
    const QByteArray cases[] = {
        QByteArray::fromHex("ffffffffffffff") + "abc", // 4 GiB claimed, 3 bytes there
        QByteArray::fromHex("ff0001") + "abc",         // 256 claimed
        QByteArray::fromHex("fffeff"
                            "ffffffffffff"), // 16-bit form, huge
        QByteArray::fromHex("05") + "abc",   // plain short string
        QByteArray::fromHex("ff00"),         // prefix itself cut
    };
    for (const QByteArray& bytes : cases) {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        fw::ArchiveReader r(buf);
        auto s = r.readString();
        ASSERT_FALSE(s.ok()) << bytes.toHex().constData();
        EXPECT_EQ(s.error().kind, fw::ErrorKind::EndOfFile) << bytes.toHex().constData();
    }
}

TEST(Archive, DeviceErrorsAreFileErrorsNotEndOfFile) {
    // The device gives out four bytes and then fails with 96 still unread, so the second read has
    // not reached the end.
    FaultyDevice dev(QByteArray(100, 'a'), 4);
    dev.open(QIODevice::ReadWrite);
    fw::ArchiveReader r(dev);
    EXPECT_TRUE(r.readInt32().ok());
    auto next = r.readInt16();
    ASSERT_FALSE(next.ok());
    EXPECT_EQ(next.error().kind, fw::ErrorKind::FileError);
}

TEST(Archive, ShortRawReadIsNotAnError) {
    QBuffer buf;
    buf.setData("abc");
    buf.open(QIODevice::ReadOnly);
    fw::ArchiveReader r(buf);
    auto some = r.readSome(50);
    ASSERT_TRUE(some.ok());
    EXPECT_EQ(*some, QByteArray("abc"));
    // Going back makes the three bytes available again, so readBytes(4) fails for being one byte
    // short, not for starting at the end.
    ASSERT_TRUE(r.seekToStart().ok());
    auto exact = r.readBytes(4);
    ASSERT_FALSE(exact.ok());
    EXPECT_EQ(exact.error().kind, fw::ErrorKind::EndOfFile);
}

TEST(Archive, WriterStopsAtFirstFailure) {
    FaultyDevice dev({}, 3);
    dev.open(QIODevice::ReadWrite);
    fw::ArchiveWriter w(dev);
    // Two of the three bytes go here. The second write gets one byte out before it fails, and the
    // third adds none.
    EXPECT_TRUE(w.writeInt16(1).ok());
    EXPECT_FALSE(w.writeInt16(2).ok());
    EXPECT_FALSE(w.writeInt16(3).ok());
    EXPECT_EQ(w.status().error().kind, fw::ErrorKind::FileError);
    EXPECT_EQ(dev.written().size(), 3); // nothing after the failure
}

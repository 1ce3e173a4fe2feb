#pragma once

#include "print/printitem.h"

#include <QString>
#include <QStringView>

#include <deque>
#include <map>
#include <memory>
#include <vector>

// The items of a laid-out job, kept compactly: a large test lays out millions of words,
// and an item of its own string each would cost many times the text. Each item keeps its
// x, style code and the place of its text in a small fixed-size record; y and page, which
// many items in a row share, are kept once for each run of equal values; texts are kept
// one after another in shared blocks, one byte a character when every character of the
// text fits in one (Latin-1), else as UTF-16. Nothing grows by reallocating what it
// holds, so the list never holds its items twice.
class CPrintItemList {
public:
    // One item as the list gives it back.
    struct View {
        int m_x = 0;
        int m_y = 0;
        int m_nStyle = kStyleNormal;
        int m_nPage = 1;
        QString m_strText;
        bool IsPageBreak() const { return m_x == CPrintItem::kPageBreakX; }
    };

    CPrintItemList() = default;
    CPrintItemList(const CPrintItemList&) = delete;
    CPrintItemList& operator=(const CPrintItemList&) = delete;

    qsizetype size() const { return qsizetype(m_records.size()); }
    bool empty() const { return m_records.empty(); }
    // Forgets every item and frees what they held.
    void clear();

    // Appends an item; its text is copied. False (nothing appended) for a text longer than
    // an item can hold (4 G characters), a style code outside -128..127, or past 4 G items.
    bool push_back(int x, int y, int style, QStringView text, int page);

    // Item i (0 <= i < size()); fastest when items are asked for in order.
    View operator[](qsizetype i) const;
    // Item i as a print item of its own.
    CPrintItem Item(qsizetype i) const;
    // Every item, in order.
    std::vector<CPrintItem> ToVector() const;

private:
    static constexpr quint16 kLongText = 0xFFFF; // the length is kept in m_longLengths

    // Texts follow each other in a block in item order, so a record needs no offset: the
    // offset of every kCheckpoint-th item is kept, and the last one found.
    struct Record {
        qint32 x;
        quint16 length; // characters, or kLongText
        qint8 style;
        bool wide; // UTF-16, else one byte a character
    };
    static constexpr qsizetype kCheckpoint = 64;
    // A value many items in a row share, from item `first` on.
    struct Run {
        quint32 first;
        qint32 value;
    };
    // Runs of one field with the run last looked up, as items are mostly read in order.
    class Runs {
    public:
        void Add(qsizetype index, int value);
        int At(qsizetype index) const;
        void Clear();

    private:
        std::vector<Run> m_runs;
        mutable size_t m_last = 0;
    };
    // Bytes of texts; a longer text gets a block of its own size.
    static constexpr qsizetype kBlockBytes = qsizetype(1) << 18;
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype capacity = 0;
        qsizetype used = 0;
        qsizetype firstRecord = 0; // the first item whose text is in this block
    };

    // The block that holds the text of item i (which has one).
    const Block& BlockOf(qsizetype i) const;
    // The characters of item i's text and the bytes they take.
    qsizetype LengthOf(qsizetype i) const;
    qsizetype BytesOf(qsizetype i) const;
    // Where item i's text starts in its block.
    qsizetype OffsetOf(qsizetype i, const Block& block) const;

    std::deque<Record> m_records;
    std::vector<quint32> m_checkpoints; // offset in its block of item k * kCheckpoint
    mutable qsizetype m_lastIndex = -1;
    mutable qsizetype m_lastOffset = 0;
    Runs m_y;
    Runs m_page;
    std::vector<Block> m_blocks;
    std::map<qsizetype, quint32> m_longLengths;
    mutable size_t m_lastBlock = 0;
};

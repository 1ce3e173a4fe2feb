#pragma once

#include "print/printitem.h"

#include <QStringView>

#include <deque>
#include <memory>
#include <vector>

// The items of a laid-out job, kept compactly: a large test lays out millions of words,
// and an item of its own string each would cost many times the text. Positions, style
// codes and pages are kept in fixed-size records, the texts one after another in shared
// blocks; neither grows by reallocating what it holds, so the list never holds its items
// twice.
//
// The views a list hands out stay valid until it is cleared or destroyed.
class CPrintItemList {
public:
    // One item as the list holds it.
    struct View {
        int m_x = 0;
        int m_y = 0;
        int m_nStyle = kStyleNormal;
        int m_nPage = 1;
        QStringView m_strText;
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
    // an item can hold (4 G characters).
    bool push_back(int x, int y, int style, QStringView text, int page);

    // Item i (0 <= i < size()).
    View operator[](qsizetype i) const;
    // Item i as a print item of its own.
    CPrintItem Item(qsizetype i) const;
    // Every item, in order.
    std::vector<CPrintItem> ToVector() const;

private:
    struct Record {
        int x;
        int y;
        int style;
        int page;
        quint32 block;
        quint32 offset;
        quint32 length;
    };
    // Characters of a text block; a longer text gets a block of its own size.
    static constexpr qsizetype kBlockChars = qsizetype(1) << 17;

    struct Block {
        std::unique_ptr<char16_t[]> chars;
        qsizetype capacity = 0;
        qsizetype used = 0;
    };

    std::deque<Record> m_records;
    std::vector<Block> m_blocks;
};

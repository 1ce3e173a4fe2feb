/*
 * Stores print items as fixed-size records whose texts lie in shared character blocks. push_back
 * copies the text into the last block and notes block, offset and length; operator[] turns these
 * back into a view, and Item and ToVector make copies that outlive the list.
 */
#include "print/printitemlist.h"

#include <algorithm>
#include <limits>

void CPrintItemList::clear() {
    // Swapping with an empty container gives the memory back, which a plain clear() need not do.
    std::deque<Record>().swap(m_records);
    std::vector<Block>().swap(m_blocks);
}

bool CPrintItemList::push_back(int x, int y, int style, QStringView text, int page) {
    const qsizetype length = text.size();
    if (length > qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    Record record{x, y, style, page, 0, 0, quint32(length)};
    if (length > 0) {
        // A text is never split, so its view is one run: with 131000 of 131072 characters used, a
        // text of 100 starts a new block.
        if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < length) {
            // The rest of a full block stays unused: at most a text's length of it.
            Block block;
            block.capacity = std::max(kBlockChars, length);
            block.chars = std::make_unique_for_overwrite<char16_t[]>(size_t(block.capacity));
            m_blocks.push_back(std::move(block));
        }
        Block& block = m_blocks.back();
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length,
                    block.chars.get() + block.used);
        record.block = quint32(m_blocks.size() - 1);
        record.offset = quint32(block.used);
        block.used += length;
    }
    m_records.push_back(record);
    return true;
}

CPrintItemList::View CPrintItemList::operator[](qsizetype i) const {
    const Record& r = m_records[size_t(i)];
    View view{r.x, r.y, r.style, r.page, {}};
    // An empty text has no block, and m_blocks may itself be empty.
    if (r.length > 0)
        view.m_strText = QStringView(m_blocks[r.block].chars.get() + r.offset, qsizetype(r.length));
    return view;
}

CPrintItem CPrintItemList::Item(qsizetype i) const {
    const View v = (*this)[i];
    return CPrintItem(v.m_x, v.m_y, v.m_nStyle, v.m_strText.toString(), v.m_nPage);
}

std::vector<CPrintItem> CPrintItemList::ToVector() const {
    std::vector<CPrintItem> items;
    items.reserve(size_t(size()));
    for (qsizetype i = 0; i < size(); ++i)
        items.push_back(Item(i));
    return items;
}

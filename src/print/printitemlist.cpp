#include "print/printitemlist.h"

#include <algorithm>
#include <cstring>
#include <limits>

void CPrintItemList::Runs::Add(qsizetype index, int value) {
    if (m_runs.empty() || m_runs.back().value != value)
        m_runs.push_back({quint32(index), value});
}

int CPrintItemList::Runs::At(qsizetype index) const {
    // The run of the item asked for last, or the next one, before any search.
    const auto holds = [this, index](size_t r) {
        return m_runs[r].first <= index &&
               (r + 1 == m_runs.size() || index < qsizetype(m_runs[r + 1].first));
    };
    if (m_last < m_runs.size() && holds(m_last))
        return m_runs[m_last].value;
    if (m_last + 1 < m_runs.size() && holds(m_last + 1))
        return m_runs[++m_last].value;
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), index,
                         [](qsizetype i, const Run& run) { return i < qsizetype(run.first); });
    m_last = size_t(after - m_runs.begin()) - 1;
    return m_runs[m_last].value;
}

void CPrintItemList::Runs::Clear() {
    std::vector<Run>().swap(m_runs);
    m_last = 0;
}

void CPrintItemList::clear() {
    std::deque<Record>().swap(m_records);
    std::vector<quint32>().swap(m_checkpoints);
    m_lastIndex = -1;
    m_y.Clear();
    m_page.Clear();
    std::vector<Block>().swap(m_blocks);
    m_longLengths.clear();
    m_lastBlock = 0;
}

bool CPrintItemList::push_back(int x, int y, int style, QStringView text, int page) {
    const qsizetype length = text.size();
    const qsizetype index = size();
    if (length > qsizetype(std::numeric_limits<quint32>::max()) ||
        style < std::numeric_limits<qint8>::min() || style > std::numeric_limits<qint8>::max() ||
        index >= qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    const bool wide =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    const qsizetype bytes = wide ? 2 * length : length;
    Record record{x, length < kLongText ? quint16(length) : kLongText, qint8(style), wide};
    if (length > 0 &&
        (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < bytes)) {
        // The rest of a full block stays unused: at most a text's length of it.
        Block block;
        block.capacity = std::max(kBlockBytes, bytes);
        block.bytes = std::make_unique_for_overwrite<char[]>(size_t(block.capacity));
        block.firstRecord = index;
        m_blocks.push_back(std::move(block));
    }
    const qsizetype offset = m_blocks.empty() ? 0 : m_blocks.back().used;
    if (index % kCheckpoint == 0)
        m_checkpoints.push_back(quint32(offset));
    if (length > 0) {
        Block& block = m_blocks.back();
        char* const to = block.bytes.get() + offset;
        if (wide)
            std::memcpy(to, text.utf16(), size_t(bytes));
        else
            std::transform(text.begin(), text.end(), to,
                           [](QChar c) { return char(static_cast<unsigned char>(c.unicode())); });
        block.used += bytes;
    }
    if (record.length == kLongText)
        m_longLengths[index] = quint32(length);
    m_records.push_back(record);
    m_y.Add(index, y);
    m_page.Add(index, page);
    return true;
}

qsizetype CPrintItemList::LengthOf(qsizetype i) const {
    const Record& r = m_records[size_t(i)];
    return r.length == kLongText ? qsizetype(m_longLengths.at(i)) : r.length;
}

qsizetype CPrintItemList::BytesOf(qsizetype i) const {
    return m_records[size_t(i)].wide ? 2 * LengthOf(i) : LengthOf(i);
}

qsizetype CPrintItemList::OffsetOf(qsizetype i, const Block& block) const {
    // From the item found last when it is this one's predecessor, else from the nearest
    // checkpoint (or the block's first item, which starts it).
    qsizetype from = (i / kCheckpoint) * kCheckpoint;
    qsizetype offset = m_checkpoints[size_t(i / kCheckpoint)];
    if (m_lastIndex >= from && m_lastIndex < i && m_lastIndex >= block.firstRecord) {
        from = m_lastIndex;
        offset = m_lastOffset;
    } else if (block.firstRecord > from) {
        from = block.firstRecord;
        offset = 0;
    }
    for (; from < i; ++from)
        offset += BytesOf(from);
    m_lastIndex = i;
    m_lastOffset = offset;
    return offset;
}

const CPrintItemList::Block& CPrintItemList::BlockOf(qsizetype i) const {
    const auto holds = [this, i](size_t b) {
        return m_blocks[b].firstRecord <= i &&
               (b + 1 == m_blocks.size() || i < m_blocks[b + 1].firstRecord);
    };
    if (!(m_lastBlock < m_blocks.size() && holds(m_lastBlock))) {
        const auto after = std::upper_bound(
            m_blocks.begin(), m_blocks.end(), i,
            [](qsizetype at, const Block& block) { return at < block.firstRecord; });
        m_lastBlock = size_t(after - m_blocks.begin()) - 1;
    }
    return m_blocks[m_lastBlock];
}

CPrintItemList::View CPrintItemList::operator[](qsizetype i) const {
    const Record& r = m_records[size_t(i)];
    View view{r.x, m_y.At(i), r.style, m_page.At(i), {}};
    const qsizetype length = LengthOf(i);
    if (length > 0) {
        const Block& block = BlockOf(i);
        const char* const from = block.bytes.get() + OffsetOf(i, block);
        if (r.wide) {
            view.m_strText.resize(length);
            std::memcpy(view.m_strText.data(), from, size_t(2 * length));
        } else {
            view.m_strText = QString::fromLatin1(from, length);
        }
    }
    return view;
}

CPrintItem CPrintItemList::Item(qsizetype i) const {
    View v = (*this)[i];
    return CPrintItem(v.m_x, v.m_y, v.m_nStyle, std::move(v.m_strText), v.m_nPage);
}

std::vector<CPrintItem> CPrintItemList::ToVector() const {
    std::vector<CPrintItem> items;
    items.reserve(size_t(size()));
    for (qsizetype i = 0; i < size(); ++i)
        items.push_back(Item(i));
    return items;
}

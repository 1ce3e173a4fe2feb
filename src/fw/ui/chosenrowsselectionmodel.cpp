#include "fw/ui/chosenrowsselectionmodel.h"

#include <QSignalBlocker>

#include <algorithm>
#include <bit>

namespace fw {

namespace {

constexpr int kWordBits = 64;

bool Test(const std::vector<quint64>& bits, int row) {
    return (bits[size_t(row / kWordBits)] >> (row % kWordBits)) & 1u;
}

void Set(std::vector<quint64>& bits, int row, bool on) {
    const quint64 mask = quint64(1) << (row % kWordBits);
    quint64& word = bits[size_t(row / kWordBits)];
    word = on ? word | mask : word & ~mask;
}

// Calls f with every row set, in order.
template <class F> void ForEachSet(const std::vector<quint64>& bits, F f) {
    for (size_t w = 0; w < bits.size(); ++w)
        for (quint64 word = bits[w]; word; word &= word - 1)
            f(int(w) * kWordBits + std::countr_zero(word));
}

constexpr QItemSelectionModel::SelectionFlags kChanges =
    QItemSelectionModel::Toggle | QItemSelectionModel::Select | QItemSelectionModel::Deselect;

} // namespace

ChosenRowsSelectionModel::ChosenRowsSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitToModel(); });
    connect(this, &QItemSelectionModel::currentChanged, this, [this] { refreshLoan(); });
    fitToModel();
}

bool ChosenRowsSelectionModel::isChosen(int row) const {
    return row >= 0 && row < m_rows && Test(m_shown, row);
}

std::vector<int> ChosenRowsSelectionModel::chosenRows() const {
    std::vector<int> rows;
    rows.reserve(size_t(m_count));
    ForEachSet(m_shown, [&](int row) { rows.push_back(row); });
    return rows;
}

void ChosenRowsSelectionModel::clearChosen() {
    select(QItemSelection(), Clear);
}

void ChosenRowsSelectionModel::lendRow(const QModelIndex& index) {
    m_lent = index.model() == model() ? index : QModelIndex();
    refreshLoan();
}

void ChosenRowsSelectionModel::refreshLoan() {
    const QModelIndex row = m_lent.isValid() ? QModelIndex(m_lent) : currentIndex();
    const QSignalBlocker quiet(this);
    QItemSelectionModel::select(QItemSelection(), Clear);
    if (row.isValid() && isChosen(row.row()))
        QItemSelectionModel::select(QItemSelection(row, row), Select);
}

void ChosenRowsSelectionModel::select(const QItemSelection& selection,
                                      QItemSelectionModel::SelectionFlags command) {
    if (command == NoUpdate)
        return;
    if (command & Clear) {
        ForEachSet(m_shown, [this](int row) { m_touched.emplace_back(row, true); });
        std::fill(m_shown.begin(), m_shown.end(), 0);
        std::fill(m_final.begin(), m_final.end(), 0);
        m_count = 0;
        m_pending.clear();
    }
    if (!(command & Current))
        commitPending();
    if (command & kChanges)
        replacePending(runsOf(selection, command), command);
    reportChanges();
}

void ChosenRowsSelectionModel::clear() {
    clearChosen();
    QItemSelectionModel::clear();
}

void ChosenRowsSelectionModel::reset() {
    QItemSelectionModel::reset(); // quiet
    fitToModel();
}

void ChosenRowsSelectionModel::fitToModel() {
    m_rows = model() ? model()->rowCount() : 0;
    const size_t words = size_t((m_rows + kWordBits - 1) / kWordBits);
    m_final.assign(words, 0);
    m_shown.assign(words, 0);
    m_count = 0;
    m_pending.clear();
    m_touched.clear();
}

std::vector<ChosenRowsSelectionModel::Run>
ChosenRowsSelectionModel::runsOf(const QItemSelection& selection,
                                 QItemSelectionModel::SelectionFlags command) const {
    std::vector<Run> runs;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != model())
            continue;
        if (command & Columns) { // the whole column, which is every row
            if (m_rows > 0)
                return {Run{0, m_rows - 1}};
            continue;
        }
        const int first = std::max(range.top(), 0);
        const int last = std::min(range.bottom(), m_rows - 1);
        if (first <= last)
            runs.push_back({first, last});
    }
    return runs;
}

bool ChosenRowsSelectionModel::pendingState(QItemSelectionModel::SelectionFlags command,
                                            bool chosen) {
    if (command & Deselect)
        return false;
    if (command & Toggle)
        return !chosen;
    if (command & Select)
        return true;
    return chosen;
}

void ChosenRowsSelectionModel::show(int row, bool chosen) {
    if (Test(m_shown, row) == chosen)
        return;
    m_touched.emplace_back(row, !chosen);
    Set(m_shown, row, chosen);
    m_count += chosen ? 1 : -1;
}

void ChosenRowsSelectionModel::showRows(int first, int last,
                                        QItemSelectionModel::SelectionFlags command) {
    for (int row = first; row <= last; ++row)
        show(row, pendingState(command, Test(m_final, row)));
}

void ChosenRowsSelectionModel::commitPending() {
    for (const Run& run : m_pending)
        for (int row = run.first; row <= run.last; ++row)
            Set(m_final, row, Test(m_shown, row));
    m_pending.clear();
}

void ChosenRowsSelectionModel::replacePending(std::vector<Run> runs,
                                              QItemSelectionModel::SelectionFlags command) {
    if (m_pending.size() == 1 && runs.size() == 1 &&
        (m_pendingCommand & kChanges) == (command & kChanges)) {
        // A run stretched or shrunk: only the rows at its ends change.
        const Run before = m_pending.front();
        const Run after = runs.front();
        const int keepFirst = std::max(before.first, after.first);
        const int keepLast = std::min(before.last, after.last);
        const auto outside = [&](Run run, QItemSelectionModel::SelectionFlags how) {
            if (keepFirst > keepLast) {
                showRows(run.first, run.last, how);
                return;
            }
            showRows(run.first, std::min(run.last, keepFirst - 1), how);
            showRows(std::max(run.first, keepLast + 1), run.last, how);
        };
        outside(before, NoUpdate);
        outside(after, command);
    } else {
        for (const Run& run : m_pending)
            showRows(run.first, run.last, NoUpdate);
        for (const Run& run : runs)
            showRows(run.first, run.last, command);
    }
    m_pending = std::move(runs);
    m_pendingCommand = command;
}

void ChosenRowsSelectionModel::reportChanges() {
    std::vector<std::pair<int, bool>> touched;
    touched.swap(m_touched); // a receiver may choose again
    std::stable_sort(touched.begin(), touched.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QItemSelection selected;
    QItemSelection deselected;
    int first = -1;
    int last = -1;
    bool chosen = false;
    const auto flush = [&] {
        if (first < 0)
            return;
        (chosen ? selected : deselected)
            .append(QItemSelectionRange(model()->index(first, 0), model()->index(last, 0)));
    };
    for (size_t i = 0; i < touched.size(); ++i) {
        const int row = touched[i].first;
        if (i > 0 && touched[i - 1].first == row)
            continue; // the first entry holds the state before the command
        const bool now = Test(m_shown, row);
        if (now == touched[i].second)
            continue;
        if (first >= 0 && row == last + 1 && now == chosen) {
            last = row;
            continue;
        }
        flush();
        first = last = row;
        chosen = now;
    }
    flush();
    if (selected.isEmpty() && deselected.isEmpty())
        return;
    refreshLoan(); // before anyone hears of the change
    emit selectionChanged(selected, deselected);
}

} // namespace fw

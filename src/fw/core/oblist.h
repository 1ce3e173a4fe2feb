#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <vector>

namespace fw {

// An ordered list that owns its objects and hands out stable positions: a position
// stays valid until its own element is removed. A default Position is "none" (a null
// position).
template <class T> class ObList {
    using Store = std::list<std::unique_ptr<T>>;

public:
    class Position {
    public:
        Position() = default;
        explicit operator bool() const { return m_valid; }
        bool operator==(const Position& o) const {
            return m_valid == o.m_valid && (!m_valid || m_it == o.m_it);
        }

    private:
        friend class ObList;
        explicit Position(typename Store::iterator it) : m_it(it), m_valid(true) {}
        typename Store::iterator m_it{};
        bool m_valid = false;
    };

    bool empty() const { return m_items.empty(); }
    int size() const { return static_cast<int>(m_items.size()); }
    // Grows each time elements leave the list (remove, clear, detach): a position kept
    // from before may then be gone.
    unsigned long removals() const { return m_removals; }

    Position head() { return m_items.empty() ? Position() : Position(m_items.begin()); }
    Position tail() { return m_items.empty() ? Position() : Position(std::prev(m_items.end())); }

    // The object at pos; pos moves to the next element (none after the last).
    T* getNext(Position& pos) {
        T* item = pos.m_it->get();
        auto next = std::next(pos.m_it);
        pos = next == m_items.end() ? Position() : Position(next);
        return item;
    }
    // The object at pos; pos moves to the previous element (none before the first).
    T* getPrev(Position& pos) {
        T* item = pos.m_it->get();
        pos = pos.m_it == m_items.begin() ? Position() : Position(std::prev(pos.m_it));
        return item;
    }
    T* getAt(Position pos) const { return pos.m_it->get(); }

    // Replaces the object at pos and hands the old one back to the caller.
    std::unique_ptr<T> setAt(Position pos, std::unique_ptr<T> item) {
        std::swap(*pos.m_it, item);
        return item;
    }
    // Exchanges the objects at two positions.
    void swapAt(Position a, Position b) { std::swap(*a.m_it, *b.m_it); }

    Position addTail(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return Position(std::prev(m_items.end()));
    }
    Position addHead(std::unique_ptr<T> item) {
        m_items.push_front(std::move(item));
        return Position(m_items.begin());
    }
    // Inserts after pos; with no position, at the end.
    Position insertAfter(Position pos, std::unique_ptr<T> item) {
        if (!pos)
            return addTail(std::move(item));
        return Position(m_items.insert(std::next(pos.m_it), std::move(item)));
    }
    // Inserts before pos; with no position, at the head.
    Position insertBefore(Position pos, std::unique_ptr<T> item) {
        if (!pos)
            return addHead(std::move(item));
        return Position(m_items.insert(pos.m_it, std::move(item)));
    }

    // Takes the object out of the list; the caller owns it.
    std::unique_ptr<T> removeAt(Position pos) {
        std::unique_ptr<T> item = std::move(*pos.m_it);
        m_items.erase(pos.m_it);
        ++m_removals;
        return item;
    }
    // The position of this object, or none.
    Position find(const T* item) {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->get() == item)
                return Position(it);
        return Position();
    }
    // The position of the index-th element, or none.
    Position findIndex(int index) {
        if (index < 0 || index >= size())
            return Position();
        return Position(std::next(m_items.begin(), index));
    }

    // Empties the list and hands every object to the caller, in order.
    std::vector<std::unique_ptr<T>> detachAll() {
        std::vector<std::unique_ptr<T>> out;
        out.reserve(m_items.size());
        for (auto& item : m_items)
            out.push_back(std::move(item));
        m_items.clear();
        ++m_removals;
        return out;
    }
    void clear() {
        m_items.clear();
        ++m_removals;
    }

    // Range access for reading.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    Store m_items;
    unsigned long m_removals = 0;
};

} // namespace fw

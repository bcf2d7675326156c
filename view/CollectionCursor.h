#pragma once

namespace quendric {

// The entry a browser of a collection shows, 0-based. It always names an entry while the
// collection has any; an empty collection has index -1 and every step leaves it there.
class CollectionCursor {
public:
    // index is limited to 0..count-1.
    CollectionCursor(int count, int index);

    int Count() const { return m_count; }
    int Index() const { return m_index; }

    void First();
    void Last();
    // One step, stopping at the last or the first entry.
    void Next();
    void Prev();
    // Moves to the entry of a 1-based number; a number outside 1..count changes nothing and
    // gives false.
    bool GoToNumber(long long number);

private:
    int m_count;
    int m_index;
};

}  // namespace quendric

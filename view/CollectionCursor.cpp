/*
 * Keeps a position inside a collection by limiting each move to the entries that exist.
 */
#include "view/CollectionCursor.h"

#include <algorithm>

namespace quendric {

// A negative count becomes 0; with 3 entries, index 7 becomes 2.
CollectionCursor::CollectionCursor(int count, int index)
    : m_count(std::max(count, 0)), m_index(m_count == 0 ? -1 : std::clamp(index, 0, m_count - 1)) {}

void CollectionCursor::First() {
    if (m_count > 0) m_index = 0;
}

// An empty collection gives 0 - 1 = -1, so no check is needed.
void CollectionCursor::Last() { m_index = m_count - 1; }

void CollectionCursor::Next() {
    if (m_index + 1 < m_count) ++m_index;
}

void CollectionCursor::Prev() {
    if (m_index > 0) --m_index;
}

bool CollectionCursor::GoToNumber(long long number) {
    if (number < 1 || number > m_count) return false;
    m_index = static_cast<int>(number - 1);
    return true;
}

}  // namespace quendric

/*
 * Turns a 32-bit congruential state into a colour that the first toss fixes.
 */
#include "net/TossGenerator.h"

namespace quendric {

int TossGenerator::Next() {
    // Wraps modulo 2^32; the first call yields 41, hence Black.
    m_nState = m_nState * 214013u + 2531011u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

void AcceptChoice::Choose(int color) {
    if (!m_bTossed) m_nColor = color;
}

bool AcceptChoice::Toss(TossGenerator& generator) {
    if (m_bTossed) return false;
    m_nColor = TossColor(generator.Next());
    m_bTossed = true;
    return true;
}

}  // namespace quendric

#pragma once

#include <cstdint>

namespace quendric {

// The program's one pseudo-random generator, used only by the colour toss: the common linear
// congruential one, state 1 at start and never reseeded, so the tosses of a run always come in
// the same order.
class TossGenerator {
public:
    int Next();

private:
    std::uint32_t m_nState = 1;
};

// The colour a toss value gives: even White (2), odd Black (1).
inline int TossColor(int value) { return value % 2 == 0 ? 2 : 1; }

// The choice in the "Accept" dialog: White at start, the radio buttons follow the user until a
// toss has been made, and only the first toss counts.
class AcceptChoice {
public:
    int Color() const { return m_nColor; }
    bool Tossed() const { return m_bTossed; }
    void Choose(int color);
    // False (and nothing changes) for every toss after the first.
    bool Toss(TossGenerator& generator);

private:
    int m_nColor = 2;
    bool m_bTossed = false;
};

}  // namespace quendric

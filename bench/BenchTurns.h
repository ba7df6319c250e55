#pragma once
// The order of the two sides of a measure across its rounds.

namespace bench {

// The two sides of a measure, each first in turn: `a` on even rounds, `b` on odd ones, so that
// neither always meets the machine as the other left it.
template <typename A, typename B> void InTurn(int round, A&& a, B&& b) {
    if (round % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}

} // namespace bench

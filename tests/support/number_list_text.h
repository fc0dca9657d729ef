#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>
#include <vector>

// The numbers 1 to `count` in an order shuffled by `seed`, each followed by a
// blank: a list as a user pastes it.
inline QString numberList(int count, unsigned seed)
{
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 1);
    std::shuffle(values.begin(), values.end(), std::mt19937(seed));
    QString text;
    for (int value : values)
        text += QString::number(value) + u' ';
    return text;
}

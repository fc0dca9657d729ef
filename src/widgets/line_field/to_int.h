#pragma once

#include <QtGlobal>

#include <algorithm>
#include <climits>

// A text position or length as the int that Qt's layout and accessibility
// calls take, held within int's range: texts may be longer than INT_MAX.
inline int toInt(qsizetype value)
{
    return static_cast<int>(std::clamp<qsizetype>(value, INT_MIN, INT_MAX));
}

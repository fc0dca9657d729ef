// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// How the tree picture's logical pixels land on a screen's pixels at a device
// pixel ratio (1.25 for a desktop at 125 %). Every position, size and bound
// goes through the same rounding, so that shapes of one size come out with
// the same pixels wherever they stand, and at ratio 1 nothing moves.
class DeviceMapping {
public:
    // Ratios at or below 0 count as 1.
    explicit DeviceMapping(double ratio = 1.0) : ratio_(ratio > 0 ? ratio : 1.0) {}

    double ratio() const { return ratio_; }
    bool isIdentity() const { return ratio_ == 1.0; }

    // The device coordinate of a logical one, or the device length of a
    // logical length: v × ratio, halves rounded up. Exact for every int32
    // coordinate at ratios up to 256.
    std::int64_t map(std::int64_t logical) const
    {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(logical) * ratio_ + 0.5));
    }

    // The width of every line and outline: the ratio rounded, at least 1.
    int strokeWidth() const { return std::max(1, static_cast<int>(std::floor(ratio_ + 0.5))); }

    // The device length that holds a logical length whole: rounded up.
    std::int64_t cover(std::int64_t logical) const
    {
        return static_cast<std::int64_t>(std::ceil(static_cast<double>(logical) * ratio_ - 1e-9));
    }

    // The logical length that an image of cover(logical) device pixels was
    // made for (ratios of 1 and above).
    std::int64_t logicalOf(std::int64_t device) const
    {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(device) / ratio_ + 1e-6));
    }

private:
    double ratio_;
};

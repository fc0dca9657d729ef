#pragma once

#include "support/recording_surface.h"

#include <cstdint>
#include <string>
#include <vector>

// Builders for expected operation logs of the tree picture.
using DrawLog = std::vector<DrawOp>;

// A line from one centre to another: move to, then line to.
inline void addLine(DrawLog& log, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2)
{
    log.push_back(DrawOp::moveTo(x1, y1));
    log.push_back(DrawOp::lineTo(x2, y2));
}

// A node's circle and number at centre (x, y), outlined in blue when picked.
inline void addNode(DrawLog& log, std::int32_t x, std::int32_t y, const std::string& number,
                    bool picked = false)
{
    if (picked) {
        log.push_back(DrawOp::setPenColor(kBlue));
    }
    log.push_back(DrawOp::ellipse(x - 10, y - 10, x + 10, y + 10));
    if (picked) {
        log.push_back(DrawOp::setPenColor(kBlack));
    }
    log.push_back(DrawOp::textOut(x - 7, y - 7, number));
}

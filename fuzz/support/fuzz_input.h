#pragma once

#include <cstddef>
#include <cstdint>

// Reads a fuzzer's bytes as small numbers and tree values. Past the end it
// gives zeros, so every input decodes to something.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    // Mostly small values, so that operations meet the same values again;
    // sometimes the ends of the int32 range or any 32-bit value.
    std::int32_t value()
    {
        const std::uint8_t head = byte();
        if ((head & 0xC0) != 0xC0)
            return static_cast<std::int32_t>(head & 0x3F) - 32;
        switch (head & 0x07) {
        case 0:
            return INT32_MIN;
        case 1:
            return INT32_MAX;
        case 2:
            return INT32_MIN + 1;
        case 3:
            return INT32_MAX - 1;
        default: {
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i)
                bits = bits << 8 | byte();
            return static_cast<std::int32_t>(bits);
        }
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

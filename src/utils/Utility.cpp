#include "utils/Utility.h"

int Utility::atoi(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    // Unsigned arithmetic: an over-long text wraps instead of overflowing.
    unsigned value = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        value = value * 10 + static_cast<unsigned>(text[i] - 48);
    }
    return static_cast<int>(negative ? 0u - value : value);
}

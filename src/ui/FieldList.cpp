/*
 * Splits a text once and then reads its pieces by index, with defaults for missing ones.
 */
#include "ui/FieldList.h"

#include "utils/Utils.h"

#include <charconv>

FieldList::FieldList(const std::string& text, char separator) : _fields(Utils::splitString(text, separator)) {}

std::string FieldList::text(std::size_t index) const { return index < _fields.size() ? _fields[index] : std::string(); }

std::int64_t FieldList::number(std::size_t index) const
{
    if (index >= _fields.size()) return 0;
    const std::string& field = _fields[index];
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    (void)end;
    // Parsing stops at the first non-digit, so "12abc" gives 12; "+5" or " 5" gives 0.
    return error == std::errc() ? value : 0;
}

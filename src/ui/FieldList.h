#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fields of a list that the game builds from a server message, such as a player's
// statistics "12+Lan+http://...+5000+...". The server's texts decide how many fields there
// are, so a field the list lacks reads as empty text, or 0 as a number, never out of range.
class FieldList {
public:
    // Empty pieces between two separators count; a trailing empty piece does not.
    FieldList(const std::string& text, char separator);

    std::size_t size() const { return _fields.size(); }
    // The field, or "" when the list is shorter.
    std::string text(std::size_t index) const;
    // The field's leading decimal integer (an optional "-" and digits), or 0 when the field is
    // missing, does not start with one or is out of the 64-bit range.
    std::int64_t number(std::size_t index) const;

private:
    std::vector<std::string> _fields;
};

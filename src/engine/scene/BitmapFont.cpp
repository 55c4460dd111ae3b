/*
 * Loads text BMFont files into glyph, kerning and page tables, and shares each loaded font by its
 * resolved path. get() finds and reads the file, then parse() goes through it line by line, using
 * readPairs() and intOf() for the fields. Checks that depend on the whole file run after the last
 * line, so the order of the lines does not matter. A font leaves parse() only if it is complete
 * enough to use; otherwise the caller gets nullptr and a reason.
 */
#include "engine/scene/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace engine {

namespace {

// The key=value pairs of one line; quoted values may hold spaces.
std::unordered_map<std::string, std::string> readPairs(const std::string& line, std::size_t from)
{
    // From ` id=65 file="a b.png"` this gives id -> 65 and file -> a b.png. A repeated key keeps
    // its last value.
    std::unordered_map<std::string, std::string> pairs;
    std::size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // Both quotes are left out: with the opening one at 5 and the closing one at 9, the
            // length is 9 - 5 - 1 = 3. Without a closing quote the value runs to the end of the
            // line.
            value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            // Stopping at \r keeps it out of the last value when the file has Windows line ends.
            const std::size_t end = line.find_first_of(" \t\r", i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        pairs[key] = value;
    }
    return pairs;
}

int intOf(const std::unordered_map<std::string, std::string>& pairs, const char* key)
{
    auto it = pairs.find(key);
    // A missing key and text that is not a number both read as 0, so optional fields need no check
    // by the caller.
    return it == pairs.end() ? 0 : std::atoi(it->second.c_str());
}

} // namespace

std::shared_ptr<const BitmapFont> BitmapFont::get(const std::string& fntFile)
{
    static std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> s_fonts;
    static std::set<std::string> s_reported;

    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    // Two names that resolve to the same file share one font. Loaded fonts are never dropped from
    // the table.
    if (auto it = s_fonts.find(path); it != s_fonts.end() && !path.empty()) return it->second;
    std::string error;
    std::shared_ptr<const BitmapFont> font;
    if (path.empty()) error = "file not found";
    else {
        const std::size_t slash = path.find_last_of('/');
        // The directory keeps its slash, so "fonts/a.fnt" gives "fonts/" and page names can simply
        // be appended; a path without a slash gives an empty directory.
        font = parse(FileUtils::getInstance()->getStringFromFile(path),
                     slash == std::string::npos ? std::string() : path.substr(0, slash + 1), &error);
    }
    if (!font) {
        // Failures are not stored in s_fonts, so a later call tries again, but each requested name
        // is logged once.
        if (s_reported.insert(fntFile).second) logError("cannot load the bitmap font \"" + fntFile + "\": " + error);
        return nullptr;
    }
    s_fonts[path] = font;
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& directory,
                                              std::string* error)
{
    // Records the reason, if the caller wants one, and returns a null pointer that converts to
    // parse()'s return type.
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
    if (text.compare(0, 3, "BMF") == 0) return fail("binary BMFont files are not supported, export as text");
    if (!text.empty() && text[0] == '<') return fail("XML BMFont files are not supported, export as text");

    auto font = std::make_shared<BitmapFont>();
    bool haveCommon = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tagEnd = line.find(' ');
        const std::string tag = line.substr(0, tagEnd);
        // A line without a space has a tag but no pairs, so it is skipped, as are tags not handled
        // below.
        if (tagEnd == std::string::npos) continue;
        const auto pairs = readPairs(line, tagEnd);
        if (tag == "common") {
            font->_lineHeight = intOf(pairs, "lineHeight");
            font->_base = intOf(pairs, "base");
            font->_scaleW = intOf(pairs, "scaleW");
            font->_scaleH = intOf(pairs, "scaleH");
            haveCommon = true;
        } else if (tag == "page") {
            const int id = intOf(pairs, "id");
            auto file = pairs.find("file");
            if (id < 0 || file == pairs.end()) return fail("a page line without an id or a file");
            // BMFont keeps a character's page in one byte.
            if (id > 255) return fail("a page id past 255");
            // Pages may come in any order: id 2 as the first page makes the list three long, and
            // the lower ids fill their places later. The range checks above keep both the index
            // and this growth bounded.
            if (font->_pageFiles.size() <= static_cast<std::size_t>(id)) font->_pageFiles.resize(id + 1);
            // A file name starting with a slash is taken as a full path; others are relative to
            // the font's own directory.
            font->_pageFiles[id] = !file->second.empty() && file->second[0] == '/' ? file->second
                                                                                    : directory + file->second;
        } else if (tag == "char") {
            Glyph glyph;
            glyph.x = intOf(pairs, "x");
            glyph.y = intOf(pairs, "y");
            glyph.width = intOf(pairs, "width");
            glyph.height = intOf(pairs, "height");
            glyph.xoffset = intOf(pairs, "xoffset");
            glyph.yoffset = intOf(pairs, "yoffset");
            glyph.xadvance = intOf(pairs, "xadvance");
            glyph.page = intOf(pairs, "page");
            // A later line with the same id replaces the earlier glyph.
            font->_glyphs[static_cast<char32_t>(intOf(pairs, "id"))] = glyph;
        } else if (tag == "kerning") {
            font->_kerning[{static_cast<char32_t>(intOf(pairs, "first")), static_cast<char32_t>(intOf(pairs, "second"))}] =
                intOf(pairs, "amount");
        }
    }
    if (!haveCommon || font->_scaleW <= 0 || font->_scaleH <= 0) return fail("no common line with the texture size");
    if (font->_pageFiles.empty()) return fail("no page line");
    // Waits until all page lines are read, since a character may be listed before its page. From
    // here on, each glyph's page is a valid index into _pageFiles.
    for (const auto& [id, glyph] : font->_glyphs)
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= font->_pageFiles.size())
            return fail("a character on a page that the file does not list");
    return font;
}

const BitmapFont::Glyph* BitmapFont::getGlyph(char32_t id) const
{
    auto it = _glyphs.find(id);
    // The pointer refers to the font's own table, so the caller must keep the font alive while
    // using it.
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(char32_t first, char32_t second) const
{
    // The order of the pair counts: an amount listed for A then V does not apply to V then A.
    // Pairs not listed need no adjustment and give 0.
    auto it = _kerning.find({first, second});
    return it == _kerning.end() ? 0 : it->second;
}

} // namespace engine

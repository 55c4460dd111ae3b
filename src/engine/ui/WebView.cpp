/*
 * Turns HTML into plain text and shows it in a scrolling text node, taking the markup from a
 * string or from an HTTP answer. Both routes end in show, which sets the text, lays it out again
 * and goes back to the top. The conversion walks the markup once, collects a raw text with a line
 * break per block tag, and leaves the surplus white space to tidy. The loads share _loadSerial:
 * each one raises it, and an answer carrying an older number is dropped.
 */
#include "engine/ui/WebView.h"

#include "engine/base/Unicode.h"
#include "engine/network/HttpClient.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine::ui {

namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

struct NamedEntity {
    std::string_view name;
    unsigned long codePoint;
};

// The usual punctuation, and the accented Latin letters that Vietnamese pages are often
// written with.
constexpr std::array<NamedEntity, 36> kEntities{{
    {"amp", '&'},        {"lt", '<'},          {"gt", '>'},          {"quot", '"'},        {"apos", '\''},
    {"nbsp", ' '},       {"copy", 0xA9},       {"reg", 0xAE},        {"hellip", 0x2026},   {"ndash", 0x2013},
    {"mdash", 0x2014},   {"laquo", 0xAB},      {"raquo", 0xBB},      {"lsquo", 0x2018},    {"rsquo", 0x2019},
    {"ldquo", 0x201C},   {"rdquo", 0x201D},    {"bull", 0x2022},     {"middot", 0xB7},     {"euro", 0x20AC},
    {"agrave", 0xE0},    {"aacute", 0xE1},     {"acirc", 0xE2},      {"atilde", 0xE3},     {"egrave", 0xE8},
    {"eacute", 0xE9},    {"ecirc", 0xEA},      {"igrave", 0xEC},     {"iacute", 0xED},     {"ograve", 0xF2},
    {"oacute", 0xF3},    {"ocirc", 0xF4},      {"otilde", 0xF5},     {"ugrave", 0xF9},     {"uacute", 0xFA},
    {"yacute", 0xFD},
}};

// Decodes the entity that starts at html[i] ('&'); returns the bytes it used, 0 if none.
std::size_t decodeEntity(std::string_view html, std::size_t i, std::string& out)
{
    // At most nine characters may stand between '&' and ';', so a stray '&' far ahead of a
    // semicolon is not taken for an entity. For "&amp;" at i = 0, end is 4, the body is "amp" and
    // 5 bytes are used.
    const std::size_t end = html.find(';', i);
    if (end == std::string_view::npos || end - i > 10 || end == i + 1) return 0;
    const std::string_view body = html.substr(i + 1, end - i - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string digits(body.substr(hex ? 2 : 1));
        if (digits.empty()) return 0;
        char* stop = nullptr;
        // "&#8212;" and "&#x2014;" both give 0x2014. A character outside the base stops the parse
        // before the end, and the entity is then refused as a whole.
        const unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        if (*stop != '\0') return 0;
        // A NUL would end the text early; past the last character there is none.
        appendUtf8(out, cp == 0 || cp > 0x10FFFF ? kReplacementCharacter : static_cast<char32_t>(cp));
        return end - i + 1;
    }
    // Names are matched with their case. An unknown one appends nothing and returns 0, so the
    // caller writes the '&' itself and the rest follows as ordinary text.
    for (const NamedEntity& entity : kEntities)
        if (entity.name == body) {
            appendUtf8(out, entity.codePoint);
            return end - i + 1;
        }
    return 0;
}

// Expects a name already in lower case. "br" is not in the list because the caller tests it
// separately.
bool isBlockTag(const std::string& name)
{
    static const std::array<std::string_view, 22> kBlocks{
        "p",  "div", "li", "ul", "ol", "tr", "table", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote",
        "pre", "section", "article", "header", "footer", "hr", "dd", "dt"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

// Runs of white space become one space, spaces around line breaks go, and at most one empty
// line separates two blocks of text.
std::string tidy(const std::string& raw)
{
    // White space is only noted, and written when the next visible character arrives, so none is
    // left at the start or the end. "a \n\n\n b" counts three breaks, ignores the spaces on both
    // sides and becomes "a\n\nb".
    std::string out;
    bool pendingSpace = false;
    int pendingBreaks = 0;
    for (char c : raw) {
        if (c == '\n') {
            ++pendingBreaks;
            pendingSpace = false;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            if (pendingBreaks == 0) pendingSpace = true;
        } else {
            if (!out.empty()) {
                if (pendingBreaks > 0) out.append(static_cast<std::size_t>(std::min(pendingBreaks, 2)), '\n');
                else if (pendingSpace) out += ' ';
            }
            pendingBreaks = 0;
            pendingSpace = false;
            out += c;
        }
    }
    return out;
}

} // namespace

std::string WebView::textFromHtml(const std::string& htmlText)
{
    const std::string_view html(htmlText);
    std::string raw;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            const std::size_t used = decodeEntity(html, i, raw);
            if (used == 0) raw += '&';
            i += used ? used : 1;
            continue;
        }
        if (c != '<') {
            // Source line breaks are white space; only tags make lines.
            raw += c == '\n' ? ' ' : c;
            ++i;
            continue;
        }
        // The search starts behind the opening mark. A comment that is never closed swallows the
        // rest of the document.
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t close = html.find('>', i);
        // A '<' with no '>' after it ends the walk, and the text gathered so far is still
        // returned.
        if (close == std::string_view::npos) break;
        std::size_t nameStart = i + 1;
        const bool closing = nameStart < close && html[nameStart] == '/';
        if (closing) ++nameStart;
        std::size_t nameEnd = nameStart;
        while (nameEnd < close && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        // "</DIV >" gives closing = true and the name "div". A doctype gives an empty name, which
        // matches no case below and so leaves no trace.
        const std::string name = lower(html.substr(nameStart, nameEnd - nameStart));
        i = close + 1;
        if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
            // Their content is not text to read: skip to the matching end tag.
            const std::string lowered = lower(html.substr(i));
            // Lowering works byte by byte and keeps the length, so an offset found in the copy
            // also holds in `html` once i is added.
            const std::size_t end = lowered.find("</" + name);
            if (end == std::string::npos) break;
            const std::size_t endClose = html.find('>', i + end);
            i = endClose == std::string_view::npos ? html.size() : endClose + 1;
            continue;
        }
        // Opening and closing tags both add a break: "<p>a</p><p>b</p>" becomes "\na\n\nb\n",
        // which tidy turns into "a\n\nb".
        if (name == "br" || isBlockTag(name)) raw += '\n';
    }
    return tidy(raw);
}

WebView* WebView::create() { return createAutoreleased<WebView>(); }

bool WebView::init()
{
    Widget::init();
    _scroll = ScrollView::create();
    _scroll->setDirection(ScrollView::Direction::VERTICAL);
    _scroll->setBounceEnabled(true);
    _text = Text::create("", "", kFontSize);
    // Anchored at its top left corner, so the text grows downwards from the point onSizeChanged
    // gives it.
    _text->setAnchorPoint(Vec2{0, 1});
    _scroll->addChild(_text);
    addChild(_scroll);
    _ignoreSize = false;
    return true;
}

void WebView::loadURL(const std::string& url)
{
    _url = url;
    const unsigned serial = ++_loadSerial;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    // The callback owns a reference, so the view still exists when the answer comes, even if it
    // has left the scene by then.
    const RefPtr<WebView> self(this);
    request->setResponseCallback([self, serial, url](HttpResponse* response) {
        // If a second load starts before the first answer, that answer finds 2 where it holds 1
        // and leaves without touching the text or calling a callback.
        if (serial != self->_loadSerial) return;
        if (!response->isSucceed()) {
            // The message is set before the callback runs, so a callback that loads something else
            // has the last word.
            self->show(kLoadFailedMessage);
            if (self->_onFail) self->_onFail(self.get(), url);
            return;
        }
        self->show(textFromHtml(response->getResponseData()));
        if (self->_onFinish) self->_onFinish(self.get(), url);
    });
    HttpClient::getInstance()->send(request);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    _url = baseURL;
    // Makes the answer to a loadURL still under way stale, so it cannot replace this text later.
    ++_loadSerial;
    show(textFromHtml(html));
    if (_onFinish) _onFinish(this, baseURL);
}

void WebView::reload()
{
    // After loadHTMLString this fetches the base URL rather than showing the string again; with an
    // empty one nothing happens.
    if (!_url.empty()) loadURL(_url);
}

void WebView::show(const std::string& text)
{
    _text->setString(text);
    // A new text has a new height even though the view kept its size, so the layout is redone
    // before the jump to the top.
    onSizeChanged();
    _scroll->jumpToTop();
}

void WebView::onSizeChanged()
{
    const Size& size = getContentSize();
    _scroll->setContentSize(size);
    // The width has to be set before the height is read below, because wrapping decides the
    // height. A view 300 wide leaves 280 for the text; one narrower than both paddings leaves 0.
    _text->setTextAreaSize(Size{std::max(0.f, size.width - 2 * kPadding), 0});
    const float height = _text->getContentSize().height + 2 * kPadding;
    _scroll->setInnerContainerSize(Size{size.width, height});
    // The height is read back from the scroll view instead of reusing `height`, so the text hangs
    // from the top of the container even if the scroll view settled on another size.
    _text->setPosition(kPadding, _scroll->getInnerContainerSize().height - kPadding);
}

} // namespace engine::ui

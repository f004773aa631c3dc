/*
 * Loads one XML document and turns element text into floats and ints, keeping the latest failure
 * as a message. Parse must succeed before elements can be looked up. ReadFloat and ReadInt share
 * one path: Find walks to the element, InnerText gathers its text, and the strict static parsers
 * convert it.
 */
#include "core/ConfigXmlReader.h"

#include <charconv>
#include <cmath>

namespace qs {
namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const size_t begin = s.find_first_not_of(ws);
    if (begin == std::string_view::npos) return {};
    const size_t end = s.find_last_not_of(ws);
    return s.substr(begin, end - begin + 1);
}

// Depth first without recursion: a file nested a hundred thousand levels deep must give its
// text (or an error further on), not overflow the stack.
void AppendInnerText(pugi::xml_node node, std::string& out) {
    pugi::xml_node at = node.first_child();
    while (at) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) {
            out += at.value();
        } else if (at.type() == pugi::node_element && at.first_child()) {
            // Goes down before going sideways, so text comes out in document order; the continue
            // skips the climb below, which is meant for nodes that are finished.
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        // Being back at the starting node means its whole subtree is done; stepping on from here
        // would collect text from its siblings. In <a>x<b>y</b>z</a>, "y" has no sibling, so the
        // walk climbs to b and moves on to "z".
        if (at == node) break;
        at = at.next_sibling();
    }
}

}  // namespace

ConfigXmlReader::ConfigXmlReader(std::string_view resourceName) : resource(resourceName) {}

bool ConfigXmlReader::Parse(std::string_view text) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        int line = 1;
        // The parser reports a byte offset, so the line number is one plus the newlines before it.
        for (ptrdiff_t i = 0; i < result.offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
            if (text[static_cast<size_t>(i)] == '\n') ++line;
        }
        error = resource + ": not well-formed XML at line " + std::to_string(line) + ": " + result.description();
        return false;
    }
    if (!document.document_element()) {
        error = resource + ": the document has no root element";
        return false;
    }
    return true;
}

// Follows `path` one name at a time, taking the first child of each name. `fullPath` receives the
// base path plus the whole request, so base "Tank" and path "a/b" give "Tank/a/b" whether a, b or
// neither is missing.
pugi::xml_node ConfigXmlReader::Find(pugi::xml_node base, std::string_view basePath, std::string_view path,
                                     std::string& fullPath) {
    fullPath = std::string(basePath);
    pugi::xml_node node = base;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        fullPath += '/';
        fullPath += name;
        node = node ? node.child(name.c_str()) : pugi::xml_node();
        if (!node) {
            // Name the whole path the caller asked for, not only the part that was found.
            if (slash != std::string_view::npos) {
                fullPath += '/';
                fullPath += path.substr(slash + 1);
            }
            error = resource + ": missing element " + fullPath;
            return {};
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return node;
}

bool ConfigXmlReader::ReadFloat(pugi::xml_node base, std::string_view basePath, std::string_view path, float& out) {
    std::string fullPath;
    const pugi::xml_node node = Find(base, basePath, path, fullPath);
    // Find has already worded the error, so it is left as it stands.
    if (!node) return false;
    const std::string text = InnerText(node);
    if (!ParseFloat(text, out)) {
        error = resource + ": element " + fullPath + ": \"" + text + "\" is not a number";
        return false;
    }
    return true;
}

bool ConfigXmlReader::ReadInt(pugi::xml_node base, std::string_view basePath, std::string_view path, int& out) {
    std::string fullPath;
    const pugi::xml_node node = Find(base, basePath, path, fullPath);
    if (!node) return false;
    const std::string text = InnerText(node);
    if (!ParseInt(text, out)) {
        error = resource + ": element " + fullPath + ": \"" + text + "\" is not an integer";
        return false;
    }
    return true;
}

std::string ConfigXmlReader::InnerText(pugi::xml_node node) {
    std::string out;
    AppendInnerText(node, out);
    return out;
}

bool ConfigXmlReader::ParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    // std::from_chars takes a leading minus but no plus, so one plus is removed by hand. What
    // follows may not be another sign: "+5" passes, "+-5" and "++5" do not.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty() || s.front() == '+') return false;
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Requiring the whole text to be used refuses "1.5x" and "1,000", where from_chars stops
    // early. It also accepts "inf" and "nan", hence the finiteness test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    // Written only on success, so after a failure the caller keeps its earlier value.
    out = value;
    return true;
}

bool ConfigXmlReader::ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty() || s.front() == '+') return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12.5" stops at the point and is refused rather than cut to 12; a number too large for int
    // comes back as an error code.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

}  // namespace qs

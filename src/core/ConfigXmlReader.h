#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace qs {

// Reads numbers out of one balance XML resource and words every failure the same way:
// the resource, the element path and the text found. Floats use a point as decimal mark
// whatever the locale; ints are plain decimal integers; surrounding white space is allowed.
class ConfigXmlReader {
public:
    explicit ConfigXmlReader(std::string_view resourceName);

    // Parses the document; false (with Error()) when it is not well-formed or has no root.
    bool Parse(std::string_view text);
    pugi::xml_node Root() const { return document.document_element(); }

    // The value of the element at `path` ("a/b", relative to `base`); `basePath` names `base`
    // in messages. False, with Error() set, when it is missing or does not parse.
    bool ReadFloat(pugi::xml_node base, std::string_view basePath, std::string_view path, float& out);
    bool ReadInt(pugi::xml_node base, std::string_view basePath, std::string_view path, int& out);

    const std::string& Error() const { return error; }

    // The concatenated text of an element and all its descendants.
    static std::string InnerText(pugi::xml_node node);
    // Finite floats only ("1.5", "-2", "3e4", "+0.25"); no thousands separators.
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseInt(std::string_view text, int& out);

private:
    pugi::xml_node Find(pugi::xml_node base, std::string_view basePath, std::string_view path, std::string& fullPath);

    std::string resource;
    pugi::xml_document document;
    std::string error;
};

}  // namespace qs

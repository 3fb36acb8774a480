/*
 * Parses an SVG document with libxml2 and feeds its path and rect elements to an ElementContainer.
 * LoadFromMemory drives the work: it sets the container's height, selects the nodes by XPath,
 * gathers each node's attributes and property text, and passes them to CreateElement, which picks
 * the type. Problems go through Report; those of a single element do not stop the loop. The text
 * helpers keep no state, and the checks made for reports use the same parsing functions as the
 * elements, so both must agree on what is readable.
 */
#include "Game/SvgLoader/SvgLoader.h"

#include <climits>
#include <stdexcept>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "Game/Foundation/Constants.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/SvgLoader/ElementContainer.h"
#include "Game/SvgLoader/XmlElement.h"

namespace game::SvgLoader {
namespace {

// Parses into a local first, so a failed read leaves the caller's value as it was. LoadFromMemory
// and ParsePoint build on this.
bool ReadFloat(const std::string& text, float& value) {
    float v = 0.0f;
    if (!StringUtils::FromString(v, text, std::dec)) return false;
    value = v;
    return true;
}

// Constructing a std::string from a null pointer is undefined, and libxml2 returns null for
// missing attributes, so null becomes the empty text here.
std::string Text(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// The attribute's text, or the empty text when it is missing.
std::string GetAttribute(xmlNodePtr node, const char* name) {
    // xmlGetProp returns an allocated copy that the caller owns, so it is copied into the string
    // and then released with xmlFree.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = Text(value);
    if (value != nullptr) xmlFree(value);
    return text;
}

// All text below the node (text and CDATA, at any depth). Entity references are not expanded, so
// a document cannot make this text grow beyond its own size.
void AppendContent(xmlNodePtr node, std::string& out) {
    // Walks the children in document order, so text split by nested markup is joined again: "id:"
    // followed by a child element holding "wall" gives "id:wall". Comments and other node types
    // add nothing.
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            out += Text(child->content);
        else if (child->type == XML_ELEMENT_NODE)
            AppendContent(child, out);
    }
}

// The text content of the node's first child element, or the empty text.
std::string GetChildContent(xmlNodePtr node) {
    // Whitespace between tags is a text node of its own, so the loop passes over it until it meets
    // an element. Later child elements are ignored.
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
        if (child->type == XML_ELEMENT_NODE) {
            std::string text;
            AppendContent(child, text);
            return text;
        }
    return std::string();
}

// __LINE__ is the same for every report made here, so the reason text has to tell the cases apart.
void Report(const std::string& fileName, const std::string& reason) {
    ReportErrorToPlatform(std::runtime_error(reason), "Loading SVG file: " + fileName, "SvgLoader::Load", __LINE__);
}

void SilentErrors(void*, xmlErrorPtr) {}
void SilentGenericErrors(void*, const char*, ...) {}

// Keeps libxml2's own messages (encoding and parse errors) off the console while one file is
// read: the loader reports what matters itself. The previous handlers come back afterwards.
class QuietParser {
public:
    // The current handlers are saved in the initialiser list, before the body replaces them. Both
    // kinds are replaced because libxml2 uses the structured handler when one is set and the
    // generic one otherwise.
    QuietParser()
        : m_generic(xmlGenericError), m_genericContext(xmlGenericErrorContext),
          m_structured(xmlStructuredError), m_structuredContext(xmlStructuredErrorContext) {
        xmlSetGenericErrorFunc(nullptr, SilentGenericErrors);
        xmlSetStructuredErrorFunc(nullptr, SilentErrors);
    }
    ~QuietParser() {
        xmlSetGenericErrorFunc(m_genericContext, m_generic);
        xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
    }
    // A copy would put the old handlers back when it is destroyed, while the file is still being
    // read.
    QuietParser(const QuietParser&) = delete;
    QuietParser& operator=(const QuietParser&) = delete;

private:
    xmlGenericErrorFunc m_generic;
    void* m_genericContext;
    xmlStructuredErrorFunc m_structured;
    void* m_structuredContext;
};

}  // namespace

std::string StripSuffix(const std::string& text, const std::string& suffix) {
    // "600px" with suffix "px" gives "600". A text that is only the suffix stays whole, so "px"
    // still fails to parse as a height instead of turning into an empty text.
    if (!suffix.empty() && suffix.size() < text.size() && StringUtils::EndsWith(text, suffix))
        return text.substr(0, text.size() - suffix.size());
    return text;
}

bool ParsePoint(const std::string& text, b2Vec2& point) {
    const std::vector<std::string> pieces = StringUtils::Split(text, ",");
    if (pieces.size() != 2) return false;
    // Both numbers are read before the point is touched, so a good x with a bad y changes nothing.
    float x = 0.0f, y = 0.0f;
    if (!ReadFloat(pieces[0], x) || !ReadFloat(pieces[1], y)) return false;
    point.Set(x, y);
    return true;
}

// The result must be checked before the outputs are used: a six-piece matrix is written even when
// a piece is not a number, with 0 in that piece's place. RectangleElement goes back to the
// identity for this reason.
bool ParseTransform(const std::string& text, b2Vec2& translation, b2Mat22& matrix) {
    matrix.SetIdentity();
    static const std::string translate = "translate(";
    static const std::string matrixForm = "matrix(";
    // Cuts out the form's name and the last character: "translate(5,7)" becomes "5,7". The form
    // must occur in the text, since erase throws when find gives npos; both calls come after that
    // check.
    auto inner = [&text](const std::string& form) {
        std::string rest = text;
        rest.erase(rest.find(form), form.size());
        if (!rest.empty()) rest.pop_back();  // the closing bracket
        return rest;
    };
    if (text.find(translate) != std::string::npos) return ParsePoint(inner(translate), translation);
    if (text.find(matrixForm) == std::string::npos) return false;
    const std::vector<std::string> pieces = StringUtils::Split(inner(matrixForm), ",");
    if (pieces.size() != 6) return false;
    float v[6];
    bool all = true;
    for (size_t i = 0; i < 6; ++i) {
        v[i] = 0.0f;
        if (!ReadFloat(pieces[i], v[i])) all = false;
    }
    // SVG lists a matrix by columns, as b2Mat22 stores it: "matrix(1,2,3,4,5,6)" gives ex (1,2),
    // ey (3,4) and translation (5,6).
    matrix.ex.Set(v[0], v[1]);
    matrix.ey.Set(v[2], v[3]);
    translation.Set(v[4], v[5]);
    return all;
}

void ParseStyle(std::map<std::string, std::string>& properties, const std::string& text) {
    for (const std::string& piece : StringUtils::Split(text, ";")) {
        const std::vector<std::string> parts = StringUtils::Split(piece, ":");
        // emplace does not overwrite, so "id:a;id:b" keeps "a".
        if (parts.size() == 2) properties.emplace(parts[0], parts[1]);
    }
}

std::vector<std::string> UnreadableStylePieces(const std::string& text) {
    std::vector<std::string> bad;
    for (const std::string& piece : StringUtils::Split(text, ";"))
        if (!piece.empty() && StringUtils::Split(piece, ":").size() != 2) bad.push_back(piece);
    return bad;
}

// The numbers passed on are ElementType values. For a path, the arc test comes first, so data
// holding both "a" and "C" becomes a circle, and data with neither becomes a polygon. The
// container owns the element that is returned.
XmlElement* CreateElement(const std::string& tag, const std::string& id, const std::vector<std::string>& values,
                          const std::string& transform, const std::string& properties, ElementContainer& container) {
    int type;
    if (tag == "path") {
        if (values.empty()) return nullptr;
        const std::string& d = values.front();
        if (d.find('a') != std::string::npos)
            type = 1;  // circle
        else if (d.find_first_of("Cc") != std::string::npos)
            type = 3;  // curve
        else
            type = 0;  // polygon
    } else if (tag == "rect") {
        type = 2;
    } else {
        return nullptr;
    }
    return container.AddElement(type, id, values, transform, properties);
}

void LoadFromMemory(const char* data, size_t size, const std::string& fileName, ElementContainer& container) {
    if (data == nullptr || size == 0) {
        Report(fileName, "the file is missing or empty");
        return;
    }
    // xmlReadMemory takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        Report(fileName, "the file is too large to be read");
        return;
    }
    xmlInitParser();
    // Lives until the function returns, so the old handlers come back on every path out, after the
    // document has been freed.
    QuietParser quiet;
    xmlDocPtr doc = xmlReadMemory(data, static_cast<int>(size), fileName.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        Report(fileName, "the file is not a well-formed XML document");
        return;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlXPathContextPtr context = root != nullptr ? xmlXPathNewContext(doc) : nullptr;
    if (context == nullptr) {
        Report(fileName, "the document has no root element");
        xmlFreeDoc(doc);
        return;
    }
    // The XPath context has an error handler of its own, which keeps query errors quiet too.
    context->error = SilentErrors;

    float height = PhysicsWorldHeight;
    const std::string heightText = GetAttribute(root, "height");
    if (!ReadFloat(StripSuffix(heightText, "px"), height)) {
        height = PhysicsWorldHeight;
        Report(fileName, "the root element has no readable height (\"" + heightText + "\"), using " +
                             StringUtils::IntToString(static_cast<int>(PhysicsWorldHeight)));
    }
    // Must come before any element is created: the y flip uses the document height at
    // construction, as RectangleElement shows.
    container.SetHeight(height);

    // Comparing namespace-uri() and local-name() needs no registered prefix; a plain "//path"
    // would match only elements in no namespace.
    const std::string ns = root->ns != nullptr ? Text(root->ns->href) : std::string();
    const std::string query = "//*[namespace-uri()='" + ns + "' and local-name()='path']|//*[namespace-uri()='" + ns +
                              "' and local-name()='rect']";
    xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(query.c_str()), context);
    if (result == nullptr) Report(fileName, "the document's namespace cannot be searched");
    if (result != nullptr && result->nodesetval != nullptr) {
        const xmlNodeSetPtr nodes = result->nodesetval;
        for (int i = 0; i < nodes->nodeNr; ++i) {
            xmlNodePtr node = nodes->nodeTab[i];
            if (node == nullptr || node->type != XML_ELEMENT_NODE) continue;
            xmlNodePtr parent = node->parent;
            if (parent != nullptr && parent->type == XML_ELEMENT_NODE &&
                xmlStrEqual(parent->name, reinterpret_cast<const xmlChar*>("marker")))
                continue;
            const std::string tag = Text(node->name);
            const std::string transform = GetAttribute(node, "transform");
            std::vector<std::string> values;
            if (tag == "rect") {
                for (const char* name : {"x", "y", "width", "height"}) values.push_back(GetAttribute(node, name));
            } else {
                values.push_back(GetAttribute(node, "d"));
            }
            const std::string id = GetAttribute(node, "id");
            const std::string properties = GetChildContent(node);
            // Names the element in reports. Without an id its zero-based position among the
            // matched nodes is used, so the first one is "#0"; skipped marker children count as
            // well.
            const std::string name = tag + " \"" + (id.empty() ? "#" + StringUtils::IntToString(i) : id) +
                                     "\" (line " + StringUtils::IntToString(static_cast<int>(xmlGetLineNo(node))) + ")";

            for (const std::string& piece : UnreadableStylePieces(properties))
                Report(fileName, "element " + name + ": property \"" + piece + "\" is not a key:value pair, skipped");
            const XmlElement* element = CreateElement(tag, id, values, transform, properties, container);
            if (element == nullptr) {
                // The properties are parsed again only to find the id that the report names.
                std::map<std::string, std::string> parsed;
                ParseStyle(parsed, properties);
                if (parsed.count("id") != 0)
                    Report(fileName, "element " + name + ": the id \"" + parsed["id"] + "\" is taken, element dropped");
                continue;
            }
            if (!element->IsReadable())
                Report(fileName, "element " + name + ": its geometry could not be read");
            const int type = element->GetType();
            // RectangleElement falls back to the identity without telling, so the transform is
            // parsed once more just for its result; the outputs are dropped. An empty transform is
            // excluded because ParseTransform returns false for it too.
            b2Vec2 translation(0.0f, 0.0f);
            b2Mat22 matrix;
            if ((type == ElementCircle || type == ElementRectangle) && !transform.empty() &&
                !ParseTransform(transform, translation, matrix))
                Report(fileName, "element " + name + ": transform \"" + transform + "\" not understood, ignored");
        }
    }
    // The node set points into the document, so the document is freed last. The strings handed to
    // the elements are copies and do not depend on it.
    if (result != nullptr) xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
}

}  // namespace game::SvgLoader

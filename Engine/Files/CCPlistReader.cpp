/*
 * Parses an XML property list with libxml2 and builds the matching tree of engine dictionaries,
 * arrays and strings. The file readers fetch the bytes through CCFileUtils, readRoot parses them
 * and checks the <plist> root, and buildValue then descends through the elements. The first
 * problem ends the read: a null result travels back up, and m_error holds the reason, prefixed
 * with the file's name.
 */
#include "Engine/Files/CCPlistReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

#include "Engine/Base/CCArray.h"
#include "Engine/Base/CCDictionary.h"
#include "Engine/Base/CCString.h"
#include "Engine/Files/CCFileUtils.h"

namespace engine {

namespace {

bool isElement(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// xmlNodeGetContent allocates the text it returns, so it is copied into a string and released with
// xmlFree.
std::string textOf(const xmlNode* n) {
    xmlChar* content = xmlNodeGetContent(n);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// Gives back `n` itself when it is already an element, so callers pass the first child or the next
// sibling. This skips the white space and comments between elements.
const xmlNode* nextElement(const xmlNode* n) {
    while (n && n->type != XML_ELEMENT_NODE) n = n->next;
    return n;
}

// Builds the value of one element; null with `error` set when the structure is wrong.
CCObject* buildValue(const xmlNode* n, std::string& error, int depth) {
    // Bounds the recursion so that a deeply nested file cannot use up the stack; the top value has
    // depth 0.
    if (depth > 256) {
        error = "nesting too deep";
        return nullptr;
    }
    const char* tag = reinterpret_cast<const char*>(n->name);
    if (isElement(n, "dict")) {
        CCDictionary* dict = CCDictionary::create();
        for (const xmlNode* c = nextElement(n->children); c; c = nextElement(c->next)) {
            if (!isElement(c, "key")) {
                error = "expected <key> in <dict>, found <" + std::string(reinterpret_cast<const char*>(c->name)) +
                        "> at line " + std::to_string(c->line);
                return nullptr;
            }
            std::string key = textOf(c);
            // Whatever element follows is taken as the value, so two keys in a row fail in
            // buildValue with "unknown element <key>".
            const xmlNode* v = nextElement(c->next);
            if (!v) {
                error = "key \"" + key + "\" has no value at line " + std::to_string(c->line);
                return nullptr;
            }
            CCObject* value = buildValue(v, error, depth + 1);
            if (!value) return nullptr;
            dict->setObject(value, key);
            // Steps onto the value, so the loop's own advance lands on the next key: in key a,
            // string x, key b, the next round starts at key b.
            c = v;
        }
        return dict;
    }
    if (isElement(n, "array")) {
        CCArray* array = CCArray::create();
        for (const xmlNode* c = nextElement(n->children); c; c = nextElement(c->next)) {
            CCObject* value = buildValue(c, error, depth + 1);
            if (!value) return nullptr;
            array->addObject(value);
        }
        return array;
    }
    // Numbers, dates and data keep their text unconverted: <integer>12</integer> becomes the
    // string "12".
    if (isElement(n, "string") || isElement(n, "integer") || isElement(n, "real") || isElement(n, "date") ||
        isElement(n, "data"))
        return CCString::create(textOf(n));
    if (isElement(n, "true")) return CCString::create("1");
    if (isElement(n, "false")) return CCString::create("0");
    error = "unknown element <" + std::string(tag) + "> at line " + std::to_string(n->line);
    return nullptr;
}

}  // namespace

CCObject* PlistReader::readRoot(const std::string& xml, const std::string& origin) {
    m_error.clear();
    // Safe to call often; the parser is never cleaned up here, so later reads keep working even
    // if other code calls xmlCleanupParser.
    xmlInitParser();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        m_error = origin + ": out of memory";
        return nullptr;
    }
    // NONET stops the parser from fetching anything over the network; the other two flags keep it
    // from printing, since the error is taken from the context below.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, xml.data(), static_cast<int>(xml.size()), origin.c_str(), nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    CCObject* result = nullptr;
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        // Copied into a string here because the message belongs to the context, which is freed
        // before the return.
        std::string why = e && e->message ? e->message : "not XML";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        m_error = origin + ": malformed XML (" + why + (e ? ", line " + std::to_string(e->line) : "") + ")";
    } else {
        const xmlNode* root = xmlDocGetRootElement(doc);
        if (!root || !isElement(root, "plist")) {
            m_error = origin + ": the root element is not <plist>";
        } else if (const xmlNode* value = nextElement(root->children); !value) {
            m_error = origin + ": empty <plist>";
        } else {
            std::string error;
            // Only the first element under <plist> is read; any that follow are ignored.
            result = buildValue(value, error, 0);
            if (!result) m_error = origin + ": " + error;
        }
        // The built values hold their own copies of the text, so the tree can go before the result
        // is returned. Freeing the context does not free the document, hence the separate call.
        xmlFreeDoc(doc);
    }
    xmlFreeParserCtxt(ctxt);
    return result;
}

CCObject* PlistReader::readFileRoot(const std::string& name) {
    std::string xml;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!files->getFileContents(name, xml)) {
        m_error = name + ": file not found";
        return nullptr;
    }
    return readRoot(xml, name);
}

CCDictionary* PlistReader::readDictionaryFile(const std::string& name) {
    CCObject* root = readFileRoot(name);
    if (!root) return nullptr;
    // A well-formed list whose top value is an array or a string is turned down here, with null
    // and a reason of its own.
    auto* dict = dynamic_cast<CCDictionary*>(root);
    if (!dict) m_error = name + ": the top value is not a <dict>";
    return dict;
}

CCArray* PlistReader::readArrayFile(const std::string& name) {
    CCObject* root = readFileRoot(name);
    if (!root) return nullptr;
    auto* array = dynamic_cast<CCArray*>(root);
    if (!array) m_error = name + ": the top value is not an <array>";
    return array;
}

}  // namespace engine

/*
 * Reads attributes and tests element names on libxml2 nodes, and turns a file's bytes into a
 * document tree. ParseMemory swaps in an error handler that writes the first parser message into
 * the caller's string, then restores the earlier handler. The caller gets a tree to release with
 * xmlFreeDoc, or null with a reason in the string.
 */
#include "Game/Utils/XmlUtils.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace game {
namespace XmlUtils {

std::string GetProp(const xmlNode* node, const char* name) {
    if (node == nullptr || node->type != XML_ELEMENT_NODE) return {};
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return {};
    // xmlGetProp returns a newly allocated string, so the text is copied out before xmlFree
    // releases it.
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool IsElement(const xmlNode* node, const char* name) {
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->name != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool ElementStartsWith(const xmlNode* node, char initial) {
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->name != nullptr && node->name[0] == initial;
}

void EnsureParser() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

namespace {
struct ErrorSink {
    std::string* text;
};
void CollectError(void* context, const xmlError* error) {
    auto* sink = static_cast<ErrorSink*>(context);
    // Text already present blocks later messages, so the first error is kept and the ones that
    // follow from it are dropped.
    if (sink == nullptr || sink->text == nullptr || !sink->text->empty() || error == nullptr) return;
    std::string message = error->message != nullptr ? error->message : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    *sink->text = "line " + std::to_string(error->line) + ": " + message;
}
}  // namespace

xmlDoc* ParseMemory(const unsigned char* data, size_t size, const std::string& url, std::string& error) {
    EnsureParser();
    // A leftover message would make CollectError ignore the errors of this parse.
    error.clear();
    if (data == nullptr || size == 0) {
        error = "empty file";
        return nullptr;
    }
    // xmlReadMemory takes an int length, so a larger size would not survive the cast below.
    if (size > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return nullptr;
    }
    ErrorSink sink{&error};
    // Errors go to our sink for the length of this parse; whatever handler was installed before
    // is put back afterwards.
    xmlStructuredErrorFunc previous = xmlStructuredError;
    void* previousContext = xmlStructuredErrorContext;
    xmlSetStructuredErrorFunc(&sink, reinterpret_cast<xmlStructuredErrorFunc>(&CollectError));
    xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(data), static_cast<int>(size), url.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOWARNING);
    xmlSetStructuredErrorFunc(previousContext, previous);
    if (doc == nullptr && error.empty()) error = "malformed XML";
    return doc;
}

}  // namespace XmlUtils
}  // namespace game

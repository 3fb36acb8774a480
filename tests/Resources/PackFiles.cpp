/*
 * Loads pack resources into plain values that tests can compare, and scans C++ source text for its
 * string literals. ReadFile feeds the JSON, XML, font and binary readers, while the PNG and MP3
 * checks open their files themselves. XML input goes through ParseXmlFile into a libxml tree,
 * which is copied into standard containers and then freed; binary input is walked front to back by
 * a bounds-checked cursor. The figure data has a binary and an XML reader that fill the same
 * structs, so the two forms can be compared. The parsers that take an error string fill it when
 * they return an empty optional. No state is shared between calls.
 */
#include "Resources/PackFiles.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <mpg123.h>

namespace packtest {

std::string ResourcesDir() { return QUILL_RESOURCES_DIR; }
std::string SourceDir() { return QUILL_SOURCE_DIR; }

// Binary mode keeps the bytes and the size exact, which the cursor-based readers depend on. A file
// that opens but holds nothing gives an empty string, not nullopt, so callers that need content
// must test for emptiness too.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Json::Value LoadIndex() {
    Json::Value root;
    auto text = ReadFile(ResourcesDir() + "/pack_index.json");
    // With no index file the caller gets a null Json::Value, not an exception.
    if (!text) return root;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    std::string errors;
    r->parse(text->data(), text->data() + text->size(), &root, &errors);
    return root;
}

// Reads just the first 24 bytes: 8 of signature, 4 of chunk length, the 4 letters IHDR, then width
// at offset 16 and height at offset 20. On a false return width and height are left as they were.
bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), 24)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // PNG stores integers with the high byte first, so they are assembled by shifts whatever the
    // host order. Bytes 00 00 08 00 give 8 << 8 = 2048.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
}

// Searches linearly in document order, so the first of two equal keys wins. Null means the key is
// absent, which is also the answer for scalars and arrays because their dict is empty. The pointer
// refers into this value and must not outlive it or a change to dict.
const PlistValue* PlistValue::Find(const std::string& key) const {
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

namespace {

std::string Text(xmlNode* n) {
    // libxml hands over an allocated buffer, so it is copied and then released with xmlFree. A
    // null result becomes an empty string.
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string Name(xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// A missing attribute and an empty one both come back as "", so the callers' atoi and atof turn
// either into 0.
std::string Prop(xmlNode* n, const char* name) {
    xmlChar* c = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

// Recursively turns one element into a PlistValue. On failure error is set and out may be half
// filled, so callers drop it.
bool ReadValue(xmlNode* n, PlistValue& out, std::string& error) {
    std::string name = Name(n);
    if (name == "dict") {
        out.kind = PlistValue::kDict;
        std::string key;
        bool haveKey = false;
        // Keys and values are siblings inside a dict, so haveKey tracks which of the two must come
        // next. key,key and a leading value are both rejected, and a key still pending after the
        // loop means its value is missing.
        for (xmlNode* c = n->children; c; c = c->next) {
            // Whitespace between elements and XML comments are nodes as well, and would upset the
            // pairing if they were not passed over.
            if (c->type != XML_ELEMENT_NODE) continue;
            if (Name(c) == "key") {
                if (haveKey) { error = "key '" + key + "' without a value"; return false; }
                key = Text(c);
                haveKey = true;
                continue;
            }
            if (!haveKey) { error = "value without a key"; return false; }
            PlistValue v;
            if (!ReadValue(c, v, error)) return false;
            // Duplicate keys are both kept, since dict is a list of pairs and not a map.
            out.dict.emplace_back(key, std::move(v));
            haveKey = false;
        }
        if (haveKey) { error = "key '" + key + "' without a value"; return false; }
        return true;
    }
    if (name == "array") {
        out.kind = PlistValue::kArray;
        for (xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            PlistValue v;
            if (!ReadValue(c, v, error)) return false;
            out.array.push_back(std::move(v));
        }
        return true;
    }
    out.kind = PlistValue::kScalar;
    out.type = name;
    if (name == "true" || name == "false") {
        // These elements carry their value in the tag name and have no content to read. The tag
        // itself is still available in type.
        out.text = name == "true" ? "1" : "0";
        return true;
    }
    if (name == "string" || name == "integer" || name == "real" || name == "date" || name == "data") {
        out.text = Text(n);
        return true;
    }
    error = "unknown plist element <" + name + ">";
    return false;
}

// The caller owns the returned tree and must release it with xmlFreeDoc. The flags stop libxml
// from fetching anything over the network and from printing its own messages; failures are
// reported through error instead.
xmlDoc* ParseXmlFile(const std::string& path, std::string& error) {
    auto text = ReadFile(path);
    if (!text) { error = "cannot read " + path; return nullptr; }
    xmlDoc* doc = xmlReadMemory(text->data(), static_cast<int>(text->size()), path.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) error = "not well-formed XML: " + path;
    return doc;
}

}  // namespace

std::optional<PlistValue> ParsePlist(const std::string& path, std::string& error) {
    xmlDoc* doc = ParseXmlFile(path, error);
    if (!doc) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc);
    std::optional<PlistValue> result;
    if (!root || Name(root) != "plist") {
        error = "root is not <plist>";
    } else {
        // Steps over whitespace to the first element, which is taken as the top value. Later
        // siblings are not looked at.
        xmlNode* top = root->children;
        while (top && top->type != XML_ELEMENT_NODE) top = top->next;
        PlistValue v;
        // The result is set only when the whole tree was read, so a partly filled value never
        // reaches the caller.
        if (top && ReadValue(top, v, error)) result = std::move(v);
        else if (!top) error = "empty plist";
    }
    // Each path that obtained a tree ends here. Freeing it is fine because PlistValue holds copies
    // of the strings, not pointers into the tree.
    xmlFreeDoc(doc);
    return result;
}

// Picks out decimal numbers and treats all else as separators: "{{2,3},{-4,5.5}}" gives 2, 3, -4,
// 5.5. Exponents are not understood, so "1e3" gives 1 and 3.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    const auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        // A minus counts as a sign only when a digit follows directly. Otherwise the scan moves on
        // from start + 1, which guarantees progress.
        if (text[i] == '-' && digit(i + 1)) ++i;
        if (!digit(i)) {
            i = start + 1;
            continue;
        }
        while (digit(i)) ++i;
        // The point is consumed only with a digit after it, so "5." gives 5 and the point is then
        // skipped as a separator.
        if (i < text.size() && text[i] == '.' && digit(i + 1)) {
            ++i;
            while (digit(i)) ++i;
        }
        out.push_back(std::stod(text.substr(start, i - start)));
    }
    return out;
}

namespace {

// The key=value pairs of a line of a font description; a value in quotes may hold spaces.
std::map<std::string, std::string> FntPairs(const std::string& line) {
    std::map<std::string, std::string> pairs;
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (size_t i = 0; i < line.size();) {
        if (!word(line[i])) {
            ++i;
            continue;
        }
        size_t keyEnd = i;
        while (keyEnd < line.size() && word(line[keyEnd])) ++keyEnd;
        // A word with no '=' after it is not a key. This is how the leading tag is passed over: in
        // "char id=65" the word char is dropped and id becomes the first key.
        if (keyEnd == line.size() || line[keyEnd] != '=') {
            i = keyEnd;
            continue;
        }
        const size_t from = keyEnd + 1;
        // For a quoted value, to lands on the closing quote and is then moved one past it. If the
        // value is not quoted, or no closing quote is found, npos selects the other branch, which
        // reads up to the next whitespace.
        size_t to = from < line.size() && line[from] == '"' ? line.find('"', from + 1) : std::string::npos;
        if (to != std::string::npos) {
            ++to;
        } else {
            to = from;
            while (to < line.size() && !space(line[to])) ++to;
        }
        // Nothing follows the '=', so the key is left out of the map. A quoted empty value is
        // different: "" spans two characters and is stored as an empty string.
        if (to == from) {
            i = from;
            continue;
        }
        std::string value = line.substr(from, to - from);
        // Strips the quotes, so file="a b.png" is stored as a b.png. If a key repeats on a line,
        // the last value replaces the earlier one.
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        pairs[line.substr(i, keyEnd - i)] = value;
        i = to;
    }
    return pairs;
}

}  // namespace

// Goes line by line and dispatches on the first word; lines with other tags are ignored. With
// several page lines the last file name is kept, and a repeated char id replaces the earlier
// entry.
std::optional<FntFile> ParseFnt(const std::string& path, std::string& error) {
    auto text = ReadFile(path);
    if (!text) { error = "cannot read " + path; return std::nullopt; }
    FntFile f;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        std::map<std::string, std::string> kv = FntPairs(line);
        // Absent keys count as 0. stoi stops at the first character that cannot belong to the
        // integer.
        auto num = [&](const char* k) { return kv.count(k) ? std::stoi(kv[k]) : 0; };
        if (tag == "common") {
            f.lineHeight = num("lineHeight");
            f.base = num("base");
            f.scaleW = num("scaleW");
            f.scaleH = num("scaleH");
            f.pages = num("pages");
        } else if (tag == "page") {
            // A page line without a file key yields an empty name here, which the check after the
            // loop reports as a missing page line.
            f.pageFile = kv["file"];
        } else if (tag == "char") {
            FntChar c{num("x"), num("y"), num("width"), num("height"), num("xoffset"), num("yoffset"),
                      num("xadvance"), num("page")};
            f.chars[static_cast<uint32_t>(std::stoul(kv["id"]))] = c;
        }
    }
    if (f.pageFile.empty()) { error = "no page line in " + path; return std::nullopt; }
    return f;
}

namespace {

// Sequential reader over a byte string. It holds a reference, so the string must outlive it. Each
// read tests the remaining size before touching memory, and a false return tells the caller to
// give up on the file.
class Cursor {
public:
    explicit Cursor(const std::string& data) : m_data(data) {}
    bool Int(int32_t& v) { return Raw(&v, 4); }
    bool Float(float& v) { return Raw(&v, 4); }
    bool Skip(size_t n) {
        if (m_pos + n > m_data.size()) return false;
        m_pos += n;
        return true;
    }
    // A string is a 16-bit length followed by that many bytes, with no terminator: 04 00 and then
    // four letters. Lengths from 0 to 511 are accepted. The negative test comes before the sum, so
    // n is known to be non-negative when it is added to the unsigned position.
    bool Str(std::string& s) {
        int16_t n = 0;
        if (!Raw(&n, 2) || n < 0 || n > 511 || m_pos + n > m_data.size()) return false;
        s.assign(m_data, m_pos, n);
        m_pos += n;
        return true;
    }
    bool AtEnd() const { return m_pos == m_data.size(); }

private:
    bool Raw(void* out, size_t n) {
        if (m_pos + n > m_data.size()) return false;
        std::memcpy(out, m_data.data() + m_pos, n);   // little-endian host
        m_pos += n;
        return true;
    }
    const std::string& m_data;
    size_t m_pos = 0;
};

}  // namespace

// Layout: an ignored int, the sheet count, then per sheet a name, a part count and the parts. A
// count of 0 in an 8-byte file is valid and gives an empty list.
std::optional<FigureSheets> ReadSheetsBinary(const std::string& path, std::string& error) {
    auto data = ReadFile(path);
    if (!data || data->empty()) { error = "cannot read " + path; return std::nullopt; }
    Cursor c(*data);
    int32_t unused = 0, count = 0;
    FigureSheets out;
    if (!c.Int(unused) || !c.Int(count) || count < 0) { error = "bad header"; return std::nullopt; }
    // Nothing is reserved from the counts in the file, so an overlarge count simply fails at the
    // first read past the end.
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        int32_t parts = 0;
        if (!c.Str(name) || !c.Int(parts) || parts < 0) { error = "bad sheet " + std::to_string(i); return std::nullopt; }
        std::vector<std::pair<std::string, int>> entries;
        for (int32_t k = 0; k < parts; ++k) {
            std::string part;
            int32_t z = 0;
            // The 12 bytes between name and z are not kept but must be stepped over to stay
            // aligned. An entry named "head" takes 2 + 4 + 12 + 4 = 22 bytes.
            if (!c.Str(part) || !c.Skip(12) || !c.Int(z)) { error = "bad part entry in " + name; return std::nullopt; }
            entries.emplace_back(part, z);
        }
        out.sheets.emplace_back(name, std::move(entries));
    }
    // Requiring the data to end exactly here exposes a wrong count or field size that happened to
    // read without running out.
    if (!c.AtEnd()) { error = "trailing bytes"; return std::nullopt; }
    return out;
}

std::optional<std::vector<FigureAnimation>> ReadAnimationsBinary(const std::string& path, std::string& error) {
    auto data = ReadFile(path);
    if (!data || data->empty()) { error = "cannot read " + path; return std::nullopt; }
    Cursor c(*data);
    int32_t unused = 0, count = 0;
    if (!c.Int(unused) || !c.Int(count) || count < 0) { error = "bad header"; return std::nullopt; }
    std::vector<FigureAnimation> out;
    for (int32_t i = 0; i < count; ++i) {
        FigureAnimation a;
        int32_t markers = 0, tracks = 0;
        if (!c.Str(a.name) || !c.Int(a.frameCount) || !c.Int(markers) || markers < 0) {
            error = "bad animation " + std::to_string(i);
            return std::nullopt;
        }
        // Markers are not part of the result. They are still read one by one because their names
        // vary in length and the track count comes right after them.
        for (int32_t k = 0; k < markers; ++k) {
            std::string m;
            int32_t frame = 0;
            if (!c.Str(m) || !c.Int(frame)) { error = "bad marker in " + a.name; return std::nullopt; }
        }
        if (!c.Int(tracks) || tracks < 0) { error = "bad track count in " + a.name; return std::nullopt; }
        for (int32_t t = 0; t < tracks; ++t) {
            std::string part;
            int32_t keys = 0;
            if (!c.Str(part) || !c.Int(keys) || keys < 0) { error = "bad track in " + a.name; return std::nullopt; }
            std::vector<std::vector<float>> frames;
            for (int32_t k = 0; k < keys; ++k) {
                // One key frame is six floats, 24 bytes, the same number of values that
                // ReadAnimationsXml collects per frame. A track with no keys is kept with an empty
                // frame list.
                std::vector<float> v(6);
                for (float& x : v)
                    if (!c.Float(x)) { error = "short key frames in " + a.name; return std::nullopt; }
                frames.push_back(std::move(v));
            }
            a.tracks.emplace_back(part, std::move(frames));
        }
        out.push_back(std::move(a));
    }
    if (!c.AtEnd()) { error = "trailing bytes"; return std::nullopt; }
    return out;
}

std::optional<FigureSheets> ReadSheetsXml(const std::string& path, std::string& error) {
    xmlDoc* doc = ParseXmlFile(path, error);
    if (!doc) return std::nullopt;
    FigureSheets out;
    for (xmlNode* s = xmlDocGetRootElement(doc)->children; s; s = s->next) {
        // Elements are recognised by the first letter of their tag alone, here and in the nested
        // loop, so any tag starting with T is accepted at both levels.
        if (s->type != XML_ELEMENT_NODE || s->name[0] != 'T') continue;
        std::vector<std::pair<std::string, int>> entries;
        for (xmlNode* p = s->children; p; p = p->next)
            if (p->type == XML_ELEMENT_NODE && p->name[0] == 'T')
                entries.emplace_back(Prop(p, "name"), std::atoi(Prop(p, "zIndex").c_str()));
        out.sheets.emplace_back(Prop(s, "name"), std::move(entries));
    }
    xmlFreeDoc(doc);
    return out;
}

// Produces the same structure as ReadAnimationsBinary: A elements hold P tracks, which hold F
// frames, again matched by first letter. Children with other initials are skipped.
std::optional<std::vector<FigureAnimation>> ReadAnimationsXml(const std::string& path, std::string& error) {
    xmlDoc* doc = ParseXmlFile(path, error);
    if (!doc) return std::nullopt;
    std::vector<FigureAnimation> out;
    for (xmlNode* a = xmlDocGetRootElement(doc)->children; a; a = a->next) {
        if (a->type != XML_ELEMENT_NODE || a->name[0] != 'A') continue;
        FigureAnimation anim;
        anim.name = Prop(a, "name");
        anim.frameCount = std::atoi(Prop(a, "frameCount").c_str());
        for (xmlNode* p = a->children; p; p = p->next) {
            if (p->type != XML_ELEMENT_NODE || p->name[0] != 'P') continue;
            std::vector<std::vector<float>> frames;
            for (xmlNode* f = p->children; f; f = f->next) {
                if (f->type != XML_ELEMENT_NODE || f->name[0] != 'F') continue;
                std::vector<float> v;
                // This order fixes what each index of a frame means, so changing it changes the
                // result for every caller. A missing attribute becomes 0, for the scales too.
                for (const char* k : {"x", "y", "sX", "sY", "rot", "a"})
                    v.push_back(static_cast<float>(std::atof(Prop(f, k).c_str())));
                frames.push_back(std::move(v));
            }
            anim.tracks.emplace_back(Prop(p, "name"), std::move(frames));
        }
        out.push_back(std::move(anim));
    }
    xmlFreeDoc(doc);
    return out;
}

// "Walk_24" gives "walk" with rate 24, while "Idle_Left" gives "idle_left" with rate -1. Only the
// last underscore counts, so "a_1_2" gives "a_1" and 2.
std::string NormaliseName(const std::string& name, double* rate) {
    std::string out = name;
    if (rate) *rate = -1;
    size_t us = name.rfind('_');
    if (us != std::string::npos) {
        std::istringstream in(name.substr(us + 1));
        double v = 0;
        // Extraction needs a number only at the start of the suffix, so "run_2nd" is also cut to
        // "run" with rate 2. With nothing after the underscore it fails and the name stays whole.
        if (in >> v) {
            out = name.substr(0, us);
            if (rate) *rate = v;
        }
    }
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes above 0x7F become where char is signed.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Length is samples per channel divided by the sample rate: 88200 samples at 44100 Hz give 2.0.
// The scan comes first so that the length is counted from the frames rather than estimated.
double Mp3Seconds(const std::string& path) {
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return -1;
    double seconds = -1;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK &&
        mpg123_scan(h) == MPG123_OK) {
        off_t samples = mpg123_length(h);
        if (samples > 0 && rate > 0) seconds = static_cast<double>(samples) / static_cast<double>(rate);
        // Decode the whole stream once: every frame must be valid.
        std::vector<unsigned char> buffer(16384);
        size_t done = 0;
        int r = MPG123_OK;
        while ((r = mpg123_read(h, buffer.data(), buffer.size(), &done)) == MPG123_OK) {
        }
        // Only a clean end of stream keeps the computed length. Any other code that ends the loop
        // turns it into -1.
        if (r != MPG123_DONE) seconds = -1;
        mpg123_close(h);
    }
    mpg123_delete(h);
    return seconds;
}

std::vector<std::string> StringLiterals(const std::string& source) {
    std::vector<std::string> out;
    for (auto& [pos, text] : StringLiteralsAt(source)) out.push_back(std::move(text));
    return out;
}

// A single pass in which each branch consumes a whole comment, character literal or string, so
// quotes inside one are not taken for the start of another. An unterminated block comment or raw
// string ends the scan, and what was found so far is returned.
std::vector<std::pair<size_t, std::string>> StringLiteralsAt(const std::string& source) {
    std::vector<std::pair<size_t, std::string>> out;
    size_t i = 0;
    const size_t n = source.size();
    while (i < n) {
        char c = source[i];
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            i = source.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
            continue;
        }
        if (c == '\'') {            // character literal: skip, so that '"' does not open a string
            size_t j = i + 1;
            while (j < n && source[j] != '\'' && source[j] != '\n') j += source[j] == '\\' ? 2 : 1;
            i = j + 1;
            continue;
        }
        if (c == 'R' && i + 1 < n && source[i + 1] == '"') {   // raw string R"d(...)d"
            size_t open = source.find('(', i + 2);
            if (open == std::string::npos) break;
            // Rebuilds the closing sequence from the delimiter: for R"x(...)x" it is )x". A plain
            // )" inside the text therefore does not end it.
            std::string delim = ")" + source.substr(i + 2, open - i - 2) + "\"";
            size_t close = source.find(delim, open + 1);
            if (close == std::string::npos) break;
            // For a raw string the recorded offset is that of the R, one before the quote.
            out.emplace_back(i, source.substr(open + 1, close - open - 1));
            i = close + delim.size();
            continue;
        }
        if (c == '"') {
            std::string s;
            size_t j = i + 1;
            while (j < n && source[j] != '"' && source[j] != '\n') {
                if (source[j] == '\\' && j + 1 < n) {
                    // Backslash and following character are copied together, so an escaped quote
                    // stays in the text and does not close the string.
                    s += source.substr(j, 2);
                    j += 2;
                } else {
                    s += source[j++];
                }
            }
            out.emplace_back(i, s);
            i = j + 1;
            continue;
        }
        ++i;
    }
    return out;
}

// Decodes the literals as UTF-8 and collects distinct code points.
std::set<uint32_t> LiteralCodePoints(const std::string& source) {
    std::set<uint32_t> out;
    for (const std::string& lit : StringLiterals(source)) {
        for (size_t i = 0; i < lit.size();) {
            unsigned char c = static_cast<unsigned char>(lit[i]);
            if (c == '\\') {                    // escapes stand for control characters or quotes
                i += 2;
                continue;
            }
            uint32_t cp = c;
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
            // three continuation bytes. For C3 A9, C3 & 1F = 3, then (3 << 6) | 29 = E9 in
            // hexadecimal.
            if (extra) cp = c & (0x3F >> extra);
            for (int k = 1; k <= extra && i + k < lit.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(lit[i + k]) & 0x3F);
            i += 1 + extra;
            // Drops control characters, such as the real line breaks a raw string can hold.
            if (cp >= 0x20) out.insert(cp);
        }
    }
    return out;
}

}  // namespace packtest

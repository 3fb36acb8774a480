// Every asset name the game's code spells out is in the resource pack. The test reads Game/ sources
// and picks the names from string literals: frame and file names by their endings, sounds, sheets,
// figures, settings and animations by the calls that take them. It grows with the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "Resources/PackFiles.h"

using namespace packtest;
namespace fs = std::filesystem;

namespace {

// One asset name met in a source file, with its place so that a failed check can point there. A
// name met twice gives two entries, and two messages if it is missing.
struct Use {
    std::string name;
    std::string where;   // file:line
};

// The names the pack index offers, one set per kind. The frames of all sheets share a set, as do
// the animations of all figures, so a lookup tells that a name exists somewhere but not which
// sheet or figure holds it.
struct Known {
    std::set<std::string> frames, sheets, particles, fonts, sounds, music, figures, bones, animations, images;
};

// Sheets, fonts, sounds, music, figures and bones are JSON objects whose member names are the
// asset names; particles and images are arrays of strings. A section absent from the index reads
// as null through the const operator[], which gives an empty set and no error here.
Known KnownNames(const Json::Value& index) {
    Known k;
    for (const std::string& s : index["sheets"].getMemberNames()) {
        k.sheets.insert(s);
        for (const std::string& f : index["sheets"][s]["frames"].getMemberNames()) k.frames.insert(f);
    }
    for (const auto& p : index["particles"]) k.particles.insert(p.asString());
    for (const std::string& f : index["fonts"].getMemberNames()) k.fonts.insert(f);
    for (const std::string& s : index["sounds"].getMemberNames()) k.sounds.insert(s);
    for (const std::string& s : index["music"].getMemberNames()) k.music.insert(s);
    for (const std::string& f : index["figures"].getMemberNames()) {
        k.figures.insert(f);
        for (const std::string& a : index["figures"][f]["animations"].getMemberNames()) k.animations.insert(a);
    }
    for (const std::string& b : index["bones"].getMemberNames()) k.bones.insert(b);
    for (const auto& i : index["images"]) k.images.insert(i.asString());
    return k;
}

int LineOf(const std::string& text, size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

// The argument text of the call whose '(' is at `open`, up to its matching ')'.
std::string Arguments(const std::string& text, size_t open) {
    // For "f(a, g(b))" with open at 1, depth goes 1, 2, 1, 0 and the result is "a, g(b)". A ';'
    // met before the match ends the search with an empty string, and the caller then finds no
    // names in that call.
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
        if (text[i] == ';') break;
    }
    return {};
}

// The arguments without what nested calls take: CreateCached("k", "orc", 4, FTCSettings::Load("orc"))
// gives the figure "orc" once, not the settings name as well.
std::string TopLevel(const std::string& args) {
    std::string out;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < args.size(); ++i) {
        char c = args[i];
        // Inside a literal, parentheses are plain text and must not change depth, so this branch
        // handles the character and skips the rest of the loop.
        if (quoted) {
            if (depth == 0) out += c;
            // A backslash and the character after it are taken as a pair; otherwise the quote in
            // \" would end the literal too early.
            if (c == '\\' && i + 1 < args.size()) {
                if (depth == 0) out += args[i + 1];
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') quoted = true;
        // Depth rises before the output test and falls after it, so both parentheses of a nested
        // call are dropped with their content, while the callee's name stays.
        if (c == '(') ++depth;
        if (depth == 0) out += c;
        if (c == ')') --depth;
    }
    return out;
}

// Decides whether a literal can be an asset name. "blast_01.png" passes, "level_%d" fails at '%',
// which keeps format strings out of the checks, and ".png" fails at its first character. The casts
// matter because isalnum is undefined for the negative values a plain char may hold.
bool LooksLikeName(const std::string& s) {
    if (s.empty() || !(std::isalnum(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_ ./@-", c))) return false;
    }
    return true;
}

// Reads a call's arguments as the game's sources write them, one piece at a time, each after any
// white space.
class ArgumentReader {
public:
    // Keeps a reference, so the text must outlive the reader. A step that fails may already have
    // moved past white space or an opening quote; the caller therefore chains steps with && and
    // gives up at the first false.
    ArgumentReader(const std::string& text, size_t at) : m_text(text), m_at(at) {}
    size_t At() const { return m_at; }
    bool Char(char c) {
        SkipSpace();
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    // A string literal without escapes; `into` gets what is between the quotes.
    bool Quoted(std::string* into) {
        if (!Char('"')) return false;
        const size_t close = m_text.find('"', m_at);
        if (close == std::string::npos) return false;
        if (into) *into = m_text.substr(m_at, close - m_at);
        m_at = close + 1;
        return true;
    }
    bool Number(int* into) {
        SkipSpace();
        const size_t from = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
        // Nine digits at most keep std::stoi within the range of a 32-bit int, so it can't throw.
        if (m_at == from || m_at - from > 9) return false;
        *into = std::stoi(m_text.substr(from, m_at - from));
        return true;
    }
    // A name or a member, as pingPong or kLoop.value.
    bool Name() {
        SkipSpace();
        const size_t from = m_at;
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_' ||
                                        m_text[m_at] == '.'))
            ++m_at;
        return m_at > from;
    }

private:
    void SkipSpace() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    }
    const std::string& m_text;
    size_t m_at;
};

// Numbered frame animations: CreateAnimation(name, "blast_", 4, pingPong, 1) plays blast_01 ... blast_04.
template <typename Where>
std::vector<Use> NumberedAnimations(const std::string& text, const Where& where) {
    std::vector<Use> frames;
    const std::string call = "CreateAnimation";
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        // Skips a match that is the tail of a longer identifier.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
        ArgumentReader args(text, at + call.size());
        std::string prefix;
        int last = 0, first = 0;
        // The call must fit this shape exactly, with both strings as literals and both numbers as
        // plain digits. A call that builds its prefix or count at run time fails one of the steps
        // and is passed over, since its frames can't be told from the text.
        if (!(args.Char('(') && args.Quoted(nullptr) && args.Char(',') && args.Quoted(&prefix) && !prefix.empty() &&
              args.Char(',') && args.Number(&last) && args.Char(',') && args.Name() && args.Char(',') &&
              args.Number(&first) && args.Char(')')))
            continue;
        // With prefix "blast_", last 4 and first 1 this adds blast_01.png to blast_04.png; from 10
        // on the number stands without a zero. If first is above last nothing is added, and a huge
        // count stops after 1000 frames.
        for (int n = first; n <= last && n - first < 1000; ++n) {
            std::string number = std::to_string(n);
            if (number.size() < 2) number = "0" + number;
            frames.push_back({prefix + number + ".png", where(at)});
        }
        // At() is just past the ')', and the loop resumes at at + 1, so the search goes on right
        // behind this call.
        at = args.At() - 1;
    }
    return frames;
}

struct Scan {
    std::vector<Use> frames, files, sounds, managed, sheets, figures, bones, animations;
};

// Adds the names of one source file to out, in three passes over the same text: literals by
// ending, numbered animations, then arguments of known calls. A literal such as a sound file name
// inside a listed call can land in two lists and must then satisfy both checks.
void ScanSource(const std::string& path, const std::string& text, Scan& out) {
    const std::string rel = fs::relative(path, SourceDir()).string();
    auto where = [&](size_t pos) { return rel + ":" + std::to_string(LineOf(text, pos)); };

    // Whole names by their ending. Fragments ("_on.png", ".png") start with '_' or '.' and are skipped.
    for (const auto& [pos, s] : StringLiteralsAt(text)) {
        if (!LooksLikeName(s) || s[0] == '_' || s[0] == '.') continue;
        auto ends = [&](const char* e) {
            size_t n = std::strlen(e);
            return s.size() > n && s.compare(s.size() - n, std::string::npos, e) == 0;
        };
        if (ends(".png")) {
            out.frames.push_back({s, where(pos)});
        } else if (ends(".plist") || ends(".fnt") || ends(".mp3")) {
            out.files.push_back({s, where(pos)});
        }
    }
    // Numbered frame animations: CreateAnimation(name, "blast_", 4, pingPong, 1) plays blast_01 ... blast_04.
    for (const Use& use : NumberedAnimations(text, where)) out.frames.push_back(use);
    // Names passed to the calls that take them.
    struct Call { const char* name; std::vector<Use> Scan::*into; };
    // Each call name is tied to the Scan list its literals go to, through a pointer to member. A
    // new loading call in the game needs a row here before its names are checked.
    static const Call kCalls[] = {
        {"PlayEffect", &Scan::sounds}, {"PlayOwnedEffect", &Scan::sounds}, {"StopOwnedEffect", &Scan::sounds},
        {"preloadEffect", &Scan::sounds}, {"unloadEffect", &Scan::sounds}, {"playEffect", &Scan::sounds},
        {"AddToGroup", &Scan::managed}, {"AddAllToGroup", &Scan::managed}, {"playBackgroundMusic", &Scan::managed},
        {"preloadBackgroundMusic", &Scan::managed}, {"AddToGroupWithFormat", &Scan::sheets},
        {"CreateCached", &Scan::figures}, {"CreateFromFile", &Scan::figures}, {"LoadBinary", &Scan::figures},
        {"LoadXml", &Scan::figures}, {"FTCSettings::Load", &Scan::bones}, {"PlayAnimation", &Scan::animations},
        {"SetAnimation", &Scan::animations}, {"GetFrameCount", &Scan::animations},
        {"GetFrameDuration", &Scan::animations},
    };
    auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const Call& c : kCalls) {
        const size_t n = std::strlen(c.name);
        for (size_t at = text.find(c.name); at != std::string::npos; at = text.find(c.name, at + n)) {
            if (at > 0 && identifier(text[at - 1])) continue;
            size_t open = at + n;
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
            // Demanding '(' next tells names with a common start apart: "AddToGroup" also matches
            // the start of "AddToGroupWithFormat", but 'W' follows there, so that call is left to
            // its own row.
            if (open >= text.size() || text[open] != '(') continue;
            for (const std::string& s : StringLiterals(TopLevel(Arguments(text, open)))) {
                if (!LooksLikeName(s) || s.find("::") != std::string::npos) continue;   // cache keys carry "::"
                (out.*c.into).push_back({s, where(open)});
            }
        }
    }
}

TEST(PackNamesTest, EveryAssetNameInTheGameCodeIsInThePack) {
    Json::Value index = LoadIndex();
    ASSERT_TRUE(index.isObject()) << "no pack index in " << ResourcesDir();
    const Known k = KnownNames(index);
    Scan scan;
    const fs::path game = SourceDir() + "/Game";
    ASSERT_TRUE(fs::is_directory(game));
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(game)) {
        std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // Text tables hold what is shown, not asset names.
        if (e.path().parent_path().filename() == "Texts") continue;
        auto text = ReadFile(e.path().string());
        if (!text) continue;
        ScanSource(e.path().string(), *text, scan);
        ++files;
    }
    // Without this the test would pass when no source was read at all.
    EXPECT_GT(files, 0);
    auto check = [](const std::vector<Use>& uses, const char* what, auto&& known) {
        // EXPECT rather than ASSERT, so one run lists all the missing names.
        for (const Use& u : uses) EXPECT_TRUE(known(u.name)) << what << " \"" << u.name << "\" (" << u.where << ") is not in resources/manifest.txt";
    };
    check(scan.frames, "frame", [&](const std::string& n) { return k.frames.count(n) || k.images.count(n) || n == "particle.png"; });
    // Particles and fonts are indexed with their extension, sheets, sounds and music without it:
    // "menu.plist" is looked up whole, then as "menu".
    check(scan.files, "file", [&](const std::string& n) {
        std::string stem = n.substr(0, n.rfind('.'));
        return k.particles.count(n) || k.fonts.count(n) || k.sheets.count(stem) || k.sounds.count(stem) || k.music.count(stem);
    });
    check(scan.sounds, "sound", [&](const std::string& n) { return k.sounds.count(n) || k.music.count(n); });
    // These calls take sounds, music and sheets alike, so a name found in one of the three sets is
    // enough.
    check(scan.managed, "resource", [&](const std::string& n) { return k.sounds.count(n) || k.music.count(n) || k.sheets.count(n); });
    check(scan.sheets, "sheet", [&](const std::string& n) { return k.sheets.count(n); });
    check(scan.figures, "figure", [&](const std::string& n) { return k.figures.count(n); });
    check(scan.bones, "settings", [&](const std::string& n) { return k.bones.count(n); });
    check(scan.animations, "animation", [&](const std::string& n) { return k.animations.count(n); });
}

}  // namespace

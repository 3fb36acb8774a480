/*
 * Turns the argument list into a CommandLine in one pass from left to right. An option that needs
 * a value takes the following argument, and a repeated option overwrites what the earlier one set.
 * The first bad argument ends the parse with a message and no result, so a caller never sees
 * half-read settings. Rules that span several options are checked after the loop. The help text is
 * written by hand, so a new option needs both a branch in the parser and a line there.
 */
#include "App/CommandLine.h"

#include <charconv>

#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Texts/LanguageSelection.h"

namespace app {
namespace {

// Accepts a text only when the number fills it completely. For "12x" from_chars succeeds but stops
// at the x, so the answer is false although out already holds 12. An empty text, a leading space
// or plus sign, and a number too large for int fail as well.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The zones a survival run can be started in, by the names the player knows them by.
std::optional<int32_t> SurvivalZoneFromName(const std::string& name) {
    // The comparison is exact, capitals included; a name outside the table gives no zone, which
    // the caller turns into its message.
    for (const game::ZoneDescription& zone : game::ZoneTable::All())
        if (name == zone.name) return zone.zone;
    return std::nullopt;
}

}  // namespace

// The list must not include the program's own name: reading starts at index 0, where that name
// would be refused as an unknown option.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the option's value and steps i onto it, so that the loop's own increment passes
        // over it. With {"--frames", "60"}, i goes from 0 to 1, "60" is returned and the loop ends
        // at 2. The value is taken whatever it looks like: in "--screenshot --shop" the file is
        // named "--shop". On null the message is already set, so callers just return.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string("option ") + name + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a bad option later in the list still makes the
            // whole parse fail.
            cl.showHelp = true;
        } else if (a == "--version") {
            cl.showVersion = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--physics-debug") {
            cl.physicsDebug = true;
        } else if (a == "--survival") {
            cl.survival = true;
        } else if (a == "--zone") {
            const std::string* v = value("--zone");
            if (!v) return std::nullopt;
            cl.zone = SurvivalZoneFromName(*v);
            if (!cl.zone) {
                // The names in this message are typed out while the lookup uses the zone table, so
                // the two have to be kept in step.
                error = "--zone takes forest, city, cave or swamp, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--shop") {
            cl.shop = true;
        } else if (a == "--stats") {
            cl.stats = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // Frame 0 would be a run with nothing drawn: refused like a negative count.
            if (!ParseInt(*v, cl.frames) || cl.frames < 1) {
                error = "--frames takes a whole number of frames from 1 up, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            // Read as unsigned because ParseInt stops at 2147483647. The upper half of the range
            // is valid here, 4294967296 is out of range, and a minus sign is not accepted for an
            // unsigned type.
            uint32_t seed = 0;
            const char* end = v->data() + v->size();
            auto [ptr, ec] = std::from_chars(v->data(), end, seed);
            if (ec != std::errc() || ptr != end || v->empty()) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty path (an unset variable in a script) would quietly mean the home data folder.
            if (v->empty()) {
                error = "--data-dir needs a folder, not an empty path";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else if (a == "--resources") {
            const std::string* v = value("--resources");
            if (!v) return std::nullopt;
            cl.resourcesDir = *v;
        } else if (a == "--input") {
            const std::string* v = value("--input");
            if (!v) return std::nullopt;
            cl.inputScript = *v;
        } else if (a == "--language") {
            const std::string* v = value("--language");
            if (!v) return std::nullopt;
            // The name is only checked here; the text itself is stored as typed.
            if (!game::LanguageFromName(*v)) {
                error = "--language takes a language such as german, french or pt-BR, not '" + *v + "'";
                return std::nullopt;
            }
            cl.language = *v;
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            // For "1136x640" the x is at 4, which leaves "1136" and "640". The npos test is
            // essential: npos + 1 wraps to 0, so a plain "1136" would otherwise be read as 1136 by
            // 1136. In "800x600x2" the second part is "600x2", which ParseInt refuses.
            auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) ||
                w < 16 || h < 16) {
                error = "--window takes WIDTHxHEIGHT in pixels, for example 1136x640, not '" + *v + "'";
                return std::nullopt;
            }
            cl.windowWidth = w;
            cl.windowHeight = h;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order does not matter: "--zone cave --survival" is as good
    // as the reverse.
    if (cl.zone && !cl.survival) {
        error = "--zone chooses the zone of a survival run: use it with --survival";
        return std::nullopt;
    }
    return cl;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "\n"
           "  --help               show this text\n"
           "  --version            show the game's version\n"
           "  --headless           run without a window (offscreen rendering, no sound)\n"
           "  --frames N           run N frames, then quit\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --data-dir DIR       keep saves in DIR\n"
           "  --resources DIR      load the game's resources from DIR\n"
           "  --input FILE         replay the timed touches and keys in FILE\n"
           "  --language NAME      show the texts in NAME (english, german, pt-BR ...) instead of\n"
           "                       the desktop locale's language\n"
           "  --window WxH         window size in pixels (default 1136x640)\n"
           "  --physics-debug      draw the physics bodies and joints over the level\n"
           "  --survival           start a survival run instead of opening the menu\n"
           "  --zone NAME          with --survival: run in NAME (forest, city, cave or swamp) instead\n"
           "                       of the last zone reached; the saves keep the zone they had\n"
           "  --shop               open the shop instead of the menu (leaving it opens the menu)\n"
           "  --stats              show each frame's draw calls and main-thread time in a corner,\n"
           "                       and print their median and maximum at exit\n"
           "  --seed N             seed the game's random numbers with N: a headless run with the same\n"
           "                       options and input is the same frame for frame (headless default: 1)\n";
}

}  // namespace app

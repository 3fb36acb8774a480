#pragma once
// Small readers for the generated resource pack, used by the pack tests: the pack index, plists,
// BMFont text files, the skeletal-figure binaries and MP3 lengths. They read the files the way the
// game's formats define them, independently of the generator.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

namespace packtest {

std::string ResourcesDir();                   // the generated pack (holds ipad/, ipadhd/)
std::string SourceDir();                      // the repository
std::optional<std::string> ReadFile(const std::string& path);
Json::Value LoadIndex();                      // resources/pack_index.json
bool PngSize(const std::string& path, int& width, int& height);

// A property-list value: dict, array or a scalar kept as text (true/false as "1"/"0").
struct PlistValue {
    enum Kind { kDict, kArray, kScalar } kind = kScalar;
    std::string type;                                  // element name of a scalar: string, integer, real...
    std::string text;
    std::vector<std::pair<std::string, PlistValue>> dict;   // document order
    std::vector<PlistValue> array;
    const PlistValue* Find(const std::string& key) const;
};
std::optional<PlistValue> ParsePlist(const std::string& path, std::string& error);

// "{{x,y},{w,h}}" / "{w,h}" -> the numbers in order.
std::vector<double> Numbers(const std::string& text);

struct FntChar { int x, y, width, height, xoffset, yoffset, xadvance, page; };
struct FntFile {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string pageFile;
    std::map<uint32_t, FntChar> chars;
};
std::optional<FntFile> ParseFnt(const std::string& path, std::string& error);

struct FigureSheets {                                   // name -> part -> z
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> sheets;
};
struct FigureAnimation {
    std::string name;
    int frameCount = 0;
    std::vector<std::pair<std::string, std::vector<std::vector<float>>>> tracks;
};
std::optional<FigureSheets> ReadSheetsBinary(const std::string& path, std::string& error);
std::optional<std::vector<FigureAnimation>> ReadAnimationsBinary(const std::string& path, std::string& error);
std::optional<FigureSheets> ReadSheetsXml(const std::string& path, std::string& error);
std::optional<std::vector<FigureAnimation>> ReadAnimationsXml(const std::string& path, std::string& error);
// The figure files' name rule: a number after the last '_' is the rate and is cut; lower case.
std::string NormaliseName(const std::string& name, double* rate = nullptr);

// Decoded length of an MP3 in seconds, or a negative value when it does not decode.
double Mp3Seconds(const std::string& path);

// Every code point inside the string literals of a C++ source text.
std::set<uint32_t> LiteralCodePoints(const std::string& source);
// The string literals of a C++ source text (escapes kept as written), with the offset of each
// opening quote. Comments and character literals are skipped.
std::vector<std::string> StringLiterals(const std::string& source);
std::vector<std::pair<size_t, std::string>> StringLiteralsAt(const std::string& source);

}  // namespace packtest

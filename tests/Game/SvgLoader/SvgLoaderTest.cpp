/*
 * Tests how whole SVG documents end up in an ElementContainer. Text comes from fixture files or is
 * put together by Svg(), and Load() passes it to the loader from memory; one test goes through the
 * file search path instead. An element is reachable by its id property, by its group or, having
 * neither, by its index. Failures do not throw: they leave the container as it was and show up in
 * the fake platform service, which the fixture renews for every test. Containers must be marked as
 * inited before any lookup.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/SvgLoader/CircleElement.h"
#include "Game/SvgLoader/ElementContainer.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Support/FakePlatformService.h"

using namespace game;

namespace {

// Binary mode keeps the bytes as they are on disk. If the file cannot be opened the result is an
// empty string, so a wrong fixture name appears later as a failed load and not here.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QUILL_TEST_FIXTURES) + "/svg/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Load(const std::string& text, ElementContainer& container, const std::string& name = "test.svg") {
    SvgLoader::LoadFromMemory(text.data(), text.size(), name, container);
}

// The height argument is a whole attribute with its leading blank, or an empty string for a root
// without a height.
std::string Svg(const std::string& height, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"" + height + ">" + body + "</svg>";
}

class SvgLoaderTest : public ::testing::Test {
protected:
    // Every report as one line: context, then reason.
    std::vector<std::string> Reports() const {
        std::vector<std::string> lines;
        for (const auto& r : m_platform->reports) lines.push_back(r.context + ": " + r.reason);
        return lines;
    }
    testsupport::ScopedPlatformService m_platform;
};

}  // namespace

TEST_F(SvgLoaderTest, TheLevelShapesFileIsIndexedByIdAndGroup) {
    ElementContainer c;
    c.SetInited();
    Load(Fixture("level_shapes.svg"), c, "level_shapes.svg");
    EXPECT_FLOAT_EQ(c.GetHeight(), 100.f);

    XmlElement* saw = c.GetElementById("saw");
    ASSERT_NE(saw, nullptr);
    // GetId() returns the SVG id attribute, while GetElementById() searches the id given in the
    // element's properties. The lookup of "saw" can therefore return an element named
    // "saw_origin".
    EXPECT_EQ(saw->GetId(), "saw_origin");  // the first of two with that id keeps it
    EXPECT_EQ(saw->GetPosition(), b2Vec2(30, 60));

    const auto* group = c.GetElementGroup("saw");
    ASSERT_NE(group, nullptr);
    // The group holds elements of different types in one list, so callers must check GetType()
    // before treating a piece as a polygon.
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0]->GetType(), ElementPolygon);
    ASSERT_EQ((*group)[1]->GetType(), ElementCircle);
    EXPECT_EQ((*group)[1]->GetPosition(), b2Vec2(55, 45));

    const XmlElement* curve = c.GetElementById("curve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetType(), ElementCurve);
    EXPECT_EQ(curve->GetProperty("kind"), "bezier");

    const auto* smasher = c.GetElementGroup("smasher");
    ASSERT_NE(smasher, nullptr);
    EXPECT_EQ((*smasher)[0]->GetType(), ElementRectangle);
    EXPECT_EQ((*smasher)[0]->GetProperty("type"), "top");

    // Direct children of a marker are skipped; deeper ones are read. Circle elements are not read.
    EXPECT_EQ(c.GetElementById("marker_skipped"), nullptr);
    EXPECT_NE(c.GetElementGroup("inside_marker"), nullptr);

    // Ungrouped, in reading order: the SVG id attribute is not an index key.
    ASSERT_EQ(c.GetElementCount(), 2);
    EXPECT_EQ(c.GetElement(0)->GetId(), "first_mark");
    EXPECT_TRUE(c.GetElement(1)->GetId().empty());
    // An index outside the list gives null at both ends instead of an assertion, so loops may
    // probe it.
    EXPECT_EQ(c.GetElement(2), nullptr);
    EXPECT_EQ(c.GetElement(-1), nullptr);
    EXPECT_EQ(c.GetElementById("first_mark"), nullptr);
    EXPECT_NE(c.GetElementById("odd_transform_free"), nullptr);

    // The taken id and the unreadable property pieces are reported, naming file and element.
    auto mentions = [this](const std::string& text) {
        for (const std::string& r : Reports())
            if (r.find(text) != std::string::npos && r.find("level_shapes.svg") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("the id \"saw\" is taken"));
    EXPECT_TRUE(mentions("property \"broken\""));
    EXPECT_TRUE(mentions("property \"a:b:c\""));
}

TEST_F(SvgLoaderTest, DocumentHeight) {
    struct Case { const char* attribute; float height; };
    // The number is read as far as it goes once a "px" ending is gone, so "100%" gives 100.
    // Without a readable number, as with "tall", a bare "px" or no attribute, the default height
    // of 10 remains.
    const Case cases[] = {
        {" height=\"320px\"", 320}, {" height=\"320\"", 320}, {" height=\"px\"", 10},
        {"", 10},                   {" height=\"tall\"", 10}, {" height=\"100%\"", 100},
    };
    for (const Case& c : cases) {
        ElementContainer container;
        container.SetInited();
        Load(Svg(c.attribute, "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"), container);
        EXPECT_FLOAT_EQ(container.GetHeight(), c.height) << c.attribute;
    }
}

TEST_F(SvgLoaderTest, ElementTypeFollowsTheTagAndThePathData) {
    ElementContainer c;
    c.SetInited();
    Load(Svg(" height=\"100\"",
             "<path d=\"m 60,50 a 10,10 0 1 1 -20,0 c\"/>"  // "a" anywhere wins over "c"
             "<path d=\"M 0,0 C 1,0 2,0 3,0\"/>"
             "<path d=\"M 0,0 L 1,0 L 1,1 z\"/>"
             "<path/>"                                    // no "d": an empty polygon, still listed
             "<ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"1\"/>"),
         c);
    // The four paths are listed in document order and the ellipse is left out, so five tags give
    // four elements.
    ASSERT_EQ(c.GetElementCount(), 4);
    EXPECT_EQ(c.GetElement(0)->GetType(), ElementCircle);
    EXPECT_EQ(c.GetElement(1)->GetType(), ElementCurve);
    EXPECT_EQ(c.GetElement(2)->GetType(), ElementPolygon);
    EXPECT_EQ(c.GetElement(3)->GetType(), ElementPolygon);
    EXPECT_FALSE(c.GetElement(3)->IsReadable());
}

TEST_F(SvgLoaderTest, PropertiesComeFromTheFirstChildElementOnly) {
    ElementContainer c;
    c.SetInited();
    // In the first path the first child is the empty title, so its description goes unread and the
    // path is listed without an id. In the second, the plain text and the CDATA section must be
    // joined to give "id:saw;group:saw".
    Load(Svg(" height=\"10\"",
             "<path d=\"M 0,0 L 1,0 L 1,1 z\"><title/><desc>id:late</desc></path>"
             "<path d=\"M 0,0 L 1,0 L 1,1 z\"><desc>id:<![CDATA[saw]]>;group:saw</desc></path>"),
         c);
    EXPECT_EQ(c.GetElementById("late"), nullptr);
    EXPECT_EQ(c.GetElementCount(), 1);
    EXPECT_NE(c.GetElementById("saw"), nullptr);
    EXPECT_EQ(c.GetElementGroup("saw"), nullptr);  // an element with an id is never grouped
}

TEST_F(SvgLoaderTest, BadFilesAddNothingAndAreReported) {
    struct Case { const char* name; std::string text; bool heightKept; };
    // Empty input, XML that breaks off and bytes that are no XML at all have to end alike: no
    // elements, the default height and one report.
    const Case cases[] = {
        {"missing.svg", "", true},
        {"truncated.svg", Fixture("truncated.svg"), true},
        {"garbage.svg", "\x01\x02 not xml at all", true},
    };
    for (const Case& c : cases) {
        ElementContainer container;
        container.SetInited();
        // The service lives for the whole test, so reports of the case before are cleared;
        // otherwise the count of one would hold for the first case only.
        m_platform->reports.clear();
        Load(c.text, container, c.name);
        EXPECT_EQ(container.GetElementCount(), 0) << c.name;
        // The truncated file must not leave its height behind either, so nothing may be stored
        // before the document has been parsed.
        EXPECT_FLOAT_EQ(container.GetHeight(), ElementContainer::DefaultHeight) << c.name;
        ASSERT_EQ(Reports().size(), 1u) << c.name;
        EXPECT_NE(Reports().front().find(c.name), std::string::npos);
    }
}

TEST_F(SvgLoaderTest, ARootWithoutNamespaceAndATrailingCommentStillRead) {
    ElementContainer c;
    c.SetInited();
    Load(Fixture("no_namespace.svg"), c);
    EXPECT_FLOAT_EQ(c.GetHeight(), 320.f);
    ASSERT_EQ(c.GetElementCount(), 1);
    EXPECT_EQ(c.GetElement(0)->GetType(), ElementRectangle);
}

TEST_F(SvgLoaderTest, ASecondLoadRefusesTakenIdsAndGrowsTheRest) {
    ElementContainer c;
    c.SetInited();
    // One load gives two ungrouped elements and a "saw" group of two; loading the same text again
    // doubles both to four. The id "saw" keeps pointing to the element of the first load.
    const std::string text = Fixture("level_shapes.svg");
    Load(text, c);
    Load(text, c);
    EXPECT_EQ(c.GetElementCount(), 4);
    EXPECT_EQ(c.GetElementGroup("saw")->size(), 4u);
    EXPECT_EQ(c.GetElementById("saw")->GetId(), "saw_origin");
}

TEST(ElementContainerDeathTest, LookupsNeedAReadyContainer) {
    // The container is deliberately not marked as inited, so each of the three lookups must stop
    // at the assertion rather than answer "not found".
    ElementContainer c;
    EXPECT_DEATH(c.GetElementById("saw"), "m_inited");
    EXPECT_DEATH(c.GetElement(0), "m_inited");
    EXPECT_DEATH(c.GetElementGroup("saw"), "m_inited");
}

TEST_F(SvgLoaderTest, BundleFilesAreFoundThroughTheSearchPath) {
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    const std::string root = files->getResourceRoot();
    const std::vector<std::string> paths = files->getSearchPaths();
    // The name resolves as root, then search path, then file, here to svg/level_shapes.svg below
    // the fixtures. The purge makes the file utilities look again after both settings have
    // changed.
    files->setResourceRoot(QUILL_TEST_FIXTURES);
    files->setSearchPaths({"svg"});
    files->purgeCachedEntries();

    ElementContainer c;
    c.SetInited();
    SvgLoader::Load("level_shapes.svg", c);
    EXPECT_NE(c.GetElementById("saw"), nullptr);

    ElementContainer missing;
    missing.SetInited();
    // A name that cannot be found leaves an empty container that can still be queried, with the
    // default height; the last report's context must name the file.
    SvgLoader::Load("map_nowhere.svg", missing);
    EXPECT_EQ(missing.GetElementCount(), 0);
    EXPECT_FLOAT_EQ(missing.GetHeight(), ElementContainer::DefaultHeight);
    ASSERT_FALSE(m_platform->reports.empty());
    EXPECT_NE(m_platform->reports.back().context.find("map_nowhere.svg"), std::string::npos);

    files->setResourceRoot(root);
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
}

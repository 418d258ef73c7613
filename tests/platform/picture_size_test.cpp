// The picture size read from an SVG's <svg> element (width/height, else viewBox) or a PNG header.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/sprite.hpp"
#include "present_fixture.hpp"

namespace {

struct SizeCase {
    const char* name;
    const char* svgTag; // the opening element; the file closes it
    float w, h;         // 0, 0: refused
};
// The case's name, not its bytes: ctest keeps each test's cost under the name it was listed by.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

const SizeCase kCases[] = {
    {"WidthAndHeight", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="40">)", 30, 40},
    {"PixelUnitsAndFractions", R"(<svg width="12.5px" height="7px">)", 12.5f, 7},
    {"SpacesAroundTheEqualsAndSingleQuotes", "<svg\n\twidth = '9'  height=\t\"11\">", 9, 11},
    {"AttributeNamesEndingInWidthDoNotCount", R"(<svg stroke-width="3" width="5" height="6">)", 5, 6},
    {"ViewBoxWhenSizeIsMissing", R"(<svg viewBox="0 0 64 32">)", 64, 32},
    {"OtherUnitsAreRefused", R"(<svg width="3cm" height="2cm" viewBox="0 0 30 20">)", 0, 0},
    {"ViewBoxWhenSizeIsZero", R"(<svg width="0" height="0" viewBox="-5 -5 8 4">)", 8, 4},
    {"UnquotedValuesDoNotCount", R"(<svg width=5 height=6 viewBox="0 0 7 8">)", 7, 8},
    {"UnclosedQuoteRunsToTheNextQuote", R"(<svg width="5 height="6" viewBox="0 0 7 8">)", 0, 0},
    {"NoSizeAtAll", R"(<svg xmlns="http://www.w3.org/2000/svg">)", 0, 0},
    {"EmptyViewBox", R"(<svg viewBox="">)", 0, 0},
};

class PictureSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, FromTheSvgElement) {
    const SizeCase& c = GetParam();
    present_test::Assets assets;
    assets.write("p.svg", std::string(c.svgTag) + "<rect/></svg>\n");
    bool svg = false;
    const std::string file = assets.root() + "/p.svg";
    if (c.w == 0) {
        EXPECT_THROW(engine::readPictureSize(file, "p.svg", svg), std::runtime_error);
        return;
    }
    engine::Vec2 size = engine::readPictureSize(file, "p.svg", svg);
    EXPECT_TRUE(svg);
    EXPECT_FLOAT_EQ(size.x, c.w);
    EXPECT_FLOAT_EQ(size.y, c.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureSize, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

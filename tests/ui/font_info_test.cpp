// The packed font descriptions the popup menus keep, made from an ANSI face name.
#include "ui/font_info.h"

#include <gtest/gtest.h>

#include "ui/font_pack.h"

namespace {

TEST(FontInfo, PacksFaceSizeAndStylesForTheWidgetLayer) {
    const FontSpec font = UnpackFontInfo(PackFontInfo("微软雅黑", 14));
    EXPECT_EQ(font.face, L"微软雅黑");
    EXPECT_EQ(font.size, 14);
    for (int style : font.style)
        EXPECT_EQ(style, 0);

    const FontSpec styled = UnpackFontInfo(PackFontInfo("Arial", 9, 1, 2, 3, 4));
    EXPECT_EQ(styled.style[0], 1);
    EXPECT_EQ(styled.style[3], 4);
}

TEST(FontInfo, LongFaceIsCutTo31UnitsAndNeverTouchesTheFields) {
    const Text exactly31(31, 'F');
    EXPECT_EQ(UnpackFontInfo(PackFontInfo(exactly31, 14)).face, std::wstring(31, L'F'));

    const FontSpec cut = UnpackFontInfo(PackFontInfo(Text(80, 'G'), 14, -1, -2, -3, -4));
    EXPECT_EQ(cut.face, std::wstring(31, L'G'));
    EXPECT_EQ(cut.size, 14);
    EXPECT_EQ(cut.style[0], -1);
    EXPECT_EQ(cut.style[3], -4);
}

TEST(FontInfo, BytesFromElsewhereUnpackToNoFace) {
    EXPECT_TRUE(UnpackFontInfo({}).face.empty());
    EXPECT_TRUE(UnpackFontInfo(ByteBuffer(88, 'x')).face.empty());
}

}  // namespace

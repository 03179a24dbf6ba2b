/*
 * Checks text from line breaking to drawn pixels. Breaking and the reuse of textures are tested on
 * the layout and the typesetter directly, without a screenshot. The drawing tests put a field on a
 * real GL stage, then measure the frame by its inked box or by counting pixels of a colour. Input
 * rules are checked on the field's text alone.
 */
#include "platform/scene/TextField.h"

#include "platform/core/Strings.h"
#include "platform/text/Font.h"
#include "tests/platform/Pixels.h"

namespace vantor {
namespace {

using testing::ElementsAre;

class Text : public GlTest {
protected:
    // Empties the stage first, so that a screenshot holds this field and nothing of an earlier
    // one.
    std::shared_ptr<TextField> show(const std::string& text, double width, double height, TextStyle style) {
        root.removeChildren();
        auto field = root.place<TextField>({}, width, height, style);
        field->setText(text);
        return field;
    }

    int count(std::uint32_t rgb) {
        const Bitmap frame = device.screenshot();
        int found = 0;
        // Walks the bitmap as one long row, which pixel() allows. The wide tolerance of 24 also
        // counts edge pixels that are nearly the full colour.
        for (int i = 0; i < frame.width * frame.height; ++i) found += alike(pixel(frame, i, 0), rgb, 24);
        return found;
    }

    static constexpr TextStyle plain{.size = 30, .color = white};
};

TEST_F(Text, BreaksLines) {
    const Font font(platform().package.read("fonts/text.ttc").value());
    // A bar marks each break. Chinese characters are 30 wide at this size, so 450 holds 15. A
    // comma may not start a line and an opening bracket may not end one, so a character moves down
    // although it would have fitted. Latin words move whole, unless one is wider than the box and
    // has to be cut.
    const struct {
        std::u32string text;
        double width;
        std::string lines;
    } cases[] = {
        {U"一二三四五六七八九十一二三四五六", 450, "一二三四五六七八九十一二三四五|六"},
        {U"一二三，四", 90, "一二|三，四"},
        {U"一二（三）", 90, "一二|（三）"},
        {U"one two three", 130, "one two|three"},
        {U"请到Store更新", 110, "请到|Store更|新"},
        {U"0123456789", 75, "0123|4567|89"},
        {U"一\n二", 450, "一|二"},
        {U"一二三四五", 1, "一|二|三"},  // the rest is below the box
    };
    for (const auto& [text, width, expected] : cases) {
        std::u32string lines;
        std::optional<double> baseline;
        // The height of 105 is three lines of 35, so the layout stops after the third. A newline,
        // or a space at a break, yields no glyph.
        for (const auto& [character, pen] : TextLayout({text, plain, width, 105}, font).glyphs) {
            // A new pen height means a new line. Before the first glyph there is no baseline, so
            // no bar is put in front.
            if (baseline && pen.y != baseline) {
                EXPECT_DOUBLE_EQ(pen.y - *baseline, 35);
                lines += U'|';
            }
            baseline = pen.y;
            lines += character;
        }
        EXPECT_EQ(encodeUtf8(lines), expected);
    }
}

TEST_F(Text, ChineseFillsAToastsLineAndIsAligned) {
    show("国国国国国国国国国国国国国国国", 450, 70, plain);
    const Rect line = inked(device.screenshot());
    // Equal margins left and right, then above and below within a line of 35.
    EXPECT_NEAR(line.x, 450 - line.right(), 2);
    EXPECT_NEAR(line.y, 35 - line.bottom(), 2);
    EXPECT_NEAR(line.height, 27, 2);

    // Two characters are 60 wide, so their middle lies 30 from their edge. With 2 of margin that
    // gives 32 at the left and 200 - 32 = 168 at the right.
    for (const auto& [align, middle] :
         {std::pair{TextAlign::left, 32}, {TextAlign::center, 100}, {TextAlign::right, 168}}) {
        show("国国", 200, 40, {.size = 30, .color = white, .align = align});
        const Rect ink = inked(device.screenshot());
        EXPECT_NEAR(ink.x + ink.width / 2, middle, 1);
    }

    // Real glyphs, not the boxes that stand for missing ones: this is one flat stroke.
    show("一", 100, 40, plain);
    const Rect stroke = inked(device.screenshot());
    EXPECT_GT(stroke.width, 5 * stroke.height);
    EXPECT_THAT(device.missing, testing::IsEmpty());
}

TEST_F(Text, BoldAddsInkAndGlowSurroundsIt) {
    show("继续战斗", 200, 40, plain);
    const int regular = count(white);
    const auto field = show("继续战斗", 200, 40, {.size = 30, .color = white, .bold = true});
    // Away from the screen's edge, so that the glow has room on every side.
    field->moveTo({20, 20});
    const int bold = count(white);
    EXPECT_GT(bold, regular * 1.2);

    const Rect ink = inked(device.screenshot());
    field->setGlow({{red}, 2, 4, 10});
    const Rect glow = inked(device.screenshot());
    // The glow's 2 and 4 are what it adds in all, half of it on each side.
    EXPECT_NEAR(glow.width, ink.width + 2, 1);
    EXPECT_NEAR(glow.height, ink.height + 4, 1);
    // The glow lies behind the letters and must not cover their white.
    EXPECT_GE(count(white), bold);
    EXPECT_GT(count(red), bold / 2);
}

TEST_F(Text, StaysSharpWhenMagnifiedAndIsRasterisedOnce) {
    show("国", 200, 200, {.size = 120, .color = white});
    const int large = count(white);
    show("国", 50, 50, plain)->setScale(4);
    // 30 magnified four times must give as much full white as size 120, within 2%. A stretched
    // small glyph would lose white to blurred edges.
    EXPECT_NEAR(count(white), large, large / 50);

    const auto texture = [](const char32_t* text) {
        return platform().typesetter.set({text, plain, 99, 40}, 1).texture;
    };
    const TexturePtr first = texture(U"冰冻中");
    EXPECT_NE(texture(U"眩晕中"), first);
    // The same text gets the same texture again, even with another one set in between.
    EXPECT_EQ(texture(U"冰冻中"), first);
}

TEST_F(Text, HostileTextStaysInItsBoxAndMissingGlyphsAreLogged) {
    show("好\xF0\x9F\x98\x80", 100, 50, plain);
    EXPECT_THAT(device.missing, ElementsAre(testing::HasSubstr("U+1F600")));

    // The explicit length of 6 keeps the zero byte and what follows it in the string. The other
    // bytes are invalid UTF-8, the last two a character cut short.
    for (const std::string& text : {std::string(5'000'000, 'W'), std::string("a\xFF\xC0\0\xE4\xB8", 6)}) {
        show(text, 100, 50, plain);
        const Rect ink = inked(device.screenshot());
        EXPECT_FALSE(ink.empty());
        // A union that equals the box means that no ink lies outside it.
        EXPECT_EQ(ink.united({0, 0, 100, 50}), (Rect{0, 0, 100, 50}));
    }
}

TEST_F(Text, InputKeepsToItsCharactersAndLength) {
    const struct {
        TextInput rules;
        std::string typed, kept, erased;
    } cases[] = {
        {{"A-Z0-9a-z"}, "a-Z 9_中", "aZ9", "aZ"},
        {{"xy-"}, "x-z", "x-", "x"},
        {{"", 3}, "a\n中文字", "a中文", "a中"},
        {{"0-9"}, "no", "", ""},
    };
    for (const auto& [rules, typed, kept, erased] : cases) {
        const auto field = show("", 200, 40, plain);
        field->makeInput(rules);
        field->type(typed);
        EXPECT_EQ(field->text(), kept);
        field->backspace();
        EXPECT_EQ(field->text(), erased);
    }
}

TEST_F(Text, AMaskedFieldShowsOnlyItsLengthAndABlinkingCaret) {
    const auto field = show("secret", 200, 40, plain);
    field->makeInput({.masked = true});
    const Bitmap secret = device.screenshot();
    field->setText("WWWWWW");
    // Both texts have six characters, so the masked pictures must match exactly although the
    // letters differ in width.
    EXPECT_TRUE(device.screenshot().pixels == secret.pixels);

    device.tap(*field);
    EXPECT_EQ(platform().stage.focus(), field);
    EXPECT_GT(inked(device.screenshot()).right(), inked(secret).right());
    device.run(600);
    // After 600 ms the caret is in its dark phase, which leaves the same ink as before the tap.
    EXPECT_EQ(inked(device.screenshot()), inked(secret));
}

}  // namespace
}  // namespace vantor

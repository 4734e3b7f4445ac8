/*
 * Checks a localization manager over three languages built in memory, one of them disabled. Tests
 * choose a language, look up terms and compare the text that comes back, including Arabic, which
 * is shaped into joined letter forms and put in visual order. The shaping functions are also
 * called directly for cases the terms do not cover.
 */
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine::localization;

namespace {

std::shared_ptr<LanguageTable> Table(std::string language, bool enabled, bool rtl, engine::OrderedMap<std::string, std::string> terms) {
    auto table = std::make_shared<LanguageTable>();
    table->Language = std::move(language);
    table->Enabled = enabled;
    table->RightToLeft = rtl;
    table->Terms = std::move(terms);
    return table;
}

struct LocalizationTest : ::testing::Test {
    LocalizationTest() {
        auto source = std::make_shared<LanguageSource>();
        // The disabled language is placed first on purpose: a manager that simply took the first
        // entry would start with Klingon, not English.
        source->Languages = {Table("Klingon", false, false, {{"play", "Qapla'"}}),
                             Table("English", true, false, {{"play", "Play"}, {"level", "Level {0}"}}),
                             Table("Arabic", true, true, {{"play", "\u0627\u0644\u0639\u0628"}, {"level", "\u0639\u062F\u062F {0} 12"}})};
        Package.SetSource(source);
    }
    LocalizationManager Package;
};

// Decoded to code points, so a failed comparison concerns single letters and not UTF-8 bytes.
std::u32string Visual(const std::string& text) { return DecodeUtf8(text); }

} // namespace

TEST_F(LocalizationTest, ListsEnabledLanguagesAndStartsWithTheFirstOfThem) {
    EXPECT_EQ(Package.GetAllLanguages(), (std::vector<std::string>{"English", "Arabic"}));
    EXPECT_EQ(Package.GetAllLanguages(false), (std::vector<std::string>{"Klingon", "English", "Arabic"}));
    EXPECT_EQ(Package.CurrentLanguage(), "English");
    engine::LogCapture log;
    // A disabled language is refused just like an unknown one, and the current language stays as
    // it was.
    EXPECT_FALSE(Package.SetCurrentLanguage("Klingon"));
    EXPECT_FALSE(Package.SetCurrentLanguage("Elvish"));
    EXPECT_EQ(Package.CurrentLanguage(), "English");
    EXPECT_TRUE(Package.SetCurrentLanguage("Arabic"));
    EXPECT_EQ(Package.CurrentLanguage(), "Arabic");
}

TEST_F(LocalizationTest, TranslatesTermsLeavingPlaceholdersAndAnswersTheKeyOnceWarnedForAMissingTerm) {
    EXPECT_EQ(Package.GetTranslation("level"), "Level {0}");
    engine::LogCapture log;
    EXPECT_EQ(Package.GetTranslation("missing_term"), "missing_term");
    EXPECT_EQ(Package.GetTranslation("missing_term"), "missing_term");
    // Two lookups of the same missing key, one warning: repeated lookups do not flood the log.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains("missing_term"));
}

TEST_F(LocalizationTest, RightToLeftTranslationsAreShapedAndReordered) {
    ASSERT_TRUE(Package.SetCurrentLanguage("Arabic"));
    // alef isolated FE8D, lam initial FEDF, ain medial FECC, beh final FE90, in visual order.
    EXPECT_EQ(Visual(Package.GetTranslation("play")), (std::u32string{0xFE90, 0xFECC, 0xFEDF, 0xFE8D}));
    // Placeholders and numbers keep their order; ain initial FECB, dal final FEAA, dal isolated FEA9.
    EXPECT_EQ(Visual(Package.GetTranslation("level")), (std::u32string(U"12 {0} ") + std::u32string{0xFEA9, 0xFEAA, 0xFECB}));
    TranslateOptions raw;
    // Turns the reordering off and gives the stored text back unchanged, for callers that want
    // logical order.
    raw.FixForRightToLeft = false;
    EXPECT_EQ(Package.GetTranslation("play", raw), "\u0627\u0644\u0639\u0628");
}

TEST(RightToLeft, LamAlefBecomesOneLigatureAndBracketsAreMirrored) {
    // seen initial FEB3, lam-alef final FEFC, meem isolated FEE1.
    EXPECT_EQ(ShapeArabic(U"\u0633\u0644\u0627\u0645"), (std::u32string{0xFEB3, 0xFEFC, 0xFEE1}));
    // Reversing the text puts the closing bracket first. Mirroring then turns it into an opening
    // one, so the pair still encloses the letter.
    EXPECT_EQ(DecodeUtf8(FixRightToLeft("(\u0645)")), (std::u32string{U'(', 0xFEE1, U')'}));
    RightToLeftOptions reversedNumbers;
    reversedNumbers.IgnoreNumbers = false;
    // With numbers no longer exempt, the digits are reversed like other characters.
    EXPECT_EQ(FixRightToLeft("123", reversedNumbers), "321");
    // The two words swap places, but the letters and digits within them keep their order.
    EXPECT_EQ(FixRightToLeft("abc 123"), "123 abc");
    // A byte that cannot begin a UTF-8 sequence decodes to the replacement character instead of
    // throwing.
    EXPECT_EQ(DecodeUtf8("\xff"), std::u32string(1, 0xFFFD));
}

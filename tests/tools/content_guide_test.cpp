// The content guide as the checker reads it: its tables found by their headings, and every row it
// cannot use reported with its line.
#include "tools/content_guide.h"

#include <gtest/gtest.h>

#include "tools/content_problems.h"

namespace {

using ContentTests::Expected;
using ContentTests::ExpectExactly;
using Tools::ContentGuide;
using Tools::TextLanguage;

// A page with one fact and one form, and room for the case's rows.
std::string Page(const std::string& factRows, const std::string& formRows) {
    return "# Guide\n\nSome words for people.\n\n## Plain forms\n\nWhat the forms are.\n\n"
           "| kind | English | Chinese | rule | next room |\n|---|---|---|---|---|\n"
           "| colour | `Take the {c} door.` | `走{c}色的门。` | `colour:{c}` | |\n" +
           formRows +
           "\n| a second table | for people only |\n|---|---|\n| x | y |\n"
           "\n## Facts\n\n| fact | English | Chinese | colours | arguable |\n|---|---|---|---|---|\n"
           "| snow | snow | 雪 | white | |\n" +
           factRows;
}

TEST(ContentGuideTest, ReadsTheTablesUnderTheirHeadings) {
    std::vector<Tools::ContentProblem> problems;
    const ContentGuide guide = ContentGuide::FromText(Page("", ""), "guide.md", problems);
    ExpectExactly(problems, {});
    ASSERT_TRUE(guide.available);
    EXPECT_EQ(guide.facts.facts().size(), 1u);
    EXPECT_EQ(guide.forms.size(), 2u);  // one English, one Chinese
    ASSERT_TRUE(guide.forms.ReadingOf(TextLanguage::English, "Take the red door."));
    EXPECT_FALSE(guide.forms.ReadingOf(TextLanguage::English, "x"));  // the second table is not read
}

TEST(ContentGuideTest, NamesEveryRowItCannotUse) {
    struct Case {
        const char* name;
        std::string facts, forms;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"a colour that is no door's", "| sky | sky | 天空 | blue, sky blue | |\n", "",
         {{"guide.md", "Facts, line 22 (sky)", "\"sky blue\" is not a door colour"}}},
        {"a fact twice", "| snow | snowflakes | 雪花 | white | |\n", "",
         {{"guide.md", "Facts, line 22 (snow)", "the fact is listed twice"}}},
        {"a colour both right and arguable", "| leaves | leaves | 树叶 | green | yellow, green |\n", "",
         {{"guide.md", "Facts, line 22 (leaves)", "\"green\" is both its colour and arguable"}}},
        {"a fact without its Chinese name", "| milk | milk | | white | |\n", "",
         {{"guide.md", "Facts, line 22 (milk)", "needs its English and its Chinese names"}}},
        {"a fact's name a rule cannot write", "| Fire Engines | fire engines | 消防车 | red | |\n", "",
         {{"guide.md", "Facts, line 22 (Fire Engines)", "lower-case letters, digits and '-'"}}},
        {"a name two facts share", "| ice | snow | 冰 | white | |\n", "",
         {{"guide.md", "Facts, line 22 (ice)", "the name \"snow\" is another fact's too"}}},
        {"a placeholder that stands for nothing", "", "| x | `Take the {x} door.` | | `colour:red` | |\n",
         {{"guide.md", "Plain forms, line 12", "the English form \"Take the {x} door.\" has {x}, which stands for nothing"}}},
        {"a rule's placeholder missing from the form", "", "| x | `Take the door.` | | `colour:{c}` | |\n",
         {{"guide.md", "Plain forms, line 12", "lacks {c}, which its rule \"colour:{c}\" uses"}}},
        {"a rule that cannot be read", "", "| x | `Go {d}.` | `往{d}走。` | `place:{d}` | |\n",
         {{"guide.md", "Plain forms, line 12", "the English form \"Go {d}.\" gives the rule \"place:{d}\", which cannot be read"},
          {"guide.md", "Plain forms, line 12", "the Chinese form \"往{d}走。\" gives the rule \"place:{d}\""}}},
        {"a form without a rule", "", "| x | `Go {d}.` | | | |\n", {{"guide.md", "Plain forms, line 12", "has no rule"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tools::ContentProblem> problems;
        ContentGuide::FromText(Page(c.facts, c.forms), "guide.md", problems);
        ExpectExactly(problems, c.expected);
    }

    std::vector<Tools::ContentProblem> problems;
    EXPECT_FALSE(ContentGuide::FromText("# Guide\n\nNo tables.\n", "guide.md", problems).available);
    ExpectExactly(problems, {{"guide.md", "", "has no table under the heading \"Facts\""},
                             {"guide.md", "", "has no table under the heading \"Plain forms\""}});
}

TEST(ContentGuideTest, TheGuideIsBesideTheAssetsInTheCheckout) {
    EXPECT_EQ(ContentGuide::Beside("/work/game/assets"), "/work/game/docs/content.md");
    EXPECT_EQ(ContentGuide::Beside("/work/game/assets/"), "/work/game/docs/content.md");
    EXPECT_EQ(ContentGuide::Beside("assets"), "docs/content.md");
}

}  // namespace

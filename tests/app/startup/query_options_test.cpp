#include "app/startup/query_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using App::Options;
using App::QueryOptions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(QueryOptionsTest, TheAddressSetsTheOptionsOfTheCommandLine) {
    Options o;
    EXPECT_THAT(QueryOptions::Apply("?lang=English&seed=7&adNetwork=admob&adFill=never&devTools=1&firebase=UnavailableMissing"
                                    "&utm_source=mail",
                                    o),
                IsEmpty());
    EXPECT_EQ(o.lang, "English");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.adNetwork, "admob");
    EXPECT_EQ(o.adFill, "never");
    EXPECT_TRUE(o.devTools);
    EXPECT_EQ(o.firebase, "UnavailableMissing");

    Options zh;
    QueryOptions::Apply("lang=zh%5FCN&&devTools", zh);
    EXPECT_EQ(zh.lang, "zh_CN");
    EXPECT_TRUE(zh.devTools);
}

TEST(QueryOptionsTest, AValueThatCannotBeUsedIsIgnoredWithALine) {
    for (const char* query : {"seed=-1", "seed=abc", "seed=4294967296", "seed=", "adNetwork=facebook",
                              "adFill=sometimes", "devTools=maybe", "firebase=Bogus", "lang="}) {
        SCOPED_TRACE(query);
        Options o;
        EXPECT_THAT(QueryOptions::Apply(query, o), ElementsAre(HasSubstr("ignored")));
        EXPECT_FALSE(o.seed);
        EXPECT_EQ(o.adNetwork, "pangolin");
        EXPECT_EQ(o.adFill, "always");
        EXPECT_FALSE(o.devTools);
        EXPECT_EQ(o.firebase, "Available");
        EXPECT_EQ(o.lang, "");
    }
}

TEST(QueryOptionsTest, DecodingKeepsABrokenEscape) {
    EXPECT_EQ(QueryOptions::Decode("a%20b+c"), "a b c");
    EXPECT_EQ(QueryOptions::Decode("%E4%B8%AD"), "中");
    EXPECT_EQ(QueryOptions::Decode("100%"), "100%");
    EXPECT_EQ(QueryOptions::Decode("%zz%4"), "%zz%4");
}

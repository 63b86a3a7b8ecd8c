// The component names the driver's "find" answers with, read off the mangled type names.
#include "app/automation/object_query.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "platform/image.h"

class PlainComponent {};

namespace {
struct LocalComponent {};
}  // namespace

namespace Outer {
struct Holder {
    struct Inner {};
};
template <typename T>
struct Wrapped {};
}  // namespace Outer

TEST(ObjectQueryTest, TypeNameIsTheClassOwnNameWhateverItsScope) {
    struct Case {
        const std::type_info& type;
        const char* name;
    };
    const std::vector<Case> cases = {
        {typeid(PlainComponent), "PlainComponent"},
        {typeid(Platform::Image), "Image"},
        {typeid(LocalComponent), "LocalComponent"},
        {typeid(Outer::Holder::Inner), "Inner"},
        {typeid(Outer::Wrapped<int>), "Wrapped"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::ObjectQuery::TypeName(nullptr, c.type), c.name) << c.type.name();
}

TEST(ObjectQueryTest, TypeNameOfAnotherFormComesBackAsItStands) {
    EXPECT_EQ(App::ObjectQuery::TypeName(nullptr, typeid(int)), typeid(int).name());
    EXPECT_EQ(App::ObjectQuery::TypeName(nullptr, typeid(int*)), typeid(int*).name());
}

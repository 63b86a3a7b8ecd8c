#include "core/c_singletn.h"

#include <gtest/gtest.h>

namespace {

int constructed = 0;
int initialised = 0;
bool instanceSetBeforeInit = false;

class Probe : public CSingletn<Probe> {
    friend class CSingletn<Probe>;

public:
    void Init() override {
        ++initialised;
        // Init runs after the instance is stored: asking for it here must not build a second one.
        instanceSetBeforeInit = Instance() == this;
    }

private:
    Probe() { ++constructed; }
};

}  // namespace

TEST(CSingletn, CreatesOnFirstUseAndInitialisesOnce) {
    Probe::ResetForTests();
    constructed = initialised = 0;
    Probe* first = Probe::Instance();
    Probe* second = CSingletn<Probe>::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(constructed, 1);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(instanceSetBeforeInit);

    Probe::ResetForTests();
    EXPECT_NE(Probe::Instance(), nullptr);
    EXPECT_EQ(constructed, 2);
    Probe::ResetForTests();
}

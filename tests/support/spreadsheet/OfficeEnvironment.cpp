// The shared office of this test process ends after the last test, while UNO calls are safe.
#include <gtest/gtest.h>

#include "support/spreadsheet/OfficeProcess.h"

namespace {

class COfficeEnvironment : public testing::Environment {
public:
    void TearDown() override { COfficeProcess::ShutdownShared(); }
};

[[maybe_unused]] testing::Environment* const g_officeEnvironment =
    testing::AddGlobalTestEnvironment(new COfficeEnvironment);

}  // namespace

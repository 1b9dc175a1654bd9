// Helpers for geometry tests: captured error reports and point comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Report.h"
#include "geometry/3DPoint.h"

// Collects the error reports made while it lives.
struct ReportCapture {
    std::vector<ErrorReport> reports;
    ScopedErrorReportSink sink{[this](const ErrorReport& report) { reports.push_back(report); }};

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const ErrorReport& report : reports)
            messages.push_back(report.message);
        return messages;
    }
};

inline void ExpectPointNear(const C3DPoint& actual, const C3DPoint& expected,
                            const std::string& what, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

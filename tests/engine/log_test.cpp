/*
 * Checks that a LogCapture sorts messages by level and that, while two are nested, only the inner
 * one receives them.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, ACaptureReceivesAllThreeLevelsAndNests) {
    LogCapture outer;
    Log::Debug("trace ", 1);
    {
        LogCapture inner;
        Log::Warning("Not reporting score, auth not");
        Log::Error("Cannot find file!");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "Not reporting score, auth not"));
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "Cannot find file!"));
        EXPECT_FALSE(inner.Contains(LogLevel::Debug, "trace"));
    }
    // The inner capture is gone, so this reaches the outer one, whose single error must be this
    // one.
    Log::Error("after");
    EXPECT_EQ(outer.Count(LogLevel::Debug), 1);
    EXPECT_TRUE(outer.Contains(LogLevel::Debug, "trace 1"));
    EXPECT_EQ(outer.Count(LogLevel::Warning), 0);
    EXPECT_EQ(outer.Count(LogLevel::Error), 1);
}

}  // namespace

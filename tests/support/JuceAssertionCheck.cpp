// Where JUCE's assertions are live they are logged (JUCE_LOG_ASSERTIONS in
// Debug builds); this logger turns each one into a failure of the running test.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
class AssertionsFailTests : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::cerr << message << std::endl;

        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};

class AssertionCheck : public ::testing::Environment
{
public:
    void SetUp() override { juce::Logger::setCurrentLogger (&logger); }
    void TearDown() override { juce::Logger::setCurrentLogger (nullptr); }

private:
    AssertionsFailTests logger;
};

[[maybe_unused]] const auto* const assertionCheck = ::testing::AddGlobalTestEnvironment (new AssertionCheck);
} // namespace

// Where JUCE's assertions are live they are logged (JUCE_LOG_ASSERTIONS in
// Debug builds); this logger turns each one into a failure of the running test.
#include "JuceAssertionCheck.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

namespace
{
std::atomic<const char*> allowedSourceFile { nullptr };

bool isAllowed (const juce::String& message)
{
    // Loaded once, so the null test and the use see the same pointer even if it is cleared in
    // between. The text around the name makes it match whole: Element.cpp does not allow
    // XmlElement.cpp.
    const auto* file = allowedSourceFile.load();
    return file != nullptr && message.contains (juce::String (" in ") + file + ":");
}

class AssertionsFailTests : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::cerr << message << std::endl;

        if (message.startsWith ("JUCE Assertion failure") && ! isAllowed (message))
            ADD_FAILURE() << message;
    }
};

class AssertionCheck : public ::testing::Environment
{
public:
    void SetUp() override { juce::Logger::setCurrentLogger (&logger); }
    // JUCE keeps a plain pointer to the logger, so it is taken out before the logger is destroyed.
    void TearDown() override { juce::Logger::setCurrentLogger (nullptr); }

private:
    AssertionsFailTests logger;
};

// Runs during static initialisation, before the tests start; googletest then owns the environment
// and deletes it.
[[maybe_unused]] const auto* const assertionCheck = ::testing::AddGlobalTestEnvironment (new AssertionCheck);
} // namespace

JuceAssertionsAllowedFrom::JuceAssertionsAllowedFrom (const char* juceSourceFile)
{
    // Keeps the pointer, not a copy, so the text must outlive this object.
    allowedSourceFile = juceSourceFile;
}
JuceAssertionsAllowedFrom::~JuceAssertionsAllowedFrom() { allowedSourceFile = nullptr; }

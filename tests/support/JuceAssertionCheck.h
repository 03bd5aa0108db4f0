#pragma once

// While one lives, JUCE's assertions from the named source file of JUCE's are
// not failures: for the few places where JUCE flags input it has itself
// accepted, such as names its XML parser reads but its own name check
// rejects, which hostile saved states carry. Every other assertion still
// fails the running test.
class JuceAssertionsAllowedFrom
{
public:
    explicit JuceAssertionsAllowedFrom (const char* juceSourceFile);
    ~JuceAssertionsAllowedFrom();

    JuceAssertionsAllowedFrom (const JuceAssertionsAllowedFrom&) = delete;
    JuceAssertionsAllowedFrom& operator= (const JuceAssertionsAllowedFrom&) = delete;
};

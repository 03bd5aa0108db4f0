#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace tinrack
{
// The XML document of a saved state block: "VC2!", the text's length in bytes
// (little-endian), the text, a zero byte; the framework's XML-in-binary form.
//
// A state comes from a host's project file and may be damaged or hostile, so
// before the XML parser sees anything the block must look like one we could
// have written: a length field neither 0 nor 2^31 or more (the text taken is
// the shorter of that length and the bytes present, up to a zero byte), text
// that is valid UTF-8, no document type declaration (its entities would expand
// into elements), no processing instruction but a leading XML declaration (one
// inside an element, before text, sends the parser round in circles for ever),
// and at most maxStateMarkup '<' characters, which bounds how deeply the parser
// can nest into itself. Returns null for anything else, and for text that is
// not XML, or XML with text between its elements or a name XML does not allow.
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

// A saved state of this plug-in holds a few dozen elements; this leaves room
// for many more while keeping the parser's recursion shallow.
constexpr int maxStateMarkup = 1000;
} // namespace tinrack

// Saved states come from project files that may be damaged or made to hurt.
// Thousands of mutated copies of valid states go to setStateInformation on a
// thread with a small stack, as some hosts restore on one: nothing may crash
// (the sanitizer build runs this too), an accepted state leaves every
// parameter inside its range and a finite make-up level, and a refused one
// changes nothing.
//
// Seeded: the seed is printed, TINRACK5_FUZZ_SEED repeats a run and
// TINRACK5_FUZZ_CASE runs one case of it.

#include "ProcessorFixtures.h"

#include "support/JuceAssertionCheck.h"

#include "processing/engine/ParameterTable.h"
#include "processing/shell/SavedState.h"

#include <cstdlib>
#include <functional>
#include <pthread.h>
#include <random>
#include <signal.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
// Chooses the sanitizer's own death callback over signal handlers in reportCrashesWithTheNote.
#define TINRACK5_SANITIZED 1
#endif

namespace tinrack
{
namespace
{
constexpr std::uint32_t defaultSeed = 5;
constexpr int numCases = 3000;
// The smallest stack a host's thread plausibly has. AddressSanitizer's red
// zones around every local, in an unoptimised build, make each of the
// parser's frames several times larger than in the plug-in a host loads.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t hostThreadStack = 4 * 512 * 1024;
#else
constexpr size_t hostThreadStack = 512 * 1024;
#endif

// The fallback stands in for an unset variable only. A variable that is set is read as a decimal
// number, and text without digits gives 0.
std::uint32_t envOr (const char* name, std::uint32_t fallback)
{
    const auto* text = std::getenv (name);
    return text != nullptr ? (std::uint32_t) std::strtoul (text, nullptr, 10) : fallback;
}

//==============================================================================
// A crash, or a sanitizer's report, kills the process before any assertion
// can speak; this note says which case it was.
char crashNote[160] = "";

// Uses write and a note formatted beforehand, because this can run inside a signal handler, where
// printf and allocation are not allowed. Before the first case the note is empty and nothing is
// printed.
void printCrashNote() { [[maybe_unused]] const auto written = write (STDERR_FILENO, crashNote, strlen (crashNote)); }

void onFatalSignal (int signal)
{
    printCrashNote();
    ::signal (signal, SIG_DFL);
    // With the default action back in place, raising the signal again ends the process with its
    // original cause, which the test runner then reports.
    raise (signal);
}

// A case that hangs is as bad as one that crashes. This is no measure of
// speed: a case takes milliseconds, and only one that never ends meets the
// alarm, which then ends the run with the note.
constexpr unsigned int hangSeconds = 600;

// Must run before the first case. The alarm handler is installed in both kinds of build; the way
// crashes are caught differs.
void reportCrashesWithTheNote()
{
    ::signal (SIGALRM, onFatalSignal);

#if TINRACK5_SANITIZED
    // The sanitizer prints its report and ends the process itself, and the callback adds the note
    // to that.
    __sanitizer_set_death_callback (printCrashNote);
#else
    static std::vector<char> alternateStack (64 * 1024);
    stack_t stack {};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack (&stack, nullptr);

    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;

    // SIGABRT is included because abort, and with it an exception that nobody catches, ends there.
    for (const auto signal : { SIGSEGV, SIGBUS, SIGABRT, SIGFPE })
        sigaction (signal, &action, nullptr);
#endif
}

// Runs the work to its end on a new thread and returns after that, so the work may capture the
// caller's locals by reference. It uses pthreads because std::thread has no way to set a stack
// size.
void runOnThreadWithStack (size_t stackBytes, const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init (&attributes);
    pthread_attr_setstacksize (&attributes, stackBytes);
    pthread_t thread;
    // A thread's argument is a plain void pointer, so the const has to go. The function object
    // stays the caller's and is not copied.
    auto* argument = const_cast<std::function<void()>*> (&work);
    ASSERT_EQ (pthread_create (
                   &thread, &attributes,
                   [] (void* w) -> void*
                   {
                       (*static_cast<std::function<void()>*> (w))();
                       return nullptr;
                   },
                   argument),
               0);
    // Joining keeps the work alive for as long as the thread uses it, and lets the caller read the
    // results without a race.
    pthread_join (thread, nullptr);
    pthread_attr_destroy (&attributes);
}

//==============================================================================
// One mutated state: its bytes and what was done to them.
struct FuzzCase
{
    // The whole block: four header bytes, four length bytes, the text and a zero byte. After a
    // mutation none of this need hold any more.
    std::string bytes;
    // Each mutation appends its note with a leading space, so stacked ones read in the order they
    // were applied.
    std::string what;
};

// The text of a block as written, between the header and the final zero byte.
std::string textOf (const std::string& block) { return block.size() > 9 ? block.substr (8, block.size() - 9) : ""; }

// The block layout around a text, with the length field telling the truth.
std::string blockAround (const std::string& text)
{
    // Written lowest byte first: a text of 300 bytes, 0x12c, gives the bytes 2c 01 00 00.
    const auto length = (std::uint32_t) text.size();
    // The same four bytes that stateBlock writes as the integer 0x21324356.
    std::string block = "VC2!";

    for (int i = 0; i < 4; ++i)
        block += (char) (length >> (8 * i));

    return block + text + '\0';
}

// Damages a case step by step. Some mutations work on the raw bytes, others take the text out with
// textOf and wrap it again with blockAround. The second kind writes a fresh header and a true
// length, so it undoes header damage done by an earlier mutation, such as a false length.
class Mutator
{
public:
    explicit Mutator (std::uint32_t seed)
        : random (seed)
    {
    }

    // A number from 0 to n - 1. n must be at least 1, so callers add 1 to a size that may be zero
    // or check for empty first.
    int below (int n) { return std::uniform_int_distribution<int> (0, n - 1) (random); }

    // The list must not be empty. The result refers into it, so the list has to outlive the use.
    template <typename T>
    const T& pick (const std::vector<T>& items)
    {
        return items[(size_t) below ((int) items.size())];
    }

    // A mutation of the case, chosen at random, applied in place.
    void mutate (FuzzCase& c)
    {
        using Mutation = void (Mutator::*) (FuzzCase&);
        // An entry listed twice is drawn twice as often: flipBytes, spliceMarkup and
        // nonFiniteValues each have 2 chances in 14, the rest 1.
        static const std::vector<Mutation> mutations {
            &Mutator::flipBytes,    &Mutator::flipBits,        &Mutator::cut,           &Mutator::lieAboutLength,
            &Mutator::nestDeeply,   &Mutator::breakUtf8,       &Mutator::hugeAttribute, &Mutator::nonFiniteValues,
            &Mutator::shuffleSpans, &Mutator::spliceMarkup,    &Mutator::renameRoot,    &Mutator::spliceMarkup,
            &Mutator::flipBytes,    &Mutator::nonFiniteValues,
        };

        (this->*pick (mutations)) (c);
    }

private:
    // All choices of a case come from this one engine, so an added or removed draw changes
    // everything after it for the same seed.
    std::mt19937 random;

    void flipBytes (FuzzCase& c)
    {
        // One to eight bytes. The check for empty is needed because an earlier cut may have left
        // nothing, and below cannot take 0.
        for (int n = 1 + below (8); --n >= 0 && ! c.bytes.empty();)
            c.bytes[(size_t) below ((int) c.bytes.size())] = (char) below (256);

        c.what += " flipBytes";
    }

    void flipBits (FuzzCase& c)
    {
        // One to four bits, each flipped by exclusive or: a draw of 3 gives the mask 0x08. Drawing
        // the same bit twice restores it.
        for (int n = 1 + below (4); --n >= 0 && ! c.bytes.empty();)
            c.bytes[(size_t) below ((int) c.bytes.size())] ^= (char) (1 << below (8));

        c.what += " flipBits";
    }

    void cut (FuzzCase& c)
    {
        // The added 1 lets the result run from an empty block to the whole, unshortened one.
        const auto keep = (size_t) below ((int) c.bytes.size() + 1);
        c.bytes.resize (keep);
        c.what += " cut to " + std::to_string (keep);
    }

    void lieAboutLength (FuzzCase& c)
    {
        // Without the eight bytes of header and length there is no length field to overwrite.
        if (c.bytes.size() < 8)
            return;

        // The block less its eight leading bytes and the final zero byte.
        const auto truth = (std::uint32_t) c.bytes.size() - 9;
        // Off by one to either side, past the end of the block, and on both sides of the point
        // where a signed 32-bit length turns negative.
        const std::vector<std::uint32_t> lies { 0u,          1u,          truth - 1,
                                                truth + 1,   truth + 64,  0x7fffffffu,
                                                0x80000000u, 0xffffffffu, (std::uint32_t) random() };
        const auto length = pick (lies);

        for (int i = 0; i < 4; ++i)
            c.bytes[4 + (size_t) i] = (char) (length >> (8 * i));

        c.what += " length " + std::to_string (length);
    }

    // Puts elements nested inside one another in front of the first PARAM, with tags that match,
    // so that depth is the one thing added.
    void nestDeeply (FuzzCase& c)
    {
        // The middle values lie just below and just above maxStateMarkup, so both sides of that
        // limit are met.
        const std::vector<int> depths { 10, 500, maxStateMarkup - 40, maxStateMarkup + 1, 5000, 200000 };
        const auto depth = pick (depths);
        std::string open, close;

        for (int i = 0; i < depth; ++i)
            open += i % 2 == 0 ? "<PARAM id=\"input\" value=\"3\">" : "<A>";

        // Closes in reverse. For a depth of 3 the opening tags are PARAM, A, PARAM, and the
        // innermost PARAM, i = 2, is closed first.
        for (int i = depth; --i >= 0;)
            close += i % 2 == 0 ? "</PARAM>" : "</A>";

        auto text = textOf (c.bytes);
        const auto at = text.find ("<PARAM");

        // With no place to insert, the case and its note stay as they were.
        if (at == std::string::npos)
            return;

        text.insert (at, open + close);
        c.bytes = blockAround (text);
        c.what += " nested " + std::to_string (depth) + " deep";
    }

    void breakUtf8 (FuzzCase& c)
    {
        auto text = textOf (c.bytes);
        // None of these runs is valid UTF-8 by itself.
        const std::vector<std::string> broken { "\x80", "\xc3",     "\xe2\x82", "\xf0\x9f\x98",
                                                "\xff", "\xfe\xfe", "\xc0\xaf", "\xf8\x88\x80\x80\x80" };
        const auto bad = pick (broken);

        // One time in three the run goes to the end of the block, otherwise anywhere in the text.
        if (below (3) == 0)
        {
            // At the very end, with no zero byte after it: the last byte
            // begins a character that the block does not hold.
            c.bytes = blockAround (text + bad);
            // Takes off the zero byte that blockAround added, while the length field still counts
            // the text in full.
            c.bytes.pop_back();
            c.what += " ends in broken UTF-8";
        }
        else
        {
            text.insert ((size_t) below ((int) text.size() + 1), bad);
            c.bytes = blockAround (text);
            c.what += " broken UTF-8 inside";
        }
    }

    void hugeAttribute (FuzzCase& c)
    {
        // Long digit strings, exponents that no double holds and references to characters outside
        // Unicode, each put into one to three values.
        const std::vector<std::string> values {
            std::string (1 << 20, '7'),
            "1e99999999999999999999",
            "-1e400",
            std::string (5000, '9') + "." + std::string (5000, '9'),
            std::string (300000, 'x'),
            "0x" + std::string (40, 'f'),
            "&#99999999999;&#xFFFFFFFF;&#x110000;&#0;",
            "-" + std::string (400, '0') + "1e-400",
        };
        replaceValues (c, pick (values), 1 + below (3));
        c.what += " huge value";
    }

    void nonFiniteValues (FuzzCase& c)
    {
        // Some of these are ordinary doubles: 1e39 and -3.5e38 lie beyond the range of a float,
        // while 3.4028235e38 rounds to the largest finite one.
        const std::vector<std::string> values { "nan",  "NaN",     "inf",   "-inf",   "INF",         "-nan",
                                                "1e39", "-3.5e38", "1e999", "-1e999", "3.4028235e38" };
        replaceValues (c, pick (values), 1 + below (33));
        c.what += " non-finite values";
    }

    // Sets the value of `count` random PARAM children, or "autoMatchDb", to the text.
    void replaceValues (FuzzCase& c, const std::string& value, int count)
    {
        auto text = textOf (c.bytes);

        for (int n = 0; n < count; ++n)
        {
            // One round in four aims at the level, the others at a value attribute.
            const auto attribute = below (4) == 0 ? std::string ("autoMatchDb=\"") : std::string ("value=\"");
            std::vector<size_t> places;

            // Collects the positions just after the opening quotes. This is done again in each
            // round, because a replacement moves whatever follows it.
            for (auto at = text.find (attribute); at != std::string::npos; at = text.find (attribute, at + 1))
                places.push_back (at + attribute.size());

            // Another round may still draw the other attribute, so this skips one round and does
            // not leave the loop.
            if (places.empty())
                continue;

            const auto start = pick (places);
            // If earlier damage removed the closing quote, the search finds nothing and the
            // replacement runs to the end of the text.
            const auto end = text.find ('"', start);
            text.replace (start, end - start, value);
        }

        c.bytes = blockAround (text);
    }

    void shuffleSpans (FuzzCase& c)
    {
        auto text = textOf (c.bytes);

        if (text.size() < 4)
            return;

        const auto from = (size_t) below ((int) text.size());
        // From 1 byte up to 200, or up to what is left: in a text of 1000 bytes with from at 950,
        // at most 50.
        const auto length = (size_t) below ((int) std::min<size_t> (200, text.size() - from)) + 1;
        const auto span = text.substr (from, length);

        // Removes the span, repeats it elsewhere, or moves it.
        switch (below (3))
        {
            case 0:
                text.erase (from, length);
                break;
            case 1:
                text.insert ((size_t) below ((int) text.size() + 1), span);
                break;
            default:
                text.erase (from, length);
                // The size is read after the erase. It may be 0 by then, and the added 1 keeps the
                // draw valid.
                text.insert ((size_t) below ((int) text.size() + 1), span);
                break;
        }

        c.bytes = blockAround (text);
        c.what += " shuffled span";
    }

    void spliceMarkup (FuzzCase& c)
    {
        // The effect depends on where a fragment lands and on what is there already: "&a;" alone
        // names an entity that one of the DOCTYPE fragments would define. The last entry gives its
        // length, since a string made from the bare literal would end at the first zero byte.
        const std::vector<std::string> fragments {
            { "<!DOCTYPE STATE [<!ENTITY a \"<b>&a;</b>\">]>" },
            { "<!DOCTYPE STATE [<!ENTITY a \"&a;&a;\">]>" },
            { "&a;" },
            { "<![CDATA[" },
            { "<![CDATA[</STATE>]]>" },
            { "<!--" },
            { "<!-- </STATE> -->" },
            { "</STATE>" },
            { "<STATE>" },
            { "<PARAM id=\"order\" value=\"-5000\"/>" },
            { "<PARAM id=\"drive_stage\" value=\"77\"/><PARAM id=\"drive_stage\" value=\"1\"/>" },
            { "<PARAM id=\"\" value=\"\"/>" },
            { "<PARAM value=\"nan\"/>" },
            { "<?xml version=\"1.0\"?>" },
            { "<?x?>text" },
            { "&#x3c;PARAM&#x3e;" },
            { "\t\r\n " },
            { std::string ("\0\0", 2) },
        };
        const auto& fragment = pick (fragments);
        auto text = textOf (c.bytes);
        text.insert ((size_t) below ((int) text.size() + 1), fragment);
        c.bytes = blockAround (text);
        c.what += " spliced markup";
    }

    void renameRoot (FuzzCase& c)
    {
        auto text = textOf (c.bytes);
        const auto at = text.find ("<STATE");

        if (at == std::string::npos)
            return;

        // Skips the angle bracket and replaces the five letters of STATE. The temporary list lives
        // until the replacement is done, so the reference from pick stays valid.
        text.replace (at + 1, 5, pick (std::vector<std::string> { "STATF", "state", "OTHER", "STATE2" }));
        const auto end = text.rfind ("</STATE>");

        if (end != std::string::npos)
            text.erase (end);

        c.bytes = blockAround (text);
        c.what += " root renamed";
    }
};

//==============================================================================
juce::MemoryBlock asBlock (const std::string& bytes) { return { bytes.data(), bytes.size() }; }

// Takes the size from the block, because its bytes contain zeros.
std::string asBytes (const juce::MemoryBlock& block)
{
    return { static_cast<const char*> (block.getData()), block.getSize() };
}

// Valid states to start from: the defaults, one with every kind of parameter
// moved and a learned level, and one carrying a child of a later version.
std::vector<std::string> validStates()
{
    // The order of the results matters: HostileXmlIsRefusedBeforeTheParserSeesIt takes the second
    // one.
    Tinrack5Processor processor;
    std::vector<std::string> states { asBytes (stateOf (processor)) };

    setValue (processor, "input", -3.5f);
    setValue (processor, "drive_stage", 2.0f);
    setValue (processor, "hpf", 120.0f);
    setValue (processor, "comp_in", 1.0f);
    setValue (processor, "order", 77.0f);
    setValue (processor, "fader", 0.3f);
    // The learned level is not among the values set above; it comes in with a restored state.
    restore (processor, stateBlock ("<STATE autoMatchDb=\"4.5\"/>"));
    states.push_back (asBytes (stateOf (processor)));

    auto text = textOf (states.back());
    // Goes in just before the root's closing tag. The text has grown, so blockAround has to write
    // a new length.
    text.insert (text.rfind ("</STATE>"), "<PARAM id=\"future_knob\" value=\"0.25\"/>");
    states.push_back (blockAround (text));
    return states;
}

// Takes the limits from parameterTable, so a new row there is covered without a change here. A
// failed assertion leaves this function, not the loop that calls it.
void expectEveryParameterInRange (Tinrack5Processor& processor, const std::string& where)
{
    for (const auto& row : parameterTable)
    {
        const auto value = valueOf (processor, row.id);
        ASSERT_TRUE (std::isfinite (value) && value >= (float) row.minimum && value <= (float) row.maximum)
            << row.id << " = " << value << " after" << where;
    }

    // The level has to be finite; no range is asked of it here.
    ASSERT_TRUE (std::isfinite (processor.savedAutoMatchDb())) << "after" << where;
}

TEST (StateFuzzing, MutatedStatesNeverCrashAndLeaveTheStripValid)
{
    const auto seed = envOr ("TINRACK5_FUZZ_SEED", defaultSeed);
    // The largest 32-bit number stands for all cases, as no index below numCases reaches it.
    const auto onlyCase = envOr ("TINRACK5_FUZZ_CASE", (std::uint32_t) -1);
    std::cout << "state fuzzing: seed " << seed << " (TINRACK5_FUZZ_SEED=" << seed << " repeats this run)\n";
    reportCrashesWithTheNote();

    // Built once, before the thread starts, and only read by it.
    const auto valid = validStates();
    // Written by the worker thread and read after the join, so plain integers are enough.
    int refused = 0, accepted = 0;

    // A flipped bit makes names JUCE's XML parser reads and its name check
    // then flags; the decoder refuses such states once they are parsed.
    const JuceAssertionsAllowedFrom xmlNames ("juce_XmlElement.cpp");

    runOnThreadWithStack (hostThreadStack,
                          [&]
                          {
                              // One processor takes the cases in turn, so each state meets what
                              // the earlier ones left behind. A case run alone meets the defaults
                              // instead.
                              Tinrack5Processor processor;

                              for (int index = 0; index < numCases; ++index)
                              {
                                  if (onlyCase != (std::uint32_t) -1 && (std::uint32_t) index != onlyCase)
                                      continue;

                                  // A mutator of its own for each case lets one run without those
                                  // before it. Seed 5 and case 7 give 5 * 1000003 + 7 = 5000022;
                                  // larger products wrap, which is well defined for unsigned
                                  // numbers.
                                  Mutator mutator (seed * 1000003u + (std::uint32_t) index);
                                  FuzzCase c { mutator.pick (valid), "" };

                                  // One to three mutations on top of each other.
                                  for (int n = 1 + mutator.below (3); --n >= 0;)
                                      mutator.mutate (c);

                                  const auto where = " case " + std::to_string (index) + " of seed "
                                                     + std::to_string (seed) + ":" + c.what;
                                  // Has to be written before the restore, since a handler can no
                                  // longer format it. Cut to 120 characters, the description fits:
                                  // 25 before it, a newline and the final zero make 147 of the 160
                                  // bytes.
                                  snprintf (crashNote, sizeof (crashNote), "\ncrashed in state fuzzing%s\n",
                                            where.substr (0, 120).c_str());
                                  // GoogleTest keeps traces per thread, so this has to stand
                                  // inside the work and not around it.
                                  SCOPED_TRACE (where);

                                  const auto before = stateOf (processor);
                                  const auto block = asBlock (c.bytes);
                                  // The alarm covers the restore alone and is cancelled straight
                                  // after it.
                                  alarm (hangSeconds);
                                  restore (processor, block);
                                  alarm (0);
                                  const auto after = stateOf (processor);

                                  // The block decoder's verdict is tested by name below.
                                  const auto xml = parseStateBlock (block.getData(), (int) block.getSize());

                                  // Refused means that the block does not decode or that its root
                                  // has another name. The reverse is not demanded, as an accepted
                                  // state may hold the very values the strip already has.
                                  if (xml == nullptr || ! xml->hasTagName ("STATE"))
                                  {
                                      // A failure here returns from the work, so the remaining
                                      // cases do not run.
                                      ASSERT_EQ (after, before) << "a refused state changed the strip";
                                  }

                                  expectEveryParameterInRange (processor, where);
                                  (after == before ? refused : accepted)++;

                                  // What it saves now is a valid state again, which a new
                                  // instance takes up unchanged.
                                  if (index % 100 == 0)
                                  {
                                      // Cases 0, 100, 200 and so on, 30 in a full run.
                                      Tinrack5Processor fresh;
                                      restore (fresh, after);
                                      ASSERT_EQ (stateOf (fresh), after);
                                  }
                              }
                          });

    // The counts go by effect, so an accepted state that altered nothing is counted among those
    // that left the strip as it was.
    std::cout << "state fuzzing: " << accepted << " states changed the strip, " << refused << " left it as it was\n";
}

// The cases the guard exists for, each once, so that a change that loses one
// fails here by name.
TEST (StateFuzzing, HostileXmlIsRefusedBeforeTheParserSeesIt)
{
    // The state with moved parameters. The processors below start from the defaults, so taking up
    // even a part of it would show as a change.
    const auto valid = validStates()[1];
    const auto text = textOf (valid);
    // Puts the fragment last inside an otherwise valid root, so the fragment is the reason for a
    // refusal.
    const auto withRoot = [&text] (const std::string& inside)
    { return blockAround (text.substr (0, text.rfind ("</STATE>")) + inside + "</STATE>"); };

    std::string deep;

    // Opening tags only, none of them closed: a reader that calls itself for each level would need
    // 100000 frames.
    for (int i = 0; i < 100000; ++i)
        deep += "<A>";

    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "nested 100000 deep", withRoot (deep) },
        { "entities that expand into themselves",
          blockAround (
              "<!DOCTYPE STATE [<!ENTITY a \"<b>&a;</b>\">]><STATE><PARAM id=\"input\" value=\"1\"/>&a;</STATE>") },
        { "a character that does not fit the block",
          [&]
          {
              // The byte begins a character of three bytes. With the final zero removed, the block
              // ends right on it.
              auto b = blockAround (text + "\xe2");
              b.pop_back();
              return b;
          }() },
        { "text that is not UTF-8", withRoot ("<PARAM id=\"input\" value=\"\xff\xfe\"/>") },
        { "a processing instruction before text inside an element", withRoot ("<?x?>text") },
    };

    // On the small stack, so that recursion too deep for a host's thread fails here as well.
    runOnThreadWithStack (hostThreadStack,
                          [&]
                          {
                              for (const auto& c : cases)
                              {
                                  // Asks the decoder first, then the processor below, so a failure
                                  // shows which of the two let the state through. These checks do
                                  // not stop the loop, and the other cases still report.
                                  EXPECT_EQ (parseStateBlock (c.bytes.data(), (int) c.bytes.size()), nullptr) << c.what;

                                  Tinrack5Processor processor;
                                  const auto before = stateOf (processor);
                                  restore (processor, asBlock (c.bytes));
                                  EXPECT_EQ (stateOf (processor), before) << c.what;
                              }
                          });
}

TEST (StateFuzzing, ValuesThatAreNotNumbersKeepTheParameterAndOthersAreHeldInRange)
{
    Tinrack5Processor processor;
    // Known values set beforehand make it visible that the bad texts below leave them alone.
    setValue (processor, "input", 5.0f);
    setValue (processor, "comp_ratio", 8.0f);
    // Two kinds of bad value: "nan" and "-inf" are not numbers to be held in range and must be
    // ignored, while 1e39, -1e300 and 2 are numbers out of range and must end at the nearer limit.
    restore (processor, stateBlock ("<STATE autoMatchDb=\"nan\"><PARAM id=\"input\" value=\"nan\"/>"
                                    "<PARAM id=\"comp_ratio\" value=\"-inf\"/><PARAM id=\"hpf\" value=\"1e39\"/>"
                                    "<PARAM id=\"order\" value=\"-1e300\"/><PARAM id=\"fader\" value=\"2\"/></STATE>"));

    EXPECT_EQ (valueOf (processor, "input"), 5.0f);
    EXPECT_EQ (valueOf (processor, "comp_ratio"), 8.0f);
    // The upper end of hpf, although 1e39 is more than a float can hold.
    EXPECT_EQ (valueOf (processor, "hpf"), 3150.0f);
    EXPECT_EQ (valueOf (processor, "order"), 0.0f);
    EXPECT_EQ (valueOf (processor, "fader"), 1.0f);
    EXPECT_EQ (processor.savedAutoMatchDb(), 0.0f) << "a level that is not a number is not taken";

    // Unlike a parameter, the level has no limit to fall back to here: the 1e39 that hpf turns
    // into its maximum leaves the level at 0.
    restore (processor, stateBlock ("<STATE autoMatchDb=\"1e39\"/>"));
    EXPECT_EQ (processor.savedAutoMatchDb(), 0.0f) << "nor one that no float holds";
}
} // namespace
} // namespace tinrack

#include "app/settings_rewrite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "classlib/core/scopes.h"
#include "classlib/core/sysutils.h"

namespace {

const char* const kListIndexError = "List index out of bounds (%d)";

[[noreturn]] void RaiseIndexError(std::size_t index, bool missing) {
    throw EStringListError(Format(kListIndexError, {missing ? -1 : static_cast<int>(index)}));
}

using TLineView = std::string_view;

// Keys are compared as views of known length. Most lines differ from a key
// in its first character or, where they share that, in its last (for most
// keys the "="), so these two are tested before the rest.
bool StartsWith(TLineView line, std::string_view key) {
    return !key.empty() && line.size() >= key.size() && line[0] == key[0] && line[key.size() - 1] == key.back() &&
           line.substr(0, key.size()) == key;
}

// Equal with ASCII letters folded, as the string list's search compares.
bool SameTextView(TLineView a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// A set of bytes: the first bytes of a walk's keys. A line whose first
// byte begins no key of the walk is passed over without testing the keys.
struct TByteSet {
    std::uint64_t Bits[4] = {};

    constexpr void Add(char c) {
        const auto u = static_cast<unsigned char>(c);
        Bits[u >> 6] |= std::uint64_t(1) << (u & 63);
    }
    constexpr bool Has(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return (Bits[u >> 6] >> (u & 63) & 1) != 0;
    }
};

// The first bytes of a walk's prefixes (see TWalk).
constexpr TByteSet FirstBytesOf(std::span<const std::string_view> prefixes) {
    TByteSet set;
    for (std::string_view prefix : prefixes) set.Add(prefix[0]);
    return set;
}

// The changes the walks make, in the order they make them.
struct TRewritePlan {
    TRewriteOutcome Outcome;
    std::vector<TLineChange> Changes;

    // The line becomes text (no change when it already is).
    void Replace(std::size_t where, TLineView line, String text) {
        if (line != text) {
            Changes.push_back({where, line.size(), std::move(text)});
            ++Outcome.LinesChanged;
        }
    }
};

// The window of the compiler IDE: the layout to open with and a fixed
// placement. The first matching key decides.
constexpr std::string_view kLayoutKey = "LastLayout=";

struct TFixedLine {
    std::string_view Key;
    const char* Line;
};

constexpr TFixedLine kFixedMainLines[] = {
    {"ShowCmd=", "ShowCmd=3"},
    {"Flags=", "Flags=2"},
    {"MessagesColumn0Width=", "MessagesColumn0Width=34"},
    {"MessagesColumn1Width=", "MessagesColumn1Width=77"},
    {"MessagesColumn2Width=", "MessagesColumn2Width=379"},
    {"MessagesColumn3Width=", "MessagesColumn3Width=412"},
    {"NormPos=", "NormPos=0,0,1024,823"},
};

constexpr auto kMainWindowPrefixes = [] {
    std::array<std::string_view, 1 + std::size(kFixedMainLines)> prefixes{kLayoutKey};
    for (std::size_t i = 0; i < std::size(kFixedMainLines); ++i) prefixes[i + 1] = kFixedMainLines[i].Key;
    return prefixes;
}();

void RewriteMainWindowLine(std::size_t where, TLineView line, const TCompilerOptions& options, TRewritePlan& plan) {
    if (StartsWith(line, kLayoutKey)) {
        plan.Replace(where, line, String(kLayoutKey) + options.Layout);
        plan.Outcome.LayoutNamed = true;
        return;
    }
    for (const TFixedLine& fixed : kFixedMainLines) {
        if (StartsWith(line, fixed.Key)) {
            plan.Replace(where, line, fixed.Line);
            return;
        }
    }
}

// Where a key of the options dialog takes its value from.
enum TValueSource { vsColorScheme, vsConstant, vsCheckBox, vsRadioGroup, vsComboBox };

struct TOptionKey {
    std::string_view Key;
    TValueSource Source;
    int Control;           // number in the control's name
    const char* Constant;  // vsConstant only
};

// The options dialog's keys, in the order each line is tested. The names
// are the compiler IDE's own and do not follow this window's controls.
constexpr TOptionKey kOptionKeys[] = {
    {"cbColorScheme_ItemIndex=", vsColorScheme, 0, nullptr},
    {"MinMaxPos=", vsConstant, 0, "-1,-1,-3,-3"},
    {"InspectorBar2_TopPanel=", vsConstant, 0, "2"},
    {"CheckBox2=", vsCheckBox, 1, nullptr},                     // Restore Last Opened Project
    {"CheckBox3=", vsCheckBox, 2, nullptr},                     // Restore All Opened Files
    {"CheckBox4=", vsCheckBox, 4, nullptr},                     // Save Breakpoints
    {"CheckBox16=", vsCheckBox, 3, nullptr},                    // Save Bookmarks
    {"CheckBox14=", vsCheckBox, 5, nullptr},                    // Highlight brackets
    {"jvXPCheckBox4=", vsCheckBox, 7, nullptr},                 // Check Spelling
    {"jvXPCheckBox5_enabled=", vsCheckBox, 7, nullptr},         // Check Spelling again
    {"RadioGroup1=", vsRadioGroup, 1, nullptr},                 // Source file ext. modified
    {"AdvOfficeRadioGroup1=", vsRadioGroup, 3, nullptr},        // Comment Style
    {"AdvOfficeCheckBox10_Checked=", vsCheckBox, 6, nullptr},   // Enable Code Folding
    {"AdvOfficeCheckBox11_Checked=", vsCheckBox, 8, nullptr},   // Show Ident Guides
    {"RadioGroupProject=", vsRadioGroup, 2, nullptr},           // Project ext. modified
    {"rgBuildMessages_ItemIndex=", vsRadioGroup, 4, nullptr},   // Build Messages
    {"rgDebugLayout=", vsRadioGroup, 5, nullptr},               // Debug Layout
    {"chbStartPage_Checked=", vsCheckBox, 9, nullptr},          // Show Page on startup
    {"chbLastProject_Checked=", vsCheckBox, 10, nullptr},       // Load Last project on startup
    {"AdvOfficeCheckBox3_Checked=", vsCheckBox, 12, nullptr},   // Include HEX opcodes
    {"AdvOfficeCheckBox2_Checked=", vsCheckBox, 11, nullptr},   // Generate ASM file
    {"AdvOfficeCheckBox4_Checked=", vsCheckBox, 13, nullptr},   // Include ROM constants
    {"AdvOfficeCheckBox5_Checked=", vsCheckBox, 14, nullptr},   // Include RAM addresses
    {"AdvOfficeCheckBox6_Checked=", vsCheckBox, 15, nullptr},   // Generate list file
    {"AdvOfficeCheckBox7_Checked=", vsCheckBox, 16, nullptr},   // Include debug info
    {"AdvOfficeCheckBox8_Checked=", vsCheckBox, 17, nullptr},   // Include source lines in output files
    {"AdvOfficeCheckBox15_Checked=", vsCheckBox, 18, nullptr},  // Long HEX format
    {"ComboBox3_ItemIndex=", vsComboBox, 1, nullptr},
    {"AdvOfficeCheckBox16_Checked=", vsCheckBox, 19, nullptr},  // Enable SSA optimization
    {"AdvOfficeCheckBox12_Checked=", vsCheckBox, 22, nullptr},  // Case Sensitive
    {"AdvOfficeCheckBox13_Checked=", vsCheckBox, 23, nullptr},  // Dynamic link for string literals
    {"AdvOfficeCheckBox14_Checked=", vsCheckBox, 21, nullptr},  // Build all files as library
    {"AdvOfficeCheckBox17_Checked=", vsCheckBox, 20, nullptr},  // Always build all files in project
};

// Every key ends in its only "=", so a line begins with a key only when the
// character at the key's length less one is an "=". kOptionKeyLengths has,
// for each first byte, bit n set when a key of n characters begins with
// it: a line is tested against the keys one by one only when one of these
// lengths has its "=" in the line.
constexpr bool EveryOptionKeyEndsInItsOnlyEquals() {
    for (const TOptionKey& key : kOptionKeys)
        if (key.Key.size() >= 64 || key.Key.find('=') != key.Key.size() - 1) return false;
    return true;
}
static_assert(EveryOptionKeyEndsInItsOnlyEquals());

constexpr std::array<std::uint64_t, 256> kOptionKeyLengths = [] {
    std::array<std::uint64_t, 256> lengths{};
    for (const TOptionKey& key : kOptionKeys)
        lengths[static_cast<unsigned char>(key.Key[0])] |= std::uint64_t(1) << key.Key.size();
    return lengths;
}();

constexpr auto kOptionPrefixes = [] {
    std::array<std::string_view, std::size(kOptionKeys)> prefixes{};
    for (std::size_t i = 0; i < std::size(kOptionKeys); ++i) prefixes[i] = kOptionKeys[i].Key;
    return prefixes;
}();

bool MayBeginWithOptionKey(TLineView line) {
    if (line.empty()) return false;
    std::uint64_t lengths = kOptionKeyLengths[static_cast<unsigned char>(line[0])];
    if (line.size() < 63) lengths &= (std::uint64_t(2) << line.size()) - 1;  // no key longer than the line
    for (; lengths != 0; lengths &= lengths - 1)
        if (line[std::size_t(std::countr_zero(lengths)) - 1] == '=') return true;
    return false;
}

String OptionValue(const TOptionKey& key, const TCompilerOptions& options) {
    switch (key.Source) {
    case vsColorScheme: return options.ColorScheme;
    case vsConstant: return key.Constant;
    case vsCheckBox: return BoolText(options.CheckBox[std::size_t(key.Control)]);
    case vsRadioGroup: return IntToStr(options.RadioGroup[std::size_t(key.Control)]);
    case vsComboBox: return IntToStr(options.ComboBox1);
    }
    return String();
}

// The options dialog: editor, IDE-style and output options. Most lines
// are passed over by the test before the search, which is kept apart so
// that the test goes in line into the walk.
[[gnu::noinline]] void RewriteOptionKeyLine(std::size_t where, TLineView line, const TCompilerOptions& options,
                                            TRewritePlan& plan) {
    for (const TOptionKey& key : kOptionKeys) {
        if (StartsWith(line, key.Key)) {
            plan.Replace(where, line, String(key.Key) + OptionValue(key, options));
            return;
        }
    }
}

[[gnu::always_inline]] inline void RewriteOptionLine(std::size_t where, TLineView line, const TCompilerOptions& options,
                                                     TRewritePlan& plan) {
    if (MayBeginWithOptionKey(line)) RewriteOptionKeyLine(where, line, options, plan);
}

// The editor's gutter: both gradient colours black.
constexpr std::string_view kGradientStartKey = "GradientStartColor=";
constexpr std::string_view kGradientEndKey = "GradientEndColor=";

constexpr std::string_view kGutterPrefixes[] = {kGradientStartKey, kGradientEndKey};

void RewriteGutterLine(std::size_t where, TLineView line, const TCompilerOptions&, TRewritePlan& plan) {
    if (StartsWith(line, kGradientStartKey))
        plan.Replace(where, line, "GradientStartColor=clBlack");
    else if (StartsWith(line, kGradientEndKey))
        plan.Replace(where, line, "GradientEndColor=clBlack");
}

// The gutter font: only a line that already begins "Color=clLime" is
// touched (it becomes exactly that); any other colour stays.
constexpr std::string_view kLimeLine = "Color=clLime";

constexpr std::string_view kGutterFontPrefixes[] = {kLimeLine};

void RewriteGutterFontLine(std::size_t where, TLineView line, const TCompilerOptions&, TRewritePlan& plan) {
    if (StartsWith(line, kLimeLine)) plan.Replace(where, line, String(kLimeLine));
}

// One walk: it starts on the first line equal to Header (case ignored, as
// the string list's search finds it) and ends before the first line below
// exactly equal to Stop or, when EndsAtEmptyLine, the first empty line.
// Each line on the way, the header's own included, goes to Rewrite, which
// changes only lines that begin with one of Prefixes (its keys): a line
// whose first byte is not in FirstBytes is known to stay as it is.
struct TWalk {
    std::string_view Header;
    std::string_view Stop;
    bool EndsAtEmptyLine;
    void (*Rewrite)(std::size_t where, TLineView line, const TCompilerOptions& options, TRewritePlan& plan);
    std::span<const std::string_view> Prefixes;
    TByteSet FirstBytes = FirstBytesOf(Prefixes);

    // Takes the line; false when the walk ends at it.
    bool Step(std::size_t where, TLineView line, const TCompilerOptions& options, TRewritePlan& plan) const {
        if (line.empty()) return !EndsAtEmptyLine;  // no key is empty
        if (line[0] == Stop[0] && line == Stop) return false;
        if (FirstBytes.Has(line[0])) Rewrite(where, line, options, plan);
        return true;
    }
};

// The four walks, in their order.
//
// The walks only plan their changes; nothing changes before all four have
// gone through. No replacement makes or removes a header or an empty line,
// so every walk meets the same lines as it would if the walks before it
// had changed them already. No line begins with the keys of two walks, so
// a line changed by one walk is left alone by the others, even where their
// lines overlap: no line gets two changes.
//
// A missing header raises the index error for -1, the index the search
// gave; a walk that runs off the end raises it for the line count, the
// first index past the end. The plan is then dropped: the lines stay as
// they were, and the error is the one the first failing walk meets.
constexpr TWalk kWalks[] = {
    {kMainSection, kFindResultsSection, true, RewriteMainWindowLine, kMainWindowPrefixes},
    {kOptionsSection, kGutterSection, false, RewriteOptionLine, kOptionPrefixes},
    {kGutterSection, kGutterFontSection, false, RewriteGutterLine, kGutterPrefixes},
    {kGutterFontSection, kGutterFontStyleSection, false, RewriteGutterFontLine, kGutterFontPrefixes},
};

// ---- The list forms ---------------------------------------------------------

std::size_t FindHeader(const std::vector<TLineView>& lines, std::string_view header) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (SameTextView(lines[i], header)) return i;
    RaiseIndexError(0, true);
}

// The changes of the four walks over a list; a change's Where is the
// line's index.
TRewritePlan PlanRewrite(const std::vector<TLineView>& lines, const TCompilerOptions& options) {
    TRewritePlan plan;
    for (const TWalk& walk : kWalks) {
        for (std::size_t i = FindHeader(lines, walk.Header);; ++i) {
            if (i == lines.size()) RaiseIndexError(lines.size(), false);
            if (!walk.Step(i, lines[i], options, plan)) break;
        }
    }
    return plan;
}

std::vector<TLineView> ViewsOf(const std::vector<String>& lines) {
    return std::vector<TLineView>(lines.begin(), lines.end());
}

}  // namespace

TRewriteOutcome RewriteCompilerSettings(std::vector<String>& lines, const TCompilerOptions& options) {
    TRewritePlan plan = PlanRewrite(ViewsOf(lines), options);
    for (TLineChange& change : plan.Changes) lines[change.Where] = std::move(change.Text);
    return plan.Outcome;
}

TRewriteOutcome RewriteCompilerSettings(TStrings& lines, const TCompilerOptions& options) {
    std::vector<String> copy;
    copy.reserve(std::size_t(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i) copy.push_back(lines.Strings(i));
    TRewritePlan plan = PlanRewrite(ViewsOf(copy), options);
    if (!plan.Changes.empty()) {
        TUpdateScope update(lines);
        for (const TLineChange& change : plan.Changes) lines.SetStrings(int(change.Where), change.Text);
    }
    return plan.Outcome;
}

// ---- The whole-text form ----------------------------------------------------
//
// The same walks over the lines of a text, without cutting the text into
// lines, in one pass over its bytes that also tells whether every line
// break is CR LF (as in a file the compiler's IDE saved). Where no walk
// goes on, the text is only skimmed for a "[" that may begin a header;
// inside the walks it is marked 64 bytes at a time, a bit per byte, at
// the line starts that may matter to them, and the pass steps from one
// marked line start to the next. The result is then the text's own
// stretches with the changed lines between them, or, where a break is not
// CR LF, the text written out line by line.

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The first c in [from, end), end when there is none. Most searches end
// within a line or two, where the library's search costs more in setting
// out than in searching: the first kNearBytes are searched here, as one
// block where the processor has SSE2, and only a longer stretch is left to
// the library.
constexpr std::ptrdiff_t kNearBytes = 64;

const char* FindByte(const char* from, const char* end, char c) {
#if defined(__SSE2__)
    if (end - from >= kNearBytes) {
        const __m128i wanted = _mm_set1_epi8(c);
        auto hits = [&](int at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
            return std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))) << at;
        };
        const std::uint64_t found = hits(0) | hits(16) | hits(32) | hits(48);
        if (found != 0) return from + std::countr_zero(found);
        from += kNearBytes;
    } else {
        for (; from < end; ++from)
            if (*from == c) return from;
        return end;
    }
#else
    const char* const near = end - from > kNearBytes ? from + kNearBytes : end;
    for (; from < near; ++from)
        if (*from == c) return from;
    if (from == end) return end;
#endif
    const void* hit = std::memchr(from, c, std::size_t(end - from));
    return hit ? static_cast<const char*>(hit) : end;
}

// The first CR or LF in [from, end), end when there is none.
const char* FindLineBreak(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        if (hits != 0) return from + std::countr_zero(hits);
    }
#endif
    for (; from < end; ++from)
        if (IsLineBreak(*from)) return from;
    return end;
}

// Reads a text line by line from the start of a line, breaking lines as
// SplitLines does: a line ends at the nearer of the next CR and the next
// LF. Each of the two is found with FindByte and kept until the reading
// has passed it, so a text with only one kind of break is searched once.
class TLineReader {
public:
    TLineReader(std::string_view text, std::size_t from)
        : FBegin(text.data()), FEnd(text.data() + text.size()), FPos(FBegin + from), FCr(Find(FPos, '\r')),
          FLf(Find(FPos, '\n')) {}

    bool AtEnd() const { return FPos == FEnd; }

    // Where the next line begins in the text.
    std::size_t Offset() const { return std::size_t(FPos - FBegin); }

    // The next line, without its break; the reading moves past the break.
    TLineView Next() {
        if (FCr < FPos) FCr = Find(FPos, '\r');
        if (FLf < FPos) FLf = Find(FPos, '\n');
        const char* const stop = std::min(FCr, FLf);
        const TLineView line(FPos, std::size_t(stop - FPos));
        FPos = stop;
        if (FPos < FEnd && *FPos == '\r') ++FPos;
        if (FPos < FEnd && *FPos == '\n') ++FPos;
        return line;
    }

private:
    const char* Find(const char* from, char c) const { return FindByte(from, FEnd, c); }

    const char* const FBegin;
    const char* const FEnd;
    const char* FPos;
    const char* FCr;
    const char* FLf;
};

std::size_t CountLines(std::string_view text) {
    std::size_t count = 0;
    for (TLineReader reader(text, 0); !reader.AtEnd(); reader.Next()) ++count;
    return count;
}

constexpr std::size_t kNoLine = std::string_view::npos;
constexpr std::size_t kWalkCount = std::size(kWalks);
static_assert(kWalkCount <= 8);

// ---- The marks
//
// The headers and closing headers all begin with "[" and, where the
// headers first differ from each other ("[frm" and then a letter), have a
// letter: a line is marked as a possible header only when it begins with
// "[" and has there a letter from the first to the last of these ("f" to
// "o", case ignored; one range costs fewer vector steps than each letter).
// The IDE's other sections ("[frmUnit1]" and the like) mostly differ
// there.

constexpr unsigned char FoldedAscii(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

constexpr bool SameTextConst(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
    return true;
}

struct THeaderProbe {
    std::size_t Offset = 0;              // from the "[" of the line
    unsigned char Low = 0xff, High = 0;  // the range of the letters there

    constexpr void Add(unsigned char b) {
        Low = std::min(Low, b);
        High = std::max(High, b);
    }
};

constexpr THeaderProbe kHeaderProbe = [] {
    THeaderProbe probe;
    for (;; ++probe.Offset) {
        bool same = true;
        for (const TWalk& walk : kWalks)
            same = same && FoldedAscii(walk.Header[probe.Offset]) == FoldedAscii(kWalks[0].Header[probe.Offset]);
        if (!same) break;
    }
    for (const TWalk& walk : kWalks) {
        probe.Add(FoldedAscii(walk.Header[probe.Offset]));
        probe.Add(FoldedAscii(walk.Stop[probe.Offset]));
    }
    return probe;
}();

// Letters only, so that the probe folds case by setting the bit of 32:
// only the two cases of a letter become the letter that way.
constexpr bool EveryHeaderAndStopBeginsWithABracketAndIsProbedAtALetter() {
    for (const TWalk& walk : kWalks) {
        for (std::string_view line : {walk.Header, walk.Stop}) {
            if (line[0] != '[' || line.size() <= kHeaderProbe.Offset) return false;
            const unsigned char b = FoldedAscii(line[kHeaderProbe.Offset]);
            if (b < 'a' || b > 'z') return false;
        }
    }
    return true;
}
static_assert(EveryHeaderAndStopBeginsWithABracketAndIsProbedAtALetter());
static_assert(kHeaderProbe.Offset > 0 && kHeaderProbe.Offset < 64);

// The bytes that begin a key of some walk. A line that begins with "[" or
// with a break is neither a key nor a header's own step, and a walk never
// ends at the header it begins at: the pass takes these three kinds of
// line apart. A line is given to a walk only when its first two bytes are
// those of one of the walk's prefixes and it has an "=" where that prefix
// has its first: every prefix has one, in its first 64 bytes.
constexpr TByteSet kKeyFirstBytes = [] {
    TByteSet set;
    for (const TWalk& walk : kWalks)
        for (std::string_view prefix : walk.Prefixes) set.Add(prefix[0]);
    return set;
}();

constexpr bool KeysHeadersAndBreaksBeginApart() {
    for (int b = 128; b < 256; ++b)
        if (kKeyFirstBytes.Has(char(b))) return false;  // the nibble tables below hold ASCII only
    for (const TWalk& walk : kWalks) {
        if (SameTextConst(walk.Header, walk.Stop)) return false;
        for (std::string_view prefix : walk.Prefixes)
            if (prefix.size() < 2 || prefix.find('=') >= 64) return false;
    }
    return !kKeyFirstBytes.Has('[') && !kKeyFirstBytes.Has('\r') && !kKeyFirstBytes.Has('\n');
}
static_assert(KeysHeadersAndBreaksBeginApart());

// What a skim of a stretch of the text tells.
constexpr unsigned kUnpaired = 1;    // a CR without its LF or an LF without its CR
constexpr unsigned kHeaderLike = 2;  // a "[" with a probed letter kHeaderProbe.Offset on (a header may begin)

// Skims n bytes from p, n a multiple of 64; p[-1] and the bytes up to
// p[n + kHeaderProbe.Offset - 1] are read.
using TSkim = unsigned (*)(const unsigned char* p, std::size_t n);

// The marks of a run of 64-byte blocks, a word per block, bit j for the
// block's byte j.
struct TMarkRows {
    std::uint64_t* Lines;   // the line starts asked for
    std::uint64_t* Equals;  // the "=" signs (with kMarkKeys)
};

// The line starts to mark: those that begin with "[" and a probe letter
// kHeaderProbe.Offset on, with any "[", with a byte that begins a key, and
// with a break (an empty line). A scan may mark more line starts than
// asked for, never fewer: every line start, where telling a key's first
// byte costs too much.
constexpr unsigned kMarkHeaders = 1;
constexpr unsigned kMarkBrackets = 2;
constexpr unsigned kMarkKeys = 4;
constexpr unsigned kMarkEmpty = 8;

// The marks given with marks (every "[" marked, the headers are).
constexpr unsigned MarksCovered(unsigned marks) { return marks & kMarkBrackets ? marks | kMarkHeaders : marks; }

// Marks blocks of 64 bytes from p and tells whether a break in them is
// unpaired. A line begins after an LF and after a CR that no LF follows:
// p[-1] and the bytes up to p[64 blocks + kHeaderProbe.Offset - 1] are
// read.
using TMarkBlocks = bool (*)(const unsigned char* p, std::size_t blocks, unsigned marks, const TMarkRows& rows);

#if defined(__SSE2__)
unsigned SkimSse2(const unsigned char* p, std::size_t n) {
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), bracket = _mm_set1_epi8('[');
    const __m128i lower = _mm_set1_epi8(0x20), probeLow = _mm_set1_epi8(char(kHeaderProbe.Low));
    const __m128i probeSpan = _mm_set1_epi8(char(kHeaderProbe.High - kHeaderProbe.Low));
    __m128i unpaired = _mm_setzero_si128(), headers = _mm_setzero_si128();
    for (std::size_t i = 0; i < n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1));
        const __m128i probed =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + kHeaderProbe.Offset)), lower);
        const __m128i crBefore = _mm_cmpeq_epi8(before, cr);
        unpaired = _mm_or_si128(unpaired, _mm_xor_si128(_mm_cmpeq_epi8(bytes, lf), crBefore));
        const __m128i fromLow = _mm_sub_epi8(probed, probeLow);
        const __m128i named = _mm_cmpeq_epi8(_mm_min_epu8(fromLow, probeSpan), fromLow);
        headers = _mm_or_si128(headers, _mm_and_si128(_mm_cmpeq_epi8(bytes, bracket), named));
    }
    return (_mm_movemask_epi8(unpaired) != 0 ? kUnpaired : 0) | (_mm_movemask_epi8(headers) != 0 ? kHeaderLike : 0);
}

template <unsigned marks>
bool MarkBlocksSse2For(const unsigned char* p, std::size_t blocks, const TMarkRows& rows) {
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), bracket = _mm_set1_epi8('[');
    const __m128i equals = _mm_set1_epi8('='), lower = _mm_set1_epi8(0x20);
    const __m128i probeLow = _mm_set1_epi8(char(kHeaderProbe.Low));
    const __m128i probeSpan = _mm_set1_epi8(char(kHeaderProbe.High - kHeaderProbe.Low));
    const __m128i all = marks & kMarkKeys ? _mm_set1_epi8(-1) : _mm_setzero_si128();  // every line start
    __m128i unpaired = _mm_setzero_si128();
    for (std::size_t b = 0; b < blocks; ++b, p += 64) {
        std::uint64_t lines = 0, equalSigns = 0;
        for (int at = 0; at < 64; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at - 1));
            const __m128i isLf = _mm_cmpeq_epi8(bytes, lf), crBefore = _mm_cmpeq_epi8(before, cr);
            unpaired = _mm_or_si128(unpaired, _mm_xor_si128(isLf, crBefore));
            const __m128i starts = _mm_or_si128(_mm_cmpeq_epi8(before, lf), _mm_andnot_si128(isLf, crBefore));
            __m128i wanted = all;
            if (marks & kMarkKeys) {
                // every line start: nothing more to tell
            } else if (marks & kMarkBrackets) {
                wanted = _mm_cmpeq_epi8(bytes, bracket);
            } else if (marks & kMarkHeaders) {
                const __m128i probed = _mm_or_si128(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + kHeaderProbe.Offset)), lower);
                const __m128i fromLow = _mm_sub_epi8(probed, probeLow);
                const __m128i named = _mm_cmpeq_epi8(_mm_min_epu8(fromLow, probeSpan), fromLow);
                wanted = _mm_or_si128(wanted, _mm_and_si128(_mm_cmpeq_epi8(bytes, bracket), named));
            }
            if (marks & kMarkEmpty) wanted = _mm_or_si128(wanted, _mm_or_si128(isLf, _mm_cmpeq_epi8(bytes, cr)));
            lines |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(starts, wanted)))) << at;
            if (marks & kMarkKeys)
                equalSigns |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, equals))))
                              << at;
        }
        rows.Lines[b] = lines;
        rows.Equals[b] = equalSigns;
    }
    return _mm_movemask_epi8(unpaired) != 0;
}
#else
unsigned SkimPlain(const unsigned char* p, std::size_t n) {
    unsigned facts = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if ((p[i] == '\n') != (p[i - 1] == '\r')) facts |= kUnpaired;
        if (p[i] == '[') {
            const unsigned char probed = p[i + kHeaderProbe.Offset] | 0x20;
            if (probed >= kHeaderProbe.Low && probed <= kHeaderProbe.High) facts |= kHeaderLike;
        }
    }
    return facts;
}

bool MarkBlocksPlain(const unsigned char* p, std::size_t blocks, unsigned marks, const TMarkRows& rows) {
    bool unpaired = false;
    for (std::size_t b = 0; b < blocks; ++b, p += 64) {
        std::uint64_t lines = 0, equalSigns = 0;
        for (int j = 0; j < 64; ++j) {
            const bool isLf = p[j] == '\n', crBefore = p[j - 1] == '\r';
            unpaired = unpaired || isLf != crBefore;
            if (!(p[j - 1] == '\n' || (crBefore && !isLf))) continue;
            bool wanted = (marks & kMarkKeys) && kKeyFirstBytes.Has(char(p[j]));
            if ((marks & kMarkBrackets) && p[j] == '[') wanted = true;
            if ((marks & kMarkHeaders) && p[j] == '[') {
                const unsigned char probed = p[j + kHeaderProbe.Offset] | 0x20;
                wanted = wanted || (probed >= kHeaderProbe.Low && probed <= kHeaderProbe.High);
            }
            wanted = wanted || ((marks & kMarkEmpty) && IsLineBreak(char(p[j])));
            lines |= std::uint64_t(wanted) << j;
        }
        if (marks & kMarkKeys)
            for (int j = 0; j < 64; ++j) equalSigns |= std::uint64_t(p[j] == '=') << j;
        rows.Lines[b] = lines;
        rows.Equals[b] = equalSigns;
    }
    return unpaired;
}
#endif

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define QM_MARK_AVX2 1

// A byte b below 128 begins a key when Low[b & 15] & High[b >> 4] is not
// 0: Low has bit h set for each such byte h * 16 + (b & 15), High[h] is
// bit h (0 for the bytes from 128 on).
struct TNibbleTables {
    unsigned char Low[16] = {};
    unsigned char High[16] = {};
};

constexpr TNibbleTables kKeyNibbles = [] {
    TNibbleTables tables;
    for (int h = 0; h < 8; ++h) tables.High[h] = static_cast<unsigned char>(1 << h);
    for (int b = 0; b < 128; ++b)
        if (kKeyFirstBytes.Has(char(b))) tables.Low[b & 15] |= static_cast<unsigned char>(1 << (b >> 4));
    return tables;
}();

// The same with the processor's wider vectors. (No lambda or helper here:
// they would not have the functions' instructions.)
[[gnu::target("avx2")]] unsigned SkimAvx2(const unsigned char* p, std::size_t n) {
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), bracket = _mm256_set1_epi8('[');
    const __m256i lower = _mm256_set1_epi8(0x20), probeLow = _mm256_set1_epi8(char(kHeaderProbe.Low));
    const __m256i probeSpan = _mm256_set1_epi8(char(kHeaderProbe.High - kHeaderProbe.Low));
    __m256i unpaired = _mm256_setzero_si256(), headers = _mm256_setzero_si256();
    for (std::size_t i = 0; i < n; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i - 1));
        const __m256i probed =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + kHeaderProbe.Offset)), lower);
        const __m256i crBefore = _mm256_cmpeq_epi8(before, cr);
        unpaired = _mm256_or_si256(unpaired, _mm256_xor_si256(_mm256_cmpeq_epi8(bytes, lf), crBefore));
        const __m256i fromLow = _mm256_sub_epi8(probed, probeLow);
        const __m256i named = _mm256_cmpeq_epi8(_mm256_min_epu8(fromLow, probeSpan), fromLow);
        headers = _mm256_or_si256(headers, _mm256_and_si256(_mm256_cmpeq_epi8(bytes, bracket), named));
    }
    return (_mm256_testz_si256(unpaired, unpaired) ? 0 : kUnpaired) |
           (_mm256_testz_si256(headers, headers) ? 0 : kHeaderLike);
}

template <unsigned marks>
[[gnu::target("avx2")]] bool MarkBlocksAvx2For(const unsigned char* p, std::size_t blocks, const TMarkRows& rows) {
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n'), bracket = _mm256_set1_epi8('[');
    const __m256i equals = _mm256_set1_epi8('='), lower = _mm256_set1_epi8(0x20), nibble = _mm256_set1_epi8(0x0f);
    const __m256i probeLow = _mm256_set1_epi8(char(kHeaderProbe.Low));
    const __m256i probeSpan = _mm256_set1_epi8(char(kHeaderProbe.High - kHeaderProbe.Low));
    const __m256i low = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeyNibbles.Low)));
    const __m256i high =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeyNibbles.High)));
    __m256i unpaired = _mm256_setzero_si256();
    for (std::size_t b = 0; b < blocks; ++b, p += 64) {
        std::uint64_t lines = 0, equalSigns = 0;
        for (int at = 0; at < 64; at += 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
            const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at - 1));
            const __m256i isLf = _mm256_cmpeq_epi8(bytes, lf), crBefore = _mm256_cmpeq_epi8(before, cr);
            unpaired = _mm256_or_si256(unpaired, _mm256_xor_si256(isLf, crBefore));
            const __m256i starts = _mm256_or_si256(_mm256_cmpeq_epi8(before, lf), _mm256_andnot_si256(isLf, crBefore));
            __m256i wanted = _mm256_setzero_si256();
            if (marks & kMarkBrackets) {
                wanted = _mm256_cmpeq_epi8(bytes, bracket);
            } else if (marks & kMarkHeaders) {
                const __m256i probed = _mm256_or_si256(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + kHeaderProbe.Offset)), lower);
                const __m256i fromLow = _mm256_sub_epi8(probed, probeLow);
                const __m256i named = _mm256_cmpeq_epi8(_mm256_min_epu8(fromLow, probeSpan), fromLow);
                wanted = _mm256_and_si256(_mm256_cmpeq_epi8(bytes, bracket), named);
            }
            if (marks & kMarkKeys) {
                const __m256i lowBits = _mm256_shuffle_epi8(low, _mm256_and_si256(bytes, nibble));
                const __m256i highBits =
                    _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
                const __m256i none = _mm256_cmpeq_epi8(_mm256_and_si256(lowBits, highBits), _mm256_setzero_si256());
                wanted = _mm256_or_si256(wanted, _mm256_andnot_si256(none, _mm256_set1_epi8(-1)));
                equalSigns |=
                    std::uint64_t(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, equals)))) << at;
            }
            if (marks & kMarkEmpty)
                wanted = _mm256_or_si256(wanted, _mm256_or_si256(isLf, _mm256_cmpeq_epi8(bytes, cr)));
            lines |= std::uint64_t(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(starts, wanted)))) << at;
        }
        rows.Lines[b] = lines;
        rows.Equals[b] = equalSigns;
    }
    return !_mm256_testz_si256(unpaired, unpaired);
}
#endif

// A scan made for each set of marks the pass asks for, the marks known
// when it is compiled; any other set gets every mark (more than asked).
template <template <unsigned> class TScan>
bool MarkBlocksWith(const unsigned char* p, std::size_t blocks, unsigned marks, const TMarkRows& rows) {
    switch (marks) {
    case 0: return TScan<0>::Run(p, blocks, rows);
    case kMarkHeaders: return TScan<kMarkHeaders>::Run(p, blocks, rows);
    case kMarkBrackets | kMarkKeys: return TScan<kMarkBrackets | kMarkKeys>::Run(p, blocks, rows);
    default: return TScan<kMarkBrackets | kMarkKeys | kMarkEmpty>::Run(p, blocks, rows);
    }
}

#if defined(__SSE2__)
template <unsigned marks>
struct TSse2Scan {
    static bool Run(const unsigned char* p, std::size_t blocks, const TMarkRows& rows) {
        return MarkBlocksSse2For<marks>(p, blocks, rows);
    }
};
#endif
#if defined(QM_MARK_AVX2)
template <unsigned marks>
struct TAvx2Scan {
    static bool Run(const unsigned char* p, std::size_t blocks, const TMarkRows& rows) {
        return MarkBlocksAvx2For<marks>(p, blocks, rows);
    }
};
#endif

struct TScanners {
    TSkim Skim;
    TMarkBlocks MarkBlocks;
};

// The scans with the narrowest vectors the build allows, and with the
// widest the processor has.
constexpr TScanners kNarrowScanners =
#if defined(__SSE2__)
    {SkimSse2, MarkBlocksWith<TSse2Scan>};
#else
    {SkimPlain, MarkBlocksPlain};
#endif

TScanners WideScanners() {
#if defined(QM_MARK_AVX2)
    if (__builtin_cpu_supports("avx2")) return {SkimAvx2, MarkBlocksWith<TAvx2Scan>};
#endif
    return kNarrowScanners;
}

std::atomic<bool> gWideScans{true};

const TScanners& Scanners() {
    static const TScanners wide = WideScanners();
    return gWideScans.load(std::memory_order_relaxed) ? wide : kNarrowScanners;
}

// ---- The pass
//
// All four walks go on in the one pass: a walk begins at the first line
// equal to its header and ends at its closing line, and a line is given
// to every walk going on there (at most one of them changes it). The
// changes come in the text's order. A walk that fails raises its error
// only after the pass, in the walks' order, as the walks one after the
// other would: a missing header, or a walk still going at the end.
//
// The text is taken in chunks of 4 KB. While no walk goes on, a chunk is
// first skimmed, and looked at line by line only when a line in it may
// begin with a header; the chunks of a walk are marked and looked at
// line by line.
class TTextPass {
public:
    TTextPass(std::string_view text, const TCompilerOptions& options)
        : FText(text), FBytes(reinterpret_cast<const unsigned char*>(text.data())), FOptions(options) {
        FHeaders.fill(kNoLine);
    }

    // The walks' changes; onlyCrLf tells whether every break is CR LF.
    TRewritePlan Run(bool& onlyCrLf) {
        FScanners = &Scanners();
        const std::size_t size = FText.size();
        const std::size_t blocks = (size + 63) / 64;
        bool unpaired = false;
        for (FChunk = 0; FChunk < blocks; FChunk += kChunkBlocks) {
            if (unpaired && (FUnfound | FGoing) == 0) break;  // nothing left to learn
            FChunkBlocks = std::min(kChunkBlocks, blocks - FChunk);
            const std::size_t begin = FChunk * 64, end = begin + FChunkBlocks * 64;
            if (FGoing == 0 && begin > 0 && end + kHeaderProbe.Offset <= size) {
                const unsigned facts = FScanners->Skim(FBytes + begin, end - begin);
                if (facts & kUnpaired) unpaired = true;
                if ((facts & kHeaderLike) == 0 || FUnfound == 0) continue;
            }
            if (WalkChunk()) unpaired = true;
        }
        onlyCrLf = !unpaired && (size == 0 || FText.back() != '\r');
        for (std::size_t k = 0; k < kWalkCount; ++k) {
            if (FHeaders[k] == kNoLine) RaiseIndexError(0, true);
            if (FGoing >> k & 1) RaiseIndexError(CountLines(FText), false);
        }
        return std::move(FPlan);
    }

private:
    static constexpr std::size_t kChunkBlocks = 64;

    // Goes through the chunk's lines by its marks; true when a break in it
    // is unpaired.
    bool WalkChunk() {
        const std::size_t begin = FChunk * 64;
        bool unpaired = Mark(0);
        for (std::size_t b = 0; b < FChunkBlocks; ++b) {
            const std::size_t base = begin + b * 64;
            for (std::uint64_t lines = FLines[b]; lines != 0;) {
                const auto bit = unsigned(std::countr_zero(lines));
                if (!MayMatter(base + bit, b, bit)) {
                    lines &= lines - 1;
                    continue;
                }
                TakeLine(base + bit);
                if (Wanted() & ~MarksCovered(FMarked)) unpaired = Mark(b) || unpaired;
                lines = FLines[b] & (~std::uint64_t(1) << bit);
            }
        }
        return unpaired;
    }

    unsigned Wanted() const {
        // While a walk goes on, the few lines that begin with "[" are all
        // marked (the probe would cost more than it saves).
        if (FGoing == 0) return FUnfound != 0 ? kMarkHeaders : 0;
        return kMarkBrackets | kMarkKeys | ((FGoing & kEmptyLineEnds) != 0 ? kMarkEmpty : 0);
    }

    // Marks the chunk's blocks from b on, and the block after the chunk,
    // with the marks wanted now; true when a break in them is unpaired.
    bool Mark(std::size_t b) {
        FMarked = Wanted();
        const std::size_t size = FText.size();
        const std::size_t from = FChunk + b, to = std::min(FChunk + FChunkBlocks + 1, (size + 63) / 64);
        // Blocks g to g + count, from a copy of them padded with 0, after the
        // byte before them (an LF before the text, which begins a line).
        auto markPadded = [&](std::size_t g, std::size_t count) {
            unsigned char padded[1 + 2 * 64 + kHeaderProbe.Offset] = {};
            padded[0] = g == 0 ? '\n' : FBytes[g * 64 - 1];
            std::memcpy(padded + 1, FBytes + g * 64, std::min(size - g * 64, sizeof padded - 1));
            return FScanners->MarkBlocks(padded + 1, count, FMarked, {FLines + (g - FChunk), FEquals + (g - FChunk)});
        };
        bool unpaired = false;
        std::size_t next = from;
        if (next == 0) unpaired = markPadded(next++, 1);
        // The blocks with the probe's bytes after them in the text are marked
        // there; the last one or two from a copy.
        const std::size_t inText = size >= kHeaderProbe.Offset ? (size - kHeaderProbe.Offset) / 64 : 0;
        if (next < std::min(to, inText)) {
            const std::size_t count = std::min(to, inText) - next;
            unpaired = FScanners->MarkBlocks(FBytes + next * 64, count, FMarked,
                                             {FLines + (next - FChunk), FEquals + (next - FChunk)}) ||
                       unpaired;
            next += count;
        }
        if (next < to) unpaired = markPadded(next, to - next) || unpaired;
        if (to == FChunk + FChunkBlocks) FLines[FChunkBlocks] = FEquals[FChunkBlocks] = 0;  // no block after it
        return unpaired;
    }

    // Whether the line at bit of block b may be a header, a closing line,
    // an empty line or begin with a prefix of a walk going on. The tests of
    // a key line are combined without branches: most lines fail one.
    bool MayMatter(std::size_t at, std::size_t b, unsigned bit) const {
        const unsigned char first = FBytes[at];
        if (first == '[' || IsLineBreak(char(first))) return true;
        if (at + 1 >= FText.size()) return false;
        // Bit e: an "=" e bytes on (the marks reach into the next block).
        const std::uint64_t equals = FEquals[b] >> bit | FEquals[b + 1] << 1 << (63 - bit);
        return (FPairs.Bit(first, FBytes[at + 1]) & ((equals & FEqualsAt[first]) != 0)) != 0;
    }

    void TakeLine(std::size_t at) {
        const char first = FText[at];
        if (IsLineBreak(first)) {  // an empty line
            SetGoing(FGoing & ~kEmptyLineEnds);
            return;
        }
        const char* const end = FindLineBreak(FText.data() + at + 1, FText.data() + FText.size());
        const TLineView line(FText.data() + at, std::size_t(end - (FText.data() + at)));
        if (first == '[') {
            unsigned going = FGoing;
            for (std::size_t k = 0; k < kWalkCount; ++k)
                if ((going >> k & 1) && line == kWalks[k].Stop) going &= ~(1u << k);
            for (std::size_t k = 0; k < kWalkCount; ++k) {
                if ((FUnfound >> k & 1) && SameTextView(line, kWalks[k].Header)) {
                    FUnfound &= ~(1u << k);
                    going |= 1u << k;
                    FHeaders[k] = at;
                }
            }
            SetGoing(going);
            return;
        }
        for (std::size_t k = 0; k < kWalkCount; ++k)
            if ((FGoing >> k & 1) && kWalks[k].FirstBytes.Has(first)) kWalks[k].Rewrite(at, line, FOptions, FPlan);
    }

    // The walks going on become going; MayMatter's tables follow them.
    void SetGoing(unsigned going) {
        if (going == FGoing) return;
        FGoing = going;
        FPairs = {};
        FEqualsAt.fill(0);
        for (std::size_t k = 0; k < kWalkCount; ++k) {
            if ((going >> k & 1) == 0) continue;
            for (std::string_view prefix : kWalks[k].Prefixes) {
                const auto first = static_cast<unsigned char>(prefix[0]);
                FPairs.Add(first, static_cast<unsigned char>(prefix[1]));
                FEqualsAt[first] |= std::uint64_t(1) << prefix.find('=');
            }
        }
    }

    // The walks that end at an empty line, a bit for each.
    static constexpr unsigned kEmptyLineEnds = [] {
        unsigned walks = 0;
        for (std::size_t k = 0; k < kWalkCount; ++k)
            if (kWalks[k].EndsAtEmptyLine) walks |= 1u << k;
        return walks;
    }();

    // A set of pairs of bytes.
    struct TPairSet {
        std::uint64_t Bits[65536 / 64] = {};

        void Add(unsigned char a, unsigned char b) { Bits[a << 2 | b >> 6] |= std::uint64_t(1) << (b & 63); }
        unsigned Bit(unsigned char a, unsigned char b) const { return unsigned(Bits[a << 2 | b >> 6] >> (b & 63) & 1); }
    };

    std::string_view FText;
    const unsigned char* FBytes;
    const TCompilerOptions& FOptions;
    const TScanners* FScanners = nullptr;
    TRewritePlan FPlan;
    std::array<std::size_t, kWalkCount> FHeaders;  // where each header's line begins
    unsigned FUnfound = (1u << kWalkCount) - 1;    // the walks whose header is not found yet, a bit each
    unsigned FGoing = 0;                           // the walks going on, a bit each
    // The first two bytes of the prefixes of the walks going on, and for
    // each first byte, bit e set when such a prefix has its "=" at e.
    TPairSet FPairs;
    std::array<std::uint64_t, 256> FEqualsAt{};
    std::size_t FChunk = 0;  // the chunk's first block
    std::size_t FChunkBlocks = 0;
    unsigned FMarked = 0;  // the marks of the chunk's blocks from the current one on
    std::uint64_t FLines[kChunkBlocks + 1];
    std::uint64_t FEquals[kChunkBlocks + 1];
};

// The pieces of the rewritten text whose breaks are all CR LF, each given
// to put: the stretches of the text between the changed lines and the new
// lines, and a CR LF after a last line that has no break.
template <class TPut>
void PutPieces(std::string_view text, const std::vector<TLineChange>& changes, bool finalBreak, TPut&& put) {
    std::size_t copied = 0;
    for (const TLineChange& change : changes) {
        if (change.Where > copied) put(text.substr(copied, change.Where - copied));
        if (!change.Text.empty()) put(std::string_view(change.Text));
        copied = change.Where + change.OldLength;
    }
    if (copied < text.size()) put(text.substr(copied));
    if (finalBreak) put(std::string_view("\r\n"));
}

bool NeedsFinalBreak(std::string_view text) { return !text.empty() && text.back() != '\n'; }

// The text with the changes put in and every line followed by CR LF.
String WriteOut(std::string_view text, bool onlyCrLf, const std::vector<TLineChange>& changes) {
    std::size_t size = text.size() + 2;
    for (const TLineChange& change : changes) size += change.Text.size();
    String out;
    out.reserve(size);

    if (onlyCrLf) {
        // Everything between the changed lines is copied as it is; only a
        // last line without a break gets one.
        PutPieces(text, changes, NeedsFinalBreak(text), [&](std::string_view piece) { out.append(piece); });
        return out;
    }

    // Each line once, either as it was or as its change says, with CR LF.
    auto next = changes.begin();
    for (TLineReader reader(text, 0); !reader.AtEnd();) {
        const bool changed = next != changes.end() && next->Where == reader.Offset();
        const TLineView line = reader.Next();
        out.append(changed ? TLineView((next++)->Text) : line);
        out += "\r\n";
    }
    return out;
}
// The same for a text whose breaks are all CR LF, in the text itself: the
// stretches between the changed lines are moved to where they end up and
// the new lines written in after them. False, with the text as it was,
// when the result does not fit in the text's buffer.
//
// A stretch moves by the sum of the changes in length before it. The
// stretches' places in the result follow each other as in the text, so a
// stretch that moves towards the start never lands on one before it that
// moves towards the end (or on any part of a later one), and the other
// way round: the stretches that move towards the start are moved first,
// from the start on, then those that move towards the end, from the end
// on. The new lines go in last, over what is left of the old.
bool PutChangesInPlace(String& text, const std::vector<TLineChange>& changes) {
    const std::size_t oldSize = text.size();
    const bool finalBreak = oldSize > 0 && text.back() != '\n';
    std::ptrdiff_t growth = finalBreak ? 2 : 0;
    for (const TLineChange& change : changes)
        growth += std::ptrdiff_t(change.Text.size()) - std::ptrdiff_t(change.OldLength);
    const std::size_t newSize = std::size_t(std::ptrdiff_t(oldSize) + growth);
    if (newSize > text.capacity()) return false;
    if (newSize > oldSize) text.resize(newSize);  // within the buffer
    char* const p = text.data();

    // Stretch i (1 to n) lies between change i - 1 and change i (the end
    // of the text for i = n); the one before the first change stays.
    const std::size_t n = changes.size();
    auto stretchBegin = [&](std::size_t i) { return changes[i - 1].Where + changes[i - 1].OldLength; };
    auto stretchEnd = [&](std::size_t i) { return i < n ? changes[i].Where : oldSize; };
    std::ptrdiff_t shift = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        shift += std::ptrdiff_t(changes[i - 1].Text.size()) - std::ptrdiff_t(changes[i - 1].OldLength);
        if (shift < 0)
            std::memmove(p + std::ptrdiff_t(stretchBegin(i)) + shift, p + stretchBegin(i),
                         stretchEnd(i) - stretchBegin(i));
    }
    const std::ptrdiff_t lastShift = shift;
    for (std::size_t i = n; i >= 1; --i) {
        if (shift > 0)
            std::memmove(p + std::ptrdiff_t(stretchBegin(i)) + shift, p + stretchBegin(i),
                         stretchEnd(i) - stretchBegin(i));
        shift -= std::ptrdiff_t(changes[i - 1].Text.size()) - std::ptrdiff_t(changes[i - 1].OldLength);
    }
    for (const TLineChange& change : changes) {
        std::memcpy(p + std::ptrdiff_t(change.Where) + shift, change.Text.data(), change.Text.size());
        shift += std::ptrdiff_t(change.Text.size()) - std::ptrdiff_t(change.OldLength);
    }
    if (finalBreak) std::memcpy(p + std::ptrdiff_t(oldSize) + lastShift, "\r\n", 2);
    text.resize(newSize);
    return true;
}

}  // namespace

std::vector<String> SplitLines(const String& text) {
    std::vector<String> lines;
    for (TLineReader reader(text, 0); !reader.AtEnd();) lines.emplace_back(reader.Next());
    return lines;
}

String JoinLines(const std::vector<String>& lines) {
    std::size_t size = 0;
    for (const String& line : lines) size += line.size() + 2;
    String text;
    text.reserve(size);
    for (const String& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string_view> TRewrittenText::Pieces() const {
    std::vector<std::string_view> pieces;
    if (FWritten) {
        if (!FWhole.empty()) pieces.emplace_back(FWhole);
        return pieces;
    }
    pieces.reserve(2 * FChanges.size() + 2);
    PutPieces(FText, FChanges, FFinalBreak, [&](std::string_view piece) { pieces.push_back(piece); });
    return pieces;
}

std::size_t TRewrittenText::Size() const {
    std::size_t size = 0;
    for (std::string_view piece : Pieces()) size += piece.size();
    return size;
}

String TRewrittenText::Joined() const {
    String text;
    text.reserve(Size());
    for (std::string_view piece : Pieces()) text.append(piece);
    return text;
}

TRewrittenText RewriteCompilerSettingsPieces(std::string_view text, const TCompilerOptions& options) {
    bool onlyCrLf = false;
    TRewritePlan plan = TTextPass(text, options).Run(onlyCrLf);
    TRewrittenText rewritten;
    rewritten.Outcome = plan.Outcome;
    rewritten.FText = text;
    if (onlyCrLf) {
        rewritten.FChanges = std::move(plan.Changes);
        rewritten.FFinalBreak = NeedsFinalBreak(text);
    } else {
        rewritten.FWhole = WriteOut(text, false, plan.Changes);
        rewritten.FWritten = true;
    }
    return rewritten;
}

bool UseWideSettingsScans(bool wide) { return gWideScans.exchange(wide); }

String RewriteCompilerSettingsText(const String& text, const TCompilerOptions& options, TRewriteOutcome* outcome) {
    bool onlyCrLf = false;
    const TRewritePlan plan = TTextPass(text, options).Run(onlyCrLf);
    if (outcome) *outcome = plan.Outcome;
    return WriteOut(text, onlyCrLf, plan.Changes);
}

String RewriteCompilerSettingsText(String&& text, const TCompilerOptions& options, TRewriteOutcome* outcome) {
    bool onlyCrLf = false;
    const TRewritePlan plan = TTextPass(text, options).Run(onlyCrLf);
    if (outcome) *outcome = plan.Outcome;
    if (onlyCrLf && PutChangesInPlace(text, plan.Changes)) return std::move(text);
    return WriteOut(text, onlyCrLf, plan.Changes);
}

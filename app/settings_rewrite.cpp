#include "app/settings_rewrite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// A line that changes: where it is (its index in a list, or the offset in
// a text at which it begins), how long it was, and its new text.
struct TLineChange {
    std::size_t Where;
    std::size_t OldLength;
    String Text;
};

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

constexpr TByteSet kMainWindowFirstBytes = [] {
    TByteSet set;
    set.Add(kLayoutKey[0]);
    for (const TFixedLine& fixed : kFixedMainLines) set.Add(fixed.Key[0]);
    return set;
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

constexpr TByteSet kOptionFirstBytes = [] {
    TByteSet set;
    for (const TOptionKey& key : kOptionKeys) set.Add(key.Key[0]);
    return set;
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

constexpr TByteSet kGutterFirstBytes = [] {
    TByteSet set;
    set.Add(kGradientStartKey[0]);
    set.Add(kGradientEndKey[0]);
    return set;
}();

void RewriteGutterLine(std::size_t where, TLineView line, const TCompilerOptions&, TRewritePlan& plan) {
    if (StartsWith(line, kGradientStartKey))
        plan.Replace(where, line, "GradientStartColor=clBlack");
    else if (StartsWith(line, kGradientEndKey))
        plan.Replace(where, line, "GradientEndColor=clBlack");
}

// The gutter font: only a line that already begins "Color=clLime" is
// touched (it becomes exactly that); any other colour stays.
constexpr std::string_view kLimeLine = "Color=clLime";

constexpr TByteSet kGutterFontFirstBytes = [] {
    TByteSet set;
    set.Add(kLimeLine[0]);
    return set;
}();

void RewriteGutterFontLine(std::size_t where, TLineView line, const TCompilerOptions&, TRewritePlan& plan) {
    if (StartsWith(line, kLimeLine)) plan.Replace(where, line, String(kLimeLine));
}

// One walk: it starts on the first line equal to Header (case ignored, as
// the string list's search finds it) and ends before the first line below
// exactly equal to Stop or, when EndsAtEmptyLine, the first empty line.
// Each line on the way, the header's own included, goes to Rewrite, which
// changes only lines that begin with a key of the walk: a line whose first
// byte is not in FirstBytes is known to stay as it is.
struct TWalk {
    std::string_view Header;
    std::string_view Stop;
    bool EndsAtEmptyLine;
    void (*Rewrite)(std::size_t where, TLineView line, const TCompilerOptions& options, TRewritePlan& plan);
    TByteSet FirstBytes;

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
    {kMainSection, kFindResultsSection, true, RewriteMainWindowLine, kMainWindowFirstBytes},
    {kOptionsSection, kGutterSection, false, RewriteOptionLine, kOptionFirstBytes},
    {kGutterSection, kGutterFontSection, false, RewriteGutterLine, kGutterFirstBytes},
    {kGutterFontSection, kGutterFontStyleSection, false, RewriteGutterFontLine, kGutterFontFirstBytes},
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
// The same walks over the lines of a text, without cutting the whole text
// into lines first: one scan of the text finds the headers and tells
// whether every break is CR LF, and only the lines of the walks are read
// one by one. The result is the text with the changed lines put in: where
// every line break already is CR LF (as in a file the compiler's IDE
// saved), the text between them is kept in long runs (moved within the
// text's own buffer when it is given to keep), otherwise it is written
// out line by line.

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The first c in [from, end), end when there is none. Most searches end
// within a line or two (the break of a line, the "[" of the next header
// line), where the library's search costs more in setting out than in
// searching: the first kNearBytes are searched here, as one block where
// the processor has SSE2, and only a longer stretch is left to the library.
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

// The CRs of n bytes from p as words of 64 bits, bit j of word w for byte
// 64 w + j (a last word for fewer bytes has the bits past them clear).
void CrMasksPlain(const char* p, std::size_t n, std::uint64_t* masks) {
    std::size_t done = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (; n - done >= 64; done += 64) {
        auto hits = [&](int at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + done + at));
            return std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << at;
        };
        *masks++ = hits(0) | hits(16) | hits(32) | hits(48);
    }
#endif
    for (; done < n; done += 64) {
        std::uint64_t mask = 0;
        for (std::size_t j = 0; j < 64 && done + j < n; ++j) mask |= std::uint64_t(p[done + j] == '\r') << j;
        *masks++ = mask;
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define QM_SCAN_WIDE 1
[[gnu::target("avx2")]] void CrMasksAvx2(const char* p, std::size_t n, std::uint64_t* masks) {
    const __m256i cr = _mm256_set1_epi8('\r');
    std::size_t done = 0;
    for (; n - done >= 64; done += 64) {
        // (No lambda here: it would not have the function's instructions.)
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done + 32));
        const auto lowHits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr)));
        const auto highHits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr)));
        *masks++ = std::uint64_t(lowHits) | std::uint64_t(highHits) << 32;
    }
    if (done < n) CrMasksPlain(p + done, n - done, masks);
}
#endif

using TCrMasks = void (*)(const char* p, std::size_t n, std::uint64_t* masks);

TCrMasks ChooseCrMasks() {
#if defined(QM_SCAN_WIDE)
    if (__builtin_cpu_supports("avx2")) return CrMasksAvx2;
#endif
    return CrMasksPlain;
}

// Finds the CRs of a text from a place on, a stretch of the text at a time
// marked in words of bits, so that a line's CR costs a step to the next
// set bit rather than a search.
class TCrFinder {
public:
    explicit TCrFinder(std::string_view text) : FText(text) {}

    // Where the first CR at or after pos lies, the text's size when none
    // does; pos does not go back between calls.
    std::size_t Next(std::size_t pos) {
        for (;;) {
            if (pos >= FBase + FBytes) {
                if (pos >= FText.size()) return FText.size();
                Mark(pos);
            }
            const std::size_t rel = pos - FBase;
            std::uint64_t bits = FMasks[rel / 64] & (~std::uint64_t(0) << (rel % 64));
            for (std::size_t w = rel / 64;;) {
                if (bits != 0) return FBase + w * 64 + std::size_t(std::countr_zero(bits));
                if (++w * 64 >= FBytes) break;
                bits = FMasks[w];
            }
            pos = FBase + FBytes;
        }
    }

private:
    static constexpr std::size_t kWords = 64;

    void Mark(std::size_t from) {
        static const TCrMasks crMasks = ChooseCrMasks();
        FBase = from;
        FBytes = std::min(kWords * 64, FText.size() - from);
        crMasks(FText.data() + from, FBytes, FMasks);
    }

    std::string_view FText;
    std::size_t FBase = 0;
    std::size_t FBytes = 0;
    std::uint64_t FMasks[kWords];
};

// Reads a text line by line from the start of a line, breaking lines as
// SplitLines does: a line ends at the nearer of the next CR and the next
// LF. Each of the two is found with FindByte and kept until the reading
// has passed it, so a text with only one kind of break is searched once.
// (A text whose breaks are all CR LF is read by the walks without it.)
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

// Whether the line that begins at offset at is header, case ignored. Most
// lines are not as long as the header, which is tested first.
bool IsHeaderLine(std::string_view text, std::size_t at, std::string_view header) {
    if (text.size() - at < header.size()) return false;
    const std::size_t end = at + header.size();
    if (end < text.size() && !IsLineBreak(text[end])) return false;
    return SameTextView(text.substr(at, header.size()), header);
}

constexpr std::size_t kNoLine = std::string_view::npos;
constexpr std::size_t kWalkCount = std::size(kWalks);

// ---- The scan of the whole text
//
// One pass over the text tells whether every line break is a CR LF (every
// CR is followed by an LF and every LF follows a CR) and finds the lines
// that may be headers. The IDE's other sections begin as the walks'
// headers do ("[frm"), so a line is taken for a possible header only when
// it begins with "[" and has, at the first place where the headers differ,
// one of their bytes there (case ignored). The text is taken in blocks,
// each tested as a whole with one comparison per byte gathered into a
// byte, so that the compiler can test many bytes at a time; only a block
// with a possible header is then searched line by line.

constexpr unsigned char FoldedAscii(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

struct THeaderProbe {
    std::size_t Offset = 0;  // from the "[" of the line
    unsigned char Bytes[kWalkCount] = {};
    std::size_t Count = 0;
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
        const unsigned char b = FoldedAscii(walk.Header[probe.Offset]);
        bool known = false;
        for (std::size_t j = 0; j < probe.Count; ++j) known = known || probe.Bytes[j] == b;
        if (!known) probe.Bytes[probe.Count++] = b;
    }
    return probe;
}();

constexpr bool EveryHeaderBeginsWithABracketAndIsProbedAtALetter() {
    for (const TWalk& walk : kWalks) {
        if (walk.Header[0] != '[' || walk.Header.size() <= kHeaderProbe.Offset) return false;
        const unsigned char b = FoldedAscii(walk.Header[kHeaderProbe.Offset]);
        if (b < 'a' || b > 'z') return false;
    }
    return true;
}
// Letters only, so that the probe folds case by setting the bit of 32:
// only the two cases of a letter become the letter that way.
static_assert(EveryHeaderBeginsWithABracketAndIsProbedAtALetter());
static_assert(kHeaderProbe.Offset > 0 && kHeaderProbe.Count > 1);

constexpr unsigned kUnpaired = 1;    // a CR without its LF or an LF without its CR
constexpr unsigned kHeaderLike = 2;  // a line that may be a header begins

// The facts about the byte pairs p[i], p[i + 1] for i in [0, n); bytes up
// to p[n + kHeaderProbe.Offset] are read.
[[gnu::always_inline]] inline unsigned BlockFactsOf(const unsigned char* p, std::size_t n) {
    unsigned char unpaired = 0, headerLike = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char cr = p[i] == '\r', lf = p[i] == '\n';
        unpaired |= cr ^ (p[i + 1] == '\n');
        const unsigned char probed = p[i + 1 + kHeaderProbe.Offset] | 0x20;
        unsigned char named = 0;
        for (std::size_t j = 0; j < kHeaderProbe.Count; ++j) named |= probed == kHeaderProbe.Bytes[j];
        headerLike |= (cr | lf) & (p[i + 1] == '[') & named;
    }
    return (unpaired != 0 ? kUnpaired : 0) | (headerLike != 0 ? kHeaderLike : 0);
}

using TBlockFacts = unsigned (*)(const unsigned char* p, std::size_t n);

unsigned BlockFactsPlain(const unsigned char* p, std::size_t n) { return BlockFactsOf(p, n); }

// Where the processor has them, the same with wider vectors (the
// library's byte search does the same).
#if defined(QM_SCAN_WIDE)
[[gnu::target("avx2")]] unsigned BlockFactsAvx2(const unsigned char* p, std::size_t n) { return BlockFactsOf(p, n); }
#endif

TBlockFacts ChooseBlockFacts() {
#if defined(QM_SCAN_WIDE)
    if (__builtin_cpu_supports("avx2")) return BlockFactsAvx2;
#endif
    return BlockFactsPlain;
}

struct TTextScan {
    bool OnlyCrLf = true;
    // Where the first line equal to each walk's header begins, kNoLine for
    // a header no line equals.
    std::array<std::size_t, kWalkCount> Headers;
};

TTextScan ScanText(std::string_view text) {
    static const TBlockFacts blockFacts = ChooseBlockFacts();
    TTextScan scan;
    scan.Headers.fill(kNoLine);
    std::size_t missing = kWalkCount;
    const std::size_t size = text.size();
    if (size == 0) return scan;
    const auto* const p = reinterpret_cast<const unsigned char*>(text.data());
    scan.OnlyCrLf = p[0] != '\n' && p[size - 1] != '\r';

    // The lines that begin with "[" at offsets [from, to), each with a byte
    // before it.
    auto findHeaders = [&](std::size_t at) {
        for (std::size_t k = 0; k < kWalkCount; ++k) {
            if (scan.Headers[k] == kNoLine && IsHeaderLine(text, at, kWalks[k].Header)) {
                scan.Headers[k] = at;
                --missing;
            }
        }
    };
    auto searchHeaders = [&](std::size_t from, std::size_t to) {
        const char* const begin = text.data();
        for (const char* q = FindByte(begin + from, begin + to, '['); q != begin + to && missing > 0;
             q = FindByte(q + 1, begin + to, '['))
            if (IsLineBreak(q[-1])) findHeaders(std::size_t(q - begin));
    };
    if (p[0] == '[') findHeaders(0);

    // Pairs whose second byte has kHeaderProbe.Offset bytes after it go
    // through the blocks; a line that begins later is too short for a
    // header, and only its pairs are tested.
    const std::size_t pairs = size - 1;
    const std::size_t blockPairs = size > kHeaderProbe.Offset + 1 ? size - 1 - kHeaderProbe.Offset : 0;
    constexpr std::size_t kBlock = 1024;
    for (std::size_t first = 0; first < blockPairs && (scan.OnlyCrLf || missing > 0); first += kBlock) {
        const std::size_t n = std::min(kBlock, blockPairs - first);
        const unsigned facts = blockFacts(p + first, n);
        if (facts & kUnpaired) scan.OnlyCrLf = false;
        if ((facts & kHeaderLike) && missing > 0) searchHeaders(first + 1, first + 1 + n);
    }
    for (std::size_t i = blockPairs; i < pairs && scan.OnlyCrLf; ++i)
        if ((p[i] == '\r') != (p[i + 1] == '\n')) scan.OnlyCrLf = false;
    return scan;
}

// One walk over a text whose breaks are all CR LF: every line ends at its
// CR, or at the end of the text, and the next begins after the LF that
// follows the CR. One function for each walk, so that its rewrite is
// called directly.
template <std::size_t K>
void WalkCrLfLines(std::string_view text, std::size_t from, const TCompilerOptions& options, TRewritePlan& plan) {
    constexpr const TWalk& walk = kWalks[K];
    TCrFinder crs(text);
    for (std::size_t line = from;;) {
        if (line == text.size()) RaiseIndexError(CountLines(text), false);
        const std::size_t lineEnd = crs.Next(line);
        if (!walk.Step(line, TLineView(text.data() + line, lineEnd - line), options, plan)) break;
        line = lineEnd == text.size() ? lineEnd : lineEnd + 2;
    }
}

using TCrLfWalk = void (*)(std::string_view text, std::size_t from, const TCompilerOptions& options,
                           TRewritePlan& plan);

template <std::size_t... K>
constexpr std::array<TCrLfWalk, kWalkCount> CrLfWalks(std::index_sequence<K...>) {
    return {WalkCrLfLines<K>...};
}

constexpr std::array<TCrLfWalk, kWalkCount> kCrLfWalks = CrLfWalks(std::make_index_sequence<kWalkCount>());

// The changes of the four walks over a text; a change's Where is the
// offset of the line, and the changes come sorted by it.
TRewritePlan PlanRewrite(std::string_view text, const TTextScan& scan, const TCompilerOptions& options) {
    TRewritePlan plan;
    for (std::size_t k = 0; k < kWalkCount; ++k) {
        if (scan.Headers[k] == kNoLine) RaiseIndexError(0, true);
        if (scan.OnlyCrLf) {
            kCrLfWalks[k](text, scan.Headers[k], options, plan);
            continue;
        }
        for (TLineReader reader(text, scan.Headers[k]);;) {
            if (reader.AtEnd()) RaiseIndexError(CountLines(text), false);
            const std::size_t where = reader.Offset();
            if (!kWalks[k].Step(where, reader.Next(), options, plan)) break;
        }
    }
    std::sort(plan.Changes.begin(), plan.Changes.end(),
              [](const TLineChange& a, const TLineChange& b) { return a.Where < b.Where; });
    return plan;
}

// The text with the changes put in and every line followed by CR LF.
String WriteOut(std::string_view text, bool onlyCrLf, const std::vector<TLineChange>& changes) {
    std::size_t size = text.size() + 2;
    for (const TLineChange& change : changes) size += change.Text.size();
    String out;
    out.reserve(size);

    if (onlyCrLf) {
        // Everything between the changed lines is copied as it is; only a
        // last line without a break gets one.
        std::size_t copied = 0;
        for (const TLineChange& change : changes) {
            out.append(text.substr(copied, change.Where - copied));
            out += change.Text;
            copied = change.Where + change.OldLength;
        }
        out.append(text.substr(copied));
        if (!text.empty() && text.back() != '\n') out += "\r\n";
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

String RewriteCompilerSettingsText(const String& text, const TCompilerOptions& options, TRewriteOutcome* outcome) {
    const TTextScan scan = ScanText(text);
    const TRewritePlan plan = PlanRewrite(text, scan, options);
    if (outcome) *outcome = plan.Outcome;
    return WriteOut(text, scan.OnlyCrLf, plan.Changes);
}

String RewriteCompilerSettingsText(String&& text, const TCompilerOptions& options, TRewriteOutcome* outcome) {
    const TTextScan scan = ScanText(text);
    const TRewritePlan plan = PlanRewrite(text, scan, options);
    if (outcome) *outcome = plan.Outcome;
    if (scan.OnlyCrLf && PutChangesInPlace(text, plan.Changes)) return std::move(text);
    return WriteOut(text, scan.OnlyCrLf, plan.Changes);
}

// Any bytes as a compiler's "settings.ini": the rewrite either gives the
// same number of lines back or raises the string list's index error, and
// the whole-text form gives the same bytes or the same error as the list
// form on the text's lines, whether the text is given to copy or to keep
// or is rewritten in pieces, with the widest vectors or the narrowest. The
// text is rewritten in pieces once more after a line long enough to move
// it past the first 4 KB, where the rewrite skims rather than reads every
// line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "app/settings_rewrite.h"
#include "classlib/core/exceptions.h"

namespace {

const TCompilerOptions& Options() {
    static const TCompilerOptions options = [] {
        TCompilerOptions o;
        o.Layout = "Layout";
        o.ColorScheme = "Scheme";
        return o;
    }();
    return options;
}

// The list form's result on the text's lines (their count kept, or the
// lines unchanged on an error), and the error's text.
std::pair<String, String> ListResult(const String& text) {
    std::vector<String> lines = SplitLines(text);
    const std::vector<String> before = lines;
    try {
        RewriteCompilerSettings(lines, Options());
        if (lines.size() != before.size()) std::abort();
        return {JoinLines(lines), String()};
    } catch (const EStringListError& e) {
        if (lines != before) std::abort();
        return {String(), e.Message()};
    }
}

// Every whole-text form (or only the pieces) gives the list form's result
// or its error.
void CheckTextForms(const String& text, bool wide, bool piecesOnly) {
    const auto [expected, listError] = ListResult(text);
    const bool wasWide = UseWideSettingsScans(wide);
    // The text given to copy, and given to keep with its buffer just large
    // enough and with room to grow; and in pieces.
    String roomy = piecesOnly ? String() : text;
    roomy.reserve(text.size() + text.size() % 64);
    for (int form = piecesOnly ? 3 : 0; form < 4; ++form) {
        try {
            String out;
            if (form == 3) {
                const TRewrittenText rewritten = RewriteCompilerSettingsPieces(text, Options());
                for (std::string_view piece : rewritten.Pieces()) {
                    if (piece.empty()) std::abort();
                    out += piece;
                }
            } else {
                out = form == 0   ? RewriteCompilerSettingsText(text, Options())
                      : form == 1 ? RewriteCompilerSettingsText(String(text), Options())
                                  : RewriteCompilerSettingsText(std::move(roomy), Options());
            }
            if (out != expected || !listError.empty()) std::abort();
        } catch (const EStringListError& e) {
            if (e.Message() != listError) std::abort();
        }
    }
    UseWideSettingsScans(wasWide);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    CheckTextForms(text, size % 2 == 0, false);
    // A first line that ends with a CR LF leaves the text's own lines as
    // they are; its length varies with the text's.
    CheckTextForms(String(4090 + size % 80, 'x') + "\r\n" + text, size % 2 != 0, true);
    return 0;
}

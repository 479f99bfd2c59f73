#include "components/foundation/html_text_win.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "classlib/core/exceptions.h"
#include "classlib/core/scopes.h"
#include "classlib/ui/canvas_measurer.h"
#include "components/foundation/draw_routines_win.h"
#include "components/foundation/html_colors.h"
#include "components/foundation/html_layout.h"
#include "components/foundation/html_text_out_win.h"

namespace {

// One font of the captions: what it is made from, its handle once made
// (by the cache or the call that holds it; none for a canvas's own font,
// which the canvas owns), and what is known of its measures.
struct TKeptFont {
    LOGFONTA Log{};
    HFONT Handle = nullptr;
    int Height = 0;  // its tmHeight, once asked (0: not known)
    int Charset = -1;
    bool MeasuresKnown = false;
    TFontMeasures Measures;
    int BlankInk = -1;                                // whether its blank has ink (1) or none (0), once asked
    std::unordered_map<String, TTextExtent> Extents;  // only in a cache

    ~TKeptFont() {
        if (Handle) DeleteObject(Handle);
    }
};

bool SameLogFont(const LOGFONTA& a, const LOGFONTA& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// What the device context's measures depend on besides the font.
struct TDeviceKey {
    int PixelsPerInchX = 0, PixelsPerInchY = 0, Technology = 0;
    bool operator==(const TDeviceKey&) const = default;
};

constexpr size_t kMostKeptFonts = 32;
constexpr size_t kMostCallFonts = 16;  // a call without a cache
constexpr size_t kMostExtents = 1024;

}  // namespace

struct THtmlTextCache::TData {
    TDeviceKey Device;
    std::vector<std::unique_ptr<TKeptFont>> Fonts;
};

THtmlTextCache::THtmlTextCache() : FData(std::make_unique<TData>()) {}
THtmlTextCache::~THtmlTextCache() = default;
void THtmlTextCache::Clear() { FData->Fonts.clear(); }
int THtmlTextCache::FontCount() const { return int(FData->Fonts.size()); }

namespace {

// The canvas as the layout measures and draws on it. The fonts of the
// caption are made when first selected, kept in the control's cache or,
// without one, in the call, and selected into the device context only when
// something is measured or drawn in them (the canvas font itself is never
// changed, and is selected back at the end); text goes straight to the
// device context in the colours of the piece; lines, bullets and fills use
// the DC pen and brush. So a call makes no GDI object but its fonts, and
// without a cache frees them before it returns, also when an error passes.
class TCanvasHtmlTarget : public ITextMeasurer, public IHtmlDrawTarget {
public:
    TCanvasHtmlTarget(TCanvas* canvas, THtmlTextCache* cache)
        : FCanvas(canvas), FDC(canvas->Handle()), FCanvasFont(canvas->Font()->Handle()),
          FStartFace(MeasureFontOf(canvas->Font())) {
        GetObjectA(FCanvasFont, sizeof FBase, &FBase);
        FSelected = FCanvasFont;
        if (cache && GetMapMode(FDC) == MM_TEXT && GetGraphicsMode(FDC) == GM_COMPATIBLE &&
            GetTextCharacterExtra(FDC) == 0) {
            FData = &cache->Data();
            FMostFonts = kMostKeptFonts;
            const TDeviceKey device{GetDeviceCaps(FDC, LOGPIXELSX), GetDeviceCaps(FDC, LOGPIXELSY),
                                    GetDeviceCaps(FDC, TECHNOLOGY)};
            if (!(device == FData->Device)) {
                FData->Fonts.clear();
                FData->Device = device;
            }
        } else {
            FData = &FOwn;
            FMostFonts = kMostCallFonts;
            FOwn.Fonts.reserve(kMostCallFonts);
        }
        FKeepExtents = FData != &FOwn;
        FCallFonts.reserve(16);
        FCurrentFace = FStartFace;
        FCurrent = &Entry(FStartFace);
    }
    ~TCanvasHtmlTarget() override {
        SelectObject(FDC, FCanvasFont);
        if (FRotated) DeleteObject(FRotated);
        // The call's own fonts go with FOwn.
    }

    void SetFont(const TMeasureFont& face) override {
        if (face == FCurrentFace) return;
        FCurrentFace = face;
        FCurrent = &Entry(face);
        // Selected when measured or drawn in; a turned font is made for the
        // new face at once.
        if (FRotatedOn) RotateFont(FAngle);
    }
    TTextExtent TextExtent(const String& text) override {
        const bool keep = FKeepExtents && !FRotatedOn;
        if (keep) {
            const auto known = FCurrent->Extents.find(text);
            if (known != FCurrent->Extents.end()) return known->second;
        }
        EnsureSelected();
        SIZE size{};
        GetTextExtentPoint32A(FDC, text.data(), int(text.size()), &size);
        const TTextExtent extent{int(size.cx), int(size.cy)};
        if (keep) {
            if (FCurrent->Extents.size() >= kMostExtents) FCurrent->Extents.clear();
            FCurrent->Extents.emplace(text, extent);
        }
        return extent;
    }
    TFontMeasures FontMeasures() override {
        if (!FRotatedOn && FCurrent->MeasuresKnown) return FCurrent->Measures;
        EnsureSelected();
        TEXTMETRICA metrics{};
        GetTextMetricsA(FDC, &metrics);
        const TFontMeasures measures{int(metrics.tmHeight), int(metrics.tmAscent), int(metrics.tmDescent),
                                     int(metrics.tmExternalLeading), int(metrics.tmAveCharWidth)};
        if (!FRotatedOn) {
            FCurrent->Height = int(metrics.tmHeight);
            FCurrent->Charset = int(metrics.tmCharSet);
            FCurrent->Measures = measures;
            FCurrent->MeasuresKnown = true;
        }
        return measures;
    }

    void DrawText(const String& text, const TRect& rect, unsigned flags, TColor color, TColor background) override {
        if (color == clNone) return;
        // A piece of blanks between the words of other fonts shows nothing:
        // the font is not selected for it.
        if (background == clNone && ShowsNothing(text, RECT{rect.Left, rect.Top, rect.Right, rect.Bottom}, flags))
            return;
        EnsureSelected();
        const HDC dc = FDC;
        // Most pieces come in the colour of the one before: reading the
        // colour costs the device context less than setting it.
        const COLORREF rgb = ColorToRGB(color);
        if (GetTextColor(dc) != rgb) SetTextColor(dc, rgb);
        if (background != clNone) {
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, ColorToRGB(background));
        }
        if (FCurrent->Height == 0 && !FRotatedOn) {
            // Once for each font: the height of the pieces' extents.
            TEXTMETRICA metrics{};
            if (GetTextMetricsA(dc, &metrics)) {
                FCurrent->Height = int(metrics.tmHeight);
                FCurrent->Charset = int(metrics.tmCharSet);
            }
        }
        const int height = FRotatedOn ? 0 : FCurrent->Height;
        DrawHtmlPieceText(dc, text, RECT{rect.Left, rect.Top, rect.Right, rect.Bottom}, flags, height,
                          height == 0 ? -1 : FCurrent->Charset);
        if (background != clNone) SetBkMode(dc, TRANSPARENT);
    }
    void FillRect(const TRect& rect, TColor color) override {
        const HDC dc = FDC;
        const COLORREF before = SetDCBrushColor(dc, ColorToRGB(color));
        const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
        ::FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        SetDCBrushColor(dc, before);
    }
    void HorizontalLine(int x1, int x2, int y, TColor color) override {
        const HDC dc = WithPen(color);
        MoveToEx(dc, x1, y, nullptr);
        LineTo(dc, x2, y);
        EndPen(dc);
    }
    void Polyline(const std::vector<TPoint>& points, TColor color) override {
        if (points.size() < 2) return;
        const HDC dc = WithPen(color);
        ::Polyline(dc, reinterpret_cast<const POINT*>(points.data()), int(points.size()));
        EndPen(dc);
    }
    void Bullet(const TRect& rect, bool circle, TColor color) override {
        const HDC dc = WithPen(color);
        const HGDIOBJ brush = SelectObject(dc, GetStockObject(DC_BRUSH));
        const COLORREF before = SetDCBrushColor(dc, ColorToRGB(color));
        if (circle)
            Ellipse(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        else
            Rectangle(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        SetDCBrushColor(dc, before);
        SelectObject(dc, brush);
        EndPen(dc);
    }
    void FocusRect(const TRect& rect) override {
        // A focus rectangle is drawn in the text and background colours.
        const HDC dc = FDC;
        const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
        const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
        ::DrawFocusRect(dc, &r);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
    void Gradient(TColor from, TColor to, bool horizontal, const TRect& rect, int bands) override {
        DrawBandedGradient(FCanvas, from, to, horizontal, rect, bands, clNone);
    }
    // Whether text drawn transparent in the current font shows nothing.
    bool ShowsNothing(const String& text, const RECT& rect, unsigned flags) {
        TKeptFont& font = *FCurrent;
        if (FRotatedOn || font.Log.lfUnderline || font.Log.lfStrikeOut || text.empty() || text[0] != ' ') return false;
        if (font.Height == 0 || font.BlankInk < 0) {
            // Once for each font.
            EnsureSelected();
            TEXTMETRICA metrics{};
            if (font.Height == 0 && GetTextMetricsA(FDC, &metrics)) {
                font.Height = int(metrics.tmHeight);
                font.Charset = int(metrics.tmCharSet);
            }
            if (font.BlankInk < 0) font.BlankInk = BlankHasInk() ? 1 : 0;
        }
        const auto known = font.Extents.find(text);
        const int width = known != font.Extents.end() ? known->second.Width : -1;
        return font.Height != 0 && font.BlankInk == 0 && IsBlankPlainPiece(FDC, text, rect, flags, font.Charset, width);
    }
    // Whether the selected font's blank inks anything.
    bool BlankHasInk() {
        GLYPHMETRICS metrics{};
        const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        const DWORD size = GetGlyphOutlineW(FDC, L' ', GGO_BITMAP, &metrics, 0, nullptr, &identity);
        if (size == 0) return false;
        if (size == GDI_ERROR) return true;
        std::vector<Byte> bits(size);
        if (GetGlyphOutlineW(FDC, L' ', GGO_BITMAP, &metrics, size, bits.data(), &identity) == GDI_ERROR) return true;
        return std::any_of(bits.begin(), bits.end(), [](Byte b) { return b != 0; });
    }
    // One rotated font at a time, selected at once: the one before is
    // deleted.
    void RotateFont(int degrees) override {
        LOGFONTA lf = LogFontOf(FCurrentFace);
        lf.lfEscapement = lf.lfOrientation = LONG(degrees) * 10;
        const HFONT rotated = CreateFontIndirectA(&lf);
        FRotatedOn = true;
        FAngle = degrees;
        ReplaceRotated(rotated);
    }
    void UnrotateFont() override {
        FRotatedOn = false;
        ReplaceRotated(nullptr);
    }

private:
    // A call's face and the font kept for it; Canvas: the face is the
    // canvas font's own, drawn in the canvas's handle.
    struct TCallFont {
        TMeasureFont Face;
        TKeptFont* Font;
        bool Canvas;
    };

    LOGFONTA LogFontOf(const TMeasureFont& face) const {
        LOGFONTA lf = FBase;
        if (!face.Name.empty()) {
            std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
            std::strncpy(lf.lfFaceName, face.Name.c_str(), LF_FACESIZE - 1);
        }
        if (face.Height != 0) lf.lfHeight = face.Height;
        lf.lfWeight = face.Bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = face.Italic;
        lf.lfUnderline = face.Underline;
        lf.lfStrikeOut = face.StrikeOut;
        return lf;
    }
    // The kept font of face, found by its description the first time the
    // call asks for it. A full list makes room by its oldest font that is
    // not in use.
    TKeptFont& Entry(const TMeasureFont& face) {
        for (const TCallFont& font : FCallFonts)
            if (font.Face == face) return *font.Font;
        const bool canvas = face == FStartFace;
        const LOGFONTA lf = canvas ? FBase : LogFontOf(face);
        TKeptFont* kept = nullptr;
        for (const auto& font : FData->Fonts)
            if (SameLogFont(font->Log, lf)) kept = font.get();
        if (!kept) {
            if (FData->Fonts.size() >= FMostFonts) Evict();
            auto made = std::make_unique<TKeptFont>();
            made->Log = lf;
            kept = made.get();
            FData->Fonts.push_back(std::move(made));
        }
        FCallFonts.push_back({face, kept, canvas});
        return *kept;
    }
    void Evict() {
        auto& fonts = FData->Fonts;
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            TKeptFont* font = it->get();
            if (font == FCurrent) continue;
            if (font->Handle && font->Handle == FSelected) {
                SelectObject(FDC, FCanvasFont);
                FSelected = FCanvasFont;
            }
            std::erase_if(FCallFonts, [font](const TCallFont& c) { return c.Font == font; });
            fonts.erase(it);
            return;
        }
    }
    // The handle the current face is drawn in, made the first time.
    HFONT CurrentHandle() {
        for (const TCallFont& font : FCallFonts)
            if (font.Font == FCurrent) {
                if (font.Canvas) return FCanvasFont;
                break;
            }
        if (!FCurrent->Handle) FCurrent->Handle = CreateFontIndirectA(&FCurrent->Log);
        return FCurrent->Handle ? FCurrent->Handle : FCanvasFont;
    }
    void EnsureSelected() {
        const HFONT wanted = FRotatedOn && FRotated ? FRotated : CurrentHandle();
        if (wanted != FSelected) {
            SelectObject(FDC, wanted);
            FSelected = wanted;
        }
    }
    void ReplaceRotated(HFONT rotated) {
        const HFONT before = FRotated;
        FRotated = rotated;
        EnsureSelected();
        if (before) DeleteObject(before);
    }
    HDC WithPen(TColor color) {
        FPenBefore = SelectObject(FDC, GetStockObject(DC_PEN));
        FPenColorBefore = SetDCPenColor(FDC, ColorToRGB(color));
        return FDC;
    }
    void EndPen(HDC dc) {
        SetDCPenColor(dc, FPenColorBefore);
        SelectObject(dc, FPenBefore);
    }

    TCanvas* FCanvas;
    HDC FDC;
    HFONT FCanvasFont;
    TMeasureFont FStartFace;
    LOGFONTA FBase{};
    THtmlTextCache::TData FOwn;  // the call's fonts, without a cache
    THtmlTextCache::TData* FData;
    size_t FMostFonts;
    bool FKeepExtents;
    std::vector<TCallFont> FCallFonts;
    TMeasureFont FCurrentFace;
    TKeptFont* FCurrent;
    HFONT FSelected;  // the font the call last selected
    bool FRotatedOn = false;
    int FAngle = 0;
    HFONT FRotated = nullptr;
    HGDIOBJ FPenBefore = nullptr;
    COLORREF FPenColorBefore = 0;
};

// The four sources of pictures on a canvas.
class TCanvasHtmlPictures : public IHtmlPictures {
public:
    TCanvasHtmlPictures(TCanvas* canvas, TCustomImageList* images, bool printMode, double resolutionFactor,
                        THTMLPictureCache* cache, TPictureContainer* container)
        : FCanvas(canvas), FImages(images), FPrintMode(printMode), FFactor(resolutionFactor), FCache(cache),
          FContainer(container) {}

    int ImageCount() override { return FImages ? FImages->Count() : -1; }
    TSize ImageSize() override { return FImages ? TSize{FImages->Width(), FImages->Height()} : TSize{}; }
    void DrawImage(int index, int x, int y) override {
        if (!FImages) return;
        if (!FPrintMode) {
            FImages->Draw(FCanvas, x, y, index);
            return;
        }
        TBitmap bitmap;
        if (!FImages->GetBitmap(index, &bitmap)) return;
        StretchDrawDIB(
            FCanvas,
            Bounds(x, y, RoundHalfEven(FImages->Width() * FFactor), RoundHalfEven(FImages->Height() * FFactor)),
            &bitmap);
    }
    TSize ShellIcon(const String& path, bool large, bool draw, int x, int y) override {
        TSize size;
        DrawShellIcon(FCanvas, x, y, size, FFactor, FPrintMode, draw, large, path);
        return size;
    }
    bool FindPicture(const String& source, bool url, TSize& size) override {
        THTMLPicture* picture = Find(source, url);
        if (!picture || picture->Empty()) return false;
        size = {picture->DisplayWidth(), picture->DisplayHeight()};
        return true;
    }
    void DrawPicture(const String& source, bool url, int x, int y, int width, int height) override {
        THTMLPicture* picture = Find(source, url);
        if (!picture) return;
        if (width >= 1 && height >= 1) {
            picture->SetStretch(true);
            FCanvas->StretchDraw(Bounds(x, y, width, height), picture);
        } else {
            picture->CountGifFrames();
            FCanvas->Draw(x + picture->FrameLeft(), y + picture->FrameTop(), picture);
        }
    }
    void DrawBackground(const String& source, bool url, THtmlBackground where, const TRect& bounds) override {
        THTMLPicture* picture = Find(source, url);
        if (!picture) return;
        const int width = picture->Width(), height = picture->Height();
        if (width <= 0 || height <= 0) return;
        const HDC dc = FCanvas->Handle();
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        if (where == THtmlBackground::TopLeft) {
            FCanvas->Draw(bounds.Left, bounds.Top, picture);
        } else if (where == THtmlBackground::TopRight) {
            FCanvas->Draw(bounds.Right - width, bounds.Top, picture);
        } else {
            // Tiles only where they can show.
            const TRect clip = FCanvas->ClipRect();
            const int bottom = std::min(bounds.Bottom, clip.Bottom), right = std::min(bounds.Right, clip.Right);
            for (int y = bounds.Top; y < bottom; y += height) {
                if (y + height <= clip.Top) continue;
                for (int x = bounds.Left; x < right; x += width)
                    if (x + width > clip.Left) FCanvas->Draw(x, y, picture);
            }
        }
        RestoreDC(dc, saved);
    }

private:
    THTMLPicture* Find(const String& source, bool url) {
        if (!url) return FContainer ? FContainer->PictureByName(source) : nullptr;
        if (!FCache) return nullptr;
        THTMLPicture* picture = FCache->PictureById(source);
        if (!picture) {
            picture = FCache->AppendNewPicture();
            picture->SetAsyncLoad(false);
            try {
                picture->LoadFromSource(source);
            } catch (const Exception&) {
                // A resource that holds no picture lays out as nothing, as
                // an address that is not fetched does; the cache keeps the
                // empty picture, so it is not read again.
                picture->Assign(nullptr);
            }
        }
        return picture;
    }

    TCanvas* FCanvas;
    TCustomImageList* FImages;
    bool FPrintMode;
    double FFactor;
    THTMLPictureCache* FCache;
    TPictureContainer* FContainer;
};

}  // namespace

bool DrawHtmlText(TCanvas* canvas, const String& text, const TRect& bounds, TCustomImageList* images, int mouseX,
                  int mouseY, int focusLink, int hoverLink, int shadowOffset, bool hitTestOnly, bool measureOnly,
                  bool printMode, bool selected, bool blinkVisible, bool hoverOnlyLinks, bool wordWrap,
                  double resolutionFactor, TColor urlColor, TColor hoverColor, TColor hoverFontColor,
                  TColor shadowColor, String& anchorUnderMouse, String& plainText, String& focusedAnchor,
                  int& measuredWidth, int& measuredHeight, int& linkCount, int& mouseLink, TRect& mouseLinkRect,
                  THTMLPictureCache* pictureCache, TPictureContainer* pictureContainer, int lineSpacing,
                  THtmlTextCache* textCache) {
    THtmlParams params;
    params.Text = text;
    params.Bounds = bounds;
    params.MouseX = mouseX;
    params.MouseY = mouseY;
    params.FocusLink = focusLink;
    params.HoverLink = hoverLink;
    params.ShadowOffset = shadowOffset;
    params.HitTestOnly = hitTestOnly;
    params.MeasureOnly = measureOnly;
    params.Selected = selected;
    params.BlinkVisible = blinkVisible;
    params.HoverOnlyLinks = hoverOnlyLinks;
    params.WordWrap = wordWrap;
    params.URLColor = urlColor;
    params.HoverColor = hoverColor;
    params.HoverFontColor = hoverFontColor;
    params.ShadowColor = shadowColor;
    params.LineSpacing = lineSpacing;
    TFont* font = canvas->Font();
    const TMeasureFont startFace = MeasureFontOf(font);
    params.StartFont = {startFace, font->Color()};
    params.StartBrushColor = canvas->Brush()->Style() == bsClear ? clNone : canvas->Brush()->Color();
    const HDC dc = canvas->Handle();
    params.PixelsPerInchX = GetDeviceCaps(dc, LOGPIXELSX);
    params.PixelsPerInchY = GetDeviceCaps(dc, LOGPIXELSY);
    params.FontPixelsPerInch = font->PixelsPerInch();
    // The pieces set the device context's colours and background mode; the
    // canvas, which believes them its own, gets them back however the call ends.
    const COLORREF textColor = GetTextColor(dc);
    const COLORREF backColor = GetBkColor(dc);
    const int backMode = GetBkMode(dc);
    TScopeExit restoreColors([&] {
        SetTextColor(dc, textColor);
        SetBkColor(dc, backColor);
        SetBkMode(dc, backMode);
    });
    SetBkMode(dc, TRANSPARENT);

    THtmlResult result;
    result.AnchorUnderMouse = anchorUnderMouse;
    result.MouseLinkRect = mouseLinkRect;
    bool hit = false;
    {
        TCanvasHtmlTarget target(canvas, textCache);
        TCanvasHtmlPictures pictures(canvas, images, printMode, resolutionFactor, pictureCache, pictureContainer);
        // An error passing leaves the canvas font selected again and the
        // call's fonts freed (by the target).
        hit = LayoutHtml(target, &target, &pictures, params, result);
    }
    anchorUnderMouse = result.AnchorUnderMouse;
    plainText = result.PlainText;
    focusedAnchor = result.FocusedAnchor;
    measuredWidth = result.MeasuredWidth;
    measuredHeight = result.MeasuredHeight;
    linkCount = result.LinkCount;
    mouseLink = result.MouseLink;
    mouseLinkRect = result.MouseLinkRect;
    return hit;
}

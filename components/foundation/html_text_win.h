// DrawHtmlText: draws, measures or hit-tests a caption written in the HTML
// subset on a canvas; the panel, the office check box and radio button call
// it for their captions and to find the anchor under the mouse:
//
//   String anchor, plain, focused;
//   int width, height, links, mouseLink;
//   TRect linkRect;
//   DrawHtmlText(canvas, "<B>Bold</B> and <A href=\"go\">a link</A>", ClientRect(), images, 0, 0, -1, -1, 2,
//                false, false, false, false, true, false, true, 1.0, clBlue, clNone, clNone, clGray, anchor, plain,
//                focused, width, height, links, mouseLink, linkRect, nullptr, pictureContainer, 0);
//
// The layout (tags, entities, line breaking, alignment, anchors, lists,
// the hit-test) is html_layout.h's; this is the canvas it measures and
// draws on and the pictures it finds.
#pragma once

#include <memory>

#include "classlib/ui/graphics.h"
#include "classlib/ui/imagelist.h"
#include "components/foundation/html_picture_win.h"
#include "components/foundation/picture_container_win.h"

// What a control keeps between the calls for its captions: the fonts they
// use, each font's measures and the extents of the pieces measured in it,
// so that a repaint of a caption makes no font and asks the device context
// for no measure it asked before; only drawing is left. A call without a
// cache makes its fonts and frees them before it returns. The control
// frees the cache, and with it every font, when it is freed:
//
//   THTMLPictureCache FPictureCache;   // beside it, in the control
//   THtmlTextCache FTextCache;
//   DrawHtmlText(..., &FPictureCache, container, lineSpacing, &FTextCache);
//
// Fonts are kept by their whole description (the canvas font with the
// caption's changes), so captions in different canvas fonts share one
// cache. The measures are the device context's at its resolution: a call
// on a device of another resolution or kind empties the cache first, and
// a device context that is scaled (a mapping mode other than MM_TEXT,
// advanced graphics mode) or spaces characters out is measured afresh
// every call. The cache holds at most 32 fonts and 1024 extents per font.
class THtmlTextCache {
public:
    THtmlTextCache();
    ~THtmlTextCache();
    THtmlTextCache(const THtmlTextCache&) = delete;
    THtmlTextCache& operator=(const THtmlTextCache&) = delete;

    // Frees every kept font and forgets every measure.
    void Clear();
    // The fonts kept (those made for the cache and the canvas fonts whose
    // measures are kept).
    int FontCount() const;

    struct TData;  // DrawHtmlText's
    TData& Data() { return *FData; }

private:
    std::unique_ptr<TData> FData;
};

// Returns true when a HitTestOnly call found (mouseX, mouseY) on an anchor.
// The canvas comes back with its font and brush as they were; its pen and
// background mode (transparent) may be changed.
bool DrawHtmlText(TCanvas* canvas, const String& text, const TRect& bounds, TCustomImageList* images, int mouseX,
                  int mouseY, int focusLink, int hoverLink, int shadowOffset, bool hitTestOnly, bool measureOnly,
                  bool printMode, bool selected, bool blinkVisible, bool hoverOnlyLinks, bool wordWrap,
                  double resolutionFactor, TColor urlColor, TColor hoverColor, TColor hoverFontColor,
                  TColor shadowColor, String& anchorUnderMouse, String& plainText, String& focusedAnchor,
                  int& measuredWidth, int& measuredHeight, int& linkCount, int& mouseLink, TRect& mouseLinkRect,
                  THTMLPictureCache* pictureCache, TPictureContainer* pictureContainer, int lineSpacing,
                  THtmlTextCache* textCache = nullptr);

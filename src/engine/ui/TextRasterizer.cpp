/*
 * Breaks UTF-8 text into lines and draws them into one coverage image. Layout splits at explicit
 * breaks and hands paragraphs to WrapParagraph when wrapping is on; Measure and Fits stop at the
 * resulting sizes, while Render goes on to draw. Width and Render both split text through
 * ForEachRun, so measured and drawn runs agree. Layout sets fallback_ and cutAWord_, which the
 * later steps read, so it has to run first. Line positions are byte offsets into the caller's
 * string, which must outlive their use.
 */
#include "engine/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_ttf.h>

namespace engine {
namespace {

// Decodes the code point at `i` and returns the index after it. Bad bytes count as one
// code point each, so broken text still lays out.
std::uint32_t Next(std::string_view s, std::uint32_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = 1;
    // The lead byte gives the length and top bits. E0 B8 81 is three bytes long: 0, then 0x38,
    // then 0x38 << 6 | 1 = U+0E01.
    if (b >= 0xF0) { cp = b & 0x07; len = 4; }
    else if (b >= 0xE0) { cp = b & 0x0F; len = 3; }
    else if (b >= 0xC0) { cp = b & 0x1F; len = 2; }
    else { cp = b; return i + 1; }
    // A sequence cut off by the end of the text becomes U+FFFD and takes one byte, so callers
    // still move forward.
    if (i + len > s.size()) { cp = 0xFFFD; return i + 1; }
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return i + len;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters between which a line may break without a space.
bool IsIdeographic(char32_t c) {
    // Kana falls inside the first range. Hangul syllables lie outside all of them, so Korean text
    // breaks at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
// Thai is written without spaces between words, so WrapParagraph allows a break between two Thai
// characters.
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// Marks that attach to the previous letter; a break before one would tear a cluster.
bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) ||                                    // Latin/Vietnamese accents
           c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||  // Thai
           (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) ||
           (c >= 0x0962 && c <= 0x0963) ||                                     // Devanagari
           c == 0x200D || c == 0x200C;                                         // joiners
}
// Thai vowels written before their consonant, and the Devanagari virama, bind to what follows.
bool BindsForward(char32_t c) { return (c >= 0x0E40 && c <= 0x0E44) || c == 0x094D; }
// Closing punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
    return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F || c == ',' ||
           c == '.' || c == '!' || c == '?' || c == ')' || c == 0x300D || c == 0x300F || c == 0xFF09;
}

bool FindBreakTag(std::string_view s, std::uint32_t i) { return s.substr(i, 4) == "<br>"; }

// Copies a rendered run's coverage into the image at (x0, y0), keeping the larger value where
// glyphs overlap.
void BlendAlpha(SDL_Surface* surface, int x0, int y0, int width, int height, std::vector<std::uint8_t>& coverage) {
    const SDL_PixelFormat* format = surface->format;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const int ty = y0 + y;
        // Runs can reach outside the image, because Render caps its size; those pixels are
        // skipped.
        if (ty < 0 || ty >= height) continue;
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= width) continue;
            const std::uint32_t a = (row[x] & format->Amask) >> format->Ashift;
            std::uint8_t& dst = coverage[static_cast<size_t>(ty) * width + tx];
            dst = static_cast<std::uint8_t>(std::max<std::uint32_t>(dst, a));
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

// Cuts the text where the chosen font changes. For Thai letters followed by " 50", with digits
// missing from the Thai font, the space stays in the Thai run and "50" becomes a Latin one.
template <typename F>
void TextRasterizer::ForEachRun(TTF_Font* font, std::string_view text, F&& f) {
    if (!fallback_) {
        f(font, text);
        return;
    }
    const auto size = static_cast<std::uint32_t>(text.size());
    std::uint32_t runStart = 0;
    TTF_Font* runFont = nullptr;
    for (std::uint32_t i = 0; i < size;) {
        char32_t cp;
        const std::uint32_t next = Next(text, i, cp);
        // Spaces and marks stay in the run they are in, so clusters are shaped whole.
        if (!IsSpace(cp) && !IsCombining(cp)) {
            // The fallback is taken just when it alone has the glyph; if neither font has it, the
            // main font draws its own missing-glyph mark.
            TTF_Font* wanted = TTF_GlyphIsProvided32(font, cp) || !TTF_GlyphIsProvided32(fallback_, cp) ? font : fallback_;
            if (runFont && wanted != runFont) {
                f(runFont, text.substr(runStart, i - runStart));
                runStart = i;
            }
            runFont = wanted;
        }
        i = next;
    }
    // Text of spaces or marks alone has chosen no font yet and goes to the main one.
    if (runStart < size) f(runFont ? runFont : font, text.substr(runStart));
}

// Adds up the shaped widths of the runs. The copy into scratch_ gives SDL_ttf the terminating zero
// a string_view lacks; a run that fails to measure adds nothing.
int TextRasterizer::Width(TTF_Font* font, std::string_view text) {
    int total = 0;
    ForEachRun(font, text, [&](TTF_Font* runFont, std::string_view run) {
        if (run.empty()) return;
        scratch_.assign(run.data(), run.size());
        int w = 0, h = 0;
        if (TTF_SizeUTF8(runFont, scratch_.c_str(), &w, &h) == 0) total += w;
    });
    return total;
}

// The last line counts with its full height, the others with the spaced line skip. Three lines
// with skip 40, spacing 1.5 and font height 38 take 60 * 2 + 38 = 158 pixels.
int TextRasterizer::BlockHeight(const TextStyle& style, int lineCount) {
    TTF_Font* font = FontAt(style.font, style.pixelSize);
    if (!font || lineCount <= 0) return 0;
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    return skip * (lineCount - 1) + TTF_FontHeight(font);
}

// Greedy wrapping: lastFit is the furthest break that still fits, and the line ends there once the
// next candidate is too wide. "aa bb cc" in a width of five equal letters has breaks 3, 6 and 8: 3
// and 6 fit, 8 does not, so "aa bb" is emitted and "cc" starts the next line at 6.
void TextRasterizer::WrapParagraph(TTF_Font* font, std::string_view s, std::uint32_t begin, std::uint32_t end,
                                   int wrapWidth, std::vector<TextLine>& lines) {
    // Break opportunities: after spaces (the spaces are dropped at the break), around
    // ideographs, inside Thai runs, and as a last resort at any cluster boundary.
    breaks_.clear();
    char32_t prev = 0;
    for (std::uint32_t i = begin; i < end;) {
        char32_t cp;
        const std::uint32_t next = Next(s, i, cp);
        if (i > begin && !IsCombining(cp) && !BindsForward(prev) && !NoBreakBefore(cp)) {
            // The break lies before the first character after the spaces, so the spaces belong to
            // the line they end.
            if (IsSpace(prev) && !IsSpace(cp)) breaks_.push_back(i);
            else if (IsIdeographic(cp) || IsIdeographic(prev)) breaks_.push_back(i);
            else if (IsThai(cp) && IsThai(prev)) breaks_.push_back(i);
        }
        prev = cp;
        i = next;
    }
    breaks_.push_back(end);

    // Widths are taken without trailing spaces, so a space after a word cannot push that word to
    // the next line.
    auto trimmedEnd = [&](std::uint32_t from, std::uint32_t to) {
        while (to > from && (s[to - 1] == ' ' || s[to - 1] == '\t')) --to;
        return to;
    };
    auto emit = [&](std::uint32_t from, std::uint32_t to) {
        const std::uint32_t t = trimmedEnd(from, to);
        lines.push_back({from, t, Width(font, s.substr(from, t - from))});
    };

    std::uint32_t start = begin;
    std::uint32_t lastFit = begin;
    for (size_t k = 0; k < breaks_.size(); ++k) {
        const std::uint32_t candidate = breaks_[k];
        const std::uint32_t t = trimmedEnd(start, candidate);
        if (Width(font, s.substr(start, t - start)) <= wrapWidth) {
            lastFit = candidate;
            continue;
        }
        if (lastFit > start) {
            emit(start, lastFit);
            start = lastFit;
            lastFit = start;
            --k;  // try this candidate again on the new line
            continue;
        }
        // One unbreakable piece wider than the line: cut it at cluster boundaries.
        std::uint32_t cut = start;
        for (std::uint32_t i = start; i < candidate;) {
            char32_t cp;
            const std::uint32_t next = Next(s, i, cp);
            std::uint32_t j = next;
            while (j < candidate) {  // keep following marks with their letter
                char32_t m;
                const std::uint32_t after = Next(s, j, m);
                if (!IsCombining(m)) break;
                j = after;
            }
            // The first cluster is taken even if it is wider than the line; without cut > start
            // the loop would make no progress.
            if (cut > start && Width(font, s.substr(start, j - start)) > wrapWidth) break;
            cut = j;
            i = j;
        }
        emit(start, cut);
        if (cut < candidate) cutAWord_ = true;
        start = cut;
        lastFit = start;
        // k may be 0 here; the unsigned value wraps and the loop's ++k brings it back to 0.
        if (start < candidate) --k;
    }
    // The last stretch that fits is only noted in lastFit, so it is emitted here.
    if (start < end) emit(start, end);
}

bool TextRasterizer::Layout(std::string_view text, const TextStyle& style, std::vector<TextLine>& lines) {
    lines.clear();
    cutAWord_ = false;
    TTF_Font* font = FontAt(style.font, style.pixelSize);
    if (!font) return false;
    // Must be set before the first Width call, and is reset for Latin so that no font of an
    // earlier label stays in use.
    fallback_ = style.font.script == Script::Latin ? nullptr : FontAt(Font{Script::Latin, style.font.bold}, style.pixelSize);
    const auto size = static_cast<std::uint32_t>(text.size());
    std::uint32_t paragraph = 0;
    for (std::uint32_t i = 0; i <= size; ++i) {
        const bool tag = i < size && FindBreakTag(text, i);
        if (i < size && text[i] != '\n' && !tag) continue;
        std::uint32_t end = i;
        if (end > paragraph && text[end - 1] == '\r') --end;
        // An empty paragraph takes the other branch, since WrapParagraph emits nothing for it and
        // the blank line would be lost.
        if (style.wrapWidth > 0 && end > paragraph)
            WrapParagraph(font, text, paragraph, end, style.wrapWidth, lines);
        else
            lines.push_back({paragraph, end, Width(font, text.substr(paragraph, end - paragraph))});
        // In "a<br>b" the tag is at 1, so the next paragraph starts at 5, and i += 3 with the
        // loop's ++i lands there too.
        paragraph = i + (tag ? 4 : 1);
        if (tag) i += 3;
    }
    return true;
}

bool TextRasterizer::Measure(std::string_view text, const TextStyle& style, int& width, int& height) {
    width = height = 0;
    // Stays on through BlockHeight, so that widths and heights come from the same measuring font,
    // and goes off again before Render can use FontAt.
    measuring_ = true;
    const bool laidOut = Layout(text, style, lines_);
    if (laidOut && !text.empty()) {
        for (const auto& line : lines_) width = std::max(width, line.width);
        height = BlockHeight(style, static_cast<int>(lines_.size()));
    }
    measuring_ = false;
    return laidOut;
}

bool TextRasterizer::Fits(std::string_view text, const TextStyle& style, int maxWidth, int maxHeight) {
    int width = 0, height = 0;
    if (!Measure(text, style, width, height)) return true;  // no font: nothing to judge
    // The pieces of a cut word can fit the width, so the flag from Layout has to be checked as
    // well.
    return !cutAWord_ && width <= maxWidth && height <= maxHeight;
}

bool TextRasterizer::Render(std::string_view text, const TextStyle& style, TextImage& out) {
    out.width = out.height = out.lineCount = 0;
    out.coverage.clear();
    if (!Layout(text, style, lines_)) return false;
    if (text.empty()) return true;
    // Taken before lines are dropped below, so it counts the whole text.
    out.lineCount = static_cast<int>(lines_.size());
    TTF_Font* font = fonts_.Get(style.font, style.pixelSize);
    // A runaway string (a log pasted into a label) must not ask for a texture no GPU has.
    while (lines_.size() > 1 && BlockHeight(style, static_cast<int>(lines_.size())) > kMaxImageSide) lines_.pop_back();
    int width = 0;
    for (const auto& line : lines_) width = std::max(width, line.width);
    width = std::min(width, kMaxImageSide);
    const int height = std::min(BlockHeight(style, static_cast<int>(lines_.size())), kMaxImageSide);
    // Text of line breaks alone has height but no width: the image stays 0x0 while lineCount is
    // set.
    if (width <= 0 || height <= 0) return true;
    out.width = width;
    out.height = height;
    out.coverage.assign(static_cast<size_t>(width) * height, 0);

    // Rounded as in BlockHeight, so the last line ends at the image's bottom edge.
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t n = 0; n < lines_.size(); ++n) {
        const TextLine& line = lines_[n];
        if (line.end <= line.begin) continue;
        int x0 = 0;
        // In an image 200 wide, a line of 120 starts at 40 when centred and at 80 when
        // right-aligned.
        if (style.align == HorizontalAlign::Center) x0 = (width - line.width) / 2;
        else if (style.align == HorizontalAlign::Right) x0 = width - line.width;
        const int lineTop = static_cast<int>(n) * skip;
        ForEachRun(font, text.substr(line.begin, line.end - line.begin), [&](TTF_Font* runFont, std::string_view run) {
            if (run.empty()) return;
            scratch_.assign(run.data(), run.size());
            SDL_Surface* surface = TTF_RenderUTF8_Blended(runFont, scratch_.c_str(), white);
            if (!surface) return;
            // Runs in another font share the line's baseline.
            const int y0 = lineTop + TTF_FontAscent(font) - TTF_FontAscent(runFont);
            // With ascents of 30 for the main font and 26 for this run's, the run is drawn 4
            // pixels lower.
            BlendAlpha(surface, x0, y0, width, height, out.coverage);
            x0 += surface->w;
            SDL_FreeSurface(surface);
        });
    }
    return true;
}

}  // namespace engine

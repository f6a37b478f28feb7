/*
 * Breaks styled runs into paragraphs, words and lines, then places each piece on the screen.
 * LayoutText and FittingTextFactor both pass the runs through Paragraphs and then Lines, measuring
 * with the painter; the first turns the lines into positions, the second only tests whether they
 * fit. Pieces and paragraphs point into the caller's runs, so that vector must stay unchanged
 * until the layout is done. Y grows upwards, so the block is filled from its top down.
 */
#include "engine/uidraw/text_layout.h"

#include <algorithm>

namespace hc {

namespace {

// A piece of one run without spaces or line breaks; words are made of adjacent pieces.
struct Piece {
  std::string text;
  const StyledRun* run = nullptr;
  float width = 0.0f;
};

struct Word {
  std::vector<Piece> pieces;
  float width = 0.0f;
  float spaceBefore = 0.0f;  // the width of the spaces in front of it
};

// The text between two line breaks.
struct Paragraph {
  std::vector<Word> words;
  const StyledRun* run = nullptr;  // where it starts: an empty paragraph takes its height
};

struct Line {
  std::vector<Piece> pieces;
  std::vector<float> x;  // of each piece, from the line's start
  float width = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
  float height = 0.0f;

  void Grow(const TextMetrics& m) {
    ascent = std::max(ascent, m.ascent);
    descent = std::max(descent, m.descent);
    height = std::max(height, m.lineHeight);
  }
};

class Layout {
 public:
  Layout(float scale, Painter2D& painter) : scale_(scale), painter_(painter) {}

  // A run of size 14 at scale 2 gives 14 * 2 * 1.164 = 32.592 painter pixels.
  float PixelSize(const StyledRun& run) const { return run.size * scale_ * kPixelSizePerEm; }

  TextMetrics Measure(const std::string& text, const StyledRun& run) {
    return painter_.MeasureText(text, PixelSize(run), run.style);
  }

  // Needs at least one run, as the first paragraph points to it. The result always holds a
  // paragraph, and Lines makes at least one line of each, so callers can read the last line.
  std::vector<Paragraph> Paragraphs(const std::vector<StyledRun>& runs) {
    std::vector<Paragraph> paragraphs(1);
    paragraphs.front().run = &runs.front();
    Word word;
    float space = 0.0f;
    // The end of a run does not finish a word, so a style change inside a word leaves pieces that
    // wrap together. Repeated spaces find no pieces and add no empty word.
    auto finishWord = [&] {
      if (word.pieces.empty()) return;
      paragraphs.back().words.push_back(std::move(word));
      word = {};
    };
    for (const StyledRun& run : runs) {
      std::size_t i = 0;
      while (i < run.text.size()) {
        const char ch = run.text[i];
        if (ch == '\n') {
          finishWord();
          paragraphs.push_back({{}, &run});
          space = 0.0f;
          ++i;
        } else if (ch == ' ') {
          finishWord();
          space += Measure(" ", run).width;
          ++i;
        } else {
          std::size_t end = std::min(run.text.find_first_of(" \n", i), run.text.size());
          if (word.pieces.empty()) {
            word.spaceBefore = space;
            space = 0.0f;
          }
          Piece p{run.text.substr(i, end - i), &run, 0.0f};
          p.width = Measure(p.text, run).width;
          word.width += p.width;
          word.pieces.push_back(std::move(p));
          i = end;
        }
      }
    }
    finishWord();
    return paragraphs;
  }

  std::vector<Line> Lines(const std::vector<Paragraph>& paragraphs, float maxWidth) {
    std::vector<Line> lines;
    for (const Paragraph& paragraph : paragraphs) {
      lines.emplace_back();
      // Without pieces nothing else would give this line a height, and it would collapse to 0.
      if (paragraph.words.empty()) lines.back().Grow(Measure("", *paragraph.run));
      for (const Word& w : paragraph.words) {
        Line* line = &lines.back();
        // With a width of 100, a line of 60, a space of 5 and a word of 35 reach 100 and stay
        // together; a word of 36 wraps. An empty line takes a word of any width, so no blank line
        // comes before a long one.
        if (!line->pieces.empty() && line->width + w.spaceBefore + w.width > maxWidth + 0.01f) {
          lines.emplace_back();
          line = &lines.back();
        }
        // A word that opens a line loses the spaces in front of it, so lines start flush.
        float x = line->pieces.empty() ? 0.0f : line->width + w.spaceBefore;
        for (const Piece& p : w.pieces) {
          line->pieces.push_back(p);
          line->x.push_back(x);
          x += p.width;
          line->Grow(Measure("", *p.run));
        }
        line->width = x;
      }
    }
    return lines;
  }

 private:
  float scale_;
  Painter2D& painter_;
};

// Alignments count row by row from the top, left to right: value 5 is column 2 and row 1, so right
// and middle.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }

}  // namespace

float FittingTextFactor(const std::vector<StyledRun>& runs, const Rect& rect, float scale, float wanted,
                        Painter2D& painter) {
  constexpr float kStep = 0.05f;
  constexpr float kSlack = 0.5f;  // pixels: rounding of measured widths
  if (runs.empty()) return 1.0f;
  // A wanted factor of 1.12 tries 1.12, 1.07 and 1.02, then settles for 1. Each try wraps afresh,
  // because larger text breaks at other words.
  for (float factor = wanted; factor > 1.0f; factor -= kStep) {
    Layout layout(scale * factor, painter);
    std::vector<Line> lines = layout.Lines(layout.Paragraphs(runs), rect.width());
    float blockHeight = lines.back().ascent + lines.back().descent;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) blockHeight += lines[i].height;
    bool fits = blockHeight <= rect.height() + kSlack;
    for (const Line& line : lines) fits = fits && line.width <= rect.width() + kSlack;
    if (fits) return factor;
  }
  return 1.0f;
}

std::vector<PlacedRun> LayoutText(const std::vector<StyledRun>& runs, const Rect& rect,
                                  TextAlignment alignment, float scale, Painter2D& painter) {
  if (runs.empty()) return {};
  Layout layout(scale, painter);
  std::vector<Line> lines = layout.Lines(layout.Paragraphs(runs), rect.width());

  // The block reaches from the first line's top to the last line's lowest descender.
  float blockHeight = lines.back().ascent + lines.back().descent;
  // Three lines of height 18, with ascent 10 and descent 4, give 10 + 4 + 18 + 18 = 50.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) blockHeight += lines[i].height;
  float top = rect.max.y;
  if (Row(alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
  if (Row(alignment) == 2) top = rect.min.y + blockHeight;

  std::vector<PlacedRun> out;
  for (const Line& line : lines) {
    const float baseline = top - line.ascent;
    top -= line.height;
    float left = rect.min.x;
    if (Column(alignment) == 1) left = rect.center().x - line.width * 0.5f;
    if (Column(alignment) == 2) left = rect.max.x - line.width;
    for (std::size_t k = 0; k < line.pieces.size(); ++k) {
      const Piece& p = line.pieces[k];
      out.push_back({p.text,
                     {left + line.x[k], baseline},
                     layout.PixelSize(*p.run),
                     p.run->style,
                     p.run->color});
    }
  }
  return out;
}

}  // namespace hc

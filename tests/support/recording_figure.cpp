/*
 * Stands in for real figure files by noting what is drawn. Each drawing call adds to the list of
 * its kind and puts one letter in a common order string, so the sequence across kinds is kept. A
 * new document shares its canvas with the factory's latest pointer, so a test can read the calls
 * after the document is gone.
 */
#include "support/recording_figure.h"

namespace tarnivex::testing {

void RecordingCanvas::fillRect(const FigureRect& rect, Color color) {
  fills.push_back({rect, color});
  order += 'f';
}

void RecordingCanvas::strokeRect(const FigureRect& rect, Color color, double) {
  strokes.push_back({rect, color});
  order += 's';
}

void RecordingCanvas::polyline(std::span<const FigurePoint> points, Color color, double width) {
  lines.push_back({{points.begin(), points.end()}, color, width});
  order += 'l';
}

// Works out the box the text covers, as left, top, right, bottom. A text 40 wide and 10 high,
// centred both ways on (100, 50), has along -20 and across -5: the box is 80, 45, 120, 55, or 95,
// 30, 105, 70 when upright.
void RecordingCanvas::text(FigurePoint at, const FigureText& text) {
  const FigureExtent extent = textExtent(text.text, text.sizePoints);
  double along = 0;  // from the point to the start of the text, along it
  if (text.alignX == FigureAlignX::Center) along = -extent.width / 2;
  if (text.alignX == FigureAlignX::Right) along = -extent.width;
  double across = 0;  // from the point to the top of the text
  if (text.alignY == FigureAlignY::Middle) across = -extent.height / 2;
  if (text.alignY == FigureAlignY::Bottom) across = -extent.height;
  FigureRect box;
  if (text.upright) {
    // Reading upward: along runs up the page, the top of the text is on
    // its left.
    box = {at.x + across, at.y - along - extent.width, at.x + across + extent.height, at.y - along};
  } else {
    box = {at.x + along, at.y + across, at.x + along + extent.width, at.y + across + extent.height};
  }
  texts.push_back(
      {at, std::string(text.text), text.sizePoints, text.alignX, text.alignY, text.upright, box});
  order += 't';
}

FigureExtent RecordingCanvas::textExtent(std::string_view text, double sizePoints) {
  const double em = sizePoints * kFigureDotsPerPoint;
  double width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Only the first byte of a character adds width, so a two-byte letter counts once, at 0.6.
    if ((c & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    if (c >= '0' && c <= '9') {
      width += 0.636 * em;
    } else if (c == '.') {
      width += 0.318 * em;
    } else if (c == '-') {
      width += 0.838 * em;
    } else {
      width += 0.6 * em;
    }
  }
  return {width, 1.164 * em};
}

namespace {

class RecordingDocument final : public FigureDocument {
 public:
  explicit RecordingDocument(std::shared_ptr<RecordingCanvas> canvas)
      : canvas_(std::move(canvas)) {}
  FigureCanvas& canvas() override { return *canvas_; }
  std::vector<std::uint8_t> finish() override {
    std::string file;
    for (const FigureTextCall& t : canvas_->texts) file += t.text + "\n";
    return {file.begin(), file.end()};
  }

 private:
  std::shared_ptr<RecordingCanvas> canvas_;
};

}  // namespace

std::unique_ptr<FigureDocument> RecordingFigureFiles::newDocument(FigureFormat format, double,
                                                                  double) {
  // A refusal leaves the count, the latest canvas and its format as they were.
  if (refuse) return nullptr;
  ++made;
  // A fresh canvas for each document keeps their calls apart; an earlier one lives on while its
  // document does.
  latest = std::make_shared<RecordingCanvas>();
  latestFormat = format;
  return std::make_unique<RecordingDocument>(latest);
}

}  // namespace tarnivex::testing

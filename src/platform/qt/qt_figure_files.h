#pragma once

#include <cstdint>
#include <memory>

#include "platform/figure_canvas.h"
#include "platform/qt/qt_offscreen_application.h"

namespace tarnivex {

// Figures drawn with Qt's own painters, each on a buffer in memory: an SVG
// by Qt's SVG generator (texts as <text>, lines as paths), a PNG on an image
// of 300 pixels per inch, antialiased, and a PDF of one page of the
// figure's size by Qt's PDF writer (texts searchable, lines as paths; the
// fills and lines before the first text in a stream of the page's own,
// deflated fast, unless Qt's painter is asked to draw them or Qt's file is
// not of the form the stream is added to).
// Texts are in DejaVu Sans, or the system's sans-serif font without it.
// Where the process has no application object yet, the first one makes one
// on the offscreen platform: no display is opened.
class QtFigureFiles final : public FigureFiles {
 public:
  // How a PDF's fills and lines before its first text are written: in a
  // content stream of the figure's own, or by Qt's painter as the rest.
  enum class PdfLineWriting : std::uint8_t { OwnStream, QtPainter };
  explicit QtFigureFiles(PdfLineWriting pdfLines = PdfLineWriting::OwnStream);
  ~QtFigureFiles() override;
  QtFigureFiles(const QtFigureFiles&) = delete;
  QtFigureFiles& operator=(const QtFigureFiles&) = delete;

  std::unique_ptr<FigureDocument> newDocument(FigureFormat format, double widthCm,
                                              double heightCm) override;

 private:
  std::unique_ptr<QtOffscreenApplication> application_;
  PdfLineWriting pdfLines_;
  bool ownStreamTried_ = false;
};

}  // namespace tarnivex

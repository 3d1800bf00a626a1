#pragma once

#include <string_view>

#include "platform/color.h"
#include "platform/font_description.h"
#include "platform/geometry.h"

namespace tarnivex {

enum class PenStyle { Solid, Null };

// A pen draws lines and outlines. Width 0 and 1 both give one-pixel lines.
struct Pen {
  Color color = kBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Hollow };

// A brush fills the inside of rectangles.
struct Brush {
  Color color = kWhite;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum class TextAlign { Left, Right, Center };

// How text backgrounds are drawn: Opaque fills the cells behind the glyphs
// with the background colour, Transparent leaves them alone.
enum class BackgroundMode { Opaque, Transparent };

// Dots per inch of a device, horizontally and vertically.
struct Resolution {
  int x = 96;
  int y = 96;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

// A drawing context: draws at once on its device (a window's client area or a
// printer page) and keeps its own state: pen, brush, font, text and
// background colours, background mode, clip rectangle and current position.
// A new context starts with a black pen of width 1, a white solid brush, the
// device's default font, black text on an opaque white background, no clip
// beyond the device and the current position (0, 0).
class DrawContext {
 public:
  virtual ~DrawContext() = default;

  virtual void setPen(const Pen& pen) = 0;
  virtual void setBrush(const Brush& brush) = 0;
  virtual void setFont(const FontDescription& font) = 0;
  // Back to the device's default font.
  virtual void setDefaultFont() = 0;
  virtual void setTextColor(Color color) = 0;
  virtual void setBackgroundColor(Color color) = 0;
  virtual void setBackgroundMode(BackgroundMode mode) = 0;

  // Fills the inside of r with the brush and outlines it with the pen; the
  // outline lies on the columns left and right - 1 and the rows top and
  // bottom - 1.
  virtual void rectangle(const Rect& r) = 0;
  // Moves the current position without drawing.
  virtual void moveTo(Point p) = 0;
  // A line with the pen from the current position to p; p itself is not
  // drawn. p becomes the current position.
  virtual void lineTo(Point p) = 0;
  // Text on one line at the top of r (vertically centred when
  // verticalCenter), aligned as asked and clipped to r. In opaque mode the
  // cells behind the text (the text's width, one line high) are filled with
  // the background colour first.
  virtual void drawText(const Rect& r, std::string_view text, TextAlign align,
                        bool verticalCenter = false) = 0;
  // Text with its top left corner at p, with the background as in drawText.
  virtual void textOut(Point p, std::string_view text) = 0;
  // As textOut, for a text that is UTF-8 rather than 8-bit (a file name as
  // displayed_name.h makes it, say).
  virtual void textOutUtf8(Point p, std::string_view text) = 0;
  // Width and height of text in the current font.
  virtual Size textExtent(std::string_view text) = 0;
  // Narrows the clip to its intersection with r.
  virtual void intersectClip(const Rect& r) = 0;
  // Inverts every colour bit of the pixels of r (within the clip); inverting
  // the same rectangle twice restores it.
  virtual void invertRect(const Rect& r) = 0;

  virtual Resolution resolution() const = 0;
  // The drawable size of the device in pixels (client area, printable page).
  virtual Size deviceSize() const = 0;
};

// A printer context: a drawing context on the pages of one print job.
class PrinterContext : public DrawContext {
 public:
  // Starts the job under the given document name. Drawing goes to page 1.
  virtual bool startDocument(std::string_view documentName) = 0;
  // Ends the current page; drawing after it goes to a new page.
  virtual bool endPage() = 0;
  // Ends the job and hands it to the printing system.
  virtual bool endDocument() = 0;
};

}  // namespace tarnivex

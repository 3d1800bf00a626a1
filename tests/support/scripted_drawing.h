#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "platform/print_dialog.h"

namespace tarnivex::testing {

enum class DrawOp {
  Rectangle,
  MoveTo,
  LineTo,
  DrawText,
  TextOut,
  IntersectClip,
  InvertRect,
  StartDocument,
  EndPage,
  EndDocument,
};

// One recorded drawing call with the state of its context at that moment.
struct DrawCall {
  int context = 0;  // which context drew it, counted from 1 per log
  DrawOp op = DrawOp::Rectangle;
  Rect rect;          // Rectangle, DrawText, IntersectClip, InvertRect
  Point from;         // LineTo: the current position before the call
  Point point;        // MoveTo, LineTo: the target; TextOut: the position
  std::string text;   // DrawText, TextOut, StartDocument
  bool utf8 = false;  // TextOut: the text was handed over as UTF-8 (textOutUtf8)
  TextAlign align = TextAlign::Left;
  bool verticalCenter = false;
  Pen pen;
  Brush brush;
  std::optional<FontDescription> font;
  Color textColor = kBlack;
  Color backgroundColor = kWhite;
  BackgroundMode backgroundMode = BackgroundMode::Opaque;
  std::optional<Rect> clip;  // the context's clip; nullopt: the whole device
};

// The calls of every context of one device, in order.
struct DrawLog {
  std::vector<DrawCall> calls;
  int contextsCreated = 0;
  int contextsAlive = 0;

  std::vector<DrawCall> ofOp(DrawOp op) const;
  std::vector<DrawCall> ofContext(int context) const;
  void clear() { calls.clear(); }
};

// A drawing context that records what it is asked to draw. Text is measured
// as 8 pixels per character and 16 pixels per line.
class ScriptedDrawContext : public PrinterContext {
 public:
  ScriptedDrawContext(DrawLog& log, Size deviceSize, Resolution resolution);
  ~ScriptedDrawContext() override;
  ScriptedDrawContext(const ScriptedDrawContext&) = delete;
  ScriptedDrawContext& operator=(const ScriptedDrawContext&) = delete;

  void setPen(const Pen& pen) override { pen_ = pen; }
  void setBrush(const Brush& brush) override { brush_ = brush; }
  void setFont(const FontDescription& font) override { font_ = font; }
  void setDefaultFont() override { font_.reset(); }
  void setTextColor(Color color) override { textColor_ = color; }
  void setBackgroundColor(Color color) override { backgroundColor_ = color; }
  void setBackgroundMode(BackgroundMode mode) override { backgroundMode_ = mode; }
  void rectangle(const Rect& r) override;
  void moveTo(Point p) override;
  void lineTo(Point p) override;
  void drawText(const Rect& r, std::string_view text, TextAlign align,
                bool verticalCenter) override;
  void textOut(Point p, std::string_view text) override;
  void textOutUtf8(Point p, std::string_view text) override;
  Size textExtent(std::string_view text) override;
  void intersectClip(const Rect& r) override;
  void invertRect(const Rect& r) override;
  Resolution resolution() const override { return resolution_; }
  Size deviceSize() const override { return size_; }
  bool startDocument(std::string_view documentName) override;
  bool endPage() override;
  bool endDocument() override;

  int id() const { return id_; }
  Point position() const { return position_; }
  // The job step (StartDocument, EndPage or EndDocument) that is to fail, as
  // a printing system that refuses the job or cannot write it.
  void failAt(DrawOp op) { failAt_ = op; }
  const std::optional<Rect>& clip() const { return clip_; }
  const DrawLog& log() const { return log_; }

 private:
  DrawCall call(DrawOp op) const;
  // Logs a move or line from the current position to p, which becomes the
  // current position.
  void penTo(DrawOp op, Point p);

  DrawLog& log_;
  int id_;
  Size size_;
  Resolution resolution_;
  Pen pen_;
  Brush brush_;
  std::optional<FontDescription> font_;
  Color textColor_ = kBlack;
  Color backgroundColor_ = kWhite;
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  std::optional<Rect> clip_;
  Point position_;
  std::optional<DrawOp> failAt_;
};

// A PDF document in memory as a PDF engine makes one: the page is drawn on
// a recording context, and the document's bytes exist once its job has
// ended: a header, a line saying how many drawing calls the page holds, and
// the end mark.
class ScriptedPdfDocument final : public PdfDocument {
 public:
  ScriptedPdfDocument(DrawLog& log, Size page, Resolution resolution)
      : context_(log, page, resolution) {}
  PrinterContext& context() override { return context_; }
  ScriptedDrawContext& scripted() { return context_; }
  std::vector<std::uint8_t> bytes() const override;

 private:
  class Page final : public ScriptedDrawContext {
   public:
    using ScriptedDrawContext::ScriptedDrawContext;
    bool startDocument(std::string_view name) override;
    bool endDocument() override;
    bool ended = false;
    std::size_t firstCall = 0;
  };
  Page context_;
};

}  // namespace tarnivex::testing

/*
 * Records drawing calls instead of drawing them. Each operation copies the context's current pen,
 * brush, font, colours and clip into a DrawCall, adds its own arguments and appends it to a log
 * that several contexts can share. The contexts hold the log by reference, so it must outlive
 * them. The PDF document wraps one such context and derives its bytes from the calls logged since
 * its job started.
 */
#include "support/scripted_drawing.h"

namespace tarnivex::testing {
namespace {

template <class Keep>
std::vector<DrawCall> callsWhere(const std::vector<DrawCall>& calls, Keep keep) {
  std::vector<DrawCall> found;
  for (const DrawCall& c : calls) {
    if (keep(c)) {
      found.push_back(c);
    }
  }
  return found;
}

}  // namespace

std::vector<DrawCall> DrawLog::ofOp(DrawOp op) const {
  return callsWhere(calls, [op](const DrawCall& c) { return c.op == op; });
}

std::vector<DrawCall> DrawLog::ofContext(int context) const {
  return callsWhere(calls, [context](const DrawCall& c) { return c.context == context; });
}

// The raised creation count becomes the id, so the first context of a log is 1 and the next 2.
// DrawLog::clear leaves the count alone, so ids are not reused after it.
ScriptedDrawContext::ScriptedDrawContext(DrawLog& log, Size deviceSize, Resolution resolution)
    : log_(log), id_(++log.contextsCreated), size_(deviceSize), resolution_(resolution) {
  ++log_.contextsAlive;
}

ScriptedDrawContext::~ScriptedDrawContext() { --log_.contextsAlive; }

// Takes the snapshot at the time of the call; later changes of pen or clip do not alter entries
// already logged.
DrawCall ScriptedDrawContext::call(DrawOp op) const {
  DrawCall c;
  c.context = id_;
  c.op = op;
  c.pen = pen_;
  c.brush = brush_;
  c.font = font_;
  c.textColor = textColor_;
  c.backgroundColor = backgroundColor_;
  c.backgroundMode = backgroundMode_;
  c.clip = clip_;
  return c;
}

void ScriptedDrawContext::rectangle(const Rect& r) {
  DrawCall c = call(DrawOp::Rectangle);
  c.rect = r;
  log_.calls.push_back(c);
}

// The old position is saved before it is overwritten: after moveTo (10, 5), lineTo (20, 5) logs
// from (10, 5) to (20, 5).
void ScriptedDrawContext::penTo(DrawOp op, Point p) {
  DrawCall c = call(op);
  c.from = position_;
  c.point = p;
  position_ = p;
  log_.calls.push_back(c);
}

void ScriptedDrawContext::moveTo(Point p) { penTo(DrawOp::MoveTo, p); }

void ScriptedDrawContext::lineTo(Point p) { penTo(DrawOp::LineTo, p); }

void ScriptedDrawContext::drawText(const Rect& r, std::string_view text, TextAlign align,
                                   bool verticalCenter) {
  DrawCall c = call(DrawOp::DrawText);
  c.rect = r;
  c.text = std::string(text);
  c.align = align;
  c.verticalCenter = verticalCenter;
  log_.calls.push_back(c);
}

void ScriptedDrawContext::textOut(Point p, std::string_view text) {
  DrawCall c = call(DrawOp::TextOut);
  c.point = p;
  c.text = std::string(text);
  log_.calls.push_back(c);
}

void ScriptedDrawContext::textOutUtf8(Point p, std::string_view text) {
  DrawCall c = call(DrawOp::TextOut);
  c.point = p;
  c.text = std::string(text);
  c.utf8 = true;
  log_.calls.push_back(c);
}

Size ScriptedDrawContext::textExtent(std::string_view text) {
  // Depends only on the length in bytes, not on the font: "abc" measures 24 by 16.
  return {static_cast<int>(text.size()) * 8, 16};
}

void ScriptedDrawContext::intersectClip(const Rect& r) {
  // Narrowed before the snapshot, so the logged clip is already the resulting one while rect keeps
  // the rectangle asked for. The first call has no clip to intersect and takes r as it is.
  clip_ = clip_ ? clip_->intersected(r) : r;
  DrawCall c = call(DrawOp::IntersectClip);
  c.rect = r;
  log_.calls.push_back(c);
}

void ScriptedDrawContext::invertRect(const Rect& r) {
  DrawCall c = call(DrawOp::InvertRect);
  c.rect = r;
  log_.calls.push_back(c);
}

bool ScriptedDrawContext::startDocument(std::string_view documentName) {
  DrawCall c = call(DrawOp::StartDocument);
  c.text = std::string(documentName);
  log_.calls.push_back(c);
  // The step is logged even when it is set to fail. With failAt_ unset the comparison is true, so
  // the step succeeds.
  return failAt_ != DrawOp::StartDocument;
}

bool ScriptedDrawContext::endPage() {
  log_.calls.push_back(call(DrawOp::EndPage));
  return failAt_ != DrawOp::EndPage;
}

bool ScriptedDrawContext::endDocument() {
  log_.calls.push_back(call(DrawOp::EndDocument));
  return failAt_ != DrawOp::EndDocument;
}

bool ScriptedPdfDocument::Page::startDocument(std::string_view name) {
  // Taken before the base class logs StartDocument, so that call is counted too.
  firstCall = log().calls.size();
  ended = false;
  return ScriptedDrawContext::startDocument(name);
}

bool ScriptedPdfDocument::Page::endDocument() {
  // A job whose last step fails stays not ended, and bytes then returns nothing.
  ended = ScriptedDrawContext::endDocument();
  return ended;
}

std::vector<std::uint8_t> ScriptedPdfDocument::bytes() const {
  if (!context_.ended) return {};
  // A job of StartDocument, one rectangle, EndPage and EndDocument reports 4 calls. The
  // subtraction relies on the log not having been cleared since startDocument.
  const std::string text = "%PDF-1.4\n% a page of " +
                           std::to_string(context_.log().calls.size() - context_.firstCall) +
                           " drawing calls\n%%EOF\n";
  return {text.begin(), text.end()};
}

}  // namespace tarnivex::testing

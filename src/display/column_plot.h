#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_context.h"
#include "platform/geometry.h"

namespace tarnivex {

// A straight line y = slope * x + intercept, drawn from x = fromX to toX.
struct PlotLine {
  double slope = 0;
  double intercept = 0;
  double fromX = 0;
  double toX = 0;
  friend bool operator==(const PlotLine&, const PlotLine&) = default;
};

// What a column plot shows in a pane of a given size, in pixels: equal
// pictures look the same, so a picture that did not change needs no
// repaint.
struct PlotPicture {
  Rect frame;
  // One vertical stroke per pixel column that holds points: x, and the top
  // and bottom rows the points of that column reach.
  struct Stroke {
    int x;
    int top;
    int bottom;
    friend bool operator==(const Stroke&, const Stroke&) = default;
  };
  std::vector<Stroke> strokes;
  std::optional<std::pair<Point, Point>> line;  // the line, clipped to the frame
  std::vector<int> marks;                       // x of the window's ends
  std::optional<int> zeroRow;                   // y = 0 inside the frame
  std::string title;
  std::string xFrom, xTo, yFrom, yTo;  // the axis limits as texts
  std::string xName;
  friend bool operator==(const PlotPicture&, const PlotPicture&) = default;
};

// A scatter plot of many points that costs the same to draw whatever their
// number: the points are kept per pixel column as the lowest and highest y
// of that column, so that a new point costs a constant and a picture the
// width of the pane. The x axis runs from 0 to a round value above the
// largest x; the y axis from round values below and above the points (and
// 0). When a point lies beyond the x axis, the axis grows to the next round
// value and the columns are sorted again from the points kept (which
// happens a few times as the points grow by orders of magnitude).
class ColumnPlot {
 public:
  // unitX and unitY: the units of the axis texts ("s^-1/2", "A").
  ColumnPlot(std::string title, std::string xName, std::string unitX, std::string unitY);

  void clear();
  void add(double x, double y);
  void setLine(std::optional<PlotLine> line) { line_ = line; }
  // Where the window of the analysis begins and ends, in x.
  void setMarks(std::vector<double> marks) { marks_ = std::move(marks); }
  std::size_t size() const { return points_.size(); }

  // The picture for a pane of that size (O(pane width)).
  PlotPicture picture(Size pane);
  static void draw(const PlotPicture& picture, DrawContext& dc);

 private:
  struct Column {
    double low;
    double high;
  };
  void sortIntoColumns();
  void place(double x, double y);

  std::string title_;
  std::string xName_;
  std::string unitX_;
  std::string unitY_;
  std::vector<std::pair<double, double>> points_;
  std::vector<std::optional<Column>> columns_;
  double xMax_ = 0;  // the x axis runs from 0 to xMax_
  double yLow_ = 0;
  double yHigh_ = 0;
  std::optional<PlotLine> line_;
  std::vector<double> marks_;
};

// The smallest of 1, 2 and 5 times a power of ten at or above a positive
// value.
double roundAbove(double value);

}  // namespace tarnivex

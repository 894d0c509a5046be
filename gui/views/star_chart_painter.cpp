/*
 * Paints a sky chart onto a canvas from back to front, so that later items cover earlier ones:
 * white page, horizon ellipse, grid, Sun, Moon, letters, stars and planets. Positions go through
 * ProjectToChart, and where it gives no point nothing is drawn. Each body that is drawn also adds
 * a hit with its pixel position and index, from which the window later finds what lies under the
 * mouse. Grid lines and letters leave no hits.
 */
#include "gui/views/star_chart_painter.h"

#include <QPoint>
#include <QString>

#include <cstdlib>
#include <optional>

#include "core/astro/math_util.h"
#include "core/astro/text_forms.h"

namespace views {

namespace {

using platform::Rgb;
using starchart::Pixel;

constexpr platform::Colour kBlack = Rgb(0, 0, 0);
constexpr platform::Colour kWhite = Rgb(255, 255, 255);
constexpr platform::Colour kMoonLit = Rgb(192, 192, 192);
// Where the letters "N" and "S" stand: left of the centre line, and the
// top margin.
constexpr int kLetterOffsetX = 15;
constexpr int kLetterTop = 4;
// Grid steps: hours of right ascension and degrees of declination.
constexpr int kGridDecStep = 10;
constexpr int kDecLabelLift = 4;
constexpr int kDecLabelWidth = 3;

// Lines joining the projected points of one grid line; a point below the
// horizon or a jump longer than maxJump starts the line anew.
class GridLine {
 public:
  // maxJump is in pixels and is tested on each axis by itself: with 50, a step of 40 across and 45
  // down is joined, one of 10 across and 51 down is not.
  GridLine(platform::Canvas& dc, int maxJump) : dc_(dc), maxJump_(maxJump) {}
  void Add(const std::optional<Pixel>& p) {
    if (!p) {
      haveLast_ = false;
      return;
    }
    if (haveLast_ && std::abs(p->x - last_.x) <= maxJump_ && std::abs(p->y - last_.y) <= maxJump_) {
      dc_.LineTo(p->x, p->y);
    } else {
      dc_.MoveTo(p->x, p->y);
    }
    last_ = *p;
    haveLast_ = true;
  }

 private:
  platform::Canvas& dc_;
  int maxJump_;
  Pixel last_;
  bool haveLast_ = false;
};

void DrawGrid(platform::Canvas& dc, const StarChartPicture& p) {
  const starchart::ChartLayout& l = p.layout;
  const starchart::SkyChart& chart = *p.chart;
  // Kept so that the caller's black pen is back for the Sun's outline, which is drawn next.
  const platform::Pen oldPen = dc.SelectPen(platform::SolidPen(p.gridColour, 0));
  dc.SetTextColor(p.gridColour);
  dc.SetBkMode(platform::TRANSPARENT);
  for (int ra = 0; ra <= 24; ++ra) {
    GridLine line(dc, l.maxJump);
    for (int dec = -90; dec <= 90; dec += kGridDecStep) {
      line.Add(starchart::ProjectToChart(l, chart, ra, dec));
    }
    // Hours 0 and 24 are the same meridian, so the labels start at 1 and that line is marked 24
    // only.
    if (ra >= 1) {
      if (const auto at = starchart::ProjectToChart(l, chart, ra, 0)) {
        dc.TextOut(at->x, at->y, QString::number(ra));
      }
    }
  }
  // Each parallel runs on to hour 24, which closes the circle back to hour 0.
  for (int dec = -90; dec <= 90; dec += kGridDecStep) {
    GridLine line(dc, l.maxJump);
    for (int ra = 0; ra <= 24; ++ra) {
      const auto at = starchart::ProjectToChart(l, chart, ra, dec);
      line.Add(at);
      if (at && (ra == 12 || ra == 24)) {
        dc.TextOut(at->x, at->y - kDecLabelLift,
                   QString::fromStdString(astro::IntToText(dec, kDecLabelWidth)));
      }
    }
  }
  dc.SelectPen(oldPen);
}

void Disk(platform::Canvas& dc, Pixel c, int radius) {
  dc.Ellipse(c.x - radius, c.y - radius, c.x + radius, c.y + radius);
}

// Draws a star or planet with the pen and brush already selected. The hit stores the projected
// centre, so picking does not depend on the disk's size.
void DrawObject(platform::Canvas& dc, const StarChartPicture& p, double ra, double dec,
                double magnitude, int index, std::vector<starchart::Hit>& hits) {
  const auto at = starchart::ProjectToChart(p.layout, *p.chart, ra, dec);
  if (!at) return;
  const starchart::DiskBox b = starchart::StarDisk(p.layout, *at, magnitude);
  dc.Ellipse(b.left, b.top, b.right, b.bottom);
  hits.push_back({at->x, at->y, index});
}

}  // namespace

// p.chart and p.catalogue must be set, as both are dereferenced without a test. On return the text
// alignment is as before, while pen, brush and text colour are those of the last items drawn.
void DrawStarChart(platform::Canvas& dc, const StarChartPicture& p,
                   std::vector<starchart::Hit>& hits) {
  const starchart::ChartLayout& l = p.layout;
  const starchart::SkyChart& chart = *p.chart;
  const platform::Colour sky = p.inverted ? kWhite : kBlack;
  const platform::Colour ink = p.inverted ? kBlack : kWhite;
  const int height = dc.Height();

  dc.FillRect(QRect(0, 0, dc.Width(), height), platform::SolidBrush(kWhite));
  dc.SelectPen(platform::SolidPen(kBlack, 0));
  dc.SelectBrush(platform::SolidBrush(sky));
  // The half-axes are 90 times the layout's factor for each axis, cut to whole pixels: 3.55 gives
  // 319.5 and so 319.
  const int rx = astro::TruncToInt<int>(90.0 * l.sx);
  const int ry = astro::TruncToInt<int>(90.0 * l.sy);
  dc.Ellipse(l.cx - rx, l.cy - ry, l.cx + rx, l.cy + ry);

  hits.clear();
  if (p.grid) DrawGrid(dc, p);

  const astro::SkyObject& sun = chart.objects[0];
  if (const auto at =
          starchart::ProjectToChart(l, chart, sun.rightAscensionHours, sun.declinationDeg)) {
    dc.SelectBrush(platform::SolidBrush(kSunColour));
    Disk(dc, *at, starchart::SunRadiusPixels(l, chart));
    hits.push_back({at->x, at->y, starchart::kSunIndex});
  }

  dc.SelectPen(platform::SolidPen(ink, 0));
  const astro::SkyObject& moon = chart.objects[1];
  if (const auto at =
          starchart::ProjectToChart(l, chart, moon.rightAscensionHours, moon.declinationDeg)) {
    const int radius = starchart::MoonRadiusPixels(l, chart, p.moonEarthRadii);
    // The whole disk goes down in the sky colour first, so that the unlit part hides the grid
    // behind it; the lit polygon then lies on top.
    dc.SelectBrush(platform::SolidBrush(sky));
    Disk(dc, *at, radius);
    const std::vector<Pixel> lit = starchart::LitMoonPolygon(l, chart, *at, radius);
    std::vector<QPoint> points;
    points.reserve(lit.size());
    for (const Pixel& q : lit) points.emplace_back(q.x, q.y);
    dc.SelectBrush(platform::SolidBrush(kMoonLit));
    dc.Polygon(points);
    hits.push_back({at->x, at->y, starchart::kMoonIndex});
  }

  dc.SetTextColor(kBlack);
  dc.SetBkMode(platform::TRANSPARENT);
  const unsigned oldAlign = dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const int letterX = l.halfW + kLetterOffsetX;
  dc.TextOut(letterX, kLetterTop, l.northDown ? QStringLiteral("S") : QStringLiteral("N"));
  // The lower letter stands on the horizon circle's lowest point, inside
  // the sky: in the sky's ink.
  dc.SetTextColor(ink);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_BOTTOM);
  dc.TextOut(letterX, height - p.statusHeight,
             l.northDown ? QStringLiteral("N") : QStringLiteral("S"));
  dc.SetTextAlign(oldAlign);

  dc.SelectBrush(platform::SolidBrush(ink));
  for (const starchart::ChartStar& s : starchart::StarsOfDate(chart, *p.catalogue)) {
    DrawObject(dc, p, s.raHours, s.decDeg, s.magnitude, s.index, hits);
  }
  for (int k = 1; k <= astro::kPlanetCount; ++k) {
    // Objects 0 and 1 are the Sun and the Moon, so planet k sits at k + 1: planet 1 is object 2.
    const astro::SkyObject& o = chart.objects[static_cast<std::size_t>(k + 1)];
    DrawObject(dc, p, o.rightAscensionHours, o.declinationDeg, o.magnitude,
               starchart::PlanetIndex(k), hits);
  }
}

}  // namespace views

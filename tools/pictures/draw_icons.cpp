// The application icon: a teal tile with two bowed stalks of ripe grain, the
// motif of the default skin. Every shape is a QPainterPath in a 256-unit box,
// so the same list paints the PNGs at any size and writes the SVG.
#include "draw_icons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QTransform>
#include <cmath>
#include <vector>

namespace {

const char* kId = "org.langhe.Langhe";

struct Shape {
    Shape(QPainterPath p, QColor c, QColor end = {}, double from = 0, double to = 0)
        : path(std::move(p)), colour(c), gradientEnd(end), gradientFrom(from), gradientTo(to) {}
    QPainterPath path;
    QColor colour;
    // A vertical gradient to gradientEnd when it is valid.
    QColor gradientEnd;
    double gradientFrom, gradientTo;
};

void addGrain(std::vector<Shape>& shapes, QPointF base, double height, double lean, QColor c) {
    const QPointF top = base + QPointF(lean * height * 0.45, -height);
    const QPointF ctrl = base + QPointF(lean * height * 0.05, -height * 0.7);
    QPainterPath stem;
    stem.moveTo(base);
    stem.quadTo(ctrl, top);
    QPainterPathStroker stroker;
    stroker.setWidth(7);
    stroker.setCapStyle(Qt::RoundCap);
    shapes.push_back(Shape{stroker.createStroke(stem), c});
    // The head bends over in the direction of the lean.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const QPointF centre = top + QPointF(lean * 62 * t + 8 * std::sin(t * 3), 72 * t * t + 6);
        QPainterPath seed;
        seed.addEllipse(QRectF(-7.5, -15.5, 15, 31));
        QTransform tr;
        tr.translate(centre.x(), centre.y());
        tr.rotate(lean * 35 + (i % 2 ? 28 : -28));
        shapes.push_back(Shape{tr.map(seed), c});
    }
    for (int k = 0; k < 2; ++k) {
        const QPointF from = base + QPointF(lean * 10, -height * (0.3 + 0.18 * k));
        const double dir = k ? -1 : 1;
        QPainterPath leaf;
        leaf.moveTo(from);
        leaf.quadTo(from + QPointF(dir * 30, -34), from + QPointF(dir * 64, -18));
        leaf.quadTo(from + QPointF(dir * 28, -8), from);
        shapes.push_back(Shape{leaf, c});
    }
}

std::vector<Shape> iconShapes() {
    std::vector<Shape> shapes;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 52, 52);
    shapes.push_back(Shape{tile, QColor(120, 200, 200), QColor(30, 120, 140), 8, 248});
    addGrain(shapes, QPointF(98, 226), 150, 0.55, QColor(255, 220, 120));
    addGrain(shapes, QPointF(140, 226), 126, 0.75, QColor(255, 240, 190));
    return shapes;
}

QString number(double v) {
    return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

QString svgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString xy = number(e.x) + " " + number(e.y);
        if (e.isMoveTo()) {
            d += "M" + xy;
        } else if (e.isLineTo()) {
            d += "L" + xy;
        } else if (e.isCurveTo()) {
            const auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += "C" + xy + " " + number(c2.x) + " " + number(c2.y) + " " + number(end.x) + " " +
                 number(end.y);
            i += 2;
        }
    }
    return d + "Z";
}

QString svgColour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

bool writeSvg(const QString& file, const std::vector<Shape>& shapes) {
    QString svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    int gradients = 0;
    for (const Shape& s : shapes) {
        QString fill = svgColour(s.colour);
        if (s.gradientEnd.isValid()) {
            const QString id = QStringLiteral("g%1").arg(gradients++);
            svg += "<defs><linearGradient id=\"" + id +
                   "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + number(s.gradientFrom) +
                   "\" x2=\"0\" y2=\"" + number(s.gradientTo) +
                   "\"><stop offset=\"0\" stop-color=\"" + svgColour(s.colour) +
                   "\"/><stop offset=\"1\" stop-color=\"" + svgColour(s.gradientEnd) +
                   "\"/></linearGradient></defs>\n";
            fill = "url(#" + id + ")";
        }
        const char* rule = s.path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd";
        svg += "<path fill=\"" + fill + "\" fill-rule=\"" + rule + "\" d=\"" + svgPath(s.path) +
               "\"/>\n";
    }
    svg += "</svg>\n";
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(svg.toUtf8()) > 0;
}

QImage paint(const std::vector<Shape>& shapes, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(Qt::NoPen);
    for (const Shape& s : shapes) {
        if (s.gradientEnd.isValid()) {
            QLinearGradient g(0, s.gradientFrom, 0, s.gradientTo);
            g.setColorAt(0, s.colour);
            g.setColorAt(1, s.gradientEnd);
            p.setBrush(g);
        } else {
            p.setBrush(s.colour);
        }
        p.drawPath(s.path);
    }
    p.end();
    return img;
}

}  // namespace

bool drawApplicationIcons(const QString& themeFolder) {
    const std::vector<Shape> shapes = iconShapes();
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(themeFolder).arg(size);
        ok &= QDir().mkpath(dir);
        ok &= paint(shapes, size).save(dir + "/" + kId + ".png");
    }
    const QString scalable = themeFolder + "/hicolor/scalable/apps";
    ok &= QDir().mkpath(scalable);
    ok &= writeSvg(scalable + "/" + kId + ".svg", shapes);
    return ok;
}

// Draws every picture of data/pictures/ with QPainter: the default skin, the
// carousel placeholder, the toolbar icons, the title-bar buttons and the small
// status pictures. Shapes only (no fonts), fixed seeds, so the output is the
// same on every run; the small ones also at twice the size (name@2x.png) for
// high-resolution screens. With a second folder it draws the application icon
// into that icon theme (draw_icons.cpp).
// Usage: langhe-draw-pictures <picture folder> [<icon theme folder>]
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>

#include "draw_icons.h"
#include "picture_kit.h"

using namespace pictures;

namespace {

// Small deterministic generator for the scattered motifs of the skin.
struct Lcg {
    quint32 s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

// One stalk of ripe grain: a curved stem with seeds along its bowed head.
void drawGrain(QPainter& p, QPointF base, double height, double lean, QColor colour) {
    QPainterPath stem;
    const QPointF top = base + QPointF(lean * height * 0.45, -height);
    const QPointF ctrl = base + QPointF(lean * height * 0.05, -height * 0.7);
    stem.moveTo(base);
    stem.quadTo(ctrl, top);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    // The head bends over in the direction of the lean.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const QPointF c = top + QPointF(lean * 22 * t + 3 * std::sin(t * 3), 26 * t * t + 2);
        p.save();
        p.translate(c);
        p.rotate(lean * 35 + (i % 2 ? 28 : -28));
        p.drawEllipse(QRectF(-2.6, -5.5, 5.2, 11));
        p.restore();
    }
    // Two leaves.
    for (int k = 0; k < 2; ++k) {
        const QPointF from = base + QPointF(lean * 4, -height * (0.3 + 0.18 * k));
        QPainterPath leaf;
        const double dir = k ? -1 : 1;
        leaf.moveTo(from);
        leaf.quadTo(from + QPointF(dir * 20, -18), from + QPointF(dir * 42, -8));
        leaf.quadTo(from + QPointF(dir * 18, -6), from);
        p.drawPath(leaf);
    }
}

void drawDefaultSkin() {
    const int w = 800, h = 633;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(32, 118, 140));
    sky.setColorAt(0.22, QColor(64, 160, 160));
    sky.setColorAt(0.6, QColor(150, 206, 180));
    sky.setColorAt(1.0, QColor(236, 226, 170));
    p.fillRect(img.rect(), sky);
    // A low warm sun behind the field.
    QRadialGradient sun(QPointF(640, 170), 260);
    sun.setColorAt(0.0, QColor(255, 244, 200, 200));
    sun.setColorAt(0.25, QColor(255, 236, 180, 90));
    sun.setColorAt(1.0, QColor(255, 236, 180, 0));
    p.fillRect(img.rect(), sun);
    // Soft hills.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        const double y0 = 430 + layer * 55;
        hill.moveTo(0, h);
        hill.lineTo(0, y0);
        for (int x = 0; x <= w; x += 10) {
            const double y = y0 + 28 * std::sin(x / (140.0 + 40 * layer) + layer * 1.7) +
                             12 * std::sin(x / 53.0 + layer);
            hill.lineTo(x, y);
        }
        hill.lineTo(w, h);
        hill.closeSubpath();
        QColor c = layer == 0   ? QColor(120, 180, 120, 120)
                   : layer == 1 ? QColor(170, 190, 100, 140)
                                : QColor(214, 190, 96, 170);
        p.fillPath(hill, c);
    }
    // A field of grain along the bottom edge.
    Lcg rnd{20141};
    for (int i = 0; i < 70; ++i) {
        const double x = rnd.next() * w;
        const double height = 90 + rnd.next() * 120;
        const double lean = 0.4 + rnd.next() * 0.8;
        const int shade = int(rnd.next() * 50);
        drawGrain(p, QPointF(x, h + 10), height, lean,
                  QColor(196 - shade, 150 - shade / 2, 60, 200));
    }
    // Faint floating seeds in the sky.
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.next() * w, y = 120 + rnd.next() * 260;
        const double r = 1.5 + rnd.next() * 3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 240, 60 + int(rnd.next() * 80)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.end();
    save(img, "default_skin.jpg", 88);
}

void drawPlaceholder() {
    const int w = 240, h = 168;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(214, 214, 214));
    g.setColorAt(1, QColor(176, 176, 176));
    p.fillRect(img.rect(), g);
    // Tile grout lines.
    p.setPen(QPen(QColor(196, 196, 196), 1));
    for (int x = 0; x < w; x += 24) p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 24) p.drawLine(0, y, w, y);
    // The "no" sign: a ring with a bar across it.
    const QPointF c(w / 2.0, h / 2.0);
    p.setPen(QPen(QColor(120, 120, 120), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 46, 46);
    p.drawLine(c + QPointF(-32, -32), c + QPointF(32, 32));
    p.end();
    save(img, "skin_placeholder.jpg", 90);
}

const QColor kWhite(255, 255, 255);
const QColor kAccent(255, 190, 70);
const QColor kRose(240, 96, 110);

// Title-bar buttons: white glyphs, 30 x 24; the frame paints their hover plate.
void drawTitleButtons() {
    auto glyph = [](const QString& name, const std::function<void(QPainter&)>& f) {
        QImage img = blank(30, 24);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kWhite, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        f(p);
        p.end();
        save(img, name);
    };
    glyph("title_close.png", [](QPainter& p) {
        p.drawLine(QPointF(10, 7), QPointF(20, 17));
        p.drawLine(QPointF(20, 7), QPointF(10, 17));
    });
    glyph("title_minimise.png", [](QPainter& p) { p.drawLine(QPointF(10, 13), QPointF(20, 13)); });
    glyph("title_menu.png", [](QPainter& p) {
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(10, 8 + i * 4), QPointF(20, 8 + i * 4));
    });
    glyph("title_skin.png", [](QPainter& p) {
        // A shirt outline stands for "change clothes".
        QPainterPath shirt;
        shirt.moveTo(12, 6);
        shirt.lineTo(8, 9);
        shirt.lineTo(10, 12);
        shirt.lineTo(11.5, 11);
        shirt.lineTo(11.5, 18);
        shirt.lineTo(18.5, 18);
        shirt.lineTo(18.5, 11);
        shirt.lineTo(20, 12);
        shirt.lineTo(22, 9);
        shirt.lineTo(18, 6);
        shirt.quadTo(15, 9, 12, 6);
        p.drawPath(shirt);
    });
}

void drawStatusPictures() {
    {
        QImage img = blank(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(46, 160, 80));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(kWhite, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.5)});
        p.end();
        save(img, "status_ok.png");
    }
    {
        QImage img = blank(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 60, 60));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(kWhite, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        p.end();
        save(img, "status_fail.png");
    }
    {
        // Eight frames of a turning ring of dots, side by side.
        QImage img = blank(16 * 8, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int f = 0; f < 8; ++f) {
            for (int d = 0; d < 8; ++d) {
                const double a = d * M_PI / 4;
                const int age = (d - f + 8) % 8;
                p.setBrush(QColor(40, 130, 200, 255 - age * 28));
                p.drawEllipse(QPointF(f * 16 + 8 + 5.5 * std::cos(a), 8 + 5.5 * std::sin(a)), 1.7,
                              1.7);
            }
        }
        p.end();
        save(img, "status_connecting.png");
    }
    {
        QImage img = blank(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 130, 200), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 130, 200));
        p.drawPolygon(QPolygonF{QPointF(10, 1), QPointF(14.5, 4.5), QPointF(9.5, 6.5)});
        p.end();
        save(img, "status_refresh.png");
    }
}

void drawColourButton() {
    for (int hot = 0; hot < 2; ++hot) {
        QImage img = blank(30, 30);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(15, 15);
        for (int i = 0; i < 12; ++i) {
            QPainterPath slice;
            slice.moveTo(c);
            slice.arcTo(QRectF(2, 2, 26, 26), i * 30, 30);
            slice.closeSubpath();
            p.fillPath(slice, QColor::fromHsv(i * 30, 200, 245));
        }
        p.setPen(QPen(hot ? QColor(0, 255, 255) : QColor(255, 255, 255), hot ? 2.4 : 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 26, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawEllipse(c, 5, 5);
        p.end();
        save(img, hot ? "colour_button_hot.png" : "colour_button.png");
    }
}

// Pictures of the home page: the 80 x 80 badge, the tutorial button, and the
// news panel's loading and failure pictures.
void drawHomePictures() {
    {
        QImage img = blank(80, 80);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(32, 28), 52);
        g.setColorAt(0, QColor(120, 200, 200));
        g.setColorAt(1, QColor(30, 120, 140));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(2, 2, 76, 76));
        drawGrain(p, QPointF(30, 74), 52, 0.55, QColor(255, 220, 120));
        drawGrain(p, QPointF(44, 74), 44, 0.75, QColor(255, 240, 190));
        p.end();
        save(img, "home_badge.png");
    }
    {
        QImage img = blank(56, 56);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 56);
        g.setColorAt(0, QColor(255, 130, 110));
        g.setColorAt(1, QColor(220, 70, 80));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(2, 6, 52, 44), 10, 10);
        p.setBrush(kWhite);
        p.drawPolygon(QPolygonF{QPointF(22, 17), QPointF(38, 28), QPointF(22, 39)});
        p.end();
        save(img, "video_tutorial.png");
    }
    {
        QImage img = blank(48, 48);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int d = 0; d < 12; ++d) {
            const double a = d * M_PI / 6;
            p.setBrush(QColor(40, 130, 200, 60 + d * 16));
            p.drawEllipse(QPointF(24 + 16 * std::cos(a), 24 + 16 * std::sin(a)), 3.2, 3.2);
        }
        p.end();
        save(img, "news_loading.png");
    }
    {
        QImage img = blank(48, 48);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(6, 10, 36, 28), 6, 6);
        p.setPen(QPen(QColor(200, 80, 80), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 18), QPointF(30, 30));
        p.drawLine(QPointF(30, 18), QPointF(18, 30));
        p.end();
        save(img, "news_failed.png");
    }
}

// The dream window's top picture: a crescent moon and stars over a cloud.
void drawDreamPicture() {
    QImage img = blank(112, 112);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 112);
    sky.setColorAt(0, QColor(36, 44, 96));
    sky.setColorAt(1, QColor(92, 84, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 108, 108), 14, 14);
    QPainterPath moon;
    moon.addEllipse(QRectF(22, 16, 52, 52));
    QPainterPath bite;
    bite.addEllipse(QRectF(38, 8, 50, 50));
    p.setBrush(QColor(255, 226, 140));
    p.drawPath(moon.subtracted(bite));
    Lcg rng{20240611u};
    for (int i = 0; i < 9; ++i) {
        const QPointF c(14 + rng.next() * 86, 12 + rng.next() * 50);
        const double r = 1.2 + rng.next() * 1.8;
        p.setBrush(QColor(255, 250, 220, 160 + int(rng.next() * 90)));
        p.drawEllipse(c, r, r);
    }
    p.setBrush(QColor(236, 238, 250, 235));
    for (const QRectF& puff : {QRectF(14, 72, 36, 26), QRectF(34, 62, 40, 34),
                               QRectF(60, 70, 38, 28), QRectF(22, 82, 70, 20)})
        p.drawEllipse(puff);
    p.end();
    save(img, "dream_banner.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <picture folder> [<icon theme folder>]\n", argv[0]);
        return 2;
    }
    // An application object makes Qt find its image-format plugins (JPEG).
    QCoreApplication app(argc, argv);
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    drawDefaultSkin();
    drawPlaceholder();
    drawToolbarIcons();
    drawTitleButtons();
    drawStatusPictures();
    drawColourButton();
    drawHomePictures();
    drawDreamPicture();
    // The small pictures again at twice the size; the skin and the placeholder
    // are photographs that scale smoothly enough.
    scale = 2;
    drawToolbarIcons();
    drawTitleButtons();
    drawStatusPictures();
    drawColourButton();
    drawHomePictures();
    drawDreamPicture();
    if (argc == 3 && !drawApplicationIcons(QString::fromLocal8Bit(argv[2]))) ++failures;
    return failures ? 1 : 0;
}

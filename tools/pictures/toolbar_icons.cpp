// The toolbar icons: a white glyph on a rounded tile.
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "picture_kit.h"

namespace pictures {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kAccent(255, 190, 70);
const QColor kRose(240, 96, 110);

// Toolbar icons: a white glyph with a soft shadow and one accent colour.
void icon(const QString& name, const std::function<void(QPainter&)>& glyph) {
    QImage img = blank(76, 51);
    {
        QImage shadow = blank(76, 51);
        QPainter ps(&shadow);
        ps.setRenderHint(QPainter::Antialiasing);
        ps.translate(1.5, 2);
        glyph(ps);
        ps.setCompositionMode(QPainter::CompositionMode_SourceIn);
        ps.fillRect(shadow.rect(), QColor(0, 40, 50, 110));
        ps.end();
        QPainter p(&img);
        p.drawImage(0, 0, shadow);
        p.setRenderHint(QPainter::Antialiasing);
        glyph(p);
    }
    save(img, name);
}

}  // namespace

void drawToolbarIcons() {
    icon("toolbar_home.png", [](QPainter& p) {
        QPainterPath roof;
        roof.moveTo(38, 4);
        roof.lineTo(62, 26);
        roof.lineTo(14, 26);
        roof.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(roof);
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(20, 25, 36, 22), 2, 2);
        p.setBrush(QColor(70, 140, 160));
        p.drawRoundedRect(QRectF(33, 32, 10, 15), 2, 2);
    });
    icon("toolbar_naming.png", [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(34, 27), 19, 19);
        p.setBrush(QColor(60, 80, 90));
        p.drawEllipse(QPointF(27, 25), 2.2, 2.6);
        p.drawEllipse(QPointF(41, 25), 2.2, 2.6);
        p.setBrush(QColor(250, 160, 160));
        p.drawEllipse(QPointF(23, 31), 3.5, 2.5);
        p.drawEllipse(QPointF(45, 31), 3.5, 2.5);
        p.setPen(QPen(QColor(200, 90, 90), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(29, 28, 10, 8), 200 * 16, 140 * 16);
        p.setPen(QPen(kWhite, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(31, 2, 10, 10), 180 * 16, 250 * 16);
        // A brush beside the face.
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.save();
        p.translate(60, 26);
        p.rotate(25);
        p.drawRoundedRect(QRectF(-3, -20, 6, 28), 2, 2);
        p.setBrush(QColor(60, 60, 60));
        QPainterPath tip;
        tip.moveTo(-3, 8);
        tip.quadTo(0, 22, 0, 22);
        tip.quadTo(0, 22, 3, 8);
        tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
    });
    icon("toolbar_poem.png", [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawRect(QRectF(18, 8, 40, 36));
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(13, 5, 50, 6), 3, 3);
        p.drawRoundedRect(QRectF(13, 41, 50, 6), 3, 3);
        p.setPen(QPen(QColor(90, 110, 120), 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            const double x = 26 + i * 8;
            p.drawLine(QPointF(x, 15), QPointF(x, i % 2 ? 32 : 37));
        }
    });
    icon("toolbar_favourites.png", [](QPainter& p) {
        QPainterPath heart;
        heart.moveTo(38, 46);
        heart.cubicTo(8, 28, 14, 4, 30, 8);
        heart.cubicTo(35, 9, 38, 14, 38, 16);
        heart.cubicTo(38, 14, 41, 9, 46, 8);
        heart.cubicTo(62, 4, 68, 28, 38, 46);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPath(heart);
        p.setBrush(kRose);
        p.drawPath(heart.translated(0, 0) *
                   QTransform().translate(38, 26).scale(0.55, 0.55).translate(-38, -26));
    });
    icon("toolbar_scoring.png", [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRose);
        QPolygonF ribbon1{QPointF(28, 30), QPointF(22, 48), QPointF(29, 44), QPointF(33, 50),
                          QPointF(37, 32)};
        QPolygonF ribbon2{QPointF(48, 30), QPointF(54, 48), QPointF(47, 44), QPointF(43, 50),
                          QPointF(39, 32)};
        p.drawPolygon(ribbon1);
        p.drawPolygon(ribbon2);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(38, 21), 18, 18);
        p.setBrush(kAccent);
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 5 : 12;
            star << QPointF(38 + r * std::cos(a), 21 + r * std::sin(a));
        }
        p.drawPolygon(star);
    });
    icon("toolbar_nicknames.png", [](QPainter& p) {
        // A rattle: round head with beads and a handle.
        p.setPen(QPen(kWhite, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(44, 30), QPointF(58, 46));
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(33, 19), 16, 16);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(27, 15), 4, 4);
        p.setBrush(kRose);
        p.drawEllipse(QPointF(38, 16), 4, 4);
        p.setBrush(QColor(90, 170, 200));
        p.drawEllipse(QPointF(32, 25), 4, 4);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(59, 47), 4, 4);
    });
    icon("toolbar_naming_knowledge.png", [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        QPainterPath left, right;
        left.moveTo(37, 12);
        left.cubicTo(28, 6, 18, 7, 12, 10);
        left.lineTo(12, 44);
        left.cubicTo(18, 41, 28, 40, 37, 46);
        left.closeSubpath();
        right = left * QTransform(-1, 0, 0, 1, 76, 0);
        p.drawPath(left);
        p.drawPath(right);
        p.setPen(QPen(QColor(120, 150, 160), 1.6));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(17, 18 + i * 6), QPointF(32, 19 + i * 6));
            p.drawLine(QPointF(44, 19 + i * 6), QPointF(59, 18 + i * 6));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRect(QRectF(36, 10, 4, 37));
    });
    icon("toolbar_parenting_knowledge.png", [](QPainter& p) {
        // A feeding bottle.
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        QPainterPath teat;
        teat.moveTo(32, 12);
        teat.quadTo(32, 2, 38, 2);
        teat.quadTo(44, 2, 44, 12);
        teat.closeSubpath();
        p.drawPath(teat);
        p.setBrush(kRose);
        p.drawRoundedRect(QRectF(27, 11, 22, 6), 2, 2);
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(28, 17, 20, 31), 6, 6);
        p.setBrush(QColor(150, 210, 230));
        p.drawRoundedRect(QRectF(31, 30, 14, 15), 4, 4);
        p.setPen(QPen(QColor(120, 150, 160), 1.4));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(40, 22 + i * 6), QPointF(46, 22 + i * 6));
    });
    icon("toolbar_tools.png", [](QPainter& p) {
        // A gear with a star in its hub.
        QPainterPath gear;
        const QPointF c(38, 26);
        for (int i = 0; i < 16; ++i) {
            const double a0 = i * M_PI / 8;
            const double r = i % 2 ? 15 : 21;
            const QPointF a = c + QPointF(r * std::cos(a0 - 0.17), r * std::sin(a0 - 0.17));
            const QPointF b = c + QPointF(r * std::cos(a0 + 0.17), r * std::sin(a0 + 0.17));
            if (i == 0)
                gear.moveTo(a);
            else
                gear.lineTo(a);
            gear.lineTo(b);
        }
        gear.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPath(gear);
        p.setBrush(kAccent);
        p.drawEllipse(c, 8, 8);
    });
    icon("toolbar_exit.png", [](QPainter& p) {
        p.setPen(QPen(kWhite, 5.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(20, 9, 36, 36), 120 * 16, 300 * 16);
        p.setPen(QPen(kRose, 5.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 5), QPointF(38, 25));
    });
}

}  // namespace pictures

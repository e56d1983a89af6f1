#include "naming/ui/report_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

constexpr int kBandRole = Qt::UserRole + 1;

QPixmap drawBand(int band, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (band) {
        case 0: {  // a gold star for a perfect score
            QPainterPath star;
            for (int i = 0; i < 10; ++i) {
                const qreal r = (i % 2 ? 0.22 : 0.48) * s;
                const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
                const QPointF pt(s / 2 + r * qCos(a), s / 2 + 0.04 * s + r * qSin(a));
                i ? star.lineTo(pt) : star.moveTo(pt);
            }
            star.closeSubpath();
            p.setPen(QPen(QColor(176, 118, 0), s / 16));
            p.setBrush(QColor(255, 196, 36));
            p.drawPath(star);
            break;
        }
        case 1:    // green disc with a tick
        case 2: {  // blue disc with a dot
            const QColor fill = band == 1 ? QColor(46, 160, 67) : QColor(52, 120, 200);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
            p.setPen(QPen(Qt::white, s / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (band == 1) {
                p.drawPolyline(QPolygonF{QPointF(s * 0.3, s * 0.52), QPointF(s * 0.45, s * 0.67),
                                         QPointF(s * 0.71, s * 0.36)});
            } else {
                p.setBrush(Qt::white);
                p.setPen(Qt::NoPen);
                p.drawEllipse(QPointF(s / 2, s / 2), s * 0.16, s * 0.16);
            }
            break;
        }
        default: {  // grey ring
            p.setPen(QPen(QColor(150, 150, 150), s / 8));
            p.setBrush(QColor(236, 236, 236));
            p.drawEllipse(QRectF(s * 0.16, s * 0.16, s * 0.68, s * 0.68));
            break;
        }
    }
    return pixmap;
}

}  // namespace

QIcon ReportListView::bandIcon(int band) {
    static const std::array<QIcon, 4> icons = [] {
        std::array<QIcon, 4> out;
        for (int b = 0; b < 4; ++b)
            for (int size : {16, 32, 64}) out[b].addPixmap(drawBand(b, size));
        return out;
    }();
    return icons[std::clamp(band, 0, 3)];
}

ReportListView::ReportListView(const std::array<int, 6>& widths, QWidget* parent)
    : QTreeWidget(parent) {
    setColumnCount(naming::kCandidateColumns);
    setHeaderLabels({QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("拼音"),
                     QStringLiteral("五行"), QStringLiteral("五格"), QStringLiteral("评分"),
                     QStringLiteral("姓"), QStringLiteral("名"), QStringLiteral("年"),
                     QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("时")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // The row number sits in the hidden column 0, so the icon goes with the name.
    for (int c = 0; c < naming::kCandidateColumns; ++c) {
        const int width = c < 6 ? widths[static_cast<std::size_t>(c)] : 0;
        setColumnWidth(c, width);
        setColumnHidden(c, width == 0);
    }
}

void ReportListView::setRows(const std::vector<naming::ReportRow>& rows, bool withIcons) {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const naming::ReportRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < naming::kCandidateColumns && c < int(row.size()); ++c)
            item->setText(c, fromGbk(row[static_cast<std::size_t>(c)]));
        if (withIcons) {
            const int band = naming::scoreBandOfRow(row);
            item->setIcon(naming::kColFullName, bandIcon(band));
            item->setData(0, kBandRole, band);
        }
        items.append(item);
    }
    addTopLevelItems(items);
}

std::vector<naming::ReportRow> ReportListView::rows() const {
    std::vector<naming::ReportRow> out;
    out.reserve(std::size_t(topLevelItemCount()));
    for (int i = 0; i < topLevelItemCount(); ++i) out.push_back(rowAt(i));
    return out;
}

int ReportListView::selectedIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

naming::ReportRow ReportListView::rowAt(int index) const {
    naming::ReportRow row;
    const QTreeWidgetItem* item = topLevelItem(index);
    if (!item) return row;
    row.reserve(naming::kCandidateColumns);
    for (int c = 0; c < naming::kCandidateColumns; ++c) row.push_back(toGbk(item->text(c)));
    return row;
}

int ReportListView::iconBand(int index) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    const QVariant band = item ? item->data(0, kBandRole) : QVariant();
    return band.isValid() ? band.toInt() : -1;
}

}  // namespace langhe::ui

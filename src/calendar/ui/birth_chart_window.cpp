#include "calendar/ui/birth_chart_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>

#include "calendar/chart.h"
#include "calendar/ui/birthday_lists.h"
#include "shell/rich_text.h"

namespace langhe::ui {
namespace {

// A small yin-yang medallion for the corner of the chart box.
QPixmap decoration(int size) {
    QPixmap p(size * 2, size * 2);
    p.setDevicePixelRatio(2);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, size - 4, size - 4);
    const qreal h = r.height() / 2, q = r.height() / 4;
    g.setPen(QPen(QColor(120, 60, 20), 1.5));
    g.setBrush(QColor(250, 240, 220));
    g.drawEllipse(r);
    g.setBrush(QColor(120, 60, 20));
    g.setPen(Qt::NoPen);
    g.drawPie(r, 90 * 16, 180 * 16);
    g.setBrush(QColor(250, 240, 220));
    g.drawEllipse(QRectF(r.center().x() - q, r.top(), h, h));
    g.setBrush(QColor(120, 60, 20));
    g.drawEllipse(QRectF(r.center().x() - q, r.top() + h, h, h));
    g.drawEllipse(QPointF(r.center().x(), r.top() + q), q / 3, q / 3);
    g.setBrush(QColor(250, 240, 220));
    g.drawEllipse(QPointF(r.center().x(), r.top() + h + q), q / 3, q / 3);
    return p;
}

QComboBox* list(QWidget* parent, int x, int y, int w, int h, const char* unit) {
    auto* box = new QComboBox(parent);
    box->setGeometry(x, y, w, h + 2);
    auto* label = new QLabel(QString::fromUtf8(unit), parent);
    label->setGeometry(x + w + 3, y, 16, h + 2);
    return box;
}

}  // namespace

BirthChartWindow::BirthChartWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("生辰八字"));
    setFixedSize(795, 513);
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("请输入您的出生时间："), this);
    group->setGeometry(8, 8, 779, 497);
    year_ = list(group, 11, 26, 73, 22, "年");
    month_ = list(group, 104, 26, 52, 20, "月");
    day_ = list(group, 181, 26, 52, 20, "日");
    hour_ = list(group, 257, 26, 52, 20, "时");
    fillYearList(year_, 1960);
    fillMonthList(month_);
    fillDayList(day_);
    fillHourList(hour_);

    auto* hint = new QLabel(QStringLiteral("< = 选择时间自动为您生成生辰八字"), group);
    hint->setGeometry(420, 27, 288, 18);

    chart_ = new QTextEdit(group);
    chart_->setGeometry(0, 58, 772, 412);
    chart_->setReadOnly(true);

    auto* picture = new QLabel(group);
    picture->setGeometry(718, 417, 46, 46);
    picture->setPixmap(decoration(46));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    writeRichText(chart_, BirthChartClosing());
    for (QComboBox* box : {year_, month_, day_, hour_})
        connect(box, &QComboBox::activated, this, &BirthChartWindow::writeChart);
}

void BirthChartWindow::writeChart() {
    auto text = [](const QComboBox* box) { return box->currentText().toStdString(); };
    writeRichText(chart_, BirthChartLines(ComputeBirthChart(text(year_), text(month_), text(day_),
                                                            text(hour_))));
    chart_->moveCursor(QTextCursor::Start);
}

}  // namespace langhe::ui

#include "shell/video_window.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTreeWidget>
#include <algorithm>

#include "online/remote_config.h"
#include "shell/online_content.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

VideoWindow::VideoWindow(const std::vector<std::string>& videos,
                         std::function<void(const QUrl&)> openInBrowser, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("教学视频"));
    heading_ = new QLabel(QStringLiteral("视频列表"), this);
    heading_->setGeometry(8, 8, 192, 24);
    list_ = new QTreeWidget(this);
    list_->setAccessibleName(QStringLiteral("视频列表"));
    list_->setGeometry(8, 31, 192, 379);
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("地址")});
    list_->setColumnHidden(1, true);  // the address is for the browser, not the reader
    list_->header()->hide();
    list_->setRootIsDecorated(false);
    list_->setWordWrap(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    frameBox_ = new QFrame(this);
    frameBox_->setFrameShape(QFrame::Box);
    frameBox_->setGeometry(207, 8, 485, 402);
    browser_ = makeBrowser(frameBox_);
    browser_->widget()->setAccessibleName(QStringLiteral("教学视频"));
    browser_->widget()->setGeometry(1, 1, 483, 400);
    openNewWindowsIn(browser_, std::move(openInBrowser));

    for (const std::string& entry : videos) {
        const VideoEntry video = splitVideoEntry(entry);
        auto* row = new QTreeWidgetItem(list_, {fromGbk(video.title), fromGbk(video.address)});
        row->setToolTip(0, row->text(0));
    }
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &VideoWindow::rowChosen);
    resize(kMinWidth, kMinHeight);
    layOut(kMinWidth, kMinHeight);
    resizeGuard_ = 1;
}

void VideoWindow::rowChosen() {
    const QList<QTreeWidgetItem*> rows = list_->selectedItems();
    if (rows.isEmpty()) return;
    browser_->load(QUrl(rows.first()->text(1)));
    setWindowTitle(QStringLiteral("视频教学  -  ") + rows.first()->text(0));
}

// The list and the frame box with its browser fill the window up to an
// 8-pixel margin, the margin the list and the frame box keep at the left and
// top; below 708 × 446 the window snaps back to that size.
void VideoWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (resizeGuard_ != 1) return;
    resizeGuard_ = 0;
    browser_->widget()->update();
    const int width = std::max(event->size().width(), kMinWidth);
    const int height = std::max(event->size().height(), kMinHeight);
    if (size() != QSize(width, height)) resize(width, height);
    layOut(width, height);
    resizeGuard_ = 1;
}

void VideoWindow::layOut(int width, int height) {
    constexpr int margin = 8;
    list_->resize(list_->width(), height - margin - list_->y());
    frameBox_->resize(width - margin - frameBox_->x(), height - margin - frameBox_->y());
    browser_->widget()->setGeometry(1, 1, frameBox_->width() - 2, frameBox_->height() - 2);
}

}  // namespace langhe::ui

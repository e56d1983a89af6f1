#include "shell/video_window.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTreeWidget>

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
    browser_ = new ContentBrowser(frameBox_);
    browser_->setAccessibleName(QStringLiteral("教学视频"));
    browser_->setGeometry(1, 1, 483, 400);
    openNewWindowsIn(browser_, std::move(openInBrowser));

    for (const std::string& entry : videos) {
        const VideoEntry video = splitVideoEntry(entry);
        auto* row = new QTreeWidgetItem(list_, {fromGbk(video.title), fromGbk(video.address)});
        row->setToolTip(0, row->text(0));
    }
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &VideoWindow::rowChosen);
    resize(708, 446);
    resizeGuard_ = 1;
}

void VideoWindow::rowChosen() {
    const QList<QTreeWidgetItem*> rows = list_->selectedItems();
    if (rows.isEmpty()) return;
    browser_->setUrl(QUrl(rows.first()->text(1)));
    setWindowTitle(QStringLiteral("视频教学  -  ") + rows.first()->text(0));
}

// Above 708 × 446 the browser grows with the window; below it the window
// snaps back to that size.
void VideoWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (resizeGuard_ != 1) return;
    resizeGuard_ = 0;
    browser_->update();
    int width = event->size().width(), height = event->size().height();
    int frameWidth = 485, browserWidth = 483;
    if (width > 707) {
        const int d = width - 708;
        frameWidth = d + 465;
        browserWidth = d + 463;
    } else {
        width = 708;
    }
    int listHeight = 379, frameHeight = 402, browserHeight = 400;
    if (height > 445) {
        const int h = height - 446;
        listHeight = h + 349;
        frameHeight = h + 372;
        browserHeight = h + 370;
    } else {
        height = 446;
    }
    if (size() != QSize(width, height)) resize(width, height);
    list_->resize(list_->width(), listHeight);
    frameBox_->resize(frameWidth, frameHeight);
    browser_->resize(browserWidth, browserHeight);
    resizeGuard_ = 1;
}

}  // namespace langhe::ui

// The window "教学视频": the tutorial videos of the remote configuration in a
// list, the chosen one playing in an embedded browser.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QTreeWidget;

namespace langhe::ui {

class Browser;

class VideoWindow : public QDialog {
    Q_OBJECT
  public:
    // videos: "title|address" entries (GBK) in list order; openInBrowser takes
    // the links of pages that ask for a new window.
    VideoWindow(const std::vector<std::string>& videos,
                std::function<void(const QUrl&)> openInBrowser, QWidget* parent = nullptr);

    QTreeWidget* list() const { return list_; }
    QFrame* frameBox() const { return frameBox_; }
    Browser* browser() const { return browser_; }

    static constexpr int kMinWidth = 708, kMinHeight = 446;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rowChosen();
    void layOut(int width, int height);

    QLabel* heading_;
    QTreeWidget* list_;
    QFrame* frameBox_;
    Browser* browser_;
    int resizeGuard_ = 0;  // 1 while a size change may lay the window out
};

}  // namespace langhe::ui

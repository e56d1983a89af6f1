#include "shell/about_window.h"

#include <QPushButton>

#include "shell/online_content.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

AboutWindow::AboutWindow(const std::string& aboutAddress,
                         std::function<void(const QUrl&)> openInBrowser, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于我们"));
    setFixedSize(447, 313);
    browser_ = makeBrowser(this);
    browser_->widget()->setAccessibleName(QStringLiteral("关于我们"));
    browser_->widget()->setGeometry(8, 9, 424, 264);
    openNewWindowsIn(browser_, std::move(openInBrowser));
    browser_->load(QUrl(fromGbk(aboutAddress)));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setAccessibleName(close->text());
    close->setGeometry(352, 280, 80, 26);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace langhe::ui
